#pragma once
// The company logo of report headers: Empresa.Logotipo holds the bytes of a JPEG file.
// Without a logo the user is told how to add one; each report then goes on without
// the picture or stops, as it chooses.
#include <QByteArray>
#include <QImage>
#include <QString>

class QWidget;

namespace platform::report {

inline const QString kMissingLogoMessage = QStringLiteral(
    "Adicione um logotipo à empresa para que o relatório exiba um cabeçalho.\r\r"
    "Para adicionar o logotipo vá até o menu Configurações -> Dados da Empresa.\r\r"
    "Em caso de dúvidas entre em contato com o GrupoVelmo.");

// The second wording, of the profile-analysis expiry, mapped people and employee
// responsibilities reports.
inline const QString kMissingLogoHeaderMessage = QStringLiteral(
    "É preciso adicionar um logotipo à empresa para que o relatório exiba um cabeçalho.\r\r"
    "Para adicionar o logotipo vá até o menu Configurações -> Dados da Empresa.\r\r"
    "Em caso de dúvidas entre em contato com o GrupoVelmo.");

enum class MissingLogo { GoOn, Stop };

// The decoded logo. Empty bytes: the message (caption "Atenção", information icon),
// then a null image (GoOn) or platform::Abort (Stop). Bytes that are no picture raise
// platform::Error.
QImage companyLogo(const QByteArray& bytes, MissingLogo whenMissing, QWidget* parent = nullptr);
// The same with the missing-logo message given.
QImage companyLogo(const QByteArray& bytes, MissingLogo whenMissing, QWidget* parent, const QString& missingMessage);

} // namespace platform::report
