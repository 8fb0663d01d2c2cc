/*
 * Applies the rules of a company's trainings to the database: dates, participants, classes,
 * notifications, course records and renewals. Writes run inside a Transaction committed as the
 * last step, typically after the row has been read through its company, and a refusal is a
 * platform::Error thrown before that commit. ColaboradorCursos is the record the parts share: a
 * training with a validity fills it through GravaCursosParticipantes, one without through
 * ConcluiTreinamento. The Sql functions only return text for the form's lists, and their caller
 * binds the parameters.
 */
#include "jobs/treinamento/uTreinamentos.h"

#include "core/colaborador/uSituacaoColaborador.h"
#include "platform/Error.h"

#include <QSqlRecord>

using platform::db::Database;
using platform::db::Params;
using platform::db::Transaction;

namespace treinamento {

namespace {

// Shared by leTreinamentoAberto and ValidaDataTreinamento, so both refuse a concluded training in
// the same words.
const QString kConcluido = QStringLiteral("Impossível editar um treinamento concluído.");
constexpr int kTamanhoTituloCurso = 150;

// Filled by position in leTreinamento, so the order of these fields, of the braces there and of
// the select must agree. Validade stays a QVariant so that null is kept until TemValidade judges
// it.
struct Treinamento {
    bool Concluido = false;
    QVariant Validade;
    QString Codigo;
    QString Titulo;
};

// Queries that use both keys cannot match a training id that belongs to another company.
Params chavesTreinamentos(qint64 EmpresaID, qint64 TreinamentoID)
{
    return {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("TreinamentoID"), TreinamentoID}};
}

// The training of the company; any other is refused as not found.
Treinamento leTreinamento(Database& db, qint64 EmpresaID, qint64 TreinamentoID)
{
    const QList<QSqlRecord> r = db.records(QStringLiteral("select Concluido, Validade, Codigo, Titulo from Treinamento "
                                                          "where TreinamentoID = :TreinamentoID and EmpresaID = :EmpresaID"),
                                           chavesTreinamentos(EmpresaID, TreinamentoID));
    if (r.isEmpty())
        throw platform::Error(QStringLiteral("O treinamento não foi encontrado."));
    return {r.first().value(0).toInt() != 0, r.first().value(1), r.first().value(2).toString(), r.first().value(3).toString()};
}

// The same, refused when it is concluded.
Treinamento leTreinamentoAberto(Database& db, qint64 EmpresaID, qint64 TreinamentoID)
{
    Treinamento t = leTreinamento(db, EmpresaID, TreinamentoID);
    if (t.Concluido)
        throw platform::Error(kConcluido);
    return t;
}

// The participant rows of the training (one person's, or all when ColaboradorID is 0) and,
// with a validity, their course records of it.
int removeParticipantes(Database& db, qint64 EmpresaID, qint64 TreinamentoID, qint64 ColaboradorID)
{
    // The check for an open training and both deletes share one transaction, so a refusal or a
    // failed second delete never reaches the commit.
    Transaction t(db);
    const Treinamento tr = leTreinamentoAberto(db, EmpresaID, TreinamentoID);
    Params p{{QStringLiteral("TreinamentoID"), TreinamentoID}};
    // The condition and its parameter are added together, so the SQL never names a person without
    // a value for it. With ColaboradorID 0 the text stays empty and both deletes cover the whole
    // training.
    QString daPessoa;
    if (ColaboradorID > 0) {
        p.insert(QStringLiteral("ColaboradorID"), ColaboradorID);
        daPessoa = QStringLiteral(" and ColaboradorID = :ColaboradorID");
    }
    // Only these rows are counted in the result; the course records removed next are not.
    const int n = db.execute(QStringLiteral("delete from TreinamentoColaborador where TreinamentoID = :TreinamentoID") + daPessoa, p);
    // GravaCursosParticipantes writes course records for a training with a validity before any
    // conclusion, so they leave together with the participation they came from.
    if (TemValidade(tr.Validade))
        db.execute(QStringLiteral("delete from ColaboradorCursos where TreinamentoID = :TreinamentoID") + daPessoa, p);
    t.commit();
    return n;
}

// 01:30:45 gives 90; a missing time gives 0.
int minutosDoDia(const QTime& t)
{
    return t.isValid() ? t.hour() * 60 + t.minute() : 0;
}

} // namespace

// Text for the screen: 12 with "M" gives "12 Meses", and an unknown type gives the number alone.
// While Salvo is false the answer is "Sem validade", whatever the values hold.
QString TextoValidade(const QVariant& Validade, const QString& TipoValidade, bool Salvo)
{
    if (!Salvo || !TemValidade(Validade))
        return QStringLiteral("Sem validade");
    QString unidade;
    if (TipoValidade == QLatin1String("D"))
        unidade = QStringLiteral(" Dias");
    else if (TipoValidade == QLatin1String("M"))
        unidade = QStringLiteral(" Meses");
    else if (TipoValidade == QLatin1String("A"))
        unidade = QStringLiteral(" Anos");
    return QString::number(Validade.toLongLong()) + unidade;
}

// Null, zero, negative and non-numeric values all count as no validity, since toLongLong gives 0
// for what it cannot convert. This test decides whether a training is concluded or renewed, so the
// other functions ask it instead of comparing by themselves.
bool TemValidade(const QVariant& Validade)
{
    return !Validade.isNull() && Validade.toLongLong() > 0;
}

// Hours and minutes are summed apart and not carried over, so Minutos can pass 59. Two dates of
// 08:00 to 12:30 give Horas 8 and Minutos 60, and CargaHoraria 8 + 60 / 60 = 9. Breaks go to their
// own totals and are not taken off the others.
TotaisDatas CalculaTotaisDatas(const QList<HorarioDia>& Datas)
{
    TotaisDatas t;
    // Counts the entries, including those without times.
    t.Dias = int(Datas.size());
    for (const HorarioDia& d : Datas) {
        // Seconds are dropped from the span as from the times.
        const int inicio = d.Inicio.isValid() ? d.Inicio.msecsSinceStartOfDay() / 1000 : 0;
        const int termino = d.Termino.isValid() ? d.Termino.msecsSinceStartOfDay() / 1000 : 0;
        // A missing time was read as midnight, so a date lacking its end gives a negative span,
        // raised to 0 here so that it cannot reduce the totals. 08:00:30 to 09:00:00 counts as 59
        // minutes.
        const int minutos = std::max(0, termino - inicio) / 60;
        t.Horas += minutos / 60;
        t.Minutos += minutos % 60;
        const int intervalo = minutosDoDia(d.Intervalo);
        t.HorasIntervalo += intervalo / 60;
        t.MinutosIntervalo += intervalo % 60;
    }
    // Integer division keeps whole hours only: three dates of 4 h 30 min give 12 + 90 / 60 = 13.
    t.CargaHoraria = t.Horas + t.Minutos / 60;
    return t;
}

// A training of another company gives an empty list, not an error, because the company is part of
// the join.
QList<HorarioDia> DatasDoTreinamento(Database& db, qint64 EmpresaID, qint64 TreinamentoID)
{
    QList<HorarioDia> out;
    for (const QSqlRecord& r : db.records(QStringLiteral("select D.Inicio, D.Termino, D.Intervalo from TreinamentoData D "
                                                         "join Treinamento T on T.TreinamentoID = D.TreinamentoID "
                                                         "where D.TreinamentoID = :TreinamentoID and T.EmpresaID = :EmpresaID "
                                                         "order by D.Data"),
                                          chavesTreinamentos(EmpresaID, TreinamentoID))) {
        // A time may arrive as a QTime or as text. Text such as "08:30:00.000" is cut to eight
        // characters for the first pattern; "08:30" fails that one and is read by the second. Null
        // stays an invalid QTime, which CalculaTotaisDatas accepts.
        const auto hora = [&r](int i) {
            const QVariant v = r.value(i);
            if (v.isNull())
                return QTime();
            if (v.typeId() == QMetaType::QTime)
                return v.toTime();
            QTime t = QTime::fromString(v.toString().left(8), QStringLiteral("HH:mm:ss"));
            return t.isValid() ? t : QTime::fromString(v.toString().left(5), QStringLiteral("HH:mm"));
        };
        out.append({hora(0), hora(1), hora(2)});
    }
    return out;
}

int GeraDatasTreinamento(Database& db, qint64 EmpresaID, qint64 TreinamentoID, const GeradorDatas& Config)
{
    // Both ends must be valid before the loop below: an invalid start compares as earlier than the
    // end and addDays leaves it invalid, so the loop would not finish.
    if (!Config.Inicio.isValid() || !Config.Fim.isValid())
        throw platform::Error(QStringLiteral("Necessário informar as datas de início e de término."));
    Transaction t(db);
    // Called for its refusals alone; the record it returns is not needed.
    leTreinamentoAberto(db, EmpresaID, TreinamentoID);
    // The days that already have a date keep it, whatever its times.
    QSet<QDate> ocupados;
    // One read of the whole period, both ends included, spares a query for each day.
    for (const QSqlRecord& r : db.records(QStringLiteral("select Data from TreinamentoData where TreinamentoID = :TreinamentoID "
                                                         "and Data >= :Inicio and Data <= :Fim"),
                                          {{QStringLiteral("TreinamentoID"), TreinamentoID},
                                           {QStringLiteral("Inicio"), Config.Inicio},
                                           {QStringLiteral("Fim"), Config.Fim}}))
        ocupados.insert(Database::toDate(r.value(0)));
    int inseridos = 0;
    // Both ends are included, and an end before the start simply inserts nothing. dayOfWeek runs
    // from 1 for Monday to 7 for Sunday: from a Monday the 1st to Sunday the 14th, DiasSemana {1,
    // 3} gives four dates, or three when one of them is already taken.
    for (QDate dia = Config.Inicio; dia <= Config.Fim; dia = dia.addDays(1)) {
        if (ocupados.contains(dia) || !Config.DiasSemana.contains(dia.dayOfWeek()))
            continue;
        db.execute(QStringLiteral("insert into TreinamentoData (TreinamentoID, Data, Inicio, Termino, Intervalo) "
                                  "values (:TreinamentoID, :Data, :Inicio, :Termino, :Intervalo)"),
                   {{QStringLiteral("TreinamentoID"), TreinamentoID},
                    {QStringLiteral("Data"), dia},
                    {QStringLiteral("Inicio"), Config.HoraInicio},
                    {QStringLiteral("Termino"), Config.HoraTermino},
                    {QStringLiteral("Intervalo"), Config.Intervalo}});
        ++inseridos;
    }
    t.commit();
    return inseridos;
}

namespace {
// One person into a training already read as open, inside the caller's transaction.
bool insereParticipante(Database& db, qint64 EmpresaID, qint64 TreinamentoID, qint64 ColaboradorID)
{
    // Checks only the person, so the caller must first have confirmed that the training is the
    // company's and open. The result is true for a new row and false for someone already in.
    Params p = chavesTreinamentos(EmpresaID, TreinamentoID);
    p.insert(QStringLiteral("ColaboradorID"), ColaboradorID);
    // The person must belong to the same company as the training; no open employment is asked for
    // here, unlike in InsereMembroTurma.
    if (db.scalar(QStringLiteral("select count(*) from Colaborador where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID"), p)
            .toInt()
        == 0)
        throw platform::Error(QStringLiteral("O colaborador não foi encontrado."));
    // Someone already in is answered with false and not with an error, so a list can carry on past
    // that person.
    if (db.scalar(QStringLiteral("select count(*) from TreinamentoColaborador where TreinamentoID = :TreinamentoID "
                                 "and ColaboradorID = :ColaboradorID"),
                  p)
            .toInt()
        > 0)
        return false;
    db.execute(QStringLiteral("insert into TreinamentoColaborador (TreinamentoID, ColaboradorID) values (:TreinamentoID, :ColaboradorID)"),
               {{QStringLiteral("TreinamentoID"), TreinamentoID}, {QStringLiteral("ColaboradorID"), ColaboradorID}});
    return true;
}
} // namespace

// For a person already in, the transaction is committed with nothing written and the result is
// false.
bool InsereParticipante(Database& db, qint64 EmpresaID, qint64 TreinamentoID, qint64 ColaboradorID)
{
    Transaction t(db);
    leTreinamentoAberto(db, EmpresaID, TreinamentoID);
    const bool inserido = insereParticipante(db, EmpresaID, TreinamentoID, ColaboradorID);
    t.commit();
    return inserido;
}

// The list is one unit: an unknown person throws before the commit, whatever was inserted earlier
// in the loop. A repeated id counts once, because the second pass finds the row of the first; {5,
// 7, 5} with 7 already in returns 1.
int InsereParticipantes(Database& db, qint64 EmpresaID, qint64 TreinamentoID, const QList<qint64>& Colaboradores)
{
    Transaction t(db);
    leTreinamentoAberto(db, EmpresaID, TreinamentoID);
    int inseridos = 0;
    for (const qint64 pessoa : Colaboradores)
        inseridos += insereParticipante(db, EmpresaID, TreinamentoID, pessoa) ? 1 : 0;
    t.commit();
    return inseridos;
}

// The guard matters because removeParticipantes takes 0 as everyone: an unset id must remove
// nobody, and not empty the training.
int RemoveParticipante(Database& db, qint64 EmpresaID, qint64 TreinamentoID, qint64 ColaboradorID)
{
    return ColaboradorID > 0 ? removeParticipantes(db, EmpresaID, TreinamentoID, ColaboradorID) : 0;
}

int RemoveTodosParticipantes(Database& db, qint64 EmpresaID, qint64 TreinamentoID)
{
    return removeParticipantes(db, EmpresaID, TreinamentoID, 0);
}

// Both writers of course records pass their titles through here, so the same limit holds for each;
// shorter text comes back unchanged.
QString TituloCurso(const QString& Texto)
{
    return Texto.left(kTamanhoTituloCurso);
}

namespace {

// The participants of the training, people of the company, that have no course record of it.
QList<qint64> participantesSemCurso(Database& db, qint64 EmpresaID, qint64 TreinamentoID)
{
    // Because people with a record are left out, running GravaCursosParticipantes or
    // ConcluiTreinamento over them again adds no second one.
    QList<qint64> out;
    for (const QSqlRecord& r : db.records(QStringLiteral("select TC.ColaboradorID from TreinamentoColaborador TC "
                                                         "join Colaborador C on C.ColaboradorID = TC.ColaboradorID "
                                                         "where TC.TreinamentoID = :TreinamentoID and C.EmpresaID = :EmpresaID "
                                                         "and not exists (select 1 from ColaboradorCursos CC "
                                                         "where CC.ColaboradorID = TC.ColaboradorID and CC.TreinamentoID = TC.TreinamentoID)"),
                                          chavesTreinamentos(EmpresaID, TreinamentoID)))
        out.append(r.value(0).toLongLong());
    return out;
}

} // namespace

// Records the renewal date of participants that have no course record of the training yet. The
// result counts the records written, which may be fewer than the list holds.
int GravaCursosParticipantes(Database& db, qint64 EmpresaID, qint64 TreinamentoID, const QList<RenovacaoParticipante>& Participantes)
{
    Transaction t(db);
    const Treinamento tr = leTreinamento(db, EmpresaID, TreinamentoID);
    // Renewals concern trainings with a validity only.
    if (!TemValidade(tr.Validade))
        return 0;
    // The list comes from the caller, so it is compared with the participants actually pending in
    // the database.
    const QList<qint64> pendentes = participantesSemCurso(db, EmpresaID, TreinamentoID);
    // Read once from the server, so the whole batch carries the same moment and does not depend on
    // the workstation's clock.
    const QDateTime agora = db.serverNow();
    int gravados = 0;
    for (const RenovacaoParticipante& p : Participantes) {
        // Comes before the date check on purpose of order: a person who is not pending is passed
        // over even with a blank date and does not stop the others.
        if (!pendentes.contains(p.ColaboradorID))
            continue;
        // Thrown inside the loop, before the commit, so one pending person without a date keeps
        // the whole list from being committed.
        if (!p.DataRenovacao.isValid())
            throw platform::Error(QStringLiteral("Necessário informar a data da Ultima renovação do colaborador."));
        db.execute(QStringLiteral("insert into ColaboradorCursos (ColaboradorID, Situacao, Titulo, TreinamentoID, DataRenovacao, AtualizadoEm) "
                                  "values (:ColaboradorID, :Situacao, :Titulo, :TreinamentoID, :DataRenovacao, :AtualizadoEm)"),
                   {{QStringLiteral("ColaboradorID"), p.ColaboradorID},
                    {QStringLiteral("Situacao"), QStringLiteral("Concluído")},
                    {QStringLiteral("Titulo"), TituloCurso(tr.Titulo)},
                    {QStringLiteral("TreinamentoID"), TreinamentoID},
                    {QStringLiteral("DataRenovacao"), p.DataRenovacao},
                    {QStringLiteral("AtualizadoEm"), agora}});
        ++gravados;
    }
    t.commit();
    return gravados;
}

// Marks the training as concluded and, with VinculaCursos, writes a course record for each
// participant still without one. The result counts those records, so 0 does not mean that the
// training stayed open. A training with a validity is refused, as its records go through
// GravaCursosParticipantes.
int ConcluiTreinamento(Database& db, qint64 EmpresaID, qint64 TreinamentoID, bool VinculaCursos)
{
    Transaction t(db);
    const Treinamento tr = leTreinamento(db, EmpresaID, TreinamentoID);
    // Tested here and not through leTreinamentoAberto, whose message speaks of editing.
    if (tr.Concluido)
        throw platform::Error(QStringLiteral("O treinamento já está concluído."));
    if (TemValidade(tr.Validade))
        throw platform::Error(QStringLiteral("Um treinamento com validade não pode ser concluído."));
    int gravados = 0;
    if (VinculaCursos) {
        // The workload is the whole hours of all the training's dates, worked out once and given
        // equally to each participant.
        const int carga = CalculaTotaisDatas(DatasDoTreinamento(db, EmpresaID, TreinamentoID)).CargaHoraria;
        // The code goes in front, so the cut made by TituloCurso falls on the end of the title:
        // "T01" and "Primeiros Socorros" give "T01 - Primeiros Socorros". The records of
        // GravaCursosParticipantes carry the title alone.
        const QString titulo = TituloCurso(tr.Codigo + QStringLiteral(" - ") + tr.Titulo);
        const QDateTime agora = db.serverNow();
        for (const qint64 pessoa : participantesSemCurso(db, EmpresaID, TreinamentoID)) {
            db.execute(QStringLiteral("insert into ColaboradorCursos (ColaboradorID, CargaHoraria, Situacao, Titulo, TreinamentoID, AtualizadoEm) "
                                      "values (:ColaboradorID, :CargaHoraria, :Situacao, :Titulo, :TreinamentoID, :AtualizadoEm)"),
                       {{QStringLiteral("ColaboradorID"), pessoa},
                        {QStringLiteral("CargaHoraria"), double(carga)},
                        {QStringLiteral("Situacao"), QStringLiteral("Concluído")},
                        {QStringLiteral("Titulo"), titulo},
                        {QStringLiteral("TreinamentoID"), TreinamentoID},
                        {QStringLiteral("AtualizadoEm"), agora}});
            ++gravados;
        }
    }
    // Set in the same transaction as the course records, so a failed insert cannot leave a
    // concluded training with part of them.
    db.execute(QStringLiteral("update Treinamento set Concluido = 1 where TreinamentoID = :TreinamentoID and EmpresaID = :EmpresaID"),
               chavesTreinamentos(EmpresaID, TreinamentoID));
    t.commit();
    return gravados;
}

// An unknown training, or one of another company, gives 0 and no error.
int QuantidadeArquivos(Database& db, qint64 EmpresaID, qint64 TreinamentoID)
{
    return db.scalar(QStringLiteral("select count(*) from Arquivos where TreinamentoID = :TreinamentoID and EmpresaID = :EmpresaID"),
                     chavesTreinamentos(EmpresaID, TreinamentoID))
        .toInt();
}

// Works on concluded trainings too, since only existence in the company is required. Attached
// files stop it before anything is deleted.
void ExcluiTreinamento(Database& db, qint64 EmpresaID, qint64 TreinamentoID)
{
    Transaction t(db);
    leTreinamento(db, EmpresaID, TreinamentoID);
    // Files are attached by the user and go only by his hand.
    if (db.scalar(QStringLiteral("select count(*) from Arquivos where TreinamentoID = :TreinamentoID"),
                  {{QStringLiteral("TreinamentoID"), TreinamentoID}})
            .toInt()
        > 0)
        throw platform::Error(QStringLiteral("Não é Possivel excluír o Treinamento, pois o mesmo possui arquivos vinculados"));
    const Params p{{QStringLiteral("TreinamentoID"), TreinamentoID}};
    // The order matters: members and recipients are found through the class and e-mail rows, so
    // they must go before those, and the training goes last because the others point to it.
    for (const char* sql : {
             "delete from TreinamentoData where TreinamentoID = :TreinamentoID",
             "delete from TreinamentoColaborador where TreinamentoID = :TreinamentoID",
             "delete from TreinamentoTurmaColaborador where TreinamentoTurmaID in "
             "(select TreinamentoTurmaID from TreinamentoTurma where TreinamentoID = :TreinamentoID)",
             "delete from TreinamentoTurma where TreinamentoID = :TreinamentoID",
             "delete from TreinamentoEmailColaborador where TreinamentoEmailID in "
             "(select TreinamentoEmailID from TreinamentoEmail where TreinamentoID = :TreinamentoID)",
             "delete from TreinamentoEmail where TreinamentoID = :TreinamentoID",
             // The people's history keeps the course, no longer tied to a training.
             "update ColaboradorCursos set TreinamentoID = null where TreinamentoID = :TreinamentoID",
             "delete from Treinamento where TreinamentoID = :TreinamentoID",
         })
        db.execute(QString::fromLatin1(sql), p);
    t.commit();
}

// --- classes ---------------------------------------------------------------------------------

namespace {

// Filled by position in leTurma, in the order of its select.
struct Turma {
    qint64 TreinamentoID = 0;
    bool Concluido = false;
};

// The class of one of the company's trainings; any other is refused as not found.
Turma leTurma(Database& db, qint64 EmpresaID, qint64 TreinamentoTurmaID)
{
    // The company is reached through the training, so a class id of another company returns no
    // row.
    const QList<QSqlRecord> r = db.records(QStringLiteral("select TT.TreinamentoID, TT.Concluido from TreinamentoTurma TT "
                                                          "join Treinamento T on T.TreinamentoID = TT.TreinamentoID "
                                                          "where TT.TreinamentoTurmaID = :Turma and T.EmpresaID = :EmpresaID"),
                                           {{QStringLiteral("Turma"), TreinamentoTurmaID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (r.isEmpty())
        throw platform::Error(QStringLiteral("A turma não foi encontrada."));
    return {r.first().value(0).toLongLong(), r.first().value(1).toInt() != 0};
}

// Guards changes to the members of a class; ExcluiTurma makes its own test to give its own
// message.
Turma leTurmaAberta(Database& db, qint64 EmpresaID, qint64 TreinamentoTurmaID)
{
    const Turma t = leTurma(db, EmpresaID, TreinamentoTurmaID);
    if (t.Concluido)
        throw platform::Error(QStringLiteral("Impossível alterar uma turma concluída."));
    return t;
}

} // namespace

int MembrosTurma(Database& db, qint64 EmpresaID, qint64 TreinamentoTurmaID)
{
    // Called only to refuse a class of another company; the count below filters by class alone and
    // would answer for any.
    leTurma(db, EmpresaID, TreinamentoTurmaID);
    return db.scalar(QStringLiteral("select count(*) from TreinamentoTurmaColaborador where TreinamentoTurmaID = :Turma"),
                     {{QStringLiteral("Turma"), TreinamentoTurmaID}})
        .toInt();
}

void ExcluiTurma(Database& db, qint64 EmpresaID, qint64 TreinamentoTurmaID)
{
    Transaction t(db);
    // A concluded class is kept, members included; the refusal comes before either delete.
    if (leTurma(db, EmpresaID, TreinamentoTurmaID).Concluido)
        throw platform::Error(QStringLiteral("Não é possivel excluir uma turma concluida."));
    const Params p{{QStringLiteral("Turma"), TreinamentoTurmaID}};
    // Members go first because their rows point to the class.
    db.execute(QStringLiteral("delete from TreinamentoTurmaColaborador where TreinamentoTurmaID = :Turma"), p);
    db.execute(QStringLiteral("delete from TreinamentoTurma where TreinamentoTurmaID = :Turma"), p);
    t.commit();
}

// The class must be open and the person must meet the employment condition. The result is true for
// a new member and false for someone already in the class.
bool InsereMembroTurma(Database& db, qint64 EmpresaID, qint64 TreinamentoTurmaID, qint64 ColaboradorID)
{
    Transaction t(db);
    leTurmaAberta(db, EmpresaID, TreinamentoTurmaID);
    const Params pessoa{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("ColaboradorID"), ColaboradorID}};
    // The table is aliased C as in SqlDisponiveisTurma, which appends the same condition, so the
    // list on offer and this check accept the same people. Changing one without the other would
    // offer people who are then refused.
    if (db.scalar(QStringLiteral("select count(*) from Colaborador C where C.ColaboradorID = :ColaboradorID and ")
                      + CondicaoColaboradorEmpregado(),
                  pessoa)
            .toInt()
        == 0)
        throw platform::Error(QStringLiteral("O colaborador não foi encontrado entre os admitidos da empresa."));
    const Params p{{QStringLiteral("Turma"), TreinamentoTurmaID}, {QStringLiteral("ColaboradorID"), ColaboradorID}};
    // An existing member ends the call before the commit; nothing has been written by then.
    if (db.scalar(QStringLiteral("select count(*) from TreinamentoTurmaColaborador where TreinamentoTurmaID = :Turma "
                                 "and ColaboradorID = :ColaboradorID"),
                  p)
            .toInt()
        > 0)
        return false;
    db.execute(QStringLiteral("insert into TreinamentoTurmaColaborador (TreinamentoTurmaID, ColaboradorID) values (:Turma, :ColaboradorID)"), p);
    t.commit();
    return true;
}

// Removing someone who is not in the class is no error: the delete matches no row and the result
// is 0.
int RemoveMembroTurma(Database& db, qint64 EmpresaID, qint64 TreinamentoTurmaID, qint64 ColaboradorID)
{
    Transaction t(db);
    leTurmaAberta(db, EmpresaID, TreinamentoTurmaID);
    const int n = db.execute(QStringLiteral("delete from TreinamentoTurmaColaborador where TreinamentoTurmaID = :Turma "
                                            "and ColaboradorID = :ColaboradorID"),
                             {{QStringLiteral("Turma"), TreinamentoTurmaID}, {QStringLiteral("ColaboradorID"), ColaboradorID}});
    t.commit();
    return n;
}

// --- notification e-mails -------------------------------------------------------------------

namespace {

// A notification of one of the company's trainings; any other is refused as not found.
void confereNotificacao(Database& db, qint64 EmpresaID, qint64 TreinamentoEmailID)
{
    // Returns nothing on success. The callers need only the proof that the notification is the
    // company's, as their next statements filter by its id alone.
    if (db.scalar(QStringLiteral("select count(*) from TreinamentoEmail E join Treinamento T on T.TreinamentoID = E.TreinamentoID "
                                 "where E.TreinamentoEmailID = :Email and T.EmpresaID = :EmpresaID"),
                  {{QStringLiteral("Email"), TreinamentoEmailID}, {QStringLiteral("EmpresaID"), EmpresaID}})
            .toInt()
        == 0)
        throw platform::Error(QStringLiteral("A notificação não foi encontrada."));
}

} // namespace

void ExcluiNotificacao(Database& db, qint64 EmpresaID, qint64 TreinamentoEmailID)
{
    Transaction t(db);
    confereNotificacao(db, EmpresaID, TreinamentoEmailID);
    const Params p{{QStringLiteral("Email"), TreinamentoEmailID}};
    // Recipients go before the e-mail they point to.
    db.execute(QStringLiteral("delete from TreinamentoEmailColaborador where TreinamentoEmailID = :Email"), p);
    db.execute(QStringLiteral("delete from TreinamentoEmail where TreinamentoEmailID = :Email"), p);
    t.commit();
}

// Copies the e-mail and its recipients in one transaction, so a copy without its recipients is
// never committed, and returns the id of the copy.
qint64 DuplicaNotificacao(Database& db, qint64 EmpresaID, qint64 TreinamentoEmailID)
{
    Transaction t(db);
    confereNotificacao(db, EmpresaID, TreinamentoEmailID);
    // first() needs a row to exist; confereNotificacao has just found it in the same transaction.
    const QSqlRecord r = db.records(QStringLiteral("select TreinamentoID, Data, Hora, CC, CCO, Assunto, Mensagem, Descricao "
                                                   "from TreinamentoEmail where TreinamentoEmailID = :Email"),
                                    {{QStringLiteral("Email"), TreinamentoEmailID}})
                             .first();
    Params copia;
    // These names serve both to read the row and to fill the new one, so a column added to the
    // copy has to appear here and in the select.
    for (const char* campo : {"TreinamentoID", "Data", "Hora", "CC", "CCO", "Assunto", "Mensagem", "Descricao"})
        copia.insert(QString::fromLatin1(campo), r.value(QString::fromLatin1(campo)));
    // The copy waits to be sent, whatever the original's state.
    copia.insert(QStringLiteral("Enviado"), 0);
    const qint64 nova = db.insertReturningId(QStringLiteral("TreinamentoEmail"), QStringLiteral("TreinamentoEmailID"), copia);
    // Needs the new id, which is why the e-mail is inserted first. Each recipient row is repeated
    // under it: an e-mail 12 with three recipients, copied as 40, gives three rows for 40.
    db.execute(QStringLiteral("insert into TreinamentoEmailColaborador (TreinamentoEmailID, ColaboradorID) "
                              "select :Nova, ColaboradorID from TreinamentoEmailColaborador where TreinamentoEmailID = :Email"),
               {{QStringLiteral("Nova"), nova}, {QStringLiteral("Email"), TreinamentoEmailID}});
    t.commit();
    return nova;
}

// --- renewal ----------------------------------------------------------------------------------------

int RenovaTreinamentos(Database& db, qint64 EmpresaID, const QList<Renovacao>& Renovacoes)
{
    // The whole list is checked before the transaction starts, so one missing date leaves all
    // renewals undone.
    for (const Renovacao& r : Renovacoes)
        if (!r.Data.isValid())
            throw platform::Error(QStringLiteral("Necessário informar a data da renovação de cada colaborador da lista."));
    Transaction t(db);
    // Sums the rows actually changed. A pair without a course record, a training without a
    // validity or a key of another company matches nothing and is passed over silently, so the
    // result can be below the size of the list.
    int n = 0;
    for (const Renovacao& r : Renovacoes)
        // The company is checked through the two keys, not by listing its people.
        n += db.execute(QStringLiteral("update ColaboradorCursos set DataRenovacao = :Data where ColaboradorID = :ColaboradorID "
                                       "and TreinamentoID = :TreinamentoID "
                                       "and exists (select 1 from Treinamento T where T.TreinamentoID = :TreinamentoID "
                                       "and T.EmpresaID = :EmpresaID and T.Validade > 0) "
                                       "and exists (select 1 from Colaborador C where C.ColaboradorID = :ColaboradorID "
                                       "and C.EmpresaID = :EmpresaID)"),
                        {{QStringLiteral("Data"), r.Data},
                         {QStringLiteral("ColaboradorID"), r.ColaboradorID},
                         {QStringLiteral("TreinamentoID"), r.TreinamentoID},
                         {QStringLiteral("EmpresaID"), EmpresaID}});
    t.commit();
    return n;
}

// --- the checks of a training date --------------------------------------------------------------------

std::optional<RecusaDataTreinamento> ValidaDataTreinamento(bool Concluido, const QVariant& Data, const QVariant& Inicio,
                                                           const QVariant& Termino)
{
    // A time of the grid; null reads as 00:00, which counts as not given.
    const auto hora = [](const QVariant& v) {
        const QTime t = v.toTime();
        return t.isValid() ? t : QTime(0, 0);
    };
    // Seconds are ignored, so 00:00:30 counts as not given as well.
    const auto meiaNoite = [](const QTime& t) { return t.hour() == 0 && t.minute() == 0; };
    // The checks run in a fixed order and the first to fail is the answer, together with the name
    // of the field at fault. A concluded training names no field, since no correction to the row
    // would help.
    if (Concluido)
        return RecusaDataTreinamento{kConcluido, {}};
    if (Data.isNull())
        return RecusaDataTreinamento{QStringLiteral("Necessário informar a data do treinamento."), QStringLiteral("Data")};
    const QTime inicio = hora(Inicio);
    const QTime termino = hora(Termino);
    // Both times must be known to be given before they are compared, or a blank one would be
    // reported as a wrong order.
    if (meiaNoite(inicio))
        return RecusaDataTreinamento{QStringLiteral("Necessário informar um horario de início para a data selecionada."),
                                     QStringLiteral("Inicio")};
    if (meiaNoite(termino))
        return RecusaDataTreinamento{QStringLiteral("Necessário informar um horario de término para a data selecionada."),
                                     QStringLiteral("Termino")};
    // Hours, then minutes; seconds do not count.
    const bool antes = termino.hour() > inicio.hour() || (termino.hour() == inicio.hour() && termino.minute() > inicio.minute());
    // Here antes means that the start comes before the end. 08:00 to 08:01 passes; 08:00:00 to
    // 08:00:45 does not, and neither does 22:00 to 02:00, so a date cannot run past midnight.
    if (!antes)
        return RecusaDataTreinamento{
            QStringLiteral("Necessário informar um horario de início menor que o horario de término para a data selecionada."),
            QStringLiteral("Termino")};
    // No value means that the date is accepted.
    return std::nullopt;
}

// --- the lists of the training form

QString SqlTreinamentos()
{
    return QStringLiteral("select * from Treinamento where EmpresaID = :EmpresaID order by Titulo");
}

QString SqlDatasTreinamentos()
{
    // Brings the dates of all the company's trainings at once, with TreinamentoID telling whose
    // each one is. The id closes the ordering, so two dates on the same day keep a stable order.
    return QStringLiteral("select D.TreinamentoDataID, D.TreinamentoID, D.Data, D.Inicio, D.Termino, D.Intervalo "
                          "from TreinamentoData D join Treinamento T on T.TreinamentoID = D.TreinamentoID "
                          "where T.EmpresaID = :EmpresaID order by D.Data, D.TreinamentoDataID");
}

QString SqlNotificacoes()
{
    // The recipients are counted by the list's own query, not row by row.
    return QStringLiteral(
        "select E.TreinamentoEmailID, E.TreinamentoID, E.Assunto, E.Data, E.Hora, E.Enviado, E.Descricao, "
        "(select count(*) from TreinamentoEmailColaborador EC where EC.TreinamentoEmailID = E.TreinamentoEmailID) as QtdDestinatarios "
        "from TreinamentoEmail E join Treinamento T on T.TreinamentoID = E.TreinamentoID where T.EmpresaID = :EmpresaID "
        "order by E.Data desc, E.Hora desc, E.TreinamentoEmailID desc");
}

QString SqlParticipantes()
{
    // The left join keeps participants without a course record, with CursoID and
    // DataRenovacaoGravada null; those are the people participantesSemCurso finds.
    return QStringLiteral(
        "select TC.TreinamentoColaboradorID, TC.ColaboradorID, C.Nome, CC.ColaboradorCursosID as CursoID, "
        "CC.DataRenovacao as DataRenovacaoGravada from TreinamentoColaborador TC "
        "join Colaborador C on C.ColaboradorID = TC.ColaboradorID "
        "left join ColaboradorCursos CC on CC.ColaboradorID = TC.ColaboradorID and CC.TreinamentoID = TC.TreinamentoID "
        "where TC.TreinamentoID = :TreinamentoID and C.EmpresaID = :EmpresaID");
}

QString SqlDisponiveisTreinamento(bool DeUmaEquipe)
{
    // Begins with " and" because it is appended to either select, and both already end in a where
    // condition.
    const QString naoParticipante = QStringLiteral(
        " and C.ColaboradorID not in (select TC.ColaboradorID from TreinamentoColaborador TC where TC.TreinamentoID = :TreinamentoID)");
    // Only this form uses :EquipeID, so the parameters the caller binds depend on DeUmaEquipe.
    if (DeUmaEquipe)
        return QStringLiteral("select C.ColaboradorID, C.Nome from EquipeMembro M "
                              "join Colaborador C on C.ColaboradorID = M.ColaboradorID "
                              "where M.EquipeID = :EquipeID and C.EmpresaID = :EmpresaID")
            + naoParticipante;
    return QStringLiteral("select C.ColaboradorID, C.Nome from Colaborador C where C.EmpresaID = :EmpresaID") + naoParticipante;
}

QString SqlTurmas()
{
    // Sets no order, so a reader that needs one has to sort the rows itself.
    return QStringLiteral(
        "select TT.TreinamentoTurmaID, TT.TreinamentoID, TT.Titulo, TT.DataCadastro, TT.Concluido, TT.Obs, TT.DataConclusao "
        "from TreinamentoTurma TT join Treinamento T on T.TreinamentoID = TT.TreinamentoID where T.EmpresaID = :EmpresaID");
}

QString SqlMembrosTurmas()
{
    // Covers the members of all the company's classes in one list, told apart by
    // TreinamentoTurmaID. The company is required of both the training and the person.
    return QStringLiteral(
        "select TTC.TreinamentoTurmaColaboradorID, TTC.TreinamentoTurmaID, TTC.ColaboradorID, C.Nome "
        "from TreinamentoTurmaColaborador TTC join TreinamentoTurma TT on TT.TreinamentoTurmaID = TTC.TreinamentoTurmaID "
        "join Treinamento T on T.TreinamentoID = TT.TreinamentoID join Colaborador C on C.ColaboradorID = TTC.ColaboradorID "
        "where T.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID");
}

QString SqlDisponiveisTurma()
{
    // Leaves out the members of this class only, so a person in another class of the same training
    // is still offered.
    return QStringLiteral("select C.ColaboradorID, C.Nome from Colaborador C where ") + CondicaoColaboradorEmpregado()
        + QStringLiteral(" and C.ColaboradorID not in (select M.ColaboradorID from TreinamentoTurmaColaborador M "
                         "where M.TreinamentoTurmaID = :TreinamentoTurmaID)");
}

// Two grouped queries serve the whole list of trainings, in place of two counts for each row. A
// training without participants or files has no entry in the result, so a lookup must take a
// missing key as 0.
ContagensTreinamento ContaParticipantesEArquivos(Database& db, qint64 EmpresaID)
{
    const Params empresa{{QStringLiteral("EmpresaID"), EmpresaID}};
    ContagensTreinamento c;
    // People are tested for the company as in SqlParticipantes, so the count does not include
    // someone that list leaves out.
    for (const QSqlRecord& r : db.records(QStringLiteral("select TC.TreinamentoID, count(*) from TreinamentoColaborador TC "
                                                         "join Treinamento T on T.TreinamentoID = TC.TreinamentoID "
                                                         "join Colaborador C on C.ColaboradorID = TC.ColaboradorID "
                                                         "where T.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID "
                                                         "group by TC.TreinamentoID"),
                                          empresa))
        c.Participantes.insert(r.value(0).toInt(), r.value(1).toInt());
    // Files tied to no training, if there are any, form a null group that is stored under key 0.
    for (const QSqlRecord& r : db.records(QStringLiteral("select TreinamentoID, count(*) from Arquivos where EmpresaID = :EmpresaID "
                                                         "group by TreinamentoID"),
                                          empresa))
        c.Arquivos.insert(r.value(0).toInt(), r.value(1).toInt());
    return c;
}

} // namespace treinamento
