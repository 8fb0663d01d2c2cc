#pragma once
// What the employee record's page "Gestão Financeira" writes, without widgets: the delete of
// a person's latest salary adjustment (with the restore of what it changed), the delete of
// the latest employment period, the restart of a person's vacation periods, the delete of a
// vacation portion and of a benefit row. Each is limited to the session company and runs in
// one transaction: a refusal (platform::Error with the record's message) or a database error
// leaves everything as it was.
#include <QHash>
#include <QPair>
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

// ---- what the page reads ------------------------------------------------------------------
// The statements of the page's lists; each binds :ColaboradorID and :EmpresaID.
// The person's employment periods: the newest admission first, one without admission last.
QString SqlPeriodosColaborador();
// The person's benefits with the benefit's and the dependant's names.
QString SqlBeneficiosColaborador();
// The adjustments of one period (:Periodo), oldest first, with the titles and steps they name.
QString SqlReajustesPeriodo();
// The person's vacation periods, and every portion of them.
QString SqlFeriasColaborador();
QString SqlFeriasGozoColaborador();
// The validated payslips of one period (:Periodo), by reference month.
QString SqlFolhasValidadasPeriodo();

// The job title and step the period column shows: for a period, the greatest title and step
// (by text) its adjustments left it from; the person's own title and step for the rest.
struct CargosDosPeriodos {
    QHash<qint64, QPair<QString, QString>> PorPeriodo;   // period -> (title, step)
    QString Cargo, Plano;                                // the person's own
};
CargosDosPeriodos LeCargosDosPeriodos(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);
// What a period's column shows: its adjustments' title (or step), else the person's own for
// the open period (no termination date), else "Nenhum".
QString CargoDoPeriodo(const CargosDosPeriodos& Cargos, qint64 ColaboradorAdmissaoRescisaoID, bool Aberto, bool Plano);

// How many employment periods the person has in the company, and how many are open.
struct ContagemPeriodos {
    int Periodos = 0;
    int Abertos = 0;
};
ContagemPeriodos ContaPeriodosColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);
// The period the page shows first (the newest admission; one without admission last); 0 without one.
qint64 PeriodoMaisRecente(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);

// ---- checks of the benefit commands ---------------------------------------------------------
// The company has a health plan configured.
bool ExistePlanoSaude(platform::db::Database& db, qint64 EmpresaID);
// The person holds a health plan of his own (not a dependant's).
bool TemPlanoSaudeProprio(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);
// The person has a dependant.
bool TemDependentes(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);
// The company has a benefit with month values.
bool ExisteBeneficioVariavel(platform::db::Database& db, qint64 EmpresaID);
