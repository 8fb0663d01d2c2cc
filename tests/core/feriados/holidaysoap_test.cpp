// The holiday service client against the loopback test servers: the installation's
// settings (https required unless allowed), basic authentication, the holidays read from
// a canned envelope, and every failure as a Portuguese message.
#include "support/Ambiente.h"
#include "support/TestServices.h"

#include "core/feriados/HolidaySoap.h"
#include "platform/Error.h"
#include "platform/net/NetError.h"

#include <gtest/gtest.h>

using feriados::GetHolidaySoap;
using feriados::Holiday;
using platform::net::NetError;

namespace {

class HolidaySoapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KV_REQUIRE_SERVICE("KV_TEST_HTTP");
        servico(kvtest::service("KV_TEST_HTTP") + QStringLiteral("/soap/holiday"), "s3nha-feriados");
        ambiente.define("KV_HOLIDAY_ALLOW_HTTP", "1");
    }

    void servico(const QString& url, const QByteArray& senha)
    {
        ambiente.define("KV_HOLIDAY_URL", url.toUtf8());
        ambiente.define("KV_HOLIDAY_USER", "feriados");
        ambiente.define("KV_HOLIDAY_PASSWORD", senha);
    }

    // The message of what the call of that year raises; empty when it does not raise.
    static QString falha(int ano, bool* deRede = nullptr)
    {
        try {
            GetHolidaySoap().GetNationalHolidays(ano);
        } catch (const NetError& e) {
            if (deRede)
                *deRede = true;
            return e.message();
        } catch (const platform::Error& e) {
            if (deRede)
                *deRede = false;
            return e.message();
        }
        return {};
    }

    kvtest::Ambiente ambiente;
};

} // namespace

TEST_F(HolidaySoapTest, NamesDatesAndDescriptionsOfTheYear)
{
    const auto cliente = GetHolidaySoap();
    EXPECT_EQ(cliente.targetNamespace(), kvtest::service("KV_TEST_HTTP") + QStringLiteral("/soap/holiday/Metadata/Holiday"));
    const QList<Holiday> feriados = cliente.GetNationalHolidays(2027);
    ASSERT_EQ(feriados.size(), 2);
    EXPECT_EQ(feriados[0].Name_, QStringLiteral("Confraternização Universal"));
    EXPECT_EQ(feriados[0].Date, QDate(2027, 1, 1));
    EXPECT_EQ(feriados[0].Description, QStringLiteral("Dia da Paz & do Ano Novo"));
    EXPECT_EQ(feriados[0].Type_, QStringLiteral("National"));
    EXPECT_EQ(feriados[1].Name_, QStringLiteral("Tiradentes"));
    EXPECT_EQ(feriados[1].Date, QDate(2027, 4, 21));
    EXPECT_TRUE(cliente.GetNationalHolidays(1900).isEmpty());
}

TEST_F(HolidaySoapTest, EveryFailureOfTheServiceIsAPortugueseMessage)
{
    const struct {
        int ano;
        bool deRede;
        QString trecho;
    } casos[] = {
        {1998, true, QStringLiteral("recusou a operação GetNationalHolidays: Serviço temporariamente indisponível")},
        {1997, true, QStringLiteral("respondeu num formato inesperado")},
        {1996, false, QStringLiteral("faltou o resultado da operação GetNationalHolidays")},
        {1995, false, QStringLiteral("o feriado \"Tiradentes\" veio sem uma data válida")},
    };
    for (const auto& c : casos) {
        bool deRede = !c.deRede;
        const QString texto = falha(c.ano, &deRede);
        EXPECT_TRUE(texto.contains(c.trecho)) << c.ano << ": " << texto.toStdString();
        EXPECT_EQ(deRede, c.deRede) << c.ano;
    }
}

TEST_F(HolidaySoapTest, BasicAuthenticationIsSentAndARefusalNamesNoPassword)
{
    servico(kvtest::service("KV_TEST_HTTP") + QStringLiteral("/soap/holiday"), "senha-errada");
    try {
        GetHolidaySoap().GetNationalHolidays(2027);
        ADD_FAILURE() << "accepted";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::Login);
        EXPECT_EQ(e.message(), QStringLiteral("O serviço \"%1/soap/holiday\" recusou o usuário ou a senha.")
                                   .arg(kvtest::service("KV_TEST_HTTP")));
        EXPECT_FALSE(e.message().contains(QStringLiteral("senha-errada")));
    }
}

TEST_F(HolidaySoapTest, AnAddressNobodyAnswersIsAConnectionFailure)
{
    // The discard port: nothing on the loopback answers there.
    servico(QStringLiteral("http://127.0.0.1:9/soap/holiday"), "s3nha-feriados");
    try {
        GetHolidaySoap().GetNationalHolidays(2027);
        ADD_FAILURE() << "accepted";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::Connection) << e.message().toStdString();
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível"))) << e.message().toStdString();
    }
}

TEST(HolidaySoapSettings, TheAddressMustBeHttpsUnlessTheInstallationAllowsHttp)
{
    kvtest::Ambiente ambiente;
    ambiente.define("KV_HOLIDAY_ALLOW_HTTP", "0");
    const struct {
        QByteArray url;
        QString trecho;
    } casos[] = {
        {"http://feriados.exemplo/soap", QStringLiteral("deve ser acessado por https")},
        {"", QStringLiteral("não está configurado")},
        {"ftp://feriados.exemplo/soap", QStringLiteral("é inválido")},
        {"https:///sem-servidor", QStringLiteral("é inválido")},
    };
    for (const auto& c : casos) {
        ambiente.define("KV_HOLIDAY_URL", c.url);
        try {
            GetHolidaySoap();
            ADD_FAILURE() << c.url.constData() << " accepted";
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.message().contains(c.trecho)) << c.url.constData() << ": " << e.message().toStdString();
        }
    }
    // A password written into the address never reaches a message.
    ambiente.define("KV_HOLIDAY_URL", "http://usuario:segredo@feriados.exemplo/soap");
    try {
        GetHolidaySoap();
        ADD_FAILURE() << "accepted";
    } catch (const platform::Error& e) {
        EXPECT_FALSE(e.message().contains(QStringLiteral("segredo"))) << e.message().toStdString();
    }
}

TEST_F(HolidaySoapTest, OverHttpsTheCertificateIsChecked)
{
    KV_REQUIRE_SERVICE("KV_TEST_HTTPS");
    ambiente.define("KV_HOLIDAY_ALLOW_HTTP", "0");
    servico(kvtest::service("KV_TEST_HTTPS") + QStringLiteral("/soap/holiday"), "s3nha-feriados");
    try {
        GetHolidaySoap().GetNationalHolidays(2027);
        ADD_FAILURE() << "a self-signed certificate was accepted";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::Tls) << e.message().toStdString();
    }
    ambiente.define("KV_HOLIDAY_CA_FILE", qgetenv("KV_TEST_HTTPS_CA"));
    const QList<Holiday> feriados = GetHolidaySoap().GetNationalHolidays(2031);
    ASSERT_EQ(feriados.size(), 2);
    EXPECT_EQ(feriados[1].Date, QDate(2031, 4, 21));
}
