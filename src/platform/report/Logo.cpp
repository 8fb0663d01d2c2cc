#include "platform/report/Logo.h"

#include "platform/Error.h"
#include "platform/ui/Mensagem.h"

namespace platform::report {

QImage companyLogo(const QByteArray& bytes, MissingLogo whenMissing, QWidget* parent)
{
    return companyLogo(bytes, whenMissing, parent, kMissingLogoMessage);
}

QImage companyLogo(const QByteArray& bytes, MissingLogo whenMissing, QWidget* parent, const QString& missingMessage)
{
    if (bytes.isEmpty()) {
        platform::ui::Mensagem::atencao(missingMessage, parent);
        if (whenMissing == MissingLogo::Stop)
            throw platform::Abort{};
        return {};
    }
    QImage image;
    if (!image.loadFromData(bytes))
        throw platform::Error(QStringLiteral("O logotipo da empresa não pôde ser lido."));
    return image;
}

} // namespace platform::report
