#pragma once
// The month view of a company's payroll, each answer one set-based query (never one per
// month or per employee), limited to the session's company (dm->EmpresaID): the months of
// a year with their staff and paid counts, the staff of a month with their confirmed
// payslips. (The copy of payslips to the next month is TdmFolhaPagamento's: it recomputes.)
#include "platform/Money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace platform::db {
class Database;
}

namespace folha {

struct MesFolha {
    int Mes = 0;
    QDate Referencia;      // first day of the month
    int QtdFunc = 0;       // employment periods of staff with a job title valid in the month
    int QtdFolha = 0;      // employees with a confirmed payslip (by reference date) in the month
    bool incompleto() const { return QtdFolha < QtdFunc; }
};

// The months the year shows, with `hoje` the local date: the current year up to next
// month (never past December), an earlier year all twelve, a later year none.
QList<int> mesesDoAno(int ano, const QDate& hoje);
// The rows of the month grid of the year.
QList<MesFolha> listaMeses(platform::db::Database& db, int EmpresaID, int ano, const QDate& hoje);
// Its two statements (bind :EmpresaID, :Inicio, :Fim, the first and last day shown): the
// company's headcount steps (FolhaQuadroMes: those before :Inicio summed in one row with a
// null month, then each month's own), and the employees paid per reference date.
QString SqlPassosDoQuadro();
QString SqlPagosDoAno();

struct FuncionarioMes {
    int ColaboradorID = 0;
    QString Nome;
    QString Titulo;
    int QtdPagamentos = 0; // confirmed payslips of the month
    bool verificado() const { return QtdPagamentos > 0; }
};
// The company's employees with an employment period valid in the month (admitted by its
// last day, not terminated before its first), one row each, by name.
QList<FuncionarioMes> funcionariosDoMes(platform::db::Database& db, int EmpresaID, const QDate& mes);

// The confirmed payslips of the employees in the month, by employee and key.
QList<qint64> pagamentosDoMes(platform::db::Database& db, int EmpresaID, const QList<int>& colaboradores, const QDate& mes);

} // namespace folha
