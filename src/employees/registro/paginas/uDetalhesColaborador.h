#pragma once
// The courses and the work places of a person (the record's pages "Curso e Formação" and
// "Local de Trabalho") and the company's register of work places, without widgets: the
// statements the pages bind, the checks of a row before it is saved, the validity text of a
// course a training wrote. Every statement of company data binds :EmpresaID.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace platform::db {
class Database;
}

// ---- courses ------------------------------------------------------------------------------
// The company's course categories: CategoriaID, Titulo (:EmpresaID).
QString SqlCategoriasCurso();
// The courses of one person of the company (:ColaboradorID, :EmpresaID).
QString SqlCursosColaborador();

// The due date of a training's validity and what "Validade" says of it.
struct ValidadeTreino {
    int Validade = 0;
    QString TipoValidade;   // "A" years, "M" months, days otherwise
};
// The company's trainings by key.
QHash<qint64, ValidadeTreino> ValidadesTreinamentos(platform::db::Database& db, qint64 EmpresaID);
// "Sem Validade" without a training, for one not among Treinos or with a validity below 1;
// "Vencido" once Agora is past DataRenovacao plus the validity; else "Valido por " and the
// time left in years, months and days.
QString TextoValidadeCurso(const QVariant& TreinamentoID, const QDate& DataRenovacao,
                           const QHash<qint64, ValidadeTreino>& Treinos, const QDateTime& Agora);

// The pick list of a course's "Situação".
const QStringList& SituacoesCurso();

// Why a row may not be saved: the message and the field the cursor goes to.
struct RecusaGravacao {
    QString Mensagem;
    QString Campo;
};
// A course needs a title (spaces alone are none); a situation, when given, is one of the list.
std::optional<RecusaGravacao> VerificaCurso(const QString& Titulo, const QString& Situacao);
// A work-place row needs a work place.
std::optional<RecusaGravacao> VerificaLocalColaborador(qint64 LocalTrabalhoID);

// ---- work places --------------------------------------------------------------------------
// The company's work places: LocalTrabalhoID, Titulo (:EmpresaID).
QString SqlLocaisTrabalho();
// The register of the company's work places: LocalTrabalhoID, Titulo, Obs, EmpresaID (:EmpresaID).
QString SqlCadastroLocaisTrabalho();
// The work-place rows of one person of the company (:ColaboradorID, :EmpresaID).
QString SqlLocaisColaborador();
// How many periods of people name a work place of the company.
int PeriodosNoLocalTrabalho(platform::db::Database& db, qint64 EmpresaID, qint64 LocalTrabalhoID);
