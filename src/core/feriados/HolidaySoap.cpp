#include "core/feriados/HolidaySoap.h"

#include "platform/Error.h"
#include "platform/net/Soap.h"
#include "platform/sys/Settings.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

using platform::net::Soap;
using platform::sys::Settings;

namespace feriados {

namespace {

const QString kOperacao = QStringLiteral("GetNationalHolidays");

[[noreturn]] void respostaInesperada(const QString& motivo)
{
    throw platform::Error(QStringLiteral("O serviço de feriados respondeu num formato inesperado: %1.").arg(motivo));
}

// The calendar day written in an XML date-time ("2026-04-21T00:00:00-03:00"): the date as
// the service wrote it, so that no time zone moves a holiday to the day before.
QDate diaDe(const QString& texto)
{
    static const QRegularExpression formato(QStringLiteral("^\\s*(\\d{4})-(\\d{2})-(\\d{2})(T|\\s*$)"));
    const auto m = formato.match(texto);
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

bool temElemento(const QByteArray& xml, const QString& nome)
{
    QXmlStreamReader x(xml);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == nome)
            return true;
    return false;
}

} // namespace

HolidaySoap::HolidaySoap(const QUrl& baseAddress, const platform::net::BasicAuth& auth,
                         const platform::net::HttpOptions& options)
    : m_base(baseAddress), m_auth(auth), m_options(options)
{
}

QString HolidaySoap::targetNamespace() const
{
    QString base = m_base.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/Metadata/Holiday");
}

QList<Holiday> HolidaySoap::GetNationalHolidays(int year) const
{
    const QByteArray resposta = Soap::call(m_base, targetNamespace(), kOperacao,
                                           {{QStringLiteral("year"), QString::number(year)}}, m_auth, {}, m_options);
    return LeRespostaGetNationalHolidays(resposta);
}

QList<Holiday> LeRespostaGetNationalHolidays(const QByteArray& resposta)
{
    if (!temElemento(resposta, kOperacao + QStringLiteral("Result")))
        respostaInesperada(QStringLiteral("faltou o resultado da operação %1").arg(kOperacao));
    QList<Holiday> out;
    for (const platform::net::SoapRecord& r : Soap::records(resposta, QStringLiteral("Holiday"))) {
        Holiday h;
        h.Name_ = r.value(QStringLiteral("Name")).trimmed();
        h.Description = r.value(QStringLiteral("Description")).trimmed();
        h.Type_ = r.value(QStringLiteral("Type")).trimmed();
        h.Date = diaDe(r.value(QStringLiteral("Date")));
        if (!h.Date.isValid())
            respostaInesperada(QStringLiteral("o feriado \"%1\" veio sem uma data válida").arg(h.Name_));
        out << h;
    }
    return out;
}

HolidaySoap GetHolidaySoap()
{
    const QString endereco = Settings::text(QString::fromLatin1(platform::sys::keys::HolidayUrl)).trimmed();
    if (endereco.isEmpty())
        throw platform::Error(QStringLiteral(
            "O endereço do serviço de feriados não está configurado (chave holiday/url das configurações)."));
    const QUrl url(endereco);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (esquema != QLatin1String("https") && esquema != QLatin1String("http")))
        throw platform::Error(QStringLiteral("O endereço do serviço de feriados é inválido: \"%1\".")
                                  .arg(Settings::withoutCredentials(endereco)));
    if (esquema == QLatin1String("http") && !Settings::flag(QString::fromLatin1(platform::sys::keys::HolidayAllowHttp)))
        throw platform::Error(QStringLiteral(
            "O serviço de feriados deve ser acessado por https: o endereço \"%1\" não é seguro "
            "(a chave holiday/allow_http das configurações permite http).")
                                  .arg(Settings::withoutCredentials(endereco)));
    platform::net::HttpOptions opcoes;
    opcoes.timeoutSeconds = 60;
    opcoes.connectTimeoutSeconds = 15;
    opcoes.maxBytes = 4 * 1024 * 1024;
    opcoes.caFile = Settings::text(QString::fromLatin1(platform::sys::keys::HolidayCaFile)).trimmed();
    return HolidaySoap(url, {Settings::text(QString::fromLatin1(platform::sys::keys::HolidayUser)),
                             Settings::text(QString::fromLatin1(platform::sys::keys::HolidayPassword))},
                       opcoes);
}

} // namespace feriados
