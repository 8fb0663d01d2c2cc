// The page "Funções e Atribuições" of the job structure editor as a user meets it: the
// family's functions (catalogue ones viewed, never changed), responsibilities with their
// search, the knowledge and skills a function demands with their removals, the five
// descriptive lists, "Relatório padrão ISO" and its dialog. The twin company has a
// function of the same name with rows in every list, which must never show.
#include "Ocupacao.h"

#include "support/AcessoLogin.h"
#include "support/Interacao.h"

#include "jobs/cha/ufrmCHAAdd.h"
#include "jobs/estrutura/paginas/ufraListaDescritiva.h"
#include "jobs/estrutura/paginas/ufraOcupacaoFuncoes.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "jobs/estrutura/dialogos/ufrmSelectCargoFuncao.h"
#include "jobs/relatorios/cargos/ufrmRelatorioFuncaoCHA.h"
#include "platform/report/Logo.h"
#include "platform/report/Preview.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/widgets/EmptyNotice.h"
#include "profiles/RegistroPerfis.h"
#include "profiles/perfil/ufrmAnaliseCompatibilidadePorArea.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using kvtest::clicaAba;
using kvtest::coluna;
using kvtest::digitaNaCelula;
using kvtest::noDialogo;
using platform::db::DataSet;
using platform::ui::Icone;
using platform::ui::MensagemScript;

// Prepares one company with an ordinary function, a catalogue function and a function no title
// uses, beside the twin's look-alikes. Tests call abre(), which also sets pagina. That pointer
// belongs to the returned form, so it may be used only while the form is alive.
class Funcoes : public kvtest::OcupacaoTest {
protected:
    void SetUp() override
    {
        // Runs first because the rows below need the database and the two company ids it prepares.
        OcupacaoTest::SetUp();
        adm = familia(empresa, QStringLiteral("ADM"), QStringLiteral("Administração"));
        // Has no function on purpose, for the tests of what the page does with an empty list.
        vazia = familia(empresa, QStringLiteral("VAZ"), QStringLiteral("Família sem funções"));
        analista = titulo(empresa, adm, QStringLiteral("1"), QStringLiteral("Analista"));
        // The final 1 hides this title. It is linked to Compras below, yet the report dialog must
        // not offer it.
        oculto = titulo(empresa, adm, QStringLiteral("2"), QStringLiteral("Arquivista"), 1);
        compras = funcao(empresa, adm, QStringLiteral("Compras"), QStringLiteral("Comprar bem"));
        // The source id 900 makes this a catalogue function, as 901 does for its responsibility
        // further down.
        matriz = funcao(empresa, adm, QStringLiteral("Almoxarifado"), QStringLiteral("Guardar"), 900);
        // Gets no level link, so the ISO report has no title to offer for it.
        semCargo = funcao(empresa, adm, QStringLiteral("Zeladoria"), QString());
        // The ten texts are chosen for the search test: two hold "contrat", one holds a percent
        // sign, and "Cotar preços" would match "C_tar" if the underscore worked as a wildcard.
        const QStringList textos = {"Negociar contratos com fornecedores", "Cotar preços", "Emitir pedidos",
                                    "Conferir notas fiscais", "Renovar o contrato de frete", "Acompanhar entregas",
                                    "Cadastrar fornecedores", "Avaliar fornecedores", "Controlar prazos",
                                    "Reduzir custos em 50% ao ano"};
        for (const QString& t : textos)
            atividade(compras, t);
        atividade(matriz, QStringLiteral("Conferir o estoque"), 901);
        // The levels at which Compras is exercised: one of a visible title, one of a hidden one.
        for (auto [t, ordem] : {std::pair{analista, 2}, {oculto, 1}}) {
            // The visible title gets order 2 and the hidden one order 1, so the "Nível 2" expected
            // in the dialog cannot come from the hidden title.
            const qint64 n = nivel(t, ordem);
            db().execute(QStringLiteral("insert into TituloAreaAtividade (TituloID, AreaAtividadeID, TituloPlanoCarreiraID) "
                                        "values (:t, :f, :n)"),
                         {{"t", t}, {"f", compras}, {"n", n}});
        }
        // Knowledge and skills of the company's catalogue, two of them demanded by Compras.
        const qint64 grupo = db().insertReturningId(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"),
                                                    {{"EmpresaID", empresa}, {"Nome", QStringLiteral("Suprimentos")}});
        // "C" items belong on the knowledge sub-page and "H" items on the skills one. Logística,
        // added next, is never linked to Compras and so must not show there.
        negociacao = item(empresa, grupo, QStringLiteral("Negociação"), "C");
        item(empresa, grupo, QStringLiteral("Logística"), "C");
        planilhas = item(empresa, grupo, QStringLiteral("Planilhas"), "H");
        contratos = especialista(empresa, negociacao, QStringLiteral("Contratos de longo prazo"));
        importacao = especialista(empresa, negociacao, QStringLiteral("Importação"));
        // The id of the link is kept because specialist items hang from the link between function
        // and generic item, not from the function itself.
        const qint64 l = liga(compras, negociacao);
        db().execute(QStringLiteral("insert into AreaAtividadeCHAEspecialista (AreaAtividadeCHAGenericoID, EspecialistaCHAID) "
                                    "values (:l, :e), (:l, :i)"),
                     {{"l", l}, {"e", contratos}, {"i", importacao}});
        liga(compras, planilhas);
        descritivas(compras, QStringLiteral("da empresa"));

        // The twin's function of the same name, with a row in every list.
        const qint64 fg = valor(QStringLiteral("select FamiliaID from Familia where EmpresaID = 2")).toLongLong();
        const qint64 g = funcao(gemea, fg, QStringLiteral("Compras"), QStringLiteral("Da gêmea"));
        atividade(g, QStringLiteral("Contrato da gêmea"));
        const qint64 gg = db().insertReturningId(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"),
                                                 {{"EmpresaID", gemea}, {"Nome", QStringLiteral("Grupo da gêmea")}});
        // The item belongs to the twin's own catalogue, so it is valid data there and is kept out
        // of the other company's lists only by the company.
        liga(g, item(gemea, gg, QStringLiteral("Conhecimento da gêmea"), "C"));
        descritivas(g, QStringLiteral("da gêmea"));
        // The company's function demanding an item of the twin's catalogue shows nothing of it.
        liga(semCargo, item(gemea, gg, QStringLiteral("Item alheio"), "C"));
    }

    // A null pai makes the function the company's own; a number above zero makes it a catalogue
    // copy.
    qint64 funcao(int e, qint64 f, const QString& area, const QString& objetivo, const QVariant& pai = {})
    {
        return db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                      {{"EmpresaID", e}, {"FamiliaID", f}, {"Area", area}, {"Objetivo", objetivo},
                                       {"AreaAtividadeIDPai", pai}});
    }
    // There is no company column to fill here: a responsibility belongs to a company only through
    // its function.
    qint64 atividade(qint64 f, const QString& texto, const QVariant& pai = {})
    {
        return db().insertReturningId(QStringLiteral("Atividade"), QStringLiteral("AtividadeID"),
                                      {{"AreaAtividadeID", f}, {"Atividade", texto}, {"AtividadeIDPai", pai}});
    }
    qint64 item(int e, qint64 g, const QString& descricao, const char* tipo)
    {
        return db().insertReturningId(QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
                                      {{"EmpresaID", e}, {"GrupoCHAID", g}, {"Descricao", descricao},
                                       {"Tipo", QString::fromLatin1(tipo)}});
    }
    qint64 especialista(int e, qint64 g, const QString& descricao)
    {
        return db().insertReturningId(QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"),
                                      {{"EmpresaID", e}, {"GenericoCHAID", g}, {"Descricao", descricao}});
    }
    // Returns the id of the link row, not of the item. Specialist rows need this id.
    qint64 liga(qint64 f, qint64 g)
    {
        return db().insertReturningId(QStringLiteral("AreaAtividadeCHAGenerico"), QStringLiteral("AreaAtividadeCHAGenericoID"),
                                      {{"AreaAtividadeID", f}, {"GenericoCHAID", g}});
    }
    // Writes one row for each of the five lists but in four tables, since the external and
    // internal contacts share one. The suffix de tells whose row it is when a list is read.
    void descritivas(qint64 f, const QString& de)
    {
        db().execute(QStringLiteral("insert into AreaAtividadeResultadoE (AreaAtividadeID, ResultadoEsperado) values (:f, :t)"),
                     {{"f", f}, {"t", QStringLiteral("Resultado ") + de}});
        db().execute(QStringLiteral("insert into AreaAtividadeRecurso (AreaAtividadeID, RecursoNecessario) values (:f, :t)"),
                     {{"f", f}, {"t", QStringLiteral("Recurso ") + de}});
        db().execute(QStringLiteral("insert into AreaAtividadeDesafios (AreaAtividadeID, PrincipaisDesafios) values (:f, :t)"),
                     {{"f", f}, {"t", QStringLiteral("Desafio ") + de}});
        // Tipo is what separates the two contact lists: 'E' for external, 'I' for internal.
        db().execute(QStringLiteral("insert into AreaAtividadeContato (AreaAtividadeID, Tipo, ContatoExigido) "
                                    "values (:f, 'E', :e), (:f, 'I', :i)"),
                     {{"f", f}, {"e", QStringLiteral("Fornecedores ") + de}, {"i", QStringLiteral("Financeiro ") + de}});
    }

    // The editor on "Funções e Atribuições" of a family, on one of its functions.
    std::unique_ptr<TfrmOcupacao> abre(qint64 funcaoId = 0, qint64 familiaId = 0)
    {
        auto f = std::make_unique<TfrmOcupacao>();
        // Cleared before the resize, because a maximized window would not keep the 1280×720 that
        // the layout test relies on.
        f->setWindowState(Qt::WindowNoState);
        f->resize(1280, 720);
        f->show();
        // The clicks, typing and focus checks of the tests need a window that is really on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        // The family is chosen on the list page, before the detail page opens, so the detail is
        // read for it. An id of 0 means adm.
        EXPECT_TRUE(f->cdsFamilia.locate(QStringLiteral("FamiliaID"), familiaId ? familiaId : adm));
        clicaAba(f->pgcOcupacao, f->tabDetalhe);
        clicaAba(f->pgcDetalhe, f->tabFuncoes);
        EXPECT_EQ(f->pgcDetalhe->currentWidget(), f->tabFuncoes);
        // Set again on each call, since every new form has its own frame.
        pagina = f->findChild<TfraOcupacaoFuncoes*>();
        EXPECT_TRUE(pagina);
        // The check for null is needed because EXPECT_TRUE does not stop the function, and
        // ASSERT_TRUE cannot be used in one that returns a value.
        if (pagina && funcaoId) {
            EXPECT_TRUE(pagina->cdsFuncao.locate(QStringLiteral("AreaAtividadeID"), funcaoId));
        }
        return f;
    }

    // Returns void so that ASSERT_EQ can be used. A failure here ends only this helper; the
    // calling test goes on.
    void subPagina(QWidget* aba)
    {
        clicaAba(pagina->pgcFuncoes, aba);
        ASSERT_EQ(pagina->pgcFuncoes->currentWidget(), aba);
    }

    qint64 adm = 0, vazia = 0, analista = 0, oculto = 0, compras = 0, matriz = 0, semCargo = 0;
    qint64 negociacao = 0, planilhas = 0, contratos = 0, importacao = 0;
    TfraOcupacaoFuncoes* pagina = nullptr;
};

TEST_F(Funcoes, TheFamilysFunctionsOfTheCompanyAreListedByName)
{
    auto f = abre();
    EXPECT_EQ(pagina->pgcFuncoes->currentWidget(), pagina->tabFuncao);
    // Alphabetical, not the order of insertion, which was Compras, Almoxarifado, Zeladoria.
    EXPECT_EQ(coluna(pagina->cdsFuncao, QStringLiteral("Area")), (QStringList{"Almoxarifado", "Compras", "Zeladoria"}));
    EXPECT_EQ(pagina->dbgFuncao->dataSetModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Área"));
    // The other sub-pages need a function: a family without one keeps "Funções".
    clicaAba(f->pgcDetalhe, f->tabCargosPlano);
    // The family is changed while another page is in front, so that coming back to the functions
    // page reads them for the new family.
    f->cdsFamilia.locate(QStringLiteral("FamiliaID"), vazia);
    clicaAba(f->pgcDetalhe, f->tabFuncoes);
    EXPECT_TRUE(pagina->cdsFuncao.isEmpty());
    // The click is not obeyed: with no current function there is nothing whose responsibilities
    // could be shown.
    clicaAba(pagina->pgcFuncoes, pagina->tabResponsabilidade);
    EXPECT_EQ(pagina->pgcFuncoes->currentWidget(), pagina->tabFuncao);
}

TEST_F(Funcoes, ACatalogueFunctionIsViewedButEveryChangeIsCancelled)
{
    MensagemScript script;
    auto f = abre(matriz);
    // Typing into the cell is allowed; it is the saving that gets refused, with the edit thrown
    // away.
    digitaNaCelula(pagina->dbgFuncao, pagina->cdsFuncao.currentRow(), QStringLiteral("Area"), QStringLiteral("Estoque"));
    pagina->actSalvarFuncao->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().icone, Icone::Informacao);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível alterar uma função matriz."));
    // Browse means the edit was cancelled and not left pending. The next two checks confirm the
    // old name on screen and in the database.
    EXPECT_EQ(pagina->cdsFuncao.state(), DataSet::State::Browse);
    EXPECT_EQ(pagina->cdsFuncao.value(QStringLiteral("Area")).toString(), QStringLiteral("Almoxarifado"));
    EXPECT_EQ(valor(QStringLiteral("select Area from AreaAtividade where AreaAtividadeID = :f"), {{"f", matriz}}).toString(),
              QStringLiteral("Almoxarifado"));
    // Viewed: its responsibilities show, and a catalogue responsibility is not changed either.
    clicaAba(pagina->pgcFuncoes, pagina->tabResponsabilidade);
    EXPECT_EQ(coluna(pagina->cdsAtividade, QStringLiteral("Atividade")), QStringList{"Conferir o estoque"});
    digitaNaCelula(pagina->dbgAtividade, 0, QStringLiteral("Atividade"), QStringLiteral("Outra"));
    pagina->actSalvarAtividade->trigger();
    // The script keeps recording across steps, so 2 means exactly one new box since the function's
    // refusal.
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível alterar uma responsabilidade matriz."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Atividade where Atividade = 'Conferir o estoque'")), 1);
}

TEST_F(Funcoes, ANewFunctionNeedsItsNameAndIsTheCompanysOfTheFamily)
{
    MensagemScript script;
    auto f = abre();
    pagina->actNovoFuncao->trigger();
    EXPECT_EQ(pagina->cdsFuncao.state(), DataSet::State::Insert);
    EXPECT_EQ(pagina->actNovoFuncao->toolTip(), QStringLiteral("Insert"));
    // Three spaces are typed because a name of blanks only must be refused like an empty one.
    digitaNaCelula(pagina->dbgFuncao, pagina->cdsFuncao.currentRow(), QStringLiteral("Area"), QStringLiteral("   "));
    pagina->actSalvarFuncao->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Campo Área deve ser informado."));
    // After the refusal the cursor stands on the missing field, ready for typing.
    EXPECT_EQ(pagina->dbgFuncao->currentIndex().column(), pagina->dbgFuncao->dataSetModel()->columnOfField(QStringLiteral("Area")));
    // The refused row is still being inserted, so the name is typed into that same row instead of
    // a new one.
    digitaNaCelula(pagina->dbgFuncao, pagina->cdsFuncao.currentRow(), QStringLiteral("Area"), QStringLiteral("Compras Internacionais"));
    pagina->actSalvarFuncao->trigger();
    EXPECT_EQ(script.mostradas().size(), 1);
    // The new function appears in its alphabetical place at once, without opening the page again.
    EXPECT_EQ(coluna(pagina->cdsFuncao, QStringLiteral("Area")),
              (QStringList{"Almoxarifado", "Compras", "Compras Internacionais", "Zeladoria"}));
    const auto nova = db().records(QStringLiteral("select EmpresaID, FamiliaID, AreaAtividadeIDPai, UltimaAtualizacao "
                                                  "from AreaAtividade where Area = 'Compras Internacionais'"));
    ASSERT_EQ(nova.size(), 1);
    // Company and family are filled in by the page, since the user typed only the name. The null
    // source marks the row as the company's own, and the stamp shows it was dated on saving.
    EXPECT_EQ(nova[0].value(0).toInt(), empresa);
    EXPECT_EQ(nova[0].value(1).toLongLong(), adm);
    EXPECT_TRUE(nova[0].value(2).isNull());
    EXPECT_FALSE(nova[0].value(3).isNull());
}

TEST_F(Funcoes, AResponsibilityAddedUnderACatalogueFunctionIsTheCompanysOwn)
{
    MensagemScript script;
    auto f = abre(matriz);
    // A double click on the function shows its responsibilities.
    const QPoint ponto = pagina->dbgFuncao->visualRect(pagina->dbgFuncao->model()->index(pagina->cdsFuncao.currentRow(), 0)).center();
    // A single click comes first, as with a real mouse, where a double click always begins with
    // one.
    QTest::mouseClick(pagina->dbgFuncao->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(pagina->dbgFuncao->viewport(), Qt::LeftButton, {}, ponto);
    ASSERT_EQ(pagina->pgcFuncoes->currentWidget(), pagina->tabResponsabilidade);
    EXPECT_TRUE(pagina->findChild<QLabel*>(QStringLiteral("lblFuncaoResponsabilidade"))->text().contains(QStringLiteral("Almoxarifado")));

    pagina->actNovoAtividade->trigger();
    // Saved with nothing typed: the refusal leaves the row open, and the text is then typed into
    // it.
    pagina->actSalvarAtividade->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Campo Atividade deve ser informado."));
    digitaNaCelula(pagina->dbgAtividade, pagina->cdsAtividade.currentRow(), QStringLiteral("Atividade"),
                   QStringLiteral("Inventariar o estoque"));
    pagina->actSalvarAtividade->trigger();
    EXPECT_EQ(script.mostradas().size(), 1);
    const auto nova = db().records(QStringLiteral("select AreaAtividadeID, AtividadeIDPai from Atividade "
                                                  "where Atividade = 'Inventariar o estoque'"));
    ASSERT_EQ(nova.size(), 1);
    // The row hangs from the catalogue function but has no source id of its own, so it counts as
    // the company's responsibility.
    EXPECT_EQ(nova[0].value(0).toLongLong(), matriz);
    EXPECT_TRUE(nova[0].value(1).isNull());
    EXPECT_EQ(coluna(pagina->cdsAtividade, QStringLiteral("Atividade")),
              (QStringList{"Conferir o estoque", "Inventariar o estoque"}));
}

TEST_F(Funcoes, TheSearchListsTheResponsibilitiesHoldingTheTextAndLimparFiltroShowsAll)
{
    auto f = abre(compras);
    subPagina(pagina->tabResponsabilidade);
    // The ten texts of the set-up, which is also the count that clearing the search must restore.
    ASSERT_EQ(pagina->cdsAtividade.recordCount(), 10);
    EXPECT_EQ(pagina->edtBuscarAtividade->toolTip(), QStringLiteral("Digite para filtrar a(s) atividade(s)"));
    // The search trims blanks and ignores case. A percent sign and an underscore stand for
    // themselves: "%" finds one text and not all ten, and "C_tar" does not find "Cotar preços". A
    // quote finds nothing and does no harm to the query.
    const struct {
        const char* texto;
        QStringList atividades;
    } buscas[] = {
        {"contrat", {"Negociar contratos com fornecedores", "Renovar o contrato de frete"}},
        {"  CONTRAT  ", {"Negociar contratos com fornecedores", "Renovar o contrato de frete"}},
        {"50%", {"Reduzir custos em 50% ao ano"}},
        {"%", {"Reduzir custos em 50% ao ano"}},
        {"'", {}},
        {"C_tar", {}},
    };
    for (const auto& b : buscas) {
        SCOPED_TRACE(b.texto);
        // Setting the text is enough to filter; no button or key is needed.
        pagina->edtBuscarAtividade->setText(QString::fromUtf8(b.texto));
        EXPECT_EQ(coluna(pagina->cdsAtividade, QStringLiteral("Atividade")), b.atividades);
    }
    pagina->edtBuscarAtividade->setText(QStringLiteral("contrat"));
    // Only a widget in the active window can have the focus, so without this the hasFocus() check
    // below could fail for reasons outside the page.
    f->activateWindow();
    pagina->actLimparFiltro->trigger();
    EXPECT_TRUE(pagina->edtBuscarAtividade->text().isEmpty());
    EXPECT_EQ(pagina->cdsAtividade.recordCount(), 10);
    EXPECT_TRUE(pagina->edtBuscarAtividade->hasFocus());
    // Coming back to the sub-page starts without a search; the twin's never shows.
    pagina->edtBuscarAtividade->setText(QStringLiteral("contrat"));
    // Leaving for another sub-page and returning is what clears the search left in the box.
    subPagina(pagina->tabFuncao);
    subPagina(pagina->tabResponsabilidade);
    EXPECT_TRUE(pagina->edtBuscarAtividade->text().isEmpty());
    EXPECT_FALSE(coluna(pagina->cdsAtividade, QStringLiteral("Atividade")).contains(QStringLiteral("Contrato da gêmea")));
}

TEST_F(Funcoes, RelatorioPadraoISOOnAFunctionNoLevelUsesSaysSo)
{
    MensagemScript script;
    auto f = abre(semCargo);
    pagina->actRelatorioISO->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().icone, Icone::Informacao);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Essa função ainda não pertence a nenhum cargo."));

    // A function exercised at levels: the dialog lists those of visible titles.
    ASSERT_TRUE(pagina->cdsFuncao.locate(QStringLiteral("AreaAtividadeID"), compras));
    // The helper triggers the action and runs the checks on the dialog it opens, so the lambda has
    // to close the dialog before the action can return.
    noDialogo<TfrmSelectCargoFuncao>(pagina->actRelatorioISO, [](TfrmSelectCargoFuncao& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Relatório da função"));
        EXPECT_EQ(d.lblFuncao->text(), QStringLiteral("Compras"));
        EXPECT_EQ(d.lblCargo->text(), QStringLiteral("Analista"));
        // Two levels exercise Compras, but the one of the hidden title Arquivista is left out.
        EXPECT_EQ(coluna(d.cdsPlano, QStringLiteral("Plano")), QStringList{"Nível 2"});
        EXPECT_TRUE(d.btnGerarRelatorio->isEnabled()) << "prints the chosen level's job description";
        QTest::mouseClick(d.btnFechar, Qt::LeftButton);
    });
    // Still the one message from Zeladoria: a function that has levels goes straight to the
    // dialog.
    EXPECT_EQ(script.mostradas().size(), 1);
}

TEST_F(Funcoes, EachDescriptiveListRefusesABlankTextWithItsMessageAndAsksBeforeDeleting)
{
    MensagemScript script;
    auto f = abre(compras);
    // One row per list: where it is, its text column, and the exact texts of its refusal and its
    // question. The two contact lists share tab, table and column, so tipo is what tells them
    // apart.
    const struct {
        QWidget* aba;
        TfraListaDescritiva* lista;
        const char* coluna;
        const char* vazio;
        const char* pergunta;
        const char* tipo;
    } casos[] = {
        {pagina->tabResultado, pagina->fraResultado, "ResultadoEsperado", "Necessário informar o resultado esperado.",
         "Tem certeza que deseja excluir o Resultado Esperado selecionado?", nullptr},
        {pagina->tabRecurso, pagina->fraRecurso, "RecursoNecessario", "Necessário informar o recurso necessário.",
         "Tem certeza que deseja excluir o Recurso Necessário selecionado?", nullptr},
        {pagina->tabDesafio, pagina->fraDesafio, "PrincipaisDesafios", "Necessário informar o desafio.",
         "Tem certeza que deseja excluir o Desafio selecionado?", nullptr},
        {pagina->tabContato, pagina->fraContatoExterno, "ContatoExigido", "Necessário informar o Contato Exigido Externo.",
         "Tem certeza que deseja excluir o Contato Exigido Externo selecionado?", "E"},
        {pagina->tabContato, pagina->fraContatoInterno, "ContatoExigido", "Necessário informar o Contato Exigido Interno.",
         "Tem certeza que deseja excluir o Contato Exigido Interno selecionado?", "I"},
    };
    for (const auto& c : casos) {
        // The frame's own description of its list supplies the table to query and the expected
        // tooltip, so the loop needs no copy of them.
        const ListaDescritiva& l = c.lista->Lista();
        SCOPED_TRACE(l.Tabela.toStdString() + (c.tipo ? c.tipo : ""));
        // Cleared for each list, so the message counts below start from zero again.
        script.limpa();
        // Passing through "Funções" first makes the next click a real change of tab, also for the
        // second contact list, whose tab is already in front.
        subPagina(pagina->tabFuncao);
        subPagina(c.aba);
        DataSet& ds = c.lista->cdsLista;
        // For the contacts this also proves the split by Tipo, because the function has two rows
        // in that table and each list must show one.
        ASSERT_EQ(ds.recordCount(), 1) << "the function's row, not the twin's";
        EXPECT_TRUE(ds.value(QLatin1String(c.coluna)).toString().endsWith(QStringLiteral("da empresa")));

        // Blanks only: refused with the list's message, the list shown, the cursor on the text.
        c.lista->actNovo->trigger();
        digitaNaCelula(c.lista->dbgLista, ds.currentRow(), QLatin1String(c.coluna), QStringLiteral("   "));
        clicaAba(pagina->pgcFuncoes, pagina->tabFuncao); // leaving posts it: refused, the list stays
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.vazio));
        EXPECT_EQ(pagina->pgcFuncoes->currentWidget(), c.aba);
        // Still inserting, so the refused row waits for its text and the next typing goes into it.
        EXPECT_EQ(ds.state(), DataSet::State::Insert);

        digitaNaCelula(c.lista->dbgLista, ds.currentRow(), QLatin1String(c.coluna), QStringLiteral("Novo texto"));
        c.lista->actSalvar->trigger();
        EXPECT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(ds.recordCount(), 2);
        // The database is checked with Tipo as well, since a contact saved in the wrong list would
        // otherwise still be found.
        const QString onde = QStringLiteral(" where AreaAtividadeID = :f and %1 = 'Novo texto'").arg(QLatin1String(c.coluna))
            + (c.tipo ? QStringLiteral(" and Tipo = '%1'").arg(QLatin1String(c.tipo)) : QString());
        EXPECT_EQ(conta(QStringLiteral("select count(*) from ") + l.Tabela + onde, {{"f", compras}}), 1);

        // Deleting asks; No keeps the row, Yes deletes it.
        ASSERT_TRUE(ds.locate(QLatin1String(c.coluna), QStringLiteral("Novo texto")));
        // No answer is queued, and an unanswered question counts as No, so the row must still be
        // there.
        c.lista->actExcluir->trigger();
        EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.pergunta));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from ") + l.Tabela + onde, {{"f", compras}}), 1);
        // The answer has to be queued before the command, which shows its question and waits for
        // it.
        script.responde(true);
        c.lista->actExcluir->trigger();
        EXPECT_EQ(conta(QStringLiteral("select count(*) from ") + l.Tabela + onde, {{"f", compras}}), 0);
        EXPECT_EQ(ds.recordCount(), 1);
        EXPECT_EQ(c.lista->actNovo->toolTip(), l.DicaNovo);
    }
}

TEST_F(Funcoes, TheExternalContactsTakeTheTabWidthDividedBy2Point2)
{
    auto f = abre(compras);
    subPagina(pagina->tabContato);
    // Two widths are tried so that a fixed panel size could not pass by chance.
    for (const int largura : {1280, 1000}) {
        f->resize(largura, 720);
        // Lets the pending resize and layout events run, so the widths are measured after the
        // change.
        QApplication::processEvents();
        // The conversion drops the fraction: a tab 1000 pixels wide gives 454, from 454.54.
        EXPECT_EQ(pagina->fraContatoExterno->width(), int(pagina->tabContato->width() / 2.2));
    }
    EXPECT_EQ(pagina->fraContatoExterno->lblPainel->text(), QStringLiteral("  Contato Exigido Externo:"));
    EXPECT_EQ(pagina->fraContatoInterno->lblPainel->text(), QStringLiteral("  Contato Exigido Interno:"));
}

TEST_F(Funcoes, KnowledgeAndSkillsOfTheFunctionWithTheirRemovals)
{
    MensagemScript script;
    auto f = abre(compras);
    subPagina(pagina->tabConhecimento);
    // Compras also demands Planilhas, but that is a skill and belongs on the other sub-page.
    // Logística is in the catalogue but not demanded.
    EXPECT_EQ(coluna(pagina->cdsCHAGenerico, QStringLiteral("Descricao")), QStringList{"Negociação"});
    EXPECT_EQ(coluna(pagina->cdsCHAEspecialista, QStringLiteral("Descricao")),
              (QStringList{"Contratos de longo prazo", "Importação"}));
    EXPECT_TRUE(pagina->actRemoverGenerico->isEnabled());
    EXPECT_TRUE(pagina->actRemoverEspecialista->isEnabled());

    // A specialist item, after the question.
    ASSERT_TRUE(pagina->cdsCHAEspecialista.locate(QStringLiteral("EspecialistaCHAID"), importacao));
    // Triggered without a queued answer, which counts as No; the second time a Yes is queued
    // first.
    pagina->actRemoverEspecialista->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o conhecimento especialista selecionado?"));
    EXPECT_EQ(pagina->cdsCHAEspecialista.recordCount(), 2) << "No keeps it";
    script.responde(true);
    pagina->actRemoverEspecialista->trigger();
    EXPECT_EQ(coluna(pagina->cdsCHAEspecialista, QStringLiteral("Descricao")), QStringList{"Contratos de longo prazo"});

    // The generic item takes its specialist items with it.
    script.responde(true);
    // Contratos de longo prazo still hangs from this item, so the removal has to take that row
    // too, as the count of 0 further down confirms.
    pagina->actRemoverGenerico->trigger();
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Tem certeza que deseja excluir o conhecimento genérico selecionado?\r\rObs. Caso o conhecimento "
                             "faça parte da matriz, será inserido novamente."));
    EXPECT_TRUE(pagina->cdsCHAGenerico.isEmpty());
    // With both lists empty there is nothing left to remove, so the two commands switch off by
    // themselves.
    EXPECT_FALSE(pagina->actRemoverGenerico->isEnabled());
    EXPECT_FALSE(pagina->actRemoverEspecialista->isEnabled());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AreaAtividadeCHAEspecialista where EspecialistaCHAID in (:c, :i)"),
                    {{"c", contratos}, {"i", importacao}}),
              0);

    // The same dataset serves knowledge and skills and is read again for the sub-page in front.
    // Skills have no specialist items, so the specialist dataset is closed, not merely empty.
    subPagina(pagina->tabHabilidade);
    EXPECT_EQ(coluna(pagina->cdsCHAGenerico, QStringLiteral("Descricao")), QStringList{"Planilhas"});
    EXPECT_FALSE(pagina->cdsCHAEspecialista.isOpen());
    script.responde(true);
    pagina->actRemoverHabilidade->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir a habilidade selecionada?"));
    EXPECT_TRUE(pagina->cdsCHAGenerico.isEmpty());
    EXPECT_FALSE(pagina->actRemoverHabilidade->isEnabled());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AreaAtividadeCHAGenerico where AreaAtividadeID = :f"), {{"f", compras}}), 0);
    // Two links must survive: the one of Zeladoria and the one of the twin's Compras. This shows
    // the removals went by function.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AreaAtividadeCHAGenerico where AreaAtividadeID = :z or "
                                   "AreaAtividadeID in (select AreaAtividadeID from AreaAtividade where EmpresaID = 2)"),
                    {{"z", semCargo}}),
              2)
        << "the twin's and Zeladoria's stay";

    // "Inserir Novo Conhecimento e/ou Habilidades" opens the wizard on the function, then the lists are read again.
    noDialogo<TfrmCHAAdd>(pagina->actInserirCHA, [&](TfrmCHAAdd& d) {
        // The wizard must work for the company and for this one function, not for the catalogue.
        EXPECT_FALSE(d.Admin());
        EXPECT_EQ(d.DonoID(), compras);
        // Puts back the skill removed above through the wizard's own method, so there is something
        // new to see once the dialog is accepted.
        ASSERT_TRUE(d.InserirConhecimentoGenericoAreaAtividadade(compras, planilhas));
        d.accept();
    });
    // The skills sub-page is still in front, so the list read again shows the item just added.
    EXPECT_EQ(coluna(pagina->cdsCHAGenerico, QStringLiteral("Descricao")), QStringList{"Planilhas"});
}

TEST_F(Funcoes, ItemsOfAnotherCatalogueAreNotShown)
{
    // Zeladoria does have a link row, but it points to an item of the twin's catalogue. The list
    // must stay empty, and so the removal stays off.
    auto f = abre(semCargo);
    subPagina(pagina->tabConhecimento);
    EXPECT_TRUE(pagina->cdsCHAGenerico.isEmpty());
    EXPECT_FALSE(pagina->actRemoverGenerico->isEnabled());
}

TEST_F(Funcoes, TheReportsNeedAFunctionAndPrintTheSelectedOne)
{
    MensagemScript script;
    // No function is asked for, because this family has none, and the report must then stop with a
    // message.
    auto f = abre(0, vazia);
    pagina->actRelatorioFuncao->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar uma função."));

    // Goes through another page while changing the family, so the functions are read again for adm
    // on return.
    clicaAba(f->pgcDetalhe, f->tabCargosPlano);
    f->cdsFamilia.locate(QStringLiteral("FamiliaID"), adm);
    clicaAba(f->pgcDetalhe, f->tabFuncoes);
    ASSERT_TRUE(pagina->cdsFuncao.locate(QStringLiteral("AreaAtividadeID"), compras));
    // Both reports go through the same checks, and the last two tell them apart: only the function
    // report prints the knowledge, and only the responsibility report has the section for
    // additional ones.
    for (QAction* a : {pagina->actRelatorioFuncao, pagina->actRelatorioResponsabilidade}) {
        script.limpa();
        a->trigger();
        // The company has no logo: no box, and the report prints without it, its preview saying so.
        EXPECT_TRUE(script.vazio());
        // The preview is a child of the page, which is how the test finds it after the action
        // returns.
        auto* previa = pagina->findChild<platform::report::PreviewWindow*>();
        ASSERT_TRUE(previa);
        EXPECT_EQ(previa->noticeText(), platform::report::kMissingLogoNotice);
        const QString texto = previa->document().pageText(0);
        EXPECT_TRUE(texto.contains(QStringLiteral("Compras")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Cotar preços")));
        EXPECT_EQ(texto.contains(QStringLiteral("Negociação")), a == pagina->actRelatorioFuncao);
        EXPECT_EQ(texto.contains(QStringLiteral("Responsabilidades Adicionais")), a == pagina->actRelatorioResponsabilidade);
        // Deleted here so that findChild in the next round finds the second report's preview and
        // not this one.
        delete previa;
    }
}

// The dialogs the page opens are not reached by the form sweep (they need a function of the
// company's own): they must fit a 1280×720 screen with its title bar and close with Esc.
TEST_F(Funcoes, ThePagesDialogsFitTheScreenAndCloseWithEsc)
{
    auto f = abre(compras);
    // 30 pixels are kept for the title bar, which leaves 690 of the 720 for the dialog itself.
    const QSize tela(1280, 720 - 30);
    const auto cabeEFechaComEsc = [&](QDialog& d) {
        // The true minimum is the larger of the dialog's own and its layout's, taken per
        // dimension: 300×600 and 400×500 give 400×600. It is checked besides the current size
        // because a dialog cannot be made smaller than that.
        QSize minimo = d.minimumSize();
        if (d.layout())
            minimo = minimo.expandedTo(d.layout()->totalMinimumSize());
        EXPECT_TRUE(d.width() <= tela.width() && d.height() <= tela.height()) << d.width() << "x" << d.height();
        EXPECT_TRUE(minimo.width() <= tela.width() && minimo.height() <= tela.height()) << minimo.width() << "x" << minimo.height();
        // Esc also ends the dialog's loop, so the action that opened it can return.
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible()) << d.metaObject()->className();
    };
    noDialogo<TfrmSelectCargoFuncao>(pagina->actRelatorioISO, [&](TfrmSelectCargoFuncao& d) { cabeEFechaComEsc(d); });
    subPagina(pagina->tabConhecimento);
    noDialogo<TfrmCHAAdd>(pagina->actInserirCHA, [&](TfrmCHAAdd& d) { cabeEFechaComEsc(d); });
}

TEST_F(Funcoes, ReadOnlyUsersSeeEveryListAndChangeNothing)
{
    // The access level is set before the editor is created, so the form opens with these rights
    // already in force.
    nivelAcesso(1);
    auto f = abre(compras);
    EXPECT_TRUE(pagina->cdsFuncao.readOnly());
    // A sample of the changing commands from the page and from its lists. Each must be both hidden
    // and disabled, since a hidden action could still be triggered.
    for (QAction* a : {pagina->actNovoFuncao, pagina->actSalvarFuncao, pagina->actNovoAtividade, pagina->actInserirCHA,
                       pagina->actRemoverGenerico, pagina->actRemoverHabilidade, pagina->fraResultado->actNovo,
                       pagina->fraResultado->actExcluir, pagina->fraContatoInterno->actSalvar}) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_FALSE(a->isVisible());
        EXPECT_FALSE(a->isEnabled());
    }
    // Reports only read, so they stay available at the lowest level used here.
    for (QAction* a : {pagina->actRelatorioFuncao, pagina->actRelatorioISO})
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
    subPagina(pagina->tabResultado);
    EXPECT_EQ(pagina->fraResultado->cdsLista.recordCount(), 1);
    // The list still shows its row; the dataset itself refuses edits, so typing in the grid cannot
    // change it either.
    EXPECT_TRUE(pagina->fraResultado->cdsLista.readOnly());
}

TEST_F(Funcoes, DeletingExpectedResultsFollowsTheDeleteLevelLikeTheOtherLists)
{
    // Level 3 may add and change but not delete, one below the 4 that the delete commands ask for
    // in their tag.
    nivelAcesso(3);
    auto f = abre(compras);
    // The loop takes the lists from the page itself, so each of them must follow the same rule.
    for (TfraListaDescritiva* l : pagina->Listas()) {
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_EQ(l->actExcluir->property("tag").toInt(), 4);
        EXPECT_FALSE(l->actExcluir->isVisible());
        EXPECT_TRUE(l->actNovo->isVisible());
    }
    // Removing knowledge follows the delete level too, while inserting it is open to level 3.
    EXPECT_FALSE(pagina->actRemoverGenerico->isVisible());
    EXPECT_TRUE(pagina->actInserirCHA->isVisible());
}

TEST_F(Funcoes, ClosingTheEditorSendsWhatIsTypedAndDropsABlankNewRow)
{
    MensagemScript script;
    auto f = abre(compras);
    subPagina(pagina->tabRecurso);
    // This row gets a text and is left open without pressing save. Moving to the next sub-page is
    // what sends it.
    pagina->fraRecurso->actNovo->trigger();
    digitaNaCelula(pagina->fraRecurso->dbgLista, pagina->fraRecurso->cdsLista.currentRow(), QStringLiteral("RecursoNecessario"),
                   QStringLiteral("Notebook"));
    subPagina(pagina->tabDesafio);
    subPagina(pagina->tabResultado);
    // Nothing is typed into this row. Closing drops it without a message, unlike leaving a
    // sub-page after typing blanks, which is refused.
    pagina->fraResultado->actNovo->trigger();
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AreaAtividadeRecurso where RecursoNecessario = 'Notebook' "
                                   "and AreaAtividadeID = :f"),
                    {{"f", compras}}),
              1);
    // The one row is the fixture's own, so the blank row never reached the table.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from AreaAtividadeResultadoE where AreaAtividadeID = :f"), {{"f", compras}}), 1);
}

// "Melhor Colaborador": the profiles' best-person analysis (through the registry) on the
// selected function, its family and its approved ideal profile already chosen.
TEST_F(Funcoes, MelhorColaboradorAbreAAnaliseNaFuncaoSelecionada)
{
    // The page reaches the analysis through the registry, so the profiles must be registered
    // before the command is used.
    RegistraPerfis();
    // All three flags are set so that the profile counts as approved. The second half of the test
    // clears AprovadoCliente alone, and that is enough to leave the company without one.
    const qint64 perfil = db().insertReturningId(QStringLiteral("AreaAtividadePerfilIdeal"), QStringLiteral("AreaAtividadePerfilIdealID"),
                                                 {{"EmpresaID", empresa}, {"AreaAtividadeID", compras}, {"FamiliaID", adm},
                                                  {"PermitirValidar", 1}, {"ValidadoCliente", 1}, {"AprovadoCliente", 1}});
    // Two options for the same profile, which gives the two records expected in the dialog.
    for (int opcao : {1, 2})
        db().insertReturningId(QStringLiteral("PerfilIdealCargo"), QStringLiteral("PerfilIdealCargoID"),
                               {{"AreaAtividadePerfilIdealID", perfil}, {"Opcao", opcao}, {"A", 10}, {"C", -5}, {"E", 0}, {"R", -8}});
    auto f = abre(compras);
    ASSERT_TRUE(pagina->actMelhorColaborador->isEnabled());
    ASSERT_TRUE(pagina->findChild<QToolButton*>(QStringLiteral("spdMelhorColaborador"))->isVisible());
    MensagemScript script;
    noDialogo<TfrmAnaliseCompatibilidadePorArea>(pagina->actMelhorColaborador, [](TfrmAnaliseCompatibilidadePorArea& d) {
        // Family and function are already chosen when the dialog opens; the test selects nothing
        // in it.
        EXPECT_EQ(d.cbxFamilia->currentText(), QStringLiteral("Administração"));
        EXPECT_EQ(d.cbxAreaAtividade->currentText(), QStringLiteral("Compras"));
        EXPECT_EQ(d.cdsPerfilIdeal.recordCount(), 2) << "the function's ideal options";
        EXPECT_FALSE(d.lblSemPerfilIdeal->isVisible());
        QTest::mouseClick(d.btnFechar, Qt::LeftButton);
    });
    EXPECT_TRUE(script.vazio());
    // The global pointer must be null again, so that the next opening starts with a new form and
    // not a stale one.
    EXPECT_EQ(frmAnaliseCompatibilidadePorArea, nullptr) << "released after closing";

    // A function whose family has no approved ideal profile: the analysis opens on nothing.
    ASSERT_TRUE(pagina->cdsFuncao.locate(QStringLiteral("AreaAtividadeID"), semCargo));
    // Changed while the editor stays open, so the dialog must read the profiles afresh when it
    // opens.
    db().execute(QStringLiteral("UPDATE AreaAtividadePerfilIdeal SET AprovadoCliente = 0 WHERE AreaAtividadePerfilIdealID = :p"),
                 {{"p", perfil}});
    noDialogo<TfrmAnaliseCompatibilidadePorArea>(pagina->actMelhorColaborador, [](TfrmAnaliseCompatibilidadePorArea& d) {
        // An index of -1 means no choice was made in the combo box, so the function selected on
        // the page is not forced into it.
        EXPECT_EQ(d.cbxFamilia->currentIndex(), -1);
        EXPECT_EQ(d.cbxAreaAtividade->currentIndex(), -1);
        EXPECT_TRUE(d.lblSemPerfilIdeal->isVisible()) << "the company has no approved ideal profile";
        d.reject();
    });
}

TEST_F(Funcoes, MelhorColaboradorSemAcessoNaoAbreNada)
{
    RegistraPerfis();
    auto f = abre(compras);
    // The group changes after the editor has opened, so the action is still enabled and the
    // refusal has to come when it is triggered.
    m_dm->GrupoAcessoID = kvtest::GrupoSemAcessoAo(db(), empresa, QStringLiteral("frmAnaliseCompatibilidadePorArea"));
    ASSERT_TRUE(pagina->actMelhorColaborador->isEnabled());
    bool abriu = false;
    // Watches for any QDialog and only records that one appeared, so the test can prove that
    // nothing opened.
    kvtest::quandoAbrir<QDialog>(abriu, [](QDialog*) {});
    MensagemScript script;
    pagina->actMelhorColaborador->trigger();
    // Gives the watcher's pending events a chance to run before abriu is read; otherwise false
    // could mean only that it had not looked yet.
    QCoreApplication::processEvents();
    EXPECT_FALSE(abriu);
    EXPECT_EQ(frmAnaliseCompatibilidadePorArea, nullptr);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Nível de acesso insuficiente."));
}
