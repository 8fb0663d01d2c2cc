// The branch of the person shown in the employee record, chosen in the branch picker.
#include "support/AcessoLogin.h"
#include "support/Colaboradores.h"

#include "core/empresa/ufrmSelectFilial.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Keeps the form under test in a QPointer, so teardown can tell a living form from one already
// destroyed.
class ColaboradorFilialTest : public kvtest::ColaboradoresTest {
protected:
    void TearDown() override
    {
        // The pending edit is dropped before the form is deleted, and the form goes before the
        // base fixture tears down what it set up.
        if (form) {
            form->cdsPadrao.cancelUpdates();
            delete form.data();
        }
        ColaboradoresTest::TearDown();
    }
    QPointer<TfrmColaboradores> form;
};

TEST_F(ColaboradorFilialTest, OSeletorGravaAFilialEscolhidaNoColaboradorMostrado)
{
    form = new TfrmColaboradores();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    ASSERT_TRUE(form->cdsPadrao.locate(QStringLiteral("ColaboradorID"), pessoas.ana));
    ASSERT_EQ(form->EmpresaIDFilial(), empresa);
    auto* botao = form->findChild<QToolButton*>(QStringLiteral("btnSelectFilial"));
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->defaultAction()->objectName(), QStringLiteral("actSelectFilial"));

    platform::ui::MensagemScript script;
    bool escolheu = false;
    // The timer is armed before the action is triggered because the picker is modal: trigger()
    // returns only after the picker closes, so this lambda has to run inside the picker's own
    // event loop and press its confirm button.
    QTimer::singleShot(0, qApp, [&] {
        auto* picker = qobject_cast<TfrmSelectFilial*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->vTipo, TfrmSelectFilial::Uma);
        const int id = picker->cds.fieldIndex(QStringLiteral("EmpresaID"));
        for (int r = 0; r < picker->cds.recordCount(); ++r)
            if (picker->cds.value(r, id).toInt() == filial)
                picker->MarcaLinha(r);
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("btnConfirmar")), Qt::LeftButton);
        escolheu = true;
    });
    botao->defaultAction()->trigger();
    // A failed ASSERT inside the lambda leaves only the lambda, so this flag tells the test body
    // that the picker was found and confirmed.
    ASSERT_TRUE(escolheu);
    EXPECT_TRUE(script.vazio());
    // The choice is checked twice: here in the open record, and after post() in the table.
    EXPECT_EQ(form->EmpresaIDFilial(), filial);
    // The record saves it by its own rules.
    form->cdsPadrao.post();
    EXPECT_EQ(db().scalar(QStringLiteral("select EmpresaIDFilial from Colaborador where ColaboradorID = :p"), {{"p", pessoas.ana}}).toInt(),
              filial);
}

} // namespace
