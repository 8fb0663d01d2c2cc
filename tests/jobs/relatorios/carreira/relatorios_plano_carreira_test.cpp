// The career-plan reports driven offscreen as a user meets them: the detail of chosen titles,
// the people without a plan with their suggested level, the expiries of a period and the
// advance of a team or of ticked people. Each fixture (PlanoCarreiraRelatoriosTest) keeps a
// twin company with rows of the same kind that must never show.
#include "PlanoCarreiraRelatorios.h"

#include "core/uRegistro.h"
#include "jobs/RegistroCargos.h"
#include "jobs/relatorios/carreira/ufrmRelColaboradorSemPlanoCarreira.h"
#include "jobs/relatorios/carreira/ufrmRelatorioPlanoCarreira.h"
#include "jobs/relatorios/carreira/ufrmRelatorioPlanoCarreiraAvanco.h"
#include "jobs/relatorios/carreira/ufrmRelatorioPlanoCarreiraAvancoSeleciona.h"
#include "jobs/relatorios/carreira/ufrmRelatorioPlanoCarreiraSelecionados.h"
#include "jobs/relatorios/carreira/ufrmRelatorioVencimentoPlanoCarreira.h"
#include "platform/report/Logo.h"
#include "platform/report/Preview.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "support/PdfText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using platform::report::PreviewWindow;
using platform::ui::MensagemScript;

namespace {

// The pages of a preview as its PDF reads back; the preview is closed.
QStringList paginasPdfRelatoriosPlanoCarreira(PreviewWindow* previa)
{
    // A missing preview reads as no pages, so a test can pass the result of a failed print and
    // fail on its own check instead of crashing.
    if (!previa)
        return {};
    // The folder and its PDF are removed when the function ends, after the pages have been read.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
    previa->document().writePdf(pdf);
    // The caller's pointer is dead from here on, so anything read from the laid-out document must
    // be read before this helper is called.
    delete previa;
    return kvtest::pdfPages(pdf);
}

// How many printed texts of a preview are exactly this one.
int vezes(PreviewWindow* previa, const QString& texto)
{
    // Compares whole texts, so a name inside a longer text does not count. Tests use it to show
    // that a person is printed once and not once per period.
    int n = 0;
    for (const auto& t : previa->document().laidOutTexts())
        n += t.text == texto;
    return n;
}

QStringList linhasDaGrade(platform::ui::Grid* grade, const QString& campo)
{
    // Keeps the order of the grid, so a position in this list is also the row number that
    // clicaLinha clicks.
    QStringList r;
    auto& ds = *grade->dataSet();
    const int f = ds.fieldIndex(campo);
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.value(i, f).toString();
    return r;
}

void clicaLinha(platform::ui::Grid* grade, const QString& campo, const QString& texto)
{
    // Takes the first row with the text. A failed assertion leaves only this helper, so the
    // calling test goes on to its own checks.
    const int linha = int(linhasDaGrade(grade, campo).indexOf(texto));
    ASSERT_GE(linha, 0) << texto.toStdString();
    // The click goes to the viewport, since that is the widget receiving the mouse in an item view
    // and visualRect answers in its coordinates. A click on a row toggles its tick, so clicking
    // the same row twice leaves it unticked.
    const QModelIndex i = grade->model()->index(linha, 1);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(i).center());
}

// The texts printed on the line of a text, left to right.
QStringList linhaDe(const platform::report::Document& doc, const QString& texto)
{
    // Rebuilds a printed row from positions, because the document holds separate texts and not
    // table rows.
    const auto textos = doc.laidOutTexts();
    for (const auto& t : textos) {
        // The first occurrence in the document decides the line, so the text asked for should be
        // unique or come first.
        if (t.text != texto)
            continue;
        // The left edge goes first in the pair, so sorting the pairs gives reading order. The text
        // searched for is part of the result.
        QList<std::pair<double, QString>> linha;
        for (const auto& u : textos)
            if (u.page == t.page && qAbs(u.box.top() - t.box.top()) < 0.01)
                linha.append({u.box.left(), u.text});
        std::sort(linha.begin(), linha.end());
        QStringList r;
        for (const auto& [x, s] : linha)
            r << s;
        return r;
    }
    // Text not found: the empty list makes the comparison in the test fail.
    return {};
}

void clica(QAbstractButton* b)
{
    // Clicks near the left edge, on the box or circle itself, because a check box or radio button
    // stretched wider than its label does not react over its whole width.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// A fixture whose test opens one form, shown as a user sees it.
template <class Form>
class ComFormulario : public kvtest::PlanoCarreiraRelatoriosTest {
protected:
    // The form has to go before the base fixture takes down what it set up, as it may still hold
    // data sets on that database.
    void TearDown() override
    {
        form.reset(); // its previews go with it
        PlanoCarreiraRelatoriosTest::TearDown();
    }
    // Call this after writing the rows the form should offer. The wait for exposure makes sure
    // that sizes and positions are real before anything is clicked. A second call replaces the
    // form.
    void abre()
    {
        form = std::make_unique<Form>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Owned here so that a test can also drop it halfway and open a fresh one.
    std::unique_ptr<Form> form;
};

// Opens its dialogs through the command register, so it needs no form of its own.
class ComandosPlanoCarreira : public kvtest::PlanoCarreiraRelatoriosTest {};

TEST_F(ComandosPlanoCarreira, OsComandosDaFitaAbremOsRelatorios)
{
    // Fills the register that FormularioDoComando searches, so it has to come before the lookups.
    RegistraCargos();
    const struct {
        const char* acao;
        const char* titulo;
    } comandos[] = {{"actDetalhePlano", "Relatório de Plano de Carreira"},
                    {"actColSemPlano", "Colaboradores sem plano de carreira"},
                    {"actRelPlanoCarreira", "Relatório de vencimento do plano de carreira"},
                    {"actRelPlanoCarreiraAvanco", "Relatório de Avanço de Plano de Carreira"}};
    for (const auto& c : comandos) {
        SCOPED_TRACE(c.acao);
        const FormularioRegistrado* r = FormularioDoComando(QString::fromLatin1(c.acao));
        ASSERT_TRUE(r && r->fabrica);
        // Created without a parent, so the pointer is the sole owner and each dialog is gone
        // before the next one is made.
        std::unique_ptr<QDialog> f(r->fabrica(nullptr));
        ASSERT_TRUE(f);
        // The title shows that the command leads to its own dialog and not just to some dialog.
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.titulo));
    }
}

// ---- Detail of chosen titles ---------------------------------------------------------------

class DetalhePlanoCarreira : public ComFormulario<TfrmRelatorioPlanoCarreira> {
protected:
    // One family with a full title, a plain one and two that must not be offered, a second family
    // with a single title, and a family without titles. Only the title Analista has a function,
    // which makes Assistente the case of a title printed with its levels alone.
    void SetUp() override
    {
        ComFormulario::SetUp();
        const qint64 adm = familia(empresa, QStringLiteral("Administrativo"));
        const qint64 com = familia(empresa, QStringLiteral("Comercial"));
        // Has no title, hence no level, and must be missing from the family box.
        familia(empresa, QStringLiteral("Sem Planos"));
        const qint64 analista = titulo(empresa, adm, QStringLiteral("Analista"), QStringLiteral("A1"));
        // The id is kept because the function below is linked to this level.
        const qint64 junior = nivel(analista, QStringLiteral("Analista Júnior"), 2, 0, 1000, 1500, 12);
        nivel(analista, QStringLiteral("Analista Pleno"), 1, 12, 1500, 2500, 36);
        const qint64 assistente = titulo(empresa, adm, QStringLiteral("Assistente"), QStringLiteral("A2"));
        nivel(assistente, QStringLiteral("Assistente Único"), 1, 0, 900, 1100);
        // Has a level and is left out for being hidden, while the next title is visible and is
        // left out for having no level. Each rule is tested alone.
        nivel(titulo(empresa, adm, QStringLiteral("Oculto"), QStringLiteral("A3"), 1), QStringLiteral("Nível Oculto"), 1, 0, 1, 2);
        titulo(empresa, adm, QStringLiteral("Sem Nível"), QStringLiteral("A4"));
        nivel(titulo(empresa, com, QStringLiteral("Vendedor"), QStringLiteral("V1")), QStringLiteral("Vendedor Único"), 1, 0, 1200, 1800);

        // Gives this function two knowledge items, one skill and two responsibilities. Items are
        // written out of alphabetical order on purpose: "Responder" before "Abrir" and "Planilhas"
        // before "Legislação", so a sorted page cannot come from insertion order.
        const qint64 atendimento = funcao(empresa, adm, QStringLiteral("Atendimento"));
        const qint64 l = liga(analista, atendimento, junior);
        responsabilidade(atendimento, l, QStringLiteral("Responder chamados"));
        responsabilidade(atendimento, l, QStringLiteral("Abrir ordens de serviço"));
        generico(empresa, atendimento, l, QStringLiteral("Comunicação clara"), QStringLiteral("H"));
        // Kept because the specialist item is attached to this knowledge item. It does not raise
        // the count of knowledge items, which stays at two.
        const qint64 excel = generico(empresa, atendimento, l, QStringLiteral("Planilhas eletrônicas"), QStringLiteral("C"));
        especialista(empresa, excel, l, QStringLiteral("Tabelas dinâmicas"));
        generico(empresa, atendimento, l, QStringLiteral("Legislação trabalhista"), QStringLiteral("C"));

        // The twin's family and title of the same names.
        const qint64 admGemea = familia(gemea, QStringLiteral("Administrativo"));
        const qint64 analistaGemeo = titulo(gemea, admGemea, QStringLiteral("Analista Gêmeo"), QStringLiteral("G1"));
        nivel(analistaGemeo, QStringLiteral("Nível Gêmeo"), 1, 0, 1, 2);
    }

    // Ticks the titles by clicking their rows, sets the options and generates.
    QStringList gera(const QStringList& cargos, bool opcoes = true, bool separar = false)
    {
        // Each click toggles, so pass only titles that are not ticked yet.
        for (const QString& c : cargos)
            clicaLinha(form->dbgCargos, QStringLiteral("Titulo"), c);
        // Clicks only the boxes that differ from the wanted state, which lets a test call this
        // repeatedly on the same form.
        for (QCheckBox* o : {form->chkConhecimentos, form->chkHabilidades, form->chkResponsabilidades})
            if (o->isChecked() != opcoes)
                clica(o);
        if (form->chkSepararPorPagina->isChecked() != separar)
            clica(form->chkSepararPorPagina);
        QTest::mouseClick(form->btnGerarRelatorio, Qt::LeftButton);
        // No print object, or one whose preview is gone, both read as an empty list. As reading
        // the pages closes the preview, a later refused print cannot return the pages of the one
        // before.
        return form->impressao() ? paginasPdfRelatoriosPlanoCarreira(form->impressao()->previa()) : QStringList();
    }

};

TEST_F(DetalhePlanoCarreira, FamiliasECargosComPlanoDaEmpresa)
{
    abre();
    QStringList familias;
    for (int i = 0; i < form->cbxFamilia->count(); ++i)
        familias << form->cbxFamilia->itemText(i);
    // Sorted by name, without the family that has no title.
    EXPECT_EQ(familias, QStringList({"Administrativo", "Comercial"}));
    // The hidden title and the one without levels are missing.
    EXPECT_EQ(linhasDaGrade(form->dbgCargos, QStringLiteral("Titulo")), QStringList({"Analista", "Assistente"}));
    // Changing the family loads its titles into the grid at once, without any button.
    form->cbxFamilia->setCurrentIndex(1);
    EXPECT_EQ(linhasDaGrade(form->dbgCargos, QStringLiteral("Titulo")), QStringList({"Vendedor"}));

    // Nothing ticked: told so, nothing printed.
    MensagemScript script;
    EXPECT_TRUE(gera({}).isEmpty());
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar ao menos um Cargo."));
    // A second click on a row unticks it; "Selecionar Todos" and "Remover Seleção" tick and untick every row shown.
    form->cbxFamilia->setCurrentIndex(0);
    // Clicked twice, so the row ends unticked and the print must be refused again.
    clicaLinha(form->dbgCargos, QStringLiteral("Titulo"), QStringLiteral("Analista"));
    clicaLinha(form->dbgCargos, QStringLiteral("Titulo"), QStringLiteral("Analista"));
    EXPECT_TRUE(gera({}).isEmpty());
    // Parks the grid on its second row to show that ticking them all leaves the user's current row
    // where it was.
    form->dbgCargos->dataSet()->moveTo(2);
    QTest::mouseClick(form->btnSelecionarTodos, Qt::LeftButton);
    EXPECT_EQ(form->dbgCargos->dataSet()->recNo(), 2);
    // No title is clicked here, so the two pages come from the ticks of the button: Analista and
    // Assistente, one page each.
    const QStringList todos = gera({}, true, true);
    EXPECT_EQ(todos.size(), 2);
    QTest::mouseClick(form->btnRemoverSelecao, Qt::LeftButton);
    EXPECT_TRUE(gera({}).isEmpty());
}

TEST_F(DetalhePlanoCarreira, NiveisFuncoesContagensEListasPorCargo)
{
    // Collects the message boxes of the test, so that an unexpected one does not wait for a user.
    MensagemScript script;
    abre();
    const QStringList paginas = gera({QStringLiteral("Analista"), QStringLiteral("Assistente")}, true, true);
    ASSERT_EQ(paginas.size(), 2); // one title per page
    const QString analista = paginas[0];
    // Checks only that each text is on the page. The order is tested separately below.
    for (const char* parte :
         {"Relatório Plano de Carreira", "Família: Administrativo", "Cargo:", "Analista", "Plano de Carreira", "Salário Min.",
          "Experiência Min. (mês)", "Salário Máx.", "Experiência Max. (mês)", "Analista Júnior", "R$ 1.000,00", "R$ 1.500,00",
          "Analista Pleno", "R$ 2.500,00", "36", "Função", "Qtd. C", "Qtd. H", "Qtd. R", "Atendimento", "Responsabilidades",
          "Responder chamados", "Abrir ordens de serviço", "Habilidades", "Comunicação clara", "Conhecimentos",
          "Planilhas eletrônicas", "Conhecimento Especialista", "Tabelas dinâmicas", "Legislação trabalhista", "Página: 1 / 2"})
        EXPECT_TRUE(analista.contains(QString::fromUtf8(parte))) << parte;
    // The lowest level first; lists in alphabetical order.
    EXPECT_LT(analista.indexOf(QStringLiteral("Analista Júnior")), analista.indexOf(QStringLiteral("Analista Pleno")));
    // The two were written in the opposite order, so this holds only if the report sorts them.
    EXPECT_LT(analista.indexOf(QStringLiteral("Abrir ordens")), analista.indexOf(QStringLiteral("Responder chamados")));
    EXPECT_LT(analista.indexOf(QStringLiteral("Legislação")), analista.indexOf(QStringLiteral("Planilhas")));
    // The specialist item only under its knowledge item.
    EXPECT_GT(analista.indexOf(QStringLiteral("Tabelas dinâmicas")), analista.indexOf(QStringLiteral("Planilhas eletrônicas")));
    // A title without functions: its levels only.
    const QString assistente = paginas[1];
    EXPECT_TRUE(assistente.contains(QStringLiteral("Assistente Único")));
    EXPECT_TRUE(assistente.contains(QStringLiteral("R$ 900,00")));
    // The section headings must go too, not only their contents. The last two words stand for the
    // twin's rows and the hidden title.
    for (const char* ausente : {"Função", "Responsabilidades", "Habilidades", "Conhecimentos", "Gêmeo", "Oculto"})
        EXPECT_FALSE(assistente.contains(QString::fromUtf8(ausente))) << ausente;
    EXPECT_FALSE(analista.contains(QStringLiteral("Gêmeo")));

    // Grouped: one after the other.
    delete form->impressao()->previa();
    // A fresh form has no ticks, so gera can click the same two titles again without unticking
    // them.
    form.reset();
    abre();
    // Both titles are short enough to share one page once no page break is forced between them.
    EXPECT_EQ(gera({QStringLiteral("Analista"), QStringLiteral("Assistente")}, true, false).size(), 1);
}

TEST_F(DetalhePlanoCarreira, SemOpcoesAsContagensFicamEAsListasNao)
{
    MensagemScript script;
    abre();
    clicaLinha(form->dbgCargos, QStringLiteral("Titulo"), QStringLiteral("Analista"));
    // The three boxes are ticked when the form opens, so one click on each turns them off.
    for (QCheckBox* o : {form->chkConhecimentos, form->chkHabilidades, form->chkResponsabilidades})
        clica(o);
    QTest::mouseClick(form->btnGerarRelatorio, Qt::LeftButton);
    ASSERT_TRUE(form->impressao() && form->impressao()->previa());
    // The function's counts: two knowledge items, one skill, two responsibilities.
    EXPECT_EQ(linhaDe(form->impressao()->previa()->document(), QStringLiteral("Atendimento")),
              QStringList({"Atendimento", "2", "1", "2"}));
    // A level's line: name, start pay, months, end pay, months.
    EXPECT_EQ(linhaDe(form->impressao()->previa()->document(), QStringLiteral("Analista Júnior")),
              QStringList({"Analista Júnior", "R$ 1.000,00", "0", "R$ 1.500,00", "12"}));
    // Comes after the two line checks because it closes the preview they read.
    const QStringList paginas = paginasPdfRelatoriosPlanoCarreira(form->impressao()->previa());
    ASSERT_EQ(paginas.size(), 1);
    const QString t = paginas[0];
    for (const char* parte : {"Atendimento", "Qtd. C", "Qtd. H", "Qtd. R"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(parte))) << parte;
    // The headings of the lists and their items are gone, while the count columns above remain:
    // the options govern the lists and not the counts.
    for (const char* ausente : {"Responsabilidades", "Habilidades", "Conhecimentos", "Responder chamados", "Comunicação clara",
                                "Planilhas eletrônicas", "Tabelas dinâmicas"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(ausente))) << ausente;
}

TEST_F(DetalhePlanoCarreira, MarcasDeOutraFamiliaSaoIgnoradas)
{
    MensagemScript script;
    abre();
    // This tick is made under Administrativo and then left behind by the change of family.
    clicaLinha(form->dbgCargos, QStringLiteral("Titulo"), QStringLiteral("Analista"));
    form->cbxFamilia->setCurrentIndex(1);
    const QStringList paginas = gera({QStringLiteral("Vendedor")});
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Vendedor Único")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Família: Comercial")));
    // Only ticks of the family on screen are printed, so the user does not get a title he can no
    // longer see.
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Analista")));
}

TEST_F(DetalhePlanoCarreira, UmErroAoImprimirEhMostrado)
{
    MensagemScript script;
    // Takes away a table the report reads, which makes its query fail.
    db().execute(QStringLiteral("drop table TAAAACHAEspecialista"));
    // Built directly with a title id, without the selection form. The constructor has to turn the
    // database error into a box and leave no preview, not let the exception out.
    TfrmRelatorioPlanoCarreiraSelecionados impressao(nullptr, {1}, {}, false);
    EXPECT_EQ(impressao.previa(), nullptr);
    ASSERT_FALSE(script.vazio());
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
}

// ---- People without a career plan ----------------------------------------------------------

class SemPlanoCarreira : public ComFormulario<TfrmRelColaboradorSemPlanoCarreira> {
protected:
    // Four people belong in the report and four do not, each for a different reason. The levels
    // have the limits used in the test of SugestaoPlanoCarreira, so the same salaries give the
    // same suggestions on paper.
    void SetUp() override
    {
        ComFormulario::SetUp();
        const qint64 f = familia(empresa, QStringLiteral("Administrativo"));
        analista = titulo(empresa, f, QStringLiteral("Analista"));
        nivel(analista, QStringLiteral("Nível 1"), 3, 0, 1000, 1500);
        nivel(analista, QStringLiteral("Nível 2"), 2, 0, 1500, 2000);
        const qint64 n3 = nivel(analista, QStringLiteral("Nível 3"), 1, 0, 2000, 2500);
        // A title without levels: its holder is listed, but with the sentence that no plan is
        // configured.
        const qint64 semNiveis = titulo(empresa, f, QStringLiteral("Copeiro"));
        const QDate admissao(2024, 1, 1);
        // The assignment inside the call keeps the new person's id for the teams below while
        // passing it on to periodo.
        periodo(empresa, ana = pessoa(empresa, QStringLiteral("Ana Souza"), analista, 0, jpeg(Qt::red)), admissao, 1600);
        // Exactly the start of Nível 2, so the suggestion stays at Nível 1.
        periodo(empresa, pessoa(empresa, QStringLiteral("Bruno Lima"), analista), admissao, 1500);
        periodo(empresa, pessoa(empresa, QStringLiteral("Carla Dias"), semNiveis), admissao, 1000);
        // Already on a level, which keeps him out even though he is employed.
        periodo(empresa, daniel = pessoa(empresa, QStringLiteral("Daniel Reis"), analista, n3), admissao, 2200);
        // Employment ended in 2025, so she is missing from the general list; she returns below as
        // the leader of a team.
        periodo(empresa, eva = pessoa(empresa, QStringLiteral("Eva Melo"), analista), admissao, 1200, QDate(2025, 1, 1));
        const int fabio = pessoa(empresa, QStringLiteral("Fábio Nunes"), analista);
        // Two open periods. The later one counts, so his salary is 2.100 and his suggestion Nível
        // 3, and he must still appear once.
        periodo(empresa, fabio, QDate(2020, 1, 1), 1100);
        periodo(empresa, fabio, admissao, 2100);
        // Has no period at all and is therefore a candidate, not an employee.
        gil = pessoa(empresa, QStringLiteral("Gil Prado"), analista);
        // Of the people in this team only Ana is employed and without a level: Gil has no period,
        // and Daniel, both leader and member, is on one.
        const qint64 azul = equipe(empresa, QStringLiteral("Equipe Azul"), daniel);
        membro(azul, ana);
        membro(azul, gil);
        membro(azul, daniel);
        // Its single member is on a level, so the team has nobody to list and is not offered.
        membro(equipe(empresa, QStringLiteral("Equipe Verde")), daniel);
        // Has no members; it is offered because its leader has no level.
        equipe(empresa, QStringLiteral("Equipe Rosa"), eva);

        const int g = pessoa(gemea, QStringLiteral("Gêmea Sem Plano"));
        periodo(gemea, g, admissao, 1000);
        membro(equipe(gemea, QStringLiteral("Equipe Gêmea")), g);
    }

    qint64 analista = 0;
    // Filled by SetUp; they start at 0 so that no id is left undefined.
    int ana = 0, daniel = 0, eva = 0, gil = 0;
};

TEST_F(SemPlanoCarreira, PessoasSemNivelComSugestao)
{
    MensagemScript script;
    abre();
    QTest::mouseClick(form->btnGerarRelatorio, Qt::LeftButton);
    ASSERT_TRUE(form->previa());
    // Exactly once: for Fábio this also shows that two open periods do not give two lines.
    for (const char* nome : {"Ana Souza", "Bruno Lima", "Carla Dias", "Fábio Nunes"})
        EXPECT_EQ(vezes(form->previa(), QString::fromUtf8(nome)), 1) << nome;
    // In order: on a level, dismissed, without a period, of the twin company.
    for (const char* nome : {"Daniel Reis", "Eva Melo", "Gil Prado", "Gêmea Sem Plano"})
        EXPECT_EQ(vezes(form->previa(), QString::fromUtf8(nome)), 0) << nome;
    // All the counting is done before this line because the preview is closed here. The expected
    // "2 anos 2 meses" runs from 1 January 2024 to the pinned 10 March 2026.
    const QStringList paginas = paginasPdfRelatoriosPlanoCarreira(form->previa());
    const QString t = paginas.join(QLatin1Char('\n'));
    for (const char* parte : {"Sem Plano de Carreira", "Listagem de Colaboradores sem Plano de Carreira", "Nome", "Cargo Atual",
                              "Salário", "Tempo de Casa", "Sugestão:", "R$ 1.600,00", "R$ 2.100,00", "2 anos 2 meses",
                              "Plano de carreira não configurado para este cargo."})
        EXPECT_TRUE(t.contains(QString::fromUtf8(parte))) << parte;
    // Names in order, each followed by its suggestion.
    const QString sugestoes[][2] = {{"Ana Souza", "Nível 2"}, {"Bruno Lima", "Nível 1"}, {"Fábio Nunes", "Nível 3"}};
    for (const auto& s : sugestoes) {
        const qsizetype i = t.indexOf(s[0]);
        ASSERT_GE(i, 0);
        // The first "Nível" after a name must be at the same place as the expected one. A plain
        // search for the expected text could find the suggestion of a person further down.
        EXPECT_EQ(t.indexOf(QStringLiteral("Nível"), i), t.indexOf(s[1], i)) << s[0].toStdString();
    }
    EXPECT_LT(t.indexOf(QStringLiteral("Ana Souza")), t.indexOf(QStringLiteral("Bruno Lima")));
    EXPECT_LT(t.indexOf(QStringLiteral("Carla Dias")), t.indexOf(QStringLiteral("Fábio Nunes")));
}

TEST_F(SemPlanoCarreira, EquipesJanelaEmPassosERelatorioDaEquipe)
{
    MensagemScript script;
    abre();
    QStringList equipes;
    for (int i = 0; i < form->lstEquipes->count(); ++i)
        equipes << form->lstEquipes->item(i)->text();
    // Equipe Verde is missing because its only member is on a level, and the twin's team because
    // of its company.
    EXPECT_EQ(equipes, QStringList({"Equipe Azul", "Equipe Rosa"}));
    EXPECT_TRUE(form->rgOpcoes->isEnabled());
    // Remembered before the window grows, for the check of the height at the end.
    const int baixa = form->height();
    EXPECT_FALSE(form->pnlEquipes->isVisible());
    clica(form->rbSelecionarEquipe);
    // Grows in steps; the list shows once the window is tall.
    QTest::qWait(15);
    // Shortly after the click the list is still hidden, which shows that the window did not jump
    // to its full height at once.
    EXPECT_FALSE(form->pnlEquipes->isVisible());
    // Waits for the growth instead of a fixed time, as the pace of the timer varies between
    // machines.
    QTRY_VERIFY(form->pnlEquipes->isVisible());
    EXPECT_EQ(form->height(), TfrmRelColaboradorSemPlanoCarreira::kAlturaExpandida);

    // The first row is Equipe Azul, as the names checked above are in grid order.
    form->lstEquipes->setCurrentRow(0);
    QTest::mouseClick(form->btnGerarRelatorio, Qt::LeftButton);
    ASSERT_TRUE(form->previa());
    EXPECT_EQ(vezes(form->previa(), QStringLiteral("Ana Souza")), 1);
    // A member without any period is a candidate, not hired: no longer listed.
    EXPECT_EQ(vezes(form->previa(), QStringLiteral("Gil Prado")), 0);
    // Bruno and Fábio have no level but are not in this team; Daniel is in it and has one.
    for (const char* nome : {"Bruno Lima", "Daniel Reis", "Fábio Nunes"})
        EXPECT_EQ(vezes(form->previa(), QString::fromUtf8(nome)), 0) << nome;
    // Also closes the first preview, so the next print starts without one.
    const QString t = paginasPdfRelatoriosPlanoCarreira(form->previa()).join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("Equipe:")));
    EXPECT_TRUE(t.contains(QStringLiteral("Equipe Azul")));

    // A leader without a level is listed whatever his periods.
    form->lstEquipes->setCurrentRow(1);
    QTest::mouseClick(form->btnGerarRelatorio, Qt::LeftButton);
    ASSERT_TRUE(form->previa());
    EXPECT_EQ(vezes(form->previa(), QStringLiteral("Eva Melo")), 1);
    delete form->previa();

    clica(form->rbListaColaboradores);
    // Collapsing is the reverse of growing: the list hides at once and the height follows.
    EXPECT_FALSE(form->pnlEquipes->isVisible());
    // The window may have opened taller than the collapsed height, for example when its contents
    // need more room, and then it returns to that height.
    QTRY_COMPARE(form->height(), std::max(baixa, TfrmRelColaboradorSemPlanoCarreira::kAlturaRecolhida));
}

TEST_F(SemPlanoCarreira, NinguemSemPlanoOuEquipes)
{
    MensagemScript script;
    // Members go before the teams, because this statement finds them through the team rows.
    db().execute(QStringLiteral("delete from EquipeMembro where EquipeID in (select EquipeID from Equipe where EmpresaID = :e)"),
                 {{"e", empresa}});
    db().execute(QStringLiteral("delete from Equipe where EmpresaID = :e"), {{"e", empresa}});
    // Puts each person of the company on some level; which one does not matter, as the report asks
    // only whether there is one.
    db().execute(QStringLiteral("update Colaborador set TituloPlanoCarreiraID = (select min(TituloPlanoCarreiraID) from "
                                "TituloPlanoCarreira) where EmpresaID = :e"),
                 {{"e", empresa}});
    abre();
    // Without teams there is nothing to choose between, so the options are disabled and the
    // general list is the one printed.
    EXPECT_FALSE(form->rgOpcoes->isEnabled());
    QTest::mouseClick(form->btnGerarRelatorio, Qt::LeftButton);
    EXPECT_FALSE(form->previa());
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Nenhum colaborador esta sem plano de carreira."));
}

TEST_F(SemPlanoCarreira, SemLogotipoORelatorioSaiSemEleEAPreviaAvisa)
{
    MensagemScript script;
    // The logo is removed before the form opens, so that nothing can have read it already.
    semLogo(empresa);
    abre();
    QTest::mouseClick(form->btnGerarRelatorio, Qt::LeftButton);
    // A missing logo must not stop the user with a box. The notice belongs to the preview, checked
    // below.
    EXPECT_TRUE(script.vazio()) << "no box before the preview";
    ASSERT_TRUE(form->previa());
    EXPECT_EQ(form->previa()->noticeText(), platform::report::kMissingLogoNotice);
    delete form->previa();
}

// ---- Expiry ----------------------------------------------------------------------------------

class VencimentoPlano : public ComFormulario<TfrmRelatorioVencimentoPlanoCarreira> {
protected:
    // Both levels ask 6 months, so each due date is the change date plus 6 months. With the clock
    // at 10 March 2026 this gives one person with two changes due in the default period, one due
    // today, one due long ago, and one of the twin who would be due in it as well.
    void SetUp() override
    {
        ComFormulario::SetUp();
        const qint64 f = familia(empresa, QStringLiteral("Administrativo"));
        const qint64 t = titulo(empresa, f, QStringLiteral("Analista"));
        const qint64 junior = nivel(t, QStringLiteral("Júnior"), 2, 6, 1000, 1500);
        const qint64 pleno = nivel(t, QStringLiteral("Pleno"), 1, 6, 1500, 2500);
        const int ana = pessoa(empresa, QStringLiteral("Ana Souza"), t, pleno);
        const qint64 pa = periodo(empresa, ana, QDate(2024, 1, 1), 1600);
        // The earlier change has no previous level, being an entry into the plan. Both of Ana's
        // changes fall in the period, so the report has to choose.
        reajuste(empresa, ana, pa, QDate(2025, 9, 10), t, t, 0, junior);    // due 10/03/2026
        reajuste(empresa, ana, pa, QDate(2025, 9, 20), t, t, junior, pleno); // due 20/03/2026
        const int bruno = pessoa(empresa, QStringLiteral("Bruno Lima"), t, junior);
        // periodo runs as an argument, so its new id goes straight into the history line. Due
        // 10/03/2026, the pinned today.
        reajuste(empresa, bruno, periodo(empresa, bruno, QDate(2024, 1, 1), 1200), QDate(2025, 9, 10), t, t, 0, junior);
        const int carla = pessoa(empresa, QStringLiteral("Carla Dias"), t, junior);
        // Due 10/07/2024, before the period begins, so she must not be printed.
        reajuste(empresa, carla, periodo(empresa, carla, QDate(2024, 1, 1), 1200), QDate(2024, 1, 10), t, t, 0, junior);

        const qint64 tg = titulo(gemea, familia(gemea, QStringLiteral("Administrativo")), QStringLiteral("Analista"));
        const qint64 ng = nivel(tg, QStringLiteral("Júnior Gêmeo"), 1, 6, 1, 2);
        const int g = pessoa(gemea, QStringLiteral("Gêmea Vencida"), tg, ng);
        // Due 15/03/2026, inside the period: only the company keeps this row out.
        reajuste(gemea, g, periodo(gemea, g, QDate(2024, 1, 1), 1000), QDate(2025, 9, 15), tg, tg, 0, ng);
    }
};

TEST_F(VencimentoPlano, UltimaMudancaDoPeriodoPorPessoa)
{
    MensagemScript script;
    abre();
    // The form proposes one month starting on the pinned today.
    EXPECT_EQ(form->dtpDe->date(), QDate(2026, 3, 10));
    EXPECT_EQ(form->dtpAte->date(), QDate(2026, 4, 10));
    QTest::mouseClick(form->btnGerarRelatorio, Qt::LeftButton);
    ASSERT_TRUE(form->previa());
    // Two changes are due in the period, yet she has a single entry.
    EXPECT_EQ(vezes(form->previa(), QStringLiteral("Ana Souza")), 1);
    EXPECT_EQ(vezes(form->previa(), QStringLiteral("Bruno Lima")), 1);
    EXPECT_EQ(vezes(form->previa(), QStringLiteral("Carla Dias")), 0);
    EXPECT_EQ(vezes(form->previa(), QStringLiteral("Gêmea Vencida")), 0);
    // Bruno's change is due today: expired, in red; Ana's latest change is due on the 20th.
    QColor corExpirado, corOk;
    // A reference into the preview, valid until the pages are read below and the preview is
    // closed.
    const auto& doc = form->previa()->document();
    // Colours do not survive the reading back of the PDF text, so they are taken from the
    // document's own text items. One entry has each status, so one match is enough for each
    // colour.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const auto& item : doc.page(p).items)
            if (const auto* t = std::get_if<platform::report::TextItem>(&item)) {
                if (t->text == QStringLiteral("Expirado"))
                    corExpirado = t->font.color;
                if (t->text == QStringLiteral("OK"))
                    corOk = t->font.color;
            }
    EXPECT_EQ(corExpirado, QColor(Qt::red));
    EXPECT_EQ(corOk, QColor(0x00, 0x80, 0x00));
    const QString t = paginasPdfRelatoriosPlanoCarreira(form->previa()).join(QLatin1Char('\n'));
    for (const char* parte : {"Vencimento Plano de Carreira", "Nome:", "Cargo:", "Analista", "Plano de Carreira Antigo",
                              "Plano de Carreira Atual", "Data de Expiração", "Status", "20/03/2026", "10/03/2026", "Expirado", "OK"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(parte))) << parte;
    // The names come in order, so the text between them is Ana's entry and the rest is Bruno's.
    const qsizetype ana = t.indexOf(QStringLiteral("Ana Souza"));
    const qsizetype bruno = t.indexOf(QStringLiteral("Bruno Lima"));
    ASSERT_LT(ana, bruno);
    EXPECT_TRUE(t.mid(ana, bruno - ana).contains(QStringLiteral("20/03/2026")));
    // 10/03/2026 is on the page for Bruno. Inside Ana's entry it would be her older change.
    EXPECT_FALSE(t.mid(ana, bruno - ana).contains(QStringLiteral("10/03/2026")));
    EXPECT_TRUE(t.mid(ana, bruno - ana).contains(QStringLiteral("OK")));
    EXPECT_TRUE(t.mid(bruno).contains(QStringLiteral("Expirado")));
}

TEST_F(VencimentoPlano, DatasAcopladasENadaNoPeriodo)
{
    MensagemScript script;
    abre();
    // The start passes the proposed end of 10 April, so the end is pulled along and the period
    // stays valid.
    form->dtpDe->setDate(QDate(2026, 5, 1));
    EXPECT_EQ(form->dtpAte->date(), QDate(2026, 5, 1));
    // The other way round: an end before the start pulls the start back.
    form->dtpAte->setDate(QDate(2026, 4, 1));
    EXPECT_EQ(form->dtpDe->date(), QDate(2026, 4, 1));
    // Moving the end later leaves the start at 1 April. The period up to 31 December has no due
    // date, as those of March lie before it.
    form->dtpAte->setDate(QDate(2026, 12, 31));
    QTest::mouseClick(form->btnGerarRelatorio, Qt::LeftButton);
    EXPECT_FALSE(form->previa());
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Nenhum registro encontrado."));
}

// ---- Advance ----------------------------------------------------------------------------------

class AvancoPlano : public ComFormulario<TfrmRelatorioPlanoCarreiraAvancoSeleciona> {
protected:
    // People in different states of advance: Ana can rise, Bruno is on the highest level, Carla
    // has no salary and Fábio has two open periods. The others lack a level or an open period and
    // must stay out of both lists.
    void SetUp() override
    {
        ComFormulario::SetUp();
        const qint64 f = familia(empresa, QStringLiteral("Administrativo"));
        const qint64 t = titulo(empresa, f, QStringLiteral("Analista"));
        const qint64 junior = nivel(t, QStringLiteral("Júnior"), 3, 0, 1000, 1500);
        const qint64 pleno = nivel(t, QStringLiteral("Pleno"), 2, 12, 1500, 2500);
        const qint64 senior = nivel(t, QStringLiteral("Sênior"), 1, 24, 2500, 4000);
        const QDate admissao(2024, 1, 1);
        // More than 12 months in the title and 1.200 on a level up to 1.500, so the team report
        // shows her as qualified with a rise of 25,00 %.
        periodo(empresa, ana = pessoa(empresa, QStringLiteral("Ana Souza"), t, junior, jpeg(Qt::red)), admissao, 1200);
        periodo(empresa, bruno = pessoa(empresa, QStringLiteral("Bruno Lima"), t, senior), admissao, 3000);
        // A negative value stores no salary at all, which the report has to say in words.
        periodo(empresa, carla = pessoa(empresa, QStringLiteral("Carla Dias"), t, pleno), admissao, -1);
        fabio = pessoa(empresa, QStringLiteral("Fábio Nunes"), t, junior);
        periodo(empresa, fabio, QDate(2020, 1, 1), 1100);
        // The latest open period decides, so 1.300 is the salary to print and not 1.100.
        periodo(empresa, fabio, admissao, 1300);
        // On a level but dismissed, so she is not offered.
        periodo(empresa, pessoa(empresa, QStringLiteral("Eva Melo"), t, junior), admissao, 1200, QDate(2025, 1, 1));
        pessoa(empresa, QStringLiteral("Gil Prado"), t);
        // Bruno leads the team without being a member, which separates the count of members from
        // the people printed.
        azul = equipe(empresa, QStringLiteral("Equipe Azul"), bruno);
        membro(azul, ana);
        membro(azul, carla);
        // Its only member has no level, so the team must not be offered.
        membro(equipe(empresa, QStringLiteral("Equipe Sem Plano")), pessoa(empresa, QStringLiteral("Hugo Sem Nível"), t));

        const qint64 tg = titulo(gemea, familia(gemea, QStringLiteral("Administrativo")), QStringLiteral("Analista"));
        const int g = pessoa(gemea, QStringLiteral("Gêmea Com Plano"), tg, nivel(tg, QStringLiteral("Júnior"), 1, 0, 1, 2));
        periodo(gemea, g, admissao, 1000);
        // The id is kept because a test passes the twin's team straight to the report.
        membro(equipeGemea = equipe(gemea, QStringLiteral("Equipe Gêmea")), g);
    }
    // Null both before the first print and when a print was refused, so tests can check it without
    // looking at the print object first.
    PreviewWindow* previa() { return form->impressao() ? form->impressao()->previa() : nullptr; }

    int ana = 0, bruno = 0, carla = 0, fabio = 0;
    qint64 azul = 0, equipeGemea = 0;
};

TEST_F(AvancoPlano, EquipesEPessoasComPlano)
{
    abre();
    // The teams page is in front when the form opens; the radio button switches pages.
    EXPECT_EQ(form->pcSelecao->currentWidget()->objectName(), QStringLiteral("tsEquipes"));
    EXPECT_EQ(linhasDaGrade(form->dbgEquipes, QStringLiteral("Nome")), QStringList({"Equipe Azul"}));
    // Ana and Carla. The leader is not counted.
    EXPECT_EQ(linhasDaGrade(form->dbgEquipes, QStringLiteral("Membros")), QStringList({"2"}));
    clica(form->rbColaboradores);
    EXPECT_EQ(form->pcSelecao->currentWidget()->objectName(), QStringLiteral("tsColaboradores"));
    // Fábio has one row despite his two open periods.
    EXPECT_EQ(linhasDaGrade(form->dbgColaboradores, QStringLiteral("Nome")),
              QStringList({"Ana Souza", "Bruno Lima", "Carla Dias", "Fábio Nunes"}));
}

TEST_F(AvancoPlano, RelatorioDaEquipe)
{
    MensagemScript script;
    abre();
    // No row is clicked: the team that is current when the form opens is the one printed.
    QTest::mouseClick(form->btnGerarRelatorio, Qt::LeftButton);
    ASSERT_TRUE(previa());
    // Bruno is printed as the leader, although the grid counts two members only.
    for (const char* nome : {"Ana Souza", "Bruno Lima", "Carla Dias"})
        EXPECT_EQ(vezes(previa(), QString::fromUtf8(nome)), 1) << nome;
    EXPECT_EQ(vezes(previa(), QStringLiteral("Fábio Nunes")), 0);
    const QString t = paginasPdfRelatoriosPlanoCarreira(previa()).join(QLatin1Char('\n'));
    for (const char* parte : {"Análise de Plano de Carreira", "Equipe: Equipe Azul", "Listagem de Colaborador Incluso em um Plano de Carreira",
                              "Nome", "Cargo Atual", "Tempo de Cargo", "Tempo de Empresa", "Plano de Carreira Atual", "Salário Atual",
                              "Reajuste Máx. Disponível", "Salário com Reajuste", "Novo Plano de Carreira", "Tempo Necessário",
                              "Novo Salário Mín.", "Situação", "Tempo Real", "Novo Salário Máx.", "25,00 %", "R$ 1.500,00",
                              "Já atingiu o Plano Máximo para o Cargo", "Salário não informado", "2 Anos e 2 Meses",
                              "Habilitado p/ mudar de Plano de Carreira", "Página: 1 / 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(parte))) << parte;
    // The missing salary is printed in its column and does not raise a box.
    EXPECT_TRUE(script.vazio());
}

TEST_F(AvancoPlano, PessoasMarcadasUmaVezCada)
{
    MensagemScript script;
    abre();
    clica(form->rbColaboradores);
    // Unlike the teams page, this one needs a tick: the current row alone is not a choice.
    QTest::mouseClick(form->btnGerarRelatorio, Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessario selecionar ao menos um colaborador."));
    clicaLinha(form->dbgColaboradores, QStringLiteral("Nome"), QStringLiteral("Ana Souza"));
    clicaLinha(form->dbgColaboradores, QStringLiteral("Nome"), QStringLiteral("Fábio Nunes"));
    QTest::mouseClick(form->btnGerarRelatorio, Qt::LeftButton);
    ASSERT_TRUE(previa());
    EXPECT_EQ(vezes(previa(), QStringLiteral("Ana Souza")), 1);
    EXPECT_EQ(vezes(previa(), QStringLiteral("Fábio Nunes")), 1); // two open periods, listed once
    EXPECT_EQ(vezes(previa(), QStringLiteral("Bruno Lima")), 0);
    EXPECT_EQ(vezes(previa(), QStringLiteral("R$ 1.300,00")), 1);  // the latest open period's salary
    // Closed by hand here because the pages are not read, so the next check cannot find the old
    // preview.
    delete previa();
    // "Selecionar Todos" then "Remover Toda Seleção".
    QTest::mouseClick(form->btnSelecionarTodos, Qt::LeftButton);
    QTest::mouseClick(form->btnGerarRelatorio, Qt::LeftButton);
    ASSERT_TRUE(previa());
    EXPECT_EQ(vezes(previa(), QStringLiteral("Carla Dias")), 1);
    delete previa();
    QTest::mouseClick(form->btnRemoverSelecao, Qt::LeftButton);
    // Forgets the first warning, so the count below is that of this click alone.
    script.limpa();
    QTest::mouseClick(form->btnGerarRelatorio, Qt::LeftButton);
    // Once the ticks are removed the same warning returns, so no earlier selection is reused.
    EXPECT_EQ(script.mostradas().size(), 1);
}

TEST_F(AvancoPlano, EquipeDeOutraEmpresaOuSemEquipes)
{
    MensagemScript script;
    // Bypasses the selection form, which would not offer this team. The report has to check the
    // company itself.
    TfrmRelatorioPlanoCarreiraAvanco impressao(nullptr, equipeGemea, {});
    EXPECT_FALSE(impressao.previa());
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Impossível gerar relatório, pois nenhum membro da equipe selecionada está incluso em um plano de carreira."));
    // People of the twin in the list are not printed either.
    script.limpa();
    // Team 0 means that the list of people is used. The ids are passed as text.
    TfrmRelatorioPlanoCarreiraAvanco lista(nullptr, 0,
                                           {QString::number(db().scalar(QStringLiteral("select ColaboradorID from Colaborador where Nome = "
                                                                                        "'Gêmea Com Plano'"))
                                                                .toLongLong())});
    EXPECT_FALSE(lista.previa());
    // Refused with one box, as for the team.
    EXPECT_EQ(script.mostradas().size(), 1);

    // The leader must go as well as the members: Bruno is on a level, and as leader alone he would
    // keep the team on offer.
    db().execute(QStringLiteral("update Equipe set ColaboradorID = null where EmpresaID = :e"), {{"e", empresa}});
    db().execute(QStringLiteral("delete from EquipeMembro where EquipeID = :q"), {{"q", azul}});
    script.limpa();
    // Opened only now, so that its grid is loaded from the changed rows.
    abre();
    EXPECT_TRUE(linhasDaGrade(form->dbgEquipes, QStringLiteral("Nome")).isEmpty());
    // With an empty grid there is no current team to fall back on, and the form has to say so
    // instead of printing.
    QTest::mouseClick(form->btnGerarRelatorio, Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessario selecionar uma equipe."));
}

} // namespace

namespace {

TEST_F(VencimentoPlano, AVisaoSoTemMudancasDeNivelComValidade)
{
    // Ana: two changes of level. A salary adjustment that keeps the level, a change to a level
    // asking no months and the twin's change give no row.
    const qint64 t = db().scalar(QStringLiteral("select TituloID from Titulo where EmpresaID = :e"), {{"e", empresa}}).toLongLong();
    // Found by name, which works because the twin's only level here has another name.
    const qint64 pleno =
        db().scalar(QStringLiteral("select TituloPlanoCarreiraID from TituloPlanoCarreira where Titulo = 'Pleno'")).toLongLong();
    // Asks 0 months, so a change to this level has no date on which it could expire.
    const qint64 semMeses = nivel(t, QStringLiteral("Sem Meses"), 3, 0, 1, 2);
    const int ana = db().scalar(QStringLiteral("select ColaboradorID from Colaborador where Nome = 'Ana Souza'")).toInt();
    const qint64 periodoAna =
        db().scalar(QStringLiteral("select ColaboradorAdmissaoRescisaoID from ColaboradorAdmissaoRescisao where ColaboradorID = :c"),
                    {{"c", ana}})
            .toLongLong();
    // Same level before and after: a salary adjustment, not a change of plan. The next line does
    // change the level, but to the one without months.
    reajuste(empresa, ana, periodoAna, QDate(2026, 1, 5), t, t, pleno, pleno);
    reajuste(empresa, ana, periodoAna, QDate(2026, 1, 6), t, t, pleno, semMeses);
    // Reads the rows directly, without the choice per person that the report makes afterwards, so
    // both of Ana's changes are expected.
    const auto linhas = hosted::vw_VencimentoPlanoCarreira(db(), empresa);
    QStringList vistas;
    for (const auto& l : linhas)
        vistas << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(l.DataReajuste.toString(QStringLiteral("dd/MM/yyyy")), l.PlanoDe, l.PlanoPara)
                      .arg(l.Expiracao)
                      .arg(l.Data.toString(QStringLiteral("dd/MM/yyyy")));
    // Latest change first. The two equal rows are the entries of Ana and Bruno, made on the same
    // day, and the last one is Carla's. The double space is the empty name of the previous level.
    EXPECT_EQ(vistas, QStringList({"20/09/2025 Júnior Pleno 6 20/03/2026", "10/09/2025  Júnior 6 10/03/2026",
                                   "10/09/2025  Júnior 6 10/03/2026", "10/01/2024  Júnior 6 10/07/2024"}));
    // The texts above do not show the company, so it is checked on its own.
    for (const auto& l : linhas)
        EXPECT_EQ(l.EmpresaID, empresa);
}

} // namespace
