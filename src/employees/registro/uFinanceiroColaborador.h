#pragma once
// What the employee record's page "Gestão Financeira" writes, without widgets: the delete of
// a person's latest salary adjustment (with the restore of what it changed), the delete of
// the latest employment period, the restart of a person's vacation periods, the delete of a
// vacation portion and of a benefit row. Each is limited to the session company and runs in
// one transaction: a refusal (platform::Error with the record's message) or a database error
// leaves everything as it was.
#include <QString>

namespace platform::db {
class Database;
}

// The person's latest salary adjustment: the last one applied (the greatest key), over all
// his employment periods, whatever dates they carry: an adjustment may be dated before an
// earlier one, and only the last applied restores what the person had just before it.
// 0 without one.
qint64 UltimoReajusteColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);

// Deletes the adjustment, which must be the person's latest, and restores what it changed:
// the salary and pay type of the adjustment's own employment period (SalarioAnterior,
// TipoAnterior), the person's job title and step when it names a previous title, and the
// person's step (TituloPlanoCarreiraIDDe, or none) in every case.
void ExcluiUltimoReajuste(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorReajusteID);

// Why an employment period may not be deleted; Nenhuma when it may.
enum class RecusaExclusaoPeriodo { Nenhuma, NaoEUltimo, TemReajustes, TemFerias, NaoEncontrado };
RecusaExclusaoPeriodo VerificaExclusaoPeriodo(platform::db::Database& db, qint64 EmpresaID,
                                              qint64 ColaboradorAdmissaoRescisaoID);
QString MensagemRecusaPeriodo(RecusaExclusaoPeriodo Recusa);
// Deletes the person's latest employment period (its trial periods go with it), asking the
// refusals again inside the transaction.
void ExcluiPeriodoAdmissao(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorAdmissaoRescisaoID);

// Deletes every acquisition period of the person with their portions, then creates the
// company's missing periods once (hosted::prcAtualizaFeriasEmpresa), all in one
// transaction. Answers how many periods the generator created.
int ReiniciaFeriasColaborador(platform::db::Database& db, int EmpresaID, qint64 ColaboradorID);

// Deletes one vacation portion of a person of the company; a portion a collective vacation
// created is refused with the record's message.
void ExcluiGozoFerias(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorFeriasGozoID);
// The refusal text of a collective portion.
QString MensagemGozoColetivo();

// Deletes one benefit row of a person of the company.
void ExcluiBeneficioColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorBeneficioID);
