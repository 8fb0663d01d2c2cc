// The collective salary adjustment form, used as a user would: the list, the filters, the
// simulation with its colours and totals, the apply, the dissídio panel, the report and
// the export of the grid to a spreadsheet read back.
#include "support/PdfText.h"
#include "support/Planilha.h"
#include "support/EmpresaGemea.h"

#include "core/uExportarGridParaExcel.h"
#include "core/uRegistro.h"
#include "employees/RegistroColaboradores.h"
#include "employees/reajuste/ufrmReajusteSalarial.h"
#include "platform/report/Preview.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using kvtest::EmpresaGemeaTest;
using platform::Money;
using platform::ui::MensagemScript;

namespace {

using kvtest::celulasXlsx;

// Each test starts from the same rows: Ana, Bruno and Carla are hired in company 1 and belong in
// the list, while Davi (company 2) and Elias (dismissed) are there to be left out. The tests then
// drive the form through its widgets and check both what it shows and what reached the database.
class ReajusteColetivo : public EmpresaGemeaTest {
protected:
    void SetUp() override
    {
        EmpresaGemeaTest::SetUp();
        db().execute("insert into Usuario (UsuarioID, EmpresaID, Nome, Email, Senha, Ativo) "
                     "values (7, 1, 'Marta Lima', 'marta@exemplo.com.br', 'x', 1)");
        const qint64 familia = ins("Familia", "FamiliaID", {{"EmpresaID", 1}, {"Familia", "Produção"}});
        // The title is stored in the member before any step is created, because passo() and
        // pessoa() read it from there.
        titulo = ins("Titulo", "TituloID", {{"EmpresaID", 1}, {"FamiliaID", familia}, {"Titulo", "Vidraceiro"}});
        // The career runs towards smaller Ordem values: the step from 1000 to 1500 has 3 and the
        // one above it, from 1500 to 2000, has 2.
        passo3 = passo("Vidraceiro I", "1000", "1500", 3);
        passo2 = passo("Vidraceiro II", "1500", "2000", 2);
        // The salaries are chosen around the end of the first step, 1500. With 5 %, Ana goes from
        // 1000 to 1050 and stays inside it, while Bruno goes from 1450 to 1522,50 and passes it.
        ana = pessoa(1, "Ana", "M", "1000", passo3);
        bruno = pessoa(1, "Bruno", "M", "1450", passo3);
        // A plan of 0 means no title and no step, so Carla covers the person outside any career
        // plan.
        carla = pessoa(1, "Carla", "H", "10", 0);
        const qint64 davi = pessoa(2, "Davi da Outra", "M", "1000", 0);
        const qint64 elias = pessoa(1, "Elias Demitido", "M", "1000", 0);
        // The dismissal date is what keeps Elias out of the list, and with him the team "Antigos"
        // out of the combo.
        db().execute("update ColaboradorAdmissaoRescisao set DataRescisao = '2025-01-31' where ColaboradorID = :c", {{"c", elias}});
        // Teams offered are the session company's with someone hired in them.
        const auto equipe = [&](int empresa, const char* nome, std::initializer_list<qint64> membros) {
            const qint64 id = ins("Equipe", "EquipeID", {{"EmpresaID", empresa}, {"Nome", QString::fromUtf8(nome)}});
            for (qint64 m : membros)
                db().execute("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :c)", {{"e", id}, {"c", m}});
        };
        // Only "Vidros" qualifies. Each of the others fails for one reason: only a dismissed
        // member, no member, or the other company.
        equipe(1, "Vidros", {carla});
        equipe(1, "Antigos", {elias});
        equipe(1, "Vazia", {});
        equipe(2, "Da Outra", {davi});
        // The session user is the one the apply records in ReajusteLog and the dissídio panel
        // names as responsible.
        m_dm->UsuarioID = 7;
    }

    void TearDown() override
    {
        // The export test installs a chooser that captures its local variables by reference, so it
        // must be replaced before those variables could be used after their end.
        DefineEscolhaArquivoExcel({});
        EmpresaGemeaTest::TearDown();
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

    // Creates the person and the employment period that holds the salary, and keeps the period's
    // id in periodos, since salario() and the adjustment rows need it and not the person's id.
    qint64 pessoa(int empresa, const char* nome, const char* tipo, const char* salario, qint64 plano)
    {
        const qint64 id = ins("Colaborador", "ColaboradorID",
                              {{"EmpresaID", empresa}, {"Nome", QString::fromUtf8(nome)},
                               {"TituloID", plano > 0 ? QVariant(titulo) : QVariant()},
                               {"TituloPlanoCarreiraID", plano > 0 ? QVariant(plano) : QVariant()}});
        periodos[id] = ins("ColaboradorAdmissaoRescisao", "ColaboradorAdmissaoRescisaoID",
                           {{"EmpresaID", empresa}, {"ColaboradorID", id}, {"Salario", salario}, {"Tipo", tipo},
                            {"DataAdmissao", "2024-01-01"}, {"DataInicioFerias", "2024-01-01"}});
        return id;
    }

    // Finds a child widget by object name and type. A missing one throws with its name, so the
    // test fails saying which widget it was instead of dereferencing null.
    template <class T>
    static T* w(QWidget& f, const char* nome)
    {
        T* o = f.findChild<T*>(QString::fromLatin1(nome));
        if (!o)
            throw std::runtime_error(nome);
        return o;
    }

    // Reads the names in the order of the form's data set, so the comparisons check the order of
    // the rows as well as who passes the filter.
    static QStringList nomes(TfrmReajusteSalarial& f)
    {
        QStringList r;
        for (int i = 0; i < f.cdsC.recordCount(); ++i)
            r << f.cdsC.value(i, f.cdsC.fieldIndex("Nome")).toString();
        return r;
    }

    // The answer is queued before the click because the question is asked while click() is still
    // running.
    static void simula(TfrmReajusteSalarial& f, MensagemScript& script, const QString& porcentagem)
    {
        w<QLineEdit>(f, "txtReajuste")->setText(porcentagem);
        script.responde(true);
        w<QPushButton>(f, "btnSimular")->click();
    }

    // Reads the salary from the table and not from the form, so a simulated value that was never
    // applied cannot pass for a saved one.
    Money salario(qint64 p)
    {
        return Money::fromDatabase(db().scalar("select Salario from ColaboradorAdmissaoRescisao where ColaboradorAdmissaoRescisaoID = :id",
                                               {{"id", periodos[p]}}))
            .value();
    }

    qint64 titulo = 0, passo2 = 0, passo3 = 0, ana = 0, bruno = 0, carla = 0;
    // Person id to employment period id, filled by pessoa().
    QHash<qint64, qint64> periodos;
};

} // namespace

TEST_F(ReajusteColetivo, TheRibbonCommandOpensTheForm)
{
    RegistraColaboradores();
    const FormularioRegistrado* r = FormularioDoComando("actReajusteSalarial");
    ASSERT_TRUE(r && r->fabrica);
    // The form is made without a parent, so the test has to own it.
    std::unique_ptr<QDialog> f(r->fabrica(nullptr));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Reajuste Salarial"));
}

TEST_F(ReajusteColetivo, ListsTheCompanysHiredPeopleTickedAndFiltersByNameAndTeam)
{
    // Declared before the form, so it is destroyed after it and is there for any message during
    // the form's life.
    MensagemScript script;
    TfrmReajusteSalarial f;
    EXPECT_EQ(nomes(f), (QStringList{"Ana", "Bruno", "Carla"}));
    EXPECT_EQ(w<QLabel>(f, "lblQtd")->text(), QStringLiteral("Total de Colaboradores: 3  "));
    // isVisibleTo() asks whether the panel would show if the form did. The form is never shown
    // here, so isVisible() would be false for every widget.
    EXPECT_FALSE(w<QWidget>(f, "pnTotais")->isVisibleTo(&f));
    EXPECT_FALSE(w<QGroupBox>(f, "pnAviso")->isVisibleTo(&f));
    EXPECT_EQ(f.cdsC.value(0, f.cdsC.fieldIndex("icalcSelecionado")).toBool(), true);

    // The match is on any part of the name: "ru" is in the middle of "Bruno" and in neither of the
    // other two.
    QTest::keyClicks(w<QLineEdit>(f, "edtFiltro"), "ru");
    EXPECT_EQ(nomes(f), QStringList{"Bruno"});
    EXPECT_EQ(w<QLabel>(f, "lblQtd")->text(), QStringLiteral("Total de Colaboradores: 1  "));
    w<QCheckBox>(f, "ckTodosSemReajuste")->click(); // "or": also everybody without an adjustment
    // The name filter still holds "ru". Ana and Carla come back because nobody has a row in
    // ColaboradorReajuste yet.
    EXPECT_EQ(nomes(f), (QStringList{"Ana", "Bruno", "Carla"}));
    w<QCheckBox>(f, "ckTodosSemReajuste")->click();

    w<QRadioButton>(f, "rbFiltroEquipe")->click();
    auto* equipes = f.findChild<QComboBox*>("cbEquipe");
    // Two entries, the one at index 0 and "Vidros", so the team itself is at index 1.
    ASSERT_EQ(equipes->count(), 2);
    EXPECT_EQ(equipes->itemText(1), QStringLiteral("Vidros"));
    equipes->setCurrentIndex(1);
    f.actFiltrarEquipe->trigger();
    EXPECT_EQ(nomes(f), QStringList{"Carla"});
    EXPECT_EQ(f.linha(0).Equipes, QStringLiteral("'Vidros'"));
    // Back to the name mode: the whole list again.
    w<QRadioButton>(f, "rbFiltroNome")->click();
    EXPECT_EQ(nomes(f), (QStringList{"Ana", "Bruno", "Carla"}));
}

TEST_F(ReajusteColetivo, SimulatesWithColoursAndTotalsThenAppliesOnlyAnUpToDateSimulation)
{
    MensagemScript script;
    TfrmReajusteSalarial f;
    // Nothing has been simulated since the form opened, so there is nothing to apply.
    w<QPushButton>(f, "btnAplicar")->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário aplicar uma simulação antes."));

    // One refusal covers four kinds of input: a point as decimal separator, zero, a negative
    // number and an empty field. The totals stay hidden since no simulation ran.
    for (const char* invalida : {"5.5", "0", "-3", ""}) {
        simula(f, script, invalida);
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Informe uma porcentagem de reajuste válida.\rUtilize vírgula para casas "
                                                        "decimais. Exemplo: 5,5 ao invés de 5.5."))
            << invalida;
        EXPECT_FALSE(w<QWidget>(f, "pnTotais")->isVisibleTo(&f));
    }
    simula(f, script, "5");
    // Only the first 40 characters of the question are compared; its ending is not checked here.
    EXPECT_EQ(script.mostradas().at(script.mostradas().size() - 1).texto.left(40),
              QStringLiteral("Tem certeza que deseja simular o reajust"));
    EXPECT_TRUE(w<QWidget>(f, "pnTotais")->isVisibleTo(&f));
    // With 5 % the raises are 50 for Ana, 72,50 for Bruno and 0,50 for Carla, 123 in all. The old
    // payroll is 1000 + 1450 + 10 = 2460 and the new one 2460 + 123 = 2583.
    EXPECT_EQ(w<QLabel>(f, "lblTotalReajuste")->text(), QStringLiteral("Total de Reajuste: R$ 123,00         "));
    EXPECT_EQ(w<QLabel>(f, "lblFolhaAnterior")->text(), QStringLiteral("Folha de Pagamento Anterior: R$ 2.460,00         "));
    EXPECT_EQ(w<QLabel>(f, "lblFolhaNova")->text(), QStringLiteral("Nova Folha de Pagamento: R$ 2.583,00         "));

    // The cells "Novo Salário" and "Próximo Plano": within the step, past it.
    auto* modelo = w<platform::ui::Grid>(f, "dbgC")->dataSetModel();
    // Columns are looked up by field name, so these checks do not depend on their position in the
    // grid.
    const int novo = modelo->columnOfField("icalcSalNovo");
    const int proximo = modelo->columnOfField("icalcProxPlano");
    EXPECT_EQ(modelo->headerData(novo, Qt::Horizontal).toString(), QStringLiteral("Novo Salário"));
    // Row 0 is Ana, whose 1050 lies within 1000 to 1500. Row 1 is Bruno, whose 1522,50 is above
    // 1500, so his cell gets the other colour and the next step is named.
    EXPECT_EQ(modelo->data(modelo->index(0, novo), Qt::BackgroundRole).value<QBrush>().color(), QColor(0x33, 0xFF, 0x99));
    EXPECT_EQ(modelo->data(modelo->index(1, novo), Qt::BackgroundRole).value<QBrush>().color(), QColor(0xFA, 0x78, 0x83));
    EXPECT_EQ(modelo->data(modelo->index(1, proximo), Qt::DisplayRole).toString(), QStringLiteral("Vidraceiro II"));
    EXPECT_EQ(modelo->data(modelo->index(0, novo), Qt::DisplayRole).toString(), QStringLiteral("R$ 1.050,00"));

    // A changed percentage needs a new simulation.
    w<QLineEdit>(f, "txtReajuste")->setText("6");
    // The simulation on screen was made with 5 while the field now says 6, so applying would save
    // figures the user has not seen.
    w<QPushButton>(f, "btnAplicar")->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário atualizar a simulação antes."));
    simula(f, script, "5");
    // The answer queued by simula() is for the simulation's question; the apply asks its own and
    // needs another.
    script.responde(true);
    w<QPushButton>(f, "btnAplicar")->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Reajuste Aplicado com sucesso."));
    EXPECT_EQ(salario(ana), Money::parse("1050"));
    EXPECT_EQ(salario(bruno), Money::parse("1522,5"));
    EXPECT_EQ(salario(carla), Money::parse("10,5"));
    // Bruno's new salary passed the end of his step, so the apply also moves him to the step that
    // starts at 1500.
    EXPECT_EQ(db().scalar("select TituloPlanoCarreiraID from Colaborador where ColaboradorID = :c", {{"c", bruno}}).toLongLong(), passo2);
    // One log row stands for the whole apply, although three salaries changed.
    EXPECT_EQ(db().scalar("select count(*) from ReajusteLog where UsuarioIDResp = 7 and TipoReajuste = 'O'").toInt(), 1);
    // The list was read again, with nobody ticked and no totals.
    EXPECT_FALSE(w<QWidget>(f, "pnTotais")->isVisibleTo(&f));
    EXPECT_EQ(f.linha(1).Plano, QStringLiteral("Vidraceiro II"));
    // The date is compared with the fixture's pinnedNow() and not with the system clock.
    EXPECT_EQ(f.linha(0).UltimoReajuste(), pinnedNow().date().toString("dd/MM/yyyy"));
}

TEST_F(ReajusteColetivo, ADissidioTicksEverybodyShowsItsPanelAndFiltersByTheYearsPercentage)
{
    // Both adjustments are inserted before the form is created, because the form reads its list
    // while being built. Ana's 10 % is above the percentage used below and Bruno's 2 % is under
    // it.
    ins("ColaboradorReajuste", "ColaboradorReajusteID",
        {{"EmpresaID", 1}, {"ColaboradorID", ana}, {"ColaboradorAdmissaoRescisaoID", periodos[ana]}, {"PorcentReajuste", "10"},
         {"Motivo", "M"}, {"DataReajuste", "2026-02-01"}});
    ins("ColaboradorReajuste", "ColaboradorReajusteID",
        {{"EmpresaID", 1}, {"ColaboradorID", bruno}, {"ColaboradorAdmissaoRescisaoID", periodos[bruno]}, {"PorcentReajuste", "2"},
         {"Motivo", "O"}, {"DataReajuste", "2026-02-01"}});
    MensagemScript script;
    TfrmReajusteSalarial f;
    w<QPushButton>(f, "btnRemover")->click();
    w<QRadioButton>(f, "rbDissidio")->click();
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Se você fizer o reajuste de dissídio, todos os colaboradores e planos de carreira serão afetados."));
    EXPECT_TRUE(w<QGroupBox>(f, "pnAviso")->isVisibleTo(&f));
    // The two individual adjustments above do not count as a dissídio, so the panel still reports
    // none.
    EXPECT_EQ(w<QLabel>(f, "lblUltimoDissidio")->text(), QStringLiteral("Nunca foi aplicado."));
    EXPECT_EQ(w<QLabel>(f, "lblResponsavel")->text(), QStringLiteral("Ninguém."));
    // A dissídio is meant for everybody, so the controls that would narrow the list or the ticks
    // are locked.
    EXPECT_FALSE(w<QPushButton>(f, "btnRemover")->isEnabled());
    EXPECT_FALSE(w<QLineEdit>(f, "edtFiltro")->isEnabled());
    for (int i = 0; i < f.cdsC.recordCount(); ++i)
        EXPECT_TRUE(f.cdsC.value(i, f.cdsC.fieldIndex("icalcSelecionado")).toBool());

    // Option 1: the people without adjustment and those adjusted by less this year.
    w<QLineEdit>(f, "txtReajuste")->setText("5,5");
    w<QRadioButton>(f, "rbDissidioDiferenca")->click();
    EXPECT_TRUE(script.ultima().texto.contains(QStringLiteral("\r Então 5 - 1 = 4\r Será de 4 % o reajuste do colaborador.")));
    EXPECT_TRUE(w<QCheckBox>(f, "ckMaisUmAno")->isChecked());
    EXPECT_EQ(nomes(f), (QStringList{"Bruno", "Carla"})); // Ana's 10 % is not below 5,5
    simula(f, script, "5,5");
    // Bruno gets only the difference, 5,5 - 2 = 3,5. Carla had nothing this year and gets the full
    // 5,5.
    EXPECT_EQ(f.linha(0).Reajuste, Money::parse("3,5"));
    EXPECT_EQ(f.linha(1).Reajuste, Money::parse("5,5"));
    // A dissídio never moves a step, and paints no colours.
    auto* modelo = w<platform::ui::Grid>(f, "dbgC")->dataSetModel();
    EXPECT_FALSE(modelo->data(modelo->index(0, modelo->columnOfField("icalcSalNovo")), Qt::BackgroundRole).isValid());

    // Two answers are queued, one more than for the ordinary adjustment in the test above.
    script.responde(true);
    script.responde(true);
    w<QPushButton>(f, "btnAplicar")->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Reajuste Aplicado com sucesso."));
    // The success message is the last one shown, so the confirmation is the one before it.
    EXPECT_EQ(script.mostradas().at(script.mostradas().size() - 2).texto,
              QStringLiteral("Se você fizer o reajuste de dissídio, todos os colaboradores e planos de carreira serão afetados!\r\r"
                             "Tem certeza que deseja aplicar o dissísio de \"5,5 %\" ?"));
    EXPECT_EQ(salario(ana), Money::parse("1000"));
    // 1450 plus 3,5 % is 1500,75. Ana keeps 1000 because the option left her out of the list.
    EXPECT_EQ(salario(bruno), Money::parse("1500,75"));
    // 1500,75 is above the old end of the step, yet Bruno stays in it: the dissídio raises the
    // step itself by the full 5,5 %, from 1500 to 1582,50.
    EXPECT_EQ(db().scalar("select TituloPlanoCarreiraID from Colaborador where ColaboradorID = :c", {{"c", bruno}}).toLongLong(), passo3);
    EXPECT_EQ(Money::fromDatabase(db().scalar("select SalarioFim from TituloPlanoCarreira where TituloPlanoCarreiraID = :p",
                                              {{"p", passo3}})),
              Money::parse("1582,5"));
    // The panel is read again after the apply and now shows this dissídio instead of "Nunca foi
    // aplicado."
    EXPECT_EQ(w<QLabel>(f, "lblResponsavel")->text(), QStringLiteral("Marta Lima"));
    EXPECT_EQ(w<QLabel>(f, "lblPorcentagemDissidio")->text(), QStringLiteral("5,50 %"));
}

TEST_F(ReajusteColetivo, ExportsTheGridWithNumbersAsNumbers)
{
    QTemporaryDir pasta;
    MensagemScript script;
    TfrmReajusteSalarial f;
    // An empty path stands for a user who cancelled the file dialog.
    DefineEscolhaArquivoExcel([](QWidget*) { return QString(); });
    f.actExportaExcel->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar um local para savar o resultado do relatório."));

    // Simulated first so that the "Novo Salário" column has values to export.
    simula(f, script, "5");
    // The name has no extension; the export adds ".xlsx", which is why the file is read back with
    // it.
    const QString arquivo = pasta.filePath("reajuste");
    DefineEscolhaArquivoExcel([&](QWidget*) { return arquivo; });
    f.actExportaExcel->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Arquivo gerado com sucesso."));
    const auto c = celulasXlsx(arquivo + ".xlsx");
    EXPECT_EQ(c.value("B1").valor, QStringLiteral("Nome"));
    EXPECT_EQ(c.value("E1").valor, QStringLiteral("Salário"));
    EXPECT_EQ(c.value("L1").valor, QStringLiteral("Novo Salário"));
    EXPECT_EQ(c.value("B2").valor, QStringLiteral("Ana"));
    // Titles take row 1, so Ana is in row 2 and Bruno in row 3. His salaries must be numeric cells
    // with the bare value, not the "R$" text the grid displays.
    EXPECT_TRUE(c.value("E3").numero);
    EXPECT_EQ(c.value("E3").valor, QStringLiteral("1450"));
    EXPECT_TRUE(c.value("L3").numero);
    EXPECT_EQ(c.value("L3").valor, QStringLiteral("1522.5"));
    EXPECT_FALSE(c.contains("A2")); // the tick column stays empty
    // Three people end at row 4, so row 5 must have nothing, such as a total.
    EXPECT_FALSE(c.contains("B5"));

    // An empty list writes the titles only.
    QTest::keyClicks(w<QLineEdit>(f, "edtFiltro"), "zzz");
    // The chooser still returns the same path, so this export replaces the first file; a missing
    // B2 also proves that no old rows survived.
    f.actExportaExcel->trigger();
    const auto vazio = celulasXlsx(arquivo + ".xlsx");
    EXPECT_EQ(vazio.value("B1").valor, QStringLiteral("Nome"));
    EXPECT_FALSE(vazio.contains("B2"));
}

TEST_F(ReajusteColetivo, TheSimulationReportListsTheTickedPeopleAndTheTotals)
{
    QTemporaryDir pasta;
    MensagemScript script;
    TfrmReajusteSalarial f;
    w<QPushButton>(f, "btnRelatorioSimulacao")->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário aplicar uma simulação antes."));
    // The double click acts on the current record, so the cursor is first moved to Carla's row.
    f.cdsC.moveToRow(2);
    f.dbgCDblClick(); // Carla unticked
    simula(f, script, "5");
    const QString pdf = pasta.filePath("simulacao.pdf");
    platform::report::exportPdf(*f.RelatorioSimulacao(QImage()), pdf);
    const QString texto = kvtest::pdfPages(pdf).join('\n');
    // With Carla unticked the raise is 50 + 72,50 = 122,50. The old payroll is still 2460 because
    // her 10 stays in it, which gives 2582,50 as the new one.
    for (const char* esperado : {"Relatório de Reajuste", "Valor Reajuste", "Ana", "Bruno", "R$ 1.522,50", "Próximo Plano de Carreira",
                                 "Vidraceiro II", "Custos Totais da Folha de Pagamento", "+ R$ 2.460,00", "R$ 2.582,50",
                                 "Total de Reajuste:", "R$ 122,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(texto.contains("Carla"));
}
