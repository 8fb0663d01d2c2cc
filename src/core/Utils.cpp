#include "core/Utils.h"

#include "hosted/Normaliza.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Text.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <sodium.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>

using platform::sys::Clock;

namespace {

constexpr qint64 MsPorDia = 86'400'000;

// Wall-clock reading of a moment: day counts follow the calendar, not the zone rules.
QDateTime semFuso(const QDateTime& d)
{
    return QDateTime(d.date(), d.time(), QTimeZone::utc());
}

// Days (with fraction) from a to b, on wall-clock times.
double diasFracionados(const QDateTime& a, const QDateTime& b)
{
    return double(semFuso(a).msecsTo(semFuso(b))) / double(MsPorDia);
}

void garanteSodium()
{
    static const bool iniciado = sodium_init() >= 0;
    if (!iniciado)
        throw platform::Error(QStringLiteral("Não foi possível iniciar a biblioteca de criptografia."));
}

QString numero(qint64 n)
{
    return QString::number(n);
}

const QString& acentuadas()
{
    static const QString s = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
    return s;
}

const QString& semAcento()
{
    static const QString s = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");
    return s;
}

struct EntidadeHtml {
    QChar letra;
    const char* referencia;
};

// In the order they are replaced.
const EntidadeHtml kEntidades[] = {
    {QChar(0x00E1), "&aacute;"}, {QChar(0x00C1), "&Aacute;"}, {QChar(0x00E3), "&atilde;"},
    {QChar(0x00C3), "&Atilde;"}, {QChar(0x00E2), "&acirc;"},  {QChar(0x00C2), "&Acirc;"},
    {QChar(0x00E0), "&agrave;"}, {QChar(0x00C0), "&Agrave;"}, {QChar(0x00E9), "&eacute;"},
    {QChar(0x00C9), "&Eacute;"}, {QChar(0x00EA), "&ecirc;"},  {QChar(0x00CA), "&Ecirc;"},
    {QChar(0x00ED), "&iacute;"}, {QChar(0x00CD), "&Iacute;"}, {QChar(0x00F3), "&oacute;"},
    {QChar(0x00D3), "&Oacute;"}, {QChar(0x00F5), "&otilde;"}, {QChar(0x00D5), "&Otilde;"},
    {QChar(0x00F4), "&ocirc;"},  {QChar(0x00D4), "&Ocirc;"},  {QChar(0x00FA), "&uacute;"},
    {QChar(0x00DA), "&Uacute;"}, {QChar(0x00FC), "&uuml;"},   {QChar(0x00DC), "&Uuml;"},
    {QChar(0x00E7), "&ccedil;"}, {QChar(0x00C7), "&Ccedil;"},
};

bool ehBranco(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

} // namespace

// ---- SQL value text --------------------------------------------------------------

QString ValorParaSQL(double Valor)
{
    // Fifteen significant digits, as the shortest decimal text of a double is shown
    // everywhere else in the program; the C locale writes a point and no grouping.
    return QLatin1Char('\'') + QString::number(Valor, 'g', 15) + QLatin1Char('\'');
}

// ---- Brazilian date and time texts -------------------------------------------------

QString DataParaTexto(const QDate& Data)
{
    return Data.isValid() ? Data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString DataHoraParaTexto(const QDateTime& DataHora)
{
    return DataHora.isValid() ? DataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

QDate TextoParaData(const QString& Texto)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})$)"));
    const auto m = re.match(Texto.trimmed());
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QDateTime TextoParaDataHora(const QString& Texto)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    const auto m = re.match(Texto.trimmed());
    if (!m.hasMatch())
        return {};
    const QDate data(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!data.isValid())
        return {};
    QTime hora(0, 0);
    if (m.hasCaptured(4)) {
        hora = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.hasCaptured(6) ? m.captured(6).toInt() : 0);
        if (!hora.isValid())
            return {};
    }
    return QDateTime(data, hora);
}

// ---- Dates and periods -------------------------------------------------------------

int RetornaDiasEntreDatas(const QDateTime& Data1, const QDateTime& Data2)
{
    return int(semFuso(Data1).msecsTo(semFuso(Data2)) / MsPorDia);
}

int RetornaDiasEntreDatas(const QDate& Data1, const QDate& Data2)
{
    return int(Data1.daysTo(Data2));
}

int RetornaIdade(const QDate& DataNascimento)
{
    return RetornaAnosEntreDatas(DataNascimento, Clock::today());
}

int RetornaAnosEntreDatas(const QDate& DataInicial, const QDate& DataFinal)
{
    if (DataInicial.year() >= DataFinal.year())
        return 0;
    int anos = DataFinal.year() - DataInicial.year();
    if (DataFinal.month() < DataInicial.month()
        || (DataFinal.month() == DataInicial.month() && DataFinal.day() < DataInicial.day()))
        --anos;
    return anos;
}

int RetornaDiasUteisMes()
{
    return RetornaDiasUteisMes(Clock::today());
}

int RetornaDiasUteisMes(const QDate& DiaDoMes)
{
    const QDate primeiro(DiaDoMes.year(), DiaDoMes.month(), 1);
    int dias = 0;
    for (int i = 0; i < primeiro.daysInMonth(); ++i) {
        const int semana = primeiro.addDays(i).dayOfWeek();
        if (semana != Qt::Saturday && semana != Qt::Sunday)
            ++dias;
    }
    return dias;
}

bool ValidaData(const QString& Texto)
{
    return TextoParaData(Texto).isValid();
}

QString RetornaDiaSemana(const QDate& Data)
{
    // Qt counts Monday as 1 and Sunday as 7.
    static const QString nomes[] = {
        QStringLiteral("Segunda-Feira"), QStringLiteral("Terça-Feira"), QStringLiteral("Quarta-Feira"),
        QStringLiteral("Quinta-Feira"),  QStringLiteral("Sexta-Feira"), QStringLiteral("Sábado"),
        QStringLiteral("Domingo"),
    };
    const int d = Data.dayOfWeek();
    return d >= 1 && d <= 7 ? nomes[d - 1] : QString();
}

QString RetornaNomeMes(int Mes)
{
    static const QString nomes[] = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro"),
    };
    return Mes >= 1 && Mes <= 12 ? nomes[Mes - 1] : QString();
}

QString RetornaDataPorExtenso(const QDate& Data)
{
    return RetornaDiaSemana(Data) + QStringLiteral(", ") + numero(Data.day()) + QStringLiteral(" de ")
        + RetornaNomeMes(Data.month()) + QStringLiteral(" de ") + numero(Data.year());
}

QString RetornaHorasPorExtenso(int Horas, int Minutos, int Segundos)
{
    if (Segundos >= 60)
        Minutos += Segundos / 60;
    if (Minutos >= 60) {
        Horas += Minutos / 60;
        Minutos %= 60;
    }
    const QString minutos = numero(Minutos) + (Minutos < 2 ? QStringLiteral(" Minuto") : QStringLiteral(" Minutos"));
    if (Horas == 0)
        return minutos;
    return numero(Horas) + (Horas == 1 ? QStringLiteral(" Hora e ") : QStringLiteral(" Horas e ")) + minutos;
}

QString RetornaPeriodoPorExtenso(const QDate& DataFim, const QDate& DataInicio)
{
    // Whole calendar years, then whole calendar months, then the days left: counting year
    // lengths from the start's year put a leap day in spans that do not hold it (exactly two
    // years from 1 March 2024 read "1 Ano e 11 Meses").
    const QDate inicio = std::min(DataInicio, DataFim);
    const QDate fim = std::max(DataInicio, DataFim);
    int anos = fim.year() - inicio.year();
    if (anos > 0 && inicio.addYears(anos) > fim)
        --anos;
    const QDate aposAnos = inicio.addYears(anos);
    int meses = (fim.year() - aposAnos.year()) * 12 + fim.month() - aposAnos.month();
    if (meses > 0 && aposAnos.addMonths(meses) > fim)
        --meses;
    const qint64 n = aposAnos.addMonths(meses).daysTo(fim);

    const QString textoMeses = numero(meses) + (meses == 1 ? QStringLiteral(" Mês") : QStringLiteral(" Meses"));
    if (anos == 0) {
        if (meses > 0)
            return textoMeses;
        return numero(n) + (n > 1 ? QStringLiteral(" Dias") : QStringLiteral(" Dia"));
    }
    if (meses == 0)
        return numero(anos) + (anos == 1 ? QStringLiteral(" Ano") : QStringLiteral(" Anos"));
    return numero(anos) + (anos == 1 ? QStringLiteral(" Ano e ") : QStringLiteral(" Anos e ")) + textoMeses;
}

QString RetornaTempoDecorrido(const QDate& Data, bool MostraAnos, bool MostraMeses, bool MostraDias)
{
    // A month is the average Gregorian month of 30.4375 days.
    constexpr double DiasPorMes = 30.4375;
    const QDateTime agora = Clock::local();
    int anos = 0;
    int meses = 0;
    if (Data < agora.date()) {
        meses = int(std::fabs(diasFracionados(Data.startOfDay(), agora)) / DiasPorMes);
        if (meses > 12) {
            anos = meses / 12;
            meses %= 12;
        }
    }
    const QDate base = Data.addMonths(12 * anos).addMonths(meses);

    QString texto;
    if (anos > 0 && MostraAnos)
        texto = numero(anos) + (anos == 1 ? QStringLiteral(" ano ") : QStringLiteral(" anos "));
    if (meses > 0 && MostraMeses)
        texto += numero(meses) + (meses == 1 ? QStringLiteral(" mes ") : QStringLiteral(" meses "));

    const int dias = int(std::fabs(diasFracionados(base.startOfDay(), agora)));
    if (dias > 0 && MostraDias) {
        const QString textoDias = numero(dias) + (dias == 1 ? QStringLiteral(" dia") : QStringLiteral(" dias"));
        texto = texto.isEmpty() ? textoDias : texto + QStringLiteral(" e ") + textoDias;
    }
    return texto;
}

// ---- Texts and checks ----------------------------------------------------------------

QString RemoveAcentos(const QString& Texto)
{
    QString r = Texto;
    for (QChar& c : r) {
        const qsizetype i = acentuadas().indexOf(c);
        if (i >= 0)
            c = semAcento().at(i);
    }
    return r;
}

bool TemAcento(const QString& Texto)
{
    for (const QChar c : Texto) {
        if (acentuadas().contains(c))
            return true;
    }
    return false;
}

QString CodificaAcentosHTML(const QString& Texto)
{
    QString r = Texto;
    for (const auto& e : kEntidades)
        r.replace(e.letra, QLatin1String(e.referencia));
    return r;
}

QString DecodificaAcentosHTML(const QString& Texto)
{
    QString r = Texto;
    for (const auto& e : kEntidades)
        r.replace(QLatin1String(e.referencia), QString(e.letra), Qt::CaseSensitive);
    return r;
}

QString RemoveEspacos(const QString& Texto)
{
    QString r = Texto;
    r.remove(QLatin1Char(' '));
    return r;
}

QString SomenteDigitos(const QString& Texto)
{
    QString r;
    for (const QChar c : Texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    }
    return r;
}

QString RetornaPrimeiroNome(const QString& Nome)
{
    const qsizetype i = Nome.indexOf(QLatin1Char(' '));
    return i <= 0 ? Nome : Nome.left(i);
}

QString RetornaSobrenome(const QString& Nome)
{
    // Words are split at blanks; a part in double quotes is one word ("" inside it is a quote).
    QStringList palavras;
    qsizetype p = 0;
    const qsizetype n = Nome.size();
    while (p < n && ehBranco(Nome.at(p)))
        ++p;
    while (p < n) {
        QString palavra;
        if (Nome.at(p) == QLatin1Char('"')) {
            ++p;
            while (p < n) {
                if (Nome.at(p) == QLatin1Char('"')) {
                    if (p + 1 < n && Nome.at(p + 1) == QLatin1Char('"')) {
                        palavra += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                palavra += Nome.at(p++);
            }
        } else {
            const qsizetype inicio = p;
            while (p < n && !ehBranco(Nome.at(p)))
                ++p;
            palavra = Nome.mid(inicio, p - inicio);
        }
        palavras << palavra;
        while (p < n && ehBranco(Nome.at(p)))
            ++p;
    }
    if (palavras.isEmpty())
        return {};
    const QString ultima = palavras.last();
    return ultima == RetornaPrimeiroNome(Nome) ? QString() : ultima;
}

bool EmailInvalido(const QString& Email)
{
    const qsizetype arroba = Email.indexOf(QLatin1Char('@'));
    if (arroba <= 0)
        return true;
    const QString dominio = Email.mid(arroba + 1);
    const qsizetype ponto = dominio.indexOf(QLatin1Char('.'));
    return ponto <= 0 || ponto == dominio.size() - 1;
}

bool ValidaCNPJ(const QString& CNPJ)
{
    if (CNPJ.size() != 14)
        return false;
    for (const QChar c : CNPJ)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw platform::Error(QStringLiteral("'%1' não é um valor inteiro válido").arg(c));
    return hosted::CNPJValido(CNPJ);
}

QColor CorHtmlParaTColor(const QString& Cor)
{
    static const QRegularExpression re(QStringLiteral("^#?([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})$"));
    const auto m = re.match(Cor.trimmed());
    if (!m.hasMatch())
        throw platform::Error(QStringLiteral("'%1' não é uma cor válida").arg(Cor));
    return QColor(m.captured(1).toInt(nullptr, 16), m.captured(2).toInt(nullptr, 16), m.captured(3).toInt(nullptr, 16));
}

QString RetornaMD5(const QString& Texto)
{
    return platform::sys::text::md5Hex(Texto);
}

// ---- Random and unique values ----------------------------------------------------------

QString GeraTextoAleatorio(int Tamanho, bool Minusculas, bool Maiusculas, bool Digitos)
{
    QString conjunto;
    if (Minusculas)
        conjunto += QStringLiteral("abcdefghijklmnopqrstuvxwy");
    if (Maiusculas)
        conjunto += QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVXWY");
    if (Digitos)
        conjunto += QStringLiteral("1234567890");
    if (conjunto.isEmpty() || Tamanho <= 0)
        return {};
    garanteSodium();
    QString r;
    r.reserve(Tamanho);
    for (int i = 0; i < Tamanho; ++i)
        r += conjunto.at(randombytes_uniform(uint32_t(conjunto.size())));
    return r;
}

int GeraNumeroAleatorio()
{
    garanteSodium();
    return int(randombytes_uniform(1u << 24));
}

QString GeraCodigoUnico(bool Hexadecimal)
{
    static std::mutex guarda;
    static qint64 ultimo = 0;

    const QDateTime agora = Clock::local();
    const qint64 dias = QDate(1899, 12, 30).daysTo(agora.date());
    // One unit is 1/100,000,000 of a day: 108 ms make 125 units.
    qint64 codigo = dias * 100'000'000 + qint64(agora.time().msecsSinceStartOfDay()) * 125 / 108;
    {
        const std::lock_guard<std::mutex> trava(guarda);
        if (codigo <= ultimo)
            codigo = ultimo + 1;
        ultimo = codigo;
    }
    if (Hexadecimal)
        return QString::number(codigo, 16).toUpper().rightJustified(14, QLatin1Char('0'));
    return QString::number(codigo);
}

// ---- Passwords -----------------------------------------------------------------------------

static_assert(crypto_pwhash_argon2id_STRBYTES == TamanhoMaximoHashSenha + 1,
              "Usuario.Senha must hold the whole hash text");

namespace {
std::atomic<CustoHashSenha> custoHashSenha{CustoHashSenha::Interativo};

struct LimitesHash {
    unsigned long long operacoes;
    size_t memoria;
};
LimitesHash limitesHash()
{
    if (custoHashSenha.load() == CustoHashSenha::MinimoDosTestes)
        return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
    return {crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE, crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE};
}
} // namespace

void DefineCustoHashSenha(CustoHashSenha Custo)
{
    custoHashSenha.store(Custo);
}

CustoHashSenha CustoHashSenhaAtual()
{
    return custoHashSenha.load();
}

QString CriptografaSenha(const QString& Texto)
{
    garanteSodium();
    QByteArray senha = Texto.trimmed().toUtf8();
    char hash[crypto_pwhash_argon2id_STRBYTES];
    const LimitesHash limites = limitesHash();
    const int r = crypto_pwhash_argon2id_str(hash, senha.constData(), quint64(senha.size()), limites.operacoes,
                                             limites.memoria);
    sodium_memzero(senha.data(), size_t(senha.size()));
    if (r != 0)
        throw platform::Error(QStringLiteral("Não foi possível proteger a senha (memória insuficiente)."));
    return QString::fromLatin1(hash);
}

namespace {
// A hash of a password nobody knows, checked in place of an empty or malformed stored
// text: every failed check costs the same, so the time taken tells nothing about the
// account (no user, no password, a damaged one).
const QByteArray& hashSemSenha()
{
    static const QByteArray hash = CriptografaSenha(GeraTextoAleatorio(20, true, true, true)).toLatin1();
    return hash;
}
std::atomic<quint64> verificacoesDeSenha{0};
} // namespace

quint64 VerificacoesDeSenha()
{
    return verificacoesDeSenha.load();
}

bool ConfereSenha(const QString& Digitada, const QString& Armazenada)
{
    garanteSodium();
    QByteArray hash = Armazenada.toLatin1();
    const bool utilizavel = !Armazenada.isEmpty() && Armazenada.size() <= TamanhoMaximoHashSenha
        && QString::fromLatin1(hash) == Armazenada
        && crypto_pwhash_str_needs_rehash(hash.constData(), limitesHash().operacoes, limitesHash().memoria) != -1;
    if (!utilizavel)
        hash = hashSemSenha();
    QByteArray senha = Digitada.trimmed().toUtf8();
    const bool confere = crypto_pwhash_str_verify(hash.constData(), senha.constData(), quint64(senha.size())) == 0;
    ++verificacoesDeSenha;
    sodium_memzero(senha.data(), size_t(senha.size()));
    return utilizavel && confere;
}
