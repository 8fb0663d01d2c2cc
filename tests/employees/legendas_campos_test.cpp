// The forms with date fields, as a user meets them: an impossible date typed into one is
// refused with a box that names the field as the screen captions it, never its column.
#include "support/Colaboradores.h"
#include "support/Interacao.h"

#include "employees/admissao/ufrmAdmissaoRescisao.h"
#include "employees/registro/dialogos/ufrmDependentes.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

using platform::ui::MensagemScript;

namespace {

// Opens a real form, types an impossible date into one of its fields and compares the message box
// with the caption expected for that field. The test walks a table whose rows hold the function
// that opens the form, the object name of the field and its caption. Each opener passes its form
// through mostra(), which records it in the fixture. A case deletes its form before the next one
// opens, and TearDown() deals with a form left behind when an assertion ends the test early.
class LegendasCamposTest : public kvtest::ColaboradoresTest {
protected:
    void TearDown() override
    {
        // The pointer is null when the test ran to its end. Otherwise pending edits are cancelled
        // first, and the form is deleted before the base fixture is torn down.
        if (form) {
            if (auto* ficha = qobject_cast<TfrmColaboradores*>(form.data()))
                ficha->cdsPadrao.cancelUpdates();
            delete form.data();
        }
        ColaboradoresTest::TearDown();
    }

public:
    // The forms, each opened as its users open it (public: the cases' table names them).
    QWidget* mostra(QWidget* f)
    {
        // Recorded before it is shown, so TearDown() can delete the form even if something fails
        // from here on.
        form = f;
        f->show();
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        return f;
    }

    QWidget* ficha()
    {
        auto* f = new TfrmColaboradores();
        f->resize(1280, 720);
        mostra(f);
        // The first person's record, as a double click on the list opens it.
        QAbstractItemView* grade = f->DBGrid1;
        // The cell's rectangle is asked for only after mostra(), once the grid is laid out on
        // screen. The clicks go to the viewport because visualRect() uses its coordinates.
        const QPoint ponto = grade->visualRect(grade->model()->index(0, 1)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        return f;
    }

    QWidget* dependente()
    {
        auto* d = new TfrmDependentes();
        // The keys are set before mostra(), so they are in place when the form is shown.
        d->ColaboradorDependenteID = 0;
        d->ColaboradorID = pessoas.ana;
        return mostra(d);
    }

    QWidget* admissao()
    {
        auto* d = new TfrmAdmissaoRescisao();
        d->AdmissaoRescisaoID = 0;
        d->ColaboradorID = pessoas.eva;
        return mostra(d);
    }

protected:
    // A QPointer turns null when its widget is deleted, so the delete at the end of a case is not
    // repeated in TearDown().
    QPointer<QWidget> form;
};

} // namespace

TEST_F(LegendasCamposTest, AnImpossibleDateIsRefusedNamingTheFieldAsTheScreenCaptionsIt)
{
    const struct {
        const char* formulario;
        std::function<QWidget*(LegendasCamposTest&)> abre;
        const char* campo;
        QString legenda;
    } casos[] = {
        {"TfrmColaboradores", &LegendasCamposTest::ficha, "dbedtDataNascimento", QStringLiteral("Data de Nascimento")},
        {"TfrmColaboradores", &LegendasCamposTest::ficha, "dbedtDataEstadoCivil", QStringLiteral("Data do Casamento")},
        {"TfrmColaboradores", &LegendasCamposTest::ficha, "dbedtRGEmissao", QStringLiteral("Emissão")},
        {"TfrmDependentes", &LegendasCamposTest::dependente, "edtDataNascimento", QStringLiteral("Data de Nascimento")},
        {"TfrmAdmissaoRescisao", &LegendasCamposTest::admissao, "edtDataAdmissao", QStringLiteral("Data Admissão")},
        {"TfrmAdmissaoRescisao", &LegendasCamposTest::admissao, "edtDataRescisao", QStringLiteral("Data Rescisão")},
        {"TfrmAdmissaoRescisao", &LegendasCamposTest::admissao, "edtInicioExp", QStringLiteral("Início Experiência")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.formulario << "." << c.campo);
        QWidget* f = c.abre(*this);
        auto* data = f->findChild<QLineEdit*>(QString::fromLatin1(c.campo));
        ASSERT_NE(data, nullptr);
        // A read-only field would ignore the typing, and the missing box would then look like a
        // failed validation.
        ASSERT_FALSE(data->isReadOnly());
        // Created before the typing so that it is there when the box comes up, and anew for each
        // case so that the count starts from zero.
        MensagemScript script;
        // Only digits are typed; the message shows them as 31/02/2024, a day that does not exist
        // even in a leap year's February.
        kvtest::digita(data, QStringLiteral("31022024"));
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().texto,
                  QStringLiteral("\"31/02/2024\" não é um valor válido para o campo \"%1\".").arg(c.legenda));
        // The record is still being edited after the refusal, so the edit and the pending changes
        // are dropped before the form is deleted.
        if (auto* ficha = qobject_cast<TfrmColaboradores*>(f)) {
            ficha->cdsPadrao.cancel();
            ficha->cdsPadrao.cancelUpdates();
        }
        delete f;
    }
}
