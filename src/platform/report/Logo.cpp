#include "platform/report/Logo.h"

#include "platform/Error.h"

namespace platform::report {

namespace {
// Only the GUI thread reads logos and makes previews.
bool s_semLogo = false;
} // namespace

QImage companyLogo(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        s_semLogo = true;
        return {};
    }
    s_semLogo = false;
    QImage image;
    if (!image.loadFromData(bytes))
        throw platform::Error(QStringLiteral("O logotipo da empresa não pôde ser lido."));
    return image;
}

QString missingLogoNotice()
{
    return s_semLogo ? kMissingLogoNotice : QString();
}

} // namespace platform::report
