/*
 * Gives a company its standard occupational exams and clears its exam records that have no
 * completion date. Both steps share one transaction, committed only at the end, and the result
 * counts just the exams added.
 */
#include "hosted/CriaExamesPadrao.h"

namespace hosted {

QList<ExamePadrao> ExamesPadrao()
{
    return {{"Exame Admissional", 0, true}, {"Exame Demissional", 0, false}, {"Exame Periódico", 365, false}};
}

int CriaExamesPadrao(platform::db::Database& db, qint64 EmpresaID)
{
    using platform::db::Params;
    platform::db::Transaction t(db);
    int criados = 0;
    for (const ExamePadrao& exame : ExamesPadrao()) {
        const Params p{{QStringLiteral("EmpresaID"), EmpresaID},
                       {QStringLiteral("Titulo"), QString::fromUtf8(exame.Titulo)},
                       {QStringLiteral("DiasValidade"), exame.DiasValidade},
                       {QStringLiteral("MudaCargo"), exame.MudaCargo ? 1 : 0}};
        // The title within the company decides: an existing exam keeps its own validity and
        // MudaCargo. With one of the three present the function returns 2, and a repeat run
        // returns 0.
        const int existe = db.scalar(QStringLiteral("select count(*) from MedicinaOcupacional "
                                                    "where EmpresaID = :EmpresaID and Titulo = :Titulo"), p).toInt();
        if (existe > 0)
            continue;
        db.execute(QStringLiteral("insert into MedicinaOcupacional (EmpresaID, Titulo, DiasValidade, MudaCargo) "
                                  "values (:EmpresaID, :Titulo, :DiasValidade, :MudaCargo)"),
                   p);
        ++criados;
    }
    // This runs even when nothing was inserted, and covers all of the company's exams, not only
    // the standard ones.
    db.execute(QStringLiteral(
                   "delete from MedicinaOcupacionalExam where DataRealizado is null and MedicinaOcupacionalID in ("
                   "  select MedicinaOcupacionalID from MedicinaOcupacional where EmpresaID = :EmpresaID)"),
               {{QStringLiteral("EmpresaID"), EmpresaID}});
    t.commit();
    return criados;
}

} // namespace hosted
