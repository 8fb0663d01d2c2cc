#pragma once
// SOAP 1.1 (document style) over Http::post: an envelope builder, the call with its
// SOAPAction header and basic authentication, and a response reader on
// QXmlStreamReader that knows nothing of the service (names are matched without
// their namespace prefix).
#include "platform/net/Http.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace platform::net {

using SoapArguments = QList<QPair<QString, QString>>;
// One element of an answer: child element local name -> text; nested children appear
// as "Parent/Child" (for example "Municipality/Name").
using SoapRecord = QHash<QString, QString>;

class Soap {
public:
    // <soap:Envelope><soap:Body><operation xmlns="ns"><name>value</name>…</operation>
    // </soap:Body></soap:Envelope> in UTF-8; values are escaped.
    static QByteArray envelope(const QString& ns, const QString& operation, const SoapArguments& arguments);

    // Posts the envelope with SOAPAction (default: ns + "/" + operation) and returns
    // the answer's body. A SOAP fault raises NetError with the fault's text; another
    // error status, or an answer that is not XML, raises too.
    static QByteArray call(const QUrl& endpoint, const QString& ns, const QString& operation,
                           const SoapArguments& arguments, const BasicAuth& auth = {},
                           const QString& soapAction = {}, const HttpOptions& options = {});

    // Every element named itemElement (local name) anywhere in the answer, in order.
    static QList<SoapRecord> records(const QByteArray& response, const QString& itemElement);
    // The text of the first element with this local name; empty when there is none.
    static QString text(const QByteArray& response, const QString& element);
    // The fault string of a SOAP fault; empty when the answer is no fault.
    static QString fault(const QByteArray& response);
};

} // namespace platform::net
