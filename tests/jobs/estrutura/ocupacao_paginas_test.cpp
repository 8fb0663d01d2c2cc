// The title's revision, teams ("Processo") and reporting titles ("Reporte"), each through
// the editor's command and its dialog as a user meets them. The twin company's teams and
// titles are never offered.
#include "Ocupacao.h"

#include "jobs/estrutura/paginas/ufraOcupacaoCargos.h"
#include "jobs/estrutura/paginas/ufraOcupacaoProcesso.h"
#include "jobs/estrutura/paginas/ufraOcupacaoReporte.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "jobs/estrutura/dialogos/ufrmReporte.h"
#include "jobs/estrutura/dialogos/ufrmRevisaoCargo.h"
#include "jobs/estrutura/dialogos/ufrmSelecionarDepSetor.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

using platform::db::DataSet;
using kvtest::clicaAba;
using kvtest::coluna;
using kvtest::noDialogo;
using platform::ui::MensagemScript;


// Drives the occupation editor through its own actions, tabs and dialogs, then compares two views
// of the outcome: the dataset a page displays and the rows in the database. SetUp seeds one family
// with four titles, three teams, two team links and one reporting link, and the tests measure
// their changes against that seed. Moving cdsTitulo to another title changes what the pages show
// and what their actions work on. Message boxes are answered through MensagemScript, where a
// question with no scripted yes counts as No, so the tests decline first and script a yes
// afterwards.
class PaginasOcupacao : public kvtest::OcupacaoTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because the helpers below already use the company it
        // provides.
        OcupacaoTest::SetUp();
        adm = familia(empresa, QStringLiteral("ADM"), QStringLiteral("Administração"));
        const qint64 obras = familia(empresa, QStringLiteral("OBR"), QStringLiteral("Obras"));
        analista = titulo(empresa, adm, QStringLiteral("1"), QStringLiteral("Analista"));
        auxiliar = titulo(empresa, adm, QStringLiteral("2"), QStringLiteral("Auxiliar"));
        arquivista = titulo(empresa, adm, QStringLiteral("3"), QStringLiteral("Arquivista"), 1);
        // The one title here seeded with a revision, "03"; the revision test needs it beside
        // Analista, which has none.
        gerente = titulo(empresa, adm, QStringLiteral("4"), QStringLiteral("Gerente"), 0, {}, QStringLiteral("03"));
        // Belongs to the other family, so it must stay out of the reporting dialog. Its id is not
        // kept because that list is compared by name.
        titulo(empresa, obras, QStringLiteral("5"), QStringLiteral("Pedreiro"));
        vendas = equipe(empresa, QStringLiteral("Vendas"));
        administrativo = equipe(empresa, QStringLiteral("Administrativo"));
        equipeObras = equipe(empresa, QStringLiteral("Obras e Reformas"));
        // With Vendas on Analista and Obras e Reformas on Auxiliar, the team dialog for Analista
        // must still offer Obras e Reformas: a link to a different title does not use a team up.
        ligaEquipe(vendas, analista);
        ligaEquipe(equipeObras, auxiliar);
        // Analista reports to Gerente: the first argument is the title that reports, the second
        // the one it reports to.
        reporte(analista, gerente);
    }

    // The caller owns the editor. Page pointers taken from it are valid only while the returned
    // pointer lives.
    std::unique_ptr<TfrmOcupacao> abre(qint64 titulo) { return abreEditor(adm, titulo); }

    // Reads the links straight from the database, so a result does not depend on whether the page
    // refreshed its dataset. The names come back sorted, so expected lists must be alphabetical; a
    // title without teams gives an empty list.
    QStringList equipesDe(qint64 t)
    {
        QStringList out;
        for (const auto& r : db().records(QStringLiteral("select e.Nome from EquipeTitulo et inner join Equipe e "
                                                         "on e.EquipeID = et.EquipeID where et.TituloID = :t order by e.Nome"),
                                          {{"t", t}}))
            out << r.value(0).toString();
        return out;
    }

    qint64 adm = 0, analista = 0, auxiliar = 0, arquivista = 0, gerente = 0;
    qint64 vendas = 0, administrativo = 0, equipeObras = 0;
};

// Walks three outcomes of the revision dialog: confirmed with an empty revision, closed with text
// typed in, and confirmed with a new revision and date.
TEST_F(PaginasOcupacao, ARevisionStartsAt01AndAnEmptyOneShowsNenhuma)
{
    // Declared before the editor and therefore destroyed after it, so the script is in place for
    // as long as the editor exists.
    MensagemScript script;
    auto f = abre(analista);
    auto* cargos = f->PaginaCargos();
    EXPECT_EQ(f->cdsTitulo.value(QStringLiteral("calcRevisao")).toString(), QStringLiteral("Nenhuma"));
    EXPECT_EQ(f->cdsTitulo.value(QStringLiteral("calcRevisaoAplicada")).toString(), QStringLiteral(" - "));

    noDialogo<TfrmRevisaoCargo>(cargos->actAtualizarRevisao, [](TfrmRevisaoCargo& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Atualização da revisão do cargo."));
        EXPECT_EQ(d.lblRevisaoAnteriorValor->text(), QStringLiteral("Nenhuma"));
        EXPECT_EQ(d.edtNovaRevisao->text(), QStringLiteral("01"));
        EXPECT_EQ(d.dtpDataAplicacao->date(), pinnedNow().date()) << "the server's date";
        // Removes the proposed "01", so the confirmation carries a date but no revision.
        d.edtNovaRevisao->clear();
        QTest::mouseClick(d.btnConfirmar, Qt::LeftButton);
    });
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(f->cdsTitulo.value(QStringLiteral("calcRevisao")).toString(), QStringLiteral("Nenhuma"));
    // The date is stored even without a revision: the field goes from " - " to the pinned day, 10
    // March 2026, shown day first.
    EXPECT_EQ(f->cdsTitulo.value(QStringLiteral("calcRevisaoAplicada")).toString(), QStringLiteral("10/03/2026"));
    // The "Nenhuma" caption alone would not tell NULL from an empty string, so the column itself
    // is checked.
    EXPECT_TRUE(valor(QStringLiteral("select Revisao from Titulo where TituloID = :t"), {{"t", analista}}).isNull());

    // A title with a revision shows it and proposes nothing; "&Fechar" changes nothing.
    ASSERT_TRUE(f->cdsTitulo.locate(QStringLiteral("TituloID"), gerente));
    noDialogo<TfrmRevisaoCargo>(cargos->actAtualizarRevisao, [](TfrmRevisaoCargo& d) {
        EXPECT_EQ(d.lblRevisaoAnteriorValor->text(), QStringLiteral("03"));
        EXPECT_EQ(d.edtNovaRevisao->text(), QString());
        // The typed "99" has to be discarded by the close button; the stored value must still be
        // "03" afterwards.
        QTest::keyClicks(d.edtNovaRevisao, QStringLiteral("99"));
        QTest::mouseClick(d.btnFechar, Qt::LeftButton);
    });
    EXPECT_EQ(valor(QStringLiteral("select Revisao from Titulo where TituloID = :t"), {{"t", gerente}}).toString(),
              QStringLiteral("03"));
    noDialogo<TfrmRevisaoCargo>(cargos->actAtualizarRevisao, [](TfrmRevisaoCargo& d) {
        // keyClicks adds to the text already there, so this gives exactly "04" only because the
        // box opens empty for a title that has a revision.
        QTest::keyClicks(d.edtNovaRevisao, QStringLiteral("04"));
        d.dtpDataAplicacao->setDate(QDate(2026, 2, 1));
        QTest::mouseClick(d.btnConfirmar, Qt::LeftButton);
    });
    EXPECT_EQ(f->cdsTitulo.value(QStringLiteral("calcRevisao")).toString(), QStringLiteral("04"));
    EXPECT_EQ(f->cdsTitulo.value(QStringLiteral("calcRevisaoAplicada")).toString(), QStringLiteral("01/02/2026"));
    EXPECT_EQ(valor(QStringLiteral("select Revisao from Titulo where TituloID = :t"), {{"t", gerente}}).toString(),
              QStringLiteral("04"));
}

// Adds two teams in one confirmation, then removes one, first declining the question and then
// accepting it. The links of Auxiliar and of company 2 are checked afterwards to show that the
// delete reached a single title.
TEST_F(PaginasOcupacao, TeamsOfATitleAreAddedFromTheCompanysOthersAndRemovedAfterTheQuestion)
{
    MensagemScript script;
    auto f = abre(analista);
    auto* processo = f->findChild<TfraOcupacaoProcesso*>();
    // Stops the test here if the page is not found, since the pointer is dereferenced from now on.
    ASSERT_TRUE(processo);
    clicaAba(f->pgcCargos, f->tabProcesso);
    ASSERT_EQ(f->pgcCargos->currentWidget(), f->tabProcesso);
    EXPECT_EQ(processo->lblCargoProcesso->text(), QStringLiteral("  Cargo: Analista"));
    EXPECT_EQ(coluna(processo->cdsEquipeTitulo, QStringLiteral("Nome")), QStringList{"Vendas"});

    noDialogo<TfrmSelecionarDepSetor>(processo->actAdicionarEquipe, [](TfrmSelecionarDepSetor& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Seleção do departamento/setor"));
        EXPECT_EQ(d.pnlCargo->text(), QStringLiteral("Analista"));
        EXPECT_FALSE(d.btnAdicionarEquipe->isEnabled()) << "no team register is registered in this test";
        // The company's teams not linked yet, by name; never the twin's.
        ASSERT_EQ(coluna(d.cdsEquipe, QStringLiteral("Nome")), (QStringList{"Administrativo", "Obras e Reformas"}));
        auto* grade = d.dbgEquipe;
        // Gives the centre of a cell in viewport coordinates, which is why the clicks go to the
        // grid's viewport and not to the grid. Column 0 holds the tick box and column 1 the name.
        const auto ponto = [grade](int linha, int col) { return grade->visualRect(grade->model()->index(linha, col)).center(); };
        // A click on a name ticks the row; a second click unticks it; the tick box ticks too.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto(0, 1));
        // Row 1 takes three clicks: the name ticks it, the name again unticks it, the box ticks
        // it. If any one of them failed to toggle, the row would end unticked and the check below
        // would fail.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto(1, 1));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto(1, 1));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto(1, 0));
        EXPECT_EQ(grade->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        EXPECT_EQ(grade->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        QTest::mouseClick(d.btnConfirmar, Qt::LeftButton);
    });
    EXPECT_TRUE(script.vazio()) << "confirming shows no message";
    EXPECT_EQ(equipesDe(analista), (QStringList{"Administrativo", "Obras e Reformas", "Vendas"}));
    // The page's own dataset must show the new teams without the tab being reopened.
    EXPECT_EQ(coluna(processo->cdsEquipeTitulo, QStringLiteral("Nome")),
              (QStringList{"Administrativo", "Obras e Reformas", "Vendas"}));

    // Removing asks first, naming the title; No keeps the team.
    ASSERT_TRUE(processo->cdsEquipeTitulo.locate(QStringLiteral("EquipeID"), vendas));
    // No answer is scripted, so the question counts as No and the three links remain.
    processo->actExcluirEquipe->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Deseja mesmo remover este departamento/setor do cargo \"Analista\"?"));
    EXPECT_EQ(equipesDe(analista).size(), 3);
    script.responde(true);
    // The cursor is still on Vendas from the locate above, so that link is the one removed,
    // leaving two.
    processo->actExcluirEquipe->trigger();
    EXPECT_EQ(equipesDe(analista), (QStringList{"Administrativo", "Obras e Reformas"}));
    EXPECT_EQ(equipesDe(auxiliar), QStringList{"Obras e Reformas"}) << "another title's link stays";
    EXPECT_EQ(conta(QStringLiteral("select count(*) from EquipeTitulo et inner join Equipe e on e.EquipeID = et.EquipeID "
                                   "where e.EmpresaID = 2")),
              1);

    // Another title shows its own teams.
    clicaAba(f->pgcCargos, f->tabCargos);
    ASSERT_TRUE(f->cdsTitulo.locate(QStringLiteral("TituloID"), auxiliar));
    // Returning to the tab after the title cursor has moved must reload both the caption and the
    // team list.
    clicaAba(f->pgcCargos, f->tabProcesso);
    EXPECT_EQ(processo->lblCargoProcesso->text(), QStringLiteral("  Cargo: Auxiliar"));
    EXPECT_EQ(coluna(processo->cdsEquipeTitulo, QStringLiteral("Nome")), QStringList{"Obras e Reformas"});
}

// Covers the filter, a declined choice, a choice with no row, a choice by double-click, and
// removal of a reporting title.
TEST_F(PaginasOcupacao, AReportingTitleIsAnotherTitleOfTheFamilyNotChosenYet)
{
    MensagemScript script;
    auto f = abre(analista);
    auto* pagina = f->findChild<TfraOcupacaoReporte*>();
    ASSERT_TRUE(pagina);
    clicaAba(f->pgcCargos, f->tabReporte);
    EXPECT_EQ(pagina->lblCargoReporte->text(), QStringLiteral("  Cargo: Analista"));
    EXPECT_EQ(coluna(pagina->cdsReporte, QStringLiteral("Titulo")), QStringList{"Gerente"});

    noDialogo<TfrmReporte>(pagina->actNovoReporte, [](TfrmReporte& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Cargo Reporte"));
        EXPECT_EQ(d.lblCargo->text(), QStringLiteral("  Cargo: Analista"));
        EXPECT_EQ(d.edtFiltro->toolTip(), QStringLiteral("Busca por : Nome"));
        // Neither the title itself nor "Gerente", already chosen; no title of another family or company.
        EXPECT_EQ(coluna(d.cdsCargo, QStringLiteral("Titulo")), (QStringList{"Arquivista", "Auxiliar"}));
        // Matches inside the name and ignores case: "XIL" is found in "Auxiliar" but not in
        // "Arquivista".
        QTest::keyClicks(d.edtFiltro, QStringLiteral("XIL"));
        EXPECT_EQ(coluna(d.cdsCargo, QStringLiteral("Titulo")), QStringList{"Auxiliar"});
        QTest::mouseClick(d.btnSelecionar, Qt::LeftButton); // "Tem certeza?" answered No
        EXPECT_TRUE(d.isVisible());
        // Replaces the earlier filter text. As a LIKE wildcard, "%" would bring back both titles;
        // as a literal character it matches neither.
        d.edtFiltro->setText(QStringLiteral("%"));
        EXPECT_TRUE(d.cdsCargo.isEmpty()) << "the text is matched literally";
        QTest::mouseClick(d.btnCancelar, Qt::LeftButton);
    });
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza?"));
    EXPECT_EQ(coluna(pagina->cdsReporte, QStringLiteral("Titulo")), QStringList{"Gerente"});

    script.limpa();
    noDialogo<TfrmReporte>(pagina->actNovoReporte, [&script](TfrmReporte& d) {
        // No title contains this text, so the list is empty and the select button must report that
        // instead of adding a link, even with a yes scripted.
        d.edtFiltro->setText(QStringLiteral("nenhum"));
        script.responde(true);
        QTest::mouseClick(d.btnSelecionar, Qt::LeftButton);
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar um cargo."));
        // Narrows the list to Auxiliar, which puts it in row 0, the row clicked below.
        d.edtFiltro->setText(QStringLiteral("aux"));
        script.responde(true);
        const QPoint ponto = d.dbgCargo->visualRect(d.dbgCargo->model()->index(0, 0)).center();
        QTest::mouseClick(d.dbgCargo->viewport(), Qt::LeftButton, {}, ponto);
        // No button is pressed after this, so the double-click itself must lead through the
        // question to the success message.
        QTest::mouseDClick(d.dbgCargo->viewport(), Qt::LeftButton, {}, ponto);
    });
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Reporte adicionado com sucesso."));
    EXPECT_EQ(coluna(pagina->cdsReporte, QStringLiteral("Titulo")), (QStringList{"Auxiliar", "Gerente"}));

    // Removing asks; the grid itself deletes nothing.
    ASSERT_TRUE(pagina->cdsReporte.locate(QStringLiteral("TituloIDReporte"), gerente));
    script.limpa();
    pagina->actExcluirReporte->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o reporte selecionado?"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloReporte where TituloID = :t"), {{"t", analista}}), 2);
    // Ctrl+Delete on the grid must not bypass the page's action and its question; both links have
    // to survive.
    QTest::keyClick(pagina->dbgReporte, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloReporte where TituloID = :t"), {{"t", analista}}), 2);
    script.responde(true);
    pagina->actExcluirReporte->trigger();
    EXPECT_EQ(coluna(pagina->cdsReporte, QStringLiteral("Titulo")), QStringList{"Auxiliar"});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloReporte where TituloID = :t"), {{"t", analista}}), 1);
}

// Builds the dialogs directly with company 2's ids, so the dialogs' own company check is tested
// without the editor's filtering in front of it.
TEST_F(PaginasOcupacao, TheDialogsWriteNothingForATitleOfAnotherCompany)
{
    // Called with the twin's title (never offered by the editor), nothing is listed or written.
    const qint64 tituloGemeo = valor(QStringLiteral("select TituloID from Titulo where EmpresaID = 2 and Titulo = 'Analista'")).toLongLong();
    const qint64 familiaGemea = valor(QStringLiteral("select FamiliaID from Familia where EmpresaID = 2")).toLongLong();
    MensagemScript script;
    TfrmReporte reporte(nullptr, familiaGemea, tituloGemeo);
    EXPECT_TRUE(reporte.cdsCargo.isEmpty());
    TfrmSelecionarDepSetor selecao(nullptr, tituloGemeo, QStringLiteral("Analista"));
    // Ticks whatever rows the dialog loaded. Had a team slipped into the list, the confirmation
    // below would link it and raise the count.
    selecao.cdsEquipe.setInternalValueAll(selecao.cdsEquipe.fieldIndex(QStringLiteral("icalcSelecionado")), true);
    QTest::mouseClick(selecao.btnConfirmar, Qt::LeftButton);
    // The 1 is the link the twin title already had. It also keeps the test from passing on
    // nothing: if the lookup above found no title, the id would be 0 and the count 0.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from EquipeTitulo where TituloID = :t"), {{"t", tituloGemeo}}), 1);
}
