#pragma once
// The career-plan changes of a company's people and when each falls due.
//
// A row is an adjustment (ColaboradorReajuste) that moved the person to another career-plan
// level: TituloPlanoCarreiraIDPara set and different from TituloPlanoCarreiraIDDe. Its
// validity (Expiracao) is the number of months of experience the level reached asks
// (TituloPlanoCarreira.Mes of the level "Para"): the time after which the person is due to be
// looked at again. A level reached that asks no months (null or 0) gives the change no
// validity and no row. The due date (Data) is DataReajuste plus Expiracao months; a day that
// the month reached does not have lands on its last day (31/08 + 6 months is 28/02 or 29/02).
//
// Only the company's rows: the adjustment's company, and levels of the company's job titles.
#include "platform/db/Database.h"

#include <QDate>
#include <QList>
#include <QString>

namespace hosted {

struct VencimentoPlanoCarreira {
    qint64 EmpresaID = 0;
    qint64 ColaboradorID = 0;
    QDate DataReajuste;
    int Expiracao = 0;
    qint64 TituloPlanoCarreiraIDDe = 0; // 0 when the person had no level before
    qint64 TituloPlanoCarreiraIDPara = 0;
    QString PlanoDe;
    QString PlanoPara;
    QDate Data; // DataReajuste + Expiracao months
};

// The due date of a change made on DataReajuste with a validity of Meses months.
QDate DataVencimentoPlano(const QDate& DataReajuste, int Meses);

// The rows of the company, the latest change first (DataReajuste descending, then the
// latest adjustment). One statement.
QList<VencimentoPlanoCarreira> vw_VencimentoPlanoCarreira(platform::db::Database& db, qint64 EmpresaID);

} // namespace hosted
