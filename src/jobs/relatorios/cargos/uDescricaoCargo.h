#pragma once
// The job description of a career-plan level ("DESCRIÇÃO DE CARGO"): the data read for the
// level and the ruled page drawn in code in centimetres. The knowledge items chosen for the
// level split into those without specialist choices (section 2) and those with them
// (section 3); the specialist choices are those of the level's own function links.
#include "platform/report/Report.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace platform::db {
class Database;
}

struct ConhecimentoDescricaoCargo {
    QString Descricao;
    QStringList Especialistas;   // empty: the item goes to section 2
};

struct DadosDescricaoCargo {
    qint64 TituloID = 0;
    QString Cargo, Codigo, Revisao;
    QDate DataUltimaRevisao;
    QString Funcao, Objetivo;            // of the first function linked to the level
    QStringList Equipes;                 // teams of the title, by name
    QStringList Reporta;                 // titles the title reports to, by name
    QStringList Responsabilidades;       // by text
    QList<ConhecimentoDescricaoCargo> Conhecimentos; // by description
    QStringList Habilidades;             // by description
    QStringList Instrucao;               // "category - status", by category
    QStringList Experiencias;
    QStringList Treinamentos;
    QDate Emissao;                       // the server's date
};

// The level's data in the company; nullopt when the level is not the company's.
std::optional<DadosDescricaoCargo> CarregaDescricaoCargo(platform::db::Database& db, qint64 EmpresaID, qint64 Plano,
                                                         const QDate& Emissao);

std::unique_ptr<platform::report::Report> RelatorioDescricaoCargo(const QImage& Logo, const DadosDescricaoCargo& Dados);
