#pragma once
// The function report, as a band report built from values:
//   Tipo 1, "Relatório de Função": "Função:" and "Objetivo:", then the sections
//     "Conhecimento" (each knowledge item followed by its own specialist items),
//     "Habilidade", "Responsabilidade", "Resultado Esperado", "Recurso Necessário",
//     "Principais Desafios", "Contato Exigido Externo" and "Contato Exigido Interno";
//   Tipo 2, the responsibility form: "Função:", "Objetivo:", the section
//     "Responsabilidade" and "Responsabilidades Adicionais" with eight blank lines to write on.
// A section heading repeats at the top of a new page while its list goes on; a section
// without rows is left out. Texts wrap inside their boxes. Logo on top (when given),
// "Página: n / total" and the issuer's lines at the foot.
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"

#include <QImage>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

struct ItemFuncaoCHA {
    QString Descricao;
    QStringList Especialistas; // in Portuguese order
};

struct DadosFuncaoCHA {
    QString Area;
    QString Objetivo;
    QString Familia;
    QList<ItemFuncaoCHA> Conhecimentos; // every list in Portuguese order
    QStringList Habilidades;
    QStringList Responsabilidades;
    QStringList Resultados;
    QStringList Recursos;
    QStringList Desafios;
    QStringList ContatosExternos;
    QStringList ContatosInternos;
};

// The eight blank lines of the responsibility form.
inline constexpr int LinhasResponsabilidadesAdicionais = 8;

// What the report prints of a function of the session company EmpresaID or of the shared
// catalogue (no company); its items are those of its own catalogue. Nothing for any other
// function.
std::optional<DadosFuncaoCHA> CarregaFuncaoCHA(platform::db::Database& db, qint64 AreaAtividadeID, qint64 EmpresaID);

// Tipo 1 or 2; any other gives nothing.
std::unique_ptr<platform::report::BandReport> RelatorioFuncaoCHA(const QImage& Logo, const DadosFuncaoCHA& Dados, int Tipo);
