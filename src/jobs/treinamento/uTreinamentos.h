#pragma once
// The rules of a company's trainings that the training form applies, without a screen:
// the validity text, the totals of a training's dates (days, duration, break, course load),
// the date generator, enrolling and removing participants, the participants' course
// records, the conclusion and the deletion of a training.
//
// Every routine that writes is limited to the company it is given (the training must be
// one of its own; people of another company are never enrolled) and runs in one
// transaction: a failure leaves the database as it was and reaches the caller as an
// exception with a Portuguese message.
#include "platform/db/Database.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

namespace treinamento {

// "Sem validade" below 1 (null, 0) or for a training not saved yet; otherwise the amount
// followed by " Dias", " Meses" or " Anos" for "D", "M", "A" (nothing for another code).
QString TextoValidade(const QVariant& Validade, const QString& TipoValidade, bool Salvo = true);
// Whether a training has a validity: Validade above 0 (null and 0 are none).
bool TemValidade(const QVariant& Validade);

// One date of a training: its start, end and break (a null time counts as 00:00).
struct HorarioDia {
    QTime Inicio;
    QTime Termino;
    QTime Intervalo;
};

struct TotaisDatas {
    int Dias = 0;
    // Sums of whole hours and of the remaining minutes of each day's span, kept apart
    // (the hours text carries the minutes into hours).
    int Horas = 0;
    int Minutos = 0;
    int HorasIntervalo = 0;
    int MinutosIntervalo = 0;
    // Course load in whole hours: the hours plus the minutes / 60, the rest dropped.
    int CargaHoraria = 0;
};

// The checks a date of a training passes before it is saved, in this order: the training is
// not concluded; the day is given; the start and the end are given (a null time, or 00:00,
// is none); the start is before the end by hours and minutes (seconds do not count). The
// first that fails refuses with its message and the field the cursor goes to (empty: none).
struct RecusaDataTreinamento {
    QString Mensagem;
    QString Campo; // "Data", "Inicio", "Termino" or empty
};
std::optional<RecusaDataTreinamento> ValidaDataTreinamento(bool Concluido, const QVariant& Data, const QVariant& Inicio,
                                                           const QVariant& Termino);

// The span of a day counts from start to end with the break included; seconds are
// dropped. A day whose end is not after its start (written elsewhere) adds nothing.
TotaisDatas CalculaTotaisDatas(const QList<HorarioDia>& Datas);
// The dates of a training of the company, in date order.
QList<HorarioDia> DatasDoTreinamento(platform::db::Database& db, qint64 EmpresaID, qint64 TreinamentoID);

// The date generator: every day from Inicio through Fim whose weekday is ticked
// (Qt::DayOfWeek, Monday 1 to Sunday 7) and that has no date of the training yet gets
// one with the given times. Answers how many were inserted. Refuses a concluded training
// and a training of another company.
struct GeradorDatas {
    QDate Inicio;
    QDate Fim;
    QSet<int> DiasSemana;
    QTime HoraInicio;
    QTime HoraTermino;
    QTime Intervalo;
};
int GeraDatasTreinamento(platform::db::Database& db, qint64 EmpresaID, qint64 TreinamentoID, const GeradorDatas& Config);

// Enrols a person of the company; a person already enrolled is left as he is (false).
bool InsereParticipante(platform::db::Database& db, qint64 EmpresaID, qint64 TreinamentoID, qint64 ColaboradorID);
// Enrols several people of the company at once, in one transaction: a refusal of any of
// them (a person not of the company, a training closed or not of the company, a database
// failure) enrols none. People already enrolled are left as they are; answers how many
// were enrolled now.
int InsereParticipantes(platform::db::Database& db, qint64 EmpresaID, qint64 TreinamentoID, const QList<qint64>& Colaboradores);
// Removes one participant, or all of them; with a validity the course records of the
// training go too. Answers the participant rows deleted.
int RemoveParticipante(platform::db::Database& db, qint64 EmpresaID, qint64 TreinamentoID, qint64 ColaboradorID);
int RemoveTodosParticipantes(platform::db::Database& db, qint64 EmpresaID, qint64 TreinamentoID);

// The course record ("Concluído") of each participant given that has none of the training
// yet, with the last renewal given; participants already recorded are skipped. Answers
// how many were written.
struct RenovacaoParticipante {
    qint64 ColaboradorID = 0;
    QDate DataRenovacao;
};
int GravaCursosParticipantes(platform::db::Database& db, qint64 EmpresaID, qint64 TreinamentoID,
                             const QList<RenovacaoParticipante>& Participantes);

// Concludes an open training without validity: with VinculaCursos, first a course record
// of its course load (from its dates) for each participant not yet recorded; then
// Concluido. Answers how many course records were written.
int ConcluiTreinamento(platform::db::Database& db, qint64 EmpresaID, qint64 TreinamentoID, bool VinculaCursos);

// The files attached to a training of the company.
int QuantidadeArquivos(platform::db::Database& db, qint64 EmpresaID, qint64 TreinamentoID);
// Deletes a training with its dates, participants, classes and notifications; its course
// records stay in the people's history, no longer linked to it. Refuses a training with
// attached files.
void ExcluiTreinamento(platform::db::Database& db, qint64 EmpresaID, qint64 TreinamentoID);

// A course record's title: the text cut to the column's 150 characters.
QString TituloCurso(const QString& Texto);

// --- classes of a training without validity -----------------------------------------------
// Each refuses a class that is not of one of the company's trainings as not found.

// Members of a class (rows of TreinamentoTurmaColaborador).
int MembrosTurma(platform::db::Database& db, qint64 EmpresaID, qint64 TreinamentoTurmaID);
// Deletes an open class with its members; refuses a concluded one.
void ExcluiTurma(platform::db::Database& db, qint64 EmpresaID, qint64 TreinamentoTurmaID);
// Adds an employed person of the company (an open period) to an open class; a member
// already there is left as he is (false).
bool InsereMembroTurma(platform::db::Database& db, qint64 EmpresaID, qint64 TreinamentoTurmaID, qint64 ColaboradorID);
// Takes the person out of an open class; answers the rows deleted.
int RemoveMembroTurma(platform::db::Database& db, qint64 EmpresaID, qint64 TreinamentoTurmaID, qint64 ColaboradorID);

// --- notification e-mails --------------------------------------------------------------------
// Each refuses a notification that is not of one of the company's trainings as not found.

// Deletes a notification with its recipients.
void ExcluiNotificacao(platform::db::Database& db, qint64 EmpresaID, qint64 TreinamentoEmailID);
// A copy of a notification (training, day, hour, copies, subject, message, description) with
// its recipients, not sent; answers the copy's key.
qint64 DuplicaNotificacao(platform::db::Database& db, qint64 EmpresaID, qint64 TreinamentoEmailID);

// --- renewal -------------------------------------------------------------------------------------

// A person's training renewed on a date.
struct Renovacao {
    qint64 ColaboradorID = 0;
    qint64 TreinamentoID = 0;
    QDate Data;
};
// Sets DataRenovacao of every course record of each person and training given (trainings of
// the company with a validity, people of the company), all or none; a renewal without a
// date is refused before anything is written. Answers the course records changed.
int RenovaTreinamentos(platform::db::Database& db, qint64 EmpresaID, const QList<Renovacao>& Renovacoes);

// --- the lists of the training form -------------------------------------------------------------
// The statements its datasets read; each binds :EmpresaID (AbreDataSetEmpresa) and shows only
// the company's rows.

// Every column of the company's trainings, by title.
QString SqlTreinamentos();
// The dates of the company's trainings, by date (and key).
QString SqlDatasTreinamentos();
// The notifications of the company's trainings with their recipients counted (QtdDestinatarios),
// the latest first.
QString SqlNotificacoes();
// The participants of the training bound as :TreinamentoID, people of the company, with their
// course record of it when there is one (CursoID, DataRenovacaoGravada).
QString SqlParticipantes();
// The people of the company who are not participants of the training :TreinamentoID: everyone,
// or (DeUmaEquipe) the members of the team bound as :EquipeID.
QString SqlDisponiveisTreinamento(bool DeUmaEquipe);
// The classes of the company's trainings.
QString SqlTurmas();
// The members of the classes of the company's trainings, people of the company.
QString SqlMembrosTurmas();
// The employed people of the company (uSituacaoColaborador.h) who are not members of the
// class bound as :TreinamentoTurmaID.
QString SqlDisponiveisTurma();

// Per training of the company: participant rows (people of the company) and attached files.
struct ContagensTreinamento {
    QHash<int, int> Participantes;
    QHash<int, int> Arquivos;
};
ContagensTreinamento ContaParticipantesEArquivos(platform::db::Database& db, qint64 EmpresaID);

} // namespace treinamento
