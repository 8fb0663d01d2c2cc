#pragma once
// The salary survey report drawn from values: a block per job title of the family with a
// survey result (the title, the column headings and one line per level), then a page of the
// group's benefits. Page header: the company logo, "Resultado Pesquisa Salarial"; footer:
// the shared one.
#include "hosted/PesquisaSalarial.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"

#include <QImage>

#include <memory>

struct CargoPesquisaSalarial {
    QString Titulo;
    QList<hosted::NivelPesquisaSalarial> Niveis;
};

struct DadosPesquisaSalarial {
    QList<CargoPesquisaSalarial> Cargos; // titles with a result, by name
    QList<hosted::BeneficioPesquisaSalarial> Beneficios;
};

// The family's titles of the company that are not hidden, by name, each with its result
// (titles without one are left out), and the benefits of the company's group.
DadosPesquisaSalarial CarregaPesquisaSalarial(platform::db::Database& db, qint64 EmpresaID, qint64 FamiliaID);

std::unique_ptr<platform::report::Report> RelatorioPesquisaSalarial(const QImage& Logo, const DadosPesquisaSalarial& Dados);
