// Mailing a person's profile files: the list (the two reports, then the released files of
// that very analysis of the company), the subject and the message by the number of files,
// and the sending: the files made or downloaded over HTTPS, queued once with their bytes,
// sent once by the mail runner through the local SMTP server; a failed download refuses
// the sending and leaves nothing queued nor on disk.
#include "support/Ambiente.h"
#include "support/AcessoLogin.h"
#include "support/Perfis.h"
#include "support/TestServices.h"

#include "core/uRegistro.h"
#include "employees/RegistroColaboradores.h"
#include "employees/registro/dialogos/ufrmColaboradorEmail.h"
#include "hosted/ServicoEmails.h"
#include "platform/net/Smtp.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Mensagem.h"
#include "profiles/RegistroPerfis.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>

namespace {

using platform::ui::Icone;
using platform::ui::MensagemScript;

class ColaboradorEmailTest : public kvtest::PerfisTest {
protected:
    void SetUp() override
    {
        PerfisTest::SetUp();
        // The two reports of the list are the profiles' (made through the registry).
        RegistraPerfis();
        analise = criaAnalise(empresa, pessoas.ana, {8, 1, 6, 3});
    }
    // A pessoa of 0 stands for Ana. The company passed is the session's in each call, so a test
    // can pair an analysis with the wrong person or company. The dialog is shown without exec(),
    // which leaves the test free to click and then read result().
    std::unique_ptr<TfrmColaboradorEmail> abre(int analiseID, int pessoa = 0, const QString& nome = QStringLiteral("Ana Contratada"))
    {
        auto f = std::make_unique<TfrmColaboradorEmail>(nullptr, analiseID, empresa, pessoa ? pessoa : pessoas.ana, nome,
                                                        QString());
        f->show();
        return f;
    }
    static QStringList itens(const TfrmColaboradorEmail& f)
    {
        QStringList l;
        for (int i = 0; i < f.clbArquivos->count(); ++i)
            l << f.clbArquivos->item(i)->text();
        return l;
    }
    // Checks the items whose text is exactly this one. A text that matches none changes nothing
    // and raises no failure, so it must be spelled as the list shows it.
    static void marca(TfrmColaboradorEmail& f, const QString& texto)
    {
        for (int i = 0; i < f.clbArquivos->count(); ++i)
            if (f.clbArquivos->item(i)->text() == texto)
                f.clbArquivos->item(i)->setCheckState(Qt::Checked);
    }
    // Counts the whole table, whatever the company, so a request queued for the wrong one would be
    // noticed too.
    int pedidos() { return db().scalar(QStringLiteral("select count(*) from EmailPedido")).toInt(); }
    // The PDFs now in the program's temporary folder. The tests expect none after a sending, a
    // refusal or a failure, so any file left there by something else would also make them fail.
    QStringList temporarios() const
    {
        return QDir(platform::sys::Paths::tempDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    int analise = 0;
};

TEST_F(ColaboradorEmailTest, ListaSoDaAnaliseDaEmpresaComArquivosLiberados)
{
    MensagemScript mensagens;
    criaArquivo(analise, QStringLiteral("RC - Resumo Comportamental"), true);
    criaArquivo(analise, QStringLiteral("TC - Tendência Comportamental"), false);
    criaArquivo(analise, QStringLiteral("GN - Gráfico Néxico"), true);
    auto f = abre(analise);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Enviar Email ao Colaborador"));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblColaborador"))->text(), QStringLiteral("Colaborador: Ana Contratada"));
    // The two reports come first, then the released files. TC was created as not released and must
    // be missing.
    EXPECT_EQ(itens(*f), (QStringList{QStringLiteral("TR - Tratativa Comportamental"), QStringLiteral("RP - Resumo do Perfil"),
                                      QStringLiteral("RC - Resumo Comportamental"), QStringLiteral("GN - Gráfico Néxico")}));
    EXPECT_EQ(f->clbArquivos->item(0)->data(Qt::UserRole).toInt(), -500);
    EXPECT_EQ(f->clbArquivos->item(1)->data(Qt::UserRole).toInt(), -1000);
    // The address comes filled in from the person's record, which is why later tests overwrite or
    // clear it before sending.
    EXPECT_EQ(f->edtPara->text(), QStringLiteral("ana@kavelta.com.br"));
    EXPECT_TRUE(f->btnEnviarEmail->isEnabled());
    EXPECT_TRUE(mensagens.vazio());

    // No analysis, another person's or another company's: nothing to send.
    const int gemeaAnalise = criaAnalise(gemea, pessoasGemea.ana, {8, 1, 6, 3});
    // Each pair breaks one condition: an analysis that does not exist, Ana's analysis opened for
    // Bruno, and a matching analysis and person of the twin company opened under the session's
    // company.
    for (const auto& [analiseID, pessoa] : {std::pair{99999, pessoas.ana}, std::pair{analise, pessoas.bruno},
                                            std::pair{gemeaAnalise, pessoasGemea.ana}}) {
        auto g = abre(analiseID, pessoa);
        EXPECT_EQ(g->clbArquivos->count(), 0) << analiseID;
        EXPECT_FALSE(g->btnEnviarEmail->isEnabled()) << analiseID;
    }
    // An empty list is shown quietly, with the button disabled; no message box may appear for it.
    EXPECT_TRUE(mensagens.vazio());

    // The analyses page's command: the session company's analysis with its person.
    RegistraColaboradores();
    const FabricaFormularioComOpcao* fabrica = FormularioComOpcao(QStringLiteral("TfrmColaboradorEmail"));
    // Two checks in one: the lookup must find an entry, and the factory held in it must be
    // callable.
    ASSERT_TRUE(fabrica && *fabrica);
    // With no parent given, the dialog belongs to the unique_ptr. Only the analysis is passed, so
    // the person and the name checked below must have been looked up from it.
    std::unique_ptr<QDialog> pelaFicha((*fabrica)(nullptr, analise));
    auto* email = qobject_cast<TfrmColaboradorEmail*>(pelaFicha.get());
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(email->vColaboradorID, pessoas.ana);
    EXPECT_EQ(email->vNomeColaborador, QStringLiteral("Ana Contratada"));
    // Through the registry the twin's analysis throws, whereas the constructor used above opens
    // with an empty list.
    EXPECT_THROW((*fabrica)(nullptr, gemeaAnalise), std::exception);
}

// A plain TEST without the fixture: both functions are static and work on their arguments alone,
// so neither a dialog nor test data is needed.
TEST(ColaboradorEmailTexto, AssuntoECorpoPorQuantidadeENome)
{
    EXPECT_EQ(TfrmColaboradorEmail::Assunto(QStringLiteral("Ana Souza"), 1), QStringLiteral("Arquivo da Análise do Perfil Real de Ana Souza"));
    EXPECT_EQ(TfrmColaboradorEmail::Assunto(QStringLiteral("Ana Souza"), 2), QStringLiteral("Arquivos da Análise do Perfil Real de Ana Souza"));
    // The subject carries the full name but the greeting only the first word of it, so "Ana Souza"
    // is greeted as "Ana".
    const QString um = TfrmColaboradorEmail::ConfiguraCorpoMensagem(QStringLiteral("Ana Souza"), {QStringLiteral("RP - Resumo do Perfil")});
    EXPECT_TRUE(um.contains(QStringLiteral("Olá <b>Ana</b>,<br><br>")));
    EXPECT_TRUE(um.contains(QStringLiteral("Estamos enviando em anexo o seguinte relatório:<br><br>")));
    EXPECT_TRUE(um.contains(QStringLiteral("<ul><li>RP - Resumo do Perfil</li></ul>")));
    EXPECT_TRUE(um.contains(QStringLiteral("E-mail Automático")));
    EXPECT_TRUE(um.startsWith(QStringLiteral("<HTML>")));
    EXPECT_TRUE(um.endsWith(QStringLiteral("</BODY></HTML>")));
    const QString dois = TfrmColaboradorEmail::ConfiguraCorpoMensagem(
        QStringLiteral("Ana"), {QStringLiteral("TR - Tratativa Comportamental"), QStringLiteral("RC <Resumo> & cia")});
    EXPECT_TRUE(dois.contains(QStringLiteral("Estamos enviando em anexos os seguintes relatórios:<br><br>")));
    // A one-word name greets by that name; names and items are escaped.
    EXPECT_TRUE(dois.contains(QStringLiteral("Olá <b>Ana</b>,")));
    EXPECT_TRUE(dois.contains(QStringLiteral("<ul><li>RC &lt;Resumo&gt; &amp; cia</li></ul>")));
    // The first word here is itself markup and must come out as text. The empty list shows that
    // the greeting does not depend on there being files.
    EXPECT_TRUE(TfrmColaboradorEmail::ConfiguraCorpoMensagem(QStringLiteral("<b>Zé</b> X"), {}).contains(QStringLiteral("Olá <b>&lt;b&gt;Zé&lt;/b&gt;</b>")));
}

TEST_F(ColaboradorEmailTest, SemMarcarOuSemDestinatarioNadaEFeito)
{
    MensagemScript mensagens;
    auto f = abre(analise);
    // Nothing is marked yet. The three clicks of this test follow the order of the checks: first
    // the attachments, then the recipient, and only then the question.
    f->btnEnviarEmail->click();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Selecione pelo menos um Anexo."));
    EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Atenção"));
    marca(*f, QStringLiteral("RP - Resumo do Perfil"));
    f->edtPara->clear();
    f->btnEnviarEmail->click();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Informe ao menos um destinatário."));
    // No to the question: nothing produced, nothing queued.
    f->edtPara->setText(QStringLiteral("ana@kavelta.com.br"));
    // Both checks pass now and the question appears. No answer was queued, which counts as a no.
    f->btnEnviarEmail->click();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Tem certeza que deseja enviar o E-mail?"));
    EXPECT_EQ(pedidos(), 0);
    EXPECT_TRUE(temporarios().isEmpty());
}

// The profile summary is the profiles' report, made through the registry behind its access
// gate: at level 0 on it the box says so after the question and nothing is made, queued or
// left on disk; allowed, the summary goes as its PDF.
TEST_F(ColaboradorEmailTest, ResumoDoPerfilPassaPeloPortaoDoRelatorio)
{
    // The refused pass comes first because both share one database: it must leave no request, so
    // the single attachment counted later can only come from the allowed pass.
    for (const bool permitido : {false, true}) {
        SCOPED_TRACE(permitido ? "com acesso" : "nível 0");
        // Group 0 lets the report through. The other group is made without access to
        // frmReportTratativaComportamental, the name under which the summary is barred here.
        dm->GrupoAcessoID = permitido ? 0 : kvtest::GrupoSemAcessoAo(db(), empresa, QStringLiteral("frmReportTratativaComportamental"));
        // Created inside the loop, so each pass has its own answer and its own list of messages;
        // the count of two below depends on that.
        MensagemScript mensagens;
        mensagens.responde(true);
        auto f = abre(analise);
        f->edtPara->setText(QStringLiteral("ana@kavelta.com.br"));
        marca(*f, QStringLiteral("RP - Resumo do Perfil"));
        f->btnEnviarEmail->click();
        EXPECT_TRUE(temporarios().isEmpty()) << temporarios().join(QLatin1Char(',')).toStdString();
        // The question and one outcome, nothing more. It is an ASSERT because first() and ultima()
        // below need messages to read.
        ASSERT_EQ(mensagens.mostradas().size(), 2);
        EXPECT_EQ(mensagens.mostradas().first().texto, QStringLiteral("Tem certeza que deseja enviar o E-mail?"));
        if (!permitido) {
            EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Nível de acesso insuficiente."));
            // A refusal must not close the dialog as accepted, since that result stands for an
            // e-mail that was queued.
            EXPECT_NE(f->result(), QDialog::Accepted);
            EXPECT_EQ(pedidos(), 0);
            continue;
        }
        EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("E-mail enviado com sucesso!"));
        EXPECT_EQ(f->result(), QDialog::Accepted);
        const QList<QSqlRecord> anexos = db().records(QStringLiteral("select NomeArquivo, Arquivo from EmailPedidoAnexo"));
        ASSERT_EQ(anexos.size(), 1);
        // The name joins the code before the dash with the person's name without its spaces: "RP -
        // Resumo do Perfil" and "Ana Contratada" give "RP-AnaContratada.pdf".
        EXPECT_EQ(anexos[0].value(0).toString(), QStringLiteral("RP-AnaContratada.pdf"));
        // PDF files begin with %PDF, so this shows that real content was stored and not just a
        // name.
        EXPECT_TRUE(anexos[0].value(1).toByteArray().startsWith("%PDF"));
    }
}

TEST_F(ColaboradorEmailTest, DoisAnexosEnfileiradosEEnviadosUmaVezPeloExecutor)
{
    KV_REQUIRE_SERVICE("KV_TEST_HTTPS");
    kvtest::Ambiente ambiente;
    // The row inserted below holds just the name exemplo.pdf; this setting says where the dialog
    // downloads it from, and the next one which certificate authority vouches for that server.
    ambiente.define("KV_WEB_REPOSITORY", (kvtest::service("KV_TEST_HTTPS") + QStringLiteral("/documentos/")).toUtf8());
    ambiente.define("KV_WEB_CA_FILE", qgetenv("KV_TEST_HTTPS_CA"));
    // Inserted directly, not through criaArquivo, so that the test can choose the stored file
    // name, which has to be one the server offers.
    const int arquivo = int(db().insertReturningId(QStringLiteral("HistoricoAprArquivo"), QStringLiteral("HistoricoAprArquivoID"),
                                                   {{"HistoricoAPRID", analise}, {"Arquivo", QStringLiteral("exemplo.pdf")},
                                                    {"Tipo", QStringLiteral("RC - Resumo Comportamental")}, {"Liberado", 1}}));
    ASSERT_GT(arquivo, 0);
    MensagemScript mensagens;
    mensagens.responde(true);
    // The clock makes the address differ from run to run. The mail spool lies outside the test
    // database and may hold other messages, and this address is what picks out the right one at
    // the end.
    const QString marcaEmail = QStringLiteral("perfil-%1@kavelta.test").arg(QDateTime::currentMSecsSinceEpoch());
    {
        // The dialog lives only inside this block, so the checks after it rest on the database,
        // the disk and the spool, with nothing kept by the form.
        auto f = abre(analise);
        f->edtPara->setText(marcaEmail);
        f->edtCC->clear();
        marca(*f, QStringLiteral("TR - Tratativa Comportamental"));
        marca(*f, QStringLiteral("RC - Resumo Comportamental"));
        f->btnEnviarEmail->click();
        ASSERT_EQ(f->result(), QDialog::Accepted) << mensagens.ultima().texto.toStdString();
        EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Confirmação"));
        EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("E-mail enviado com sucesso!"));
    }
    EXPECT_TRUE(temporarios().isEmpty()) << temporarios().join(QLatin1Char(',')).toStdString();
    const QList<QSqlRecord> pedido = db().records(QStringLiteral("select EmailPedidoID, Assunto, CorpoHtml, CC, EmpresaID from EmailPedido"));
    // Two files still make a single request, with two attachment rows under it.
    ASSERT_EQ(pedido.size(), 1);
    EXPECT_EQ(pedido[0].value(1).toString(), QStringLiteral("Arquivos da Análise do Perfil Real de Ana Contratada"));
    EXPECT_TRUE(pedido[0].value(2).toString().contains(QStringLiteral("Estamos enviando em anexos os seguintes relatórios:")));
    EXPECT_TRUE(pedido[0].value(3).toString().isEmpty());
    EXPECT_EQ(pedido[0].value(4).toInt(), empresa);
    // Ordem gives the attachments a fixed sequence, the same as in the dialog's list: the report
    // made here first, then the downloaded file.
    const QList<QSqlRecord> anexos =
        db().records(QStringLiteral("select NomeArquivo, TipoConteudo, Arquivo from EmailPedidoAnexo order by Ordem"));
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_EQ(anexos[0].value(0).toString(), QStringLiteral("TR-AnaContratada.pdf"));
    EXPECT_EQ(anexos[1].value(0).toString(), QStringLiteral("RC-AnaContratada.pdf"));
    EXPECT_TRUE(anexos[0].value(2).toByteArray().startsWith("%PDF"));
    // The downloaded file's bytes are in the database as well, so the mail runner can send it
    // although the temporary files are already gone.
    EXPECT_TRUE(anexos[1].value(2).toByteArray().startsWith("%PDF"));

    // Required only from here on, because everything above works without a mail server.
    KV_REQUIRE_SERVICE("KV_TEST_SMTP");
    platform::net::SmtpAccount conta;
    conta.host = kvtest::serviceHost("KV_TEST_SMTP");
    conta.port = kvtest::servicePort("KV_TEST_SMTP");
    conta.user = kvtest::service("KV_TEST_SMTP_USER");
    conta.password = kvtest::service("KV_TEST_SMTP_PASSWORD");
    conta.caFile = kvtest::service("KV_TEST_SMTP_CA");
    conta.timeoutSeconds = 20;
    hosted::ServicoEmails servico(db(), conta);
    ASSERT_EQ(servico.EnviaEmailPedidos(pinnedNow()).enviados, 1);
    // The same request an hour later: it was already sent and must not go out again.
    EXPECT_EQ(servico.EnviaEmailPedidos(pinnedNow().addSecs(3600)).enviados, 0);
    QStringList recebidos;
    const QDir spool(kvtest::service("KV_TEST_SMTP_SPOOL"));
    // Each message in the spool is a pair of files with one base name. Cutting the five characters
    // of ".json" and adding ".eml" leads from the envelope to its message, so "7.json" goes with
    // "7.eml".
    for (const QString& nome : spool.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile envelope(spool.filePath(nome));
        QFile mensagem(spool.filePath(nome.chopped(5) + QStringLiteral(".eml")));
        // The message file is opened only when the envelope mentions this run's address, so mail
        // from other tests is passed over.
        if (envelope.open(QIODevice::ReadOnly) && envelope.readAll().contains(marcaEmail.toUtf8()) && mensagem.open(QIODevice::ReadOnly))
            recebidos << QString::fromLatin1(mensagem.readAll());
    }
    // Counted on the receiving side, so a message delivered twice would show even if the runner
    // had reported one.
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_TRUE(recebidos[0].contains(QStringLiteral("TR-AnaContratada.pdf")));
    EXPECT_TRUE(recebidos[0].contains(QStringLiteral("RC-AnaContratada.pdf")));
}

TEST_F(ColaboradorEmailTest, DownloadQueFalhaRecusaOEnvio)
{
    KV_REQUIRE_SERVICE("KV_TEST_HTTPS");
    kvtest::Ambiente ambiente;
    ambiente.define("KV_WEB_REPOSITORY", (kvtest::service("KV_TEST_HTTPS") + QStringLiteral("/documentos/")).toUtf8());
    ambiente.define("KV_WEB_CA_FILE", qgetenv("KV_TEST_HTTPS_CA"));
    // The file is released, so it appears in the list and can be marked, but its download fails.
    db().insertReturningId(QStringLiteral("HistoricoAprArquivo"), QStringLiteral("HistoricoAprArquivoID"),
                           {{"HistoricoAPRID", analise}, {"Arquivo", QStringLiteral("faltando.pdf")},
                            {"Tipo", QStringLiteral("GN - Gráfico Néxico")}, {"Liberado", 1}});
    MensagemScript mensagens;
    mensagens.responde(true);
    auto f = abre(analise);
    // A good report is marked along with the failing file. One failure must stop the whole
    // sending: the summary may not go out alone, nor may its PDF stay in the temporary folder.
    marca(*f, QStringLiteral("RP - Resumo do Perfil"));
    marca(*f, QStringLiteral("GN - Gráfico Néxico"));
    f->btnEnviarEmail->click();
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Aviso"));
    // The title is the ordinary "Aviso", so the icon is what sets this failure apart from a plain
    // notice.
    EXPECT_EQ(mensagens.ultima().icone, Icone::Erro);
    EXPECT_TRUE(mensagens.ultima().texto.contains(QStringLiteral("o e-mail não foi enviado"))) << mensagens.ultima().texto.toStdString();
    EXPECT_EQ(pedidos(), 0);
    EXPECT_TRUE(temporarios().isEmpty()) << temporarios().join(QLatin1Char(',')).toStdString();
}

} // namespace
