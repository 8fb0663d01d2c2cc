#pragma once
// The company logo of report headers: Empresa.Logotipo holds the bytes of a JPEG file.
// A company without a logo gets its reports without the picture: nothing stops or asks
// before the preview; the preview says it in its status bar (missingLogoNotice).
#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform::report {

// The one line the preview shows while the company has no logo.
inline const QString kMissingLogoNotice =
    QStringLiteral("Empresa sem logotipo: o relatório sai sem ele (Configurações -> Dados da Empresa).");

// The decoded logo; empty bytes give a null image and the report goes on without it.
// Bytes that are no picture raise platform::Error.
QImage companyLogo(const QByteArray& bytes);

// kMissingLogoNotice when the last logo read found none, else empty. A report's logo is
// read before its preview is made (sometimes when its form opens, and a form may preview
// several times), so this is what the last read said rather than a one-shot message.
QString missingLogoNotice();

} // namespace platform::report
