// The work-place register as a user meets it: the company's places only, the title check,
// changes written only when the form closes (in one transaction), a place still named by
// periods refused on delete, and a write the database refuses keeping the form open with
// its changes (or, if the user so chooses, dropping them).
#include "LocaisTrabalho.h"
#include "support/AcessoLogin.h"

#include "employees/registro/cadastros/ufrmLocalTrabalho.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using platform::ui::MensagemScript;

namespace {

class LocalTrabalhoForm : public kvtest::LocaisTrabalhoTest {
protected:
    void TearDown() override
    {
        if (form)
            form->cdsLT.cancelUpdates();
        form.reset();
        LocaisTrabalhoTest::TearDown();
    }
    void abre()
    {
        form = std::make_unique<TfrmLocalTrabalho>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    QStringList titulos()
    {
        QStringList out;
        for (int r = 0; r < form->cdsLT.recordCount(); ++r)
            out << form->grdLT->model()->index(r, 0).data().toString();
        return out;
    }
    QStringList noBanco()
    {
        QStringList out;
        for (const QSqlRecord& r : db().records(QStringLiteral("select Titulo from LocalTrabalho where EmpresaID = :e order by Titulo"),
                                                {{"e", empresa}}))
            out << r.value(0).toString();
        return out;
    }
    void seleciona(const QString& titulo) { ASSERT_TRUE(form->cdsLT.locate(QStringLiteral("Titulo"), titulo)); }
    // "&Novo", the title typed in its cell, then "&Salvar".
    void novo(const QString& titulo)
    {
        form->dsNovo->trigger();
        QLineEdit* editor = nullptr;
        for (auto* e : form->grdLT->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_TRUE(editor);
        kvtest::digitaTeclas(editor, titulo);
        form->dsSalvar->trigger();
    }

    std::unique_ptr<TfrmLocalTrabalho> form;
};

} // namespace

TEST_F(LocalTrabalhoForm, NewAndDeletedPlacesReachTheDatabaseOnlyWhenTheFormCloses)
{
    MensagemScript script;
    abre();
    // The company's places in Portuguese order; the twin's are not there.
    EXPECT_EQ(titulos(), (QStringList{"Depósito Antigo", "Obra Centro", "Planta Norte", "Vazio"}));
    EXPECT_EQ(form->lblObs->text(), QStringLiteral("   Observação do local \"Depósito Antigo\":"));
    EXPECT_EQ(form->grdLT->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // A blank title is refused and stays in edit.
    novo(QStringLiteral("   "));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar um título ao local de trabalho."));
    EXPECT_TRUE(form->cdsLT.isEditing());
    form->dsCancelar->trigger();

    novo(QStringLiteral("Almoxarifado"));
    EXPECT_FALSE(form->cdsLT.isEditing());
    seleciona(QStringLiteral("Almoxarifado"));
    form->memoObs->setFocus();
    kvtest::digitaTeclas(form->memoObs, QStringLiteral("Galpão 2"));
    form->dsSalvar->trigger();
    seleciona(QStringLiteral("Vazio"));
    script.responde(true);
    form->dsExcluir->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o local selecionado?"));
    EXPECT_FALSE(titulos().contains(QStringLiteral("Vazio")));
    EXPECT_TRUE(form->PrecisaDarApplyUpdate);
    // Nothing written yet.
    EXPECT_EQ(noBanco(), (QStringList{"Depósito Antigo", "Obra Centro", "Planta Norte", "Vazio"}));

    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(noBanco(), (QStringList{"Almoxarifado", "Depósito Antigo", "Obra Centro", "Planta Norte"}));
    EXPECT_EQ(db().scalar(QStringLiteral("select Obs from LocalTrabalho where Titulo = 'Almoxarifado'")).toString(),
              QStringLiteral("Galpão 2"));
    EXPECT_EQ(db().scalar(QStringLiteral("select EmpresaID from LocalTrabalho where Titulo = 'Almoxarifado'")).toInt(), empresa);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from LocalTrabalho where EmpresaID = :e"), {{"e", gemea}}).toInt(), 1);
}

TEST_F(LocalTrabalhoForm, APlaceNamedByPeriodsCannotBeDeleted)
{
    MensagemScript script;
    abre();
    // Periods of a dismissed person count too: their reports would lose the place.
    seleciona(QStringLiteral("Depósito Antigo"));
    form->dsExcluir->trigger();
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Impossível excluir o local de trabalho \"Depósito Antigo\", pois há colaboradores com períodos nele."));
    ASSERT_EQ(script.mostradas().size(), 1);   // no question asked
    EXPECT_TRUE(titulos().contains(QStringLiteral("Depósito Antigo")));
    EXPECT_FALSE(form->PrecisaDarApplyUpdate);
}

TEST_F(LocalTrabalhoForm, ARefusedWriteKeepsTheFormOpenWithItsChanges)
{
    MensagemScript script;
    abre();
    seleciona(QStringLiteral("Vazio"));
    script.responde(true);
    form->dsExcluir->trigger();
    // Meanwhile another desktop gives someone a period at that place.
    periodoLocal(pessoas.ana, vazio, QDate(2026, 1, 5), {});
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(script.mostradas().at(1).titulo, QStringLiteral("Aviso"));
    EXPECT_TRUE(script.mostradas().at(1).texto.startsWith(QStringLiteral("Impossível excluir um local de trabalho com períodos")))
        << script.mostradas().at(1).texto.toStdString();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("As alterações não foram gravadas.\r\rDeseja descartá-las e fechar?"));
    EXPECT_TRUE(form->cdsLT.hasPendingChanges());
    EXPECT_TRUE(noBanco().contains(QStringLiteral("Vazio")));
    // The user may drop the changes and leave.
    script.responde(true);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(noBanco().contains(QStringLiteral("Vazio")));
}
