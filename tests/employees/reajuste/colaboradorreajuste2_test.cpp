// The single salary adjustment dialog, driven as a user would: typing, choosing, answering.
#include "support/EmpresaGemea.h"
#include "support/Interacao.h"

#include "employees/reajuste/ufrmColaboradorReajuste2.h"
#include "platform/ui/Mensagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTest>

using kvtest::EmpresaGemeaTest;
using platform::Money;
using platform::ui::MensagemScript;

namespace {

// Prepares a job with three career steps on which each test places a person with a chosen salary.
// The dialog is then driven through its widgets, with the answers to its questions queued
// beforehand, and the outcome is read from the widgets and the database.
class ReajusteUmColaborador : public EmpresaGemeaTest {
protected:
    void SetUp() override
    {
        // The base class comes first because the inserts below need its database and company 1.
        EmpresaGemeaTest::SetUp();
        const qint64 familia = ins("Familia", "FamiliaID", {{"EmpresaID", 1}, {"Familia", "Produção"}, {"flag_Exibir", 1}});
        // Stored before the steps are created, since passo reads titulo for the job each step
        // belongs to.
        titulo = ins("Titulo", "TituloID", {{"EmpresaID", 1}, {"FamiliaID", familia}, {"Titulo", "Vidraceiro"}, {"Ocultar", 0}});
        // Ordem falls as the salary rises: 3 is the lowest step and 1 the top. Neighbouring bands
        // share their limit, so 1500 closes "Vidraceiro I" and opens "Vidraceiro II".
        passo3 = passo("Vidraceiro I", "1000", "1500", 3);
        passo2 = passo("Vidraceiro II", "1500", "2000", 2);
        passo1 = passo("Vidraceiro III", "2000", "2500", 1);
    }

    // Both companies are named "Empresa".
    platform::db::Params colunasEmpresa(bool) const override { return {{QStringLiteral("NomeFantasia"), QStringLiteral("Empresa")}}; }

    qint64 ins(const QString& tabela, const QString& chave, const platform::db::Params& v)
    {
        return db().insertReturningId(tabela, chave, v);
    }

    qint64 passo(const char* nome, const char* inicio, const char* fim, int ordem)
    {
        return ins("TituloPlanoCarreira", "TituloPlanoCarreiraID",
                   {{"TituloID", titulo}, {"Titulo", nome}, {"SalarioInicio", inicio}, {"SalarioFim", fim}, {"Ordem", ordem}});
    }

    // Creates a person on the given step together with an employment period that has no end, which
    // is what the dialog needs to accept an adjustment. tipo is "M" for a monthly and "H" for an
    // hourly salary.
    qint64 pessoa(const char* tipo, const char* salario, qint64 plano)
    {
        const qint64 id = ins("Colaborador", "ColaboradorID",
                              {{"EmpresaID", 1}, {"Nome", "Ana"}, {"TituloID", titulo}, {"TituloPlanoCarreiraID", plano}});
        ins("ColaboradorAdmissaoRescisao", "ColaboradorAdmissaoRescisaoID",
            {{"EmpresaID", 1}, {"ColaboradorID", id}, {"Salario", salario}, {"Tipo", tipo}, {"DataAdmissao", "2024-01-01"},
             {"DataInicioFerias", "2024-01-01"}});
        return id;
    }

    template <class T>
    static T* w(QWidget& f, const char* nome)
    {
        // findChild gives null for an unknown name. Throwing with that name makes the test fail
        // with a readable reason instead of crashing on the first use of the pointer.
        T* o = f.findChild<T*>(QString::fromLatin1(nome));
        if (!o)
            throw std::runtime_error(nome);
        return o;
    }

    // Typed into the field and confirmed with Enter.
    static void digitaNoCampo(QWidget& f, const char* campo, const QString& texto)
    {
        auto* e = w<QLineEdit>(f, campo);
        kvtest::digita(e, texto);
        // Enter is what confirms the value and makes the dialog recalculate the other field.
        QTest::keyClick(e, Qt::Key_Return);
    }

    // Filled by SetUp for each test, as GoogleTest builds a new fixture object every time.
    qint64 titulo = 0, passo1 = 0, passo2 = 0, passo3 = 0;
};

} // namespace

TEST_F(ReajusteUmColaborador, ProposesFivePercentAndConvertsBothWaysToTheCent)
{
    const qint64 ana = pessoa("M", "2000", passo2);
    MensagemScript script;
    TfrmColaboradorReajuste2 f(nullptr, ana);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Reajuste Salarial"));
    // The proposal is 5%, so 2000 becomes 2100.
    EXPECT_EQ(w<QLineEdit>(f, "edtPercent")->text(), QStringLiteral("5,00"));
    EXPECT_EQ(w<QLineEdit>(f, "edtSal")->text(), QStringLiteral("R$ 2.100,00"));
    EXPECT_EQ(w<QLabel>(f, "lblSalarioAtual")->text(), QStringLiteral("R$ 2.000,00"));
    EXPECT_EQ(w<QLabel>(f, "lblPlano")->text(), QStringLiteral("Vidraceiro II"));
    EXPECT_EQ(f.indicador(), IndicadorPlano::Cinza); // "Dissídio" at first

    // From salary to percentage: 2200 over 2000 is a rise of 10%.
    digitaNoCampo(f, "edtSal", "2200");
    EXPECT_EQ(w<QLineEdit>(f, "edtPercent")->text(), QStringLiteral("10,00"));
    EXPECT_EQ(w<QLineEdit>(f, "edtSal")->text(), QStringLiteral("R$ 2.200,00"));
    // From percentage to salary: 7.5% on 2000 gives 2150. A point is accepted as the decimal mark
    // and is shown back as a comma.
    digitaNoCampo(f, "edtPercent", "7.5");
    EXPECT_EQ(w<QLineEdit>(f, "edtPercent")->text(), QStringLiteral("7,50"));
    EXPECT_EQ(f.vSal(), Money::parse("2150").value());

    // A thousands point reads as a decimal mark: refused, the previous value stays.
    digitaNoCampo(f, "edtSal", "1.100,50");
    // Stops the test if no message came, because the next lines read the last one.
    ASSERT_FALSE(script.vazio());
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Informe um sálario válido."));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(f.vSal(), Money::parse("2150").value());
    // An unreadable percentage is refused in the same way, and the field goes back to the last
    // good value.
    digitaNoCampo(f, "edtPercent", "abc");
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Informe uma Porcentagem válida."));
    EXPECT_EQ(w<QLineEdit>(f, "edtPercent")->text(), QStringLiteral("7,50"));
}

TEST_F(ReajusteUmColaborador, TheIndicatorFollowsTheStepLimitAndTheTop)
{
    const qint64 ana = pessoa("M", "1400", passo3);
    MensagemScript script;
    TfrmColaboradorReajuste2 f(nullptr, ana);
    // Leaving "Dissídio" brings the indicator to life. The proposed 5% takes 1400 to 1470, within
    // the step that ends at 1500.
    w<QRadioButton>(f, "rbMeritismo")->click();
    EXPECT_EQ(f.indicador(), IndicadorPlano::Verde); // 1470
    // The limit itself still belongs to the step; one cent more, typed next, turns the indicator
    // red.
    digitaNoCampo(f, "edtSal", "1500");
    EXPECT_EQ(f.indicador(), IndicadorPlano::Verde);
    digitaNoCampo(f, "edtSal", "1500,01");
    EXPECT_EQ(f.indicador(), IndicadorPlano::Vermelho);
    EXPECT_TRUE(w<QLabel>(f, "imgAviso")->toolTip().startsWith(QStringLiteral("Colaborador mudando de plano de carreira")));
    // The salary is still 1500,01, yet the indicator goes grey: with this reason the limit of the
    // step is not considered.
    w<QRadioButton>(f, "rbDissidio")->click();
    EXPECT_EQ(f.indicador(), IndicadorPlano::Cinza);

    // Step 1 ends at 2500 and has no step above it, so going past the limit has a colour of its
    // own instead of the red that announces a change of step.
    const qint64 topo = pessoa("M", "2400", passo1);
    TfrmColaboradorReajuste2 g(nullptr, topo);
    w<QRadioButton>(g, "rbOutros")->click();
    EXPECT_EQ(g.indicador(), IndicadorPlano::Azul); // 2520 above 2500 at the top
}

TEST_F(ReajusteUmColaborador, SwitchingToHourlyAsksOnceAndConverts)
{
    const qint64 ana = pessoa("M", "2200", passo2);
    MensagemScript script;
    TfrmColaboradorReajuste2 f(nullptr, ana);
    // With no rise the salary stays at 2200, so the amount seen after the switch comes from the
    // conversion alone: 2200 a month becomes 10 an hour, a ratio of 220.
    digitaNoCampo(f, "edtPercent", "0");
    // The answer is queued before the click because the question is asked, and answered, while the
    // click is being handled.
    script.responde(false);
    w<QRadioButton>(f, "rbHorista")->click();
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Atualmente o colaborador esta cadastrado como 'Mensalista'\r\rDeseja mesmo torna-lo 'Horista'?"));
    EXPECT_EQ(f.tipoNovo(), QStringLiteral("M"));
    script.responde(true);
    w<QRadioButton>(f, "rbHorista")->click();
    EXPECT_EQ(f.tipoNovo(), QStringLiteral("H"));
    EXPECT_EQ(w<QLineEdit>(f, "edtSal")->text(), QStringLiteral("R$ 10,00"));
    // Remembers how many messages there were, so that going to monthly and back to hourly can be
    // shown to add none.
    const int perguntas = int(script.mostradas().size());
    w<QRadioButton>(f, "rbMensalista")->click();
    w<QRadioButton>(f, "rbHorista")->click();
    EXPECT_EQ(script.mostradas().size(), perguntas); // confirmed once
}

TEST_F(ReajusteUmColaborador, ApplyingPastTheStepMovesThePersonUpAndRecordsEverything)
{
    const qint64 ana = pessoa("M", "1400", passo3);
    MensagemScript script;
    TfrmColaboradorReajuste2 f(nullptr, ana);
    w<QRadioButton>(f, "rbMeritismo")->click();
    // 10% on 1400 gives 1540. That is past 1500, the end of the first step, and inside the band of
    // the second.
    digitaNoCampo(f, "edtPercent", "10");
    // Double quotes, a semicolon and a lone apostrophe have to reach the database unchanged, as
    // the comparison of Obs below checks.
    w<QPlainTextEdit>(f, "mmObs")->setPlainText(QStringLiteral("Promoção \"merecida\"; sem aspas: '"));
    script.responde(true); // apply to "Ana"?
    script.responde(true); // the person moves to another step
    w<QPushButton>(f, "btnAplicar")->click();
    // Two questions and the final message. The test stops here on another number, because the
    // lines below read the messages by position.
    ASSERT_EQ(script.mostradas().size(), 3);
    EXPECT_EQ(script.mostradas()[0].texto, QStringLiteral("Tem certeza que quer aplicar o reajuste no(a) \"Ana\"?"));
    EXPECT_TRUE(script.mostradas()[1].texto.startsWith(QStringLiteral("Com este reajuste o colaborador passará a outro plano")));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Reajuste realizado com sucesso."));
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // Applying touches three tables: the person moves to the new step, the employment period gets
    // the new salary, and a row of history is added.
    EXPECT_EQ(db().scalar("select TituloPlanoCarreiraID from Colaborador where ColaboradorID = :c", {{"c", ana}}).toLongLong(), passo2);
    EXPECT_EQ(Money::fromDatabase(db().scalar("select Salario from ColaboradorAdmissaoRescisao where ColaboradorID = :c", {{"c", ana}})),
              Money::parse("1540"));
    const auto r = db().records("select * from ColaboradorReajuste").first();
    // The reason stored for "Meritismo" is "M"; the contract type "M" given to pessoa is a
    // separate value in another table.
    EXPECT_EQ(r.value("Motivo").toString(), QStringLiteral("M"));
    EXPECT_EQ(r.value("Obs").toString(), QStringLiteral("Promoção \"merecida\"; sem aspas: '"));
    EXPECT_EQ(Money::fromDatabase(r.value("PorcentReajuste")), Money::parse("10"));
    // The history keeps both the step left and the step reached, so the move can be read from it
    // later, when the person's own record holds just the new step.
    EXPECT_EQ(r.value("TituloPlanoCarreiraIDDe").toLongLong(), passo3);
    EXPECT_EQ(r.value("TituloPlanoCarreiraIDPara").toLongLong(), passo2);
}

TEST_F(ReajusteUmColaborador, ANoStopsWithNothingWrittenAndAJobChangeChecksTheStepBand)
{
    const qint64 ana = pessoa("M", "1400", passo3);
    MensagemScript script;
    TfrmColaboradorReajuste2 f(nullptr, ana);
    w<QPushButton>(f, "btnAplicar")->click(); // "No" to the first question
    EXPECT_EQ(db().scalar("select count(*) from ColaboradorReajuste").toInt(), 0);

    // Changing the job: the step list opens on the next higher step; a salary below its
    // band is questioned and "No" goes back to the salary.
    w<QCheckBox>(f, "cbAlterarCargo")->setChecked(true);
    EXPECT_TRUE(w<QComboBox>(f, "dblkPlano")->isEnabled());
    // Ana is on step 3, so the list proposes step 2, whose band starts at 1500.
    EXPECT_EQ(w<QComboBox>(f, "dblkPlano")->currentData().toLongLong(), passo2);
    EXPECT_EQ(w<QLabel>(f, "lblInicio")->text(), QStringLiteral("R$ 1.500,00"));
    script.limpa();
    // The first answer confirms the adjustment. The second refuses the warning that 1470, which is
    // 1400 plus 5%, lies below the 1500 at which the chosen step begins.
    script.responde(true);
    script.responde(false);
    w<QPushButton>(f, "btnAplicar")->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("O salário informado é abaixo da tabela do Plano de Carreira \"Vidraceiro II\"."
                                                    "\r\rTem certeza que deseja continuar?"));
    // The amount appears without "R$", in the form used for typing, because the dialog went back
    // to the salary field.
    EXPECT_EQ(w<QLineEdit>(f, "edtSal")->text(), QStringLiteral("1470,00"));
    EXPECT_EQ(db().scalar("select count(*) from ColaboradorReajuste").toInt(), 0);

    // With both questions accepted the same salary goes through: falling below the band is a
    // warning, not a ban, and Ana moves to step 2 at 1470.
    script.responde(true);
    script.responde(true);
    w<QPushButton>(f, "btnAplicar")->click();
    EXPECT_EQ(db().scalar("select TituloPlanoCarreiraID from Colaborador where ColaboradorID = :c", {{"c", ana}}).toLongLong(), passo2);
}

TEST_F(ReajusteUmColaborador, APersonWithoutAnOpenPeriodIsRefusedWithAviso)
{
    // The two refusals have different causes. This person has no employment period at all, while
    // the next one has an open period but belongs to company 2.
    const qint64 semContrato = ins("Colaborador", "ColaboradorID", {{"EmpresaID", 1}, {"Nome", "Candidato"}});
    const qint64 daOutra = ins("Colaborador", "ColaboradorID", {{"EmpresaID", 2}, {"Nome", "Outra"}});
    ins("ColaboradorAdmissaoRescisao", "ColaboradorAdmissaoRescisaoID",
        {{"EmpresaID", 2}, {"ColaboradorID", daOutra}, {"Salario", "1000"}, {"Tipo", "M"}, {"DataAdmissao", "2024-01-01"},
         {"DataInicioFerias", "2024-01-01"}});
    MensagemScript script;
    for (const qint64 id : {semContrato, daOutra}) {
        // Executa is called directly, as the refusal comes as a message and a false result. Both
        // people get the same text, so the person of the other company is treated like one without
        // a contract.
        EXPECT_FALSE(TfrmColaboradorReajuste2::Executa(nullptr, id));
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível reajustar o salário: o colaborador não tem contrato aberto."));
    }
}
