// Kavelta: the desktop program.
#include "hosted/ExecutorEmails.h"
#include "shell/uInicio.h"
#include "shell/ufrmPrincipal.h"
#include "platform/Error.h"
#include "platform/sys/Settings.h"
#include "platform/sys/TimeZone.h"
#include "platform/ui/ImageLimits.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>

#include <cstdio>

namespace {
// "Kavelta --config key=value ..." writes installation settings and ends, without a display.
int configura(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kavelta"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    {
        try {
            const auto applied = platform::sys::Settings::applyCommandLine(args);
            for (const QString& key : applied.applied)
                std::fprintf(stdout, "%s\n", qPrintable(platform::sys::Settings::describe(key)));
            return 0;
        } catch (const platform::Error& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 2;
        }
    }
}
} // namespace

int main(int argc, char* argv[])
{
    platform::sys::nameProcessTimeZone();
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--config"))
            return configura(argc, argv);
    // "Kavelta --jobs": the mail jobs without a display, beside a shared database server.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--jobs") {
            QCoreApplication app(argc, argv);
            QCoreApplication::setApplicationName(QStringLiteral("Kavelta"));
            return hosted::ExecutaServicoEmails();
        }

    QApplication app(argc, argv);
    // No picture read anywhere may claim more memory than the largest one accepted.
    platform::ui::limitImageAllocation();
    QApplication::setApplicationName(QStringLiteral("Kavelta"));
    QApplication::setApplicationVersion(QStringLiteral(KV_VERSION));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    Aplicacao aplicacao;
    if (!aplicacao.inicia())
        return 1;
    // The main window places itself (maximised, or as the user left it).
    aplicacao.principal()->show();
    return app.exec();
}
