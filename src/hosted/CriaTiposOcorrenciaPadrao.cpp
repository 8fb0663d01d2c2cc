#include "hosted/CriaTiposOcorrenciaPadrao.h"

#include <QSqlRecord>

namespace hosted {

QStringList TiposOcorrenciaPadrao()
{
    return {QStringLiteral("Saúde"), QStringLiteral("Transporte"), QStringLiteral("Carga Horária"),
            QStringLiteral("Outras"), QStringLiteral("Financeiro")};
}

bool CriaTiposOcorrenciaPadrao(platform::db::Database& db, qint64 EmpresaID)
{
    using platform::db::Params;
    const Params empresa{{QStringLiteral("EmpresaID"), EmpresaID}};
    platform::db::Transaction t(db);
    const QVariant feito = db.scalar(
        QStringLiteral("select JaInserido from ColaboradorOcorrenciaTipoControl where EmpresaID = :EmpresaID"), empresa);
    if (!feito.isNull() && feito.toInt() == 1)
        return false;

    for (const QString& tipo : TiposOcorrenciaPadrao()) {
        const Params p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Tipo"), tipo}};
        const int existe = db.scalar(QStringLiteral("select count(*) from ColaboradorOcorrenciaTipo "
                                                    "where EmpresaID = :EmpresaID and Tipo = :Tipo"), p).toInt();
        if (existe == 0)
            db.execute(QStringLiteral("insert into ColaboradorOcorrenciaTipo (Tipo, EmpresaID, Padrao) "
                                      "values (:Tipo, :EmpresaID, 1)"), p);
    }

    // Occurrences of the company's people on a shared type move to the company's type of
    // the same name; those whose name the company lacks keep the shared type.
    db.execute(QStringLiteral(
        "update ColaboradorOcorrencia set ColaboradorOcorrenciaTipoID = ("
        "  select min(E.ColaboradorOcorrenciaTipoID) from ColaboradorOcorrenciaTipo E, ColaboradorOcorrenciaTipo S"
        "   where S.ColaboradorOcorrenciaTipoID = ColaboradorOcorrencia.ColaboradorOcorrenciaTipoID"
        "     and E.EmpresaID = :EmpresaID and E.Tipo = S.Tipo) "
        "where ColaboradorID in (select ColaboradorID from Colaborador where EmpresaID = :EmpresaID) "
        "  and exists (select 1 from ColaboradorOcorrenciaTipo S, ColaboradorOcorrenciaTipo E"
        "   where S.ColaboradorOcorrenciaTipoID = ColaboradorOcorrencia.ColaboradorOcorrenciaTipoID"
        "     and S.EmpresaID is null and E.EmpresaID = :EmpresaID and E.Tipo = S.Tipo)"),
        empresa);

    if (feito.isNull())
        db.execute(QStringLiteral("insert into ColaboradorOcorrenciaTipoControl (EmpresaID, JaInserido) values (:EmpresaID, 1)"),
                   empresa);
    else
        db.execute(QStringLiteral("update ColaboradorOcorrenciaTipoControl set JaInserido = 1 where EmpresaID = :EmpresaID"),
                   empresa);
    t.commit();
    return true;
}

} // namespace hosted
