#pragma once
// The guarded deletions of the job structure: a family, a job title, a career-plan level,
// a function and a responsibility. Each runs its guards in order (a refusal shows its
// message, or lists the blocking rows in TFrmExibeRelacao, and deletes nothing), asks its
// question and then deletes the row with its own dependants in one transaction, so that
// nothing is left pointing at a row that is gone:
//   family          people holding its titles, levels or functions; ideal profiles of its
//                   functions; the question ("… familia matriz?" for a catalogue copy);
//                   then its titles, levels, functions, responsibilities, C.H.R
//                   attachments, descriptive lists and every link and choice under them
//   job title       people holding it; the question; its levels (the levels page is shown);
//                   a catalogue title; then its teams, reporting titles and links
//   level           functions linked to it (the "Função e C.H.R" sub-page is shown);
//                   people holding it; the question; then its experiences, trainings and
//                   education
//   function        people holding it; a catalogue function; the question; ideal
//                   profiles; then its responsibilities, attachments, lists, level links
//                   and their choices
//   responsibility  a warning with the number of people holding it; the question; then
//                   its choices at every level and the people's rows
// A deletion the database refuses (rows elsewhere that still name it) is reported and
// changes nothing. Every statement is limited to the session company EmpresaID.
// Each answers true when the row was deleted.
#include "platform/db/Database.h"

#include <functional>

class QWidget;

bool ExcluiFamilia(platform::db::Database& db, qint64 EmpresaID, qint64 FamiliaID, QWidget* parent);
// mostraPlanos shows the title's levels page when levels refuse the deletion.
bool ExcluiTitulo(platform::db::Database& db, qint64 EmpresaID, qint64 TituloID, QWidget* parent,
                  const std::function<void()>& mostraPlanos);
// mostraFuncoes shows the level's "Função e C.H.R" sub-page when linked functions refuse it.
bool ExcluiNivelPlanoCarreira(platform::db::Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraID,
                              QWidget* parent, const std::function<void()>& mostraFuncoes);
bool ExcluiFuncao(platform::db::Database& db, qint64 EmpresaID, qint64 AreaAtividadeID, QWidget* parent);
bool ExcluiResponsabilidade(platform::db::Database& db, qint64 EmpresaID, qint64 AtividadeID, QWidget* parent);
