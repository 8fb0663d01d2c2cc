#pragma once
// "Extrato Colaborador": everything the system keeps about chosen people of the session
// company, by sections the user ticks. Each section is read by one statement for all the
// chosen people (keys bound a few hundred at a time) and grouped per person here; the
// printout is one band report with a nested section per part of the statement.
#include "core/colaborador/uSituacaoColaborador.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform::db {
class Database;
}
namespace platform::report {
class Report;
}

namespace extrato {

struct Opcoes {
    // "Dados Pessoais"
    bool Pessoais = false, Endereco = true, Contato = true, Banco = true;
    // "Dados Secundários"
    bool Secundarios = false, Nascimento = true, Identidade = true, Carteira = true, Habilitacao = true, Dependentes = true,
         OutrosDocumentos = true;
    // "C - Conhecimentos   H - Habilidades"
    bool CHA = false, Genericos = true, Especialistas = true, Habilidades = true;
    // "Gestão Financeira"
    bool Financeiro = false, AdmissaoRescisao = true, Beneficios = true, Reajuste = true, Ferias = true, Ocorrencias = true;
    // "Outros"
    bool Outros = false, Cursos = true, Mapeamentos = true, Ocupacao = true, LocalTrabalho = true;
    bool Foto = true;
    bool UmPorFolha = false;   // "1 Registro por Folha"
};

// One person's statement: the basic data, the single-row sections as fields, and the
// table sections as rows (field name to value), in print order.
struct Pessoa {
    qint64 ColaboradorID = 0;
    QVariantMap Basico;                          // Nome, Idade, Apelido, Tipo, EstadoCivil, Cargo, Plano, Filial, Equipe, TempoCasa
    QImage Foto;
    QVariantMap Endereco, Contato, Banco, Nascimento, Identidade, Carteira, Habilitacao, OutrosDocumentos;
    QList<QVariantMap> Dependentes, Cursos, Mapeamentos, Ocupacao, Conhecimentos, Habilidades, Admissoes, Beneficios, Ocorrencias,
        Ferias, Reajustes, Locais;
    // Nested rows: the functions of each area (by AreaAtividadeID) and the specialist
    // knowledge of each generic one (by ColaboradorCHAGenericoID).
    std::map<qint64, QList<QVariantMap>> Funcoes, Especialistas;
};

// The salary deduction of a benefit row (the benefit rules' own); null: ValorDesconto.
using DescontoBeneficio = std::function<QString(qint64 ColaboradorBeneficioID)>;

// The chosen people of the company in name order, with the sections ticked in Opcoes.
// Hoje gives ages and the time in the company.
std::vector<Pessoa> Carrega(platform::db::Database& db, qint64 EmpresaID, const QList<qint64>& Colaboradores, const Opcoes& opcoes,
                            const QDate& Hoje, const DescontoBeneficio& desconto = {});

// The SELECT texts of the chooser's lists (:EmpresaID bound by AbreDataSetEmpresa): the
// company's people of a status (ColaboradorID, Nome);
QString SqlColaboradores(SituacaoColaborador situacao);
// the members of the company's team bound as :EquipeID who are hired or candidates
// (ColaboradorID, Nome, EquipeID, Lider ''), then its leader (EquipeID -1, Lider 'Sim').
QString SqlMembrosEquipe();
// The company's teams (EquipeID, Nome), in the database's order.
QList<QPair<qint64, QString>> Equipes(platform::db::Database& db, qint64 EmpresaID);

std::unique_ptr<platform::report::Report> Relatorio(const std::vector<Pessoa>& pessoas, const Opcoes& opcoes, const QImage& logo);

} // namespace extrato
