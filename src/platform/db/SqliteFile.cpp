#include "platform/db/SqliteFile.h"

#include "platform/Error.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace platform::db::sqlitefile {

bool isEmptyFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && info.size() == 0;
}

Contents inspect(const QString& path)
{
    const auto refuse = [&path] {
        return Error(QStringLiteral("O arquivo \"%1\" não é um banco de dados SQLite.").arg(QFileInfo(path).fileName()));
    };
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || f.read(sizeof Header) != QByteArray(Header, sizeof Header))
            throw refuse();
    }
    static QAtomicInteger<int> counter;
    const QString name = QStringLiteral("kv_inspect_%1").arg(counter.fetchAndAddRelaxed(1));
    Contents out;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view', 'trigger')"));
            while (ok && q.next()) {
                const QString objectName = q.value(1).toString();
                if (q.value(0).toString() != QLatin1String("table"))
                    out.others << objectName;
                else if (!objectName.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                    out.tables << objectName;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok)
        throw refuse();
    return out;
}

} // namespace platform::db::sqlitefile
