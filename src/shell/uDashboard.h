#pragma once
// The counts of the main window's dashboard for one company, each group read by one
// set-based statement (the calendar by five, for its 30 days at once), every statement
// limited to the company bound as :EmpresaID. A failing statement throws its DbError; the
// main window turns that into the group's dash.
//
// Days are calendar days of the dates given: "today" is the server's date for every group
// but the calendar, which follows the local clock (the caller passes it). Date-time
// columns (stock movements, occurrence registrations) are compared with the start of each
// day, so "7 days ago" means the whole of that day whatever its hour.
//
// Anniversaries (birthdays, admission days) compare month and day. A person born or
// admitted on 29 February has the anniversary on 28 February in a year without that day.
#include <QDate>
#include <QStringList>

namespace platform::db {
class Database;
class Dialect;
}

namespace dashboard {

struct Colaboradores {
    int admitidos = 0;     // open employment periods
    int demitidos30 = 0;   // terminations 30 days ago or later (a future one too)
    int experiencia45 = 0; // admissions 0 to 45 days ago
    int experiencia90 = 0; // admissions 0 to 90 days ago
};
Colaboradores ContaColaboradores(platform::db::Database& db, int EmpresaID, const QDate& hoje);

struct Avaliacoes {
    int emAndamento = 0;   // evaluations started
    int aplicadas30 = 0;   // campaigns started 1 to 30 days ago
};
Avaliacoes ContaAvaliacoes(platform::db::Database& db, int EmpresaID, const QDate& hoje);

struct Aniversarios {
    int nascimento7 = 0;   // hired, not rejected people whose birthday this year was 1 to 7 days ago
    int empresa7 = 0;      // open periods of not rejected people whose admission day this year was 1 to 7 days ago
};
Aniversarios ContaAniversarios(platform::db::Database& db, int EmpresaID, const QDate& hoje);
// The statement of `empresa7` for one key range: binds :EmpresaID, :ChaveDe and :ChaveAte (the
// plan test reads its plan with statistics present).
QString SqlAniversariosEmpresa(const platform::db::Dialect& d);

struct Estoque {
    int abaixoMinimo = 0;  // items whose balance (entries minus exits) is below their minimum
    int movimentacao7 = 0; // movements recorded 1 to 7 days ago
};
Estoque ContaEstoque(platform::db::Database& db, int EmpresaID, const QDate& hoje);

struct Ocorrencias {
    int dias7 = 0;         // occurrences registered 0 to 7 days ago
    int dias30 = 0;        // 0 to 30 days ago
};
Ocorrencias ContaOcorrencias(platform::db::Database& db, int EmpresaID, const QDate& hoje);

struct Calendario {
    int hoje = 0;          // events of the first day
    int dias7 = 0;         // of the first 7 days
    int dias30 = 0;        // of the 30 days
};
// The events of the 30 days from `primeiroDia`: admission anniversaries (not in the year of
// the admission) and birthdays of hired people, training dates, holidays and occurrences.
Calendario ContaCalendario(platform::db::Database& db, int EmpresaID, const QDate& primeiroDia);
// The events of each of the 30 days, in order (what ContaCalendario adds up).
QList<int> EventosPorDia(platform::db::Database& db, int EmpresaID, const QDate& primeiroDia);

struct MedicinaOcupacional {
    int aVencer30 = 0;     // exams (of types with a validity) expiring 0 to 30 days from today
    int vencidos = 0;      // expired before today
    int renovados30 = 0;   // renewals whose new date is 0 to 30 days ago
};
MedicinaOcupacional ContaMedicinaOcupacional(platform::db::Database& db, int EmpresaID, const QDate& hoje);

struct Equipes {
    int total = 0;
    int semEquipe = 0;     // hired people who are members of no team
};
Equipes ContaEquipes(platform::db::Database& db, int EmpresaID);

// The "MM-dd" texts an anniversary must have to fall on `dia`: the day's own, and "02-29"
// too on 28 February of a year without 29 February.
QStringList DiasMesAniversario(const QDate& dia);

} // namespace dashboard
