// A training's e-mail notification: the subject and message checks, the hour kept valid,
// the recipients toggled by double click and all at once, "Fechar" dropping unsaved
// changes, and a new notification that reads no other row.
#include "support/AcessoLogin.h"

#include "core/email/ufrmConfigEnvioNotificacao.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using platform::ui::MensagemScript;

namespace {

// Sets up one training with a stored notification and drives its form through the grid, the fields
// and the buttons. Receivers are always checked in the database, since a double click is expected
// to write at once, while changes to the fields wait for a save.
class NotificacaoTreinamentoTest : public kvtest::AcessoLoginTest {
protected:
    void SetUp() override
    {
        AcessoLoginTest::SetUp();
        empresa = criaEmpresa(QStringLiteral("Horizonte"));
        outra = criaEmpresa(QStringLiteral("Outra"));
        m_dm->EmpresaID = empresa;
        // Inserted out of alphabetical order on purpose, so the list showing Ana, Bruno, Carla
        // proves that the form sorts by name.
        for (const char* nome : {"Carla", "Ana", "Bruno"})
            pessoas[QString::fromLatin1(nome)] = pessoa(empresa, QString::fromLatin1(nome), QString::fromLatin1(nome).toLower() + QStringLiteral("@horizonte.com.br"));
        // This person and the next must not be offered as receivers: one has no address, the other
        // belongs to another company.
        pessoa(empresa, QStringLiteral("Sem Email"), {});
        pessoa(outra, QStringLiteral("Outra Pessoa"), QStringLiteral("outra@outra.com.br"));
        treinamento = int(db().insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                                 {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("Empilhadeira")}, {"Concluido", 0}}));
        // Not sent yet; the test about sending again marks it as sent itself.
        existente = int(db().insertReturningId(QStringLiteral("TreinamentoEmail"), QStringLiteral("TreinamentoEmailID"),
                                               {{"TreinamentoID", treinamento}, {"Data", QDate(2026, 4, 1)}, {"Hora", QStringLiteral("09:30:00")},
                                                {"Assunto", QStringLiteral("Reciclagem")}, {"Mensagem", QStringLiteral("Traga o crachá.")},
                                                {"Enviado", 0}}));
    }
    void TearDown() override
    {
        delete form.data();
        AcessoLoginTest::TearDown();
    }
    // An empty address is stored as null rather than as an empty text.
    int pessoa(int e, const QString& nome, const QString& email)
    {
        return int(db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                          {{"EmpresaID", e}, {"Nome", nome}, {"Email", email.isEmpty() ? QVariant() : QVariant(email)},
                                           {"Rejeitado", 0}, {"Deficiente", 0}}));
    }
    // A notification id of 0 opens a new one. An earlier form is not deleted here, so a test that
    // opens twice must delete the first; TearDown frees only the last.
    void abre(int notificacao)
    {
        form = new TfrmConfigEnvioNotificacao(nullptr, treinamento, notificacao);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    // Gives the names in the dataset's row order, which duploClique relies on to find the row in
    // the grid.
    QStringList nomes()
    {
        QStringList out;
        for (int r = 0; r < form->cdsC.recordCount(); ++r)
            out << form->cdsC.value(r, form->cdsC.fieldIndex(QStringLiteral("Nome"))).toString();
        return out;
    }
    // The dataset's row number is used as the grid's row, so the two must be in the same order.
    // The single click first makes the row current, as a user's double click does. An unknown name
    // fails the assertion and leaves this helper only, not the test.
    void duploClique(const QString& nome)
    {
        const int r = nomes().indexOf(nome);
        ASSERT_GE(r, 0);
        QAbstractItemView* g = form->dbgColaborador;
        const QPoint ponto = g->visualRect(g->model()->index(r, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
    }
    // Reads the table and not the form, so it shows what was really stored.
    QStringList destinatarios(int notificacao)
    {
        QStringList out;
        for (const QSqlRecord& r : db().records(QStringLiteral(
                 "select C.Nome from TreinamentoEmailColaborador T inner join Colaborador C on C.ColaboradorID = T.ColaboradorID "
                 "where T.TreinamentoEmailID = :t order by C.Nome"), {{"t", notificacao}}))
            out << r.value(0).toString();
        return out;
    }
    // Does not leave the field afterwards; a test that needs the end of the edit has to press Tab
    // itself.
    void digitaEm(QWidget* w, const QString& texto)
    {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->selectAll();
        QTest::keyClick(w, Qt::Key_Delete);
        kvtest::digitaTeclas(w, texto);
    }
    int empresa = 0, outra = 0, existente = 0, treinamento = 0;
    QHash<QString, int> pessoas;
    QPointer<TfrmConfigEnvioNotificacao> form;
};

TEST_F(NotificacaoTreinamentoTest, NovaPedeAssuntoAntesDeEscolherAlguem)
{
    abre(0);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Configurações do Envio de Notificações"));
    // The stored notification of the same training must not be read along with the new one.
    EXPECT_EQ(form->cdsTE.recordCount(), 1);   // only the new one
    EXPECT_EQ(nomes(), (QStringList{"Ana", "Bruno", "Carla"}));
    {
        MensagemScript script;
        // Receivers point to the notification's id, so a new notification has to be saved before
        // anyone can be chosen. That is why a double click in the grid runs the subject and
        // message checks.
        duploClique(QStringLiteral("Ana"));
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessario Informar um Assunto"));
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
        digitaEm(form->edtAssunto, QStringLiteral("Integração"));
        duploClique(QStringLiteral("Ana"));
        // The subject now passes, so the same double click gets as far as the message.
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessario Informar uma Mensagem"));
        // Only the row from SetUp: neither refused double click stored the new notification.
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from TreinamentoEmail")).toInt(), 1);
    }
    digitaEm(form->memMensagem, QStringLiteral("Sala 2, às 8h."));
    // The digits read as 25:00, which is not an hour, and leaving the field replaces it with
    // 00:00.
    digitaEm(form->txtHora, QStringLiteral("2500"));
    QTest::keyClick(form->txtHora, Qt::Key_Tab);
    EXPECT_EQ(form->txtHora->text(), QStringLiteral("00:00"));
    MensagemScript script;
    duploClique(QStringLiteral("Ana"));
    EXPECT_TRUE(script.vazio());
    // The form takes the new row's id once it is saved, which shows that the double click stored
    // the notification as well as the receiver.
    ASSERT_GT(form->treinamentoEmailID, 0);
    EXPECT_EQ(destinatarios(form->treinamentoEmailID), QStringList{"Ana"});
    EXPECT_EQ(db().scalar(QStringLiteral("select Enviado from TreinamentoEmail where TreinamentoEmailID = :t"), {{"t", form->treinamentoEmailID}}).toInt(), 0);
}

TEST_F(NotificacaoTreinamentoTest, DuploCliqueAlternaESelecionarTodosSoAcrescentaOsQueFaltam)
{
    // Bruno is stored as a receiver before the form opens, so the first double click has something
    // to remove.
    db().execute(QStringLiteral("insert into TreinamentoEmailColaborador (TreinamentoEmailID, ColaboradorID) values (:t, :c)"),
                 {{"t", existente}, {"c", pessoas["Bruno"]}});
    abre(existente);
    EXPECT_EQ(form->txtHora->text(), QStringLiteral("09:30"));
    EXPECT_EQ(form->dtpDia->date(), QDate(2026, 4, 1));
    MensagemScript script;
    duploClique(QStringLiteral("Bruno"));
    EXPECT_TRUE(destinatarios(existente).isEmpty());
    duploClique(QStringLiteral("Bruno"));
    EXPECT_EQ(destinatarios(existente), QStringList{"Bruno"});
    // Bruno already has a row again, so only Ana and Carla are added.
    form->btnSelecionarTodos->click();
    EXPECT_EQ(destinatarios(existente), (QStringList{"Ana", "Bruno", "Carla"}));
    form->btnRemoverSelecao->click();
    EXPECT_TRUE(destinatarios(existente).isEmpty());
    EXPECT_TRUE(script.vazio());
}

TEST_F(NotificacaoTreinamentoTest, FecharDescartaOQueNaoFoiGravadoESalvarConfereCopias)
{
    abre(existente);
    digitaEm(form->edtAssunto, QStringLiteral("Outro assunto"));
    // Closing asks nothing and writes nothing: the stored subject is still the one from SetUp.
    form->btnFechar->click();
    EXPECT_EQ(db().scalar(QStringLiteral("select Assunto from TreinamentoEmail where TreinamentoEmailID = :t"), {{"t", existente}}).toString(),
              QStringLiteral("Reciclagem"));
    delete form.data();

    abre(existente);
    // The first address is valid and the second is not; the message has to name only the bad one.
    digitaEm(form->memCC, QStringLiteral("gestor@horizonte.com.br, rh@"));
    MensagemScript script;
    form->btnSalvar->click();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("O e-mail \"rh@\" não é válido."));
    EXPECT_TRUE(form->isVisible());
    // The refused form is still open, so the correction is typed into the same one and saved
    // again.
    digitaEm(form->memCC, QStringLiteral("Gestor@Horizonte.com.br"));
    form->btnSalvar->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(db().scalar(QStringLiteral("select CC from TreinamentoEmail where TreinamentoEmailID = :t"), {{"t", existente}}).toString(),
              QStringLiteral("gestor@horizonte.com.br"));
}

TEST_F(NotificacaoTreinamentoTest, EnviadaEMudadaDeDiaSaiDeNovo)
{
    // Marked as sent behind the form's back and before it opens, so the form loads it as already
    // sent.
    db().execute(QStringLiteral("update TreinamentoEmail set Enviado = 1, DataEnvio = '2026-03-09 08:00:00' where TreinamentoEmailID = :t"),
                 {{"t", existente}});
    const auto enviado = [this] {
        return db().scalar(QStringLiteral("select Enviado from TreinamentoEmail where TreinamentoEmailID = :t"), {{"t", existente}}).toInt();
    };
    abre(existente);
    // This field is reached by its object name. It changes neither the day nor the hour, so the
    // notification must stay sent.
    digitaEm(form->findChild<QPlainTextEdit*>(QStringLiteral("memDescricao")), QStringLiteral("Turma B"));
    form->btnSalvar->click();
    EXPECT_EQ(enviado(), 1);   // a note does not send it again
    delete form.data();
    abre(existente);
    // Moving the day from 1 to 8 April is enough, with the hour left as it was.
    form->dtpDia->setDate(QDate(2026, 4, 8));
    form->btnSalvar->click();
    EXPECT_EQ(enviado(), 0);
    // The time of the earlier sending is cleared together with Enviado, so the row no longer looks
    // as if it had gone out.
    EXPECT_TRUE(db().scalar(QStringLiteral("select DataEnvio from TreinamentoEmail where TreinamentoEmailID = :t"), {{"t", existente}}).isNull());
}

} // namespace
