// The payroll month overview for real on the offscreen platform: the month grid of the
// current year and its colour, the staff of a month, a new payslip through the editor, the
// copy to the next month (one, several, one without a payslip), delete, print.
#include "FolhaTest.h"

#include "personnel/folha/ufrmFechamentoFolhaPagamento.h"
#include "personnel/folha/ufrmFolhaPagamento.h"
#include "platform/ui/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using kvtest::FolhaTest;
using kvtest::M;
using platform::ui::MensagemScript;

// Runs the month overview form on real rows. The helpers find rows by employee and cells by field
// name, so the tests do not depend on the column order of a grid.
class FolhaFechamento : public FolhaTest {
protected:
    void SetUp() override
    {
        FolhaTest::SetUp();
        // Replaces the 900 of the base fixture for the whole session company, so Ana and Bruno
        // both earn 2000.
        db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 2000 WHERE EmpresaID = :e"), {{"e", empresa}});
        // Called for its effect: the module is otherwise made at first use, and a test that
        // creates its payslip only through the form never asks for it.
        folha();
    }

    // Makes and saves a payslip without the editor. The key is read from the same object after the
    // save.
    qint64 confirmada(int pessoa, const QDate& referencia)
    {
        FolhaAberta a = folha().criaFolha(pessoa, referencia);
        folha().salvaFolha(a);
        return a.folha.FolhaPagamentoID;
    }

    // Asks the grid's model with a display role, so the test sees the text, colour or alignment
    // the grid would paint and not just the raw field.
    static QVariant celula(platform::ui::Grid* g, int linha, const QString& campo, int papel)
    {
        auto* m = g->dataSetModel();
        return m->data(m->index(linha, m->columnOfField(campo)), papel);
    }

    // Reads by row number and leaves the current record where it is. An employee who is not listed
    // gives -1.
    static int linhaDe(platform::db::DataSet& ds, int colaborador)
    {
        for (int i = 0; i < ds.recordCount(); ++i)
            if (ds.value(i, ds.fieldIndex(QStringLiteral("ColaboradorID"))).toInt() == colaborador)
                return i;
        return -1;
    }

    // The list must not be empty, since its first entry becomes the current row. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void seleciona(TfrmFechamentoFolhaPagamento& f, const QList<int>& colaboradores)
    {
        auto* g = f.findChild<platform::ui::Grid*>(QStringLiteral("grdFuncionarios"));
        // The current row first (moving it selects only it), then the others beside it.
        f.cdsFuncionarios.moveToRow(linhaDe(f.cdsFuncionarios, colaboradores.first()));
        for (int c : colaboradores) {
            const int linha = linhaDe(f.cdsFuncionarios, c);
            ASSERT_GE(linha, 0);
            // Select without Clear adds to the selection, so the rows chosen in earlier turns of
            // the loop stay selected.
            g->selectionModel()->select(g->model()->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // The month must be given as its first day: 2026-02-01 plus a month less a day is 2026-02-28,
    // so a payslip dated on the last day still counts. Those not validated are left out.
    int folhasDe(int pessoa, const QDate& mes)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamento WHERE ColaboradorID = :c AND Validado = 1 "
                                          "AND Referencia >= :i AND Referencia <= :f"),
                           {{"c", pessoa}, {"i", mes}, {"f", mes.addMonths(1).addDays(-1)}})
            .toInt();
    }
};

TEST_F(FolhaFechamento, MonthGridOfTheYearAndItsColour)
{
    // February gets payslips for both employees and March only for Ana, which gives one complete
    // month and one incomplete month to compare.
    confirmada(pessoas.ana, QDate(2026, 2, 1));
    confirmada(pessoas.bruno, QDate(2026, 2, 1));
    confirmada(pessoas.ana, QDate(2026, 3, 1));
    TfrmFechamentoFolhaPagamento f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Folha de Pagamento"));
    auto* ano = f.findChild<QComboBox*>(QStringLiteral("cbbAno"));
    EXPECT_EQ(ano->itemText(0), QStringLiteral("2016"));
    EXPECT_EQ(ano->itemText(ano->count() - 1), QStringLiteral("2027"));
    EXPECT_EQ(ano->currentText(), QStringLiteral("2026"));
    // March 2026 today: January to April.
    ASSERT_EQ(f.cdsMeses.recordCount(), 4);
    auto* grade = f.findChild<platform::ui::Grid*>(QStringLiteral("grdMeses"));
    EXPECT_EQ(celula(grade, 0, QStringLiteral("calcMesRef"), Qt::DisplayRole).toString(), QStringLiteral("Janeiro"));
    EXPECT_EQ(celula(grade, 1, QStringLiteral("calcQtdFolha"), Qt::DisplayRole).toInt(), 2);
    EXPECT_EQ(celula(grade, 1, QStringLiteral("QtdFunc"), Qt::DisplayRole).toInt(), 2);
    // February has 2 payslips for 2 employees and must not be red; March has 1 for 2 and must be,
    // with white text.
    EXPECT_FALSE(celula(grade, 1, QStringLiteral("calcQtdFolha"), Qt::BackgroundRole).value<QColor>() == QColor(0xFF, 0x79, 0x79));
    EXPECT_EQ(celula(grade, 2, QStringLiteral("calcQtdFolha"), Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0x79, 0x79));
    EXPECT_EQ(celula(grade, 2, QStringLiteral("calcQtdFolha"), Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));

    // An earlier year shows twelve months; a later one none, and the detail cannot be entered.
    ano->setCurrentIndex(ano->findText(QStringLiteral("2025")));
    f.btnAtualizarClick();
    EXPECT_EQ(f.cdsMeses.recordCount(), 12);
    auto* paginas = f.findChild<QTabWidget*>(QStringLiteral("pgcPrincipal"));
    auto clicaAba = [&](int aba) { QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(aba).center()); };
    // A real click on the tab has to load the staff as well as change the page, since nothing here
    // calls mostraDetalhe.
    clicaAba(1);
    EXPECT_EQ(paginas->currentIndex(), 1);
    EXPECT_EQ(f.cdsFuncionarios.recordCount(), 2); // January 2025: Ana and Bruno
    clicaAba(0);
    EXPECT_EQ(paginas->currentIndex(), 0);
    ano->setCurrentIndex(ano->findText(QStringLiteral("2027")));
    f.btnAtualizarClick();
    EXPECT_EQ(f.cdsMeses.recordCount(), 0);
    // With no month row to stand on, the direct call returns false and the click on the tab ends
    // on the first page again.
    EXPECT_FALSE(f.mostraDetalhe());
    clicaAba(1);
    EXPECT_EQ(paginas->currentIndex(), 0);
}

// Follows one payslip through a single open form: absent, created, printed, deleted. Each step
// starts from the state the one before it left.
TEST_F(FolhaFechamento, DetailNewPayslipDeleteAndPrint)
{
    TfrmFechamentoFolhaPagamento f;
    f.show();
    // moveTo counts rows from 1, while celula and value(row, field) count from 0: March is 3 here
    // and row 2 at the end of this test.
    f.cdsMeses.moveTo(3); // March
    ASSERT_TRUE(f.mostraDetalhe());
    EXPECT_EQ(f.mesEscolhido(), QDate(2026, 3, 1));
    ASSERT_EQ(f.cdsFuncionarios.recordCount(), 2);
    EXPECT_EQ(f.cdsFuncionarios.value(QStringLiteral("Nome")).toString(), QStringLiteral("Ana Contratada"));
    auto* grade = f.findChild<platform::ui::Grid*>(QStringLiteral("grdFuncionarios"));
    EXPECT_EQ(celula(grade, 0, QStringLiteral("calcFolhaPgtoVerificada"), Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0x79, 0x79));

    // Must be in place before the first action that shows a box; from here on texts are recorded
    // and questions get the prepared answer.
    MensagemScript mensagens;
    f.btnImprimirHoleriteClick();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Funcionário sem pagamento."));

    // A new payslip through the editor, saved there.
    QTimer::singleShot(0, [&] {
        // Runs inside the event loop of the editor, which is why the timer is set before the click
        // that opens it. A failed ASSERT here leaves only the lambda.
        ASSERT_TRUE(frmFolhaPagamento);
        mensagens.responde(true);
        frmFolhaPagamento->actSalvarClick();
    });
    f.btnAdicionarPagamentoClick();
    // The same payslip is checked in the database, in the staff count and in the colour, which
    // turns from red to green without reopening the detail.
    EXPECT_EQ(folhasDe(pessoas.ana, QDate(2026, 3, 1)), 1);
    EXPECT_EQ(f.cdsFuncionarios.value(QStringLiteral("calcQtdFolhaPgto")).toInt(), 1);
    EXPECT_EQ(celula(grade, 0, QStringLiteral("calcFolhaPgtoVerificada"), Qt::BackgroundRole).value<QColor>(), QColor(0x00, 0x80, 0x00));
    ASSERT_EQ(f.cdsPagamentos.recordCount(), 1);
    // The data set holds the amount as text already formatted, so 2000 is compared as "2.000,00".
    EXPECT_EQ(f.cdsPagamentos.value(QStringLiteral("SalarioBase")).toString(), QStringLiteral("2.000,00"));
    // The amounts read as numbers: right-aligned like the counts of the months.
    auto* pagamentos = f.findChild<platform::ui::Grid*>(QStringLiteral("grdPagamentos"));
    for (const char* campo : {"SalarioBase", "SalarioLiquido", "FaixaIRRF"})
        EXPECT_EQ(celula(pagamentos, 0, QString::fromLatin1(campo), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter))
            << campo;

    // Print: the employee's payslips of the month go to the preview.
    mensagens.limpa();
    f.btnImprimirHoleriteClick();
    ASSERT_TRUE(f.previa());
    EXPECT_TRUE(f.previa()->document().pageText(0).contains(QStringLiteral("Ana Contratada")));
    delete f.previa();

    // Delete: asked, then the payslip and its lines are gone.
    const qint64 id = f.cdsPagamentos.value(QStringLiteral("FolhaPagamentoID")).toLongLong();
    // The refusal comes first and must leave the payslip in place; the same click with a yes then
    // removes it.
    mensagens.responde(false);
    f.btnExcluirPagamentoClick();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Confirma Exclusão do Pagamento Selecionado?"));
    EXPECT_EQ(contaFolhas(), 1);
    mensagens.responde(true);
    f.btnExcluirPagamentoClick();
    EXPECT_EQ(contaFolhas(), 0);
    // The key was read before the deletion, because the payments data set is empty by now.
    EXPECT_EQ(contaLinhas(id), 0);
    EXPECT_EQ(f.cdsPagamentos.recordCount(), 0);

    // Back on the list, the counts are read again.
    f.mostraListagem();
    EXPECT_EQ(f.cdsMeses.value(2, f.cdsMeses.fieldIndex(QStringLiteral("calcQtdFolha"))).toInt(), 0);
}

// Copies from January to February in both ways, then shows that a selection is copied as a whole
// or not at all.
TEST_F(FolhaFechamento, CopyOneOrSeveralToTheNextMonth)
{
    // The last day of January is chosen on purpose: February has no 31st, so the copy must land on
    // 2026-02-28.
    confirmada(pessoas.ana, QDate(2026, 1, 31));
    confirmada(pessoas.bruno, QDate(2026, 1, 1));
    TfrmFechamentoFolhaPagamento f;
    f.show();
    f.cdsMeses.moveTo(1); // January
    ASSERT_TRUE(f.mostraDetalhe());
    MensagemScript mensagens;

    // One employee: asked, copied, told.
    seleciona(f, {pessoas.ana});
    mensagens.responde(false);
    f.btnCopiarPagamentoClick();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Cofirma a cópia do pagamento para o próximo mês?"));
    EXPECT_EQ(folhasDe(pessoas.ana, QDate(2026, 2, 1)), 0);
    mensagens.responde(true);
    f.btnCopiarPagamentoClick();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Pagamento copiado com sucesso."));
    EXPECT_EQ(folhasDe(pessoas.ana, QDate(2026, 2, 1)), 1);
    // The highest key comes first, so the value read is that of the copy. The first ten characters
    // keep the date and drop any time part.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Referencia FROM FolhaPagamento WHERE ColaboradorID = :c ORDER BY FolhaPagamentoID DESC"),
                          {{"c", pessoas.ana}}).toString().left(10),
              QStringLiteral("2026-02-28"));

    // Several: both copied without a question.
    seleciona(f, {pessoas.ana, pessoas.bruno});
    mensagens.limpa();
    f.btnCopiarPagamentoClick();
    // The record was cleared just before the click, so a single message proves that no question
    // came ahead of the result.
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Todos os pagamentos foram cópiados com sucesso."));
    // Ana already had a copy in February. Copying again adds a second payslip; it neither replaces
    // the first nor is refused.
    EXPECT_EQ(folhasDe(pessoas.ana, QDate(2026, 2, 1)), 2);
    EXPECT_EQ(folhasDe(pessoas.bruno, QDate(2026, 2, 1)), 1);

    // In February Bruno has a payslip and Ana two; in March nobody: a selection with one
    // employee without a payslip copies nothing.
    f.mostraListagem();
    f.cdsMeses.moveTo(3);
    ASSERT_TRUE(f.mostraDetalhe());
    // This payslip is written behind the open form, so the test goes back to the list and enters
    // March again to have the detail read it.
    confirmada(pessoas.ana, QDate(2026, 3, 1));
    f.mostraListagem();
    f.cdsMeses.moveTo(3);
    ASSERT_TRUE(f.mostraDetalhe());
    seleciona(f, {pessoas.ana, pessoas.bruno});
    mensagens.limpa();
    f.btnCopiarPagamentoClick();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Impossível processar cópia de pagamentos, pois um dos funcionário não "
                                                       "tem um pagamento para ser copiado."));
    // Ana does have a payslip to copy, yet April stays empty because Bruno has none.
    EXPECT_EQ(folhasDe(pessoas.ana, QDate(2026, 4, 1)), 0);
    // One employee without a payslip: nothing to copy.
    seleciona(f, {pessoas.bruno});
    mensagens.limpa();
    // A yes is prepared so that a confirmation, if asked, cannot be what stops the copy.
    mensagens.responde(true);
    f.btnCopiarPagamentoClick();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Não há pagamento para copiar."));
}

// "Relatório de Holerite" opens the payslip selection, a form of its own command: past
// level 0 on it, the box says so and nothing opens; otherwise it opens.
TEST_F(FolhaFechamento, PayslipReportButtonPassesTheAccessGateOfItsForm)
{
    // The new group has no access rows at all. The first pass runs in that state and the form
    // opens, so a missing row does not block.
    const qint64 grupo = db().insertReturningId(QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"),
                                                {{"EmpresaID", empresa}, {"Grupo", QStringLiteral("Sem holerites")}});
    dm->GrupoAcessoID = int(grupo);
    TfrmFechamentoFolhaPagamento f;
    f.show();
    auto* botao = f.findChild<QPushButton*>(QStringLiteral("btnRelatorioHolerite"));
    ASSERT_TRUE(botao);
    // The order is fixed: the row added for the second pass stays in the database and would block
    // the first one too.
    for (const bool permitido : {true, false}) {
        SCOPED_TRACE(permitido ? "com acesso" : "nível 0");
        // Puts level 0 on every item of the selection form. The overview form is already open, so
        // the second click must find the new level without a new form.
        if (!permitido)
            db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) select :g, ItemID, 0 "
                                        "from Item where FormularioPai = 'frmRelatorioFolhaPagamentoHoleriteSeleciona'"),
                         {{"g", grupo}});
        QString aberto;
        // Closes the dialog from inside its own modal loop; otherwise the mouse click below would
        // not return. The test on &f keeps the overview itself from being closed.
        QTimer::singleShot(0, [&] {
            if (QWidget* m = QApplication::activeModalWidget(); m && m != &f) {
                aberto = QString::fromLatin1(m->metaObject()->className());
                m->close();
            }
        });
        MensagemScript mensagens;
        QTest::mouseClick(botao, Qt::LeftButton);
        // When access is denied no modal loop runs, so the timer may still be waiting. It is run
        // here, while the local variables it refers to still exist.
        QCoreApplication::processEvents();
        if (permitido) {
            EXPECT_EQ(aberto, QStringLiteral("TfrmRelatorioFolhaPagamentoHoleriteSeleciona"));
            EXPECT_TRUE(mensagens.vazio());
        } else {
            EXPECT_TRUE(aberto.isEmpty());
            ASSERT_EQ(mensagens.mostradas().size(), 1);
            EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Nível de acesso insuficiente."));
        }
    }
}
