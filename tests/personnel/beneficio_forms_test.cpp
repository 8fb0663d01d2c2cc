// The benefits register, the health-plan price table and the variable month values, driven
// as a user would: save checks one message each, the hand-off to a plan or a variable
// benefit refused while people hold the benefit, deletes sent when the Part sends them,
// price checks, deletes by key, one month row per month, the selection for an employee.
#include "Pessoal.h"

#include "core/uRegistro.h"
#include "personnel/RegistroPessoal.h"
#include "personnel/beneficios/udmBeneficio.h"
#include "personnel/beneficios/ufrmBeneficio.h"
#include "personnel/beneficios/ufrmBeneficioExportar.h"
#include "personnel/beneficios/ufrmBeneficioVariavel.h"
#include "personnel/beneficios/ufrmPlanoSaude.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QComboBox>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using platform::ui::MensagemScript;

// Works the benefits register and the screens it opens by triggering their actions, then compares
// datasets, messages and stored rows. SetUp adds an employee and benefit types to the base fixture
// and creates the benefits module, which TearDown frees before the base goes. The small writers
// insert rows directly, so a test can start from a plan (a benefit with prices), a variable
// benefit (one with month rows) or a benefit somebody holds. A modal screen blocks the call that
// opens it, so a zero-delay timer is queued beforehand to act inside its event loop. Replies to
// questions are likewise queued before the action that asks.
class FormulariosBeneficio : public kvtest::PessoalTest {
protected:
    void SetUp() override
    {
        PessoalTest::SetUp();
        ana = criaPessoa(empresa, QStringLiteral("Ana Souza"));
        periodo(empresa, ana, QDate(2020, 2, 3), {}, QDate(2020, 2, 3), valor("2500"));
        alimentacao = criaTipoBeneficio(empresa, QStringLiteral("Alimentação"));
        saude = criaTipoBeneficio(empresa, QStringLiteral("Saúde"));
        // A third type that must stay out of sight: tests that count the types expect two.
        criaTipoBeneficio(gemea, QStringLiteral("Tipo da Gêmea"));
        // Created once the base fixture has its database open, and kept in a member so that it
        // outlives the forms a test builds.
        m_modulo = std::make_unique<TdmBeneficio>();
    }

    void TearDown() override
    {
        // Reverse order of SetUp: the benefits module goes while the main module and its
        // connection still exist.
        m_modulo.reset();
        PessoalTest::TearDown();
    }

    // A NULL or missing result converts to 0, so it reads the same as a count of zero.
    int conta(const QString& sql, const platform::db::Params& p = {}) { return db().scalar(sql, p).toInt(); }

    // Makes a person hold a benefit, which is what blocks turning it into another kind. The row
    // names no plan price and no month.
    int daBeneficio(int pessoa, int beneficio)
    {
        return int(db().insertReturningId(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
                                          {{"ColaboradorID", pessoa}, {"BeneficioID", beneficio}, {"TipoValor", QStringLiteral("Mensal")},
                                           {"CustoEmpresa", valor("10")}, {"AgregarSalario", 0}}));
    }

    // One such row is enough to turn the benefit into a health plan. v is decimal text with a
    // point, as valor() expects.
    int preco(int beneficio, const QString& plano, const QString& acomodacao, int de, int ate, const char* v)
    {
        return int(db().insertReturningId(QStringLiteral("PlanoSaude"), QStringLiteral("PlanoSaudeID"),
                                          {{"BeneficioID", beneficio}, {"Plano", plano}, {"Acomodacao", acomodacao},
                                           {"IdadeInicio", de}, {"IdadeFim", ate}, {"Valor", valor(v)}}));
    }

    // One such row is enough to turn the benefit into a variable one. It carries a percentage of
    // 10 and no fixed value, so it respects the rule of a single deduction.
    int mes(int beneficio, int ano, int m)
    {
        return int(db().insertReturningId(QStringLiteral("BeneficioVariavel"), QStringLiteral("BeneficioVariavelID"),
                                          {{"BeneficioID", beneficio}, {"Ano", ano}, {"Mes", m}, {"CustoEmpresa", valor("150")},
                                           {"Desconto", valor("10")}, {"ValorDesconto", nulo()}}));
    }

    // The register shown on the benefits of a type.
    std::unique_ptr<TfrmBeneficio> abreRegistro(int tipo)
    {
        // The false opens the register for the session company instead of the standard types of
        // the admin mode.
        auto f = std::make_unique<TfrmBeneficio>(nullptr, false);
        f->show();
        // The benefits tab lists those of the current type, so the type is chosen before the tab
        // changes.
        EXPECT_TRUE(f->cdsBT.locate(QStringLiteral("BeneficioTipoID"), tipo));
        // The tab change is played by hand in its order: ask whether it is allowed, switch the
        // page, then run the reaction to the new page.
        EXPECT_TRUE(f->pgcBeneficioChanging(1));
        f->pgcBeneficio->setCurrentWidget(f->tabBeneficio);
        f->pgcBeneficioChange();
        return f;
    }

    int ana = 0, alimentacao = 0, saude = 0;

private:
    std::unique_ptr<TdmBeneficio> m_modulo;
};

TEST_F(FormulariosBeneficio, TheRibbonCommandOpensTheRegister)
{
    // The command can be looked up only after the personnel forms have been registered.
    RegistraDepartamentoPessoal();
    const FormularioRegistrado* r = FormularioDoComando(QStringLiteral("actBeneficio"));
    ASSERT_TRUE(r && r->fabrica);
    // Made without a parent, so the test owns the dialog and the unique_ptr deletes it.
    std::unique_ptr<QDialog> f(r->fabrica(nullptr));
    // The checked cast comes first and stops the test on another class, which makes the
    // static_cast below valid.
    ASSERT_TRUE(qobject_cast<TfrmBeneficio*>(f.get()));
    EXPECT_FALSE(static_cast<TfrmBeneficio*>(f.get())->vAdmin);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Benefícios"));
}

TEST_F(FormulariosBeneficio, TypesOfTheCompanyOnlyAndTheirCounts)
{
    criaBeneficio(alimentacao, QStringLiteral("Vale Refeição"));
    criaBeneficio(alimentacao, QStringLiteral("Cesta"));
    MensagemScript script;
    TfrmBeneficio f(nullptr, false);
    f.show();
    ASSERT_EQ(f.cdsBT.recordCount(), 2);
    // Exporting belongs to the admin mode, where the same action is triggered by the last test.
    EXPECT_FALSE(f.actExportar->isVisible());
    ASSERT_TRUE(f.cdsBT.locate(QStringLiteral("BeneficioTipoID"), alimentacao));
    // The count is a calculated field of the current row, hence the locate just before it.
    EXPECT_EQ(f.cdsBT.value(QStringLiteral("calcQtdBeneficio")).toInt(), 2);

    // A type needs a title; a saved one is found again and its benefits listed.
    f.actNovoTipo->trigger();
    f.actSalvarTipo->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar titulo."));
    // A refused save keeps the new row in edit, which is what lets the title be filled in and the
    // same row saved again.
    EXPECT_TRUE(f.cdsBT.isEditing());
    f.cdsBT.setValue(QStringLiteral("Titulo"), QStringLiteral("Transporte"));
    f.actSalvarTipo->trigger();
    EXPECT_FALSE(f.cdsBT.isEditing());
    // After the save the cursor must stand on the new type, not on the first row of the reloaded
    // list.
    EXPECT_EQ(f.cdsBT.value(QStringLiteral("Titulo")).toString(), QStringLiteral("Transporte"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from BeneficioTipo where Titulo = 'Transporte' and EmpresaID = :e"), {{"e", empresa}}), 1);
}

TEST_F(FormulariosBeneficio, BenefitSaveChecksOneCasePerMessage)
{
    // An invalid QVariant, used to leave a field without a value.
    const QVariant vazio;
    // Each refused case breaks one rule and keeps the other fields valid, so its message can come
    // from that check alone. The name of two spaces shows that blanks count as no name.
    const struct {
        const char* caso;
        QVariant tipoValor, nome, custo, desconto, valorDesconto;
        const char* mensagem; // empty: saved
    } casos[] = {
        {"tipo de valor inválido", "Anual", "Vale", 10.0, 5.0, vazio, "Necessário selecionar um valor válido para tipo de valor."},
        {"sem nome", "Mensal", "  ", 10.0, 5.0, vazio, "Necessário informar um nome."},
        {"sem custo", "Mensal", "Vale", vazio, 5.0, vazio, "Necessário informar um custo para empresa."},
        {"custo negativo", "Mensal", "Vale", -1.0, 5.0, vazio, "Necessário informar um custo para a empresa maior que zero."},
        {"sem desconto algum", "Diário", "Vale", 10.0, vazio, vazio, "Necessário informar uma % de desconto ou um valor de desconto."},
        {"os dois descontos", "Mensal", "Vale", 10.0, 5.0, 20.0,
         "Só é possível preencher uma % de desconto ou um valor de desconto, remova um dos valores."},
        {"percentual negativo", "Mensal", "Vale", 10.0, -5.0, vazio, "Necessário informar uma % de desconto maior que zero."},
        {"valor negativo", "Mensal", "Vale", 10.0, vazio, -2.0, "Necessário informar um valor de desconto maior que zero."},
        {"custo 0 e desconto 0 %", "Mensal", "Vale Zero", 0.0, 0.0, vazio, ""},
        {"diário com valor fixo", "Diário", "Vale Diário", 12.5, vazio, 3.25, ""},
    };
    MensagemScript script;
    // One register serves all the cases, so each must leave the dataset out of edit for the next.
    auto f = abreRegistro(alimentacao);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // ultima() would otherwise still return the message of the case before.
        script.limpa();
        f->actNovoBeneficio->trigger();
        ASSERT_TRUE(f->cdsB.isEditing());
        f->cdsB.setValue(QStringLiteral("TipoValor"), c.tipoValor);
        f->cdsB.setValue(QStringLiteral("Nome"), c.nome);
        f->cdsB.setValue(QStringLiteral("CustoEmpresa"), c.custo);
        f->cdsB.setValue(QStringLiteral("Desconto"), c.desconto);
        f->cdsB.setValue(QStringLiteral("ValorDesconto"), c.valorDesconto);
        f->actSalvarBeneficio->trigger();
        if (*c.mensagem) {
            ASSERT_FALSE(script.vazio());
            EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
            EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.mensagem));
            EXPECT_TRUE(f->cdsB.isEditing());
            EXPECT_EQ(f->pgcBeneficio->currentWidget(), f->tabBeneficio);
            // Discards the refused row; without this the next case would begin with a row still in
            // edit.
            f->actCancelarBeneficio->trigger();
        } else {
            // Cost 0 with a percentage of 0 ends up here: the number checks refuse values below
            // zero, and a zero percentage counts as a deduction given.
            EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
            EXPECT_FALSE(f->cdsB.isEditing());
            EXPECT_EQ(conta(QStringLiteral("select count(*) from Beneficio where Nome = :n and BeneficioTipoID = :t"),
                            {{"n", c.nome}, {"t", alimentacao}}),
                      1);
        }
    }
    // Reads the accented value back from the table, since the dataset alone would not show what
    // was stored.
    EXPECT_EQ(db().scalar(QStringLiteral("select TipoValor from Beneficio where Nome = 'Vale Diário'")).toString(),
              QStringLiteral("Diário"));
}

TEST_F(FormulariosBeneficio, HandOffRefusedWhileEmployeesHoldTheBenefit)
{
    // Three starting points: an ordinary benefit in use, a plan in use, and a variable benefit
    // that nobody holds.
    const int vale = criaBeneficio(alimentacao, QStringLiteral("Vale Refeição"));
    daBeneficio(ana, vale);
    const int plano = criaBeneficio(alimentacao, QStringLiteral("Plano Ouro"));
    preco(plano, QStringLiteral("Ouro"), QStringLiteral("Quarto"), 0, 18, "100");
    daBeneficio(ana, plano);
    // With no holder here, the refusal to make it a plan can come only from its month row.
    const int variavel = criaBeneficio(alimentacao, QStringLiteral("Comissão"));
    mes(variavel, 2026, 3);
    MensagemScript script;
    auto f = abreRegistro(alimentacao);

    const struct {
        int beneficio;
        QAction* acao;
        const char* mensagem;
    } casos[] = {
        {vale, f->actConfigurarPlanoSaude,
         "Impossível transformar benefício em plano de saúde, pois já existem colaboradores utilizando este benefício."},
        {vale, f->actBeneficioVariavel,
         "Impossível transformar benefício varíavel, pois já existem colaboradores utilizando este benefício."},
        {plano, f->actBeneficioVariavel, "Impossível transformar benefício em varíavel."},
        {variavel, f->actConfigurarPlanoSaude, "Impossível transformar benefício em plano de saúde."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        script.limpa();
        // The actions work on the current benefit, so the cursor decides which case is being
        // tried.
        ASSERT_TRUE(f->cdsB.locate(QStringLiteral("BeneficioID"), c.beneficio));
        // A screen opened by mistake is closed at once, and counted.
        bool abriuTela = false;
        // If a screen did open, trigger() would not return until it closed. The timer then fires
        // inside that screen's event loop and closes it, so a failure is reported instead of
        // hanging the run.
        QTimer guarda;
        guarda.setSingleShot(true);
        QObject::connect(&guarda, &QTimer::timeout, [&] {
            // These pointers are set while their screens are open and null otherwise, so they
            // serve to find a screen the test did not create.
            for (QDialog* d : std::initializer_list<QDialog*>{frmPlanoSaude, frmBeneficioVariavel})
                if (d) {
                    abriuTela = true;
                    // The qualified call skips an overriding reject(), which in the month screen
                    // can run the save checks and keep it open.
                    d->QDialog::reject();
                }
        });
        // Being local to the loop, a timer that never fired dies with its case and cannot close a
        // screen opened later.
        guarda.start(0);
        c.acao->trigger();
        EXPECT_FALSE(abriuTela);
        ASSERT_FALSE(script.vazio());
        EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(frmPlanoSaude);
        // The refusal must also leave no trace of a conversion under way.
        EXPECT_FALSE(f->NovoPlanoSaude);
    }

    // A plan already held by people may be configured again: its price table opens.
    script.limpa();
    ASSERT_TRUE(f->cdsB.locate(QStringLiteral("BeneficioID"), plano));
    bool abriu = false;
    // Queued before the trigger, which returns only after the price table has been accepted.
    QTimer::singleShot(0, [&] {
        // Checks the screen and the benefit it opened on, since the table of another benefit would
        // also count as open.
        abriu = frmPlanoSaude && frmPlanoSaude->vBeneficioID == plano;
        if (frmPlanoSaude)
            frmPlanoSaude->accept();
    });
    f->actConfigurarPlanoSaude->trigger();
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
}

TEST_F(FormulariosBeneficio, ANewBenefitBecomesAPlanAndLosesItsMoneyColumns)
{
    MensagemScript script;
    auto f = abreRegistro(saude);
    f->actNovoBeneficio->trigger();
    f->cdsB.setValue(QStringLiteral("Nome"), QStringLiteral("Plano Bronze"));
    f->cdsB.setValue(QStringLiteral("CustoEmpresa"), 99.0); // no deduction: the checks would refuse it
    // Runs while the price table is open, acting as the user who adds a price there and confirms.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(frmPlanoSaude);
        // A price given there makes the benefit a plan.
        preco(frmPlanoSaude->vBeneficioID, QStringLiteral("Bronze"), QStringLiteral("Enfermaria"), 0, 18, "350.5");
        frmPlanoSaude->accept();
    });
    // The hand-off stores the unfinished benefit without the ordinary deduction check, because the
    // price needs a BeneficioID to hang on.
    f->actConfigurarPlanoSaude->trigger();
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
    const int id = db().scalar(QStringLiteral("select BeneficioID from Beneficio where Nome = 'Plano Bronze'")).toInt();
    // A name that was not found converts to 0, so this stops the test before the checks on a
    // missing benefit.
    ASSERT_GT(id, 0);
    EXPECT_TRUE(f->EhPlanoSaude(id));
    // The 99 typed above must be gone: for a plan the amounts stand in the price rows.
    EXPECT_TRUE(db().scalar(QStringLiteral("select CustoEmpresa from Beneficio where BeneficioID = :id"), {{"id", id}}).isNull());
    // The grid's dataset must know about the new plan too, not just the table.
    ASSERT_TRUE(f->cdsB.locate(QStringLiteral("BeneficioID"), id));
    EXPECT_TRUE(f->cdsB.value(QStringLiteral("calcPlanoSaude")).toBool());
}

TEST_F(FormulariosBeneficio, DeletedBenefitIsSentOnLeavingTheTypeOrOnClosing)
{
    const int vale = criaBeneficio(alimentacao, QStringLiteral("Vale Refeição"));
    const int cesta = criaBeneficio(alimentacao, QStringLiteral("Cesta"));
    // Asks the table, not the form's dataset, which is how a delete still waiting is told from one
    // already sent.
    const auto existe = [this](int id) {
        return conta(QStringLiteral("select count(*) from Beneficio where BeneficioID = :id"), {{"id", id}}) == 1;
    };
    MensagemScript script;
    {
        auto f = abreRegistro(alimentacao);
        ASSERT_TRUE(f->cdsB.locate(QStringLiteral("BeneficioID"), vale));
        // The question is answered inside trigger(), so the reply has to be waiting before it.
        script.responde(true);
        f->actExcluirBeneficio->trigger();
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o benefício selecionado?"));
        EXPECT_TRUE(existe(vale)); // waits
        // Moving the type cursor is the event that sends the waiting delete.
        ASSERT_TRUE(f->cdsBT.locate(QStringLiteral("BeneficioTipoID"), saude));
        EXPECT_FALSE(existe(vale));

        // Back to the first type for the second route: this time no other type is visited and
        // closing has to send the delete.
        ASSERT_TRUE(f->cdsBT.locate(QStringLiteral("BeneficioTipoID"), alimentacao));
        ASSERT_TRUE(f->cdsB.locate(QStringLiteral("BeneficioID"), cesta));
        script.responde(true);
        f->actExcluirBeneficio->trigger();
        EXPECT_TRUE(existe(cesta));
        EXPECT_TRUE(f->close());
    }
    // Read after the block, when the form has been closed and destroyed.
    EXPECT_FALSE(existe(cesta));
}

TEST_F(FormulariosBeneficio, TypeWithBenefitsIsNotDeleted)
{
    criaBeneficio(alimentacao, QStringLiteral("Vale"));
    MensagemScript script;
    TfrmBeneficio f(nullptr, false);
    f.show();
    ASSERT_TRUE(f.cdsBT.locate(QStringLiteral("BeneficioTipoID"), alimentacao));
    // No reply is queued here: the refusal comes before any question.
    f.actExcluirTipo->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível excluir o tipo de benefício, pois ele possui benefícios cadastrados."));
    ASSERT_TRUE(f.cdsBT.locate(QStringLiteral("BeneficioTipoID"), saude));
    script.responde(true);
    f.actExcluirTipo->trigger();
    // The confirmed delete is still waiting at this point; the type leaves the table when the form
    // closes.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from BeneficioTipo where BeneficioTipoID = :id"), {{"id", saude}}), 1);
    EXPECT_TRUE(f.close());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from BeneficioTipo where BeneficioTipoID = :id"), {{"id", saude}}), 0);
}

TEST_F(FormulariosBeneficio, PriceInsertChecks)
{
    const int plano = criaBeneficio(saude, QStringLiteral("Plano Ouro"));
    // The price that the repeated case runs into.
    preco(plano, QStringLiteral("Ouro"), QStringLiteral("Quarto"), 0, 18, "200");
    // Has no prices, so the same plan, accommodation and band can be entered here: a repetition is
    // judged within one benefit.
    const int outro = criaBeneficio(saude, QStringLiteral("Plano Prata"));
    // The repeated case offers 100 where 200 is stored, so the price takes no part in the
    // comparison. A band needs its end above its start: 18 to 18 and 19 to 0 are both refused.
    const struct {
        const char* caso;
        int beneficio;
        const char *plano, *acomodacao, *de, *ate, *valor;
        const char* mensagem;
    } casos[] = {
        {"sem plano", plano, "", "Quarto", "0", "18", "100", "Necessário informar um Plano."},
        {"sem acomodação", plano, "Ouro", "", "0", "18", "100", "Necessário informar uma Acomodação."},
        {"valor zero", plano, "Ouro", "Enfermaria", "0", "18", "0", "Necessário informar um Valor para o Plano."},
        {"faixa 18 a 18", plano, "Ouro", "Enfermaria", "18", "18", "100", "Necessário informar uma Idade Final válida."},
        {"faixa 19 a 0", plano, "Ouro", "Enfermaria", "19", "0", "100", "Necessário informar uma Idade Final válida."},
        {"repetido", plano, "Ouro", "Quarto", "0", "18", "100", "Impossível inserir, poís ja existe um plano com os mesmos valores."},
        {"mesmos valores em outro benefício", outro, "Ouro", "Quarto", "0", "18", "350,5", ""},
        {"faixa 0 a 18 nova", plano, "Ouro", "Enfermaria", "0", "18", "350,5", ""},
    };
    MensagemScript script;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        script.limpa();
        // A new screen for each case, so nothing typed or selected carries over.
        TfrmPlanoSaude tela(nullptr, c.beneficio);
        bool atualizar = false;
        QTimer::singleShot(0, [&] {
            // The insert dialog is a child of the screen and is found by its type, as the test
            // never receives a pointer to it.
            auto* dialogo = tela.findChild<TfrmPlanoSaudeInserir*>();
            ASSERT_TRUE(dialogo);
            dialogo->cmbPlano->setCurrentText(QString::fromUtf8(c.plano));
            dialogo->cmbAcomodacao->setCurrentText(QString::fromUtf8(c.acomodacao));
            for (auto [edit, texto] : {std::pair{dialogo->edtIdadeInicio, c.de}, {dialogo->edtIdadeFim, c.ate}, {dialogo->edtValor, c.valor}}) {
                // Selecting the text first makes the typed characters replace what the field
                // already holds.
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromUtf8(texto));
            }
            QTest::mouseClick(dialogo->btnInserir, Qt::LeftButton);
            // Copied out while the dialog exists; it is not touched again once trigger() has
            // returned.
            atualizar = dialogo->Atualizar;
            // A refused insert leaves the dialog open, and trigger() would then wait for ever.
            if (dialogo->isVisible())
                dialogo->QDialog::reject();
        });
        tela.actNovoPlano->trigger();
        // The flag must be true exactly when the case carries no message.
        EXPECT_EQ(atualizar, !*c.mensagem);
        // Neither a refusal nor a save may leave the price dataset in edit.
        EXPECT_FALSE(tela.cdsPS.isEditing());
        if (*c.mensagem) {
            ASSERT_FALSE(script.vazio());
            EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.mensagem));
        } else {
            EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
        }
    }
    // The new price shows under its plan and accommodation.
    TfrmPlanoSaude tela(nullptr, plano);
    // The first two columns are the band and its key, so prices start at 2. An unknown plan gives
    // -1, hence column 1, which the assertion below stops.
    const int coluna = 2 + int(tela.cdsPSExibe.planos().indexOf(QStringLiteral("Ouro - Enfermaria")));
    ASSERT_GE(coluna, 2);
    // Row 0 is the band from 0 to 18, where the last case stored its 350,5.
    EXPECT_EQ(tela.cdsPSExibe.texto(0, coluna), QStringLiteral("R$ 350,50"));
}

TEST_F(FormulariosBeneficio, PriceIsDeletedByItsKey)
{
    const int plano = criaBeneficio(saude, QStringLiteral("Plano"));
    const int a = preco(plano, QStringLiteral("Ouro"), QStringLiteral("Quarto"), 0, 18, "150.1234");
    // Same band, accommodation and price as the gold row, so nothing but the plan and the key
    // separates them.
    const int b = preco(plano, QStringLiteral("Prata"), QStringLiteral("Quarto"), 0, 18, "150.1234");
    const int usado = preco(plano, QStringLiteral("Bronze"), QStringLiteral("Quarto"), 0, 18, "90");
    // Creates the band from 19 to 23, in which the other two plans have no price.
    preco(plano, QStringLiteral("Bronze"), QStringLiteral("Quarto"), 19, 23, "95");
    // Ana holds the benefit through this price. Another price of the same benefit is deleted
    // further down, so what blocks a delete is the price in use, not the benefit.
    db().insertReturningId(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
                           {{"ColaboradorID", ana}, {"BeneficioID", plano}, {"PlanoSaudeID", usado}, {"TipoValor", QStringLiteral("Mensal")},
                            {"CustoEmpresa", valor("90")}});
    MensagemScript script;
    TfrmPlanoSaude tela(nullptr, plano);
    const auto coluna = [&](const char* nome) { return 2 + int(tela.cdsPSExibe.planos().indexOf(QString::fromLatin1(nome))); };
    // The action takes the price from the grid's current cell, so moving it is the same as a
    // user's click.
    const auto seleciona = [&](int linha, int col) { tela.dbgPlanoSaude->setCurrentIndex(tela.cdsPSExibe.index(linha, col)); };

    // Column 0 is the age band and holds no price.
    seleciona(0, 0);
    tela.actExcluir->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Selecione um plano para excluir."));
    seleciona(1, coluna("Ouro - Quarto")); // 19 a 23 has no Ouro price
    tela.actExcluir->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Selecione um plano para excluir."));
    seleciona(0, coluna("Bronze - Quarto"));
    // Refused without a question, so no reply needs to be queued.
    tela.actExcluir->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível excluír pois existe colaborador vínculado ao plano."));

    // Two plans of one band at the same price: the one chosen goes, the other stays.
    seleciona(0, coluna("Prata - Quarto"));
    script.responde(true);
    tela.actExcluir->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o plano \"Prata - Quarto\" de idade de 00 a 18?"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from PlanoSaude where PlanoSaudeID = :id"), {{"id", b}}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from PlanoSaude where PlanoSaudeID = :id"), {{"id", a}}), 1);
    // That was the silver plan's single price, so its whole column has to disappear.
    EXPECT_EQ(tela.cdsPSExibe.planos().indexOf(QStringLiteral("Prata - Quarto")), -1);
}

TEST_F(FormulariosBeneficio, SaveAndCancelOfThePlan)
{
    const int vazio = criaBeneficio(saude, QStringLiteral("x"));
    // Blanks the name so that the screen opens with no title to save.
    db().execute(QStringLiteral("update Beneficio set Nome = '' where BeneficioID = :id"), {{"id", vazio}});
    MensagemScript script;
    {
        TfrmPlanoSaude tela(nullptr, vazio);
        // A refused save leaves the screen open, so the same one is completed step by step until
        // it is accepted.
        QTest::mouseClick(tela.btnSalvarSair, Qt::LeftButton);
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário preencher o título do Plano de Saúde."));
        QTest::keyClicks(tela.edtNome, QStringLiteral("Plano Novo"));
        QTest::mouseClick(tela.btnSalvarSair, Qt::LeftButton);
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário preencher o número de Vidas/Beneficiários do Plano de Saúde."));
        QTest::keyClicks(tela.edtVidasInicio, QStringLiteral("30"));
        // A start of 30 with an end of 10 is accepted: the save asks for the numbers and does not
        // compare them.
        QTest::keyClicks(tela.edtVidasFim, QStringLiteral("10"));
        QTest::mouseClick(tela.btnSalvarSair, Qt::LeftButton);
        EXPECT_EQ(tela.result(), QDialog::Accepted);
    }
    EXPECT_EQ(db().scalar(QStringLiteral("select VidasFim from Beneficio where BeneficioID = :id"), {{"id", vazio}}).toInt(), 10);

    // Cancelling a benefit with neither name nor prices deletes it.
    const int largado = criaBeneficio(saude, QStringLiteral("y"));
    // A single space counts as having no name, which together with the missing prices meets the
    // condition for the delete.
    db().execute(QStringLiteral("update Beneficio set Nome = ' ' where BeneficioID = :id"), {{"id", largado}});
    {
        TfrmPlanoSaude tela(nullptr, largado);
        // Cancelling asks first, and the delete follows from this yes.
        script.responde(true);
        QTest::mouseClick(tela.btnCancelar, Qt::LeftButton);
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Deseja realmente cancelar?"));
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Beneficio where BeneficioID = :id"), {{"id", largado}}), 0);
    // The benefit saved above has no prices either but does have a name, and it must survive the
    // cancel of another.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Beneficio where BeneficioID = :id"), {{"id", vazio}}), 1);
}

TEST_F(FormulariosBeneficio, VariableMonthChecksAndOneRowPerMonth)
{
    const int variavel = criaBeneficio(alimentacao, QStringLiteral("Comissão"));
    // Occupies March 2026, the month that the repeated case tries to use again.
    mes(variavel, 2026, 3);
    const QVariant vazio;
    // The repeated case is valid in everything but its month. March 2025 passes because the year
    // is part of the comparison, and April shows that a cost of 0 is accepted.
    const struct {
        const char* caso;
        QVariant mes, ano, custo, desconto, valor;
        const char* mensagem;
    } casos[] = {
        {"mês 13", 13, 2026, 10.0, 5.0, vazio, "Favor informar um mês válido."},
        {"mês 0", 0, 2026, 10.0, 5.0, vazio, "Favor informar um mês válido."},
        {"ano 0", 4, 0, 10.0, 5.0, vazio, "Favor informar um Ano válido."},
        {"sem custo", 4, 2026, vazio, 5.0, vazio, "Necessário informar um custo para empresa."},
        {"custo negativo", 4, 2026, -1.0, 5.0, vazio, "Necessário informar um custo para a empresa maior que zero."},
        {"sem desconto", 4, 2026, 10.0, vazio, vazio, "Necessário informar uma % de desconto ou um valor de desconto."},
        {"dois descontos", 4, 2026, 10.0, 5.0, 3.0,
         "Só é possível preencher uma % de desconto ou um valor de desconto, remova um dos valores."},
        {"percentual negativo", 4, 2026, 10.0, -5.0, vazio, "Necessário informar uma % de desconto maior que zero."},
        {"valor negativo", 4, 2026, 10.0, vazio, -3.0, "Necessário informar um valor de desconto maior que zero."},
        {"março repetido", 3, 2026, 10.0, 5.0, vazio, "Impossível salvar, pois já existe um valor para o mês 03/2026 neste benefício."},
        {"abril", 4, 2026, 0.0, vazio, 12.5, ""},
        {"março de outro ano", 3, 2025, 10.0, 5.0, vazio, ""},
    };
    MensagemScript script;
    // The false opens the screen to edit the months of this one benefit, with no employee to
    // select for.
    TfrmBeneficioVariavel tela(nullptr, variavel, false);
    EXPECT_FALSE(tela.btnSelecionar->isVisible());
    EXPECT_EQ(tela.edtNome->text(), QStringLiteral("Comissão"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        script.limpa();
        tela.actNovo->trigger();
        // Every field is set in every case, so an empty value also clears whatever the new row was
        // given as a default.
        for (auto [campo, v] : {std::pair{"Mes", c.mes}, {"Ano", c.ano}, {"CustoEmpresa", c.custo}, {"Desconto", c.desconto},
                                {"ValorDesconto", c.valor}})
            tela.cdsBV.setValue(QString::fromLatin1(campo), v);
        tela.actSalvar->trigger();
        if (*c.mensagem) {
            ASSERT_FALSE(script.vazio());
            EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.mensagem));
            EXPECT_TRUE(tela.cdsBV.isEditing());
            // Leaves edit so that the next case can start a row of its own.
            tela.actCancelar->trigger();
        } else {
            EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
            EXPECT_FALSE(tela.cdsBV.isEditing());
        }
    }
    // Three rows: the March 2026 written at the start, then April 2026 and March 2025 from the two
    // accepted cases.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from BeneficioVariavel where BeneficioID = :b"), {{"b", variavel}}), 3);

    // Closing with a half-typed row runs the checks and stays open when refused.
    tela.actNovo->trigger();
    tela.cdsBV.setValue(QStringLiteral("Mes"), 14);
    script.limpa();
    tela.reject();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Favor informar um mês válido."));
    // The row is still there to be corrected, so the refusal to close lost nothing.
    EXPECT_TRUE(tela.cdsBV.isEditing());
    // Drops the half-typed row before the screen goes out of scope.
    tela.actCancelar->trigger();
}

TEST_F(FormulariosBeneficio, SelectionModeGivesTheBenefitToTheEmployee)
{
    const int variavel = criaBeneficio(alimentacao, QStringLiteral("Comissão"));
    // The earlier of the two months is current when the screen opens, so its key is the one
    // expected on the employee's row.
    const int abril = mes(variavel, 2026, 4);
    mes(variavel, 2026, 5);
    criaBeneficio(alimentacao, QStringLiteral("Vale Fixo")); // not variable: not listed
    MensagemScript script;
    // With 0 no single benefit is fixed and the variable ones are listed; the last argument is the
    // employee who receives the choice.
    TfrmBeneficioVariavel tela(nullptr, 0, true, ana);
    // The screen is not shown in this test, so isVisible() would be false whatever the mode.
    EXPECT_TRUE(tela.btnSelecionar->isVisibleTo(&tela));
    ASSERT_EQ(tela.cdsB.recordCount(), 1);
    EXPECT_EQ(tela.cdsBV.recordCount(), 2);
    // One reply for two messages: the first is a question, the second merely reports the success.
    script.responde(true);
    QTest::mouseClick(tela.btnSelecionar, Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.mostradas()[0].texto,
              QStringLiteral("Confirma a seleção do Benefício \"Comissão\" para o Colaborador \"Ana Souza\"?"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Inserido com sucesso!"));
    const auto linhas = db().records(QStringLiteral("select BeneficioID, Obs, TipoValor, BeneficioVariavelID, CustoEmpresa "
                                                    "from ColaboradorBeneficio where ColaboradorID = :c"),
                                     {{"c", ana}});
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].value(0).toInt(), variavel);
    // The benefit's name is copied into the row's note.
    EXPECT_EQ(linhas[0].value(1).toString(), QStringLiteral("Comissão"));
    EXPECT_EQ(linhas[0].value(2).toString(), QStringLiteral("Mensal"));
    EXPECT_EQ(linhas[0].value(3).toInt(), abril);
    // The cost is not copied: the row points to the month, which holds the 150.
    EXPECT_TRUE(linhas[0].value(4).isNull());
}

TEST_F(FormulariosBeneficio, SurveyPanelShares)
{
    const int outra = criaEmpresa(QStringLiteral("Terceira"));
    // These two companies form the base of the percentages, as both have reached stage 4.
    for (int e : {gemea, outra})
        db().execute(QStringLiteral("insert into UsuarioPCWeb (EmpresaID, md5config, Etapa) values (:e, 1, 4)"), {{"e", e}});
    // The session company stands at stage 3, so neither the company nor its answer counts.
    db().execute(QStringLiteral("insert into UsuarioPCWeb (EmpresaID, md5config, Etapa) values (:e, 1, 3)"), {{"e", empresa}});
    // Worked out over two companies: transport has 2 of 2, so 100 %; lunch has 1 of 2, as the
    // other answer is not visible, so 50 %. Interest in adopting also has 1 of 2 and goes to its
    // own label, not into the ranking.
    const struct {
        int empresa;
        const char* beneficio;
        int visivel;
    } respostas[] = {
        {gemea, "Vale Transporte", 1},  {outra, "Vale Transporte", 1}, {gemea, "Almo&ccedil;o", 1},
        {outra, "Almo&ccedil;o", 0},    {outra, "Interesse em Implantar", 1}, {empresa, "Lanche", 1},
    };
    for (const auto& r : respostas)
        db().execute(QStringLiteral("insert into PesquisaSalarioBeneficio (EmpresaID, Beneficio, Visible) values (:e, :b, :v)"),
                     {{"e", r.empresa}, {"b", QString::fromUtf8(r.beneficio)}, {"v", r.visivel}});
    TfrmBeneficio f(nullptr, false);
    f.show();
    f.actResultadoPesquisa->trigger();
    ASSERT_TRUE(f.pnResultado->isVisible());
    EXPECT_EQ(f.lblInteresse->text(), QStringLiteral("50,00 % "));
    EXPECT_EQ(f.lblPesquisaNome[0]->text(), QStringLiteral("Vale Transporte"));
    EXPECT_EQ(f.lblPesquisaValor[0]->text(), QStringLiteral("100,00 % "));
    // The name is stored with an HTML entity and must be shown decoded.
    EXPECT_EQ(f.lblPesquisaNome[1]->text(), QStringLiteral("Almoço"));
    EXPECT_EQ(f.lblPesquisaValor[1]->text(), QStringLiteral("50,00 % "));
    // The one answer left is Lanche, from the company outside the base, so the third place stays
    // at zero.
    EXPECT_EQ(f.lblPesquisaValor[2]->text(), QStringLiteral("0 %"));
    // The same action opens and closes the panel.
    f.actResultadoPesquisa->trigger();
    EXPECT_FALSE(f.pnResultado->isVisible());
}

TEST_F(FormulariosBeneficio, AccessLevelOneLeavesOnlyReading)
{
    const int grupo = int(db().insertReturningId(QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"),
                                                 {{"EmpresaID", empresa}, {"Grupo", QStringLiteral("Leitura")}}));
    // The item comes with the fresh database; the assertion stops the test if it is not there,
    // before a rule is written for item 0.
    const int item = db().scalar(QStringLiteral("select ItemID from Item where FormularioPai = 'frmBeneficio'")).toInt();
    ASSERT_GT(item, 0);
    db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, :i, 1)"),
                 {{"g", grupo}, {"i", item}});
    // Set before the form is built, so that the form meets the restricted group from the start.
    modulo().GrupoAcessoID = grupo;
    TfrmBeneficio f(nullptr, false);
    f.show();
    for (QAction* a : {f.actNovoTipo, f.actSalvarTipo, f.actExcluirTipo, f.actCancelarTipo, f.actNovoBeneficio,
                       f.actExcluirBeneficio, f.actAgregarDesagregar})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    EXPECT_TRUE(f.actFechar->isVisible());
    // Opening the price table and closing the form remain possible at this level.
    EXPECT_TRUE(f.actConfigurarPlanoSaude->isVisible());
    // Hiding the actions would not stop typing in the grid, so the dataset itself must refuse
    // edits.
    EXPECT_TRUE(f.cdsB.readOnly());
}

TEST_F(FormulariosBeneficio, MoneyColumnsOfPlansArePaintedAndTheValueKindIsPicked)
{
    const int plano = criaBeneficio(alimentacao, QStringLiteral("Plano"));
    preco(plano, QStringLiteral("Ouro"), QStringLiteral("Quarto"), 0, 18, "100");
    const int vale = criaBeneficio(alimentacao, QStringLiteral("Vale"));
    auto f = abreRegistro(alimentacao);
    auto* modelo = f->dbgBeneficio->dataSetModel();
    // Columns are found by field name, so the test does not depend on their order in the grid.
    const int custo = modelo->columnOfField(QStringLiteral("CustoEmpresa"));
    const int nome = modelo->columnOfField(QStringLiteral("Nome"));
    ASSERT_TRUE(f->cdsB.locate(QStringLiteral("BeneficioID"), plano));
    // Kept in a variable because the cursor moves on to the other benefit below.
    const int linhaPlano = f->cdsB.currentRow();
    // The colour marks a plan's money cells. The name in the same row and the cost of an ordinary
    // benefit must both be without it.
    EXPECT_EQ(modelo->index(linhaPlano, custo).data(Qt::BackgroundRole).value<QColor>(), QColor(9, 60, 179));
    EXPECT_NE(modelo->index(linhaPlano, nome).data(Qt::BackgroundRole).value<QColor>(), QColor(9, 60, 179));
    ASSERT_TRUE(f->cdsB.locate(QStringLiteral("BeneficioID"), vale));
    EXPECT_NE(modelo->index(f->cdsB.currentRow(), custo).data(Qt::BackgroundRole).value<QColor>(), QColor(9, 60, 179));

    const int coluna = modelo->columnOfField(QStringLiteral("TipoValor"));
    const QModelIndex celula = modelo->index(f->cdsB.currentRow(), coluna);
    auto* delegado = f->dbgBeneficio->itemDelegateForColumn(coluna);
    ASSERT_TRUE(delegado);
    // Asks the delegate for its editor directly, with no mouse or focus needed. Declared after the
    // form, it is destroyed before the viewport that is its parent.
    std::unique_ptr<QWidget> editor(delegado->createEditor(f->dbgBeneficio->viewport(), {}, celula));
    auto* lista = qobject_cast<QComboBox*>(editor.get());
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->itemText(1), QStringLiteral("Diário"));
    lista->setCurrentIndex(1);
    // Writes the choice through the model, and the check below finds it in the dataset's current
    // row.
    delegado->setModelData(lista, modelo, celula);
    EXPECT_EQ(f->cdsB.value(QStringLiteral("TipoValor")).toString(), QStringLiteral("Diário"));
}

TEST_F(FormulariosBeneficio, AdminModeExportsStandardTypesToACompany)
{
    // A standard type is one without a company. The note is there to show that the copy takes more
    // than the title.
    db().execute(QStringLiteral("insert into BeneficioTipo (EmpresaID, Titulo, Obs) values (null, 'Padrão Saúde', 'nota')"));
    db().execute(QStringLiteral("insert into BeneficioTipo (EmpresaID, Titulo) values (null, 'Padrão Transporte')"));
    MensagemScript script;
    TfrmBeneficio f(nullptr, true);
    f.show();
    // The two standard types alone; with the company's own there would be four.
    EXPECT_EQ(f.cdsBT.recordCount(), 2);
    EXPECT_FALSE(f.pgcBeneficio->isTabVisible(f.pgcBeneficio->indexOf(f.tabBeneficio)));
    bool exportou = false;
    QTimer::singleShot(0, [&] {
        auto* dialogo = f.findChild<TfrmBeneficioExportar*>();
        ASSERT_TRUE(dialogo);
        // The first click has nothing ticked, so it must be refused and leave the dialog open for
        // the second.
        QTest::mouseClick(dialogo->btnExportar, Qt::LeftButton);
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível exportar, poís não há nenhum tipo de benefício selecionado."));
        // The entries carry the company id as their data, so the choice does not depend on the
        // order of names.
        dialogo->dblkEmpresa->setCurrentIndex(dialogo->dblkEmpresa->findData(gemea));
        // The first item is the standard type with the note, which the final query looks for.
        dialogo->chklTipos->item(0)->setCheckState(Qt::Checked);
        script.responde(true);  // export
        script.responde(false); // no other company
        QTest::mouseClick(dialogo->btnExportar, Qt::LeftButton);
        exportou = dialogo->result() == QDialog::Accepted;
        // If the export failed the dialog would still be open, and trigger() would never return.
        if (dialogo->isVisible())
            dialogo->reject();
    });
    f.actExportar->trigger();
    EXPECT_TRUE(exportou);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from BeneficioTipo where EmpresaID = :e and Titulo = 'Padrão Saúde' and Obs = 'nota'"),
                    {{"e", gemea}}),
              1);
    // The session company keeps the two types from SetUp: the export wrote to the chosen company
    // and not here.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from BeneficioTipo where EmpresaID = :e"), {{"e", empresa}}), 2);
}
