// The two "best fit" analyses offscreen: best person for a function (families and options
// of the company, one row per team membership of an employed person, threshold and team
// filters, the counts, the remembered sort) and best function for a person (the two kinds of
// people, the name filter, the first three options of each approved function, thresholds).
// Scores are those dmNexum answers person by person; nothing of the twin company shows.
#include "profiles/equipes/Equipes.h"

#include "core/colaborador/CasosContratados.h"

#include "platform/ui/Grid.h"
#include "profiles/perfil/uMelhorCompatibilidade.h"
#include "profiles/perfil/ufrmAnaliseCompatibilidadePorArea.h"
#include "profiles/perfil/ufrmMelhorFuncaoColaborador.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using platform::db::DataSet;
using platform::ui::MensagemScript;

namespace {

QStringList itens(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// A text missing from the list fails here, but the assertion leaves only this helper: the calling
// test goes on with the old selection. Choosing the text that is already current changes nothing,
// so Qt sends no currentIndexChanged.
void escolhe(QComboBox* c, const QString& texto)
{
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
}

// Sorts the way a user does, with a real click on the column title. The column must be visible in
// the grid. As in escolhe, a failed assertion ends only the helper.
void clicaTitulo(platform::ui::Grid* g, const QString& campo)
{
    const int c = g->dataSetModel()->columnOfField(campo);
    ASSERT_GE(c, 0);
    QHeaderView* h = g->horizontalHeader();
    // The header's viewport is the widget that receives the mouse, and sectionViewportPosition
    // already allows for scrolling. The middle of the section keeps clear of its borders, where a
    // press would start a resize instead of a click.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
}

} // namespace

TEST(LimiarCompatibilidade, QualquerOpcaoQueAtingeOLimiarPassaENenhumaVaziaPassa)
{
    // The best of the three scores decides: 81.20 reaches 50 and 80 but not 90, although 45.00 and
    // 30.00 are under all of them.
    const QList<QVariant> notas{45.00, 81.20, 30.00};
    struct Caso {
        int item;
        QList<QVariant> notas;
        bool passa;
    } casos[] = {
        {0, notas, true},                           // ">= 50%"
        {1, notas, true},                           // ">= 80%"
        {2, notas, false},                          // ">= 90%"
        {3, notas, true},                           // "Todos"
        {0, {QVariant(), QVariant()}, false},       // no analysis: never under a threshold
        {3, {QVariant(), QVariant()}, true},        // … but under "Todos"
        {2, {10.0, 20.0, 92.00}, true},             // the third option alone
        {1, {80.0, QVariant()}, true},              // exactly the threshold
        {0, {49.99}, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AtingeLimiar(c.notas, LimiarDoFiltro(c.item)), c.passa) << c.item;
    EXPECT_EQ(ItensFiltroCompatibilidade(), QStringList({">= 50%", ">= 80%", ">= 90%", "Todos"}));
}

// Adds two teams to the people of the base fixture. Ana is in both, so she must give two rows;
// Carla is a member of Beta but dismissed, so she must give none.
class MelhorColaborador : public kvtest::EquipesTest {
protected:
    void SetUp() override
    {
        // Has to come first: the company, the people and the helpers used below rely on the base
        // fixture being set up.
        EquipesTest::SetUp();
        // Bruno's latest analysis differs from the others'.
        analise(empresa, pessoas.bruno, {-12, 9, 7, 11}, QDateTime(QDate(2025, 6, 1), QTime(8, 0)));
        alfa = equipe(empresa, QStringLiteral("Alfa"));
        beta = equipe(empresa, QStringLiteral("Beta"));
        for (int p : {pessoas.ana, gil, lia})
            membro(alfa, p);
        for (int p : {pessoas.ana, pessoas.bruno, pessoas.carla})
            membro(beta, p);
        // A team of the twin company with a similar name, so that a list not restricted by company
        // would show an extra item or row.
        membro(equipe(gemea, QStringLiteral("Alfa Gêmea")), pessoasGemea.ana);
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down. Deleting a null pointer is harmless,
        // so a test may have deleted the form itself or never opened it.
        delete form.data();
        EquipesTest::TearDown();
    }
    // Overwrites the pointer without deleting, so a test that opens the form twice must delete the
    // first one. Rows a test needs are inserted before this call.
    void abre()
    {
        form = new TfrmAnaliseCompatibilidadePorArea();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    // Family first, then function: the function list is the one of the chosen family. Choosing
    // another function also drops an earlier result, which enables the button again for the click.
    void calcula(const QString& area)
    {
        escolhe(form->cbxFamilia, QStringLiteral("Comercial"));
        escolhe(form->cbxAreaAtividade, area);
        QTest::mouseClick(form->btnCalcular, Qt::LeftButton);
    }
    // Gives the rows in their current order and after the filters, as "Ana Contratada/Alfa". It
    // dereferences cdsTempTable(), which is null until a calculation succeeds, so callers need a
    // result first.
    QStringList linhas() const
    {
        QStringList out;
        const DataSet& r = *form->cdsTempTable();
        for (int i = 0; i < r.recordCount(); ++i)
            out << r.value(i, r.fieldIndex(QStringLiteral("Nome"))).toString() + QStringLiteral("/")
                    + r.value(i, r.fieldIndex(QStringLiteral("Equipe"))).toString();
        return out;
    }
    // A QPointer becomes null when the form is deleted, which lets a test delete it early without
    // a second delete in TearDown.
    QPointer<TfrmAnaliseCompatibilidadePorArea> form;
    int alfa = 0, beta = 0;
};

TEST_F(MelhorColaborador, UmaLinhaPorEquipeDeCadaEmpregadoComAsNotasDoNexum)
{
    abre();
    EXPECT_EQ(form->cbxEmpresa->currentText(), QStringLiteral("Kavelta Matriz"));
    EXPECT_FALSE(form->cbxEmpresa->isEnabled());
    EXPECT_EQ(itens(form->cbxFamilia), QStringList({"Comercial"}));
    EXPECT_EQ(itens(form->cbxEquipe), QStringList({"Alfa", "Beta"}));
    escolhe(form->cbxFamilia, QStringLiteral("Comercial"));
    EXPECT_EQ(itens(form->cbxAreaAtividade), QStringList({"Compras", "Suporte", "Vendas"}));
    escolhe(form->cbxAreaAtividade, QStringLiteral("Vendas"));
    // Vendas has two ideal profiles, and the result must therefore have exactly the score fields
    // Opcao1 and Opcao2.
    EXPECT_EQ(coluna(form->cdsPerfilIdeal, "calcOpcoes"), QStringList({"Opção: 1", "Opção: 2"}));
    EXPECT_FALSE(form->cbxFiltro->isEnabled());
    EXPECT_FALSE(form->btnGerarRelatorio->isEnabled());

    // Created before the click, so that a message raised by the calculation is recorded here and
    // can be checked.
    MensagemScript script;
    QTest::mouseClick(form->btnCalcular, Qt::LeftButton);
    EXPECT_TRUE(script.vazio());
    ASSERT_TRUE(form->cdsTempTable());
    EXPECT_EQ(form->CamposOpcao(), QStringList({"Opcao1", "Opcao2"}));
    EXPECT_FALSE(form->btnCalcular->isEnabled());
    EXPECT_TRUE(form->btnGerarRelatorio->isEnabled());
    EXPECT_TRUE(form->cbxFiltro->isEnabled());

    // Every score is the one dmNexum gives for the person alone.
    form->cbxFiltro->setCurrentIndex(3);
    EXPECT_EQ(linhas(), QStringList({"Ana Contratada/Alfa", "Ana Contratada/Beta", "Bruno Recontratado/Beta",
                                     "Gil Dois Períodos/Alfa", "Lia Sem Análise/Alfa"}));
    const DataSet& r = *form->cdsTempTable();
    // Names rather than rows: a person's scores do not depend on the team, so both rows of Ana add
    // the same name.
    QSet<QString> acima50, acima90;
    for (int i = 0; i < r.recordCount(); ++i) {
        const int pessoa = r.value(i, r.fieldIndex(QStringLiteral("ColaboradorID"))).toInt();
        const QStringList esperadas = nexum->CalculaCompatibilidadePerfil(vendas, pessoa, empresa);
        QStringList mostradas;
        QList<QVariant> notas;
        for (const QString& campo : form->CamposOpcao()) {
            const QVariant v = r.value(i, r.fieldIndex(campo));
            notas << v;
            // Empty scores are left out because dmNexum returns only the scores it has: for Lia
            // both lists must be empty. The comparison is made on formatted text, while the
            // threshold uses the unrounded value.
            if (!v.isNull())
                mostradas << FormataPontuacao(v.toDouble());
        }
        EXPECT_EQ(mostradas, esperadas) << pessoa;
        if (AtingeLimiar(notas, 50))
            acima50 << r.value(i, r.fieldIndex(QStringLiteral("Nome"))).toString();
        if (AtingeLimiar(notas, 90))
            acima90 << r.value(i, r.fieldIndex(QStringLiteral("Nome"))).toString();
        // The rows are numbered from 1 in the order first shown.
        EXPECT_EQ(r.value(i, r.fieldIndex(QStringLiteral("CalcID"))).toInt(), i + 1);
    }
    EXPECT_TRUE(acima90.contains(QStringLiteral("Ana Contratada")));   // her profile is option 1
    EXPECT_FALSE(acima50.contains(QStringLiteral("Lia Sem Análise"))); // no analysis
    // The label counts rows, not people: four people, with Ana counted twice.
    EXPECT_EQ(form->lblQtdColaboradores->text(), QStringLiteral("5"));

    form->cbxFiltro->setCurrentIndex(0);
    QSet<QString> vistos;
    for (const QString& l : linhas())
        vistos << l.section(QLatin1Char('/'), 0, 0);
    // Compares the people left by the form's own filter with those worked out above from the
    // unfiltered rows.
    EXPECT_EQ(vistos, acima50);
    EXPECT_EQ(form->lblQtdColaboradores->text(), QString::number(form->cdsTempTable()->recordCount()));

    // One team keeps only that membership; the clear button brings every team back.
    form->cbxFiltro->setCurrentIndex(3);
    escolhe(form->cbxEquipe, QStringLiteral("Beta"));
    EXPECT_EQ(linhas(), QStringList({"Ana Contratada/Beta", "Bruno Recontratado/Beta"}));
    EXPECT_EQ(form->lblQtdColaboradores->text(), QStringLiteral("2"));
    QTest::mouseClick(form->btnLimparEquipe, Qt::LeftButton);
    EXPECT_EQ(linhas().size(), 5);

    // A new function brings back the state before a calculation.
    escolhe(form->cbxAreaAtividade, QStringLiteral("Suporte"));
    // The result is null again, so linhas() must not be called from here on.
    EXPECT_FALSE(form->cdsTempTable());
    EXPECT_TRUE(form->btnCalcular->isEnabled());
    EXPECT_EQ(form->lblQtdColaboradores->text(), QStringLiteral("0"));
}

TEST_F(MelhorColaborador, SemEquipeContaPessoasENaoPeriodos)
{
    // Removes every membership, the fixture's teams included, so that all employed people count as
    // without a team. Counting periods instead of people would give 5 below, because of Gil.
    db().execute(QStringLiteral("DELETE FROM EquipeMembro"));
    abre();
    // Ana, Bruno, Gil (two open periods, counted once) and Lia; nobody of the twin company.
    EXPECT_EQ(form->lblSemEquipe->text(), QStringLiteral("4"));
    // The form is opened afresh to show the new count, and the old one must go first because
    // abre() overwrites the pointer. One membership takes Gil out completely: 4 becomes 3.
    delete form.data();
    membro(alfa, gil);
    abre();
    EXPECT_EQ(form->lblSemEquipe->text(), QStringLiteral("3"));
}

TEST_F(MelhorColaborador, FuncaoSemPerfilIdealNaoCalcula)
{
    // Created without any ideal profile, and before the form opens so that the function list can
    // offer it.
    funcao(empresa, QStringLiteral("Logística"));
    abre();
    MensagemScript script;
    // First attempt with no function chosen by the test: it must end in the same warning as a
    // function without profiles.
    QTest::mouseClick(form->btnCalcular, Qt::LeftButton);
    ASSERT_FALSE(script.vazio());
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Não há Perfil Ideal da Função!"));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    calcula(QStringLiteral("Logística"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Não há Perfil Ideal da Função!"));
    // One message per attempt; without this count the text checked above could be the one left
    // from the first click.
    EXPECT_EQ(script.mostradas().size(), 2);
    EXPECT_FALSE(form->cdsTempTable());
    EXPECT_TRUE(form->btnCalcular->isEnabled());
}

TEST_F(MelhorColaborador, TituloOrdenaLembraADirecaoEPintaEmNegrito)
{
    abre();
    calcula(QStringLiteral("Vendas"));
    form->cbxFiltro->setCurrentIndex(3);
    const QStringList nomes = coluna(*form->cdsTempTable(), "Nome");
    // Ana appears twice, but her rows are equal by name, so the reversed list is right whatever
    // order the sort gives to ties.
    QStringList invertidos = nomes;
    std::reverse(invertidos.begin(), invertidos.end());
    auto* cabecalho = qobject_cast<CabecalhoCompatibilidade*>(form->grdResultado->horizontalHeader());
    ASSERT_TRUE(cabecalho);
    const int colNome = form->grdResultado->dataSetModel()->columnOfField(QStringLiteral("Nome"));
    const int colOpcao = form->grdResultado->dataSetModel()->columnOfField(QStringLiteral("Opcao1"));
    EXPECT_FALSE(cabecalho->negrito(colNome));

    // The rows are already ascending by name, so the first click changes only the weight of the
    // title. Each further click on the same title turns the direction round, and the fourth leaves
    // it descending for the last check.
    clicaTitulo(form->grdResultado, QStringLiteral("Nome"));
    EXPECT_EQ(coluna(*form->cdsTempTable(), "Nome"), nomes);
    EXPECT_TRUE(cabecalho->negrito(colNome));
    clicaTitulo(form->grdResultado, QStringLiteral("Nome"));
    EXPECT_EQ(coluna(*form->cdsTempTable(), "Nome"), invertidos);
    clicaTitulo(form->grdResultado, QStringLiteral("Nome"));
    EXPECT_EQ(coluna(*form->cdsTempTable(), "Nome"), nomes);
    clicaTitulo(form->grdResultado, QStringLiteral("Nome"));
    EXPECT_EQ(coluna(*form->cdsTempTable(), "Nome"), invertidos);

    // By score: empty first, ascending; the name column back to normal weight.
    clicaTitulo(form->grdResultado, QStringLiteral("Opcao1"));
    EXPECT_TRUE(cabecalho->negrito(colOpcao));
    EXPECT_FALSE(cabecalho->negrito(colNome));
    const DataSet& r = *form->cdsTempTable();
    const int f = r.fieldIndex(QStringLiteral("Opcao1"));
    EXPECT_TRUE(r.value(0, f).isNull());
    for (int i = 2; i < r.recordCount(); ++i)
        EXPECT_LE(r.value(i - 1, f).toDouble(), r.value(i, f).toDouble());
    // Back to the name: it keeps its last direction (descending).
    clicaTitulo(form->grdResultado, QStringLiteral("Nome"));
    // Returning to a column applies its remembered direction and does not turn it. A toggle would
    // give the ascending list here.
    EXPECT_EQ(coluna(*form->cdsTempTable(), "Nome"), invertidos);
}

// Works on the base fixture's people and functions alone, without teams; each test adds its own
// data before opening the form.
class MelhorFuncao : public kvtest::EquipesTest {
protected:
    void TearDown() override
    {
        delete form.data();
        EquipesTest::TearDown();
    }
    void abre()
    {
        form = new TfrmMelhorFuncaoColaborador();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    // The person calculated is the current record of cdsColaborador, so moving the cursor is the
    // selection. The name must be in the list as filtered at that moment.
    void escolhePessoa(const QString& nome)
    {
        ASSERT_TRUE(form->cdsColaborador.locate(QStringLiteral("Nome"), nome));
        QTest::mouseClick(form->btnCalcular, Qt::LeftButton);
    }
    QPointer<TfrmMelhorFuncaoColaborador> form;
};

TEST_F(MelhorFuncao, PessoasPorTipoEFiltroDeNome)
{
    // Gives a person of the twin company an analysis, so that only the company condition can keep
    // her out of the second list.
    analise(gemea, pessoasGemea.carla, {1, 1, 1, 1});
    abre();
    EXPECT_EQ(form->cbxEmpresa->currentText(), QStringLiteral("Kavelta Matriz"));
    // Lia is employed but has no analysis, so she is missing; Gil appears once despite his two
    // periods.
    EXPECT_EQ(coluna(form->cdsColaborador, "Nome"), QStringList({"Ana Contratada", "Bruno Recontratado", "Gil Dois Períodos"}));
    EXPECT_TRUE(form->btnCalcular->isEnabled());
    escolhe(form->cbxFiltroColaboradores, QStringLiteral("Processo de Seleção"));
    // The dismissed person with an analysis; nobody without one, nobody of the twin company.
    EXPECT_EQ(coluna(form->cdsColaborador, "Nome"), QStringList({"Carla Demitida"}));
    escolhe(form->cbxFiltroColaboradores, QStringLiteral("Admitidos"));

    // The text is found inside the name and without regard to case: "dois" finds "Dois", and "RA"
    // below finds "Contratada" and "Recontratado".
    kvtest::digita(form->edtBuscarNome, QStringLiteral("dois"));
    EXPECT_EQ(coluna(form->cdsColaborador, "Nome"), QStringList({"Gil Dois Períodos"}));
    form->edtBuscarNome->clear();
    kvtest::digita(form->edtBuscarNome, QStringLiteral("RA"));
    EXPECT_EQ(coluna(form->cdsColaborador, "Nome"), QStringList({"Ana Contratada", "Bruno Recontratado"}));
    form->edtBuscarNome->clear();
    kvtest::digita(form->edtBuscarNome, QStringLiteral("zzz"));
    // With no person left in the list there is nobody to calculate for.
    EXPECT_FALSE(form->btnCalcular->isEnabled());
    QTest::mouseClick(form->btnLimparFiltro, Qt::LeftButton);
    EXPECT_EQ(form->edtBuscarNome->text(), QString());
    EXPECT_EQ(form->cdsColaborador.recordCount(), 3);
    EXPECT_TRUE(form->btnCalcular->isEnabled());
}

TEST_F(MelhorFuncao, AdmitidosEOsOutrosSaoAsDuasPartesDaRegraDaSituacao)
{
    // "Admitidos" the employed people of the status rule; the other list every other person
    // not rejected, the one with an open period without admission date among them.
    const auto casos = kvtest::CriaCasosContratados(db(), empresa, gemea);
    // Every person of the cases gets an analysis, so a missing one can only be due to the status
    // rule.
    const QList<qint64> todos = casos.contratados() + casos.foraDaRegra();
    for (const qint64 id : todos)
        analise(empresa, int(id), {1, 1, 1, 1});
    // Runs the form's query directly and drops the fixture's own people, who would also be
    // returned. Ids are sorted because the query orders its rows in its own way; the first column
    // must be the person's id.
    const auto lista = [&](bool admitidos) {
        QList<qint64> out;
        for (const QSqlRecord& r : db().records(SqlColaboradoresComAnalise(admitidos), {{"EmpresaID", empresa}}))
            if (todos.contains(r.value(0).toLongLong()))
                out << r.value(0).toLongLong();
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(lista(true), casos.contratados());
    // Anyone else in foraDaRegra() must be in neither list.
    QList<qint64> outros{casos.semAdmissao, casos.outraEmpresa, casos.demitida};
    std::sort(outros.begin(), outros.end());
    EXPECT_EQ(lista(false), outros);
}

TEST_F(MelhorFuncao, TresPrimeirasOpcoesDeCadaFuncaoAprovadaEOsLimiares)
{
    // A function whose third option is Ana's own profile and the first two far from it.
    const int gerencia = funcao(empresa, QStringLiteral("Gerência"));
    // Four options, of which the form shows three; the fourth repeats the third, so its absence
    // cannot change which thresholds the function reaches.
    perfilIdeal(empresa, gerencia, true, {{-20, 20, -20, 20}, {-18, 18, 18, -18}, {10, -5, 0, -8}, {10, -5, 0, -8}});
    abre();
    MensagemScript script;
    escolhePessoa(QStringLiteral("Ana Contratada"));
    EXPECT_TRUE(script.vazio());
    // Approved functions only (not Compras), nothing of the twin company; under ">= 50%" first.
    EXPECT_EQ(form->cbxFiltroCompatibilidade->currentIndex(), 0);
    EXPECT_TRUE(form->cbxFiltroCompatibilidade->isEnabled());
    form->cbxFiltroCompatibilidade->setCurrentIndex(3);
    EXPECT_EQ(coluna(form->cdsMPIF, "Area"), QStringList({"Gerência", "Suporte", "Vendas"}));

    const DataSet& f = form->cdsMPIF;
    // The scores by function, always three entries with an empty one where an option is missing,
    // kept to work out the filtered lists later.
    QHash<QString, QList<QVariant>> notas;
    for (int r = 0; r < f.recordCount(); ++r) {
        const QString area = f.value(r, f.fieldIndex(QStringLiteral("Area"))).toString();
        const int id = f.value(r, f.fieldIndex(QStringLiteral("AreaAtividadeID"))).toInt();
        const QStringList esperadas = nexum->CalculaCompatibilidadePerfil(id, pessoas.ana, empresa);
        for (int i = 0; i < 3; ++i) {
            // Each option has two fields: Opcaox1 holds the number used for sorting and
            // thresholds, Opcao1 the same score as text with " %".
            const QVariant v = f.value(r, f.fieldIndex(QStringLiteral("Opcaox%1").arg(i + 1)));
            notas[area] << v;
            if (i < esperadas.size()) {
                EXPECT_EQ(FormataPontuacao(v.toDouble()), esperadas[i]) << area.toStdString() << i;
                EXPECT_EQ(f.value(r, f.fieldIndex(QStringLiteral("Opcao%1").arg(i + 1))).toString(), esperadas[i] + QStringLiteral(" %"));
            } else {
                EXPECT_TRUE(v.isNull()) << area.toStdString() << i; // Vendas has two options: Opcaox3 empty
            }
        }
    }
    // These three checks secure the premise of the loop below: Gerência can pass a threshold only
    // through its third option, and does so at 50, 80 and 90. A filter that read just the first
    // two would lose it.
    EXPECT_LT(notas[QStringLiteral("Gerência")][0].toDouble(), 50);
    EXPECT_LT(notas[QStringLiteral("Gerência")][1].toDouble(), 50);
    EXPECT_GE(notas[QStringLiteral("Gerência")][2].toDouble(), 90);

    for (int item : {0, 1, 2}) {
        form->cbxFiltroCompatibilidade->setCurrentIndex(item);
        QStringList esperadas;
        for (const QString& area : {QStringLiteral("Gerência"), QStringLiteral("Suporte"), QStringLiteral("Vendas")})
            if (AtingeLimiar(notas[area], LimiarDoFiltro(item)))
                esperadas << area;
        EXPECT_EQ(coluna(form->cdsMPIF, "Area"), esperadas) << item;
        EXPECT_TRUE(coluna(form->cdsMPIF, "Area").contains(QStringLiteral("Gerência"))) << item;
        EXPECT_EQ(form->btnGerarRelatorio->isEnabled(), !esperadas.isEmpty());
    }

    // Sorting by a score: ascending, then descending.
    form->cbxFiltroCompatibilidade->setCurrentIndex(3);
    clicaTitulo(form->grdAreaAtividade, QStringLiteral("Opcaox3"));
    EXPECT_TRUE(form->cdsMPIF.value(0, form->cdsMPIF.fieldIndex(QStringLiteral("Opcaox3"))).isNull()); // empty scores first
    // Its third score is the highest, so it comes last ascending and first after the second click.
    EXPECT_EQ(coluna(form->cdsMPIF, "Area").last(), QStringLiteral("Gerência"));
    clicaTitulo(form->grdAreaAtividade, QStringLiteral("Opcaox3"));
    EXPECT_EQ(coluna(form->cdsMPIF, "Area").first(), QStringLiteral("Gerência"));

    // Another person: the scores are gone until the next calculation.
    form->cdsColaborador.last();
    // Ana is first in the list, so last() really moves to another person, and that move alone
    // closes the scores. Otherwise they would stand beside the wrong name.
    EXPECT_FALSE(form->cdsMPIF.isOpen());
    EXPECT_FALSE(form->cbxFiltroCompatibilidade->isEnabled());
    EXPECT_FALSE(form->btnGerarRelatorio->isEnabled());
}

TEST_F(MelhorFuncao, SemFuncaoMapeadaAvisa)
{
    // Withdraws the approval of all the company's ideal profiles before the form opens. The people
    // and their analyses stay, so the missing functions are the only reason for the warning.
    db().execute(QStringLiteral("UPDATE AreaAtividadePerfilIdeal SET AprovadoCliente = 0 WHERE EmpresaID = :e"), {{"e", empresa}});
    abre();
    MensagemScript script;
    escolhePessoa(QStringLiteral("Ana Contratada"));
    ASSERT_FALSE(script.vazio());
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Não há Área de Atividade mapeadas."));
    EXPECT_EQ(form->cdsMPIF.recordCount(), 0);
    EXPECT_FALSE(form->btnGerarRelatorio->isEnabled());
}
