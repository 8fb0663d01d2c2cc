// The e-mail forms of the company: the queued e-mail of its contact data and its
// notification settings (defaults, ordered windows, save checks, address checks).
#include "support/AcessoLogin.h"

#include "core/email/ufrmEmpresaNotificacaoConfig.h"
#include "core/email/ufrmEnviarEmail.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

using platform::ui::MensagemScript;

namespace {

// Drives the company's e-mail forms as a user would, with key presses and button clicks, then
// compares the messages shown with the rows stored. A second company exists so that a form reading
// or writing the wrong row can be noticed.
class EmailFormsTest : public kvtest::AcessoLoginTest {
protected:
    void SetUp() override
    {
        AcessoLoginTest::SetUp();
        empresa = criaEmpresa(QStringLiteral("Vidraçaria Horizonte"));
        outra = criaEmpresa(QStringLiteral("Outra"));
        db().execute(QStringLiteral("update Empresa set Email = 'contato@horizonte.com.br' where EmpresaID = :e"), {{"e", empresa}});
        // The forms are given no company when they are made, so the session's company has to be
        // set before any of them is created.
        m_dm->EmpresaID = empresa;
    }
    // Replaces the text by key presses instead of setText, so the widget's own input handling
    // runs. The old text is selected and deleted first; otherwise the typing would be added to it.
    void digitaEm(QWidget* w, const QString& texto)
    {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            m->selectAll();
            QTest::keyClick(m, Qt::Key_Delete);
        }
        kvtest::digitaTeclas(w, texto);
        // Only single-line fields get the Tab, since a QPlainTextEdit would by default take it as
        // a character. Leaving the field is what sets off the work done at the end of an edit,
        // such as ordering the windows.
        if (qobject_cast<QLineEdit*>(w))
            QTest::keyClick(w, Qt::Key_Tab);   // leaves the field
    }
    int empresa = 0, outra = 0;
};

TEST_F(EmailFormsTest, PedidoDeEmailConfereOsEnderecosEGravaUmaLinha)
{
    // QPointer turns null if the form is destroyed on its own, so the delete at the end is
    // harmless either way.
    QPointer<TfrmEnviarEmail> f = new TfrmEnviarEmail();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Enviar E-mail"));
    // The company's own address is already in the hidden copy when the form opens. The test never
    // types there, and the stored row must still carry it.
    EXPECT_EQ(f->edtCCO->text(), QStringLiteral("contato@horizonte.com.br"));
    const struct {
        QString para;
        QString cc;
        QString recusa;
    } casos[] = {
        {QStringLiteral("   "), {}, QStringLiteral("Necessario Informar um e-mail para o Destinatario")},
        {QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("rh@, x@y.com"), QStringLiteral("O e-mail \"rh@\" não é válido.")},
        {QStringLiteral(" Cliente@Exemplo.com.br , compras@exemplo.com.br"), QStringLiteral("x@y.com"), {}},
    };
    // One form serves all the cases, and an accepted request closes it, so the accepted case has
    // to stay last.
    for (const auto& c : casos) {
        digitaEm(f->edtPara, c.para);
        digitaEm(f->edtCC, c.cc);
        // A new script for each case, so the single message expected below can only come from this
        // click.
        MensagemScript script;
        f->btnEnviar->click();
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
        if (!c.recusa.isEmpty()) {
            EXPECT_EQ(script.ultima().texto, c.recusa);
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(conta(QStringLiteral("EnviarEmail")), 0);
        } else {
            EXPECT_EQ(script.ultima().texto, QStringLiteral("Registro Realizado com Sucesso.\rE-mail Será Enviado em até 3 Minutos."));
            EXPECT_FALSE(f->isVisible());
        }
    }
    const auto linhas = db().records(QStringLiteral("select EmpresaID, Para, CC, CCO, Enviado from EnviarEmail"));
    // Three clicks leave one row: the two refused requests wrote nothing.
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.first().value(0).toInt(), empresa);
    EXPECT_EQ(linhas.first().value(1).toString(), QStringLiteral("cliente@exemplo.com.br, compras@exemplo.com.br"));
    EXPECT_EQ(linhas.first().value(2).toString(), QStringLiteral("x@y.com"));
    EXPECT_EQ(linhas.first().value(3).toString(), QStringLiteral("contato@horizonte.com.br"));
    EXPECT_EQ(linhas.first().value(4).toInt(), 0);
    delete f.data();
}

class NotificacaoConfigTest : public EmailFormsTest {
protected:
    // The form goes before the base fixture is taken down, because it works on the fixture's data.
    void TearDown() override
    {
        delete form.data();
        EmailFormsTest::TearDown();
    }
    // Deletes the earlier form first, so a test can call it again to see what was stored; deleting
    // null the first time does nothing.
    void abre()
    {
        delete form.data();
        form = new TfrmEmpresaNotificacaoConfig();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    // A column name cannot be a bound parameter, so it is put into the text; the names come from
    // constants in these tests.
    QVariant noBanco(const char* coluna)
    {
        return db().scalar(QStringLiteral("select %1 from EmpresaNotificacaoConfig where EmpresaID = :e").arg(QString::fromLatin1(coluna)),
                           {{"e", empresa}});
    }
    void marca(const char* nome, bool ligado)
    {
        auto* cb = qobject_cast<QCheckBox*>(form->campo(QString::fromLatin1(nome)));
        ASSERT_NE(cb, nullptr);
        // A click toggles, so it is sent only when the state differs. It lands near the left edge,
        // on the box itself, because the centre of a wide check box may lie beyond its label,
        // where a click does nothing.
        if (cb->isChecked() != ligado)
            QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(8, cb->height() / 2));
        ASSERT_EQ(cb->isChecked(), ligado);
    }
    QPointer<TfrmEmpresaNotificacaoConfig> form;
};

TEST_F(NotificacaoConfigTest, PrimeiraVezGravaAsConfiguracoesPadrao)
{
    // The other company gets different settings, Ferias on with 9 days. If the form read that row,
    // cbFerias would show as checked below.
    db().execute(QStringLiteral("insert into EmpresaNotificacaoConfig (EmpresaID, Ferias, FeriasDiasAntes) values (:e, 1, 9)"), {{"e", outra}});
    abre();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Configuração de Notificações"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from EmpresaNotificacaoConfig where EmpresaID = :e"), {{"e", empresa}}).toInt(), 1);
    for (const char* desligado : {"Ferias", "CNH", "AniverCasa", "Exp1", "Exp2", "Exp3"})
        EXPECT_EQ(noBanco(desligado).toInt(), 0) << desligado;
    // Aniver is left null instead of 0. It is checked apart because toInt would turn the null into
    // 0 and hide the difference.
    EXPECT_TRUE(noBanco("Aniver").isNull());
    const struct {
        const char* coluna;
        int valor;
    } janelas[] = {{"Exp1De", 0}, {"Exp1Ate", 45}, {"Exp2De", 46}, {"Exp2Ate", 90}, {"Exp3De", 150}, {"Exp3Ate", 195}};
    for (const auto& j : janelas)
        EXPECT_EQ(noBanco(j.coluna).toInt(), j.valor) << j.coluna;
    EXPECT_FALSE(qobject_cast<QCheckBox*>(form->campo(QStringLiteral("cbFerias")))->isChecked());
    EXPECT_EQ(qobject_cast<QLineEdit*>(form->campo(QStringLiteral("edtExp2Ate")))->text(), QStringLiteral("90"));
    // Opening it again keeps the one row.
    abre();
    // One row made by this test for the other company and one made by the form; a second opening
    // that inserted again would give three.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from EmpresaNotificacaoConfig")).toInt(), 2);
}

TEST_F(NotificacaoConfigTest, SalvarConfereDiasListaEEnderecos)
{
    abre();
    // The days and the list are looked at only while the reminder is on, so it has to be ticked
    // before the cases.
    marca("cbFerias", true);
    const struct {
        QString dias;
        QString emails;
        QString recusa;
    } casos[] = {
        {QStringLiteral("0"), QStringLiteral("rh@horizonte.com.br"), QStringLiteral("Necessário preencher a quantidade de dias maior que zero.")},
        {QStringLiteral("30"), QStringLiteral("  "), QStringLiteral("Necessário preencher ao menos um e-mail.")},
        {QStringLiteral("30"), QStringLiteral("rh@horizonte.com.br, dp@"), QStringLiteral("O e-mail \"dp@\" não é válido.")},
        {QStringLiteral("30"), QStringLiteral("RH@Horizonte.com.br,dp@horizonte.com.br"), {}},
    };
    // Each case corrects the fault of the one before, in the order of the checks: days, then an
    // empty list, then the addresses. The last one closes the form, so nothing can follow it in
    // the loop.
    for (const auto& c : casos) {
        digitaEm(form->campo(QStringLiteral("edtFeriasDiasAntes")), c.dias);
        digitaEm(form->campo(QStringLiteral("memFeriasEmails")), c.emails);
        MensagemScript script;
        form->btnSalvar->click();
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(script.vazio());
            EXPECT_FALSE(form->isVisible());
        } else {
            ASSERT_EQ(script.mostradas().size(), 1) << c.emails.toStdString();
            EXPECT_EQ(script.ultima().texto, c.recusa);
            EXPECT_TRUE(form->isVisible());
            // The box is ticked on screen, but a refused save leaves the stored value at 0.
            EXPECT_EQ(noBanco("Ferias").toInt(), 0);
        }
    }
    EXPECT_EQ(noBanco("Ferias").toInt(), 1);
    EXPECT_EQ(noBanco("FeriasDiasAntes").toInt(), 30);
    // Stored in lower case and joined with a comma and a space, though it was typed without the
    // space.
    EXPECT_EQ(noBanco("FeriasEmails").toString(), QStringLiteral("rh@horizonte.com.br, dp@horizonte.com.br"));

    // Turned off, it saves without looking at its days.
    abre();
    marca("cbFerias", false);
    // With cbFerias on, this same 0 was refused above.
    digitaEm(form->campo(QStringLiteral("edtFeriasDiasAntes")), QStringLiteral("0"));
    MensagemScript script;
    form->btnSalvar->click();
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(noBanco("Ferias").toInt(), 0);
}

TEST_F(NotificacaoConfigTest, JanelasFicamEmOrdem)
{
    abre();
    // Starting from the default 0..45, a start of 40 is still in order and moves nothing. The end
    // typed next, 30, falls below it and pulls the start down to 30, so the order of these two
    // lines matters.
    digitaEm(form->campo(QStringLiteral("edtExp1De")), QStringLiteral("40"));
    digitaEm(form->campo(QStringLiteral("edtExp1Ate")), QStringLiteral("30"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(form->campo(QStringLiteral("edtExp1De")))->text(), QStringLiteral("30"));
    // Here the start passes the default end of 90, so the end is raised to 120.
    digitaEm(form->campo(QStringLiteral("edtExp2De")), QStringLiteral("120"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(form->campo(QStringLiteral("edtExp2Ate")))->text(), QStringLiteral("120"));
    form->btnSalvar->click();
    // The moved ends are stored as well, not only shown on the form.
    EXPECT_EQ(noBanco("Exp1De").toInt(), 30);
    EXPECT_EQ(noBanco("Exp1Ate").toInt(), 30);
    EXPECT_EQ(noBanco("Exp2De").toInt(), 120);
    EXPECT_EQ(noBanco("Exp2Ate").toInt(), 120);
}

} // namespace
