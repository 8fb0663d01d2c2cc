#pragma once
// The employee record's own reads and writes, without widgets: the statements of the lists
// and pages the record binds (the person, his occurrences, documents, dependants, previous
// jobs, the company and its branches, the users who are directors, the analyses), and the
// rules its commands ask (the locked job title, rejecting a candidate, deleting a dependant,
// the status a person has now, the order of his evaluation criteria). Every statement of
// company data binds :EmpresaID; every write is one transaction.
//
//   cdsDocumento.setCommandText(dadoscolaborador::SqlDocumento());   // :ColaboradorID, :EmpresaID
//   if (dadoscolaborador::PodeRejeitar(db, EmpresaID, pessoa)) ...
#include "core/colaborador/uSituacaoColaborador.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace platform::db {
class Database;
}

namespace dadoscolaborador {

// ---- statements the record binds --------------------------------------------------------
// One person of the company (:ColaboradorID, :EmpresaID): the record opened on one person.
QString SqlPessoa();
// The occurrences of one person of the company (:ColaboradorID, :EmpresaID); with
// SoDoUsuario only those the user recorded (:UsuarioID).
QString SqlOcorrencias(bool SoDoUsuario);
// The users of the company with their person and the director flag (:EmpresaID).
QString SqlUsuariosDiretores();
// The company and its branches with state and city, by trade name (:EmpresaID).
QString SqlFiliais();
// The company and its branches, key and trade name, by trade name (:EmpresaID).
QString SqlFiltroFiliais();
// The person's profile analyses with the analyst's name, newest first (:ColaboradorID, :EmpresaID).
QString SqlAnalisesPerfil();
// Every city (reference data) with its state.
QString SqlCidades();
// Every bank (reference data).
QString SqlBancos();
// The documents row of one person of the company (:ColaboradorID, :EmpresaID).
QString SqlDocumento();
// The dependants of every person of the company (:EmpresaID); the record filters by person.
QString SqlDependentes();
// One dependant of a person of the company (:ColaboradorDependenteID, :EmpresaID).
QString SqlDependente();
// The previous jobs of one person of the company, by admission (:ColaboradorID, :EmpresaID).
QString SqlEmpregos();

// ---- rules --------------------------------------------------------------------------------
// What the record refuses when a person is saved, in the order it asks.
enum class RecusaPessoa { Nenhuma, SemNome, SemCargo };
// A person needs a name (spaces alone are none) and a job title.
RecusaPessoa VerificaPessoa(const QString& Nome, qint64 TituloID);
// The message of a refusal, as the record shows it.
QString MensagemRecusaPessoa(RecusaPessoa Recusa);
// The date of the marital status is kept only for a married person.
bool GuardaDataEstadoCivil(const QString& EstadoCivil);

// The people of the company whose job change a salary adjustment recorded: their title is
// the one the adjustment gave and the record does not let it be changed.
QSet<qint64> CargosTravados(platform::db::Database& db, qint64 EmpresaID);

// A candidate may be rejected while he has no employment period.
bool PodeRejeitar(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);
// Marks the person of the company rejected by the user at the given moment.
void RejeitaColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID, qint64 UsuarioID,
                        const QDateTime& Agora);

// Deletes a dependant of the person with his benefits, in one transaction; only a
// dependant of a person of the company.
void ExcluiDependente(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID, qint64 ColaboradorDependenteID);

// The status a person of the company has now; nullopt for none (rejected, or an open period
// without admission date, or no such person in the company).
std::optional<SituacaoColaborador> SituacaoAtual(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);

// The evaluation criteria applied to the person: best ranking first, those not yet ranked
// last, then by title.
QList<int> CriteriosDoColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);

} // namespace dadoscolaborador
