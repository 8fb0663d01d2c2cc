#include "Varredura.h"

#include "hosted/CriaItensFolhaPagamentoExemplo.h"
#include "platform/report/Preview.h"
#include "platform/sys/Settings.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>

#include <memory>

namespace kvtest {

namespace {

// Words of payroll items and company names: capitals with accents are the widest texts a
// report meets.
const char* const kPalavras[] = {"PRÊMIO", "ASSIDUIDADE", "WMW", "(BONIFICAÇÃO)", "CONTRIBUIÇÃO", "ASSISTENCIAL",
                                 "ADICIONAL", "NOTURNO", "INSALUBRIDADE", "MÁXIMA", "PERICULOSIDADE", "DESCANSO",
                                 "SEMANAL", "REMUNERADO", "SOBRE", "HORAS", "EXTRAORDINÁRIAS", "PARTICIPAÇÃO", "NOS",
                                 "LUCROS", "E", "RESULTADOS"};
const char* const kNomes[] = {"Wilhelmina", "Maria", "da", "Conceição", "Guimarães", "Albuquerque", "Mendonça",
                              "Vasconcellos", "de", "Bragança", "Magalhães", "Montenegro", "Wanderley"};

template <size_t N>
QString palavras(const char* const (&lista)[N], int n, const QString& inicio)
{
    QString t = inicio;
    for (size_t i = 0; t.size() < n; ++i)
        t += (t.isEmpty() || t.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" ")) + QString::fromUtf8(lista[i % N]);
    return t.left(n).trimmed();
}

namespace keys = platform::sys::keys;
const char* const kRodape[] = {keys::ReportIssuerName, keys::ReportIssuerWeb, keys::ReportIssuerSlogan};

} // namespace

platform::report::Document paginas(platform::report::PreviewWindow* previa)
{
    if (!previa)
        return platform::report::Document();
    std::unique_ptr<platform::report::PreviewWindow> dono(previa);
    return dono->document();
}

QString Varredura::texto(int n, const QString& inicio) const
{
    return vazios() ? QString() : palavras(kPalavras, n, inicio);
}

QString Varredura::nome(int n, const QString& inicio) const
{
    return vazios() ? inicio.trimmed() : palavras(kNomes, n, inicio);
}

platform::Money Varredura::valor() const
{
    return vazios() ? platform::Money() : platform::Money::fromDecimalText(QStringLiteral("1234567890.12")).value();
}

QDate Varredura::data(const QDate& d) const
{
    return vazios() ? QDate() : d;
}

QImage Varredura::logo() const
{
    if (vazios())
        return {};
    QImage i(1600, 220, QImage::Format_RGB32);
    QPainter p(&i);
    QLinearGradient g(0, 0, i.width(), 0);
    g.setColorAt(0, QColor(20, 60, 140));
    g.setColorAt(1, QColor(220, 120, 30));
    p.fillRect(i.rect(), g);
    return i;
}

QByteArray Varredura::logoJpeg() const
{
    const QImage i = logo();
    if (i.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    i.save(&buffer, "JPEG", 80);
    return bytes;
}

QList<Varredura::Lancamento> Varredura::lancamentos() const
{
    using platform::Money;
    const Money zero;
    if (vazios())
        return {{1, QStringLiteral(""), zero, zero, zero}}; // the column takes no null
    const Money trinta = Money::fromWhole(30);
    QList<Lancamento> l{{1, QStringLiteral("SALÁRIO"), trinta, valor(), zero},
                        {50, texto(150, QStringLiteral("PRÊMIO ASSIDUIDADE (BONIFICAÇÃO) ")), valor(), valor(), zero},
                        {51, QStringLiteral("PRÊMIO ASSIDUIDADE (BONIFICAÇÃO)"), Money::fromWhole(1), valor(), zero}};
    for (const hosted::ItemFolhaExemplo& item : hosted::ItensFolhaPagamentoExemplo())
        l.append({item.Codigo, QString::fromUtf8(item.Descricao),
                  item.TipoValor == 'P' ? Money::fromDecimalText(QString::number(item.ValorReferencia)).value() : valor(), zero,
                  valor()});
    l.append({999999, texto(150, QStringLiteral("DESCONTO ")), valor(), zero, valor()});
    return l;
}

qint64 Varredura::folhaConfirmada(int pessoa, const QDate& referencia, const QList<Lancamento>& linhas)
{
    const QVariant v = valor().toDatabase();
    const QVariant periodo = db().scalar(QStringLiteral("SELECT MAX(ColaboradorAdmissaoRescisaoID) FROM ColaboradorAdmissaoRescisao "
                                                        "WHERE ColaboradorID = :c AND DataRescisao IS NULL"),
                                         {{"c", pessoa}});
    const qint64 id = db().insertReturningId(
        QStringLiteral("FolhaPagamento"), QStringLiteral("FolhaPagamentoID"),
        {{"ColaboradorID", pessoa}, {"Referencia", referencia}, {"ColaboradorAdmissaoRescisaoID", periodo},
         {"SalarioBase", v}, {"TotalVencimento", v}, {"TotalDesconto", v}, {"SalarioLiquido", v}, {"BaseFGTS", v},
         {"BaseINSS", v}, {"FGTS", v}, {"BaseIRRF", v}, {"FaixaIRRF", vazios() ? QStringLiteral("0") : QStringLiteral("27.5")},
         {"Validado", 1}, {"Demissao", 0}, {"AvisoPrevio", v}, {"MultaFGTS", v}, {"FeriasProporcional", v},
         {"DecimoTerceiroProporcional", v}, {"Multa", v}, {"OutrosEncargos", v}});
    for (const Lancamento& l : linhas)
        db().insertReturningId(QStringLiteral("FolhaPagamentoDetalhe"), QStringLiteral("FolhaPagamentoDetalheID"),
                               {{"FolhaPagamentoID", id}, {"Codigo", l.Codigo}, {"Descricao", l.Descricao},
                                {"ValorReferencia", l.ValorReferencia.toDatabase()}, {"Vencimento", l.Vencimento.toDatabase()},
                                {"Desconto", l.Desconto.toDatabase()}, {"Desconta", l.Desconto.isZero() ? 0 : 1}});
    return id;
}

void Varredura::SetUp()
{
    ColaboradoresTest::SetUp();
    if (HasFatalFailure())
        return;
    const bool longos = !vazios();
    // The company: every text as long as its column, the town of the longest name; or
    // nothing but its names.
    const auto cidade = db().records(QStringLiteral("SELECT CidadeID, EstadoID FROM Cidade ORDER BY LENGTH(Cidade) DESC, CidadeID LIMIT 1"));
    const auto ou = [&](const QVariant& v) { return longos ? v : QVariant(); };
    db().execute(QStringLiteral("UPDATE Empresa SET NomeFantasia = :NomeFantasia, RazaoSocial = :RazaoSocial, CNPJ = :CNPJ, "
                                "Endereco = :Endereco, Numero = :Numero, Bairro = :Bairro, CEP = :CEP, Telefone = :Telefone, "
                                "Email = :Email, WebSite = :WebSite, Contato = :Contato, EstadoID = :EstadoID, "
                                "CidadeID = :CidadeID, Logotipo = :Logotipo WHERE EmpresaID = :EmpresaID"),
                 {{"NomeFantasia", longos ? texto(120, QStringLiteral("INDÚSTRIA ")) : QStringLiteral("Kavelta Matriz")},
                  {"RazaoSocial", longos ? texto(150, QStringLiteral("INDÚSTRIA E COMÉRCIO ")) : QStringLiteral("Kavelta Matriz")},
                  {"CNPJ", ou(QStringLiteral("11222333000181"))},
                  {"Endereco", ou(texto(150, QStringLiteral("AVENIDA ")))},
                  {"Numero", ou(QStringLiteral("12345 BLOCO B SALA 1201"))},
                  {"Bairro", ou(texto(120, QStringLiteral("JARDIM ")))},
                  {"CEP", ou(QStringLiteral("30110-000"))},
                  {"Telefone", ou(QStringLiteral("(31) 99999-9999"))},
                  {"Email", ou(QStringLiteral("departamento.pessoal.recursos.humanos.administracao.financeira@") + QString(40, QLatin1Char('w'))
                               + QStringLiteral(".com.br"))},
                  {"WebSite", ou(QStringLiteral("https://www.") + QString(100, QLatin1Char('w')) + QStringLiteral(".com.br"))},
                  {"Contato", ou(nome(120, QStringLiteral("Contato ")))},
                  {"EstadoID", ou(cidade.value(0).value(1))},
                  {"CidadeID", ou(cidade.value(0).value(0))},
                  {"Logotipo", longos ? QVariant(logoJpeg()) : QVariant(QMetaType(QMetaType::QByteArray))},
                  {"EmpresaID", empresa}});
    // The people of the session company: long names and job title, or no title and no
    // birth date.
    db().execute(QStringLiteral("UPDATE Titulo SET Titulo = :t WHERE TituloID = :id"),
                 {{"t", longos ? texto(120, QStringLiteral("ANALISTA ")) : QStringLiteral("Analista")}, {"id", titulo}});
    const std::pair<int, const char*> gente[] = {{pessoas.ana, "Ana "}, {pessoas.bruno, "Bruno "}, {pessoas.carla, "Carla "},
                                                 {pessoas.daniel, "Daniel "}, {pessoas.hugo, "Hugo "}};
    for (const auto& [id, primeiro] : gente)
        db().execute(QStringLiteral("UPDATE Colaborador SET Nome = :n, DataNascimento = :d, TituloID = :t WHERE ColaboradorID = :id"),
                     {{"n", longos ? nome(120, QString::fromUtf8(primeiro)) : QVariant(QString::fromUtf8(primeiro).trimmed())},
                      {"d", longos ? QVariant(QDate(1990, 5, 17)) : QVariant(QMetaType(QMetaType::QDate))},
                      {"t", longos ? QVariant(titulo) : QVariant(QMetaType(QMetaType::Int))},
                      {"id", id}});
    // The issuer's lines of the report footers.
    for (const char* chave : kRodape) {
        if (longos)
            platform::sys::Settings::setValue(QString::fromLatin1(chave), texto(150, QStringLiteral("GRUPO ")));
        else
            platform::sys::Settings::remove(QString::fromLatin1(chave));
    }
}

void Varredura::TearDown()
{
    for (const char* chave : kRodape)
        platform::sys::Settings::remove(QString::fromLatin1(chave));
    ColaboradoresTest::TearDown();
}

} // namespace kvtest
