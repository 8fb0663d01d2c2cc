#pragma once
// The rules of one vacation portion (the portion grant TfrmFeriasGozar shows them): the
// dates from the start and the granted days, the sold ten days (abono) before or after, the
// return date off the weekend, the balance, the team mates away at the same time, the
// confirmation text and the insert. No widgets.
#include "platform/Money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace platform::db {
class Database;
}

// The abono choice, as stored in ColaboradorFeriasGozo.AbonoPecuniario.
enum class Abono { Sem = 0, NoFinal = 1, NoInicio = 2 };

// The days of an abono: always ten.
constexpr int DiasAbono = 10;

// The day after the vacation's last day; a Sunday, or a Saturday unless PodeSabado, moves
// to the next day until it is neither.
QDate CalculaDataRetorno(const QDate& FimGozo, bool PodeSabado);

struct DatasGozo {
    QDate GozoFim;      // start + granted − 1 (before the start with no granted days)
    QDate AbonoInicio;  // invalid without abono
    QDate AbonoFim;
    QDate Retorno;      // invalid with no granted days
};
// The portion's dates. With the abono "No Início" and no granted days the abono start is
// the one the user typed (AbonoInicioDigitado); otherwise it follows from the vacation.
DatasGozo CalculaPeriodoGozo(const QDate& Inicio, int DiasConceder, Abono abono, bool PodeSabado,
                             const QDate& AbonoInicioDigitado = {});
// The abono's last day from its first.
QDate CalculaAbonoFim(const QDate& AbonoInicio, Abono abono, int DiasConceder, const QDate& InicioGozo);

// The start a new portion proposes: the day after the acquisition period, or today when
// that day has passed (a vacation is scheduled, not recorded after the fact).
QDate InicioGozoSugerido(const QDate& FimAquisitivo, const QDate& Hoje);
// The yes/no question asked before a portion starting before today is accepted; empty when
// it starts today or later.
QString TextoInicioGozoNoPassado(const QDate& Inicio, const QDate& Hoje);

// The period's balance after the portion: original − deducted − granted − abono days.
int SaldoGozo(int SaldoOriginal, int DiasDescontar, int DiasConceder, int DiasAbonoPecuniario);

struct ConflitoEquipe {
    qint64 ColaboradorID = 0;
    QString Nome;
    QString Equipe;
};
// Team mates (members of a team of the company the person belongs to, the person excluded)
// who have a portion overlapping [Inicio, Fim]: one starting on or before Fim and ending on
// or after Inicio. One row per mate, by team and name. Nothing when Fim is before Inicio.
QList<ConflitoEquipe> ConflitosEquipe(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID,
                                      const QDate& Inicio, const QDate& Fim);
// The overlap question, or an empty text when there is no conflict.
QString TextoConflitoEquipe(const QList<ConflitoEquipe>& Conflitos);

// The acquisition period a portion is granted from: its person's name and its dates.
struct PeriodoFeriasGozo {
    QString Nome;
    QDate Inicio, Fim;
};
// The period ColaboradorFeriasID of the person ColaboradorID of the company; nullopt when
// it is not one.
std::optional<PeriodoFeriasGozo> LePeriodoFeriasGozo(platform::db::Database& db, qint64 EmpresaID,
                                                     qint64 ColaboradorFeriasID, qint64 ColaboradorID);
// The days the period's portions have used so far (granted, sold and deducted), as the
// database holds them now: what every desktop has granted.
int DiasUsadosPeriodo(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorFeriasID);

struct GozoFerias {
    qint64 ColaboradorFeriasID = 0;
    int DiasConceder = 0;
    int DiasDescontar = 0;
    Abono abono = Abono::Sem;
    QDate GozoInicio, GozoFim, Retorno;   // stored only with granted days
    QDate AbonoInicio, AbonoFim;          // stored only with an abono
    QDate DataEmissao, DataPagamento;
    platform::Money Valor;
    QString Obs;
    int diasAbono() const { return abono == Abono::Sem ? 0 : DiasAbono; }
};
// "Confirma efetivação das férias:…" with the dates and their weekdays and the balance left.
QString TextoConfirmacaoGozo(const GozoFerias& Gozo, int Saldo);
// Inserts the portion of a period of a person of the company; answers its key. Throws
// platform::Error when the period is not the company's.
qint64 InsereGozoFerias(platform::db::Database& db, qint64 EmpresaID, const GozoFerias& Gozo);
