/*
 * Loads Qt's own texts in Brazilian Portuguese and installs them in the application, at most once
 * per process.
 */
#include "TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform::ui {

bool instalaTraducoesQt()
{
    static QTranslator* instalado = nullptr;
    if (instalado)
        return true;
    auto* traducao = new QTranslator(QCoreApplication::instance());
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(traducao)) {
        delete traducao;
        return false;
    }
    // Remembered only after success, so a call after a failure tries again.
    instalado = traducao;
    return true;
}

} // namespace platform::ui
