// The employee benefit dialogs driven as a user would: the benefit's defaults copied,
// a percentage or a fixed deduction, the checks of the save in their order, a health-plan
// row edited with its plan fixed; the health-plan wizard's refusals of dependants and the
// price row bound by its key (two plans of one band at the same price told apart).
#include "Pessoal.h"
#include "support/Interacao.h"

#include "personnel/beneficios/ufrmBeneficioInserir.h"
#include "personnel/beneficios/ufrmPlanoSaudeSeleciona.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

using platform::Money;
using platform::ui::MensagemScript;

// Drives the insert dialog and the health-plan wizard against rows written straight into the
// database, then reads ColaboradorBeneficio back to see what a save stored. SetUp builds one
// employee, ordinary, plan and variable benefits, a benefit of the twin company and three plan
// prices, and the tests rely on the ids it leaves in the members. The insert dialog is worked
// through widgets found by object name, the wizard also through its public datasets and click
// handlers. Tests that check messages create their MensagemScript before the dialog. linha()
// expects exactly one matching row, so repeated saves need a cleared table or a narrower filter.
class BeneficioDialogosTest : public kvtest::PessoalTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first: the inserts below use its connection and its company ids,
        // empresa and gemea.
        PessoalTest::SetUp();
        ana = criaPessoa(empresa, QStringLiteral("Ana Souza"));
        periodo(empresa, ana, QDate(2024, 3, 4), {}, QDate(2024, 3, 4), valor("3000"));
        tipo = criaTipoBeneficio(empresa, QStringLiteral("Alimentação"));
        // A percentage of 6 with no fixed value. It heads the dialog's list, so a new dialog opens
        // with these defaults.
        vale = beneficio(tipo, "Vale Refeição", "250", "6", nullptr, "Diário", 0);
        // The opposite shape: no percentage, a fixed 40, monthly and added to the salary. Moving
        // to it from the first benefit changes every default.
        transporte = beneficio(tipo, "Vale Transporte", "180", nullptr, "40", "Mensal", 1);
        // Nothing in this row marks a health plan; the PlanoSaude rows that preco() hangs on it
        // do.
        saude = beneficio(tipo, "Saúde Total", "0", nullptr, nullptr, "Mensal", 0);
        variavel = beneficio(tipo, "Bônus Variável", "0", nullptr, nullptr, "Mensal", 0);
        // The month row is what makes this benefit a variable one and keeps it out of the ordinary
        // list.
        db().insertReturningId(QStringLiteral("BeneficioVariavel"), QStringLiteral("BeneficioVariavelID"),
                               {{"BeneficioID", variavel}, {"Ano", 2026}, {"Mes", 3}, {"CustoEmpresa", valor("10")}});
        // A benefit row carries no company of its own. It belongs to the twin company through its
        // type.
        alheio = beneficio(criaTipoBeneficio(gemea, QStringLiteral("Gêmeo")), "Alheio", "1", nullptr, nullptr, "Mensal", 0);
        // Two plans of one band at the same price.
        ouro = preco("Ouro", "Apartamento", 0, 18, "350.5");
        // Same band and price as the gold plan, so a search by age and price would match both
        // rows; finding this id in a saved row shows that the key was used.
        prata = preco("Prata", "Enfermaria", 0, 18, "350.5");
        // Gold alone has a second band, which leaves an empty cell under the silver plan in that
        // row of the grid.
        preco("Ouro", "Apartamento", 19, 23, "420");
    }

    // A null desconto or valorDesconto is stored as NULL, which the dialog shows as an empty
    // field, unlike a zero. custo must be decimal text with a point, because valor() dereferences
    // the parsed result.
    int beneficio(int t, const char* nome, const char* custo, const char* desconto, const char* valorDesconto, const char* tipoValor,
                  int agregar)
    {
        return int(db().insertReturningId(
            QStringLiteral("Beneficio"), QStringLiteral("BeneficioID"),
            {{"BeneficioTipoID", t},
             {"Nome", QString::fromUtf8(nome)},
             {"CustoEmpresa", valor(custo)},
             {"Desconto", desconto ? valor(desconto) : nulo()},
             {"ValorDesconto", valorDesconto ? valor(valorDesconto) : nulo()},
             {"TipoValor", QString::fromUtf8(tipoValor)},
             {"AgregarSalario", agregar}}));
    }
    // Reads the member saude, so that benefit must be created before the first call.
    int preco(const char* plano, const char* acomodacao, int de, int ate, const char* v)
    {
        return int(db().insertReturningId(QStringLiteral("PlanoSaude"), QStringLiteral("PlanoSaudeID"),
                                          {{"BeneficioID", saude}, {"Plano", QString::fromLatin1(plano)},
                                           {"Acomodacao", QString::fromLatin1(acomodacao)}, {"IdadeInicio", de}, {"IdadeFim", ate},
                                           {"Valor", valor(v)}}));
    }
    // The birth date is a QVariant so that semData() can store a dependant without one.
    int dependente(const char* nome, const QVariant& nascimento)
    {
        return int(db().insertReturningId(QStringLiteral("ColaboradorDependente"), QStringLiteral("ColaboradorDependenteID"),
                                          {{"ColaboradorID", ana}, {"Nome", QString::fromUtf8(nome)}, {"Parentesco", QStringLiteral("Filho(a)")},
                                           {"DataNascimento", nascimento}}));
    }
    // findChild matches the object name and the type, so T has to be the widget's class or one of
    // its bases. A miss is reported under the name searched for.
    template <class T>
    static T* em(QWidget* w, const char* nome)
    {
        T* o = w->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(o, nullptr) << nome;
        return o;
    }
    // The tests read the record by position: 0 benefit, 1 percentage, 2 fixed value, 3 cost, 4
    // value kind, 5 added to salary, 6 plan price, 7 dependant. A column added anywhere but at the
    // end shifts those indexes.
    QSqlRecord linha(const QString& onde = QStringLiteral("1 = 1"))
    {
        const auto r = db().records(QStringLiteral("select BeneficioID, Desconto, ValorDesconto, CustoEmpresa, TipoValor, AgregarSalario, "
                                                   "PlanoSaudeID, ColaboradorDependenteID from ColaboradorBeneficio where ")
                                    + onde);
        EXPECT_EQ(r.size(), 1);
        // EXPECT_EQ does not stop the function, so an empty result still gets here and must not
        // reach first().
        return r.isEmpty() ? QSqlRecord() : r.first();
    }

    int ana = 0, tipo = 0, vale = 0, transporte = 0, saude = 0, variavel = 0, alheio = 0, ouro = 0, prata = 0;
};

TEST_F(BeneficioDialogosTest, ListaSoBeneficiosComunsDaEmpresaECopiaOsPadroes)
{
    // The two zeros open the dialog for a new row; an edit passes the row's id and its plan price
    // there.
    TfrmBeneficioInserir f(nullptr, ana, 0, 0);
    auto* lista = em<QComboBox>(&f, "dblkBeneficio");
    QStringList nomes;
    for (int i = 0; i < lista->count(); ++i)
        nomes << lista->itemText(i);
    // Missing on purpose: the benefit with plan prices, the one with a month row and the one of
    // the twin company.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Vale Refeição"), QStringLiteral("Vale Transporte")}));
    // The first benefit's defaults: 6 % and no fixed value, daily.
    EXPECT_EQ(em<QLineEdit>(&f, "dbedtDesconto")->text(), QStringLiteral("6,00"));
    EXPECT_TRUE(em<QLineEdit>(&f, "dbedtValorDesconto")->text().isEmpty());
    EXPECT_EQ(em<QLineEdit>(&f, "dbedtCustoEmpresa")->text(), QStringLiteral("250,00"));
    EXPECT_EQ(em<QComboBox>(&f, "cmbTipoValor")->currentText(), QStringLiteral("Diário"));
    // Changing the benefit has to replace the defaults already shown: the 6,00 must become empty,
    // not stay beside the new 40,00.
    lista->setCurrentIndex(1);
    EXPECT_TRUE(em<QLineEdit>(&f, "dbedtDesconto")->text().isEmpty());
    EXPECT_EQ(em<QLineEdit>(&f, "dbedtValorDesconto")->text(), QStringLiteral("40,00"));
    EXPECT_TRUE(em<QCheckBox>(&f, "dbckAgregarSalario")->isChecked());
    EXPECT_EQ(em<QComboBox>(&f, "cmbTipoValor")->currentText(), QStringLiteral("Mensal"));
}

// Each case: the percentage and the fixed value typed, then what the save does.
TEST_F(BeneficioDialogosTest, ChecagensDoSalvarEDescontoExclusivo)
{
    // The first three texts are typed with a decimal comma. The last two are decimal text with a
    // point, where nullptr means the column must read back without a value.
    const struct {
        const char* desconto;
        const char* valor;
        const char* custo;
        const char* mensagem; // empty: saved
        const char* descontoGravado;
        const char* valorGravado;
    } casos[] = {
        {"6", "30,00", "250", "", "6", nullptr},     // a percentage above 0 drops the value
        {"", "30,00", "250", "", nullptr, "30"},     // no percentage: the value stays
        {"0", "30,00", "250", "", nullptr, "30"},
        {"0,4", "25", "250", "", "0.4", nullptr},
        {"", "", "250", "Necessário informar uma % de desconto ou um valor de desconto.", nullptr, nullptr},
        {"0", "0", "250", "Só é possível preencher uma % de desconto ou um valor de desconto, remova um dos valores.", nullptr, nullptr},
        {"6", "", "", "Necessário informar custo para empresa.", nullptr, nullptr},
        {"6", "", "0", "", "6", nullptr},            // zero passes
    };
    // For example, "0,4" with "25" stores 0.4 and no fixed value, since the percentage is above
    // zero, while "0" with "30,00" stores 30 and no percentage at all.
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.desconto << " | " << c.valor << " | " << c.custo);
        // Both the count and linha() need the table to hold just this case's row.
        db().execute(QStringLiteral("delete from ColaboradorBeneficio"));
        MensagemScript script;
        // The dialog opens with 6,00 already filled in, so an empty text has to clear that field
        // for the cases without a percentage to mean anything.
        TfrmBeneficioInserir f(nullptr, ana, 0, 0);
        kvtest::digita(em<QLineEdit>(&f, "dbedtDesconto"), QString::fromUtf8(c.desconto));
        kvtest::digita(em<QLineEdit>(&f, "dbedtValorDesconto"), QString::fromUtf8(c.valor));
        kvtest::digita(em<QLineEdit>(&f, "dbedtCustoEmpresa"), QString::fromUtf8(c.custo));
        QTest::mouseClick(em<QPushButton>(&f, "btnSalvar"), Qt::LeftButton);
        const int gravados = db().scalar(QStringLiteral("select count(*) from ColaboradorBeneficio")).toInt();
        if (*c.mensagem) {
            ASSERT_EQ(script.mostradas().size(), 1);
            EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
            EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(gravados, 0);
            // Zero is QDialog::Rejected and also the starting value: the refused save did not
            // accept the dialog.
            EXPECT_EQ(f.result(), 0);
            continue;
        }
        EXPECT_TRUE(script.vazio());
        ASSERT_EQ(gravados, 1);
        const QSqlRecord r = linha();
        EXPECT_EQ(r.value(0).toInt(), vale);
        // An empty optional stands for NULL, so a stored zero where nothing is expected fails the
        // comparison.
        EXPECT_EQ(Money::fromDatabase(r.value(1)), c.descontoGravado ? Money::fromDecimalText(QString::fromLatin1(c.descontoGravado)) : std::nullopt);
        EXPECT_EQ(Money::fromDatabase(r.value(2)), c.valorGravado ? Money::fromDecimalText(QString::fromLatin1(c.valorGravado)) : std::nullopt);
        EXPECT_EQ(r.value(4).toString(), QStringLiteral("Diário"));
    }
}

TEST_F(BeneficioDialogosTest, LinhaDePlanoEditaSoDescontosEVariavelERecusado)
{
    const qint64 linhaPlano = db().insertReturningId(
        QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
        {{"ColaboradorID", ana}, {"BeneficioID", saude}, {"CustoEmpresa", valor("350.5")}, {"Desconto", valor("0")},
         {"TipoValor", QStringLiteral("Mensal")}, {"AgregarSalario", 0}, {"PlanoSaudeID", ouro}});
    {
        MensagemScript script;
        // The row's id selects the edit and the price key marks it as a health-plan row, which
        // locks the benefit and its cost.
        TfrmBeneficioInserir f(nullptr, ana, int(linhaPlano), ouro);
        EXPECT_EQ(em<QComboBox>(&f, "dblkBeneficio")->currentText(), QStringLiteral("Saúde Total"));
        EXPECT_FALSE(em<QComboBox>(&f, "dblkBeneficio")->isEnabled());
        EXPECT_FALSE(em<QLineEdit>(&f, "dbedtCustoEmpresa")->isEnabled());
        kvtest::digita(em<QLineEdit>(&f, "dbedtDesconto"), QString());
        kvtest::digita(em<QLineEdit>(&f, "dbedtValorDesconto"), QStringLiteral("45,90"));
        QTest::mouseClick(em<QPushButton>(&f, "btnSalvar"), Qt::LeftButton);
        EXPECT_TRUE(script.vazio());
    }
    const QSqlRecord r = linha();
    EXPECT_EQ(r.value(0).toInt(), saude);
    // Money::parse reads the comma form a user types; the fixture's valor() takes the form with a
    // point.
    EXPECT_EQ(Money::fromDatabase(r.value(2)), Money::parse(QStringLiteral("45,90")));
    // Cost and price key must come through the save exactly as inserted, since their fields were
    // not open to editing.
    EXPECT_EQ(Money::fromDatabase(r.value(3)), Money::parse(QStringLiteral("350,50")));
    EXPECT_EQ(r.value(6).toInt(), ouro);

    const qint64 linhaVariavel = db().insertReturningId(
        QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
        {{"ColaboradorID", ana}, {"BeneficioID", variavel}, {"TipoValor", QStringLiteral("Mensal")},
         {"BeneficioVariavelID", db().scalar(QStringLiteral("select min(BeneficioVariavelID) from BeneficioVariavel"))}});
    // The refusal comes out of the constructor, so there is no dialog to drive or close.
    EXPECT_THROW(TfrmBeneficioInserir(nullptr, ana, int(linhaVariavel), 0), platform::Error);
    // Another company's person's row is out of reach.
    const int alheia = criaPessoa(gemea, QStringLiteral("Alheia"));
    const qint64 linhaAlheia = db().insertReturningId(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
                                                      {{"ColaboradorID", alheia}, {"BeneficioID", alheio}, {"TipoValor", QStringLiteral("Mensal")}});
    // Person, benefit and row all exist, so the throw cannot be put down to an id that was not
    // found.
    EXPECT_THROW(TfrmBeneficioInserir(nullptr, alheia, int(linhaAlheia), 0), platform::Error);
}

TEST_F(BeneficioDialogosTest, AssistenteRecusaDependentesSemNascimentoOuJaCobertos)
{
    const int semNascimento = dependente("Bento Sem Data", semData());
    const int coberto = dependente("Caio Coberto", QDate(2012, 5, 1));
    const int livre = dependente("Dora Livre", QDate(2010, 1, 1));
    // The dependant's id on a row with a plan price is what counts as being covered already.
    db().insertReturningId(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
                           {{"ColaboradorID", ana}, {"BeneficioID", saude}, {"TipoValor", QStringLiteral("Mensal")},
                            {"PlanoSaudeID", ouro}, {"ColaboradorDependenteID", coberto}});
    MensagemScript script;
    // With true the wizard works for a dependant: the title says so and the plan choice is step 3.
    TfrmPlanoSaudeSeleciona f(nullptr, ana, true);
    EXPECT_EQ(em<QLabel>(&f, "lblTitulo")->text(), QStringLiteral("Adicionar Plano de Saúde a Dependente"));
    EXPECT_EQ(em<QLabel>(&f, "lblEtapaPlano")->text(), QStringLiteral(" Etapa 3 - Escolha o Plano"));
    const struct {
        int dependente;
        const char* mensagem;
    } casos[] = {
        {semNascimento, "Impossível selecionar dependente, pois o mesmo não possui data de nascimento."},
        {coberto, "Impossível selecionar dependente, pois o mesmo já possuí Plano de Saúde vínculado."},
    };
    for (const auto& c : casos) {
        // The click handler takes the dependant from the dataset's current row, so the cursor is
        // placed first.
        ASSERT_TRUE(f.cdsD.locate(QStringLiteral("ColaboradorDependenteID"), c.dependente));
        f.btnProximoDependenteClick();
        EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.mensagem));
        // The form is never shown, so isVisible() would be false for every child; isVisibleTo()
        // tells whether the page would appear with it. A refusal must leave the wizard on the
        // dependant page.
        EXPECT_EQ(em<QWidget>(&f, "pgcPlano")->findChild<QWidget*>(QStringLiteral("tabDependente"))->isVisibleTo(&f), true);
    }
    ASSERT_TRUE(f.cdsD.locate(QStringLiteral("ColaboradorDependenteID"), livre));
    // Drops the two refusals, so that an empty script proves the next click raised no message.
    script.limpa();
    f.btnProximoDependenteClick();
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(em<QLabel>(&f, "lblNome")->text(), QStringLiteral("Dora Livre"));
    // The dependant's plan: the silver plan's cell of the first band.
    f.btnProximoBeneficioClick();
    auto* grade = em<QTableView>(&f, "dbgPlano");
    // Grid columns are 0 the band, 1 its key, 2 gold and 3 silver; row 0 is the band from 0 to 18.
    grade->setCurrentIndex(grade->model()->index(0, 3));
    f.btnFinalizarClick();
    // The covered dependant's row is in the table too, so the filter is needed to get a single
    // record.
    const QSqlRecord r = linha(QStringLiteral("ColaboradorDependenteID = %1").arg(livre));
    EXPECT_EQ(r.value(6).toInt(), prata);
}

// Both plans of the first band cost 350,50: the cell chosen decides, by its key.
TEST_F(BeneficioDialogosTest, AssistenteGravaAFaixaEscolhidaPelaChave)
{
    MensagemScript script;
    TfrmPlanoSaudeSeleciona f(nullptr, ana, false);
    EXPECT_EQ(em<QLabel>(&f, "lblNome")->text(), QStringLiteral("Ana Souza"));
    // Of the company's four benefits one has prices, and that is the one the wizard offers.
    ASSERT_EQ(f.cdsB.recordCount(), 1);
    f.btnProximoBeneficioClick();
    auto* grade = em<QTableView>(&f, "dbgPlano");
    ASSERT_EQ(grade->model()->columnCount(), 4); // band, its key, two plans
    EXPECT_EQ(grade->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Prata - Enfermaria"));

    // On the age column: nothing chosen.
    grade->setCurrentIndex(grade->model()->index(0, 0));
    // Nothing may be written here; the unfiltered linha() at the end would find a second row if it
    // were.
    f.btnFinalizarClick();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar um plano."));
    // An empty cell (the silver plan has no second band): nothing chosen either.
    grade->setCurrentIndex(grade->model()->index(1, 3));
    EXPECT_EQ(f.ValorSel, QStringLiteral("Nenhum Plano Selecionado"));

    grade->setCurrentIndex(grade->model()->index(0, 3));
    // Ages are padded to two digits and the price to two decimals: 0 becomes 00 and 350.5 becomes
    // 350,50.
    EXPECT_EQ(em<QLabel>(&f, "lblPlanoSelecionado")->text(),
              QStringLiteral("Plano Selecionado: Prata - Enfermaria | idade de 00 a 18 | Valor R$ 350,50"));
    f.btnFinalizarClick();
    const QSqlRecord r = linha();
    EXPECT_EQ(r.value(0).toInt(), saude);
    EXPECT_EQ(r.value(6).toInt(), prata);
    EXPECT_EQ(Money::fromDatabase(r.value(3)), Money::parse(QStringLiteral("350,50")));
    // The percentage is stored as zero, not NULL: an empty optional would not equal Money().
    EXPECT_EQ(Money::fromDatabase(r.value(1)), Money());
    // No dependant on the row means that the plan is the employee's own.
    EXPECT_TRUE(r.value(7).isNull());
    EXPECT_EQ(r.value(4).toString(), QStringLiteral("Mensal"));
}
