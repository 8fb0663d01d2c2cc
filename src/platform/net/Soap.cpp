#include "platform/net/Soap.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform::net {

namespace {
const QString EnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

[[noreturn]] void notXml(const QUrl& endpoint)
{
    throw NetError(NetError::Kind::Other,
                   QStringLiteral("O serviço \"%1\" respondeu num formato inesperado.").arg(Http::shown(endpoint)));
}
}

QByteArray Soap::envelope(const QString& ns, const QString& operation, const SoapArguments& arguments)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(EnvelopeNs, QStringLiteral("soap"));
    w.writeStartElement(EnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(EnvelopeNs, QStringLiteral("Body"));
    w.writeDefaultNamespace(ns);
    w.writeStartElement(ns, operation);
    for (const auto& [name, value] : arguments)
        w.writeTextElement(ns, name, value);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

QByteArray Soap::call(const QUrl& endpoint, const QString& ns, const QString& operation,
                      const SoapArguments& arguments, const BasicAuth& auth, const QString& soapAction,
                      const HttpOptions& options)
{
    const QString action = soapAction.isEmpty() ? ns + QLatin1Char('/') + operation : soapAction;
    const HttpResponse r = Http::post(endpoint, envelope(ns, operation, arguments),
                                      QByteArrayLiteral("text/xml; charset=utf-8"),
                                      {{QByteArrayLiteral("SOAPAction"), '"' + action.toUtf8() + '"'}}, auth, options);
    if (r.status == 200) {
        QXmlStreamReader probe(r.body);
        while (!probe.atEnd())
            probe.readNext();
        if (probe.hasError())
            notXml(endpoint);
        return r.body;
    }
    const QString faultText = fault(r.body);
    if (!faultText.isEmpty())
        throw NetError(NetError::Kind::Refused,
                       QStringLiteral("O serviço \"%1\" recusou a operação %2: %3")
                           .arg(Http::shown(endpoint), operation, faultText),
                       0, r.status);
    if (r.status == 401)
        throw NetError(NetError::Kind::Login,
                       QStringLiteral("O serviço \"%1\" recusou o usuário ou a senha.").arg(Http::shown(endpoint)),
                       0, r.status);
    throw NetError(NetError::Kind::HttpStatus,
                   QStringLiteral("O serviço \"%1\" respondeu %2.").arg(Http::shown(endpoint)).arg(r.status),
                   0, r.status);
}

QList<SoapRecord> Soap::records(const QByteArray& response, const QString& itemElement)
{
    QList<SoapRecord> out;
    QXmlStreamReader x(response);
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != itemElement)
            continue;
        SoapRecord record;
        QStringList path;        // element names below the item
        QString text;
        while (!x.atEnd()) {
            const auto token = x.readNext();
            if (token == QXmlStreamReader::StartElement) {
                path << x.name().toString();
                text.clear();
            } else if (token == QXmlStreamReader::Characters) {
                text += x.text();
            } else if (token == QXmlStreamReader::EndElement) {
                if (path.isEmpty())
                    break;   // end of the item
                const QString key = path.join(QLatin1Char('/'));
                if (!record.contains(key))
                    record.insert(key, text);
                path.removeLast();
                text.clear();
            }
        }
        // A parent element's own entry is the text between its children: drop empty ones.
        for (auto it = record.begin(); it != record.end();) {
            const QString prefix = it.key() + QLatin1Char('/');
            bool parent = false;
            for (auto other = record.cbegin(); other != record.cend(); ++other)
                if (other.key().startsWith(prefix))
                    parent = true;
            it = parent ? record.erase(it) : std::next(it);
        }
        out << record;
    }
    return out;
}

QString Soap::text(const QByteArray& response, const QString& element)
{
    QXmlStreamReader x(response);
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == element)
            return x.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return {};
}

QString Soap::fault(const QByteArray& response)
{
    QXmlStreamReader x(response);
    bool inFault = false;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == QLatin1String("Fault") && x.namespaceUri() == EnvelopeNs)
            inFault = true;
        else if (inFault && x.name() == QLatin1String("faultstring"))
            return x.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    return inFault ? QStringLiteral("falha sem descrição") : QString();
}

} // namespace platform::net
