#pragma once
// The vacation acquisition periods of a company's employees, created where they are missing.
//
// For every person of the company with an open employment period (no DataRescisao) in that
// company, the periods run from the period's vacation count start (DataInicioFerias), one
// after the other: each begins where the one before ends, lasts 12 months
// (PeriodoAquisitivoFim = start + 12 months - 1 day) and may be enjoyed from the day after
// its end (DataSistema = DataPrevista = PeriodoAquisitivoFim + 1 day), with no collective
// vacation. Periods are created up to the one running today (the database server's date):
// every period whose first day is today or earlier; a count start still to come creates
// nothing yet. An employment period without a count start creates nothing (the schema
// requires one; older data may lack it). A person's period that already exists (same first
// day) is kept as it is, whatever created it, so repeated calls change nothing and the
// periods of an earlier employment (a rehired person) stay.
//
// Everything is written in one transaction; two calls at the same moment (two desktops)
// cannot write a period twice (unique first day per person). Nothing of another company is
// read or written. The company's FeriasVersao moves once for the whole run when a period
// was written; on PostgreSQL the tables just filled are analysed when many rows came in.
//
// When they run: a person's periods are brought up to date when what they depend on
// changes (an admission, a termination or its removal, a restart of the count, a portion
// granted or deleted: prcAtualizaFeriasColaborador), and the company's once on each new
// day (AtualizaFeriasDoDia: only the people whose period begins on one of the days since
// the last update). The whole company (prcAtualizaFeriasEmpresa) when it was never
// brought up to date or not for a year.
#include "platform/db/Database.h"

#include <QDate>

namespace hosted {

// Answers how many periods were created. Throws DbError when the database refuses; nothing
// is written then.
int prcAtualizaFeriasEmpresa(platform::db::Database& db, int EmpresaID);
// The same for one person of the company.
int prcAtualizaFeriasColaborador(platform::db::Database& db, int EmpresaID, qint64 ColaboradorID);
// The company's periods brought up to `hoje` (the database server's date when invalid):
// nothing when they were brought up to date today already; the people whose period begins
// on one of the days since the last update (FeriasAtualizacao) otherwise, the whole company
// when there was none or it is a year old. Records the day. Answers the periods created.
int AtualizaFeriasDoDia(platform::db::Database& db, int EmpresaID, QDate hoje = {});

} // namespace hosted
