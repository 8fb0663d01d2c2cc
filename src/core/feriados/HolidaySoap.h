#pragma once
// Client of the public holiday web service (SOAP 1.1, document/literal, UTF-8) through
// platform::net::Soap. Only GetNationalHolidays is called: for a year, the national
// holidays with a name, a date and a description.
//
// Binding: requests go to the service's base address (setting holiday/url); the target
// namespace is that address followed by "/Metadata/Holiday" and the SOAP action of an
// operation the namespace, "/" and the operation's name. The installation's
// holiday/user and holiday/password go as basic authentication. The address must be
// https unless holiday/allow_http is set; holiday/ca_file adds trusted certificates.
//
//   const auto feriados = GetHolidaySoap().GetNationalHolidays(2026);
#include "platform/net/Http.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QUrl>

namespace feriados {

// One holiday of an answer (the service's Holiday type; the fields the program reads).
struct Holiday {
    QString Name_;        // XML element "Name"
    QDate Date;           // the day of the XML date-time, as written (no zone shift)
    QString Description;
    QString Type_;        // XML element "Type": National, Municipal, Regional, …
};

class HolidaySoap {
public:
    HolidaySoap(const QUrl& baseAddress, const platform::net::BasicAuth& auth,
                const platform::net::HttpOptions& options = {});

    // The national holidays of the year in the service's order. Failures raise
    // platform::net::NetError (no connection, refused credentials, a SOAP fault) or
    // platform::Error (an answer without the operation's result, a holiday without a
    // valid date), each with a Portuguese message.
    QList<Holiday> GetNationalHolidays(int year) const;

    QString targetNamespace() const;
    const QUrl& endpoint() const { return m_base; }
    // Setting the flag (from any thread) ends a call at once with a NetError of kind
    // Cancelled; copies of this client share it.
    void defineCancelamento(std::shared_ptr<std::atomic<bool>> cancelar) { m_options.cancel = std::move(cancelar); }

private:
    QUrl m_base;
    platform::net::BasicAuth m_auth;
    platform::net::HttpOptions m_options;
};

// The client of this installation (holiday/url, holiday/user, holiday/password,
// holiday/allow_http, holiday/ca_file). Raises platform::Error with a Portuguese
// message when the address is missing, is not http(s), or is http without permission.
HolidaySoap GetHolidaySoap();

// Reads the answer of GetNationalHolidays; the same failures as the call.
QList<Holiday> LeRespostaGetNationalHolidays(const QByteArray& resposta);

} // namespace feriados
