#pragma once
// The writes of the holiday register that span many rows: the copy of one year's
// holidays to another year and the import of the official holidays found by the web
// service. Each runs in one transaction on the connection given, for one company. And the
// fields of a Feriado row, as the register and the classification dialog read them.
#include <QDate>
#include <QList>
#include <QString>

namespace platform::db {
class Database;
class DataSet;
}

// Declares the columns of Feriado on a dataset that reads whole rows of it.
void DeclaraCamposFeriado(platform::db::DataSet& Feriados);

// The same day and month in another year; 29 February becomes 28 February in a year
// without it.
QDate MesmoDiaNoAno(const QDate& Data, int Ano);

struct ResultadoCopiaFeriados {
    int encontrados = 0;  // holidays of the source year
    int copiados = 0;     // written into the target year
    int existentes = 0;   // skipped: the company already had a holiday on that date
};

// Copies every holiday of the company's year De (name, notes, kind, state, city) to the
// year Para, each date moved to the same day and month (MesmoDiaNoAno). A holiday whose
// target date already holds one of the company's holidays (as the target year was
// before the copy) is skipped, so copying twice writes nothing the second time.
// Nothing is written when any insert fails.
ResultadoCopiaFeriados DuplicaFeriados(platform::db::Database& db, int EmpresaID, int De, int Para);

// One holiday as the web service lists it.
struct FeriadoOficial {
    QString Feriado;
    QDate Data;
    QString Descricao;
};

struct ResultadoImportacaoFeriados {
    int importados = 0;
    int existentes = 0;   // skipped: a holiday of the company already on that date
};

// Writes the holidays as national holidays ('N') of the company, Ano = the year of the
// date and the description as notes, skipping dates that already hold one of the
// company's holidays (and repeated dates of the list). A holiday without a valid date
// is refused (platform::Error) before anything is written.
ResultadoImportacaoFeriados ImportaFeriados(platform::db::Database& db, int EmpresaID,
                                            const QList<FeriadoOficial>& Feriados);

// ---- What the holiday forms read ----------------------------------------------------------

// The company's holidays (every column of Feriado), by date; parameter :EmpresaID. Update
// table Feriado, key FeriadoID.
QString SqlFeriados();
// The states (every column of Estado), by name.
QString SqlEstados();
// The cities (every column of Cidade); SoComNome: those with a name, by name.
QString SqlCidades(bool SoComNome);

// Why a holiday's date is refused: none, or a year other than the one the register shows.
// Empty when it is accepted.
QString RecusaDataFeriado(const QDate& Data, int AnoSelecionado);
