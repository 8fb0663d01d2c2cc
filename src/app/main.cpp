// Kavelta: the desktop program.
#include "core/ufrmPrincipal.h"
#include "hosted/Schema.h"
#include "platform/db/Database.h"
#include "platform/sys/Paths.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kavelta"));
    QApplication::setApplicationVersion(QStringLiteral(KV_VERSION));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    std::unique_ptr<platform::db::Database> db;
    try {
        auto params = platform::db::ConnectionParams::fromSettings(
            QStringLiteral("database"), platform::sys::Paths::dataDir() + QStringLiteral("/kavelta.db"));
        db = std::make_unique<platform::db::Database>(params);
        db->open();
        hosted::migrateMainDatabase(*db);
    } catch (const platform::Error& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Aviso"), QString(e.message()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        return 1;
    }

    TfrmPrincipal w;
    w.showMaximized();
    return app.exec();
}
