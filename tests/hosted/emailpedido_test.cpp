// Queued e-mails of any text (EmailPedido): stored with their files in the caller's
// transaction or not at all, refused whole on a bad address, name or size, and sent once by
// the mail jobs with the files as MIME attachments, retried and given up like the others.
#include "support/TestDatabase.h"
#include "support/TestServices.h"

#include "hosted/EmailPedido.h"
#include "hosted/ServicoEmails.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using kvtest::DatabaseTest;
using platform::net::MailMessage;
using platform::net::SmtpAccount;

namespace {

class EmailPedidoTest : public DatabaseTest {
protected:
    kvtest::TestDatabaseOptions options() const override { return {.migrate = true}; }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        marca = QString::number(QDateTime::currentMSecsSinceEpoch());
        empresa = db().insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"),
                                         {{"NomeFantasia", QStringLiteral("Vidros e Cia")}});
        if (!qEnvironmentVariableIsEmpty("KV_TEST_SMTP")) {
            conta.host = kvtest::serviceHost("KV_TEST_SMTP");
            conta.port = kvtest::servicePort("KV_TEST_SMTP");
            conta.user = kvtest::service("KV_TEST_SMTP_USER");
            conta.password = kvtest::service("KV_TEST_SMTP_PASSWORD");
            conta.caFile = kvtest::service("KV_TEST_SMTP_CA");
            conta.timeoutSeconds = 20;
        }
    }

    QString endereco(const char* nome) const { return QStringLiteral("%1-%2@kavelta.test").arg(QString::fromLatin1(nome), marca); }

    hosted::NovoEmailPedido pedidoComAnexos() const
    {
        hosted::NovoEmailPedido p;
        p.empresaID = empresa;
        p.para = {endereco("para")};
        p.cc = {endereco("copia").toUpper()};
        p.cco = {endereco("oculta"), endereco("oculta")};
        p.assunto = QStringLiteral("Perfil de Ana Souza");
        p.html = QStringLiteral("<HTML><BODY>Olá <b>Ana</b>,<br>segue o perfil &lt;anexo&gt;.<ul><li>Gráfico</li></ul></BODY></HTML>");
        p.anexos << hosted::AnexoEmailPedido{QStringLiteral("Perfil Ana Souza.pdf"), QStringLiteral("application/pdf"),
                                             QByteArray("%PDF-1.4\n\x01\x02\xff fim", 17)}
                 << hosted::AnexoEmailPedido{QStringLiteral("gráfico.png"), {}, QByteArray(3000, 'x')};
        return p;
    }

    int conta_(const char* tabela) { return db().scalar(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt(); }

    hosted::ServicoEmails capturando()
    {
        hosted::ServicoEmails s(db(), SmtpAccount{}, {.maxTentativas = 3, .atrasoInicialMinutos = 5});
        s.defineEnvio([this](const SmtpAccount&, const MailMessage& m) {
            if (recusa > 0) {
                --recusa;
                throw platform::Error(QStringLiteral("Servidor indisponível."));
            }
            enviadas << m;
        });
        return s;
    }

    QString marca;
    qint64 empresa = 0;
    SmtpAccount conta;
    QList<MailMessage> enviadas;
    int recusa = 0;
};

TEST_F(EmailPedidoTest, PedidoEAnexosSoFicamQuandoATransacaoDoChamadorConfirma)
{
    {
        platform::db::Transaction t(db());
        hosted::EnfileiraEmailPedido(db(), pedidoComAnexos());
        // no commit: the caller's work failed
    }
    EXPECT_EQ(conta_("EmailPedido"), 0);
    EXPECT_EQ(conta_("EmailPedidoAnexo"), 0);

    platform::db::Transaction t(db());
    const qint64 id = hosted::EnfileiraEmailPedido(db(), pedidoComAnexos());
    t.commit();
    const auto r = db().records(QStringLiteral("select Para, CC, CCO, Assunto, Enviado, EmpresaID, CorpoTexto from EmailPedido where EmailPedidoID = :id"),
                                {{"id", id}});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.first().value(0).toString(), endereco("para"));
    EXPECT_EQ(r.first().value(1).toString(), endereco("copia"));    // normalised
    EXPECT_EQ(r.first().value(2).toString(), endereco("oculta"));   // repeated once
    EXPECT_EQ(r.first().value(4).toInt(), 0);
    EXPECT_EQ(r.first().value(5).toLongLong(), empresa);
    EXPECT_EQ(r.first().value(6).toString(), QStringLiteral("Olá Ana,\nsegue o perfil <anexo>.\n- Gráfico\n"));
    const auto anexos = db().records(QStringLiteral("select NomeArquivo, TipoConteudo, Arquivo from EmailPedidoAnexo "
                                                    "where EmailPedidoID = :id order by Ordem"), {{"id", id}});
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_EQ(anexos[0].value(0).toString(), QStringLiteral("Perfil Ana Souza.pdf"));
    EXPECT_EQ(anexos[0].value(2).toByteArray(), QByteArray("%PDF-1.4\n\x01\x02\xff fim", 17));
    EXPECT_EQ(anexos[1].value(1).toString(), QStringLiteral("application/octet-stream"));
}

TEST_F(EmailPedidoTest, PedidoInvalidoERecusadoSemGravarNada)
{
    const struct {
        const char* caso;
        std::function<void(hosted::NovoEmailPedido&)> muda;
        QString mensagem;
    } casos[] = {
        {"endereço inválido", [](auto& p) { p.cc << QStringLiteral("rh@"); }, QStringLiteral("O e-mail \"rh@\" em \"Com Cópia\" não é válido.")},
        {"quebra de linha", [this](auto& p) { p.para = {endereco("a") + QStringLiteral("\r\nBcc: x@kavelta.test")}; }, {}},
        {"dois num campo", [this](auto& p) { p.para = {endereco("a") + QStringLiteral(", ") + endereco("b")}; }, {}},
        {"sem destinatário", [](auto& p) { p.para.clear(); p.cc = {QStringLiteral("  ")}; p.cco.clear(); },
         QStringLiteral("Informe pelo menos um destinatário para o e-mail.")},
        {"sem assunto", [](auto& p) { p.assunto = QStringLiteral(" \n "); }, QStringLiteral("O e-mail não tem assunto.")},
        {"sem texto", [](auto& p) { p.html.clear(); }, QStringLiteral("O e-mail não tem texto.")},
        {"sem empresa", [](auto& p) { p.empresaID = 0; }, {}},
        {"anexo com pasta", [](auto& p) { p.anexos[0].nomeArquivo = QStringLiteral("../../etc/passwd"); }, {}},
        {"anexo sem nome", [](auto& p) { p.anexos[1].nomeArquivo = QStringLiteral(" "); }, {}},
        {"tipo com quebra", [](auto& p) { p.anexos[0].tipoConteudo = QStringLiteral("text/plain\r\nX: y"); }, {}},
        {"anexos grandes", [](auto& p) { p.anexos[1].conteudo = QByteArray(hosted::TamanhoMaximoAnexosEmail, 'x'); },
         QStringLiteral("Os anexos do e-mail passam de 20 MB.")},
        {"nome de anexo longo", [](auto& p) { p.anexos[0].nomeArquivo = QString(252, QChar(u'ã')) + QStringLiteral(".pdf"); },
         QStringLiteral("O nome do anexo \"") + QString(252, QChar(u'ã')) + QStringLiteral(".pdf\" passa de 255 caracteres (tem 256).")},
    };
    for (const auto& c : casos) {
        hosted::NovoEmailPedido p = pedidoComAnexos();
        c.muda(p);
        try {
            hosted::EnfileiraEmailPedido(db(), p);
            ADD_FAILURE() << c.caso << ": aceito";
        } catch (const platform::Error& e) {
            if (!c.mensagem.isEmpty()) {
                EXPECT_EQ(e.message(), c.mensagem) << c.caso;
            }
        }
        EXPECT_EQ(conta_("EmailPedido"), 0) << c.caso;
        EXPECT_EQ(conta_("EmailPedidoAnexo"), 0) << c.caso;
    }
    // A name of exactly 255 characters passes, whole.
    hosted::NovoEmailPedido longo = pedidoComAnexos();
    longo.anexos[0].nomeArquivo = QString(251, QChar(u'ã')) + QStringLiteral(".pdf");
    const qint64 comNomeLongo = hosted::EnfileiraEmailPedido(db(), longo);
    EXPECT_EQ(db().scalar(QStringLiteral("select NomeArquivo from EmailPedidoAnexo where EmailPedidoID = :id and Ordem = 1"),
                          {{"id", comNomeLongo}})
                  .toString(),
              longo.anexos[0].nomeArquivo);
    // Blind copies alone are enough.
    hosted::NovoEmailPedido p = pedidoComAnexos();
    p.para.clear();
    p.cc.clear();
    EXPECT_GT(hosted::EnfileiraEmailPedido(db(), p), 0);
}

TEST_F(EmailPedidoTest, ExecutorEnviaUmaVezComOsAnexosNaOrdem)
{
    const qint64 id = hosted::EnfileiraEmailPedido(db(), pedidoComAnexos());
    auto servico = capturando();
    EXPECT_EQ(servico.Executa(pinnedNow()).enviados, 1);
    ASSERT_EQ(enviadas.size(), 1);
    const MailMessage& m = enviadas.first();
    EXPECT_EQ(m.to, QStringList{endereco("para")});
    EXPECT_EQ(m.cc, QStringList{endereco("copia")});
    EXPECT_EQ(m.bcc, QStringList{endereco("oculta")});
    EXPECT_EQ(m.subject, QStringLiteral("Perfil de Ana Souza"));
    EXPECT_EQ(m.html, pedidoComAnexos().html);
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Olá Ana,")));
    ASSERT_EQ(m.attachments.size(), 2);
    EXPECT_EQ(m.attachments[0].fileName, QStringLiteral("Perfil Ana Souza.pdf"));
    EXPECT_EQ(m.attachments[0].mimeType, QByteArray("application/pdf"));
    EXPECT_EQ(m.attachments[0].data, QByteArray("%PDF-1.4\n\x01\x02\xff fim", 17));
    EXPECT_EQ(m.attachments[1].fileName, QStringLiteral("gráfico.png"));
    EXPECT_EQ(m.attachments[1].data.size(), 3000);
    EXPECT_EQ(db().scalar(QStringLiteral("select Enviado from EmailPedido where EmailPedidoID = :id"), {{"id", id}}).toInt(), 1);
    EXPECT_FALSE(db().scalar(QStringLiteral("select DataEnvio from EmailPedido where EmailPedidoID = :id"), {{"id", id}}).isNull());
    EXPECT_EQ(servico.Executa(pinnedNow().addDays(1)).enviados, 0);
    EXPECT_EQ(enviadas.size(), 1);
}

TEST_F(EmailPedidoTest, FalhaTentaDeNovoEDesisteComOMotivo)
{
    const qint64 volta = hosted::EnfileiraEmailPedido(db(), pedidoComAnexos());
    auto servico = capturando();
    const QDateTime t0 = pinnedNow();
    recusa = 1;
    hosted::ResultadoEnvio r = servico.EnviaEmailPedidos(t0);
    EXPECT_EQ(r.falhas, 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select Tentativas from EmailPedido where EmailPedidoID = :id"), {{"id", volta}}).toInt(), 1);
    EXPECT_EQ(servico.EnviaEmailPedidos(t0.addSecs(4 * 60)).enviados, 0);   // not before its delay
    EXPECT_EQ(servico.EnviaEmailPedidos(t0.addSecs(5 * 60)).enviados, 1);
    EXPECT_EQ(enviadas.size(), 1);

    const qint64 desiste = hosted::EnfileiraEmailPedido(db(), pedidoComAnexos());
    recusa = 100;
    for (int minutos : {0, 5, 15, 60})
        servico.EnviaEmailPedidos(t0.addSecs(60 * minutos));
    const auto linha = db().records(QStringLiteral("select Enviado, Tentativas, Erro from EmailPedido where EmailPedidoID = :id"),
                                    {{"id", desiste}});
    EXPECT_EQ(linha.first().value(0).toInt(), 3);
    EXPECT_EQ(linha.first().value(1).toInt(), 3);
    EXPECT_EQ(linha.first().value(2).toString(), QStringLiteral("Servidor indisponível."));
}

TEST_F(EmailPedidoTest, AnexosChegamPeloServidorDeEmail)
{
    KV_REQUIRE_SERVICE("KV_TEST_SMTP");
    hosted::EnfileiraEmailPedido(db(), pedidoComAnexos());
    hosted::ServicoEmails servico(db(), conta);
    ASSERT_EQ(servico.EnviaEmailPedidos(pinnedNow()).enviados, 1);

    QStringList recebidos;
    const QDir spool(kvtest::service("KV_TEST_SMTP_SPOOL"));
    for (const QString& nome : spool.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile envelope(spool.filePath(nome));
        QFile mensagem(spool.filePath(nome.chopped(5) + QStringLiteral(".eml")));
        if (envelope.open(QIODevice::ReadOnly) && envelope.readAll().contains(endereco("oculta").toUtf8())
            && mensagem.open(QIODevice::ReadOnly))
            recebidos << QString::fromLatin1(mensagem.readAll());
    }
    ASSERT_EQ(recebidos.size(), 1);
    const QString eml = recebidos.first();
    EXPECT_FALSE(eml.contains(endereco("oculta")));   // blind copies only in the envelope
    EXPECT_TRUE(eml.contains(QStringLiteral("Content-Type: application/pdf")));
    EXPECT_TRUE(eml.contains(QStringLiteral("Content-Disposition: attachment")));
    EXPECT_TRUE(eml.contains(QStringLiteral("Perfil Ana Souza.pdf")));
    EXPECT_TRUE(eml.contains(QString::fromLatin1(QByteArray("%PDF-1.4\n\x01\x02\xff fim", 17).toBase64())));
    EXPECT_TRUE(eml.contains(QString::fromLatin1(QByteArray(3000, 'x').toBase64().left(76))));
}

TEST(TextoDeHtml, LinhasDeQuebrasParagrafosEItensSemMarcas)
{
    const struct {
        const char* html;
        const char* texto;
    } casos[] = {
        {"<p>Um</p><p>Dois</p>", "Um\nDois\n"},
        {"A<br>B<BR/>C", "A\nB\nC\n"},
        {"<ul><li>x</li><li>y</li></ul>", "- x\n- y\n"},
        {"Itens:<br><ul><li>x</li><br><li>y</li><br></ul><br>Fim", "Itens:\n- x\n- y\n\nFim\n"},
        {"<head><style>p{color:red}</style></head><b>T&amp;C &lt;b&gt; &#233;&#x41;&nbsp;fim</b>", "T&C <b> éA fim\n"},
        {"linha\r\nquebrada", "linha quebrada\n"},
        {"&bogus; &#0;", "&bogus; &#0;\n"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(hosted::TextoDeHtml(QString::fromUtf8(c.html)), QString::fromUtf8(c.texto)) << c.html;
}

} // namespace
