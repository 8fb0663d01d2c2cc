#include "personnel/saude/Ocupacional.h"

#include "core/Utils.h"
#include "platform/Error.h"

namespace ocupacional {

using platform::db::Params;

QString ExameAdmissional() { return QStringLiteral("Exame Admissional"); }
QString ExameDemissional() { return QStringLiteral("Exame Demissional"); }
QString ExamePeriodico() { return QStringLiteral("Exame Periódico"); }

bool Vencido(const QDate& DataRealizado, int DiasValidade, const QDate& hoje)
{
    return DiasValidade > 0 && DataRealizado.isValid() && DataRealizado.addDays(DiasValidade) < hoje;
}

bool NaoVencido(const QDate& DataRealizado, int DiasValidade, const QDate& hoje)
{
    return DataRealizado.isValid() && (DiasValidade == 0 || DataRealizado.addDays(DiasValidade) >= hoje);
}

bool VenceEm(const QDate& DataRealizado, int DiasValidade, const QDate& hoje, int dias)
{
    if (DiasValidade <= 0 || !DataRealizado.isValid())
        return false;
    const QDate vence = DataRealizado.addDays(DiasValidade);
    return vence >= hoje && vence <= hoje.addDays(dias);
}

Status StatusExame(const QVariant& DataRealizado, int DiasValidade, const QDateTime& agora)
{
    const QDate data = DataRealizado.toDate();
    if (DataRealizado.isNull() || !data.isValid())
        return {QStringLiteral("-"), std::nullopt};
    if (DiasValidade == 0)
        return {QStringLiteral("Sem Validade"), QColor(0, 83, 41)};
    const int n = RetornaDiasEntreDatas(agora, QDateTime(data.addDays(DiasValidade), QTime(0, 0)));
    if (n >= 1)
        return {QStringLiteral("Em dia"), QColor(183, 183, 255)};
    if (n <= -1)
        return {QStringLiteral("Vencido"), QColor(255, 128, 128)};
    return {QStringLiteral("Vence Hoje"), QColor(255, 255, 198)};
}

namespace {
QVariant texto(const QString& s)
{
    return s.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.trimmed());
}
QVariant inteiroOuNulo(const QVariant& v)
{
    return v.isNull() || v.toLongLong() <= 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v.toLongLong());
}
QVariant dataOuNula(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}
} // namespace

qint64 RegistraExame(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID, qint64 MedicinaOcupacionalID,
                     const QDate& DataRealizado, const DadosExame& dados)
{
    platform::db::Transaction t(db);
    const QString titulo = db.scalar(QStringLiteral("select Titulo from MedicinaOcupacional where MedicinaOcupacionalID = :Tipo "
                                                    "and EmpresaID = :EmpresaID"),
                                     {{QStringLiteral("Tipo"), MedicinaOcupacionalID}, {QStringLiteral("EmpresaID"), EmpresaID}})
                               .toString();
    const int pessoa = db.scalar(QStringLiteral("select count(*) from Colaborador where ColaboradorID = :ColaboradorID "
                                                "and EmpresaID = :EmpresaID"),
                                 {{QStringLiteral("ColaboradorID"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}})
                           .toInt();
    if (titulo.isEmpty() || pessoa == 0)
        throw platform::Error(QStringLiteral("Exame ou colaborador não encontrado nesta empresa."));
    const qint64 id = db.insertReturningId(QStringLiteral("MedicinaOcupacionalExam"), QStringLiteral("MedicinaOcupacionalExamID"),
                                           {{QStringLiteral("MedicinaOcupacionalID"), MedicinaOcupacionalID},
                                            {QStringLiteral("ColaboradorID"), ColaboradorID},
                                            {QStringLiteral("ClinicasID"), inteiroOuNulo(dados.ClinicasID)},
                                            {QStringLiteral("CRM"), texto(dados.CRM)},
                                            {QStringLiteral("DataRealizado"), dataOuNula(DataRealizado)},
                                            {QStringLiteral("NomeMedico"), texto(dados.NomeMedico)},
                                            {QStringLiteral("TituloID"), inteiroOuNulo(dados.TituloID)}});
    if (titulo == ExameAdmissional()) {
        const QVariant periodico = db.scalar(QStringLiteral("select min(MedicinaOcupacionalID) from MedicinaOcupacional "
                                                            "where EmpresaID = :EmpresaID and Titulo = :Titulo"),
                                             {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Titulo"), ExamePeriodico()}});
        if (!periodico.isNull())
            db.insertReturningId(QStringLiteral("MedicinaOcupacionalExam"), QStringLiteral("MedicinaOcupacionalExamID"),
                                 {{QStringLiteral("MedicinaOcupacionalID"), periodico},
                                  {QStringLiteral("ColaboradorID"), ColaboradorID},
                                  {QStringLiteral("DataRealizado"), dataOuNula(DataRealizado)}});
    }
    t.commit();
    return id;
}

void RenovaExame(platform::db::Database& db, qint64 EmpresaID, qint64 ExameID, const QDate& NovaData, const DadosExame& dados)
{
    platform::db::Transaction t(db);
    const int n = db.execute(
        QStringLiteral("update MedicinaOcupacionalExam set DataRealizado = :Data, ClinicasID = :ClinicasID, CRM = :CRM, "
                       "NomeMedico = :NomeMedico, TituloID = :TituloID where MedicinaOcupacionalExamID = :ExameID "
                       "and MedicinaOcupacionalID in (select MedicinaOcupacionalID from MedicinaOcupacional "
                       "where EmpresaID = :EmpresaID)"),
        {{QStringLiteral("Data"), dataOuNula(NovaData)},
         {QStringLiteral("ClinicasID"), inteiroOuNulo(dados.ClinicasID)},
         {QStringLiteral("CRM"), texto(dados.CRM)},
         {QStringLiteral("NomeMedico"), texto(dados.NomeMedico)},
         {QStringLiteral("TituloID"), inteiroOuNulo(dados.TituloID)},
         {QStringLiteral("ExameID"), ExameID},
         {QStringLiteral("EmpresaID"), EmpresaID}});
    if (n != 1)
        throw platform::Error(QStringLiteral("Exame não encontrado nesta empresa."));
    t.commit();
}

void ExcluiExame(platform::db::Database& db, qint64 EmpresaID, qint64 ExameID)
{
    platform::db::Transaction t(db);
    const QList<QSqlRecord> r = db.records(
        QStringLiteral("select M.Titulo, E.ColaboradorID from MedicinaOcupacionalExam E join MedicinaOcupacional M "
                       "on M.MedicinaOcupacionalID = E.MedicinaOcupacionalID where E.MedicinaOcupacionalExamID = :ExameID "
                       "and M.EmpresaID = :EmpresaID"),
        {{QStringLiteral("ExameID"), ExameID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (r.isEmpty())
        throw platform::Error(QStringLiteral("Exame não encontrado nesta empresa."));
    QList<qint64> exames{ExameID};
    if (r[0].value(0).toString() == ExameAdmissional()) {
        // The periodic exam recorded with it: the person's one of the periodic type (the
        // earliest, should there be more).
        const QVariant periodico = db.scalar(
            QStringLiteral("select min(E.MedicinaOcupacionalExamID) from MedicinaOcupacionalExam E join MedicinaOcupacional M "
                           "on M.MedicinaOcupacionalID = E.MedicinaOcupacionalID where E.ColaboradorID = :ColaboradorID "
                           "and M.EmpresaID = :EmpresaID and M.Titulo = :Titulo"),
            {{QStringLiteral("ColaboradorID"), r[0].value(1)},
             {QStringLiteral("EmpresaID"), EmpresaID},
             {QStringLiteral("Titulo"), ExamePeriodico()}});
        if (!periodico.isNull())
            exames << periodico.toLongLong();
    }
    for (qint64 id : exames) {
        const Params p{{QStringLiteral("ExameID"), id}};
        db.execute(QStringLiteral("delete from MedicinaOcupacionalExamLog where MedicinaOcupacionalExamID = :ExameID"), p);
        db.execute(QStringLiteral("delete from MedicinaOcupacionalExam where MedicinaOcupacionalExamID = :ExameID"), p);
    }
    t.commit();
}

} // namespace ocupacional
