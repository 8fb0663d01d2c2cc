// The payroll screens for real on the offscreen platform: the free-line dialog's checks
// and line, the pay-item catalogue (company and standard items, checks, delete refusal,
// pick mode) and the payslip editor (opening, lines added and deleted, save, cancel, the
// termination mode writing ValorDemissao, the close box refused, Esc as Cancelar).
#include "FolhaTest.h"

#include "personnel/folha/ufrmFolhaPagamento.h"
#include "personnel/folha/ufrmFolhaPagamentoCodigos.h"
#include "personnel/folha/ufrmFolhaPagamentoLivre.h"
#include "platform/ui/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using kvtest::FolhaTest;
using kvtest::M;
using platform::Money;
using platform::ui::MensagemScript;

namespace {

// Looks through the whole widget tree for a child with both this type and this object name. A miss
// is a non-fatal failure that names the child, and the caller then gets null.
template <class T>
T* filho(QWidget* w, const char* nome)
{
    T* c = w->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_TRUE(c) << nome;
    return c;
}

// Asking for QAbstractButton lets one helper serve push buttons, radio buttons and check boxes.
// Qt's click() does nothing on a disabled button, so a control that should be enabled has to be
// checked separately.
void clica(QWidget* w, const char* nome)
{
    QAbstractButton* b = filho<QAbstractButton>(w, nome);
    if (b)
        b->click();
}

// Replaces the field's text. Pure ASCII goes in key by key, so a digits-only field turns "4a5"
// into "45"; one accented letter, as in "Contribuição", switches the whole text to setText, which
// passes by the validator. An empty text counts as ASCII and types nothing, leaving the field
// cleared.
void escreve(QWidget* w, const char* nome, const QString& texto)
{
    QLineEdit* e = filho<QLineEdit>(w, nome);
    e->clear();
    bool ascii = true;
    for (QChar c : texto)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(e, texto); // typed, so validators act
    else
        e->setText(texto);          // QTest types ASCII keys only
}

// Runs `passo` on the modal dialog that opens next (the global of its class), then lets
// the opener's exec() return when the step closed it.
template <class T>
void quandoAbrir(T*& global, std::function<void(T*)> passo)
{
    // Call this before the click that opens the dialog: exec() blocks the caller, and the zero
    // timer fires inside its event loop. The global is captured by reference because it is still
    // unset here and is read when the timer runs; the step is copied because this function has
    // returned by then.
    QTimer::singleShot(0, [&global, passo] {
        // ASSERT leaves just this lambda, not the test that queued it.
        ASSERT_TRUE(global);
        passo(global);
        // Checked again because the step may have closed the dialog. One that is still open is
        // rejected, or exec() would keep the test waiting.
        if (global && global->isVisible())
            static_cast<QDialog*>(global)->reject();
    });
}

} // namespace

// Shared ground for the screen tests: the example tables are loaded before a form opens, and the
// two helpers below fill and read the catalogue.
class FolhaFormularios : public FolhaTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the example tables are written on top of what it
        // prepares.
        FolhaTest::SetUp();
        tabelasDoExemplo();
        folha(); // dmFolhaPagamento
    }

    // Writes a catalogue row straight to the database, past the screen's checks, and returns its
    // new id. A null company with padrao 1 makes a shared standard item. valor is plain decimal
    // text, so a percentage of 2.5 is "2.5", not "0.025". Rows share code 20 unless told
    // otherwise, so tests tell them apart by description or id.
    qint64 item(const QVariant& empresaDoItem, const QString& descricao, const char* tipoValor, const char* tipoDesconto,
                const char* valor, int padrao = 0, int codigo = 20)
    {
        return db().insertReturningId(QStringLiteral("FolhaPagamentoItem"), QStringLiteral("FolhaPagamentoItemID"),
                                      {{"EmpresaID", empresaDoItem},
                                       {"Padrao", padrao},
                                       {"Codigo", codigo},
                                       {"Descricao", descricao},
                                       {"TipoValor", QString::fromLatin1(tipoValor)},
                                       {"TipoDesconto", QString::fromLatin1(tipoDesconto)},
                                       {"ValorReferencia", QString::fromLatin1(valor)},
                                       {"Bonificacao", 0}});
    }

    // Returns the descriptions in dataset order, so comparing the list checks the order as well as
    // the content.
    QStringList descricoesListadas(TfrmFolhaPagamentoCodigos& f)
    {
        QStringList nomes;
        for (int i = 0; i < f.cdsItens.recordCount(); ++i)
            nomes << f.cdsItens.value(i, f.cdsItens.fieldIndex(QStringLiteral("Descricao"))).toString();
        return nomes;
    }
};

TEST_F(FolhaFormularios, FreeLineChecksInOrderThenAddsThePercentageLine)
{
    // A fresh payslip for Ana has three lines, the count that the refused confirmation below has
    // to leave unchanged.
    FolhaAberta a = folha().criaFolha(pessoas.ana, QDate(2030, 3, 1));
    TfrmFolhaPagamentoLivre f(nullptr, a.folha.FolhaPagamentoID);
    f.show();
    MensagemScript mensagens;
    struct Passo {
        std::function<void()> preenche;
        const char* texto;
    };
    // Steps build on one another: each one fills a single field, so the checks before it pass and
    // the next missing field is the one reported. Reordering the steps would break the expected
    // messages.
    const Passo passos[] = {
        {[] {}, "Necessário informar uma Código de Referência."},
        {[&] { escreve(&f, "edtCodigo", QStringLiteral("4a5")); }, "Necessário informar uma Descrição."},
        {[&] { escreve(&f, "edtDescricao", QStringLiteral("Contribuição")); }, "Necessário informar um Tipo de Valor."},
        {[&] { clica(&f, "rbPorcentagem"); }, "Necessário informar um Tipo de Desconto."},
        {[&] { clica(&f, "rbDescontar"); }, "Necessário informar um Valor."},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.texto);
        p.preenche();
        // Cleared before the click, so that a count of one means this click showed exactly one
        // message.
        mensagens.limpa();
        clica(&f, "btnAdicionar");
        // Fatal on purpose: without a message there is no last one to read below.
        ASSERT_EQ(mensagens.mostradas().size(), 1);
        EXPECT_EQ(mensagens.ultima().texto, QString::fromUtf8(p.texto));
        EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Atenção"));
    }
    // The code takes digits only.
    EXPECT_EQ(filho<QLineEdit>(&f, "edtCodigo")->text(), QStringLiteral("45"));

    // Letters do get into the value field, so the text is refused on Adicionar, with the title and
    // icon of an error instead of the "Atenção" of a missing field.
    escreve(&f, "edtValorReferencia", QStringLiteral("dois"));
    mensagens.limpa();
    clica(&f, "btnAdicionar");
    EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(mensagens.ultima().icone, platform::ui::Icone::Erro);

    escreve(&f, "edtValorReferencia", QStringLiteral("2,5"));
    mensagens.limpa();
    // Answering No must leave both the payslip and the dialog as they were, which lets the same
    // form be confirmed next without typing again.
    mensagens.responde(false);
    clica(&f, "btnAdicionar");
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Confirma lançamento?"));
    EXPECT_EQ(contaLinhas(a.folha.FolhaPagamentoID), 3);
    EXPECT_TRUE(f.isVisible());

    mensagens.responde(true);
    clica(&f, "btnAdicionar");
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Lançamento adicionado com sucesso."));
    EXPECT_FALSE(f.isVisible());
    const auto linhas = folha().carregaLinhas(a.folha.FolhaPagamentoID);
    // Found by code 45, what the field kept of the typed "4a5".
    const auto it = std::find_if(linhas.begin(), linhas.end(), [](const auto& l) { return l.Codigo == 45; });
    ASSERT_NE(it, linhas.end());
    EXPECT_EQ(it->Descricao, QStringLiteral("Contribuição"));
    // A percentage is typed as 2,5 but stored in the line as a fraction, 0.025.
    EXPECT_EQ(it->ValorReferencia, M("0.025"));
    EXPECT_EQ(it->Desconto, M("22.5")); // 2.5 % of 900, recomputed with the payslip
    // Zero marks a line that comes from no catalogue item.
    EXPECT_EQ(it->FolhaPagamentoItemID, 0);
    // INSS 72 is 8 % of 900, and IRRF is 0.1 × (900 − 72) − 50 = 32.8. The free discount of 22.5
    // adds to the total without lowering the IRRF base.
    EXPECT_EQ(figura(a.folha.FolhaPagamentoID, QStringLiteral("TotalDesconto")), M("72") + M("22.5") + M("32.8"));
}

TEST_F(FolhaFormularios, CatalogueListsTheCompanysAndTheStandardItemsOnly)
{
    // Four rows for two companies. The last one is flagged standard yet belongs to the twin
    // company, so the flag alone must not bring it into this list.
    item(empresa, QStringLiteral("Vale Farmácia"), "N", "D", "30");
    item(QVariant(), QStringLiteral("Adicional Padrão"), "P", "A", "10", 1);
    item(gemea, QStringLiteral("Item da Gêmea"), "N", "D", "5");
    item(gemea, QStringLiteral("Padrão da Gêmea"), "N", "D", "5", 1);
    TfrmFolhaPagamentoCodigos f(nullptr, false, 0);
    f.show();
    // The rows were inserted the other way round, so this order comes from the listing.
    EXPECT_EQ(descricoesListadas(f), (QStringList{QStringLiteral("Adicional Padrão"), QStringLiteral("Vale Farmácia")}));
    // Read from the current record, which is the first row after opening: "P" shows as Porcentagem
    // and "A" as Adicionar ao Salário.
    EXPECT_EQ(f.cdsItens.displayText(QStringLiteral("calcTipoValor")), QStringLiteral("Porcentagem"));
    EXPECT_EQ(f.cdsItens.displayText(QStringLiteral("calcTipoDesconto")), QStringLiteral("Adicionar ao Salário"));
    // The standard item is shared: it is listed, not changed here.
    EXPECT_FALSE(filho<QPushButton>(&f, "spdEditar")->isEnabled());
    // Moving to the company's own item must also refresh the buttons, hence the second look at
    // spdEditar.
    f.cdsItens.next();
    EXPECT_EQ(f.cdsItens.displayText(QStringLiteral("calcValor")), QStringLiteral("30,00"));
    EXPECT_TRUE(filho<QPushButton>(&f, "spdEditar")->isEnabled());

    // Lower-case "farm" has to find "Farmácia": the filter ignores case and matches inside the
    // description.
    escreve(&f, "edtFiltro", QStringLiteral("farm"));
    EXPECT_EQ(descricoesListadas(f), QStringList{QStringLiteral("Vale Farmácia")});
    clica(&f, "btnLimparFiltro");
    EXPECT_EQ(f.cdsItens.recordCount(), 2);
}

TEST_F(FolhaFormularios, CatalogueNewItemChecksThenSaves)
{
    TfrmFolhaPagamentoCodigos f(nullptr, false, 0);
    f.show();
    MensagemScript mensagens;
    clica(&f, "spdNovo");
    // Novo moves to the second tab, where the fields of the item are.
    EXPECT_EQ(filho<QTabWidget>(&f, "pgcPrincipal")->currentIndex(), 1);
    // Same cumulative scheme as in the free-line test, here against the catalogue's own fields and
    // Salvar.
    const struct {
        std::function<void()> preenche;
        const char* texto;
    } passos[] = {
        {[] {}, "Necessário informar uma Código de Referência."},
        {[&] { escreve(&f, "edtCodigo", QStringLiteral("7")); }, "Necessário informar uma Descrição."},
        {[&] { escreve(&f, "edtDescricao", QStringLiteral("Contribuição Sindical")); }, "Necessário informar um Tipo de Valor."},
        {[&] { clica(&f, "rbValorNormal"); }, "Necessário informar um Tipo de Desconto."},
        {[&] { clica(&f, "rbDescontar"); }, "Necessário informar um Valor."},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.texto);
        p.preenche();
        mensagens.limpa();
        clica(&f, "spdSalvar");
        ASSERT_EQ(mensagens.mostradas().size(), 1);
        EXPECT_EQ(mensagens.ultima().texto, QString::fromUtf8(p.texto));
        // A refused save has to stay in edit mode, or the fields filled so far would be lost to
        // the next step.
        EXPECT_TRUE(f.editando());
    }
    // Brazilian notation, with a point for thousands and a comma for decimals: "1.250,5" is stored
    // as 1250.5.
    escreve(&f, "edtValor", QStringLiteral("1.250,5"));
    clica(&f, "spdSalvar");
    EXPECT_FALSE(f.editando());
    const auto rows = db().records(QStringLiteral("SELECT EmpresaID, Padrao, Codigo, TipoValor, TipoDesconto, ValorReferencia, "
                                                  "Bonificacao FROM FolhaPagamentoItem WHERE Descricao = 'Contribuição Sindical'"));
    ASSERT_EQ(rows.size(), 1);
    // An item made on this screen belongs to the current company and is not a standard one.
    EXPECT_EQ(rows[0].value(0).toInt(), empresa);
    EXPECT_EQ(rows[0].value(1).toInt(), 0);
    EXPECT_EQ(rows[0].value(2).toInt(), 7);
    EXPECT_EQ(rows[0].value(3).toString(), QStringLiteral("N"));
    EXPECT_EQ(rows[0].value(4).toString(), QStringLiteral("D"));
    EXPECT_EQ(Money::fromDatabase(rows[0].value(5)).value(), M("1250.5"));
    // After saving, the list stands on the new item.
    EXPECT_EQ(f.cdsItens.value(QStringLiteral("Descricao")).toString(), QStringLiteral("Contribuição Sindical"));
}

TEST_F(FolhaFormularios, UsedItemCannotBeDeletedUntilItsPayslipIsGone)
{
    // The sole item in the catalogue, so it is the current record when the form opens and
    // spdExcluir acts on it without a search.
    const qint64 id = item(empresa, QStringLiteral("Sindicato"), "N", "D", "50");
    FolhaAberta a = folha().criaFolha(pessoas.ana, QDate(2030, 3, 1));
    folha::LinhaFolha linha = folha::linhaDeLancamento(20, QStringLiteral("Sindicato"), QStringLiteral("N"), QStringLiteral("D"),
                                                       M("50"), false);
    // The id ties the payslip line to the catalogue row. Equal code and description would not do,
    // as a free line can carry the same ones.
    linha.FolhaPagamentoItemID = id;
    folha().insereLancamento(a, linha);

    TfrmFolhaPagamentoCodigos f(nullptr, false, 0);
    f.show();
    MensagemScript mensagens;
    clica(&f, "spdExcluir");
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("O item \"Sindicato\" já foi usado. Não é possível excluír."));
    EXPECT_EQ(f.cdsItens.recordCount(), 1);

    // Deleting the payslip takes its lines with it, so the item no longer counts as used and the
    // same button now asks instead of refusing.
    folha().excluiFolha(a.folha.FolhaPagamentoID);
    mensagens.limpa();
    mensagens.responde(false);
    clica(&f, "spdExcluir");
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Confirma exclusão?"));
    EXPECT_EQ(f.cdsItens.recordCount(), 1);
    mensagens.responde(true);
    clica(&f, "spdExcluir");
    EXPECT_EQ(f.cdsItens.recordCount(), 0);
    // Counted in the table too, since an empty list alone would not prove that the row is gone.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamentoItem")).toInt(), 0);
}

TEST_F(FolhaFormularios, PickModeInsertsTheItemsLine)
{
    const qint64 id = item(empresa, QStringLiteral("Retributiva"), "P", "D", "2.5");
    FolhaAberta a = folha().criaFolha(pessoas.ana, QDate(2030, 3, 1));
    // The second argument turns on pick mode; the third is the payslip that receives the chosen
    // item.
    TfrmFolhaPagamentoCodigos f(nullptr, true, a.folha.FolhaPagamentoID);
    f.show();
    MensagemScript mensagens;
    mensagens.responde(false);
    // The handler is called directly, so no mouse position or grid row has to be worked out; it
    // acts on the current record.
    f.grdItensDblClick();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Confirma seleção de \"Retributiva\"?"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(contaLinhas(a.folha.FolhaPagamentoID), 3);

    mensagens.responde(true);
    f.grdItensDblClick();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Lançamento adicionado com sucesso."));
    EXPECT_FALSE(f.isVisible());
    // Searched by item id, which shows that the new line keeps its link to the catalogue, unlike a
    // free line.
    const auto n = db().records(QStringLiteral("SELECT ValorReferencia, Desconto, Porcentagem FROM FolhaPagamentoDetalhe "
                                               "WHERE FolhaPagamentoItemID = :i"),
                                {{"i", id}});
    ASSERT_EQ(n.size(), 1);
    // The catalogue's 2.5 becomes 0.025 in the line, flagged as a percentage, and takes 0.025 ×
    // 900 = 22.5.
    EXPECT_EQ(Money::fromDatabase(n[0].value(0)).value(), M("0.025"));
    EXPECT_EQ(Money::fromDatabase(n[0].value(1)).value(), M("22.5"));
    EXPECT_EQ(n[0].value(2).toInt(), 1);

    // Outside pick mode a double click does nothing.
    TfrmFolhaPagamentoCodigos edicao(nullptr, false, a.folha.FolhaPagamentoID);
    // Drops the messages of the first form, so that an empty script speaks for this double click
    // alone. The form does receive a payslip id, so it is the mode that holds it back.
    mensagens.limpa();
    edicao.grdItensDblClick();
    EXPECT_TRUE(mensagens.vazio());
}

TEST_F(FolhaFormularios, EditorCreatesShowsAndSavesThePayslip)
{
    // Benefit and dependant must exist before the editor opens, because its constructor computes
    // the payslip.
    daPessoa(pessoas.ana, beneficio(empresa, QStringLiteral("Vale Alimentação")), QStringLiteral("6"), {});
    dependente(pessoas.ana, QStringLiteral("Lia"));
    MensagemScript mensagens;
    // Id 0 asks for a new payslip for this person and month; another id opens the stored one.
    TfrmFolhaPagamento f(nullptr, 0, pessoas.ana, QDate(2030, 3, 1));
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Configuração de Folha de Pagamento"));
    EXPECT_EQ(filho<QLabel>(&f, "dbtNome")->text(), QStringLiteral("Ana Contratada"));
    EXPECT_EQ(filho<QLabel>(&f, "dbtReferencia")->text(), QStringLiteral("Março/2030"));
    EXPECT_EQ(filho<QLabel>(&f, "dbtCargo")->text(), QStringLiteral("Analista"));
    EXPECT_EQ(filho<QLabel>(&f, "dbtAdmissao")->text(), QStringLiteral("03/02/2020"));
    // INSS 72, benefit 6 % of 900 = 54 and IRRF 0.1 × (828 − 100) − 50 = 22.8, the 100 being the
    // dependant's allowance. Together 148.80, which leaves 900 − 148.80 = 751.20.
    EXPECT_EQ(filho<QLabel>(&f, "dbtTotalDescontos")->text(), QStringLiteral("R$ 148,80"));
    EXPECT_EQ(filho<QLabel>(&f, "dbtValorLiquido")->text(), QStringLiteral("R$ 751,20"));
    EXPECT_EQ(filho<QLabel>(&f, "dbtFaixaIRRF")->text(), QStringLiteral("10"));
    // Salary, INSS, benefit and IRRF.
    EXPECT_EQ(f.cdsLinhas.recordCount(), 4);
    EXPECT_EQ(f.cdsLinhas.value(QStringLiteral("Descricao")).toString(), QStringLiteral("SALÁRIO"));
    EXPECT_FALSE(filho<QGroupBox>(&f, "pnlDemissao")->isVisible());

    // A free line through the dialog, then recomputed.
    quandoAbrir<TfrmFolhaPagamentoLivre>(frmFolhaPagamentoLivre, [&](TfrmFolhaPagamentoLivre* livre) {
        // Runs while the click on btnNovoLivre below is still waiting inside the dialog's exec().
        escreve(livre, "edtCodigo", QStringLiteral("50"));
        escreve(livre, "edtDescricao", QStringLiteral("HORA EXTRA"));
        clica(livre, "rbValorNormal");
        clica(livre, "rbAdicionar");
        escreve(livre, "edtValorReferencia", QStringLiteral("100"));
        mensagens.responde(true);
        clica(livre, "btnAdicionar");
    });
    // Returns after the dialog has closed, so the checks that follow see the reloaded lines.
    filho<QToolButton>(&f, "btnNovoLivre")->click();
    EXPECT_EQ(f.cdsLinhas.recordCount(), 5);
    // The extra 100 enters the base: 900 + 100.
    EXPECT_EQ(filho<QLabel>(&f, "dbtBaseFGTS")->text(), QStringLiteral("R$ 1.000,00"));
    // INSS 80, benefit 60, IRRF 0.1 × (920 − 100) − 50 = 32
    EXPECT_EQ(filho<QLabel>(&f, "dbtTotalDescontos")->text(), QStringLiteral("R$ 172,00"));

    // The catalogue closed without a choice still recomputes.
    quandoAbrir<TfrmFolhaPagamentoCodigos>(frmFolhaPagamentoCodigos, [](TfrmFolhaPagamentoCodigos* lista) {
        // The step leaves the list open, and quandoAbrir then rejects it, which is the closing
        // without a choice.
        EXPECT_TRUE(lista->isVisible());
    });
    filho<QToolButton>(&f, "btnNovo")->click();
    EXPECT_EQ(f.cdsLinhas.recordCount(), 5);

    // Delete the free line: asked, then gone and recomputed.
    ASSERT_TRUE(f.cdsLinhas.locate(QStringLiteral("Descricao"), QStringLiteral("HORA EXTRA")));
    // Cleared so that the first message read below is the question of this deletion.
    mensagens.limpa();
    mensagens.responde(true);
    filho<QToolButton>(&f, "btnExcluir")->click();
    EXPECT_EQ(mensagens.mostradas().first().texto, QStringLiteral("Confirma exclusão do lançamento \"HORA EXTRA\"?"));
    EXPECT_EQ(f.cdsLinhas.recordCount(), 4);
    // Back to the opening figure, so the recomputation has undone the line's effect on INSS,
    // benefit and IRRF as well.
    EXPECT_EQ(filho<QLabel>(&f, "dbtValorLiquido")->text(), QStringLiteral("R$ 751,20"));

    // The close box does nothing; Salvar asks, confirms and closes.
    f.close();
    // Closing the window must not slip past the choice between Salvar and Cancelar.
    EXPECT_TRUE(f.isVisible());
    mensagens.responde(false);
    filho<QToolButton>(&f, "btnSalvar")->click();
    EXPECT_TRUE(f.isVisible());
    mensagens.responde(true);
    filho<QToolButton>(&f, "btnSalvar")->click();
    EXPECT_FALSE(f.isVisible());
    // The form is hidden but not destroyed, so its payslip can still be read.
    const qint64 id = f.aberta().folha.FolhaPagamentoID;
    // Salvar is what marks the payslip as confirmed.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Validado FROM FolhaPagamento WHERE FolhaPagamentoID = :id"), {{"id", id}}).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT UsuarioID FROM FolhaPagamento WHERE FolhaPagamentoID = :id"), {{"id", id}}).toInt(), 77);
    EXPECT_EQ(figura(id, QStringLiteral("SalarioLiquido")), M("751.2"));
}

TEST_F(FolhaFormularios, EditorCancelDropsANewPayslipAndKeepsAConfirmedOne)
{
    MensagemScript mensagens;
    qint64 id = 0;
    {
        TfrmFolhaPagamento f(nullptr, 0, pessoas.ana, QDate(2030, 3, 1));
        f.show();
        // Kept outside the block, because the lines of this payslip are counted after the form is
        // gone.
        id = f.aberta().folha.FolhaPagamentoID;
        mensagens.responde(false);
        filho<QToolButton>(&f, "btnCancelar")->click();
        EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Tem certeza que deseja cancelar?"));
        EXPECT_TRUE(f.isVisible());
        // The new payslip is in the database as soon as the editor opens, so cancelling has to
        // delete it, not merely close the window.
        EXPECT_EQ(contaFolhas(), 1);
        // Esc asks as Cancelar does: No keeps the new payslip open, Yes drops it.
        mensagens.limpa();
        mensagens.responde(false);
        QTest::keyClick(&f, Qt::Key_Escape);
        ASSERT_FALSE(mensagens.vazio());
        EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Tem certeza que deseja cancelar?"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(contaFolhas(), 1);
        mensagens.responde(true);
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    }
    // Both tables are checked, since lines left without their payslip would not show in the first
    // count.
    EXPECT_EQ(contaFolhas(), 0);
    EXPECT_EQ(contaLinhas(id), 0);

    FolhaAberta confirmada = folha().criaFolha(pessoas.ana, QDate(2030, 4, 1));
    // Saving confirms the payslip, which is what makes Esc behave differently in the next block.
    folha().salvaFolha(confirmada);
    {
        TfrmFolhaPagamento f(nullptr, confirmada.folha.FolhaPagamentoID, pessoas.ana, QDate(2030, 4, 1));
        f.show();
        mensagens.limpa();
        QTest::keyClick(&f, Qt::Key_Escape); // a confirmed payslip closes unasked
        EXPECT_TRUE(mensagens.vazio());
        EXPECT_FALSE(f.isVisible());
    }
    // Closing a confirmed payslip must leave it and its three lines in place.
    EXPECT_EQ(contaFolhas(), 1);
    EXPECT_EQ(contaLinhas(confirmada.folha.FolhaPagamentoID), 3);
}

TEST_F(FolhaFormularios, EditorTerminationModeWritesValorDemissao)
{
    // The period gets an end date equal to the editor's date before the form opens; this same
    // period row receives ValorDemissao at the end.
    db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = '2030-03-10' WHERE ColaboradorAdmissaoRescisaoID = :p"),
                 {{"p", anaPeriodo}});
    MensagemScript mensagens;
    TfrmFolhaPagamento f(nullptr, 0, pessoas.ana, QDate(2030, 3, 10));
    f.show();
    // Termination mode is switched on from outside after show(): it reveals the cost panel and
    // makes the window 100 taller, 755 against 655.
    f.DefineDemissao(true);
    EXPECT_TRUE(filho<QGroupBox>(&f, "pnlDemissao")->isVisible());
    EXPECT_EQ(f.height(), 755);
    escreve(&f, "edtAvisoPrevio", QStringLiteral("1.000,10"));
    escreve(&f, "edtMultaFGTS", QStringLiteral("200"));
    escreve(&f, "edtFeriasProporcional", QStringLiteral("300,03"));
    escreve(&f, "edtDecimoTerceiroProporcional", QStringLiteral("400"));
    escreve(&f, "edtMulta", QStringLiteral("0,5"));
    // An empty cost counts as zero in the sum below.
    escreve(&f, "edtOutrosEncargos", QString());
    // Unticking hides the panel and shrinks the window; ticking again brings both back. The
    // amounts typed before must survive this, as the saved total shows.
    filho<QCheckBox>(&f, "dbckDemissao")->click();
    EXPECT_FALSE(filho<QGroupBox>(&f, "pnlDemissao")->isVisible());
    EXPECT_EQ(f.height(), 655);
    filho<QCheckBox>(&f, "dbckDemissao")->click();
    EXPECT_TRUE(filho<QGroupBox>(&f, "pnlDemissao")->isVisible());

    mensagens.responde(true);
    filho<QToolButton>(&f, "btnSalvar")->click();
    EXPECT_FALSE(f.isVisible());
    // 1000.10 + 200 + 300.03 + 400 + 0.50 + 0 = 1900.63, written to the employment period and not
    // just to the payslip.
    EXPECT_EQ(Money::fromDatabase(db().scalar(QStringLiteral("SELECT ValorDemissao FROM ColaboradorAdmissaoRescisao "
                                                              "WHERE ColaboradorAdmissaoRescisaoID = :p"),
                                              {{"p", anaPeriodo}}))
                  .value(),
              M("1900.63"));
    // No WHERE is needed, as the test has a single payslip.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Demissao FROM FolhaPagamento")).toInt(), 1);

    // Opened again and saved, the costs keep their stored values, also beyond the cent the
    // fields show; a cost typed anew is read.
    const qint64 id = f.aberta().folha.FolhaPagamentoID;
    // Set directly in the table, since the field displays two decimals: 0.5049 shows as "0,50".
    // Reading that text back on save would store 0.50 and lose the rest.
    db().execute(QStringLiteral("UPDATE FolhaPagamento SET Multa = 0.5049 WHERE FolhaPagamentoID = :id"), {{"id", id}});
    {
        TfrmFolhaPagamento g(nullptr, id, pessoas.ana, QDate(2030, 3, 10));
        g.show();
        EXPECT_TRUE(filho<QGroupBox>(&g, "pnlDemissao")->isVisible());
        EXPECT_EQ(filho<QLineEdit>(&g, "edtMulta")->text(), QStringLiteral("0,50"));
        EXPECT_EQ(filho<QLineEdit>(&g, "edtAvisoPrevio")->text(), QStringLiteral("1.000,10"));
        // The one field changed in this session, so its new text has to win over the stored zero.
        escreve(&g, "edtOutrosEncargos", QStringLiteral("10"));
        mensagens.responde(true);
        filho<QToolButton>(&g, "btnSalvar")->click();
        EXPECT_FALSE(g.isVisible());
    }
    EXPECT_EQ(figura(id, QStringLiteral("Multa")), M("0.5049"));
    EXPECT_EQ(figura(id, QStringLiteral("AvisoPrevio")), M("1000.10"));
    EXPECT_EQ(figura(id, QStringLiteral("OutrosEncargos")), M("10"));
}

// March 2026, 3.000,00: the INSS line shows its effective rate (248,60 of 3.000,00); no
// IRRF is due (the simplified base 2.392,80 is exempt).
TEST_F(FolhaFormularios, EditorShowsTheFiguresOfTheLaw)
{
    // Changed before the editor is built, because the constructor computes from the salary it
    // finds.
    db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 3000 WHERE ColaboradorID = :c"),
                 {{"c", pessoas.ana}});
    MensagemScript mensagens;
    TfrmFolhaPagamento f(nullptr, 0, pessoas.ana, QDate(2026, 3, 1));
    f.show();
    // Salary and INSS; with no IRRF due there is no IRRF line.
    EXPECT_EQ(f.cdsLinhas.recordCount(), 2);
    ASSERT_TRUE(f.cdsLinhas.locate(QStringLiteral("Descricao"), QStringLiteral("INSS")));
    // 248.60 / 3000 = 0.08287, shown with four decimals as 0,0829.
    EXPECT_EQ(f.cdsLinhas.value(QStringLiteral("ValorReferencia")).toString(), QStringLiteral("0,0829"));
    EXPECT_EQ(f.cdsLinhas.value(QStringLiteral("Desconto")).toString(), QStringLiteral("248,60"));
    // Figures right-aligned, the description as text.
    auto* modelo = filho<platform::ui::Grid>(&f, "grdLinhas")->dataSetModel();
    // Asks the grid's model for the alignment of a field's cell in row 0. The column is looked up
    // by field name, so the check does not depend on the column order.
    const auto alinhamento = [&](const char* campo) {
        return modelo->data(modelo->index(0, modelo->columnOfField(QString::fromLatin1(campo))), Qt::TextAlignmentRole).toInt();
    };
    for (const char* campo : {"ValorReferencia", "Vencimento", "Desconto"})
        EXPECT_EQ(alinhamento(campo), int(Qt::AlignRight | Qt::AlignVCenter)) << campo;
    // Zero means that the model gives no alignment for this column, which leaves it to the view's
    // default.
    EXPECT_EQ(alinhamento("Descricao"), 0);
    EXPECT_EQ(filho<QLabel>(&f, "dbtFaixaIRRF")->text(), QStringLiteral("0"));
    // 3000 − 607.20 = 2392.80: the simplified deduction is used in place of the 248.60 of INSS.
    EXPECT_EQ(filho<QLabel>(&f, "dbtBaseIRRF")->text(), QStringLiteral("R$ 2.392,80"));
    EXPECT_EQ(filho<QLabel>(&f, "dbtFGTS")->text(), QStringLiteral("R$ 240,00"));
    // 3000 − 248.60 = 2751.40; the FGTS of 240, 8 % of the salary, is not taken from the employee.
    EXPECT_EQ(filho<QLabel>(&f, "dbtValorLiquido")->text(), QStringLiteral("R$ 2.751,40"));
    // The payslip is new, so Cancelar asks first and needs a Yes to close.
    mensagens.responde(true);
    filho<QToolButton>(&f, "btnCancelar")->click();
}

TEST_F(FolhaFormularios, EditorRefusesAnEmployeeWithoutJobTitle)
{
    db().execute(QStringLiteral("UPDATE Colaborador SET TituloID = NULL WHERE ColaboradorID = :c"), {{"c", pessoas.ana}});
    MensagemScript mensagens;
    // The refusal comes from the constructor, so no editor object exists afterwards and its
    // destructor does not run. The checks below make sure that neither a payslip row nor a
    // dangling frmFolhaPagamento is left behind.
    EXPECT_THROW(TfrmFolhaPagamento(nullptr, 0, pessoas.ana, QDate(2030, 3, 1)), platform::Abort);
    EXPECT_EQ(mensagens.ultima().texto,
              QStringLiteral("[E001]Necessário configurar um Cargo para o funcionário para poder gerar Folha de Pagamento."));
    EXPECT_EQ(contaFolhas(), 0);
    EXPECT_EQ(frmFolhaPagamento, nullptr);
}
