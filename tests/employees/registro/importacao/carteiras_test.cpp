// Work-card updates: the hired people with their latest update, the three list choices and
// the name search, dates written only for the rows shown, all in one transaction, for the
// session company; and the employee record's "Atualizar Carteiras" that opens the form and
// then shows the new dates.
#include "support/AcessoLogin.h"
#include "support/Colaboradores.h"

#include "employees/registro/importacao/uAtualizacaoCarteira.h"
#include "employees/registro/importacao/ufrmAtualizarCarteiras.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "platform/Error.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using platform::ui::MensagemScript;

namespace {

// Drives the work-card update form as a user would, and also calls its batch writing and its
// latest-date lookup directly. The fixture adds one hired person and four earlier updates to the
// people its base class creates. A test calls abre() before linhas() or data(), since both read
// the form. A typed date goes from the grid cell into cdsC and, on confirming, into
// ColaboradorCarteiraAtualizacao, where contaAtualizacoes() counts the rows. The test of the
// employee record leaves abre() out, because there the button opens the form.
class Carteiras : public kvtest::ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        bia = criaPessoa(empresa, QStringLiteral("Beatriz Álvares"), empresa);
        periodo(empresa, bia, QDate(2022, 4, 1), {});
        // Bruno's newest date, 03/02/2025, goes in between two older ones, so neither the first
        // nor the last row inserted gives the right answer by accident.
        atualizacao(pessoas.bruno, QDate(2024, 5, 2));
        atualizacao(pessoas.bruno, QDate(2025, 2, 3));
        atualizacao(pessoas.bruno, QDate(2023, 1, 1));
        // An update in the twin company, newer than Bruno's, which must not show up in the session
        // company's results.
        atualizacao(pessoasGemea.ana, QDate(2025, 9, 9));
    }
    void atualizacao(int pessoa, const QDate& d)
    {
        // The company comes from the person's own record, so the same helper gives Bruno's rows
        // the session company and the twin's row its own.
        const int e = db().scalar(QStringLiteral("select EmpresaID from Colaborador where ColaboradorID = :c"), {{"c", pessoa}}).toInt();
        db().execute(QStringLiteral("insert into ColaboradorCarteiraAtualizacao (ColaboradorID, DataAtualizacao, Motivo, EmpresaID) "
                                    "values (:c, :d, 'x', :e)"),
                     {{"c", pessoa}, {"d", d.startOfDay()}, {"e", e}});
    }
    int contaAtualizacoes(int pessoa)
    {
        return db().scalar(QStringLiteral("select count(*) from ColaboradorCarteiraAtualizacao where ColaboradorID = :c"), {{"c", pessoa}}).toInt();
    }
    void abre()
    {
        form = std::make_unique<TfrmAtualizarCarteiras>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    QStringList linhas()
    {
        // Reads the grid's model and not the table, so rows hidden by a choice or the search are
        // missing here. Someone without updates gives "Ana Contratada| - ".
        QStringList out;
        const auto* m = form->grdC->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString() + QLatin1Char('|') + m->index(r, 1).data().toString();
        return out;
    }
    // Types a date into the row's "Data da Atualização" cell (and a reason below).
    void data(const QString& nome, const QString& texto, const QString& motivo = {})
    {
        // Locating the name moves the dataset's current row, which then serves as the grid row.
        // The person must therefore be among the rows shown when this is called.
        ASSERT_TRUE(form->cdsC.locate(QStringLiteral("Nome"), nome));
        const QModelIndex celula = form->grdC->model()->index(form->cdsC.currentRow(), 2);
        form->grdC->setCurrentIndex(celula);
        form->grdC->setFocus();
        form->grdC->edit(celula);
        QLineEdit* editor = nullptr;
        // A line edit from an earlier cell may still be a child of the viewport, so the visible
        // one is taken as the open editor.
        for (auto* e : form->grdC->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_TRUE(editor);
        // Typing starts at the first position, so that digits alone fill the date: "15012026" is
        // read back as 15/01/2026.
        editor->setCursorPosition(0);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits what was typed on its next round of events.
        QCoreApplication::processEvents();
        // The reason is typed last, while the located person is still the current row, so it is
        // stored with that person's date.
        if (!motivo.isEmpty()) {
            form->memoMotivo->setFocus();
            kvtest::digitaTeclas(form->memoMotivo, motivo);
        }
    }

    int bia = 0;
    // Null until abre() runs; the batch and employee record tests leave it so.
    std::unique_ptr<TfrmAtualizarCarteiras> form;
};

} // namespace

TEST_F(Carteiras, TheListShowsTheHiredWithTheirNewestUpdateAndFiltersByChoiceAndName)
{
    // Created before the form opens, so the check for no messages at the end covers the opening as
    // well.
    MensagemScript script;
    abre();
    // Portuguese order; the dismissed, the candidates and the twin company's people are left out.
    EXPECT_EQ(linhas(), (QStringList{"Ana Contratada| - ", "Beatriz Álvares| - ", "Bruno Recontratado|03/02/2025"}));
    EXPECT_EQ(form->grdC->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Data da Ultima Atualização"));
    EXPECT_EQ(form->grdC->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Data da Atualização"));
    form->rbNuncaAtualizados->click();
    EXPECT_EQ(linhas(), (QStringList{"Ana Contratada| - ", "Beatriz Álvares| - "}));
    form->rbAtualizados->click();
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("Bruno Recontratado|03/02/2025")});
    // Back to the full list first, so the search is tested without a choice narrowing it. "TRA" is
    // found inside "Contratada" and "Recontratado" whatever the letter case, but not in "Beatriz
    // Álvares".
    form->rbTodos->click();
    QTest::keyClicks(form->edtBusca, "TRA");
    EXPECT_EQ(linhas(), (QStringList{"Ana Contratada| - ", "Bruno Recontratado|03/02/2025"}));
    EXPECT_TRUE(form->btnLimparFiltro->isEnabled());
    QTest::mouseClick(form->btnLimparFiltro, Qt::LeftButton);
    EXPECT_EQ(linhas().size(), 3);
    EXPECT_TRUE(script.vazio());
}

TEST_F(Carteiras, ConfirmingWritesTheDatedRowsTheListShowsAndNothingElse)
{
    MensagemScript script;
    abre();
    data(QStringLiteral("Ana Contratada"), QStringLiteral("15012026"), QStringLiteral("Promoção"));
    data(QStringLiteral("Beatriz Álvares"), QStringLiteral("16012026"));
    // Row 0 is Ana, first in name order; her typed date must show in the cell before anything is
    // saved.
    EXPECT_EQ(form->grdC->model()->index(0, 2).data().toString(), QStringLiteral("15/01/2026"));
    // Beatriz is then hidden by the search: her date is not written.
    QTest::keyClicks(form->edtBusca, "Contratada");
    QTest::mouseClick(form->btnConfirmar, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Dados salvos com sucesso."));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(contaAtualizacoes(pessoas.ana), 1);
    EXPECT_EQ(contaAtualizacoes(bia), 0);
    // "Contratada" is not part of "Recontratado", so Bruno is hidden too. He had no date typed and
    // keeps his three rows.
    EXPECT_EQ(contaAtualizacoes(pessoas.bruno), 3);
    const QSqlRecord r = db().records(QStringLiteral("select DataAtualizacao, Motivo, EmpresaID from ColaboradorCarteiraAtualizacao "
                                                     "where ColaboradorID = :c"),
                                      {{"c", pessoas.ana}}).first();
    EXPECT_EQ(platform::db::Database::toDate(r.value(0)), QDate(2026, 1, 15));
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("Promoção"));
    EXPECT_EQ(r.value(2).toInt(), empresa);
}

TEST_F(Carteiras, WithoutDatesNothingIsWrittenAndAnImpossibleDateIsRefused)
{
    MensagemScript script;
    abre();
    data(QStringLiteral("Ana Contratada"), QStringLiteral("31022026"));
    // Stops here if no message came, because the next line reads the last one. The refusal comes
    // when the cell is committed, before any confirming.
    ASSERT_FALSE(script.vazio());
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Data inválida: \"31/02/2026\"."));
    EXPECT_TRUE(form->grdC->model()->index(0, 2).data().toString().isEmpty());
    // Drops the refusal, so the next text checked can only come from confirming.
    script.limpa();
    QTest::mouseClick(form->btnConfirmar, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Dados salvos com sucesso."));
    // The four rows are those of SetUp: three for Bruno and one for the twin's Ana. Confirming
    // without dates still reports success.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ColaboradorCarteiraAtualizacao")).toInt(), 4);
}

TEST_F(Carteiras, TheBatchIsOneTransactionForTheCompanysPeople)
{
    // The valid person stands first and the twin's second. Had the first row been written on its
    // own, Ana would count 1 afterwards; 0 for both shows that the batch stands or falls as a
    // whole.
    EXPECT_THROW(GravaAtualizacoesCarteira(db(), empresa, {{pessoas.ana, QDate(2026, 1, 1), {}}, {pessoasGemea.bruno, QDate(2026, 1, 1), {}}}),
                 platform::Error);
    EXPECT_EQ(contaAtualizacoes(pessoas.ana), 0);
    EXPECT_EQ(contaAtualizacoes(pessoasGemea.bruno), 0);
    // The same date for Ana goes through once the whole batch belongs to the company; her empty
    // reason is accepted.
    GravaAtualizacoesCarteira(db(), empresa, {{pessoas.ana, QDate(2026, 1, 1), {}}, {bia, QDate(2026, 1, 2), QStringLiteral("x")}});
    const auto ultimas = UltimasAtualizacoesCarteira(db(), empresa);
    EXPECT_EQ(ultimas.value(pessoas.ana), QDate(2026, 1, 1));
    EXPECT_EQ(ultimas.value(pessoas.bruno), QDate(2025, 2, 3));
    // The twin's Ana does have an update, from SetUp, so her absence comes from the company filter
    // and not from a lack of data.
    EXPECT_FALSE(ultimas.contains(pessoasGemea.ana));
}

TEST_F(Carteiras, TheEmployeeRecordsButtonOpensTheFormAndThenShowsTheNewDate)
{
    MensagemScript script;
    TfrmColaboradores record;
    record.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&record));
    auto* botao = record.findChild<QToolButton*>(QStringLiteral("spdAtualizaCarteiras"));
    ASSERT_TRUE(botao);
    EXPECT_EQ(botao->text(), QStringLiteral("Atualizar Carteiras"));
    bool visto = false;
    // Queued before the click, because the form opens as a modal window and the click returns only
    // after it closes. The lambda runs in the form's own event loop, fills in a date and confirms.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TfrmAtualizarCarteiras*>(QApplication::activeModalWidget());
        if (!f)
            return;
        // Set only when the expected form was the active modal window; otherwise the check after
        // the click fails.
        visto = true;
        f->cdsC.locate(QStringLiteral("Nome"), QStringLiteral("Ana Contratada"));
        f->cdsC.setValue(QStringLiteral("icalcData"), QDate(2026, 3, 1));
        f->btnConfirmar->click();
    });
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_TRUE(visto);
    EXPECT_EQ(contaAtualizacoes(pessoas.ana), 1);
    // Looked up in the dataset of the record that stayed open, so the new date has to arrive
    // without opening the record again.
    ASSERT_TRUE(record.cdsPadrao.locate(QStringLiteral("Nome"), QStringLiteral("Ana Contratada")));
    EXPECT_EQ(record.cdsPadrao.value(QStringLiteral("calcDataAtualizacaoCarteira")).toString(), QStringLiteral("01/03/2026"));
    EXPECT_EQ(frmAtualizarCarteiras, nullptr);
}
