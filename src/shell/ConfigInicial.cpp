#include "shell/ConfigInicial.h"

#include "jobs/ExportarCargosFuncoes.h"

#include <QSqlRecord>

using platform::db::Database;

QList<qint64> FamiliasConfigInicial(const QString& TipoSistema, const QString& Mercado, const QString& MercadoTipo,
                                    bool AfiliadoUmbra)
{
    if (TipoSistema != QLatin1String("T"))
        return {890};
    if (Mercado != QLatin1String("E"))
        return {791};
    if (!AfiliadoUmbra)
        return {560};
    return {MercadoTipo == QLatin1String("P") ? 405 : 406, 560};
}

void ConfiguraCargosFuncoes(Database& db, qint64 EmpresaID, const QString& TipoSistema)
{
    const auto empresa = db.records(QStringLiteral("select Mercado, MercadoTipo, AfiliadoUmbra from Empresa "
                                                   "where EmpresaID = :EmpresaID"),
                                    {{QStringLiteral("EmpresaID"), EmpresaID}});
    if (empresa.isEmpty())
        return;
    const QSqlRecord& e = empresa.first();
    const QVariant afiliado = e.value(QStringLiteral("AfiliadoUmbra"));
    const auto familias = FamiliasConfigInicial(TipoSistema, e.value(QStringLiteral("Mercado")).toString().trimmed(),
                                                e.value(QStringLiteral("MercadoTipo")).toString().trimmed(),
                                                !afiliado.isNull() && afiliado.toInt() != 0);
    // Every family or none: a failure on the second leaves no half set-up behind.
    platform::db::Transaction t(db);
    for (const qint64 familia : familias) {
        const qint64 copia = ExportarCargosFuncoes(db, familia, EmpresaID, true);
        // The shared job-title lookup offers only the titles of shown families: the
        // company's first families are its titles, so they are shown from the start.
        db.execute(QStringLiteral("update Familia set flag_Exibir = 1 where FamiliaID = :FamiliaID and EmpresaID = :EmpresaID"),
                   {{QStringLiteral("FamiliaID"), copia}, {QStringLiteral("EmpresaID"), EmpresaID}});
    }
    t.commit();
}

bool VerificaPrimeiroAcesso(Database& db, qint64 EmpresaID, const QString& TipoSistema)
{
    platform::db::Transaction t(db);
    // Clearing the flag first claims the set-up: a second desktop logging in at the same
    // moment waits for this transaction and then finds nothing left to do.
    const int reclamado = db.execute(QStringLiteral("update Empresa set PrimeiroAcesso = 0 "
                                                    "where EmpresaID = :EmpresaID and PrimeiroAcesso = 1"),
                                     {{QStringLiteral("EmpresaID"), EmpresaID}});
    if (reclamado == 0)
        return false;
    ConfiguraCargosFuncoes(db, EmpresaID, TipoSistema);
    t.commit();
    return true;
}
