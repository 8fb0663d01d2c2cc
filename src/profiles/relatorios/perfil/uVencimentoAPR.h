#pragma once
// Profile-analysis expiry: an analysis is valid for one year after RealizadoEm. For each
// employed person of the company only the latest analysis counts; the three windows read
// it in one set-based statement each (a date range on the latest RealizadoEm), and the
// rows are grouped by month in memory, the persons of a group by days left or past.
// "Today" is the server's date and days are counted between calendar days.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace platform::db {
class Database;
}

namespace vencimentoapr {

enum class Janela { Vencidas = 0, EsteMes = 1, EsteAno = 2 };

// The report's title of a window on the server date.
QString TituloRelatorio(Janela janela, const QDate& hoje);

struct Pessoa {
    int ColaboradorID = 0;
    QString Nome;
    QDateTime RealizadoEm;       // of the latest analysis
    int FaltamDias = 0;          // to the anniversary; negative once it is past
    int Restam() const { return FaltamDias < 0 ? -FaltamDias : FaltamDias; }
    bool Venceu() const { return FaltamDias < 0; }
    // "Venceu a N dia(s)", "Vence hoje" or "Vence em N dia(s)".
    QString Status() const;
};

struct Grupo {
    int NumMes = 0;
    int Ano = 0;                 // month and year of RealizadoEm
    QString Titulo;
    QList<Pessoa> Pessoas;       // by days (Restam) ascending, then name
};

// Days between today and the first anniversary of the analysis's day (29 February gives
// 28 February), negative when it is past.
int FaltamDias(const QDate& realizadoEm, const QDate& hoje);

// The persons of a group in print order: by days left or past (as numbers), then by name.
void OrdenaPessoas(QList<Pessoa>& pessoas);

// The latest analysis of each employed person of the company (one row per person however
// many open periods), in the window; groups by year and month.
QList<Grupo> Carrega(platform::db::Database& db, int EmpresaID, Janela janela, const QDate& hoje);

} // namespace vencimentoapr
