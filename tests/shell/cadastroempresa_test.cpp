// Self-registration form: defaults, the checks in order with their messages, market
// values, a registration that hands back a working login, and a failure leaving nothing.
#include "support/AcessoLogin.h"

#include "support/TestServices.h"

#include "shell/ufrmEmpresaSolicitarAcesso.h"
#include "shell/ufrmLogin.h"
#include "platform/ui/Mensagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using kvtest::digitaTeclas;
using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

// Drives the self-registration form with typed keys and mouse clicks, then checks the message
// boxes, the form's state and the database rows. Dados starts as an entry the form accepts, so a
// test changes just the fields it is about; preenche types them and confirma presses the button. A
// MensagemScript, created before the form is confirmed, records the boxes shown. Refused or failed
// entries are judged by comparing row counts before and after, accepted ones by reading the stored
// rows back.
struct Dados {
    QString razao = QStringLiteral("Vidraçaria Horizonte Ltda");
    QString fantasia = QStringLiteral("Vidraçaria Horizonte");
    // The last two digits are check digits. Over the first twelve the weighted sum is 102,
    // remainder 3 by 11, giving 8; over thirteen it is 120, remainder 10, giving 1. Ending in 82
    // instead therefore makes the number invalid.
    QString cnpj = QStringLiteral("11222333000181");
    QString email = QStringLiteral("marta@horizonte.com.br");
    QString contato = QStringLiteral("Marta Lima");
    QString telefone = QStringLiteral("11987654321");
    // Left empty because one telephone is enough; a test that wants the second one sets it.
    QString telefone2;
};

} // namespace

class CadastroEmpresa : public kvtest::AcessoLoginTest {
protected:
    // Telephones are typed as bare digits and the field formats them, so 3134567890 reads (31)
    // 3456-7890. State, city and market are not touched here and keep what the form starts with or
    // what the test clicks.
    void preenche(TfrmEmpresaSolicitarAcesso& f, const Dados& d)
    {
        digitaTeclas(acha<QLineEdit>(&f, "edtRazaoSocial"), d.razao);
        digitaTeclas(acha<QLineEdit>(&f, "edtNomeFantasia"), d.fantasia);
        digitaTeclas(acha<QLineEdit>(&f, "edtCNPJ"), d.cnpj);
        digitaTeclas(acha<QLineEdit>(&f, "edtEmail"), d.email);
        digitaTeclas(acha<QLineEdit>(&f, "edtNomeContato"), d.contato);
        digitaTeclas(acha<QLineEdit>(&f, "edtTelefone"), d.telefone);
        digitaTeclas(acha<QLineEdit>(&f, "edtTelefone2"), d.telefone2);
    }

    // Clicks a radio button or check box on its mark, as a user does, once the layouts
    // have placed it (the widget may be wider than what answers to the mouse).
    static void clica(QAbstractButton* b)
    {
        // Some boxes appear only after another click, as chkAfiliadoUMBRA does after rbEsquadrias.
        // Running the pending events lets the layout give them a position and height before the
        // click point is computed.
        QApplication::processEvents();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }

    void confirma(TfrmEmpresaSolicitarAcesso& f)
    {
        QTest::mouseClick(acha<QPushButton>(&f, "btnConfirmar"), Qt::LeftButton);
    }

    // The fixed order lets two results be compared with one equality. It reads LoginAcessoLog too,
    // so it cannot be used once a test has dropped that table.
    QList<int> contagens()
    {
        return {conta(QStringLiteral("EmpresaSolicitando")), conta(QStringLiteral("Empresa")),
                conta(QStringLiteral("GrupoAcesso")), conta(QStringLiteral("Usuario")),
                conta(QStringLiteral("LoginAcessoLog"))};
    }
};

TEST_F(CadastroEmpresa, StartsInSaoPauloWithTheOtherMarketAndSwitchesItsChoices)
{
    TfrmEmpresaSolicitarAcesso f;
    // A child widget does not count as visible until its window is shown, so the visibility checks
    // below need this call first.
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Solicitando Acesso"));
    EXPECT_EQ(acha<QComboBox>(&f, "cmbEstado")->currentText(), QStringLiteral("São Paulo"));
    EXPECT_EQ(acha<QComboBox>(&f, "cmbCidade")->currentText(), QStringLiteral("São Paulo"));
    // The form's own focusWidget() is asked, which names the child that would have the focus even
    // when the test window is not the active one.
    EXPECT_EQ(f.focusWidget(), acha<QLineEdit>(&f, "edtRazaoSocial"));
    EXPECT_TRUE(acha<QRadioButton>(&f, "rbOutroMercado")->isChecked());
    EXPECT_TRUE(acha<QRadioButton>(&f, "rbComercioVarejo")->isChecked());
    EXPECT_TRUE(acha<QGroupBox>(&f, "rdgTipo")->isVisible());
    EXPECT_FALSE(acha<QCheckBox>(&f, "chkAfiliadoUMBRA")->isVisible());

    clica(acha<QRadioButton>(&f, "rbEsquadrias"));
    EXPECT_FALSE(acha<QGroupBox>(&f, "rdgTipo")->isVisible());
    EXPECT_TRUE(acha<QCheckBox>(&f, "chkEsquadriasPadronizadas")->isVisible());
    EXPECT_TRUE(acha<QCheckBox>(&f, "chkAfiliadoUMBRA")->isVisible());

    // Another state lists its own cities.
    auto* estado = acha<QComboBox>(&f, "cmbEstado");
    // Changing the index by code triggers the same change signal as a user's choice, and that is
    // what must refill the cities.
    estado->setCurrentIndex(estado->findText(QStringLiteral("Paraná")));
    EXPECT_GE(acha<QComboBox>(&f, "cmbCidade")->findText(QStringLiteral("Curitiba")), 0);
    // findText gives -1 for a missing text. Campinas is in São Paulo state, so its absence shows
    // the list was replaced and not just extended.
    EXPECT_LT(acha<QComboBox>(&f, "cmbCidade")->findText(QStringLiteral("Campinas")), 0);
}

TEST_F(CadastroEmpresa, ChecksRunInOrderEachWithItsMessage)
{
    // The two companies differ in the letter of the last argument, and the cases below show the
    // effect: the CNPJ of the 'N' one is refused, while with the CNPJ of the 'P' one the checks go
    // on to the e-mail.
    criaEmpresa(QStringLiteral("Cliente"), QStringLiteral("45723174000110"), QStringLiteral("N"));
    criaEmpresa(QStringLiteral("Só pesquisa"), QStringLiteral("11444777000161"), QStringLiteral("P"));
    const int outra = criaEmpresa(QStringLiteral("Outra"));
    criaUsuario(outra, criaGrupo(outra), QStringLiteral("ocupado@outra.com.br"), QStringLiteral("x1234"));
    // This CNPJ exists only as a request, with no company behind it, and must be refused just the
    // same.
    db().execute(QStringLiteral("insert into EmpresaSolicitando (CNPJ, NomeFantasia) values ('27865757000102', 'Antiga')"));
    // Taken after the seeding, so every later comparison counts only what confirming the form
    // would add.
    const QList<int> antes = contagens();

    // Each case starts from valid data and muda spoils it. Where two fields are changed, the
    // expected message tells which check comes first: a blank trade name wins over a CNPJ with a
    // wrong check digit.
    const struct Caso {
        std::function<void(Dados&)> muda;
        QString mensagem;
        const char* foco; // null: no field
    } casos[] = {
        // The trade name comes before a wrong CNPJ.
        {[](Dados& d) { d.fantasia = QStringLiteral("   "); d.cnpj = QStringLiteral("11222333000182"); },
         QStringLiteral("Necessário informar Nome Fantasia."), "edtNomeFantasia"},
        {[](Dados& d) { d.cnpj.clear(); }, QStringLiteral("Necessário informar CNPJ."), "edtCNPJ"},
        {[](Dados& d) { d.cnpj = QStringLiteral("11222333000182"); }, QStringLiteral("Necessário informar CNPJ válido."), "edtCNPJ"},
        {[](Dados& d) { d.cnpj = QStringLiteral("112223330001"); }, QStringLiteral("Necessário informar CNPJ válido."), "edtCNPJ"},
        {[](Dados& d) { d.email = QStringLiteral(" "); }, QStringLiteral("Necessário informar um E-mail."), "edtEmail"},
        {[](Dados& d) { d.contato.clear(); }, QStringLiteral("Necessário informar um Nome para Contato."), "edtNomeContato"},
        {[](Dados& d) { d.telefone.clear(); }, QStringLiteral("Necessário informar ao menos um telefone para contato."), nullptr},
        {[](Dados& d) { d.cnpj = QStringLiteral("27865757000102"); }, hosted::MensagemCNPJJaCadastrado(), "edtCNPJ"},
        {[](Dados& d) { d.cnpj = QStringLiteral("45723174000110"); }, hosted::MensagemCNPJJaCadastrado(), "edtCNPJ"},
        {[](Dados& d) { d.cnpj = QStringLiteral("11444777000161"); d.email = QStringLiteral("Ocupado@Outra.com.br"); },
         hosted::MensagemEmailJaCadastrado(), "edtEmail"},
    };
    for (const Caso& c : casos) {
        MensagemScript script;
        // A new form for each case, so that neither text nor focus from the previous one can
        // influence the result.
        TfrmEmpresaSolicitarAcesso f;
        f.show();
        Dados d;
        c.muda(d);
        preenche(f, d);
        // The focus is first moved away to the button. Otherwise a field that happened to have it
        // already would pass the check below without the form having moved it.
        acha<QPushButton>(&f, "btnConfirmar")->setFocus();
        confirma(f);
        // Exactly one box means the first failed check ended the confirmation. This has to be an
        // ASSERT, since ultima() is read next.
        ASSERT_EQ(script.mostradas().size(), 1) << c.mensagem.toStdString();
        EXPECT_EQ(script.ultima().texto, c.mensagem);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(script.ultima().icone, Icone::Informacao);
        // The missing telephone names no single field, as either of two would do, so the focus is
        // not checked for it.
        if (c.foco) {
            EXPECT_EQ(f.focusWidget()->objectName(), QString::fromLatin1(c.foco)) << c.mensagem.toStdString();
        }
        EXPECT_TRUE(f.isVisible());
        // No login may be handed back from a refused entry, and the form stays open for
        // correction.
        EXPECT_TRUE(f.Email.isEmpty());
        EXPECT_EQ(contagens(), antes);
    }
}

TEST_F(CadastroEmpresa, MarketChoicesGiveTheirNumbersAndLetters)
{
    // The first four columns say what to click, the rest what Solicitacao() must return. For
    // {true, true, false, false}, rbEsquadrias and then chkEsquadriasPadronizadas are clicked,
    // giving 28, "E", "P" and no membership. Membership changes neither the market nor the type
    // letter.
    const struct {
        bool esquadrias;
        bool padronizadas;
        bool afiliado;
        bool outros;
        int mercado;
        const char* letra;
        const char* tipo;
        bool membro;
    } casos[] = {
        {false, false, false, false, 29, "O", "C", false},
        {false, false, false, true, 29, "O", "O", false},
        {true, false, false, false, 28, "E", "E", false},
        {true, true, false, false, 28, "E", "P", false},
        {true, true, true, false, 28, "E", "P", true},
        {true, false, true, false, 28, "E", "E", true},
    };
    for (const auto& c : casos) {
        TfrmEmpresaSolicitarAcesso f;
        f.show();
        if (c.outros)
            clica(acha<QRadioButton>(&f, "rbOutros"));
        // The market has to be clicked before the two check boxes, which are hidden until it is
        // chosen and could not be clicked.
        if (c.esquadrias)
            clica(acha<QRadioButton>(&f, "rbEsquadrias"));
        if (c.padronizadas)
            clica(acha<QCheckBox>(&f, "chkEsquadriasPadronizadas"));
        if (c.afiliado)
            clica(acha<QCheckBox>(&f, "chkAfiliadoUMBRA"));
        // Called with the text fields still empty: it reports the choices without running the
        // checks that confirming does.
        const auto s = f.Solicitacao();
        EXPECT_EQ(s.Mercado, c.mercado);
        EXPECT_EQ(s.MercadoLetra, QString::fromLatin1(c.letra));
        EXPECT_EQ(s.TipoLetra, QString::fromLatin1(c.tipo));
        EXPECT_EQ(s.AfiliadoUmbra, c.membro);
    }
    // Ticks made under the window-frame market count for nothing once another market is chosen.
    TfrmEmpresaSolicitarAcesso f;
    f.show();
    clica(acha<QRadioButton>(&f, "rbEsquadrias"));
    clica(acha<QCheckBox>(&f, "chkAfiliadoUMBRA"));
    clica(acha<QRadioButton>(&f, "rbOutroMercado"));
    EXPECT_FALSE(f.Solicitacao().AfiliadoUmbra);
}

TEST_F(CadastroEmpresa, RegistersWithOnlyTheSecondTelephoneAndHandsBackTheLogin)
{
    MensagemScript script;
    TfrmEmpresaSolicitarAcesso f;
    f.show();
    Dados d;
    // Typed with capitals to show that the login handed back is in small letters.
    d.email = QStringLiteral("Marta@Horizonte.com.br");
    // Only the second telephone is filled, which satisfies the rule of at least one.
    d.telefone.clear();
    d.telefone2 = QStringLiteral("11932654321");
    preenche(f, d);
    clica(acha<QRadioButton>(&f, "rbEsquadrias"));
    clica(acha<QCheckBox>(&f, "chkEsquadriasPadronizadas"));
    confirma(f);

    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().icone, Icone::Informacao);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Email, QStringLiteral("marta@horizonte.com.br"));
    // The generated password has exactly ten characters, letters and digits only; the anchors rule
    // out anything longer.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{10}$")).match(f.Senha1).hasMatch()) << f.Senha1.toStdString();
    // The label before and the line ends after it make sure the box shows the whole password, with
    // nothing added to it.
    EXPECT_TRUE(script.ultima().texto.contains(QStringLiteral("\rSenha: ") + f.Senha1 + QStringLiteral("\r\r")));

    const auto pedido = db().records(QStringLiteral("select CNPJ, Telefone, Telefone2, EstadoID, CidadeID, DataSolicitacao "
                                                    "from EmpresaSolicitando"));
    // No request was seeded, so the single row is the one just written.
    ASSERT_EQ(pedido.size(), 1);
    EXPECT_EQ(pedido[0].value(0).toString(), QStringLiteral("11222333000181")); // its digits
    // A telephone left blank is stored as null, not as an empty text or an empty mask.
    EXPECT_TRUE(pedido[0].value(1).isNull());
    EXPECT_EQ(pedido[0].value(2).toString(), QStringLiteral("(11) 93265-4321"));
    // The expected id is looked up by name, so the test does not depend on how the states are
    // numbered. São Paulo is the form's initial choice, which nobody changed.
    EXPECT_EQ(pedido[0].value(3).toInt(),
              db().scalar(QStringLiteral("select EstadoID from Estado where Estado = 'São Paulo'")).toInt());
    // Exact equality works only because the registration takes its time from the same fixed clock
    // as the test.
    EXPECT_EQ(platform::db::Database::toDateTime(pedido[0].value(5)), pinnedNow());
    const auto empresa = db().records(QStringLiteral("select Mercado, MercadoTipo, AfiliadoUmbra, EmpresaID from Empresa"));
    ASSERT_EQ(empresa.size(), 1);
    EXPECT_EQ(empresa[0].value(0).toString(), QStringLiteral("E"));
    EXPECT_EQ(empresa[0].value(1).toString(), QStringLiteral("P"));
    // The membership box was visible but left unticked, which is stored as 0 and not as null.
    EXPECT_EQ(empresa[0].value(2).toInt(), 0);
    // No mail settings: the first password was shown and is kept nowhere.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from LoginAcessoLog where EmpresaID = :e and Login = :l "
                                         "and Senha is null and Enviado = 0 and TipoSistema = 'T'"),
                          {{"e", empresa[0].value(3)}, {"l", f.Email}}).toInt(), 1);
}

TEST_F(CadastroEmpresa, TelephonesTakeLandlinesAndMobilesAsTyped)
{
    MensagemScript script;
    TfrmEmpresaSolicitarAcesso f;
    f.show();
    Dados d;
    d.telefone = QStringLiteral("3134567890");   // landline: 8 digits after the area code
    d.telefone2 = QStringLiteral("31987654321"); // mobile: 9
    preenche(f, d);
    // Ten digits are grouped 4 and 4 after the area code, eleven are grouped 5 and 4; the field
    // must accept both lengths.
    EXPECT_EQ(acha<QLineEdit>(&f, "edtTelefone")->text(), QStringLiteral("(31) 3456-7890"));
    confirma(f);
    // The text of the last box is printed on failure, since it says why the form refused.
    ASSERT_EQ(f.result(), QDialog::Accepted) << script.ultima().texto.toStdString();
    const auto pedido = db().records(QStringLiteral("select Telefone, Telefone2 from EmpresaSolicitando"));
    ASSERT_EQ(pedido.size(), 1);
    EXPECT_EQ(pedido[0].value(0).toString(), QStringLiteral("(31) 3456-7890"));
    EXPECT_EQ(pedido[0].value(1).toString(), QStringLiteral("(31) 98765-4321"));
}

TEST_F(CadastroEmpresa, AFailedRegistrationShowsTheErrorKeepsTheFormAndLeavesNothing)
{
    // With this table gone the registration fails on a real database error. Whatever it wrote to
    // other tables before that point has to be undone.
    db().execute(QStringLiteral("drop table LoginAcessoLog"));
    // The counts are listed by hand because contagens() would query the dropped table.
    const QList<int> antes = {conta(QStringLiteral("EmpresaSolicitando")), conta(QStringLiteral("Empresa")),
                              conta(QStringLiteral("GrupoAcesso")), conta(QStringLiteral("Usuario"))};
    MensagemScript script;
    TfrmEmpresaSolicitarAcesso f;
    f.show();
    preenche(f, Dados());
    confirma(f);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().icone, Icone::Erro);
    // In Portuguese; the driver's own text (which names tables and echoes values) only
    // behind the box's "Detalhes".
    EXPECT_TRUE(script.ultima().texto.startsWith(QStringLiteral("O banco de dados recusou"))) << script.ultima().texto.toStdString();
    EXPECT_FALSE(script.ultima().texto.contains(QStringLiteral("LoginAcessoLog"), Qt::CaseInsensitive));
    // The table name must appear in the details and not in the text, which also proves that the
    // expected error was the one raised.
    EXPECT_TRUE(script.ultima().detalhe.contains(QStringLiteral("LoginAcessoLog"), Qt::CaseInsensitive))
        << script.ultima().detalhe.toStdString();
    EXPECT_TRUE(f.isVisible());
    // Both stay empty, so whoever opened the form gets no login for an account that was not
    // created.
    EXPECT_TRUE(f.Email.isEmpty());
    EXPECT_TRUE(f.Senha1.isEmpty());
    const QList<int> depois = {conta(QStringLiteral("EmpresaSolicitando")), conta(QStringLiteral("Empresa")),
                               conta(QStringLiteral("GrupoAcesso")), conta(QStringLiteral("Usuario"))};
    EXPECT_EQ(depois, antes);
    // The CNPJ is still free for the next try.
    EXPECT_EQ(hosted::ContaCNPJCadastrado(db(), QStringLiteral("11.222.333/0001-81")), 0);
}

// With mail settings the first login waits for the mailer, which sends it at once and
// then forgets the password.
TEST_F(CadastroEmpresa, WithMailSettingsTheFirstPasswordIsMailedAndThenForgotten)
{
    KV_REQUIRE_SERVICE("KV_TEST_SMTP");
    // These variables belong to the whole process, so they are set before the form is confirmed
    // and removed again before the test ends.
    const QList<QPair<const char*, QString>> ambiente = {
        {"KV_SMTP_HOST", kvtest::serviceHost("KV_TEST_SMTP")},
        {"KV_SMTP_PORT", QString::number(kvtest::servicePort("KV_TEST_SMTP"))},
        {"KV_SMTP_USER", kvtest::service("KV_TEST_SMTP_USER")},
        {"KV_SMTP_PASSWORD", kvtest::service("KV_TEST_SMTP_PASSWORD")},
        {"KV_SMTP_CA_FILE", kvtest::service("KV_TEST_SMTP_CA")},
    };
    for (const auto& [nome, valor] : ambiente)
        qputenv(nome, valor.toUtf8());
    MensagemScript script;
    TfrmEmpresaSolicitarAcesso f;
    f.show();
    Dados d;
    // The milliseconds make the address different in each run, which keeps apart the messages of
    // successive runs on the same mail service.
    d.email = QStringLiteral("marta-%1@horizonte.com.br").arg(QDateTime::currentMSecsSinceEpoch());
    preenche(f, d);
    confirma(f);
    // Asks for another sending while the mail settings are still in place. Anything the
    // registration had left waiting would be counted here.
    const int enviados = dm->EnviaLoginsAcesso().result();
    // Removed before the first ASSERT, because a failed ASSERT leaves the test at once and the
    // settings would stay for the tests after it.
    for (const auto& [nome, valor] : ambiente)
        qunsetenv(nome);
    ASSERT_EQ(f.result(), QDialog::Accepted) << script.ultima().texto.toStdString();
    EXPECT_EQ(enviados, 0); // the one of the registration had gone already
    const auto linha = db().records(QStringLiteral("select Senha, Enviado from LoginAcessoLog where Login = :l"), {{"l", d.email}});
    ASSERT_EQ(linha.size(), 1);
    EXPECT_TRUE(linha.first().value(0).isNull());
    // Marked as sent, with the password null. Without mail settings the password is null as well,
    // but the mark stays 0.
    EXPECT_EQ(linha.first().value(1).toInt(), 1);
}

TEST_F(CadastroEmpresa, CancelarWritesNothing)
{
    MensagemScript script;
    TfrmEmpresaSolicitarAcesso f;
    f.show();
    // The data is complete and valid, so only the cancel button can explain that nothing is
    // written.
    preenche(f, Dados());
    QTest::mouseClick(acha<QPushButton>(&f, "btnCancelar"), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // Cancelling closes the form without asking for confirmation, even with every field filled.
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(conta(QStringLiteral("EmpresaSolicitando")), 0);
}
