#pragma once
// Career-plan steps (TituloPlanoCarreira) of a company's job titles as the salary dialogs
// read them. Steps of a title are ordered by Ordem: 1 is the top step, and the next higher
// step is the one with the largest Ordem below the current one. Every reader of "the next
// step" (salary adjustments, admission) goes through ProximoPlanoCarreira.
#include "platform/Money.h"
#include "platform/db/Database.h"

#include <QString>

#include <optional>

struct PlanoCarreira {
    qint64 TituloPlanoCarreiraID = 0;
    qint64 TituloID = 0;
    QString Titulo;
    std::optional<platform::Money> SalarioInicio;
    std::optional<platform::Money> SalarioFim;
    int Ordem = 0;
};

// A step of one of the company's job titles; nullopt when there is none by that key.
std::optional<PlanoCarreira> LePlanoCarreira(platform::db::Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraID);

// The next higher step of the company's job title TituloID above a step of order OrdemAtual:
// the step with the largest Ordem below OrdemAtual. nullopt at the top (OrdemAtual 1 or
// less) and when the title has no such step.
std::optional<PlanoCarreira> ProximoPlanoCarreira(platform::db::Database& db, qint64 EmpresaID, qint64 TituloID,
                                                  int OrdemAtual);

// Every step of the company's job title, from the lowest (largest Ordem) to the top.
QList<PlanoCarreira> PlanosCarreiraDoTitulo(platform::db::Database& db, qint64 EmpresaID, qint64 TituloID);
