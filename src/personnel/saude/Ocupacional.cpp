/*
 * Decides whether occupational exams are valid, expired or about to expire, and reads and writes
 * exams, exam types and clinics. The date rules are pure functions that take today's date or the
 * current time from the caller; ColaboradoresExames applies them to count each employee's exams.
 * The Verifica and Recusa functions only judge typed input, and the writing functions don't call
 * them, so a form has to ask them first. Each write opens its own transaction and commits as its
 * last database step. Exam types with special behaviour are recognised by their titles, not by
 * their keys.
 */
#include "personnel/saude/Ocupacional.h"

#include "core/Utils.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "platform/Error.h"

#include <QHash>

namespace ocupacional {

using platform::db::Params;

// These three titles are compared with the stored Titulo values, accents and case included.
// Changing a text here without changing the stored rows would stop RegistraExame, ExcluiExame and
// VerificaRenovacao from recognising the type.
QString ExameAdmissional() { return QStringLiteral("Exame Admissional"); }
QString ExameDemissional() { return QStringLiteral("Exame Demissional"); }
QString ExamePeriodico() { return QStringLiteral("Exame Periódico"); }

// The expiry day itself still counts as valid. An exam of 1 January with 30 days expires on 31
// January: false on that day, true from 1 February. A validity of 0 means the exam doesn't expire,
// so the answer is false.
bool Vencido(const QDate& DataRealizado, int DiasValidade, const QDate& hoje)
{
    return DiasValidade > 0 && DataRealizado.isValid() && DataRealizado.addDays(DiasValidade) < hoje;
}

// This isn't the plain opposite of Vencido: an exam without a date is neither expired nor
// unexpired, and both functions answer false for it.
bool NaoVencido(const QDate& DataRealizado, int DiasValidade, const QDate& hoje)
{
    return DataRealizado.isValid() && (DiasValidade == 0 || DataRealizado.addDays(DiasValidade) >= hoje);
}

// With hoje at 1 March and dias at 45, expiries from 1 March to 15 April answer true. One that
// expired on 28 February is Vencido's case, not this one's.
bool VenceEm(const QDate& DataRealizado, int DiasValidade, const QDate& hoje, int dias)
{
    // Without a validity or a date there is no expiry to place in the window.
    if (DiasValidade <= 0 || !DataRealizado.isValid())
        return false;
    const QDate vence = DataRealizado.addDays(DiasValidade);
    return vence >= hoje && vence <= hoje.addDays(dias);
}

Status StatusExame(const QVariant& DataRealizado, int DiasValidade, const QDateTime& agora)
{
    const QDate data = DataRealizado.toDate();
    // A null value and one that can't be read as a date look the same to the user: a dash and no
    // colour.
    if (DataRealizado.isNull() || !data.isValid())
        return {QStringLiteral("-"), std::nullopt};
    // Zero has to be handled before the day count, or an exam without validity would be treated as
    // expiring on the day it was done.
    if (DiasValidade == 0)
        return {QStringLiteral("Sem Validade"), QColor(0, 83, 41)};
    // The expiry is taken at midnight and n counts whole days from agora. For an expiry on 10 May,
    // at 15:00 that day midnight lies 15 hours back, less than a whole day, so n is 0 and the text
    // is "Vence Hoje".
    const int n = RetornaDiasEntreDatas(agora, QDateTime(data.addDays(DiasValidade), QTime(0, 0)));
    if (n >= 1)
        return {QStringLiteral("Em dia"), QColor(183, 183, 255)};
    if (n <= -1)
        return {QStringLiteral("Vencido"), QColor(255, 128, 128)};
    return {QStringLiteral("Vence Hoje"), QColor(255, 255, 198)};
}

namespace {
// Text for a nullable column: " 123 " is stored as "123", while an empty text or one of spaces
// only becomes a null that still carries the string type.
QVariant textoOcupacional(const QString& s)
{
    return s.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.trimmed());
}
// Key for a nullable column. Null, zero, negative values and text that isn't a number all become
// null, so a form may use 0 for "none chosen".
QVariant inteiroOuNulo(const QVariant& v)
{
    return v.isNull() || v.toLongLong() <= 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v.toLongLong());
}
// An invalid QDate is stored as null, which is how an exam without a date comes to exist; the
// counts and status rules above treat it as undated.
QVariant dataOuNula(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}
} // namespace

// Checks that both the type and the person belong to EmpresaID before writing, because the exam
// row inserted here carries no company of its own. All of it runs in one transaction, so an
// admission exam and its periodic companion are stored together or not at all.
qint64 RegistraExame(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID, qint64 MedicinaOcupacionalID,
                     const QDate& DataRealizado, const DadosExame& dados)
{
    platform::db::Transaction t(db);
    // The title does double duty: empty means that the company has no such type, and otherwise it
    // tells whether this is an admission exam.
    const QString titulo = db.scalar(QStringLiteral("select Titulo from MedicinaOcupacional where MedicinaOcupacionalID = :Tipo "
                                                    "and EmpresaID = :EmpresaID"),
                                     {{QStringLiteral("Tipo"), MedicinaOcupacionalID}, {QStringLiteral("EmpresaID"), EmpresaID}})
                               .toString();
    const int pessoa = db.scalar(QStringLiteral("select count(*) from Colaborador where ColaboradorID = :ColaboradorID "
                                                "and EmpresaID = :EmpresaID"),
                                 {{QStringLiteral("ColaboradorID"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}})
                           .toInt();
    // Thrown before the first insert, so a refused call has written nothing.
    if (titulo.isEmpty() || pessoa == 0)
        throw platform::Error(QStringLiteral("Exame ou colaborador não encontrado nesta empresa."));
    const qint64 id = db.insertReturningId(QStringLiteral("MedicinaOcupacionalExam"), QStringLiteral("MedicinaOcupacionalExamID"),
                                           {{QStringLiteral("MedicinaOcupacionalID"), MedicinaOcupacionalID},
                                            {QStringLiteral("ColaboradorID"), ColaboradorID},
                                            {QStringLiteral("ClinicasID"), inteiroOuNulo(dados.ClinicasID)},
                                            {QStringLiteral("CRM"), textoOcupacional(dados.CRM)},
                                            {QStringLiteral("DataRealizado"), dataOuNula(DataRealizado)},
                                            {QStringLiteral("NomeMedico"), textoOcupacional(dados.NomeMedico)},
                                            {QStringLiteral("TituloID"), inteiroOuNulo(dados.TituloID)}});
    if (titulo == ExameAdmissional()) {
        // min() picks the lowest key should the company have several types with the periodic
        // title. With no such type it yields null, and only the admission exam is recorded.
        const QVariant periodico = db.scalar(QStringLiteral("select min(MedicinaOcupacionalID) from MedicinaOcupacional "
                                                            "where EmpresaID = :EmpresaID and Titulo = :Titulo"),
                                             {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Titulo"), ExamePeriodico()}});
        // The periodic exam gets just its type, person and date. Clinic, CRM, doctor and job title
        // belong to the admission exam and aren't copied.
        if (!periodico.isNull())
            db.insertReturningId(QStringLiteral("MedicinaOcupacionalExam"), QStringLiteral("MedicinaOcupacionalExamID"),
                                 {{QStringLiteral("MedicinaOcupacionalID"), periodico},
                                  {QStringLiteral("ColaboradorID"), ColaboradorID},
                                  {QStringLiteral("DataRealizado"), dataOuNula(DataRealizado)}});
    }
    // The key returned is the admission exam's; the caller isn't told the key of the periodic one.
    t.commit();
    return id;
}

// Overwrites the date and all four details with what the caller passes. An empty field in dados
// therefore clears the stored value rather than keeping it, and an invalid NovaData leaves the
// exam undated.
void RenovaExame(platform::db::Database& db, qint64 EmpresaID, qint64 ExameID, const QDate& NovaData, const DadosExame& dados)
{
    platform::db::Transaction t(db);
    // The exam is tied to a company only through its type, hence the subquery: an exam key from
    // another company matches no row.
    const int n = db.execute(
        QStringLiteral("update MedicinaOcupacionalExam set DataRealizado = :Data, ClinicasID = :ClinicasID, CRM = :CRM, "
                       "NomeMedico = :NomeMedico, TituloID = :TituloID where MedicinaOcupacionalExamID = :ExameID "
                       "and MedicinaOcupacionalID in (select MedicinaOcupacionalID from MedicinaOcupacional "
                       "where EmpresaID = :EmpresaID)"),
        {{QStringLiteral("Data"), dataOuNula(NovaData)},
         {QStringLiteral("ClinicasID"), inteiroOuNulo(dados.ClinicasID)},
         {QStringLiteral("CRM"), textoOcupacional(dados.CRM)},
         {QStringLiteral("NomeMedico"), textoOcupacional(dados.NomeMedico)},
         {QStringLiteral("TituloID"), inteiroOuNulo(dados.TituloID)},
         {QStringLiteral("ExameID"), ExameID},
         {QStringLiteral("EmpresaID"), EmpresaID}});
    // The key selects at most one row, so anything but 1 means that the exam doesn't exist or
    // belongs to another company. The exception leaves before the commit.
    if (n != 1)
        throw platform::Error(QStringLiteral("Exame não encontrado nesta empresa."));
    t.commit();
}

// Gathers the keys to delete first and removes them afterwards, in one transaction. Deleting a
// periodic exam on its own leaves the admission exam in place; the link works in one direction
// only.
void ExcluiExame(platform::db::Database& db, qint64 EmpresaID, qint64 ExameID)
{
    platform::db::Transaction t(db);
    // Title and person are read before anything is deleted, as both are needed to find the
    // periodic exam. The join on the type also confirms the company.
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
        // min() over no rows gives null: the person has no periodic exam left, and just the
        // admission exam goes.
        if (!periodico.isNull())
            exames << periodico.toLongLong();
    }
    // History rows refer to their exam, so they go first; in the opposite order they would be left
    // for a moment without the exam they point to.
    for (qint64 id : exames) {
        const Params p{{QStringLiteral("ExameID"), id}};
        db.execute(QStringLiteral("delete from MedicinaOcupacionalExamLog where MedicinaOcupacionalExamID = :ExameID"), p);
        db.execute(QStringLiteral("delete from MedicinaOcupacionalExam where MedicinaOcupacionalExamID = :ExameID"), p);
    }
    t.commit();
}

// There is no order by, so a caller that needs sorted types has to sort them itself.
QString SqlTiposExame()
{
    return QStringLiteral("select MedicinaOcupacionalID, Titulo, DiasValidade, MudaCargo, Obs "
                          "from MedicinaOcupacional where EmpresaID = :EmpresaID");
}

// Answers the first refusal found, together with the field it concerns so the form can point to
// it. For example, "Audiometria" with " 365 " answers 365, with "0" answers 0 (no validity), and
// with "-5" is refused on the days field.
std::variant<int, RecusaTipoExame> VerificaTipoExame(const QString& tituloDigitado, const QString& textoDiasDigitado)
{
    const QString titulo = tituloDigitado.trimmed();
    // These titles steer the behaviour of other functions, so a typed type may not take one. The
    // test comes after trimming, which means that surrounding spaces don't get past it.
    if (titulo == ExameAdmissional() || titulo == ExameDemissional() || titulo == ExamePeriodico())
        return RecusaTipoExame{QStringLiteral("Impossível editar o exame padrão ") + titulo + QStringLiteral("."), CampoTipoExame::Titulo};
    if (titulo.isEmpty())
        return RecusaTipoExame{QStringLiteral("Necessário informar um título para o exame."), CampoTipoExame::Titulo};
    const QString textoDias = textoDiasDigitado.trimmed();
    // A lone "-" is the start of a negative number. toInt() would turn it, like an empty text,
    // into 0, and the type would silently be saved without validity.
    if (textoDias.isEmpty() || textoDias == QLatin1String("-"))
        return RecusaTipoExame{
            QStringLiteral("Informe um número de dias para validade.\r\rCaso queira deixar sem validade informe o número 0."),
            CampoTipoExame::Dias};
    const int dias = textoDias.toInt();
    if (dias < 0)
        return RecusaTipoExame{QStringLiteral("Informe um número de dias para validade maior ou igual a zero."), CampoTipoExame::Dias};
    return dias;
}

// Saves what it is given, apart from trimming the title: the rules of VerificaTipoExame aren't
// repeated here, so the caller has to have passed them.
qint64 GravaTipoExame(platform::db::Database& db, qint64 EmpresaID, qint64 id, const QString& titulo, const QString& obs,
                      int DiasValidade, bool MudaCargo)
{
    // EmpresaID serves both branches: on insert it is a column to fill, on update it limits the
    // where clause to the company.
    Params p{{QStringLiteral("Titulo"), titulo.trimmed()},
             {QStringLiteral("Obs"), obs},
             {QStringLiteral("DiasValidade"), DiasValidade},
             {QStringLiteral("MudaCargo"), MudaCargo ? 1 : 0},
             {QStringLiteral("EmpresaID"), EmpresaID}};
    platform::db::Transaction t(db);
    if (id == 0) {
        id = db.insertReturningId(QStringLiteral("MedicinaOcupacional"), QStringLiteral("MedicinaOcupacionalID"), p);
    } else {
        // Added only for the update, since the insert takes the entries of p as the columns to
        // write and "id" isn't one of them.
        p.insert(QStringLiteral("id"), id);
        db.execute(QStringLiteral("update MedicinaOcupacional set Titulo = :Titulo, Obs = :Obs, DiasValidade = :DiasValidade, "
                                  "MudaCargo = :MudaCargo where MedicinaOcupacionalID = :id and EmpresaID = :EmpresaID"),
                   p);
    }
    t.commit();
    return id;
}

// The periodic type isn't refused here. If a company deletes it, RegistraExame finds no periodic
// type and records admission exams alone.
std::optional<QString> RecusaExclusaoTipoExame(const QString& titulo)
{
    if (titulo == ExameAdmissional() || titulo == ExameDemissional())
        return QStringLiteral("Impossível excluír o exame padrão ") + titulo + QStringLiteral(".");
    return std::nullopt;
}

bool ExcluiTipoExame(platform::db::Database& db, qint64 EmpresaID, qint64 id)
{
    // Recorded exams keep their type: the database refuses to leave them without one.
    platform::db::Transaction t(db);
    // The count isn't limited by company: an exam recorded anywhere with this type blocks the
    // deletion.
    const int usos = db.scalar(QStringLiteral("select count(*) from MedicinaOcupacionalExam where MedicinaOcupacionalID = :id"),
                               {{QStringLiteral("id"), id}})
                         .toInt();
    if (usos > 0)
        return false;
    db.execute(QStringLiteral("delete from MedicinaOcupacional where MedicinaOcupacionalID = :id and EmpresaID = :EmpresaID"),
               {{QStringLiteral("id"), id}, {QStringLiteral("EmpresaID"), EmpresaID}});
    t.commit();
    // True means that no recorded exam stood in the way. It is also the answer when the key isn't
    // one of the company's and the delete matched no row.
    return true;
}

// A type the company doesn't have yields null, which toInt() turns into 0, so the answer is false
// and not an error.
bool TipoMudaCargo(platform::db::Database& db, qint64 EmpresaID, const QVariant& MedicinaOcupacionalID)
{
    return db.scalar(QStringLiteral("select MudaCargo from MedicinaOcupacional where MedicinaOcupacionalID = :Tipo "
                                    "and EmpresaID = :EmpresaID"),
                     {{QStringLiteral("Tipo"), MedicinaOcupacionalID}, {QStringLiteral("EmpresaID"), EmpresaID}})
               .toInt()
        != 0;
}

// Null has two meanings here: the person has no job title, or isn't one of the company's people.
QVariant CargoColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    return db.scalar(QStringLiteral("select TituloID from Colaborador where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID"),
                     {{QStringLiteral("ColaboradorID"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}});
}

QList<QSqlRecord> Estados(platform::db::Database& db)
{
    return db.records(QStringLiteral("select EstadoID, Estado from Estado"));
}

// With a null EstadoID the comparison is never true in SQL, so the list comes back empty until a
// state is chosen.
QList<QSqlRecord> Cidades(platform::db::Database& db, const QVariant& EstadoID)
{
    return db.records(QStringLiteral("select CidadeID, Cidade from Cidade where EstadoID = :EstadoID"),
                      {{QStringLiteral("EstadoID"), EstadoID}});
}

QString SqlClinicas()
{
    return QStringLiteral("select ClinicasID, NomeFantasia, RazaoSocial, CNPJ, WebSite, Telefone1, Telefone2, Endereco, Numero, "
                          "Complemento, Bairro, CEP, EstadoID, CidadeID from Clinicas where EmpresaID = :EmpresaID");
}

// The company name is checked first, so with both names blank the user hears about that one; the
// flag in the answer tells the form which field to point to.
std::optional<RecusaClinica> VerificaClinica(const QString& RazaoSocial, const QString& NomeFantasia)
{
    if (RazaoSocial.trimmed().isEmpty())
        return RecusaClinica{QStringLiteral("Necessário informar Razão Social."), false};
    if (NomeFantasia.trimmed().isEmpty())
        return RecusaClinica{QStringLiteral("Necessário informar Nome Fantasia."), true};
    return std::nullopt;
}

// Follows the same insert-or-update pattern as GravaTipoExame. Both names are expected to have
// passed VerificaClinica; the other columns may be null.
qint64 GravaClinica(platform::db::Database& db, qint64 EmpresaID, qint64 id, const Clinica& c)
{
    // These two turn any null into one typed for its column and pass other values on unchanged.
    // The local textoOcupacional hides the function of that name above: unlike it, this one
    // neither trims nor turns blank text into null, so the form has to pass null for an empty
    // field.
    auto inteiro = [](const QVariant& v) { return v.isNull() ? QVariant(QMetaType(QMetaType::Int)) : v; };
    auto textoOcupacional = [](const QVariant& v) { return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : v; };
    Params p{{QStringLiteral("RazaoSocial"), c.RazaoSocial.trimmed()},
             {QStringLiteral("NomeFantasia"), c.NomeFantasia.trimmed()},
             {QStringLiteral("CNPJ"), textoOcupacional(c.CNPJ)},
             {QStringLiteral("WebSite"), textoOcupacional(c.WebSite)},
             {QStringLiteral("Telefone1"), textoOcupacional(c.Telefone1)},
             {QStringLiteral("Telefone2"), textoOcupacional(c.Telefone2)},
             {QStringLiteral("Endereco"), textoOcupacional(c.Endereco)},
             {QStringLiteral("Numero"), inteiro(c.Numero)},
             {QStringLiteral("Complemento"), textoOcupacional(c.Complemento)},
             {QStringLiteral("Bairro"), textoOcupacional(c.Bairro)},
             {QStringLiteral("CEP"), textoOcupacional(c.CEP)},
             {QStringLiteral("EstadoID"), inteiro(c.EstadoID)},
             {QStringLiteral("CidadeID"), inteiro(c.CidadeID)},
             {QStringLiteral("EmpresaID"), EmpresaID}};
    platform::db::Transaction t(db);
    if (id == 0) {
        id = db.insertReturningId(QStringLiteral("Clinicas"), QStringLiteral("ClinicasID"), p);
    } else {
        // As with exam types, "id" is bound only for the update and must stay out of the insert's
        // columns.
        p.insert(QStringLiteral("id"), id);
        db.execute(QStringLiteral("update Clinicas set RazaoSocial = :RazaoSocial, NomeFantasia = :NomeFantasia, CNPJ = :CNPJ, "
                                  "WebSite = :WebSite, Telefone1 = :Telefone1, Telefone2 = :Telefone2, Endereco = :Endereco, "
                                  "Numero = :Numero, Complemento = :Complemento, Bairro = :Bairro, CEP = :CEP, "
                                  "EstadoID = :EstadoID, CidadeID = :CidadeID where ClinicasID = :id and EmpresaID = :EmpresaID"),
                   p);
    }
    t.commit();
    return id;
}

bool ExcluiClinica(platform::db::Database& db, qint64 EmpresaID, qint64 id)
{
    // Recorded exams keep their clinic: the database refuses to leave them pointing nowhere.
    platform::db::Transaction t(db);
    // Exams of every company are counted, as in ExcluiTipoExame, and the early return leaves
    // before anything is written.
    const int usos = db.scalar(QStringLiteral("select count(*) from MedicinaOcupacionalExam where ClinicasID = :id"),
                               {{QStringLiteral("id"), id}})
                         .toInt();
    if (usos > 0)
        return false;
    db.execute(QStringLiteral("delete from Clinicas where ClinicasID = :id and EmpresaID = :EmpresaID"),
               {{QStringLiteral("id"), id}, {QStringLiteral("EmpresaID"), EmpresaID}});
    t.commit();
    return true;
}

// The company is bound under two names, :EmpresaID for the type and :EmpresaPessoa for the person,
// and both need a value. Clinicas is a left join because an exam may have no clinic; the periodic
// exam that RegistraExame adds has none, and an inner join would hide it.
QString SqlExamesColaborador()
{
    return QStringLiteral(
        "select E.MedicinaOcupacionalExamID, E.MedicinaOcupacionalID, E.ColaboradorID, E.ClinicasID, E.TituloID, M.MudaCargo, "
        "M.Titulo, M.DiasValidade, E.DataRealizado, E.CRM, L.NomeFantasia, E.NomeMedico "
        "from MedicinaOcupacionalExam E "
        "join MedicinaOcupacional M on M.MedicinaOcupacionalID = E.MedicinaOcupacionalID "
        "join Colaborador C on C.ColaboradorID = E.ColaboradorID "
        "left join Clinicas L on L.ClinicasID = E.ClinicasID "
        "where M.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaPessoa and E.ColaboradorID = :ColaboradorID "
        // Exams without a date first, on SQLite and PostgreSQL alike.
        "order by E.MedicinaOcupacionalID, case when E.DataRealizado is null then 0 else 1 end, E.DataRealizado, "
        "E.MedicinaOcupacionalExamID");
}

// The left join keeps renewals stored without a job title, with Cargo null. Renewals to the same
// new date follow the order of their log keys.
QString SqlHistoricoExame()
{
    return QStringLiteral(
        "select L.MedicinaOcupacionalExamLogID, L.DataAntiga, L.DataNova, L.CRM, L.NomeMedico, T.Titulo as Cargo "
        "from MedicinaOcupacionalExamLog L "
        "join MedicinaOcupacionalExam E on E.MedicinaOcupacionalExamID = L.MedicinaOcupacionalExamID "
        "join MedicinaOcupacional M on M.MedicinaOcupacionalID = E.MedicinaOcupacionalID "
        "join Colaborador C on C.ColaboradorID = E.ColaboradorID "
        "left join Titulo T on T.TituloID = L.TituloID "
        "where M.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaPessoa and L.MedicinaOcupacionalExamID = :ExameID "
        "order by L.DataNova, L.MedicinaOcupacionalExamLogID");
}

// Runs two queries and joins them in memory: the first tallies the company's exams by person, the
// second lists the current employees, who then pick up their tallies. People who have exams but
// aren't current employees are tallied and never listed.
QList<ColaboradorExames> ColaboradoresExames(platform::db::Database& db, qint64 EmpresaID, const QDate& hoje,
                                             FiltroColaboradores filtro)
{
    const Params p{{QStringLiteral("EmpresaID"), EmpresaID}};
    struct Contagem {
        int total = 0;
        int vencidos = 0;
        int vence45 = 0;
    };
    QHash<qint64, Contagem> contagens;
    const QList<QSqlRecord> exames = db.records(
        QStringLiteral("select E.ColaboradorID, E.DataRealizado, M.DiasValidade from MedicinaOcupacionalExam E "
                       "join MedicinaOcupacional M on M.MedicinaOcupacionalID = E.MedicinaOcupacionalID "
                       "where M.EmpresaID = :EmpresaID"),
        p);
    for (const QSqlRecord& r : exames) {
        const QDate data = platform::db::Database::toDate(r.value(1));
        const int dias = r.value(2).toInt();
        // The [] operator creates a zeroed tally the first time a person appears, so later rows
        // add to it.
        Contagem& c = contagens[r.value(0).toLongLong()];
        // Undated exams add to none of the three counters. With one undated exam, one expired and
        // one expiring in 10 days, a person ends with total 2, vencidos 1 and vence45 1.
        c.total += data.isValid() ? 1 : 0;
        c.vencidos += Vencido(data, dias, hoje) ? 1 : 0;
        c.vence45 += VenceEm(data, dias, hoje, 45) ? 1 : 0;
    }
    // The current employees, by the one status rule.
    const QList<QSqlRecord> pessoas = db.records(
        QStringLiteral("select C.ColaboradorID, C.Nome from Colaborador C where ") + CondicaoSituacao(SituacaoColaborador::Contratados), p);
    QList<ColaboradorExames> saida;
    for (const QSqlRecord& r : pessoas) {
        const Contagem c = contagens.value(r.value(0).toLongLong());
        if ((filtro == FiltroColaboradores::ComVencido && c.vencidos == 0) || (filtro == FiltroColaboradores::Vence45 && c.vence45 == 0))
            continue;
        saida.append({r.value(0).toLongLong(), r.value(1).toString(), c.total, c.vencidos});
    }
    return saida;
}

// Meant to be asked before RenovaExame, which stores missing details as null without complaint.
// One message covers all four fields, so it doesn't say which one is missing.
std::optional<QString> VerificaRenovacao(const QString& titulo, const DadosExame& dados)
{
    if (titulo != ExameAdmissional() && titulo != ExameDemissional())
        return std::nullopt;
    if (dados.CRM.isEmpty() || dados.ClinicasID.isNull() || dados.NomeMedico.isEmpty() || dados.TituloID.isNull())
        return QStringLiteral("Em caso de exame:\r-Admissional;\r-Demissional.\rÉ necessário preencher o Cargo, "
                              "CRM, Nome do Médico e a Clínica.");
    return std::nullopt;
}

} // namespace ocupacional
