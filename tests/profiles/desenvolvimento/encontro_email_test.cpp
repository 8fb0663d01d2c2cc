// The meeting's task e-mail: the label of names, the recipients proposed, the body to the
// character (values escaped), the request queued for the mail jobs and sent once by them.
#include "Desenvolvimento.h"
#include "support/TestServices.h"

#include "hosted/ServicoEmails.h"
#include "platform/ui/Mensagem.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontroEmail.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontros.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using kvtest::DesenvolvimentoTest;
using platform::ui::MensagemScript;

namespace {

// Fixture: one package with two meetings, two indicators and two tasks, one ticked and one open in
// each pair, so that both the green X and the red _ show up in the body. Title, objective and one
// task carry <, > or &, so corpoEsperado matches only if they come out as entities.
class EncontroEmail : public DesenvolvimentoTest {
protected:
    void SetUp() override
    {
        // The inherited set-up goes first, since the lines below already use the inherited db(),
        // empresa and usuario.
        DesenvolvimentoTest::SetUp();
        analista = int(db().insertReturningId(QStringLiteral("AnalistaNexico"), QStringLiteral("AnalistaNexicoID"),
                                              {{"Nome", QStringLiteral("Rita Analista")}, {"Email", QStringLiteral("rita@nexico.com.br")}}));
        pacote = criaPacote(empresa, QStringLiteral("Vendas <b>2026</b>"), usuario, QDate(2026, 6, 30));
        // criaPacote is given no analyst and no objective here, so they are set afterwards. The
        // analyst's address is expected both in the To field and in the last sentence of the body.
        db().execute(QStringLiteral("update GestaoEncontro set AnalistaNexicoID = :a, Objetivo = :o where GestaoEncontroID = :g"),
                     {{"a", analista}, {"o", QStringLiteral("Crescer & vender")}, {"g", pacote}});
        // These 10 steps and the 15 of the next meeting give the 25 of the body's total. The id is
        // dropped because just the sum matters.
        criaEncontro(pacote, {.num = 1, .passos = 10});
        encontro = criaEncontro(pacote, {.num = 2, .data = QDate(2026, 3, 8), .passos = 15});
        // Created in the order in which the body lists them: the ticked one first, then the open
        // one. Indicators hang on the package, tasks on the meeting.
        criaIndicador(pacote, QStringLiteral("Meta de visitas"), true);
        criaIndicador(pacote, QStringLiteral("Relatório semanal"), false);
        criaTarefa(encontro, QStringLiteral("Ligar para 5 clientes"), true);
        criaTarefa(encontro, QStringLiteral("Revisar <proposta>"), false);
    }

    void TearDown() override
    {
        // The form has no parent, so it is deleted here, before the base tear-down. It is null in
        // a test that failed before opening it, and deleting null does nothing.
        delete formulario;
        DesenvolvimentoTest::TearDown();
    }

    // Opens the form for the package and meeting of SetUp. Participants have to be inserted before
    // the call, since the tests read label and recipients straight after it. Call it once per
    // test: a second call would overwrite the pointer that TearDown deletes.
    TfrmDesenvolvimentoEquipesEncontroEmail& abre()
    {
        formulario = new TfrmDesenvolvimentoEquipesEncontroEmail(nullptr, pacote, analista, encontro);
        formulario->show();
        return *formulario;
    }

    // Creates a person of the company and then sets the address by an update. The address is a
    // QVariant so that a test can pass a null as well as a text.
    int pessoa(const QString& nome, const QVariant& email)
    {
        const int id = criaPessoa(empresa, nome, empresa);
        db().execute(QStringLiteral("update Colaborador set Email = :m where ColaboradorID = :c"), {{"m", email}, {"c", id}});
        return id;
    }

    // The whole body, with the greeting as its one variable part. It is compared as one string, so
    // a changed space, tag or line break fails the test.
    QString corpoEsperado(const QString& saudacao) const
    {
        // From SetUp: 10 + 15 steps give 25, QDate(2026, 6, 30) is written 30/06/2026,
        // "<b>2026</b>" becomes "&lt;b&gt;2026&lt;/b&gt;" and "&" becomes "&amp;". Lines are
        // joined by CR LF, with none after the last.
        return QStringList{
            QStringLiteral("<HTML><BODY style=\"color:black;\">"),
            saudacao,
            QStringLiteral("Segue as informações do treinamento referente ao encontro número 2: <br><br>"),
            QStringLiteral("<b>Total de passos dados até hoje: </b>25<br>"),
            QStringLiteral("<b>Data da Meta: </b>30/06/2026<br><br>"),
            QStringLiteral("<b>Título da Meta: </b>Vendas &lt;b&gt;2026&lt;/b&gt;<br>"),
            QStringLiteral("<b>Objetivo da Meta: </b>Crescer &amp; vender<br>"),
            QStringLiteral("<b>Indicadores: </b><br>"),
            QStringLiteral("<ul>"),
            QStringLiteral("<li>(<b style=\"color:green;\"> X </b>) - Meta de visitas</li><br>"),
            QStringLiteral("<li>(<b style=\"color:red;\"> _ </b>) - Relatório semanal</li><br>"),
            QStringLiteral("</ul>"),
            QStringLiteral("<br><b>Tarefas da Semana: </b><br>"),
            QStringLiteral("<ul>"),
            QStringLiteral("<li>(<b style=\"color:green;\"> X </b>) - Ligar para 5 clientes</li><br>"),
            QStringLiteral("<li>(<b style=\"color:red;\"> _ </b>) - Revisar &lt;proposta&gt;</li><br>"),
            QStringLiteral("</ul>"),
            QStringLiteral("<br>Em caso de dúvidas enviar E-mail para: <b>rita@nexico.com.br</b><br>"),
            QStringLiteral("</BODY></HTML>"),
        }.join(QStringLiteral("\r\n"));
    }

    // Reads one column of EmailPedido with no where clause, so it is meant for tests that queue a
    // single request. A column name can't be a bound value, hence the arg(); callers pass
    // literals.
    QVariant pedido(const char* coluna)
    {
        return db().scalar(QStringLiteral("select %1 from EmailPedido").arg(QString::fromLatin1(coluna)));
    }

    int analista = 0, pacote = 0, encontro = 0;
    TfrmDesenvolvimentoEquipesEncontroEmail* formulario = nullptr;
};

// With a single participant the greeting uses the name itself. "Xuxa" has no blank, so there is no
// first word to cut off and the whole name stands.
TEST_F(EncontroEmail, UmParticipanteSemBrancoNoNomeESaudadoPeloNomeInteiro)
{
    const int xuxa = pessoa(QStringLiteral("Xuxa"), QStringLiteral("xuxa@kavelta.com.br"));
    criaParticipante(pacote, xuxa, empresa);
    auto& f = abre();
    EXPECT_EQ(f.lblNomes->text(), QStringLiteral("Enviar E-mail para: Xuxa"));
    // The analyst is the visible recipient, the participant goes into the hidden copy and the open
    // copy starts empty.
    EXPECT_EQ(f.edtPara->text(), QStringLiteral("rita@nexico.com.br"));
    EXPECT_EQ(f.edtCCO->text(), QStringLiteral("xuxa@kavelta.com.br"));
    EXPECT_TRUE(f.edtCC->text().isEmpty());
    // The body is built from the data the form reads, with nothing sent, so it can be compared
    // before any click.
    EXPECT_EQ(TfrmDesenvolvimentoEquipesEncontroEmail::ConfiguraCorpoMensagem(f.LeDados()),
              corpoEsperado(QStringLiteral("Olá <b>Xuxa</b>,<br><br>")));
}

// More than one participant: the greeting turns to "Pessoal" with a <br> in front. The label joins
// names with commas and a final "e", while a person without an address is named there but left out
// of the hidden copy: three names, two addresses.
TEST_F(EncontroEmail, TresParticipantesOPrimeiroSemEmailTresNomesDuasCopiasOcultas)
{
    // A QVariant made from the type alone is null, so Email is stored as NULL and not as an empty
    // text.
    criaParticipante(pacote, pessoa(QStringLiteral("Zeca Sem Email"), QVariant(QMetaType(QMetaType::QString))), empresa);
    criaParticipante(pacote, pessoas.ana, empresa);
    criaParticipante(pacote, pessoas.bruno, empresa);
    criaParticipante(pacote, pessoasGemea.carla, gemea);   // another company's row is never read
    auto& f = abre();
    EXPECT_EQ(f.lblNomes->text(), QStringLiteral("Enviar E-mail para: Zeca Sem Email, Ana Contratada e Bruno Recontratado"));
    EXPECT_EQ(f.edtCCO->text(), QStringLiteral("ana@kavelta.com.br, bruno@kavelta.com.br"));
    EXPECT_EQ(TfrmDesenvolvimentoEquipesEncontroEmail::ConfiguraCorpoMensagem(f.LeDados()),
              corpoEsperado(QStringLiteral("<br>Olá <b>Pessoal</b>,<br><br>")));

    MensagemScript script;
    // One yes, for the question. The notice that follows needs no answer from the test.
    script.responde(true);
    QTest::mouseClick(f.btnEnviarEmail, Qt::LeftButton);
    // An ASSERT, because the next lines index both boxes and would read past the end of a shorter
    // list.
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.mostradas()[0].texto, QStringLiteral("Tem certeza que deseja enviar o E-mail?"));
    EXPECT_EQ(script.mostradas()[1].texto, QStringLiteral("Registro Realizado com Sucesso.\rE-mail Será Enviado em até 3 Minutos."));
    EXPECT_FALSE(f.isVisible());
    // The stored request has to repeat what the form showed, field by field, and its body has to
    // equal the one built before the click.
    EXPECT_EQ(pedido("Para").toString(), QStringLiteral("rita@nexico.com.br"));
    EXPECT_EQ(pedido("CCO").toString(), QStringLiteral("ana@kavelta.com.br, bruno@kavelta.com.br"));
    EXPECT_EQ(pedido("Assunto").toString(), QStringLiteral("Tarefas para a próxima semana"));
    EXPECT_EQ(pedido("EmpresaID").toInt(), empresa);
    EXPECT_EQ(pedido("CorpoHtml").toString(), corpoEsperado(QStringLiteral("<br>Olá <b>Pessoal</b>,<br><br>")));
}

// Three refused sends on the same form, each mended just enough to reach the next check. The table
// is counted once at the end, which covers all three.
TEST_F(EncontroEmail, EnderecoInvalidoOuNaoConfirmadoNaoGuardaNada)
{
    criaParticipante(pacote, pessoas.ana, empresa);
    auto& f = abre();
    MensagemScript script;
    // The field takes a list split by commas. The message quotes "gestor@" alone, so addresses are
    // checked one by one and the valid second one doesn't save the list.
    f.edtCC->setText(QStringLiteral("gestor@, chefe@kavelta.com.br"));
    QTest::mouseClick(f.btnEnviarEmail, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("O e-mail \"gestor@\" não é válido."));
    EXPECT_TRUE(f.isVisible());

    // Without the bad address the click gets as far as the question, which is answered with No.
    f.edtCC->clear();
    script.responde(false);
    QTest::mouseClick(f.btnEnviarEmail, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja enviar o E-mail?"));
    EXPECT_TRUE(f.isVisible());

    // With To, copy and hidden copy all empty the refusal comes in place of the question.
    for (QLineEdit* e : {f.edtPara, f.edtCC, f.edtCCO})
        e->clear();
    QTest::mouseClick(f.btnEnviarEmail, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Informe pelo menos um destinatário para o e-mail."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from EmailPedido")), 0);
}

TEST_F(EncontroEmail, PacoteDeOutraEmpresaNaoEnviaNada)
{
    const int alheio = criaPacote(gemea, QStringLiteral("Alheio"), usuarioGemea, QDate(2026, 6, 30));
    criaParticipante(alheio, pessoasGemea.ana, gemea);
    // Built by hand because abre() passes the package of SetUp. The analyst is still the one of
    // this company.
    formulario = new TfrmDesenvolvimentoEquipesEncontroEmail(nullptr, alheio, analista, criaEncontro(alheio, {}));
    formulario->show();
    // The foreign package does have a participant, yet the label stops after the colon: its rows
    // are filtered by company.
    EXPECT_EQ(formulario->lblNomes->text(), QStringLiteral("Enviar E-mail para: "));
    MensagemScript script;
    script.responde(true);
    QTest::mouseClick(formulario->btnEnviarEmail, Qt::LeftButton);
    // A yes is waiting, so it is not a missing answer that stops the sending but the package not
    // being found.
    EXPECT_EQ(script.ultima().texto, QStringLiteral("O desenvolvimento não foi encontrado."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from EmailPedido")), 0);
}

TEST_F(EncontroEmail, OBotaoDoEncontroAbreOFormularioEOExecutorEnviaUmaVez)
{
    KV_REQUIRE_SERVICE("KV_TEST_SMTP");
    // The milliseconds make the address unique to this run, so files left in the spool by earlier
    // runs are not counted below.
    const QString marca = QString::number(QDateTime::currentMSecsSinceEpoch());
    const QString copia = QStringLiteral("copia-%1@kavelta.test").arg(marca);
    criaParticipante(pacote, pessoas.ana, empresa);
    db().execute(QStringLiteral("update Colaborador set Email = :m where ColaboradorID = :c"), {{"m", copia}, {"c", pessoas.ana}});

    MensagemScript script;
    auto* encontros = new TfrmDesenvolvimentoEquipesEncontros(nullptr, pacote, 0, encontro, 2, false, true, false, true);
    encontros->show();
    ASSERT_TRUE(encontros->btnEnviarEmail->isEnabled());
    // Queued before the click, since the question comes up while that click is still running the
    // modal form.
    script.responde(true);
    // The e-mail form runs modally: a timer works on it once it is shown.
    bool aberto = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        // The form is created inside the click and no pointer to it reaches the test, so it is
        // looked up among the top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfrmDesenvolvimentoEquipesEncontroEmail*>(w); f && f->isVisible() && !aberto) {
                // Flag and timer are settled before the click on send, so a later tick can't work
                // on the form a second time.
                aberto = true;
                vigia.stop();
                EXPECT_EQ(f->edtCCO->text(), copia);
                QTest::mouseClick(f->btnEnviarEmail, Qt::LeftButton);
                // A send that failed leaves the form open. Rejecting it ends the modal loop;
                // otherwise the click that opened it would not return and the test would hang.
                if (f->isVisible())
                    f->reject();
            }
    });
    vigia.start(20);
    // Returns once the modal form has closed, so the request can be read right after it.
    QTest::mouseClick(encontros->btnEnviarEmail, Qt::LeftButton);
    delete encontros;
    ASSERT_TRUE(aberto);
    EXPECT_EQ(pedido("CCO").toString(), copia);

    // This local hides the fixture's conta() until the end of the test.
    platform::net::SmtpAccount conta;
    conta.host = kvtest::serviceHost("KV_TEST_SMTP");
    conta.port = kvtest::servicePort("KV_TEST_SMTP");
    conta.user = kvtest::service("KV_TEST_SMTP_USER");
    conta.password = kvtest::service("KV_TEST_SMTP_PASSWORD");
    conta.caFile = kvtest::service("KV_TEST_SMTP_CA");
    hosted::ServicoEmails servico(db(), conta);
    // Two runs in a row: the first sends the request, the second finds nothing left to send.
    EXPECT_EQ(servico.EnviaEmailPedidos(pinnedNow()).enviados, 1);
    EXPECT_EQ(servico.EnviaEmailPedidos(pinnedNow()).enviados, 0);
    int recebidos = 0;
    const QDir spool(kvtest::service("KV_TEST_SMTP_SPOOL"));
    // Counts the spool files that hold the unique address, after both runs. Exactly one means that
    // the message arrived and was not repeated.
    for (const QString& nome : spool.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile envelope(spool.filePath(nome));
        if (envelope.open(QIODevice::ReadOnly) && envelope.readAll().contains(copia.toUtf8()))
            ++recebidos;
    }
    EXPECT_EQ(recebidos, 1);
    EXPECT_EQ(pedido("Enviado").toInt(), 1);
}

} // namespace
