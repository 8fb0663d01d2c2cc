#pragma once
// The dated events of a company, read by one set of queries for a span of dates: the month
// calendar asks for its 42 days (the people of the chosen branches), a day's list for one
// day (the whole company). Each kind is one query for the whole span; the days that depend
// on a computed date (birthdays, company anniversaries, career-plan step ends, exam
// expiries) are worked out here in C++, never per day in SQL.
//
//   const QList<TipoEvento> todos = TodosTiposEvento();
//   FiltroEventos f;
//   f.EmpresaID = dm->EmpresaID;  f.Filiais = {dm->EmpresaID};
//   f.Inicio = QDate(2015, 1, 25);  f.Fim = QDate(2015, 3, 7);
//   f.Tipos = QSet<TipoEvento>(todos.begin(), todos.end());
//   const EventosPorDia dias = AgrupaPorDia(CarregaEventos(dm->sqlConnMSSQL(), f));
#include "platform/Money.h"

#include <QByteArray>
#include <QCollator>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace platform::db {
class Database;
}

// In the order in which a day shows them.
enum class TipoEvento {
    Aniversario,      // birthday: the person's age that day
    AniversarioCasa,  // company anniversary of the open employment period
    PlanoCarreira,    // the end of the person's career-plan step (admission + MesFim months)
    Feriado,          // a holiday of the company: national, or of the chosen companies' states and cities
    Ocorrencia,       // an occurrence of a person (ColaboradorOcorrencia.DataOcorrencia)
    Emprestimo,       // a loan instalment due
    PeriodoExp,       // the end of a trial period
    FeriasSaida,      // a vacation portion starts
    FeriasRetorno,    // the person returns from a vacation portion
    Exame,            // an occupational-health exam expires (DataRealizado + the type's DiasValidade)
    CNH,              // a driving licence expires
    Treinamento,      // a day of a training (the day's list only)
};
inline size_t qHash(TipoEvento t, size_t seed = 0) { return ::qHash(int(t), seed); }

// Every kind, in the order above.
QList<TipoEvento> TodosTiposEvento();

struct EventoCalendario {
    TipoEvento Tipo = TipoEvento::Aniversario;
    QDate Data;            // the day it falls on
    qint64 Chave = 0;      // the key of its own row (ColaboradorID for birthdays and anniversaries)
    qint64 ColaboradorID = 0;
    QString Nome;          // the person's name (empty for kinds that are not about a person)
    QString Titulo;        // the loan's, holiday's, occurrence's or exam type's title; the career step's job title + " " + step;
                           // the training's title
    QString Texto;         // the tile's second text: "30 anos", "1 ano", "1º Período", "Saída Férias"
    QDate DataOrigem;      // birth or admission date, the trial period's start, the exam's date
    int Anos = 0;          // birthdays and anniversaries: whole years at Data
    QVariantMap Campos;    // with FiltroEventos::Detalhes: the further columns a day's list shows
};

class PessoasDoCalendario;

struct FiltroEventos {
    int EmpresaID = 0;
    // The branches (EmpresaIDFilial) whose people are shown; empty: every person of the company.
    // A person without a branch works at the head office (EmpresaID). Holidays: those of
    // CondicaoFeriados for the chosen companies (the session company when empty).
    QList<int> Filiais;
    QDate Inicio;          // first and last day, both included
    QDate Fim;
    QSet<TipoEvento> Tipos;
    bool Detalhes = false; // fill Campos
    // A day's list also shows a person on the very day he was born ("0 anos"); the month
    // calendar shows birthdays only from the year after.
    bool NascidoNoDia = false;
    // The chosen people of the month view (PessoasDoCalendario::Carrega with the same company
    // and branches): the kinds then read only the keys of their rows and take the person's
    // branch, employment and name from here instead of a lookup per row. Not used with Detalhes.
    std::shared_ptr<const PessoasDoCalendario> Pessoas;
    // The month view shows a day's first events and the count of all: with a limit, only the
    // first PrimeirosPorDia events of each day (in the order below) are made, the others of
    // the day are counted (CarregaEventos' TotaisPorDia). 0: every event.
    int PrimeirosPorDia = 0;
};

// The people of a company in the chosen branches (every person when none), with their names
// and whether they are hired (CondicaoSituacao, Contratados): read in two statements and
// kept by the month view while its company and branches stay (F5 reads them again).
class PessoasDoCalendario {
public:
    struct Pessoa {
        QString Nome;
        bool Contratado = false;
    };
    // A person's date that recurs each year: a hired person's birth, the admission of an open
    // employment period of the company.
    struct Data {
        qint64 ColaboradorID = 0;
        QDate Origem;
    };
    static std::shared_ptr<const PessoasDoCalendario> Carrega(platform::db::Database& db, int EmpresaID, const QList<int>& Filiais);
    // For the company and branches of a filter.
    bool Serve(int EmpresaID, const QList<int>& Filiais) const { return EmpresaID == m_empresa && Filiais == m_filiais; }
    // The chosen person of a key; null when not chosen.
    const Pessoa* Procura(qint64 ColaboradorID) const
    {
        const auto it = m_pessoas.constFind(ColaboradorID);
        return it == m_pessoas.cend() ? nullptr : &it.value();
    }
    qsizetype Tamanho() const { return m_pessoas.size(); }
    // Every person of the company is chosen (the branches chosen hold them all): what the
    // database counts per company is then what the calendar counts.
    bool TodaEmpresa() const { return m_todaEmpresa; }
    // The chosen people's birthdays (hired people only) and company anniversaries that fall on
    // the day and month of a date, whatever the year: a month reads the days it shows, not
    // every person.
    // Each in the order of the day's events (name, then key), sorted on first use.
    const std::vector<Data>& Nascimentos(const QDate& Dia) const { return ordena(m_nascimentos[chaveMesDia(Dia)]); }
    const std::vector<Data>& Admissoes(const QDate& Dia) const { return ordena(m_admissoes[chaveMesDia(Dia)]); }
    // The Portuguese collation keys of the texts ordered so far (names and titles), kept for
    // the next months: making a key costs more than the rest of an event.
    struct ChavesDeOrdem {
        std::vector<QCollatorSortKey> Chaves;
        QHash<QString, int> Indice;
        // The index in Chaves of a text's key, made on its first use.
        int Chave(const QString& Texto);
        // Compares two texts as the calendar orders them (< 0, 0, > 0).
        int Compara(int a, int b) const { return a == b ? 0 : Chaves[size_t(a)].compare(Chaves[size_t(b)]); }

    private:
        std::unique_ptr<QCollator> m_colador;
    };
    ChavesDeOrdem& Ordem() const { return m_ordem; }

private:
    static size_t chaveMesDia(const QDate& d) { return size_t(d.month() * 32 + d.day()); }
    struct Datas {
        std::vector<Data> Lista;
        bool Ordenada = false;
    };
    const std::vector<Data>& ordena(Datas& datas) const;
    mutable Datas m_nascimentos[13 * 32];
    mutable Datas m_admissoes[13 * 32];
    mutable ChavesDeOrdem m_ordem;
    int m_empresa = 0;
    QList<int> m_filiais;
    bool m_todaEmpresa = false;
    QHash<qint64, Pessoa> m_pessoas;
};

// Reads the events of the span, ordered by day, then by kind, then as each kind orders its rows.
// TotaisPorDia, when given, receives the number of events of each day (days without any left out),
// those beyond FiltroEventos::PrimeirosPorDia included.
QList<EventoCalendario> CarregaEventos(platform::db::Database& db, const FiltroEventos& Filtro,
                                       QHash<QDate, int>* TotaisPorDia = nullptr);

// The company's holidays (table alias `alias`) that concern the companies given (a list of
// bound markers, or a sub-query answering EmpresaID): the national ones, those not yet
// classified (the company's own, wherever it works), the state ones of those companies'
// states and the municipal ones of their cities. The calendar and the dashboard's counters
// both use it, so they count the same holidays.
QString CondicaoFeriados(const QString& alias, const QString& empresas);

using EventosPorDia = QHash<QDate, QList<EventoCalendario>>;
EventosPorDia AgrupaPorDia(const QList<EventoCalendario>& Eventos);
EventosPorDia AgrupaPorDia(QList<EventoCalendario>&& Eventos);

// "1 ano" for one year, otherwise the years + " anos" (a company anniversary's length).
QString TextoTempoDeCasa(int Anos);
// "1º Período" when later trial periods of the same employment period exist (TemAcima 1);
// otherwise "2º Período" when earlier ones do (TemAbaixo 1); otherwise "1º Período".
QString TextoPeriodoExperiencia(int TemAcima, int TemAbaixo);

// ---- What the detail boxes of an event show ------------------------------------------------
// Each reads one row of the company given; nullopt when there is none (deleted meanwhile,
// or a key of another company).

struct DetalheAniversario {
    QString Nome;
    QDate Data; // the birth date, or the admission of the open employment period
    QByteArray Foto;
};
// A birthday (TempoDeCasa false) or a company anniversary (true: the person's open
// employment period, none without one).
std::optional<DetalheAniversario> LeDetalheAniversario(platform::db::Database& db, int EmpresaID, qint64 ColaboradorID,
                                                       bool TempoDeCasa);

struct DetalheOcorrencia {
    QString Ocorrencia;
    QString Nome;
    QByteArray Foto;
    QString Tipo;
    QDate DataOcorrencia;
    bool Validado = false;
    bool AviseMe = false;
    QString EmailAviso;
    QDate DataAviso;
    QString Obs;
    // The company's user who recorded it: the nickname of his person, else the first word
    // of his name; nullopt when he is not a user of the company.
    std::optional<QString> Responsavel;
};
std::optional<DetalheOcorrencia> LeDetalheOcorrencia(platform::db::Database& db, int EmpresaID, qint64 OcorrenciaID);

struct DetalheParcelaEmprestimo {
    QString Nome;
    QByteArray Foto;
    QString Titulo;     // the loan's
    QString Descricao;  // the instalment's
    platform::Money Valor;
    QDate DataPagamento; // invalid while unpaid
    QString Obs;
};
std::optional<DetalheParcelaEmprestimo> LeDetalheParcelaEmprestimo(platform::db::Database& db, int EmpresaID,
                                                                   qint64 EmprestimoParcelaID);
