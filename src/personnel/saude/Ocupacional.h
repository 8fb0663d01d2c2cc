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

#include <optional>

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

} // namespace ocupacional
