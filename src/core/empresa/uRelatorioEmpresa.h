#pragma once
// "Relatório Resumo da Empresa", the company test report of the company record: the logo
// and the trade name centred in bold, the blocks "Detalhes:", "Localização:" and
// "Contato:", then one line per bank account under "Banco(s) da Empresa:", and
// "Página: x / y" at the bottom of every page. Laid out by the report engine, so the
// form shows it in the preview and the tests read it from a PDF.
#include "platform/report/BandReport.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

struct DadosRelatorioEmpresa {
    QByteArray Logotipo;   // JPEG bytes; empty: the report goes on without a picture
    QString NomeFantasia, RazaoSocial, CNPJ, WebSite;
    QString Endereco, Numero, Bairro, CEP, Cidade, Estado;
    QString Contato, Email, Telefone;
    struct Conta {
        QString Banco, Agencia, ContaCorrente;
    };
    QList<Conta> Contas;
};

class RelatorioEmpresa : public platform::report::Report {
public:
    explicit RelatorioEmpresa(const DadosRelatorioEmpresa& Dados);
    ~RelatorioEmpresa() override;
    platform::report::Document generate(const platform::report::Progress& progress = {}) const override;

private:
    std::unique_ptr<platform::report::RowList> m_contas;
    platform::report::BandReport m_relatorio;
};
