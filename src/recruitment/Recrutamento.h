#pragma once
// What the recruitment forms read and write, without widgets: a person's result in one
// evaluation criterion (TfraCriterios) and the work experiences a career-plan level
// requires (TfrmSelectBaseExperiencia). Everything is limited to the company given.
#include "platform/db/Database.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// A person's application of an evaluation criterion.
struct CriterioColaborador {
    QString Titulo;
    QVariant PontuacaoRanking; // null: no score yet
    QDateTime DataAtualizacao; // invalid: never updated
    bool Validado = false;
};

// The criterion applied to the company's person; nullopt when it was not applied to him.
std::optional<CriterioColaborador> LeCriterioColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID,
                                                         qint64 CriterioAvaliacaoID);

// The SELECT of the company's experiences (:EmpresaID) not yet required by the level bound
// as :TituloPlanoCarreiraID, by name (BaseExperienciaID, Experiencia).
QString SqlExperienciasDisponiveis();

// Links each experience to the level in one transaction. Only an experience and a level
// of the company, and a pair not linked yet, are written; others are passed over.
void VinculaExperiencias(platform::db::Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraID,
                         const QList<QVariant>& BaseExperienciaIDs);
