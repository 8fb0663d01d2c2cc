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
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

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

// ---- The statements and reads of the team development forms ------------------------------
// Each dataset statement binds :EmpresaID (AbreDataSetEmpresa) and the keys it names; every
// read is limited to the given company the same way.

// The goals view's packages: those of the responsible user :UsuarioID or that the person of
// the user :UsuarioIDParticipante takes part in (both take the session user), with the
// analyst's name (Responsavel) and the sum of the meetings' steps (Passos).
QString SqlPacotesDoUsuario();
// The package form's packages: the same, plus those without a responsible user, with the
// columns the form edits (update table GestaoEncontro).
QString SqlPacotesAdministracao();
// The session company as a head office (RazaoSocial), for the company box of a package.
QString SqlEmpresaDoPacote();
// The company's active users (UsuarioID, Nome).
QString SqlUsuariosAtivos();
// A package's indicators (:GestaoEncontroID), in key order.
QString SqlIndicadoresPacote();
// A package's meetings (:GestaoEncontroID) with every column, in number order.
QString SqlEncontrosPacote();
// A package's meetings for the bars: GestaoEncontroEncontroID, EncontroNum, Data, Passos.
QString SqlPassosEncontrosPacote();
// A package's lessons (:GestaoEncontroID), by meeting number then key.
QString SqlLicoesPacote();
// A package's tasks (:GestaoEncontroID) with their meeting's Data; PorSituacao adds
// :Feita (1 done, 0 open), PorPeriodo the meeting date from :De to :Ate (both included).
QString SqlTarefasPacote(bool PorSituacao, bool PorPeriodo);
// One package (:GestaoEncontroID) of the company, update table GestaoEncontro.
QString SqlPacote();
// One meeting (:GestaoEncontroEncontroID) of a package (:GestaoEncontroID).
QString SqlEncontro();
// A meeting's tasks and lessons (:GestaoEncontroEncontroID), in key order.
QString SqlTarefasEncontro();
QString SqlLicoesEncontro();
// A package's participants (:GestaoEncontroID): ColaboradorID, Nome.
QString SqlParticipantesPacote();

// A person of a list: name and key.
using PessoaPacote = QPair<QString, qint64>;
// The package's participants in Portuguese order of names.
QList<PessoaPacote> ParticipantesPacote(platform::db::Database& db, qint64 EmpresaID, qint64 GestaoEncontroID);
// The company's employed people who are not in the package, in Portuguese order of names.
QList<PessoaPacote> NaoParticipantesPacote(platform::db::Database& db, qint64 EmpresaID, qint64 GestaoEncontroID);

// How many meetings the package has; how many of them are not effected yet.
int QtdEncontrosPacote(platform::db::Database& db, qint64 GestaoEncontroID);
int QtdEncontrosNaoEfetivados(platform::db::Database& db, qint64 GestaoEncontroID);
// How many participants the package holds under the company EmpresaID.
int QtdParticipantesNaEmpresa(platform::db::Database& db, qint64 GestaoEncontroID, qint64 EmpresaID);

// What the package form checks before it saves, in this order; the text of the first
// refusal and the field it points at, or nothing when the package can be saved.
enum class CampoPacote { Empresa, Titulo, DataMeta };
struct RecusaPacote {
    CampoPacote Campo;
    QString Texto;
};
std::optional<RecusaPacote> ConferePacoteParaGravar(const QVariant& EmpresaID, const QString& Titulo,
                                                    const QVariant& DataMeta, const QString& DataDigitada);
// A package's company or product may not change once it has meetings: the refusal's text,
// or empty when the change is allowed.
QString RecusaMudancaPacote(int Encontros, bool MudouEmpresa, bool MudouProduto);

// Saves the package form's pending edit in one transaction: first, when EmpresaAnterior is
// set, the participants recorded under that company go; then the edit of Pacotes (posted by
// the caller) is applied. A failure leaves nothing.
void GravaPacote(platform::db::Database& db, platform::db::DataSet& Pacotes, qint64 GestaoEncontroID,
                 qint64 EmpresaAnterior);

// What the meeting form checks before it saves a meeting, in this order. A meeting being
// prepared (Preparar) skips the content checks; the package's steps (SomaPassos: those of
// its other meetings) plus this meeting's may never pass 100. Empty or exactly midnight is
// no time. The text of the first refusal and the field it points at, or nothing.
enum class CampoEncontro { Tema, Data, HoraInicio, HoraFim, Passos, QtdProduto };
struct ValoresEncontro {
    QString Tema;
    QVariant Data;
    QVariant HoraInicio;
    QVariant HoraFim;
    int Passos = 0;
    int QtdProduto = 0;
};
struct RecusaEncontro {
    CampoEncontro Campo;
    QString Texto;
};
std::optional<RecusaEncontro> ConfereEncontroParaGravar(const ValoresEncontro& Encontro, bool Preparar, int SomaPassos);

// A meeting's steps (0 without the meeting in the company's package).
int PassosEncontro(platform::db::Database& db, qint64 EmpresaID, qint64 GestaoEncontroID, qint64 GestaoEncontroEncontroID);
// The name of a participant of the company's package; nothing when the person is not one.
std::optional<QString> NomeParticipante(platform::db::Database& db, qint64 EmpresaID, qint64 GestaoEncontroID,
                                        qint64 ColaboradorID);
// The person's "GN - Gráfico Néxico" file of the latest analysis: TemAnalise false without
// any analysis; Arquivo empty when that analysis has no released chart.
struct GraficoNexico {
    bool TemAnalise = false;
    QString Arquivo;
};
GraficoNexico GraficoNexicoColaborador(platform::db::Database& db, qint64 ColaboradorID);

// A meeting's script (HTML or legacy RTF; empty without one) in the company's package.
QString ScriptEncontro(platform::db::Database& db, qint64 EmpresaID, qint64 GestaoEncontroEncontroID);
// Writes a meeting's script (a null value clears it) in one transaction.
void GravaScriptEncontro(platform::db::Database& db, qint64 EmpresaID, qint64 GestaoEncontroEncontroID,
                         const QVariant& Script);

// ---- The meeting's e-mail ----------------------------------------------------------------

// What the message tells: the package, the meeting and the people.
struct CorpoEncontroEmail {
    QStringList Participantes;      // names, in the package's order
    int EncontroNum = 0;
    int TotalPassos = 0;
    QDate DataMeta;
    QString Titulo;
    QString Objetivo;
    QList<QPair<bool, QString>> Indicadores;   // reached, text
    QList<QPair<bool, QString>> Tarefas;       // done, text
    QString EmailAnalista;
};

// The names of a label: "Ana", "Ana e Bia", "Ana, Bia e Caio".
QString JuntaNomes(const QStringList& Nomes);
// The package's participants (name, e-mail) in the order they were added.
QList<QPair<QString, QString>> ParticipantesEmail(platform::db::Database& db, qint64 EmpresaID, qint64 GestaoEncontroID);
// The analyst's e-mail, trimmed.
QString EmailAnalista(platform::db::Database& db, qint64 AnalistaNexicoID);
// Reads what the body tells (the package of the company). Throws platform::Error when the
// package is not found.
CorpoEncontroEmail LeCorpoEncontroEmail(platform::db::Database& db, qint64 EmpresaID, qint64 GestaoEncontroID,
                                        qint64 GestaoEncontroEncontroID, qint64 AnalistaNexicoID);
// The HTML body, line by line (joined by CRLF); every value escaped.
QString CorpoMensagemEncontro(const CorpoEncontroEmail& Dados);
