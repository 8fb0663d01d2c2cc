#pragma once
// The two blank paper forms of the knowledge and skill catalogue, as band reports:
//   "Coleta de C.H." (one group): "Nome:", "Data: __/__/____" and "Função:" to fill in,
//     then "Conhecimento", each knowledge item with an empty tick box followed by its
//     specialist items with their own boxes, and "Habilidade", each skill with its box;
//   "Preenchimento de C.H.R": no data; page 1 the person, title and functions, then blocks
//     of lines for "Conhecimentos:" and "Habilidades:"; page 2 "Responsabilidades:" and
//     "Outras informações:".
// Both carry the company logo on top and "Página: n / total" at the foot of every page.
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"

#include <QImage>
#include <QList>
#include <QStringList>

#include <memory>

struct ItemColetaCH {
    QString Descricao;
    QStringList Especialistas; // in Portuguese order
};

struct DadosColetaCH {
    QList<ItemColetaCH> Conhecimentos; // in Portuguese order
    QStringList Habilidades;
};

// The items of a group of the company's catalogue or of the shared one; an unknown group
// gives nothing.
DadosColetaCH CarregaColetaCH(platform::db::Database& db, qint64 EmpresaID, qint64 GrupoCHAID);

std::unique_ptr<platform::report::BandReport> RelatorioColetaCH(const QImage& Logo, const DadosColetaCH& Dados);
std::unique_ptr<platform::report::BandReport> RelatorioPreenchimentoCHR(const QImage& Logo);
