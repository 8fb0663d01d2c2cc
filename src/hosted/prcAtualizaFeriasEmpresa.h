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
// read or written.
#include "platform/db/Database.h"

namespace hosted {

// Answers how many periods were created. Throws DbError when the database refuses; nothing
// is written then.
int prcAtualizaFeriasEmpresa(platform::db::Database& db, int EmpresaID);

} // namespace hosted
