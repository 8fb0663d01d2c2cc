#pragma once
// Occupational-health rules shared by the management form and its dialogs: the default
// exam types recognised by their titles, the expiry of an exam, the status shown for it, and
// the writes of recording, renewing and deleting exams (each one transaction, limited to the
// session's company).
#include "platform/db/Database.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <QList>
#include <QSqlRecord>

#include <optional>
#include <variant>

namespace ocupacional {

QString ExameAdmissional();
QString ExameDemissional();
QString ExamePeriodico();

// Expired: a validity and an expiry date before today.
bool Vencido(const QDate& DataRealizado, int DiasValidade, const QDate& hoje);
// Not expired: a date, and no validity or an expiry from today on.
bool NaoVencido(const QDate& DataRealizado, int DiasValidade, const QDate& hoje);
// A validity and an expiry from today to today + dias, both included.
bool VenceEm(const QDate& DataRealizado, int DiasValidade, const QDate& hoje, int dias);

struct Status {
    QString texto;
    std::optional<QColor> cor;
};
// The status column: "-", "Sem Validade", "Em dia", "Vence Hoje" (less than a whole day from
// now to the expiry, either way) or "Vencido".
Status StatusExame(const QVariant& DataRealizado, int DiasValidade, const QDateTime& agora);

struct DadosExame {
    QVariant ClinicasID; // null: none
    QString CRM;
    QString NomeMedico;
    QVariant TituloID;   // null: none
};

// Records an exam of a type of the company for one of its people; an admission exam also
// records the company's periodic exam with the same date. Returns the new exam's key.
qint64 RegistraExame(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID, qint64 MedicinaOcupacionalID,
                     const QDate& DataRealizado, const DadosExame& dados);
// Moves an exam's date (the database keeps the previous values in the renewal history).
void RenovaExame(platform::db::Database& db, qint64 EmpresaID, qint64 ExameID, const QDate& NovaData,
                 const DadosExame& dados);
// Deletes an exam with its history; an admission exam takes the person's periodic exam with it.
void ExcluiExame(platform::db::Database& db, qint64 EmpresaID, qint64 ExameID);

// --- the registers and the management screen ------------------------------------------

// The exam types' list (binds :EmpresaID).
QString SqlTiposExame();
// A typed exam type: the standard titles are not the user's to write, then a title, then a
// validity in days from 0 up ("-" and empty refused). Answers the days.
enum class CampoTipoExame { Titulo, Dias };
struct RecusaTipoExame {
    QString texto;
    CampoTipoExame campo;
};
std::variant<int, RecusaTipoExame> VerificaTipoExame(const QString& titulo, const QString& textoDias);
// The company's exam type inserted (id 0) or updated; answers its key. One transaction.
qint64 GravaTipoExame(platform::db::Database& db, qint64 EmpresaID, qint64 id, const QString& titulo, const QString& obs,
                      int DiasValidade, bool MudaCargo);
// "Impossível excluír o exame padrão …" for the admission and dismissal exams; nullopt for others.
std::optional<QString> RecusaExclusaoTipoExame(const QString& titulo);
// Deletes the company's exam type unless exams of it are recorded (then false, nothing
// deleted). One transaction.
bool ExcluiTipoExame(platform::db::Database& db, qint64 EmpresaID, qint64 id);
// Whether recording an exam of the company's type changes the person's job title.
bool TipoMudaCargo(platform::db::Database& db, qint64 EmpresaID, const QVariant& MedicinaOcupacionalID);
// The job title of the company's person (null when none).
QVariant CargoColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);

// The states and the cities of a state, as (key, name) rows.
QList<QSqlRecord> Estados(platform::db::Database& db);
QList<QSqlRecord> Cidades(platform::db::Database& db, const QVariant& EstadoID);
// The clinics' list (binds :EmpresaID).
QString SqlClinicas();
// A clinic as written; a null value stores null.
struct Clinica {
    QString RazaoSocial, NomeFantasia;
    QVariant CNPJ, WebSite, Telefone1, Telefone2, Endereco, Numero, Complemento, Bairro, CEP, EstadoID, CidadeID;
};
// "Necessário informar Razão Social." (false: the trade name), then "Necessário informar
// Nome Fantasia." (true); names taken trimmed.
struct RecusaClinica {
    QString texto;
    bool nomeFantasia = false;
};
std::optional<RecusaClinica> VerificaClinica(const QString& RazaoSocial, const QString& NomeFantasia);
// The company's clinic inserted (id 0) or updated, names trimmed; answers its key. One
// transaction.
qint64 GravaClinica(platform::db::Database& db, qint64 EmpresaID, qint64 id, const Clinica& c);
// Deletes the company's clinic unless exams recorded there (then false, nothing deleted).
bool ExcluiClinica(platform::db::Database& db, qint64 EmpresaID, qint64 id);

// A person's exams (binds :EmpresaID, :EmpresaPessoa, :ColaboradorID), by type, the
// undated first, then by date.
QString SqlExamesColaborador();
// An exam's renewal history (binds :EmpresaID, :EmpresaPessoa, :ExameID), by new date.
QString SqlHistoricoExame();

enum class FiltroColaboradores { Todos, ComVencido, Vence45 };
struct ColaboradorExames {
    qint64 ColaboradorID = 0;
    QString Nome;
    int TotalExames = 0;   // dated exams
    int TotalVencidos = 0;
};
// The company's hired people (CondicaoSituacao, Contratados), with their exam counts at
// `hoje`; ComVencido keeps those with an expired exam, Vence45 those with one expiring within
// 45 days. In the database's order.
QList<ColaboradorExames> ColaboradoresExames(platform::db::Database& db, qint64 EmpresaID, const QDate& hoje,
                                             FiltroColaboradores filtro);

// A renewal of an admission or dismissal exam needs the job title, CRM, doctor and clinic:
// the refusal text when one is missing; nullopt otherwise (other exams need none).
std::optional<QString> VerificaRenovacao(const QString& titulo, const DadosExame& dados);

} // namespace ocupacional
