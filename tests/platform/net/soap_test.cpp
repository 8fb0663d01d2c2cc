// SOAP envelopes, answers and faults, and a call against the loopback test server.
#include "support/TestServices.h"
#include "platform/net/Soap.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

using platform::net::BasicAuth;
using platform::net::NetError;
using platform::net::Soap;

namespace {
const QString Ns = QStringLiteral("http://feriados.exemplo/Metadata/Holiday");
}

TEST(SoapEnvelope, OperationInTheServiceNamespaceWithEscapedArguments)
{
    const QByteArray xml = Soap::envelope(Ns, QStringLiteral("GetHolidaysByMunicipalityId"),
                                          {{QStringLiteral("year"), QStringLiteral("2026")},
                                           {QStringLiteral("municipalityId"), QStringLiteral("<&>\"")}});
    QXmlStreamReader x(xml);
    QStringList seen;
    QString municipality;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        seen << x.namespaceUri().toString() + QLatin1Char('#') + x.name().toString();
        if (x.name() == QLatin1String("municipalityId"))
            municipality = x.readElementText();
    }
    ASSERT_FALSE(x.hasError()) << x.errorString().toStdString();
    const QString env = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/#");
    EXPECT_EQ(seen, (QStringList{env + QStringLiteral("Envelope"), env + QStringLiteral("Body"),
                                 Ns + QStringLiteral("#GetHolidaysByMunicipalityId"), Ns + QStringLiteral("#year"),
                                 Ns + QStringLiteral("#municipalityId")}));
    EXPECT_EQ(municipality, QStringLiteral("<&>\""));
}

TEST(SoapReader, RecordsWithNestedFieldsWhateverThePrefixes)
{
    const QByteArray answer = R"(<?xml version="1.0" encoding="utf-8"?>
<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
<h:GetAllHolidaysResponse xmlns:h="urn:x"><h:GetAllHolidaysResult>
 <h:Holiday><h:Name>Aniversário da Cidade</h:Name><h:Date>2026-01-25T00:00:00</h:Date>
  <h:Description>Fundação &amp; festa</h:Description>
  <h:Municipality><h:Id>3550308</h:Id><h:Name>São Paulo</h:Name></h:Municipality></h:Holiday>
 <h:Holiday><h:Name>Natal</h:Name><h:Date>2026-12-25T00:00:00</h:Date><h:Description/></h:Holiday>
</h:GetAllHolidaysResult></h:GetAllHolidaysResponse></s:Body></s:Envelope>)";
    const auto records = Soap::records(answer, QStringLiteral("Holiday"));
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].value(QStringLiteral("Name")), QStringLiteral("Aniversário da Cidade"));
    EXPECT_EQ(records[0].value(QStringLiteral("Description")), QStringLiteral("Fundação & festa"));
    EXPECT_EQ(records[0].value(QStringLiteral("Municipality/Name")), QStringLiteral("São Paulo"));
    EXPECT_EQ(records[0].value(QStringLiteral("Municipality/Id")), QStringLiteral("3550308"));
    EXPECT_FALSE(records[0].contains(QStringLiteral("Municipality")));
    EXPECT_EQ(records[1].value(QStringLiteral("Date")), QStringLiteral("2026-12-25T00:00:00"));
    EXPECT_TRUE(records[1].contains(QStringLiteral("Description")));
    EXPECT_EQ(Soap::fault(answer), QString());
    EXPECT_EQ(Soap::text(answer, QStringLiteral("Id")), QStringLiteral("3550308"));
}

TEST(SoapReader, FaultText)
{
    const QByteArray fault = R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body>
<soap:Fault><faultcode>soap:Server</faultcode><faultstring> Ano fora do intervalo </faultstring></soap:Fault>
</soap:Body></soap:Envelope>)";
    EXPECT_EQ(Soap::fault(fault), QStringLiteral("Ano fora do intervalo"));
}

class SoapCallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KV_REQUIRE_SERVICE("KV_TEST_HTTP");
        m_endpoint = kvtest::httpUrl(QStringLiteral("/soap/holiday"));
        m_ns = kvtest::service("KV_TEST_HTTP") + QStringLiteral("/Metadata/Holiday");
    }
    QUrl m_endpoint;
    QString m_ns;
    BasicAuth m_auth{QStringLiteral("feriados"), QStringLiteral("s3nha-feriados")};
};

TEST_F(SoapCallTest, NationalHolidaysOfAYear)
{
    const QByteArray answer = Soap::call(m_endpoint, m_ns, QStringLiteral("GetNationalHolidays"),
                                         {{QStringLiteral("year"), QStringLiteral("2027")}}, m_auth);
    const auto holidays = Soap::records(answer, QStringLiteral("Holiday"));
    ASSERT_EQ(holidays.size(), 2);
    EXPECT_EQ(holidays[0].value(QStringLiteral("Name")), QStringLiteral("Confraternização Universal"));
    EXPECT_EQ(holidays[0].value(QStringLiteral("Date")), QStringLiteral("2027-01-01T00:00:00"));
    EXPECT_EQ(holidays[0].value(QStringLiteral("Description")), QStringLiteral("Dia da Paz & do Ano Novo"));
    EXPECT_EQ(holidays[1].value(QStringLiteral("Date")), QStringLiteral("2027-04-21T00:00:00"));

    const QByteArray none = Soap::call(m_endpoint, m_ns, QStringLiteral("GetNationalHolidays"),
                                       {{QStringLiteral("year"), QStringLiteral("1900")}}, m_auth);
    EXPECT_TRUE(Soap::records(none, QStringLiteral("Holiday")).isEmpty());
}

TEST_F(SoapCallTest, RefusedCredentialsAndFaultsRaise)
{
    try {
        Soap::call(m_endpoint, m_ns, QStringLiteral("GetNationalHolidays"), {{QStringLiteral("year"), QStringLiteral("2026")}},
                   BasicAuth{QStringLiteral("feriados"), QStringLiteral("errada")});
        ADD_FAILURE() << "accepted";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::Login);
        EXPECT_FALSE(e.message().contains(QStringLiteral("errada")));
    }
    try {
        Soap::call(m_endpoint, m_ns, QStringLiteral("GetNationalHolidays"), {}, m_auth);
        ADD_FAILURE() << "accepted";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::Refused);
        EXPECT_TRUE(e.message().contains(QStringLiteral("ano não informado"))) << e.message().toStdString();
    }
}
