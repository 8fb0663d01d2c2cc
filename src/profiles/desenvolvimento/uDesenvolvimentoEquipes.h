#pragma once
// Rules of team development shared by the package form, the meeting form and the goals
// view: the timeline bar, the days-left colour, a meeting's duration, the cumulative steps
// of the chart, and the writes on packages that span several rows (deleting a package,
// adding and removing participants, carrying open tasks over), each in one transaction
// and limited to the session company. The writes that touch the product balance
// (effecting, reversing, deleting a meeting) are in hosted/EncontrosDesenvolvimento.h.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace platform::db {
class Database;
class DataSet;
}

// What the timeline bar shows: position 0..100, its hint, and the red state text (empty:
// the state label is hidden).
struct EstadoLinhaTempo {
    int Posicao = 0;
    QString Dica;
    QString Rotulo;
};

// The timeline of a package: finished, without meetings, or by R = calendar days from the
// server's date to the target date (the hour of the day does not count): past (R < 0), due
// today (R = 0), or the share P = |R × 100 / S − 100| of the span S from the first
// meeting's date to the target date that has passed. With S = 0 (the first meeting on the
// target date) there is no share to show: the bar stays empty.
EstadoLinhaTempo CalculaLinhaTempo(bool Finalizado, bool TemEncontros, const QDateTime& Agora, const QDate& DataMeta,
                                   const QDate& DataPrimeiroEncontro);
// The share with R and S already counted (R > 0).
EstadoLinhaTempo LinhaTempoPorDias(int R, int S);

// The colour of the days-left shape: green above 5 days, yellow from 1 to 5, red below 1.
enum class CorPrazo { Verde, Amarelo, Vermelho };
CorPrazo CorDiasRestantes(int Dias);

// "01 H e 30 Min" for 90 minutes between the two times; empty without both. An end before
// the start is a meeting that went past midnight.
QString DuracaoEncontro(const QVariant& HoraInicio, const QVariant& HoraFim);

// The steps up to and including each meeting, in the order given.
QList<int> PassosAcumulados(const QList<int>& Passos);

// The package's total steps (sum of Passos of its meetings; 0 without meetings).
int TotalPassosPacote(platform::db::Database& db, qint64 EmpresaID, qint64 GestaoEncontroID);

// Deletes a package of the company with its participants and indicators. Refused with
// "Impossível excluir, poís existem encontros vínculados a esse desenvolvimento." while it
// has meetings (asked again inside the transaction).
void ExcluiPacote(platform::db::Database& db, qint64 EmpresaID, qint64 GestaoEncontroID);

// Adds people to a package of the company, recorded under the package's company. People
// already in it, not of that company, or not employed there are skipped. Answers how many
// were added.
int AdicionaParticipantes(platform::db::Database& db, qint64 EmpresaID, qint64 GestaoEncontroID,
                          const QList<qint64>& Colaboradores);
// Removes people from a package of the company (their rows under the package's company).
int RemoveParticipantes(platform::db::Database& db, qint64 EmpresaID, qint64 GestaoEncontroID,
                        const QList<qint64>& Colaboradores);

// Carries the open tasks of one meeting over to another of the same package: each task not
// done, in key order, is appended to the destination with the same text and deleted from
// the origin. Answers how many were carried.
int TransfereTarefasNaoConcluidas(platform::db::Database& db, qint64 EmpresaID, qint64 EncontroOrigem,
                                  qint64 EncontroDestino);

// "Situação" of a package in the goals view: "Já concluído" when finished; otherwise by
// D = calendar days from the date of Agora to DataMeta: "Vence Hoje" (D = 0), "Venceu a 3
// Dia(s)" (D < 0) or "Irá vencer em 3 Dia(s)" (D > 0). Empty without a target date.
QString SituacaoPacote(bool Finalizado, const QDateTime& Agora, const QDate& DataMeta);

// The radio group "Filtrar Pacotes:" over the loaded packages (EncontroFinalizado), keeping
// the current package when it stays listed.
enum class FiltroPacotes { Abertos, Concluidos, Todos };
void FiltraPacotesCarregados(platform::db::DataSet& Pacotes, FiltroPacotes Filtro);
// On opening: the open packages, else the finished ones, else all; answers the choice.
FiltroPacotes AplicaFiltroInicialPacotes(platform::db::DataSet& Pacotes);
