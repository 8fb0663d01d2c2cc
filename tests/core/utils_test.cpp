// Shared routines of Utils: dates and periods, texts and checks, random codes, passwords.
#include "core/Utils.h"

#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>
#include <QSet>

using platform::sys::Clock;

namespace {

// Takes day, month, year, the order of the texts in these tests: D(5, 3, 2026) is 5 March. QDate
// itself wants the year first.
QDate D(int d, int m, int y)
{
    return QDate(y, m, d);
}

// Clocks pinned to Tuesday 10/03/2026 14:30:00.
class UtilsRelogio : public ::testing::Test {
protected:
    // The pinned time is shared by the whole process, so TearDown has to release it; GoogleTest
    // runs TearDown after a failed check too. Routines that ask for the current date see 10 March
    // 2026 in each test of this fixture.
    void SetUp() override { Clock::pinLocal(QDateTime(D(10, 3, 2026), QTime(14, 30))); }
    void TearDown() override { Clock::unpin(); }
};

// ---- SQL value text --------------------------------------------------------------

TEST(ValorParaSQL, EscreveNumeroComPontoEntreAspas)
{
    // 0.1 + 0.2 is held as 0.30000000000000004, so the expected '0.3' shows that the text is
    // rounded and not printed at full precision. Whole numbers get no decimal part, and the
    // separator is a point whatever the country.
    const struct { double valor; const char* texto; } casos[] = {
        {0.5, "'0.5'"}, {1500, "'1500'"}, {1234.5, "'1234.5'"}, {-2.25, "'-2.25'"},
        {0.1 + 0.2, "'0.3'"}, {0, "'0'"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValorParaSQL(c.valor), QString::fromLatin1(c.texto)) << c.valor;
}

// ---- Brazilian date texts --------------------------------------------------------------

TEST(DatasBrasileiras, LeEEscreveDiaMesAnoQualquerQueSejaOLocale)
{
    // The default locale is global, so it is kept here and put back at the end. Under the United
    // States locale 05/03 would read as 3 May, which makes a routine that leans on the locale
    // fail.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(DataParaTexto(D(5, 3, 2026)), QStringLiteral("05/03/2026"));
    EXPECT_EQ(DataHoraParaTexto(QDateTime(D(5, 3, 2026), QTime(7, 8, 9))), QStringLiteral("05/03/2026 07:08:09"));
    EXPECT_EQ(TextoParaData(QStringLiteral("05/03/2026")), D(5, 3, 2026));
    // Blanks around the text and single-digit days and months are accepted when reading, though
    // writing pads to two digits.
    EXPECT_EQ(TextoParaData(QStringLiteral(" 5/3/2026 ")), D(5, 3, 2026));
    EXPECT_EQ(TextoParaDataHora(QStringLiteral("05/03/2026 07:08")), QDateTime(D(5, 3, 2026), QTime(7, 8)));
    EXPECT_EQ(TextoParaDataHora(QStringLiteral("05/03/2026 07:08:09")), QDateTime(D(5, 3, 2026), QTime(7, 8, 9)));
    // A date without a time is taken as midnight of that day. An impossible time, as in the next
    // check, makes the whole value invalid; the date alone is not kept.
    EXPECT_EQ(TextoParaDataHora(QStringLiteral("05/03/2026")), QDateTime(D(5, 3, 2026), QTime(0, 0)));
    EXPECT_FALSE(TextoParaDataHora(QStringLiteral("05/03/2026 25:00")).isValid());
    EXPECT_TRUE(DataParaTexto(QDate()).isEmpty());
    QLocale::setDefault(anterior);
}

TEST(ValidaData, AceitaSoDatasDiaMesAnoExistentes)
{
    // The day must exist in its month and year: 29/02 passes in 2024, a leap year, and fails in
    // 2026. "03/13/2026" fails because the second number is the month, and there is no month 13.
    const struct { const char* texto; bool valida; } casos[] = {
        {"10/03/2026", true}, {"1/3/2026", true}, {" 10/03/2026 ", true}, {"29/02/2024", true},
        {"29/02/2026", false}, {"31/04/2026", false}, {"03/13/2026", false}, {"2026-03-10", false},
        {"10/03/26x", false}, {"", false}, {"abc", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaData(QString::fromLatin1(c.texto)), c.valida) << c.texto;
}

// ---- Dates and periods -------------------------------------------------------------

TEST(RetornaDiasEntreDatas, DiasInteirosComSinal)
{
    // From b to a there are 25 hours, which is one whole day. The result is the second argument
    // minus the first, so (a, b) gives -1.
    const QDateTime a(D(15, 3, 2014), QTime(10, 0));
    const QDateTime b(D(14, 3, 2014), QTime(9, 0));
    EXPECT_EQ(RetornaDiasEntreDatas(a, b), -1);
    EXPECT_EQ(RetornaDiasEntreDatas(b, a), 1);
    // 23 hours after 9:00 is already the next calendar day, yet the answer is 0: complete spans of
    // 24 hours are counted, not midnights passed.
    EXPECT_EQ(RetornaDiasEntreDatas(b, b.addSecs(23 * 3600)), 0);
    // Plain dates use another overload. From 1 January 2024 to 1 January 2025 there are 366 days,
    // because 29 February 2024 lies between them.
    EXPECT_EQ(RetornaDiasEntreDatas(D(1, 1, 2024), D(1, 1, 2025)), 366);
    EXPECT_EQ(RetornaDiasEntreDatas(D(1, 1, 2025), D(1, 1, 2024)), -366);
}

TEST_F(UtilsRelogio, RetornaIdadeContaAniversarioDoAnoCorrente)
{
    EXPECT_EQ(RetornaIdade(D(1, 1, 2026)), 0);
    // A birth date in the future gives 0, not a negative age.
    EXPECT_EQ(RetornaIdade(D(1, 6, 2030)), 0);
    EXPECT_EQ(RetornaIdade(D(10, 3, 2000)), 26);   // birthday today
    EXPECT_EQ(RetornaIdade(D(11, 3, 2000)), 25);   // birthday tomorrow
    EXPECT_EQ(RetornaIdade(D(10, 4, 2000)), 25);
    EXPECT_EQ(RetornaIdade(D(9, 2, 2000)), 26);
    // Someone born on 29 February has completed no year on 28 February 2021; in a year without
    // that day the birthday counts from 1 March.
    EXPECT_EQ(RetornaAnosEntreDatas(D(29, 2, 2020), D(28, 2, 2021)), 0);
    EXPECT_EQ(RetornaAnosEntreDatas(D(29, 2, 2020), D(1, 3, 2021)), 1);
}

TEST_F(UtilsRelogio, RetornaDiasUteisMesIgnoraSabadosEDomingos)
{
    // March 2026 has 31 days with five Sundays (1, 8, 15, 22, 29) and four Saturdays, so 31 - 9 =
    // 22. Without an argument the month comes from the pinned clock.
    EXPECT_EQ(RetornaDiasUteisMes(), 22);                 // March 2026 starts on a Sunday
    // The given day only selects the month: the 17th still yields the count for the whole of
    // December. Holidays such as 25 December are not taken off.
    EXPECT_EQ(RetornaDiasUteisMes(D(17, 12, 2025)), 23);  // 31 days starting on a Monday
    EXPECT_EQ(RetornaDiasUteisMes(D(28, 2, 2026)), 20);
}

TEST(DatasPorExtenso, NomesDeDiasEMeses)
{
    EXPECT_EQ(RetornaDataPorExtenso(D(3, 3, 2014)), QStringLiteral("Segunda-Feira, 3 de Março de 2014"));
    const char* semana[] = {"Domingo", "Segunda-Feira", "Terça-Feira", "Quarta-Feira",
                            "Quinta-Feira", "Sexta-Feira", "Sábado"};
    // 2 March 2014 was a Sunday, so adding 0 to 6 days walks through the table in order.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(RetornaDiaSemana(D(2, 3, 2014).addDays(i)), QString::fromUtf8(semana[i]));
    const char* meses[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                           "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(RetornaNomeMes(m), QString::fromUtf8(meses[m - 1]));
    // A month outside 1 to 12 gives an empty text, not an error.
    EXPECT_TRUE(RetornaNomeMes(0).isEmpty());
    EXPECT_TRUE(RetornaNomeMes(13).isEmpty());
}

TEST(RetornaHorasPorExtenso, CasosDaRegra)
{
    // The three parts are added into whole minutes before the text is built, so each may exceed
    // its usual range. For {0, 59, 120}: 59 + 120 / 60 = 61 minutes, hence "1 Hora e 1 Minuto".
    // Leftover seconds are dropped, as 59 seconds give "0 Minuto". Zero takes the singular, and
    // the hours are left out only when there are none.
    const struct { int h, m, s; const char* texto; } casos[] = {
        {0, 40, 0, "40 Minutos"},           {0, 0, 0, "0 Minuto"},
        {0, 1, 0, "1 Minuto"},              {0, 2, 0, "2 Minutos"},
        {0, 125, 0, "2 Horas e 5 Minutos"}, {1, 0, 0, "1 Hora e 0 Minuto"},
        {1, 30, 0, "1 Hora e 30 Minutos"},  {3, 1, 0, "3 Horas e 1 Minuto"},
        {0, 59, 120, "1 Hora e 1 Minuto"},  {0, 0, 59, "0 Minuto"},
        {0, 0, 3600, "1 Hora e 0 Minuto"},  {2, 60, 0, "3 Horas e 0 Minuto"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RetornaHorasPorExtenso(c.h, c.m, c.s), QString::fromLatin1(c.texto))
            << c.h << ":" << c.m << ":" << c.s;
}

TEST(RetornaPeriodoPorExtenso, AnosMesesOuDias)
{
    // Years and months are counted first, and days are written only when there is neither. 1
    // January to 15 February is one full month, and its 14 extra days vanish from the text. A
    // month also counts as complete when the end is the last day of its month, which is why 31
    // January to 28 February gives "1 Mês" while 29 February 2024 to 27 February 2025 stays at 11
    // months.
    const struct { QDate inicio, fim; const char* texto; } casos[] = {
        {D(1, 1, 2025), D(1, 1, 2025), "0 Dia"},
        {D(1, 1, 2025), D(2, 1, 2025), "1 Dia"},
        {D(1, 1, 2025), D(21, 1, 2025), "20 Dias"},
        {D(1, 2, 2025), D(28, 2, 2025), "27 Dias"},
        {D(1, 2, 2025), D(1, 3, 2025), "1 Mês"},          // February's 28 days are its month
        {D(31, 1, 2025), D(28, 2, 2025), "1 Mês"},        // to the month's last day
        {D(1, 1, 2025), D(15, 2, 2025), "1 Mês"},         // 45 days from 1 January
        {D(1, 1, 2025), D(5, 3, 2025), "2 Meses"},
        {D(1, 1, 2020), D(1, 1, 2021), "1 Ano"},          // 366 days of a leap year
        {D(1, 3, 2019), D(1, 3, 2020), "1 Ano"},
        {D(1, 1, 2021), D(1, 1, 2022), "1 Ano"},
        {D(1, 3, 2024), D(1, 3, 2026), "2 Anos"},         // the leap day of 2024 is before the span
        {D(10, 1, 2024), D(10, 3, 2026), "2 Anos e 2 Meses"},
        {D(29, 2, 2024), D(28, 2, 2025), "1 Ano"},
        {D(29, 2, 2024), D(27, 2, 2025), "11 Meses"},
        {D(1, 1, 2021), D(5, 2, 2022), "1 Ano e 1 Mês"},
        {D(1, 1, 2021), D(15, 4, 2023), "2 Anos e 3 Meses"},
        {D(1, 1, 2021), D(10, 1, 2023), "2 Anos"},        // days dropped once there are years
    };
    for (const auto& c : casos) {
        // The later date is passed first here, although the table lists the start before the end.
        EXPECT_EQ(RetornaPeriodoPorExtenso(c.fim, c.inicio), QString::fromUtf8(c.texto))
            << c.inicio.toString(Qt::ISODate).toStdString() << " .. " << c.fim.toString(Qt::ISODate).toStdString();
    }
    // The order of the arguments does not change the count of days.
    EXPECT_EQ(RetornaPeriodoPorExtenso(D(1, 1, 2025), D(21, 1, 2025)), QStringLiteral("20 Dias"));
}

TEST_F(UtilsRelogio, RetornaTempoDecorridoAnosMesesEDias)
{
    // Each unit is taken off before the next is counted. From 05/12/2023, two years lead to
    // 05/12/2025, three months to 05/03/2026, and five days remain until the pinned 10/03/2026.
    // The flags only hide parts of the text: with days alone the answer is still 5, not the total.
    // The double blank before "e" is part of the expected result. The future date gives 9 because
    // from 14:30 on the 10th to midnight of the 20th there are 9 full days.
    const struct { QDate data; bool anos, meses, dias; const char* texto; } casos[] = {
        {D(5, 12, 2023), true, true, true, "2 anos 3 meses  e 5 dias"},
        {D(5, 12, 2023), true, true, false, "2 anos 3 meses "},
        {D(5, 12, 2023), false, false, true, "5 dias"},
        // Days count from the date moved on by the years, never the 740 days since the date.
        {D(28, 2, 2024), true, true, true, "2 anos  e 10 dias"},
        {D(31, 1, 2025), true, true, true, "1 ano 1 mes  e 10 dias"},
        {D(9, 2, 2025), true, true, true, "12 meses  e 29 dias"},  // exactly 12 months stay months
        {D(9, 3, 2026), true, true, true, "1 dia"},
        {D(10, 3, 2026), true, true, true, ""},
        {D(20, 3, 2026), true, true, true, "9 dias"},              // a date in the future
    };
    for (const auto& c : casos) {
        EXPECT_EQ(RetornaTempoDecorrido(c.data, c.anos, c.meses, c.dias), QString::fromLatin1(c.texto))
            << c.data.toString(Qt::ISODate).toStdString();
    }
}

// ---- Texts and checks ----------------------------------------------------------------

TEST(Acentos, RemoveSoOsDoConjunto)
{
    // Only the letters of a fixed set are changed. The grave "è" is outside it and stays as it is,
    // and TemAcento uses the same limit: "crème" counts as having no accent. Signs such as "º" are
    // left alone too.
    EXPECT_EQ(RemoveAcentos(QStringLiteral("Ação")), QStringLiteral("Acao"));
    EXPECT_EQ(RemoveAcentos(QStringLiteral("è")), QStringLiteral("è"));
    EXPECT_EQ(RemoveAcentos(QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ")),
              QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU"));
    EXPECT_EQ(RemoveAcentos(QStringLiteral("São Paulo - 1º")), QStringLiteral("Sao Paulo - 1º"));
    EXPECT_TRUE(TemAcento(QStringLiteral("José")));
    EXPECT_FALSE(TemAcento(QStringLiteral("Jose")));
    EXPECT_FALSE(TemAcento(QStringLiteral("crème")));
}

TEST(AcentosHTML, CodificaEDecodificaAs26Letras)
{
    // Each pair is checked in both directions, so a letter missing from either the coding or the
    // decoding table is found by its own line.
    const char* pares[][2] = {
        {"á", "&aacute;"}, {"Á", "&Aacute;"}, {"ã", "&atilde;"}, {"Ã", "&Atilde;"}, {"â", "&acirc;"},
        {"Â", "&Acirc;"},  {"à", "&agrave;"}, {"À", "&Agrave;"}, {"é", "&eacute;"}, {"É", "&Eacute;"},
        {"ê", "&ecirc;"},  {"Ê", "&Ecirc;"},  {"í", "&iacute;"}, {"Í", "&Iacute;"}, {"ó", "&oacute;"},
        {"Ó", "&Oacute;"}, {"õ", "&otilde;"}, {"Õ", "&Otilde;"}, {"ô", "&ocirc;"},  {"Ô", "&Ocirc;"},
        {"ú", "&uacute;"}, {"Ú", "&Uacute;"}, {"ü", "&uuml;"},   {"Ü", "&Uuml;"},   {"ç", "&ccedil;"},
        {"Ç", "&Ccedil;"},
    };
    for (const auto& p : pares) {
        EXPECT_EQ(CodificaAcentosHTML(QString::fromUtf8(p[0])), QString::fromLatin1(p[1])) << p[1];
        EXPECT_EQ(DecodificaAcentosHTML(QString::fromLatin1(p[1])), QString::fromUtf8(p[0])) << p[1];
    }
    // Only accented letters are coded. The angle brackets of the markup pass unchanged, so a text
    // that is already HTML keeps its tags.
    EXPECT_EQ(CodificaAcentosHTML(QStringLiteral("Avaliação é <b>já</b>")),
              QStringLiteral("Avalia&ccedil;&atilde;o &eacute; <b>j&aacute;</b>"));
    // Entity names are matched with their exact case, and entities outside the 26 letters, such as
    // "&amp;", are left for other code to decode.
    EXPECT_EQ(DecodificaAcentosHTML(QStringLiteral("&AACUTE; &amp; &egrave;")), QStringLiteral("&AACUTE; &amp; &egrave;"));
}

TEST(Textos, EspacosEDigitos)
{
    // Blanks inside the text go as well, not just those at its ends.
    EXPECT_EQ(RemoveEspacos(QStringLiteral(" a b  c ")), QStringLiteral("abc"));
    EXPECT_EQ(SomenteDigitos(QStringLiteral("11.222.333/0001-81")), QStringLiteral("11222333000181"));
    EXPECT_EQ(SomenteDigitos(QStringLiteral("abc")), QString());
    EXPECT_EQ(SomenteDigitos(QStringLiteral("(11) 9876-5432")), QStringLiteral("1198765432"));
}

TEST(Nomes, PrimeiroNomeESobrenome)
{
    // The surname is the last word, so "da" is skipped in "Maria da Silva", and a name of one word
    // has none. Quotation marks hold several words together as one: "de Souza" comes back whole
    // and without its quotes. Repeated and trailing blanks make no empty words.
    const struct { const char* nome; const char* primeiro; const char* sobrenome; } casos[] = {
        {"Maria da Silva", "Maria", "Silva"},
        {"Maria", "Maria", ""},
        {"João  Souza ", "João", "Souza"},
        {"Ana \"de Souza\"", "Ana", "de Souza"},
        {" Ana Souza", " Ana Souza", "Souza"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(RetornaPrimeiroNome(QString::fromUtf8(c.nome)), QString::fromUtf8(c.primeiro)) << c.nome;
        EXPECT_EQ(RetornaSobrenome(QString::fromUtf8(c.nome)), QString::fromUtf8(c.sobrenome)) << c.nome;
    }
}

TEST(EmailInvalido, RegraDoArrobaEDoPonto)
{
    const struct { const char* email; bool invalido; } casos[] = {
        {"fulano@empresa.com", false}, {"fulano@empresa.com.br", false}, {"a@b.c", false},
        {"fulano@empresa.", true},     {"fulano@.com", true},            {"fulano@empresa", true},
        {"@empresa.com", true},        {"fulano.empresa.com", true},     {"", true},
        {"fulano@", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EmailInvalido(QString::fromLatin1(c.email)), c.invalido) << c.email;
}

TEST(ValidaCNPJ, DigitosVerificadores)
{
    // For 112223330001 the weights 5,4,3,2,9,8,7,6,5,4,3,2 give 102; 102 mod 11 = 3, so the first
    // digit is 11 - 3 = 8. With that 8 appended and the weights starting at 6, the sum is 120; 120
    // mod 11 = 10, so the second is 1, hence the ending 81. All zeros pass because their sums are
    // zero. A wrong length, which includes the punctuated form, is simply false.
    const struct { const char* cnpj; bool valido; } casos[] = {
        {"11222333000181", true},  {"11222333000182", false}, {"11222333000191", false},
        {"33000167000101", true},  {"00000000000000", true},  {"11111111111111", false},
        {"1122233300018", false},  {"11.222.333/0001-81", false}, {"", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCNPJ(QString::fromLatin1(c.cnpj)), c.valido) << c.cnpj;
}

TEST(ValidaCNPJ, LetraEntreOsDigitosEhErro)
{
    // With the right length of 14, a character that is not a digit raises an error instead of
    // answering false. The punctuated number above did not throw, so the length is tested before
    // the digits. Callers with typed text can pass it through SomenteDigitos first.
    EXPECT_THROW(ValidaCNPJ(QStringLiteral("1122233300018A")), platform::Error);
    EXPECT_THROW(ValidaCNPJ(QStringLiteral("11 22233300018")), platform::Error);
}

TEST(CorHtmlParaTColor, VermelhoVerdeAzul)
{
    // The text is three pairs of hexadecimal digits, red first: "0080ff" is 0, 128, 255. Either
    // letter case and a leading "#" are accepted, but the three-digit short form is an error.
    EXPECT_EQ(CorHtmlParaTColor(QStringLiteral("FF0000")), QColor(255, 0, 0));
    EXPECT_EQ(CorHtmlParaTColor(QStringLiteral("0080ff")), QColor(0, 128, 255));
    EXPECT_EQ(CorHtmlParaTColor(QStringLiteral("#E9E9E9")), QColor(0xE9, 0xE9, 0xE9));
    EXPECT_THROW(CorHtmlParaTColor(QStringLiteral("GG0000")), platform::Error);
    EXPECT_THROW(CorHtmlParaTColor(QStringLiteral("FFF")), platform::Error);
    EXPECT_THROW(CorHtmlParaTColor(QString()), platform::Error);
}

TEST(RetornaMD5, DigestoConhecido)
{
    // The digest is written as 32 lowercase hexadecimal digits, two for each of its 16 bytes.
    // These are published results of MD5, so they also pin the encoding of the text for plain
    // letters.
    EXPECT_EQ(RetornaMD5(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(RetornaMD5(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(RetornaMD5(QStringLiteral("ação")).size(), 32);
}

// ---- Random and unique values ----------------------------------------------------------

TEST(GeraTextoAleatorio, SoCaracteresDosConjuntosEscolhidos)
{
    // Each letter set has 25 letters, as "z" is not among them, so a "z" in a generated text would
    // fail the test. With the ten digits, the largest set has 60 characters.
    const QString minusculas = QStringLiteral("abcdefghijklmnopqrstuvxwy");
    const QString maiusculas = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVXWY");
    const QString digitos = QStringLiteral("1234567890");
    const struct { bool mi, ma, di; QString conjunto; } casos[] = {
        {true, false, false, minusculas}, {false, true, false, maiusculas}, {false, false, true, digitos},
        {true, true, true, minusculas + maiusculas + digitos},
    };
    for (const auto& c : casos) {
        const QString t = GeraTextoAleatorio(500, c.mi, c.ma, c.di);
        ASSERT_EQ(t.size(), 500);
        QSet<QChar> vistos;
        for (const QChar ch : t) {
            EXPECT_TRUE(c.conjunto.contains(ch)) << QString(ch).toStdString();
            vistos.insert(ch);
        }
        // 500 draws from at most 60 characters reach nearly all of them.
        EXPECT_GE(vistos.size(), c.conjunto.size() * 3 / 4);
    }
    EXPECT_NE(GeraTextoAleatorio(32, true, true, true), GeraTextoAleatorio(32, true, true, true));
    // With no set chosen there is nothing to draw from, and the result is an empty text even
    // though ten characters were asked for.
    EXPECT_TRUE(GeraTextoAleatorio(10, false, false, false).isEmpty());
    EXPECT_TRUE(GeraTextoAleatorio(0, true, true, true).isEmpty());
}

TEST(GeraNumeroAleatorio, Dentro24Bits)
{
    // The largest draw is kept to show that the top bit of the 24 is used. If the draws are even,
    // the chance that 2000 of them all stay in the lower half is negligible.
    int maior = 0;
    for (int i = 0; i < 2000; ++i) {
        const int n = GeraNumeroAleatorio();
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 0xFFFFFF);
        maior = std::max(maior, n);
    }
    EXPECT_GT(maior, 0x800000);
}

TEST(GeraCodigoUnico, FormatoDoRelogioESemRepeticao)
{
    // 01/01/2100 12:00 is day 73051 since 30/12/1899, plus half a day.
    Clock::pinLocal(QDateTime(D(1, 1, 2100), QTime(12, 0)));
    // The day number 73051 is followed by the fraction of the day in eight digits: half a day is
    // 50000000. Passing false asks for the decimal form.
    EXPECT_EQ(GeraCodigoUnico(false), QStringLiteral("7305150000000"));
    // Same instant again: the next number, not a repeat and no wait.
    EXPECT_EQ(GeraCodigoUnico(true), QStringLiteral("0006A4DCDEEB81"));
    // This test has no fixture to release the clock. From here on the codes come from real time,
    // where a fast loop asks many times within one clock step and the codes must still differ.
    Clock::unpin();

    QSet<QString> codigos;
    for (int i = 0; i < 1000; ++i)
        codigos.insert(GeraCodigoUnico(true));
    EXPECT_EQ(codigos.size(), 1000);
    for (const QString& c : codigos)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{14}$")).match(c).hasMatch()) << c.toStdString();
}

// ---- Passwords -----------------------------------------------------------------------------

TEST(Senha, HashArgon2idConfereSoASenhaExata)
{
    // The result carries the algorithm, the costs, the salt and the digest in one text, so nothing
    // else has to be stored to check a password later.
    const QString hash = CriptografaSenha(QStringLiteral("Segredo#123"));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << hash.toStdString();
    // Columns and buffers sized by this constant must be able to hold any hash, or a cut text
    // would never verify.
    EXPECT_LE(hash.size(), TamanhoMaximoHashSenha);
    EXPECT_FALSE(hash.contains(QStringLiteral("Segredo")));

    EXPECT_TRUE(ConfereSenha(QStringLiteral("Segredo#123"), hash));
    EXPECT_TRUE(ConfereSenha(QStringLiteral("  Segredo#123 "), hash));   // blanks around are trimmed
    EXPECT_FALSE(ConfereSenha(QStringLiteral("segredo#123"), hash));     // letter case matters
    EXPECT_FALSE(ConfereSenha(QStringLiteral("SEGREDO#123"), hash));
    EXPECT_FALSE(ConfereSenha(QStringLiteral("Segredo#12"), hash));
    EXPECT_FALSE(ConfereSenha(QString(), hash));
}

TEST(Senha, DoisHashesDaMesmaSenhaDiferem)
{
    // Every hash takes a new random salt, so equal passwords give different texts. Comparing two
    // hashes as strings proves nothing; only ConfereSenha can tell whether a password fits. The
    // accented letters also check that both calls encode the text alike.
    const QString a = CriptografaSenha(QStringLiteral("çãoSenha"));
    const QString b = CriptografaSenha(QStringLiteral("çãoSenha"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(ConfereSenha(QStringLiteral("çãoSenha"), a));
    EXPECT_TRUE(ConfereSenha(QStringLiteral("çãoSenha"), b));
}

TEST(Senha, TextoArmazenadoQueNaoEhHashNuncaConfere)
{
    // An empty text, a plain password and a hash with a damaged tail all answer false without
    // throwing. Above all, a password stored unhashed must not match itself.
    EXPECT_FALSE(ConfereSenha(QStringLiteral("abc"), QString()));
    EXPECT_FALSE(ConfereSenha(QStringLiteral("abc"), QStringLiteral("abc")));
    EXPECT_FALSE(ConfereSenha(QStringLiteral("abc"), QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$lixo")));
    EXPECT_FALSE(ConfereSenha(QStringLiteral("abc"), QString(300, QLatin1Char('x'))));
}

// The program hashes at libsodium's interactive limits (64 MiB, two passes), which the stored
// text names; the test programs that include the login fixture lower the cost (this one does
// not). A hash made at either cost verifies under either, and only with its password.
TEST(Senha, OProgramaGuardaOHashComOsLimitesInterativosEOsDoisCustosConferem)
{
    // The cost is a setting of the whole process. Its starting value is checked before the test
    // changes it, and kept so that it can be restored at the end.
    const CustoHashSenha custoDoProcesso = CustoHashSenhaAtual();
    EXPECT_EQ(custoDoProcesso, CustoHashSenha::Interativo);

    DefineCustoHashSenha(CustoHashSenha::Interativo);
    const QString programa = CriptografaSenha(QStringLiteral("Segredo#123"));
    DefineCustoHashSenha(CustoHashSenha::MinimoDosTestes);
    const QString testes = CriptografaSenha(QStringLiteral("Segredo#123"));
    // In the stored text m is counted in KiB, so 65536 is the 64 MiB named above, and t is the
    // number of passes.
    EXPECT_TRUE(programa.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$"))) << programa.toStdString();
    EXPECT_TRUE(testes.startsWith(QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$"))) << testes.toStdString();

    for (const CustoHashSenha custo : {CustoHashSenha::Interativo, CustoHashSenha::MinimoDosTestes}) {
        SCOPED_TRACE(custo == CustoHashSenha::Interativo ? "custo do programa" : "custo dos testes");
        DefineCustoHashSenha(custo);
        // Both hashes are tried under both settings. Verification takes its costs from the stored
        // text, so the current setting affects only new hashes, and passwords stored before a
        // change of cost keep working.
        for (const QString& hash : {programa, testes}) {
            EXPECT_TRUE(ConfereSenha(QStringLiteral("Segredo#123"), hash)) << hash.toStdString();
            EXPECT_FALSE(ConfereSenha(QStringLiteral("segredo#123"), hash)) << hash.toStdString();
        }
    }
    // Without this, tests that run later in the same process would hash at the last cost tried in
    // the loop.
    DefineCustoHashSenha(custoDoProcesso);
}

// ---- Connectivity checks -------------------------------------------------------------------

TEST(Conexao, TodasAsVerificacoesRespondemSimSemMostrarNada)
{
    // No connection is set up for this test, yet each check is expected to answer true, and the
    // script proves that none of them opens a message on the way.
    platform::ui::MensagemScript script;
    EXPECT_TRUE(TemConexaoInternet());
    EXPECT_TRUE(TemConexaoServidor());
    EXPECT_TRUE(TestaConexaoBanco());
    EXPECT_TRUE(TestaConexaoAtiva());
    EXPECT_TRUE(VerificaConexao(QStringLiteral("frmPrincipal")));
    EXPECT_TRUE(script.vazio());
}

} // namespace
