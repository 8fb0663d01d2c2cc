// The personnel reports read in the PDF they render, on the people of ColaboradoresTest
// (clock pinned to 10/03/2026) and its twin company: the contact list (rejected people
// never, a rehired person yes), the month's birthdays in every layout (dependants born
// and people admitted this year left out, a person in two teams, December's next month),
// the per-team birthday sheet (a leader without a member row), and the driving-licence
// expiry per person and per team (a licence expiring today only under "Vencidas", status
// texts, the leader first).
#include "employees/registro/cadastros/LocaisTrabalho.h"

#include "employees/registro/ficha/ufrmColaboradores.h"
#include "employees/relatorios/pessoal/Aniversarios.h"
#include "employees/relatorios/experiencia/Experiencia.h"
#include "employees/relatorios/pessoal/ExtratoColaborador.h"
#include "employees/relatorios/pessoal/ufrmExtratoColaborador.h"
#include "employees/relatorios/rotatividade/Rotatividade.h"
#include "employees/relatorios/rotatividade/ufrmGraficoRotatividade.h"
#include "employees/relatorios/rotatividade/ufrmRelatorioRotatividadeColaborador.h"
#include "employees/relatorios/rotatividade/ufrmRelatorioRotatividadeColaboradorSeleciona.h"
#include "employees/relatorios/experiencia/ufrmDesempenhoColaborador.h"
#include "employees/relatorios/experiencia/ufrmRelatorioExperienciaAnalise.h"
#include "employees/relatorios/experiencia/ufrmRelatorioVencimentoExperiencia.h"
#include "employees/relatorios/habilitacao/VencimentoCNH.h"
#include "employees/relatorios/pessoal/ufrmRelAniversarioEquipe.h"
#include "employees/relatorios/pessoal/ufrmRelatorioAniversariantes.h"
#include "employees/relatorios/habilitacao/ufrmRelatorioCNHOpcao.h"
#include "employees/relatorios/pessoal/ufrmRelatorioColaboradoresAdmitidos.h"
#include "employees/relatorios/habilitacao/ufrmRelatorioVencimentoCNH.h"
#include "employees/relatorios/habilitacao/ufrmRelatorioVencimentoCNHEquipe.h"
#include "employees/relatorios/habilitacao/ufrmRelatorioVencimentoCNHEquipeSeleciona.h"
#include "platform/report/Logo.h"
#include "platform/report/Preview.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using platform::ui::MensagemScript;

namespace {

// Joins the text of the pages with a space and squeezes each run of whitespace into one. Titles,
// headers and cells therefore come out as one flat string, which is why the tests can match a
// whole table row, even after its header, as a single phrase.
QString textoPrevia(platform::report::PreviewWindow* previa)
{
    QStringList paginas;
    for (int i = 0; i < previa->document().pageCount(); ++i)
        paginas << previa->document().pageText(i);
    return paginas.join(QLatin1Char(' ')).simplified();
}

// The preview's text, then the preview closed.
QString consome(QPointer<platform::report::PreviewWindow> previa, int* paginas = nullptr)
{
    // Without a preview the text is empty and *paginas is left as it was. A "must contain" check
    // then fails, but a "must not contain" check passes, so absence checks need at least one
    // positive check on the same text.
    if (!previa)
        return {};
    // Text and page count both come from the document, so they are read before the delete below.
    const QString t = textoPrevia(previa);
    if (paginas)
        *paginas = previa->document().pageCount();
    // The delete matters beyond cleanup: the guarded pointer turns null, so a later check that no
    // preview exists speaks of the newest run only. The tests that search the top-level windows
    // for a preview also rely on no old one being left.
    delete previa.data();
    return t;
}

// Fixture for all the report tests in this suite. It puts known birthdays on the base fixture's
// people and offers small insert helpers for teams, dependants and licences; the trial, turnover
// and statement fixtures derive from it.
class RelatoriosPessoal : public kvtest::LocaisTrabalhoTest {
protected:
    // The birthdays fall on different days of March, the pinned month: Bruno on the 2nd, Carla on
    // the 5th, Fábio on the 6th and Ana on the 15th. Day order and the people left out can thus be
    // read from a single month.
    void SetUp() override
    {
        // Has to run first, because the company and person ids used below are filled in by the
        // base fixture.
        LocaisTrabalhoTest::SetUp();
        // The twin company's people get the same dates, so a query that forgot its company filter
        // would pick them up in the same month.
        for (int e : {empresa, gemea}) {
            const auto& p = e == empresa ? pessoas : pessoasGemea;
            nascimento(p.ana, QDate(1990, 3, 15));
            nascimento(p.bruno, QDate(1985, 3, 2));
            nascimento(p.carla, QDate(1980, 3, 5));   // dismissed
            nascimento(p.fabio, QDate(1991, 3, 6));   // rejected
        }
    }

    // Overwrites the birth date, so a test may call it again to move somebody's birthday to
    // another month.
    void nascimento(int pessoa, const QDate& d)
    {
        db().execute(QStringLiteral("update Colaborador set DataNascimento = :d where ColaboradorID = :c"), {{"d", d}, {"c", pessoa}});
    }

    // Returns the new team's id. A leader of 0 or less is stored as null, meaning no leader. The
    // leader does not become a member by this call: to be both he must also be in `membros`, and
    // several tests depend on that difference.
    int equipe(int e, const QString& nome, int lider, const QList<int>& membros)
    {
        const int id = int(db().insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                                  {{"EmpresaID", e}, {"Nome", nome}, {"ColaboradorID", lider > 0 ? QVariant(lider) : QVariant()}}));
        // An empty member list leaves a team with no member rows, the state used for the team with
        // no birthdays.
        for (int m : membros)
            db().execute(QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :c)"), {{"e", id}, {"c", m}});
        return id;
    }

    // The relationship is fixed to "Filho(a)", which the dependants' report prints as its last
    // column.
    void dependente(int pessoa, const QString& nome, const QDate& d)
    {
        db().insertReturningId(QStringLiteral("ColaboradorDependente"), QStringLiteral("ColaboradorDependenteID"),
                               {{"ColaboradorID", pessoa}, {"Nome", nome}, {"Parentesco", QStringLiteral("Filho(a)")}, {"DataNascimento", d}});
    }

    // Each call adds a document row and never changes an existing one; a test that needs another
    // expiry date for the same person updates the row itself.
    void cnh(int pessoa, const QDate& validade, const QString& categoria = QStringLiteral("B"))
    {
        db().insertReturningId(QStringLiteral("ColaboradorDocumento"), QStringLiteral("ColaboradorDocumentoID"),
                               {{"ColaboradorID", pessoa}, {"CNHValidade", validade}, {"CNHCategoria", categoria}});
    }
};

} // namespace

// --- contacts ---------------------------------------------------------------------------

TEST_F(RelatoriosPessoal, TheContactListShowsHiredPeopleOnlyWithOrWithoutPhotos)
{
    // Rejected with an open period: still never listed.
    periodo(empresa, pessoas.fabio, QDate(2024, 1, 2), {});
    // Only Ana gets phone numbers, so her row shows both columns filled between the name and the
    // e-mail.
    db().execute(QStringLiteral("update Colaborador set Telefone = '(11) 3333-4444', Celular = '(11) 98888-7777' where ColaboradorID = :c"),
                 {{"c", pessoas.ana}});
    MensagemScript script;
    // Variant 0 is the list with photos and variant 1 the one without.
    for (int variante : {0, 1}) {
        // The report runs inside the constructor; there is no button to press, and the preview is
        // ready on the next line.
        TfrmRelatorioColaboradoresAdmitidos f(nullptr, variante);
        const QString t = consome(f.previa());
        EXPECT_TRUE(script.vazio());
        EXPECT_TRUE(t.startsWith(QStringLiteral("Contatos"))) << t.toStdString();
        // Comparing the two booleans tests both directions at once: the header with "Foto" must be
        // there for variant 0 and must be missing for variant 1.
        EXPECT_EQ(t.contains(QStringLiteral("Foto Nome Telefone Celular E-mail")), variante == 0) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("1 Ana Contratada (11) 3333-4444 (11) 98888-7777 ana@kavelta.com.br"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("2 Bruno Recontratado"))) << "rehired";
        // The total counts Ana and Bruno. Fábio has an open period too, but his rejection keeps
        // him out of the count as well as out of the rows.
        EXPECT_TRUE(t.contains(QStringLiteral("Total: 2")));
        for (const char* fora : {"Fábio", "Carla", "Daniel", "Eva", "Iara"})
            EXPECT_FALSE(t.contains(QString::fromUtf8(fora))) << fora;
    }
    // Nobody hired.
    db().execute(QStringLiteral("update ColaboradorAdmissaoRescisao set DataRescisao = '2025-01-01' where EmpresaID = :e"), {{"e", empresa}});
    // With an end date on each of the company's periods nobody is employed any more, so the
    // constructor shows a message and leaves no preview behind.
    TfrmRelatorioColaboradoresAdmitidos f(nullptr, 1);
    EXPECT_FALSE(f.previa());
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário haver colaborador admitido."));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
}

// The photo bytes are plain text that cannot be decoded as an image. The variant with photos must
// stop with a message instead of printing, while the other variant has no need of the picture.
TEST_F(RelatoriosPessoal, AContactPhotoThatIsNoPictureStopsTheListWithAviso)
{
    db().execute(QStringLiteral("update Colaborador set Foto = :f where ColaboradorID = :c"), {{"f", QByteArray("nada")}, {"c", pessoas.ana}});
    MensagemScript script;
    TfrmRelatorioColaboradoresAdmitidos f(nullptr, 0);
    EXPECT_FALSE(f.previa());
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    // Without photos the list still prints.
    TfrmRelatorioColaboradoresAdmitidos g(nullptr, 1);
    // The bad photo is still stored at this point, which shows that the variant without photos
    // does not fail on it.
    EXPECT_TRUE(consome(g.previa()).contains(QStringLiteral("Ana Contratada")));
}

// --- birthdays ----------------------------------------------------------------------------

TEST_F(RelatoriosPessoal, BirthdaysOfTheMonthByDayWithTitleAndMessage)
{
    MensagemScript script;
    TfrmRelatorioAniversariantes f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The month box starts on the pinned clock's month. Its entry 0 means "no month", so an
    // entry's index equals the month number: 2 is February and 4 is April.
    EXPECT_EQ(f.cmbAniversario->currentText(), QStringLiteral("Março"));
    // The double quotes are there on purpose: the message must reach the page with them intact.
    f.memoMensagem->setPlainText(QStringLiteral("Parabéns \"a todos\"!"));
    // The box means "without photo", so the "Foto" column has to disappear when it is ticked. The
    // same form produces both runs, each with a fresh preview.
    for (bool semFoto : {false, true}) {
        f.ckbFoto->setChecked(semFoto);
        f.btnGerarRelatorio->click();
        const QString t = consome(f.previa());
        EXPECT_TRUE(t.contains(QStringLiteral("Aniversariantes de Março / 2026"))) << t.toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("Nome Dia Foto")), !semFoto) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Bruno Recontratado 02")));
        // A missing Ana would give -1 on the right and fail the comparison, so this line checks
        // her presence as well as the order by day.
        EXPECT_LT(t.indexOf(QStringLiteral("Bruno")), t.indexOf(QStringLiteral("Ana Contratada 15")));
        EXPECT_TRUE(t.contains(QStringLiteral("Parabéns \"a todos\"!")));
        for (const char* fora : {"Carla", "Fábio"})
            EXPECT_FALSE(t.contains(QString::fromUtf8(fora))) << fora;
    }
    // Checked before the two failing runs below, which put messages into the script.
    EXPECT_TRUE(script.vazio());

    // April has no birthday among these people, so the month is valid but the result is empty.
    // Index 0 further down fails earlier, on the missing month, and has its own text.
    f.cmbAniversario->setCurrentIndex(4);
    f.btnGerarRelatorio->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Não há aniversariantes no mês selecionado."));
    f.cmbAniversario->setCurrentIndex(0);
    f.btnGerarRelatorio->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Selecione o mês do aniversariante."));
}

TEST_F(RelatoriosPessoal, BirthdaysByTeamListAPersonUnderEachTeamOnceEach)
{
    // Ana is in both teams and Bruno only in Alfa. One person under two headings and two people
    // under one heading are thus covered together.
    const int alfa = equipe(empresa, QStringLiteral("Alfa"), 0, {pessoas.ana, pessoas.bruno});
    equipe(empresa, QStringLiteral("Beta"), 0, {pessoas.ana});
    equipe(gemea, QStringLiteral("Gama"), 0, {pessoasGemea.ana});
    MensagemScript script;
    TfrmRelatorioAniversariantes f;
    // click() is used rather than setChecked() because it also emits clicked, as a user's press
    // would.
    f.rbPorEquipe->click();
    // This form is never shown, so isVisible() would be false whatever the layout. isVisibleTo()
    // tells whether the control would appear if the form did.
    EXPECT_TRUE(f.cboEquipe->isVisibleTo(&f));
    // Ticking "all teams" makes the single choice pointless, and the team box is disabled with it.
    f.ckbEquipeTodas->setChecked(true);
    EXPECT_FALSE(f.cboEquipe->isEnabled());
    f.btnGerarRelatorio->click();
    QString t = consome(f.previa());
    // Alfa has two birthdays but its heading may appear only once; a heading repeated for each
    // person would make the count 2.
    EXPECT_EQ(t.count(QStringLiteral("Equipe: Alfa")), 1) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Equipe: Beta")), 1);
    // One row under Alfa and one under Beta. A third would mean that the twin company's rows or a
    // duplicated join had slipped in.
    EXPECT_EQ(t.count(QStringLiteral("Ana Contratada")), 2);
    EXPECT_LT(t.indexOf(QStringLiteral("Equipe: Alfa Nome Dia")), t.indexOf(QStringLiteral("Equipe: Beta")));
    // Alfa: by day, Bruno (2) before Ana (15).
    EXPECT_LT(t.indexOf(QStringLiteral("Bruno")), t.indexOf(QStringLiteral("Ana")));
    EXPECT_FALSE(t.contains(QStringLiteral("Gama")));

    f.ckbEquipeTodas->setChecked(false);
    // The team box keeps the team's id as item data, so the entry is found by id and not by its
    // position or name.
    f.cboEquipe->setCurrentIndex(f.cboEquipe->findData(alfa));
    f.btnGerarRelatorio->click();
    t = consome(f.previa());
    EXPECT_TRUE(t.contains(QStringLiteral("Equipe: Alfa")));
    EXPECT_FALSE(t.contains(QStringLiteral("Beta")));
    EXPECT_TRUE(script.vazio());
}

TEST_F(RelatoriosPessoal, DependantsAndAdmissionsOfThisYearAreLeftOut)
{
    // Three dependants for three outcomes: Lia is listed, the baby born this year is not, and the
    // child of dismissed Carla is not, though both birthdays are in March.
    dependente(pessoas.ana, QStringLiteral("Lia Antiga"), QDate(2010, 3, 20));
    dependente(pessoas.ana, QStringLiteral("Bebê Novo"), QDate(2026, 3, 1));
    dependente(pessoas.carla, QStringLiteral("Filho Demitida"), QDate(2012, 3, 8));
    // Gil is admitted on 01/02/2026. He falls in the month asked for further down, but with zero
    // years of service he has no anniversary yet.
    const int novo = criaPessoa(empresa, QStringLiteral("Gil Novato"), empresa);
    periodo(empresa, novo, QDate(2026, 2, 1), {});
    MensagemScript script;
    TfrmRelatorioAniversariantes f;
    f.rbPorDependentes->click();
    // Dependants have no photo column, so the photo option is hidden for this kind of report.
    EXPECT_FALSE(f.ckbFoto->isVisibleTo(&f));
    f.btnGerarRelatorio->click();
    QString t = consome(f.previa());
    EXPECT_TRUE(t.contains(QStringLiteral("Dependentes Aniversariantes de Março / 2026"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Colaborador: Ana Contratada")));
    // The age is the one reached in the report's year, not the age on the day of printing: 2026 -
    // 2010 = 16, although on 10/03/2026 Lia is still 15 until the 20th.
    EXPECT_TRUE(t.contains(QStringLiteral("Lia Antiga 16 ano(s) 20/03/2010 Filho(a)"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Bebê")));
    EXPECT_FALSE(t.contains(QStringLiteral("Filho Demitida")));

    // Admission anniversaries of February: Ana (2020), not Gil admitted this year.
    f.rbAdmissao->click();
    // The photo option and the team choice apply to neither layout by admission date for a single
    // list, so both are hidden after the switch.
    EXPECT_FALSE(f.ckbFoto->isVisibleTo(&f));
    EXPECT_FALSE(f.cboEquipe->isVisibleTo(&f));
    f.cmbAniversario->setCurrentIndex(2);
    f.btnGerarRelatorio->click();
    t = consome(f.previa());
    EXPECT_TRUE(t.contains(QStringLiteral("Aniversariantes de casa no mês de Fevereiro / 2026"))) << t.toStdString();
    // Years of service follow the same rule as the ages: 2026 - 2020 = 6, with the admission date
    // printed beside them.
    EXPECT_TRUE(t.contains(QStringLiteral("Ana Contratada 6 ano(s) de casa 03/02/2020"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Gil")));
    // By team: only people in a team, and none is.
    f.rbAdmPorEquipe->click();
    f.btnGerarRelatorio->click();
    // The earlier preview was deleted when its text was read, so a null pointer here proves that
    // this run made none.
    EXPECT_FALSE(f.previa());
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Nenhum aniversariante para o mês selecionado."));
    // The team is added while the form is open. The next run must find it, which shows that the
    // data is read again on each press of the button.
    equipe(empresa, QStringLiteral("Alfa"), 0, {pessoas.ana});
    f.btnGerarRelatorio->click();
    t = consome(f.previa());
    EXPECT_TRUE(t.contains(QStringLiteral("Equipe: Alfa Ana Contratada 6 ano(s) de casa"))) << t.toStdString();
}

TEST_F(RelatoriosPessoal, BirthdaysOnTheLastDayOfTheMonthAreListedInEveryKind)
{
    // March has 31 days, April 30, December 31: the last day belongs to its month, the next
    // month's first day does not.
    nascimento(pessoas.ana, QDate(1990, 3, 31));
    // Moves Bruno out of March by a single day; together with Ana on the 31st this tests both
    // sides of the month's end.
    nascimento(pessoas.bruno, QDate(1985, 4, 1));
    // Davi has both his birth and his admission on 31 December, so the same person checks the
    // year's last day for birthdays and for years of service. The open period makes him count as
    // employed.
    const int davi = criaPessoa(empresa, QStringLiteral("Davi Dezembro"), empresa);
    periodo(empresa, davi, QDate(2021, 12, 31), {});
    nascimento(davi, QDate(1979, 12, 31));
    const int olga = criaPessoa(empresa, QStringLiteral("Olga Abril"), empresa);
    // Olga's two dates lie in different months, admission on 31 March and birth on 30 April. A
    // query using the wrong date column would list her in the wrong month.
    periodo(empresa, olga, QDate(2019, 3, 31), {});
    nascimento(olga, QDate(1988, 4, 30));
    dependente(pessoas.ana, QStringLiteral("Téo Último Dia"), QDate(2015, 3, 31));
    dependente(pessoas.ana, QStringLiteral("Ivo Primeiro"), QDate(2016, 4, 1));
    // Bruno is left out of the team on purpose. He appears in the April list by person, while the
    // team cases expect only members.
    const int alfa = equipe(empresa, QStringLiteral("Alfa"), 0, {pessoas.ana, olga, davi});
    using aniversarios::Tipo;
    // Runs the loader directly, without a form or PDF, and turns each row into "name dd/MM". For
    // dependants the name is the child's, otherwise the employee's. The 0 stands for all teams,
    // and the last date takes the place of today.
    const auto nomes = [&](Tipo tipo, int mes) {
        QStringList out;
        for (const aniversarios::Linha& l : aniversarios::Carrega(db(), empresa, tipo, mes, 0, QDate(2026, 3, 10)))
            out << (l.Dependente.isEmpty() ? l.Nome : l.Dependente) + QLatin1Char(' ') + l.Data.toString(QStringLiteral("dd/MM"));
        return out;
    };
    // Each case names the complete expected list, in order. April gives Bruno on the 1st before
    // Olga on the 30th; March by person gives Ana alone, since dismissed Carla and rejected Fábio
    // are filtered out.
    const struct {
        Tipo tipo;
        int mes;
        QStringList esperados;
    } casos[] = {
        {Tipo::Colaborador, 3, {"Ana Contratada 31/03"}},
        {Tipo::Colaborador, 4, {"Bruno Recontratado 01/04", "Olga Abril 30/04"}},
        {Tipo::Colaborador, 12, {"Davi Dezembro 31/12"}},
        {Tipo::Equipe, 3, {"Ana Contratada 31/03"}},
        {Tipo::Equipe, 12, {"Davi Dezembro 31/12"}},
        {Tipo::Dependente, 3, {"Téo Último Dia 31/03"}},
        {Tipo::AdmissaoColaborador, 3, {"Olga Abril 31/03"}},
        {Tipo::AdmissaoColaborador, 12, {"Davi Dezembro 31/12"}},
        {Tipo::AdmissaoEquipe, 3, {"Olga Abril 31/03"}},
    };
    for (const auto& c : casos) {
        // Adds the kind and month to a failure message, which would otherwise not tell which case
        // failed.
        SCOPED_TRACE(QStringLiteral("kind %1, month %2").arg(int(c.tipo)).arg(c.mes).toStdString());
        EXPECT_EQ(nomes(c.tipo, c.mes), c.esperados);
    }
    // The same March query narrowed to one team by its id still finds Ana.
    EXPECT_EQ(aniversarios::Carrega(db(), empresa, Tipo::Equipe, 3, alfa, QDate(2026, 3, 10)).size(), 1u);
}

TEST_F(RelatoriosPessoal, TheNextMonthRunGeneratesWithoutShowingAndDecemberGivesJanuary)
{
    // December must wrap round to 1; simply adding one to the month would give 13.
    EXPECT_EQ(aniversarios::ProximoMes(QDate(2026, 12, 5)), 1);
    EXPECT_EQ(aniversarios::ProximoMes(QDate(2026, 3, 10)), 4);
    // January is a month without birthdays in the fixture, so Ana is moved there to give the run
    // something to print.
    nascimento(pessoas.ana, QDate(1990, 1, 9));
    MensagemScript script;
    // GeraMes hands back a raw pointer to a form without a parent, so the caller has to delete it;
    // the unique_ptr takes that over.
    std::unique_ptr<TfrmRelatorioAniversariantes> f(TfrmRelatorioAniversariantes::GeraMes(nullptr, 1));
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(consome(f->previa()).contains(QStringLiteral("Aniversariantes de Janeiro / 2026 Nome Dia Foto Ana Contratada 09")));
}

// Bruno leads Alfa but has no member row, so he can reach the sheet only through the team's leader
// column. Beta is completely empty, and Gama belongs to the twin company.
TEST_F(RelatoriosPessoal, TheTeamSheetShowsALeaderWithoutAMemberRowAndCountsHim)
{
    equipe(empresa, QStringLiteral("Alfa"), pessoas.bruno, {pessoas.ana});
    equipe(empresa, QStringLiteral("Beta"), 0, {});
    equipe(gemea, QStringLiteral("Gama"), pessoasGemea.bruno, {pessoasGemea.ana});
    MensagemScript script;
    TfrmRelAniversarioEquipe f;
    // Beta is listed although it has neither leader nor members: the choice of teams does not
    // depend on their size, only on the company.
    ASSERT_EQ(f.cdsE.recordCount(), 2);
    EXPECT_EQ(f.cdsE.value(QStringLiteral("Nome")).toString(), QStringLiteral("Alfa"));
    // One member row (Ana) plus the leader who has none gives 2.
    EXPECT_EQ(f.cdsE.value(QStringLiteral("Qtd")).toInt(), 2);
    EXPECT_EQ(f.cbM->currentText(), QStringLiteral("Março"));
    f.btnGerar->click();
    const QString t = consome(f.previa());
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Aniversariantes do mês de Março"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Equipe: Alfa")));
    EXPECT_TRUE(t.contains(QStringLiteral("Nome: Bruno Recontratado"))) << t.toStdString();
    // The date is the birthday in the report's year, 2026, and not the date of birth in 1985.
    EXPECT_TRUE(t.contains(QStringLiteral("Dia do Aniversário: 02 de Março de 2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cargo: Analista")));
    // The mark belongs to the leader's entry only. Ana is on the same sheet, so a count of 2 would
    // mean that a plain member had been marked.
    EXPECT_EQ(t.count(QStringLiteral("Responsável Equipe")), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("Tempo de Casa: 4 anos 7 meses"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Gama")));

    // One team without birthdays in the month.
    f.rbUma->click();
    // In the one-team mode the report takes the record on which the team dataset stands, so moving
    // the cursor is what chooses Beta.
    f.cdsE.locate(QStringLiteral("Nome"), QStringLiteral("Beta"));
    f.btnGerar->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Nenhum Aniversariante nesta equipe."));
    // No logo: no box; it prints without the picture, its preview saying so.
    db().execute(QStringLiteral("update Empresa set Logotipo = null where EmpresaID = :e"), {{"e", empresa}});
    f.rbTodas->click();
    // Drops the message of the Beta run; otherwise the check after the next click would still see
    // it.
    script.limpa();
    f.btnGerar->click();
    EXPECT_TRUE(script.vazio());
    // An ASSERT, because the next line uses the pointer and would crash on null.
    ASSERT_TRUE(f.previa());
    EXPECT_EQ(f.previa()->noticeText(), platform::report::kMissingLogoNotice);
    EXPECT_TRUE(consome(f.previa()).contains(QStringLiteral("Equipe: Alfa")));
}

// --- driving licences ---------------------------------------------------------------------

TEST_F(RelatoriosPessoal, ALicenceExpiringTodayIsOnlyUnderExpired)
{
    // Four licences around the limit: one for today, one for tomorrow, one expired but held by a
    // dismissed person, and one expired in the twin company.
    cnh(pessoas.ana, QDate(2026, 3, 10), QStringLiteral("AB"));    // today
    cnh(pessoas.bruno, QDate(2026, 3, 11));                         // tomorrow
    cnh(pessoas.carla, QDate(2026, 1, 1));                          // dismissed
    cnh(pessoasGemea.ana, QDate(2026, 3, 1));
    MensagemScript script;
    TfrmRelatorioVencimentoCNH f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Month and year matter only in the third mode, so the month box stays disabled in the first
    // two.
    EXPECT_FALSE(f.cmbMes->isEnabled());
    f.btnGerarRelatorio->click();
    QString t = consome(f.previa());
    // Expiring today counts as expired, with 0 days since. The header is part of the phrase, so
    // Ana must also be the first row under it.
    EXPECT_TRUE(t.contains(QStringLiteral("CNH Vencidas Nome Vencimento Venceu a (Dias) Categoria Ana Contratada 10/03/2026 0 AB"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Bruno")));
    EXPECT_FALSE(t.contains(QStringLiteral("Carla")));

    f.rbAVencer->click();
    f.btnGerarRelatorio->click();
    t = consome(f.previa());
    // The column is now "Restam" and counts forward: from 10/03 to 11/03 is 1 day. The category is
    // the helper's default.
    EXPECT_TRUE(t.contains(QStringLiteral("CNH a Vencer Nome Vencimento Restam (Dias) Categoria Bruno Recontratado 11/03/2026 1 B"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Ana")));

    // A past month: negative days left.
    f.rbMesAno->click();
    EXPECT_TRUE(f.cmbMes->isEnabled());
    f.btnGerarRelatorio->click();
    // Neither month nor year has been chosen yet. The month is checked first, and the message
    // about the year comes only once a month is set.
    EXPECT_EQ(script.ultima().texto, QStringLiteral("É necessário selecionar um Mês."));
    f.cmbMes->setCurrentIndex(3);
    f.btnGerarRelatorio->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("É necessário selecionar um Ano."));
    // The list of years reaches well past the pinned 2026, so licences that expire years ahead can
    // be asked for.
    EXPECT_EQ(f.cmbAno->itemText(f.cmbAno->count() - 1), QStringLiteral("2035"));
    f.cmbAno->setCurrentText(QStringLiteral("2026"));
    f.btnGerarRelatorio->click();
    t = consome(f.previa());
    // This mode takes each expiry date within the month, whether past or still to come. Bruno's
    // licence of tomorrow is therefore listed too, under a title that says "Vencidas".
    EXPECT_TRUE(t.contains(QStringLiteral("CNH Vencidas em Março de 2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ana Contratada 10/03/2026 0 AB Bruno Recontratado 11/03/2026 1 B"))) << t.toStdString();
    // Dismissed Carla's licence expired on 01/01/2026. The message that January has none shows
    // that the filter on employed people holds in this mode as well.
    f.cmbMes->setCurrentIndex(1);
    f.btnGerarRelatorio->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Não há CNH vencidas em Janeiro de 2026."));
    // Changes the existing row, since a second call of the helper would leave Ana with two
    // licences.
    db().execute(QStringLiteral("update ColaboradorDocumento set CNHValidade = '2026-02-20' where ColaboradorID = :c"), {{"c", pessoas.ana}});
    f.cmbMes->setCurrentIndex(2);
    f.btnGerarRelatorio->click();
    // The column is expiry minus today, so a past date is negative: 20/02 to 28/02 is 8 days and
    // on to 10/03 another 10, giving -18.
    EXPECT_TRUE(consome(f.previa()).contains(QStringLiteral("Ana Contratada 20/02/2026 -18 AB")));
}

TEST_F(RelatoriosPessoal, LicenceStatusTexts)
{
    // `Controle` carries only the sign of the day count: 0 for today, 1 for ahead, -1 for past.
    // The text shows the number without its sign, so -12 becomes "Venceu à 12 Dias", and "Dias"
    // stays plural even for 1.
    const struct {
        int dias, controle;
        const char* texto;
    } casos[] = {{0, 0, "Vence Hoje"}, {1, 1, "Vence em 1 Dias"}, {30, 1, "Vence em 30 Dias"}, {-1, -1, "Venceu à 1 Dias"}, {-12, -1, "Venceu à 12 Dias"}};
    for (const auto& c : casos) {
        const cnh::LinhaEquipe l = cnh::Status(c.dias);
        EXPECT_EQ(l.Controle, c.controle) << c.dias;
        EXPECT_EQ(l.Status, QString::fromUtf8(c.texto)) << c.dias;
    }
}

TEST_F(RelatoriosPessoal, TheTeamLicenceReportListsTheLeaderFirstAndAsAMemberToo)
{
    cnh(pessoas.ana, QDate(2026, 3, 10));
    cnh(pessoas.bruno, QDate(2026, 2, 1));
    // Bruno is both leader and member, which gives him two lines in the report. Ana is a plain
    // member.
    const int alfa = equipe(empresa, QStringLiteral("Alfa"), pessoas.bruno, {pessoas.ana, pessoas.bruno});
    // Nobody in this team has a licence, so the chooser must not offer it. With Gama in the twin
    // company, only Alfa remains for the record count below.
    equipe(empresa, QStringLiteral("Sem CNH"), 0, {pessoas.daniel});
    equipe(gemea, QStringLiteral("Gama"), pessoasGemea.ana, {});
    cnh(pessoasGemea.ana, QDate(2026, 3, 1));
    MensagemScript script;
    TfrmRelatorioVencimentoCNHEquipeSeleciona f;
    ASSERT_EQ(f.cdsE.recordCount(), 1);
    EXPECT_EQ(f.cdsE.value(QStringLiteral("Nome")).toString(), QStringLiteral("Alfa"));
    // Sixty days before 10/03/2026: 10 days back to 28/02, 28 more to 31/01 and the last 22 to
    // 09/01.
    EXPECT_EQ(f.dtpInicio->date(), QDate(2026, 1, 9));
    // Both in the default period (60 days back).
    {
        // The final false goes with a period given by two dates; the loader calls further down
        // pass true with empty dates for the list of expired licences.
        TfrmRelatorioVencimentoCNHEquipe r(nullptr, alfa, QDate(2026, 1, 9), QDate(2026, 3, 10), false);
        const QString t = consome(r.previa());
        EXPECT_TRUE(t.contains(QStringLiteral("Período de 09/01/2026 à 10/03/2026"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Legenda: Vencida Vence Hoje Não Vencida")));
        // The leader's line comes first although his name sorts after Ana's, and he appears again
        // among the members. From 01/02 to 10/03 is 37 days, 27 to the end of February and 10 in
        // March.
        EXPECT_TRUE(t.contains(QStringLiteral("Nome Vencimento Tipo CNH Status Bruno Recontratado 01/02/2026 B Venceu à 37 Dias "
                                              "Ana Contratada 10/03/2026 B Vence Hoje Bruno Recontratado 01/02/2026 B Venceu à 37 Dias")))
            << t.toStdString();
        // The total counts lines and not people: two people, three lines.
        EXPECT_TRUE(t.contains(QStringLiteral("Total: 3")));
    }
    // Nothing in a later period; the twin's team is not reachable from here.
    f.dtpInicio->setDate(QDate(2026, 4, 1));
    // Moving the start beyond the end pulls the end along, so the form never holds a reversed
    // period here.
    EXPECT_EQ(f.dtpTermino->date(), QDate(2026, 4, 1));
    f.btnGerar->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Nenhum vencimento de CNH encontrado no período e equipe selecionada."));
    f.rbVencidas->click();
    EXPECT_FALSE(f.pnPeriodo->isVisibleTo(&f));
    // All three lines count as expired, Ana's too, because a licence expiring today belongs to the
    // expired ones in the team report as well.
    EXPECT_EQ(cnh::CarregaEquipe(db(), empresa, alfa, {}, {}, true, QDate(2026, 3, 10)).size(), 3u);
    // The team's id alone is not enough: with the twin company's id the same team gives no rows.
    EXPECT_TRUE(cnh::CarregaEquipe(db(), gemea, alfa, {}, {}, true, QDate(2026, 3, 10)).empty());
}

TEST_F(RelatoriosPessoal, TheChooserOpensTheEmployeeReport)
{
    MensagemScript script;
    TfrmRelatorioCNHOpcao f;
    f.show();
    bool aberto = false;
    // The report opens as a modal dialog, so the click below does not return until it is closed.
    // The closing step is therefore queued beforehand and runs in the dialog's own event loop; set
    // up after the click, it would come too late.
    QTimer::singleShot(0, [&] {
        // The cast checks that the dialog is the expected one. Otherwise `aberto` stays false and
        // nothing is closed.
        if (auto* r = qobject_cast<TfrmRelatorioVencimentoCNH*>(QApplication::activeModalWidget())) {
            aberto = true;
            r->close();
        }
    });
    f.btnAbrir->click();
    EXPECT_TRUE(aberto);
    // By the time the click has returned, the chooser must be hidden as well and not wait behind
    // the closed report.
    EXPECT_FALSE(f.isVisible());
}

// --- trial periods --------------------------------------------------------------------------

namespace {

// Adds people in their trial period. Positions in time are given as days before the pinned date,
// so the cases can speak in the same day counts as the bands of the report.
class Experiencias : public RelatoriosPessoal {
protected:
    // A person admitted `dias` days before today (10/03/2026), with trial rows starting at
    // the given offsets from the admission (45 days each).
    int admitido(const QString& nome, int dias, const QList<int>& trials = {0})
    {
        const int p = criaPessoa(empresa, nome, empresa);
        const QDate admissao = QDate(2026, 3, 10).addDays(-dias);
        const int car = periodo(empresa, p, admissao, {});
        // Start and end are both part of the trial, so adding 44 gives 45 days. Admitted 10 days
        // ago means 28/02/2026, and that trial ends on 13/04/2026. An empty list creates a person
        // without trials.
        for (int t : trials)
            trial(car, admissao.addDays(t), admissao.addDays(t + 44));
        return p;
    }
    // Takes the key of the admission period, not of the person, so trials can also be put on a
    // closed period of somebody rehired.
    void trial(int car, const QDate& inicio, const QDate& termino)
    {
        db().insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisaoExp"), QStringLiteral("CARExperienciaID"),
                               {{"ColaboradorAdmissaoRescisaoID", car}, {"DataInicio", inicio}, {"DataTermino", termino}});
    }
    // The highest key is the period inserted last. A person without periods gives a null, which
    // turns into 0.
    int periodoDe(int pessoa)
    {
        return db().scalar(QStringLiteral("select max(ColaboradorAdmissaoRescisaoID) from ColaboradorAdmissaoRescisao where ColaboradorID = :c"),
                           {{"c", pessoa}})
            .toInt();
    }
};

} // namespace

TEST_F(Experiencias, TheTrialBandsByDaysSinceAdmission)
{
    // The pairs sit on both sides of each limit: up to 45 days is block 0, 46 to 90 block 1, 91 to
    // 100 block 2, 151 to 195 block 3. Days 101 to 150 and those from 196 on belong to no block.
    const struct {
        int dias;
        int bloco;
    } casos[] = {{45, 0}, {46, 1}, {90, 1}, {91, 2}, {100, 2}, {101, -1}, {150, -1}, {151, 3}, {195, 3}, {196, -1}};
    for (const auto& c : casos) {
        // The padded day count makes names of equal length such as P045 and P100, each unique,
        // because the people of earlier cases stay in the database and are loaded again.
        const QString nome = QStringLiteral("P%1").arg(c.dias, 3, 10, QLatin1Char('0'));
        // The trial row starts with the admission, so both counts agree.
        admitido(nome, c.dias);
        // The four flags ask for all the blocks, so the person can be found wherever the loader
        // puts him.
        const auto blocos = experiencia::CarregaVencimentos(db(), empresa, {true, true, true, true}, QDate(2026, 3, 10));
        // Stays -1 when no block holds the person, the same value the table uses for "not listed".
        int achado = -1;
        for (int b = 0; b < 4; ++b)
            for (const auto& l : blocos[size_t(b)])
                if (l.Nome == nome)
                    achado = b;
        EXPECT_EQ(achado, c.bloco) << c.dias << " days";
    }
    // Admitted 46 days ago, trial row begun 40 days ago: in no block.
    EXPECT_EQ(experiencia::BlocoDoPeriodo(46, {40}), -1);
    // 180 days: whatever the trial rows.
    EXPECT_EQ(experiencia::BlocoDoPeriodo(160, {}), 3);
}

// Two counts have to agree: the days since admission choose the band, and at least one trial row
// must have begun within the same span of days.
TEST_F(Experiencias, ATrialRowExactly45DaysOldIsOutsideTheSecondBand)
{
    // Days since admission, days since each trial row began: the band, or -1.
    const struct {
        // With 60 days since admission, a row begun 45 days ago is too young for the second band
        // and one of 46 fits; 90 still fits and 91 is too old. In {45, 50} the second row is
        // enough, while {10, 45} has none that fits.
        int admissao;
        std::vector<int> trials;
        int bloco;
    } regras[] = {
        {60, {45}, -1}, {60, {46}, 1}, {60, {90}, 1}, {60, {91}, -1}, {45, {45}, 0}, {46, {46}, 1},
        {95, {90}, -1}, {95, {91}, 2}, {100, {100}, 2}, {60, {10, 45}, -1}, {60, {45, 50}, 1},
    };
    for (const auto& r : regras) {
        const int bloco = experiencia::BlocoDoPeriodo(r.admissao, r.trials);
        // front() needs at least one element, so each case in this table must have a trial row.
        EXPECT_EQ(bloco, r.bloco) << r.admissao << " days, first trial row " << r.trials.front() << " days";
    }
    // Admitted 60 days ago; Rui's trial row began 45 days ago (15 days after the admission),
    // Sol's 46 days ago.
    admitido(QStringLiteral("Rui Quarenta e Cinco"), 60, {15});
    // The offset of 14 days makes the row 60 - 14 = 46 days old, one day older than Rui's and just
    // inside the band.
    admitido(QStringLiteral("Sol Quarenta e Seis"), 60, {14});
    const auto blocos = experiencia::CarregaVencimentos(db(), empresa, {true, true, true, true}, QDate(2026, 3, 10));
    // Entries have the form "block:name", so the check on Sol also confirms the block she is in.
    QStringList listados;
    for (int b = 0; b < 4; ++b)
        for (const auto& l : blocos[size_t(b)])
            listados << QStringLiteral("%1:%2").arg(b).arg(l.Nome);
    // The list is joined so that Rui would be found as part of a text under any block number. The
    // check on Sol below compares whole entries instead.
    EXPECT_FALSE(listados.join(QLatin1Char(',')).contains(QStringLiteral("Rui"))) << listados.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(listados.contains(QStringLiteral("1:Sol Quarenta e Seis"))) << listados.join(QLatin1Char(',')).toStdString();
}

TEST_F(Experiencias, TheReportShowsTeamsAndTheEndDatesOfTheListedPeriod)
{
    // Admitted on 19/01/2026, with one trial to 04/03 and a second from 05/03 to 18/04. The person
    // is at day 50 and lands in the second band through the first row, begun on the same day as
    // the admission.
    const int duas = admitido(QStringLiteral("Duas Fases"), 50, {0, 45});
    admitido(QStringLiteral("Uma Fase"), 10);
    // Rehired: two trial rows on a closed period, one on the open one.
    const int re = criaPessoa(empresa, QStringLiteral("Rita Readmitida"), empresa);
    // The closed period has trials of its own. Their dates must not appear for Rita, whose listed
    // period is the open one with a single end date.
    const int velho = periodo(empresa, re, QDate(2025, 1, 2), QDate(2025, 6, 1));
    trial(velho, QDate(2025, 1, 2), QDate(2025, 2, 15));
    trial(velho, QDate(2025, 2, 16), QDate(2025, 4, 1));
    const int novo = periodo(empresa, re, QDate(2026, 3, 1), {});
    trial(novo, QDate(2026, 3, 1), QDate(2026, 4, 14));
    // One person leads Zeta and is a member of Alfa; the row must show both, sorted by team name,
    // with the leadership spelled out.
    equipe(empresa, QStringLiteral("Zeta"), duas, {});
    equipe(empresa, QStringLiteral("Alfa"), 0, {duas});
    // The twin's person with the same days never shows.
    const int gemeo = criaPessoa(gemea, QStringLiteral("Gêmeo Novo"), gemea);
    periodo(gemea, gemeo, QDate(2026, 3, 1), {});

    MensagemScript script;
    TfrmRelatorioVencimentoExperiencia f;
    f.btnOK->click();
    const QString t = consome(f.previa());
    EXPECT_TRUE(script.vazio());
    EXPECT_TRUE(t.contains(QStringLiteral("Data da Impressão: Terça-Feira, 10 de Março de 2026"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Até 45 dias: Vencimento Dias Nome Equipe Cargo Data de Admissão 1º 2º"))) << t.toStdString();
    // The 9 is the number of days from 01/03 to 10/03, and 14/04 is the end of the trial on the
    // open period. Rita comes before the person with 10 days.
    EXPECT_TRUE(t.contains(QStringLiteral("9 Rita Readmitida Nenhuma Analista 01/03/2026 14/04/2026"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("10 Uma Fase Nenhuma Analista 28/02/2026 13/04/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("Acima de 45 dias:")));
    EXPECT_TRUE(t.contains(QStringLiteral("50 Duas Fases \"Alfa\", Líder da \"Zeta\" Analista 19/01/2026 04/03/2026 18/04/2026"))) << t.toStdString();
    // A band without people prints no heading, although its box is ticked.
    EXPECT_FALSE(t.contains(QStringLiteral("Acima de 90 dias:")));
    EXPECT_FALSE(t.contains(QStringLiteral("Gêmeo")));

    f.cb45->setChecked(false);
    f.btnOK->click();
    EXPECT_FALSE(consome(f.previa()).contains(QStringLiteral("Até 45 dias:")));
    // The two boxes still ticked belong to bands without people, so the choice is valid but the
    // result is empty. Unticking them as well brings the other message, about choosing at least
    // one.
    f.cb90->setChecked(false);
    f.btnOK->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Nenhum colaborador encontrado com essas opções."));
    f.cb100->setChecked(false);
    f.cb180->setChecked(false);
    f.btnOK->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar ao menos uma opção."));
}

TEST_F(Experiencias, ThePickerListsTrialsRunningTodayAndPrintsTheEvaluationForm)
{
    admitido(QStringLiteral("Uma Fase"), 10);
    admitido(QStringLiteral("Já Passou"), 60);   // trial ended 16 days ago
    MensagemScript script;
    TfrmRelatorioExperienciaAnalise f;
    // The picker offers only trials whose dates include today, so the person whose trial is over
    // is missing from the start.
    ASSERT_EQ(f.cdsC.recordCount(), 1);
    EXPECT_EQ(f.cdsC.value(QStringLiteral("Nome")).toString(), QStringLiteral("Uma Fase"));
    QPointer<platform::report::PreviewWindow> previa;
    f.btnGerar->click();
    // The picker is not asked for its preview; the window is looked up among the application's
    // top-level widgets. If none exists the pointer stays null, the text is empty and the checks
    // on it fail.
    for (auto* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<platform::report::PreviewWindow*>(w))
            previa = p;
    const QString t = consome(previa);
    EXPECT_TRUE(t.contains(QStringLiteral("Análise de Funcionário em Experiência"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Nome: Uma Fase Cargo: Analista")));
    EXPECT_TRUE(t.contains(QStringLiteral("1 º Período Início: 28/02/2026 Término: 13/04/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("Uso de EPI")));
    EXPECT_TRUE(t.contains(QStringLiteral("Supervisor do Setor Direção Recursos Humanos")));
    EXPECT_TRUE(script.vazio());
    // The filter matches nobody, so there is no current person, and the button must answer with a
    // message instead of printing.
    f.edtFiltro->setText(QStringLiteral("zzz"));
    f.btnGerar->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar um colaborador."));
}

// The sheet is printed when the form is constructed. For that reason the run without a logo needs
// a second form, built after the logo has been removed.
TEST_F(Experiencias, TheBlankReassignmentSheetPrintsWithOrWithoutALogo)
{
    MensagemScript script;
    {
        TfrmDesempenhoColaborador f;
        const QString t = consome(f.previa());
        EXPECT_TRUE(t.contains(QStringLiteral("Término e Avaliação de Experiência por Reaproveitamento Interno"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Capacidade para aprender:")));
        EXPECT_TRUE(t.contains(QStringLiteral("Chefia Imediata Chefia/Gerência Administração de Pessoal")));
        EXPECT_TRUE(script.vazio());
    }
    db().execute(QStringLiteral("update Empresa set Logotipo = null where EmpresaID = :e"), {{"e", empresa}});
    TfrmDesempenhoColaborador f;
    EXPECT_TRUE(script.vazio()) << "no logo: no box";
    // The missing logo is reported by a notice in the preview and not by a message box, so the
    // preview has to exist before its notice can be read.
    ASSERT_TRUE(f.previa());
    EXPECT_EQ(f.previa()->noticeText(), platform::report::kMissingLogoNotice);
    EXPECT_TRUE(consome(f.previa()).contains(QStringLiteral("Capacidade para aprender:")));
}

TEST_F(Experiencias, TheRecordsButtonPrintsTheFormOrSaysThereIsNoTrial)
{
    MensagemScript script;
    // The form is created on the heap and deleted at the end of the test, after its preview has
    // been dealt with.
    QPointer<TfrmColaboradores> form = new TfrmColaboradores();
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    ASSERT_TRUE(form->cdsPadrao.locate(QStringLiteral("Nome"), QStringLiteral("Ana Contratada")));
    // The tabs are opened from the outside in, and each change handler is called by hand after its
    // page is set: first the detail page, then the cost page with its salary tab.
    form->pgcPadrao->setCurrentWidget(form->tabDetalhe);
    form->pgcPadraoChange();
    form->pgcDetalhe->setCurrentWidget(form->tabGestaoCusto);
    form->pgcGestaoCusto->setCurrentWidget(form->pgcGestaoCusto->findChild<QWidget*>(QStringLiteral("tabSalario")));
    form->pgcDetalheChange();
    auto* acao = form->findChild<QAction*>(QStringLiteral("actExperienciaAnalise"));
    ASSERT_TRUE(acao);
    // The action is enabled even though Ana has no trial. The check happens when it is triggered,
    // and the answer is a message naming her.
    EXPECT_TRUE(acao->isEnabled());
    EXPECT_FALSE(acao->toolTip().contains(QStringLiteral("próxima versão")));
    acao->trigger();
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Impossível gerar formulário, pois o colaborador(a) \"Ana Contratada\" não possui registro de experiência cadastrado."));
    // This trial ended in 2020. The picker would not offer it, but the button on the record prints
    // the form for it all the same.
    trial(periodoDe(pessoas.ana), QDate(2020, 2, 3), QDate(2020, 3, 18));
    script.limpa();
    // The form was not reloaded after the insert, so the trial must be looked up when the action
    // is triggered.
    acao->trigger();
    EXPECT_TRUE(script.vazio());
    // The preview is a child of the employee form. It has to be read and deleted before the form,
    // which would otherwise destroy it.
    auto* previa = form->findChild<platform::report::PreviewWindow*>();
    ASSERT_TRUE(previa);
    EXPECT_TRUE(consome(previa).contains(QStringLiteral("1 º Período Início: 03/02/2020 Término: 18/03/2020")));
    delete form.data();
}

// --- turnover -----------------------------------------------------------------------------

namespace {

// Adds movements around the turn of the year for the turnover list, the monthly report and the
// charts. Several dates fall on the first of a month, where an error in the range limits would
// show.
class Rotatividades : public RelatoriosPessoal {
protected:
    void SetUp() override
    {
        // Also creates the people of the parent fixtures, of whom Ana and Bruno stay employed and
        // count as current staff in the totals.
        RelatoriosPessoal::SetUp();
        // Session company: Xavier admitted 15/01/2026 (open); Yara dismissed 01/02/2026 at
        // R$ 1.500,50 (head office); Zeca (branch) dismissed 01/03/2026 at R$ 200,00; Wilma
        // admitted 20/01/2026 and dismissed 25/02/2026 (no open period).
        xavier = criaPessoa(empresa, QStringLiteral("Xavier"), empresa);
        periodo(empresa, xavier, QDate(2026, 1, 15), {});
        yara = criaPessoa(empresa, QStringLiteral("Yara"), empresa);
        // The period's key goes straight from its insert into the cost, so the amount belongs to
        // that one dismissal.
        custo(periodo(empresa, yara, QDate(2025, 5, 10), QDate(2026, 2, 1)), QStringLiteral("1500.5"));
        zeca = criaPessoa(empresa, QStringLiteral("Zeca"), filial);
        custo(periodo(empresa, zeca, QDate(2024, 3, 1), QDate(2026, 3, 1)), QStringLiteral("200"));
        wilma = criaPessoa(empresa, QStringLiteral("Wilma"), empresa);
        periodo(empresa, wilma, QDate(2026, 1, 20), QDate(2026, 2, 25));
        // The twin's person is admitted and dismissed inside the tested range, so a missing
        // company filter would change both the names and the totals.
        const int g = criaPessoa(gemea, QStringLiteral("Gêmeo Móvel"), gemea);
        periodo(gemea, g, QDate(2026, 1, 16), QDate(2026, 2, 2));
    }
    // Takes the amount as text with a decimal point; the reports print it in the Brazilian form,
    // so 1500.5 becomes R$ 1.500,50.
    void custo(int car, const QString& valor)
    {
        db().execute(QStringLiteral("update ColaboradorAdmissaoRescisao set ValorDemissao = :v where ColaboradorAdmissaoRescisaoID = :c"),
                     {{"v", valor}, {"c", car}});
    }
    int xavier = 0, yara = 0, zeca = 0, wilma = 0;
};

} // namespace

TEST_F(Rotatividades, ListAndMonthlyAgreeOnAnEndDateOnTheFirst)
{
    MensagemScript script;
    QString lista, mensal;
    {
        // The true asks for the list and the false below for the month-by-month layout. The last
        // argument is the branch, with 0 for all of them.
        TfrmRelatorioRotatividadeColaborador f(nullptr, QDate(2026, 1, 1), QDate(2026, 3, 1), true, 0);
        lista = consome(f.previa());
    }
    {
        TfrmRelatorioRotatividadeColaborador f(nullptr, QDate(2026, 1, 1), QDate(2026, 3, 1), false, 0);
        mensal = consome(f.previa());
    }
    EXPECT_TRUE(script.vazio());
    EXPECT_TRUE(lista.contains(QStringLiteral("Período de 01/01/2026 à 01/03/2026"))) << lista.toStdString();
    // Within the same job the rows go by name, so Wilma stands before Xavier although she was
    // admitted later. She is listed here despite her period being closed.
    EXPECT_TRUE(lista.contains(QStringLiteral("Admitido(s): Cargo Nome Data Admissão Analista Wilma 20/01/2026 Analista Xavier 15/01/2026")))
        << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("Analista Zeca 01/03/2024 01/03/2026 2 Anos R$ 200,00"))) << lista.toStdString();
    // Only completed months count: 10/05/2025 to 10/01/2026 makes eight, and the ninth would be
    // complete on 10/02, after the dismissal.
    EXPECT_TRUE(lista.contains(QStringLiteral("Analista Yara 10/05/2025 01/02/2026 8 Meses R$ 1.500,50")));
    // Admitted are Wilma and Xavier; dismissed are Yara, Wilma and Zeca, the last on the range's
    // final day; the current three are Ana, Bruno and Xavier. The cost is 1.500,50 + 200,00, as
    // Wilma's dismissal has none.
    EXPECT_TRUE(lista.contains(QStringLiteral("Admitido: 2 Demitido: 3 Admitidos Atualmente na Empresa: 3 Total de Custo das Rescisões: R$ 1.700,50")))
        << lista.toStdString();
    EXPECT_FALSE(lista.contains(QStringLiteral("Gêmeo")));

    // The monthly layout must reach the same totals as the list, and March must exist as a month
    // although the range includes only its first day.
    for (const char* esperado : {"Janeiro de 2026", "Fevereiro de 2026", "Março de 2026", "Custo das Rescisões: R$ 200,00",
                                 "Totais Admitido: 2 Demitido: 3 Admitidos Atualmente na Empresa: 3 Custo das Rescisões: R$ 1.700,50"})
        EXPECT_TRUE(mensal.contains(QString::fromUtf8(esperado))) << esperado << "\n" << mensal.toStdString();
    EXPECT_FALSE(mensal.contains(QStringLiteral("Gêmeo")));
}

TEST_F(Rotatividades, ThePickersCountAndTheBranchFilter)
{
    // Wilma's admission does not count (no open period), her dismissal does.
    EXPECT_EQ(rotatividade::ContaMovimentos(db(), empresa, 0, QDate(2026, 1, 1), QDate(2026, 1, 31)), 1);
    // Xavier's admission and the dismissals of Yara, Wilma and Zeca make 4.
    EXPECT_EQ(rotatividade::ContaMovimentos(db(), empresa, 0, QDate(2026, 1, 1), QDate(2026, 3, 1)), 4);
    // Zeca is the only one in the branch.
    EXPECT_EQ(rotatividade::ContaMovimentos(db(), empresa, filial, QDate(2026, 1, 1), QDate(2026, 3, 1)), 1);
    EXPECT_EQ(rotatividade::ContaMovimentos(db(), empresa, 0, QDate(2026, 4, 1), QDate(2026, 4, 30)), 0);

    MensagemScript script;
    TfrmRelatorioRotatividadeColaboradorSeleciona f;
    // The first entry stands for no filter, followed by the head office and the branch.
    ASSERT_EQ(f.dblkFilial->count(), 3);
    EXPECT_EQ(f.dblkFilial->itemText(0), QStringLiteral("Todos"));
    EXPECT_EQ(f.dblkFilial->itemText(1), QStringLiteral("Kavelta Matriz"));
    EXPECT_EQ(f.dblkFilial->itemText(2), QStringLiteral("Kavelta Sul"));
    EXPECT_EQ(f.dtpInicio->date(), QDate(2026, 1, 9));
    f.dtpInicio->setDate(QDate(2026, 4, 1));
    EXPECT_EQ(f.dtpTermino->date(), QDate(2026, 4, 1));
    // The movements are counted before the report opens, so an empty range gives this message and
    // no empty preview.
    f.btnGerar->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Não há nenhum registro de admissão/rescisão no período de data selecionado."));
    f.dtpInicio->setDate(QDate(2026, 1, 1));
    // Selects the branch, so the report must keep Zeca and drop Yara of the head office.
    f.dblkFilial->setCurrentIndex(2);
    script.limpa();
    f.btnGerar->click();
    EXPECT_TRUE(script.vazio());
    QPointer<platform::report::PreviewWindow> previa;
    for (auto* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<platform::report::PreviewWindow*>(w))
            previa = p;
    const QString t = consome(previa);
    EXPECT_TRUE(t.contains(QStringLiteral("Zeca")));
    EXPECT_FALSE(t.contains(QStringLiteral("Yara")));
}

TEST_F(Rotatividades, ChartValuesAndAverages)
{
    MensagemScript script;
    TfrmGraficoRotatividade f;
    // Default: 13 months back from today, the first month's name twice.
    const auto& m = f.meses();
    // March 2025 to March 2026, both included. Index 0 is March 2025, so index 2 is May, 10 is
    // January 2026 and 12 is the current month.
    ASSERT_EQ(m.Quantidade(), 13);
    EXPECT_EQ(m.Nomes.first(), QStringLiteral("Março"));
    EXPECT_EQ(m.Nomes.last(), QStringLiteral("Março"));
    EXPECT_EQ(m.Admitidos.at(2), 1);    // May 2025: Yara
    // Xavier and Wilma. The charts count her admission even though she has left again, unlike the
    // picker's count.
    EXPECT_EQ(m.Admitidos.at(10), 2);   // January 2026
    EXPECT_EQ(m.Demitidos.at(11), 2);   // February 2026
    // Yara and Wilma were dismissed in February, but only Yara's dismissal has a cost.
    EXPECT_EQ(m.Custos.at(11).format(), QStringLiteral("1.500,50"));
    EXPECT_EQ(m.Demitidos.at(12), 1);
    // 3 admissions over 13 months give 0.2308, shown as 0,23. Months without movements are part of
    // the divisor.
    EXPECT_EQ(f.lblMediaA->text(), QStringLiteral("Media de Admissão: 0,23"));
    EXPECT_EQ(f.lblTotalA->text(), QStringLiteral("Total de Admissões: 3"));
    EXPECT_EQ(f.lblMediaD->text(), QStringLiteral("Media de Demissão: 0,23"));
    EXPECT_EQ(f.lblTotalD->text(), QStringLiteral("Total de Demissões: 3"));
    // 1.700,50 / 13 = 130.807..., rounded to 130,81.
    EXPECT_EQ(f.lblMediaC->text(), QStringLiteral("Média de custos em demissões: R$ 130,81"));
    EXPECT_EQ(f.lblTotalC->text(), QStringLiteral("Total de Custo: R$ 1.700,50"));

    // A start on the 31st: every month up to the end's.
    const auto meses = rotatividade::CarregaMeses(db(), empresa, QDate(2026, 1, 31), QDate(2026, 4, 30));
    // Stepping a month at a time from the 31st meets shorter months; none may be skipped or
    // repeated, and April has to be there although the range ends on its last day, the 30th.
    EXPECT_EQ(meses.Nomes, (QStringList{QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"), QStringLiteral("Abril")}));
    // Xavier came on the 15th and Wilma on the 20th, both before the start on the 31st. They are
    // counted because the charts work with whole months.
    EXPECT_EQ(meses.TotalAdmitidos(), 2);

    f.btnImprimirT->click();
    int paginas = 0;
    const QString t = consome(f.previa(), &paginas);
    // One page for each chart: admissions, dismissals and costs.
    EXPECT_EQ(paginas, 3);
    EXPECT_TRUE(t.contains(QStringLiteral("Admitidos Media de Admissões: 0,23 Total de Admissões: 3"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Custos Média de custos em demissões: R$ 130,81 Total de Custo: R$ 1.700,50")));
    EXPECT_TRUE(script.vazio());
}

TEST_F(Rotatividades, AnAdmissionOnTheRangesLastDayIsCounted)
{
    // Vera admitted on the report's last day, Ugo on the last day of March (both open).
    const int vera = criaPessoa(empresa, QStringLiteral("Vera Última"), empresa);
    // The range limits are tested from both sides: Vera sits on the first day of March and Ugo on
    // the last.
    periodo(empresa, vera, QDate(2026, 3, 1), {});
    const int ugo = criaPessoa(empresa, QStringLiteral("Ugo Fim do Mês"), empresa);
    periodo(empresa, ugo, QDate(2026, 3, 31), {});

    // 1 March: Vera's admission and Zeca's dismissal.
    EXPECT_EQ(rotatividade::ContaMovimentos(db(), empresa, 0, QDate(2026, 3, 1), QDate(2026, 3, 1)), 2);
    // Starts one day after Vera and Zeca, so only Ugo on the 31st is left; the end date is part of
    // the range.
    EXPECT_EQ(rotatividade::ContaMovimentos(db(), empresa, 0, QDate(2026, 3, 2), QDate(2026, 3, 31)), 1);
    const auto m = rotatividade::Carrega(db(), empresa, 0, QDate(2026, 1, 1), QDate(2026, 3, 1));
    QStringList admitidos;
    for (const auto& a : m.Admissoes)
        admitidos << a.Nome;
    // Sorted by name, and without Ugo, whose admission comes after the end date.
    EXPECT_EQ(admitidos, (QStringList{"Vera Última", "Wilma", "Xavier"}));
    EXPECT_EQ(rotatividade::Carrega(db(), empresa, 0, QDate(2026, 3, 1), QDate(2026, 3, 31)).Admissoes.size(), 2u);
    // The charts' month runs to its last day.
    EXPECT_EQ(rotatividade::CarregaMeses(db(), empresa, QDate(2026, 3, 1), QDate(2026, 3, 31)).Admitidos, QList<int>{2});
    // A range of a single day still gives the whole of March, hence Vera as well as Ugo. This
    // differs from the list, which keeps to the exact dates.
    EXPECT_EQ(rotatividade::CarregaMeses(db(), empresa, QDate(2026, 3, 31), QDate(2026, 3, 31)).Admitidos, QList<int>{2});

    MensagemScript script;
    // Both layouts must include the final day, so Vera is expected in each and Ugo in neither.
    for (bool lista : {true, false}) {
        SCOPED_TRACE(lista ? "list" : "month by month");
        TfrmRelatorioRotatividadeColaborador f(nullptr, QDate(2026, 2, 1), QDate(2026, 3, 1), lista, 0);
        const QString t = consome(f.previa());
        EXPECT_TRUE(t.contains(QStringLiteral("Vera Última 01/03/2026"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Ugo")));
    }
}

TEST_F(Rotatividades, TheChartAveragesHaveNoThousandsSeparator)
{
    // The text always has two decimals and a comma: 3 / 13 gives 0,23 and 123456 / 12 gives
    // 10288,00 without a point for the thousands. Zero months must give 0,00 instead of a division
    // by zero.
    const struct {
        int total, meses;
        const char* media;
    } casos[] = {{1300, 1, "1300,00"}, {3, 13, "0,23"}, {25, 2, "12,50"}, {123456, 12, "10288,00"}, {0, 12, "0,00"}, {5, 0, "0,00"}};
    for (const auto& c : casos)
        EXPECT_EQ(rotatividade::Media(c.total, c.meses).toStdString(), c.media) << c.total << " / " << c.meses;
}

// --- employee statement ---------------------------------------------------------------------

namespace {

// Adds places and salary adjustments for the employee statement, and a way to tick people in its
// lists.
class Extratos : public RelatoriosPessoal {
protected:
    int estado(const QString& nome, const QString& sigla)
    {
        return int(db().insertReturningId(QStringLiteral("Estado"), QStringLiteral("EstadoID"), {{"Estado", nome}, {"Sigla", sigla}}));
    }
    int cidade(int uf, const QString& nome)
    {
        return int(db().insertReturningId(QStringLiteral("Cidade"), QStringLiteral("CidadeID"), {{"EstadoID", uf}, {"Cidade", nome}}));
    }
    // Percentage and reason are fixed. The old job title is filled in and no new one is given,
    // which is why the statement prints "Depois: Nenhum" for it. The adjustment is tied to one
    // admission period, and that decides whether it is listed.
    void reajuste(int pessoa, int car, const QDate& dia, const QString& antes, const QString& depois)
    {
        db().insertReturningId(QStringLiteral("ColaboradorReajuste"), QStringLiteral("ColaboradorReajusteID"),
                               {{"EmpresaID", empresa}, {"ColaboradorID", pessoa}, {"ColaboradorAdmissaoRescisaoID", car},
                                {"SalarioAnterior", antes}, {"SalarioPosterior", depois}, {"PorcentReajuste", QStringLiteral("10")},
                                {"Motivo", QStringLiteral("M")}, {"DataReajuste", dia}, {"TituloIDDe", titulo}});
    }
    // Finds the person's newest period of the wanted kind, open or closed; without one it gives 0.
    int periodoDe(int pessoa, bool aberto)
    {
        return db().scalar(QStringLiteral("select max(ColaboradorAdmissaoRescisaoID) from ColaboradorAdmissaoRescisao where ColaboradorID = :c and ")
                               + (aberto ? QStringLiteral("DataRescisao is null") : QStringLiteral("DataRescisao is not null")),
                           {{"c", pessoa}})
            .toInt();
    }
    // Has to return void because ASSERT is used inside. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    static void marca(platform::db::DataSet& ds, const QString& nome)
    {
        ASSERT_TRUE(ds.locate(QStringLiteral("Nome"), nome)) << nome.toStdString();
        // The tick is a field of the row, so it follows the dataset's usual order of edit, set and
        // post on the record found above.
        ds.edit();
        ds.setValue(platform::ui::DataSetModel::tickField(), true);
        ds.post();
    }
    // Looks the box up by its object name and gives null when there is none, so the name must
    // match the form's exactly.
    QCheckBox* caixa(QWidget& f, const char* nome) { return f.findChild<QCheckBox*>(QString::fromLatin1(nome)); }
};

} // namespace

TEST_F(Extratos, BasicDataTeamsTimeAndRealAges)
{
    // Ana is a member of Alfa and Gama and leads Beta. The statement has to merge both kinds into
    // one list by name, with "e" before the last team.
    equipe(empresa, QStringLiteral("Alfa"), 0, {pessoas.ana});
    equipe(empresa, QStringLiteral("Beta"), pessoas.ana, {});
    equipe(empresa, QStringLiteral("Gama"), 0, {pessoas.ana});
    const int novo = criaPessoa(empresa, QStringLiteral("Nina Nova"), empresa);
    periodo(empresa, novo, QDate(2026, 3, 1), {});
    // Without a job title the statement must print "Nenhum" and not leave the person out.
    db().execute(QStringLiteral("update Colaborador set TituloID = null where ColaboradorID = :c"), {{"c", novo}});
    MensagemScript script;
    TfrmExtratoColaborador f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.btnOK->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Selecione ao menos um colaborador."));
    marca(f.cdsC, QStringLiteral("Ana Contratada"));
    marca(f.cdsC, QStringLiteral("Nina Nova"));
    script.limpa();
    f.btnOK->click();
    int paginas = 0;
    const QString t = consome(f.previa(), &paginas);
    EXPECT_TRUE(script.vazio());
    EXPECT_TRUE(t.startsWith(QStringLiteral("Extrato Colaborador Dados Básicos Nome: Ana Contratada"))) << t.toStdString();
    // From 03/02/2020 to 10/03/2026 there are six full years and one full month; the remaining
    // days are not shown. Nina, with nine days, gets the text for less than a month.
    EXPECT_TRUE(t.contains(QStringLiteral("Tempo de Casa: 6 anos 1 mes"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Idade: 35 Anos")));   // born 15/03/1990: not 36 yet
    EXPECT_TRUE(t.contains(QStringLiteral("Equipe(s): \"Alfa\", Líder da \"Beta\" e \"Gama\""))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Cargo: Analista")));
    EXPECT_TRUE(t.contains(QStringLiteral("Nome: Nina Nova Tempo de Casa: Menos de 1 Mês")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cargo: Nenhum Plano de Carreira: Nenhum")));
    EXPECT_TRUE(t.contains(QStringLiteral("Equipe(s): Nenhuma")));
    EXPECT_LT(t.indexOf(QStringLiteral("Ana Contratada")), t.indexOf(QStringLiteral("Nina Nova")));
    // By default people follow one another on the same page, so two short statements fit on one.
    EXPECT_EQ(paginas, 1);
    // Only the basic data is ticked at first; the titles of the other groups must not appear
    // either.
    for (const char* fora : {"Dados Pessoais", "Dados Secundários", "Gestão Financeira", "Conhecimentos"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(fora))) << fora;

    // One person per page.
    f.rbUmPorFolha->setChecked(true);
    f.btnOK->click();
    // The text is not needed this time, but the call still supplies the page count and closes the
    // preview.
    consome(f.previa(), &paginas);
    EXPECT_EQ(paginas, 2);
}

TEST_F(Extratos, GroupsTitlesOptionsBirthplaceAndOnlyTheOpenPeriodsAdjustments)
{
    const int sp = estado(QStringLiteral("São Paulo"), QStringLiteral("SP"));
    const int mg = estado(QStringLiteral("Minas Gerais"), QStringLiteral("MG"));
    // Birthplace and address lie in different cities and states, so mixing up the two pairs of
    // columns would show at once.
    db().execute(QStringLiteral("update Colaborador set CidadeID = :nc, EstadoID = :ne, EnderecoCidadeID = :ec, EnderecoEstadoID = :ee, "
                                "Endereco = 'Rua das Flores' where ColaboradorID = :c"),
                 {{"nc", cidade(mg, QStringLiteral("Uberaba"))}, {"ne", mg}, {"ec", cidade(sp, QStringLiteral("Campinas"))}, {"ee", sp}, {"c", pessoas.carla}});
    // Carla's adjustment belongs to a closed period and Bruno's to his open one; only the second
    // may be printed.
    reajuste(pessoas.carla, periodoDe(pessoas.carla, false), QDate(2018, 1, 10), QStringLiteral("1000"), QStringLiteral("1100"));
    reajuste(pessoas.bruno, periodoDe(pessoas.bruno, true), QDate(2024, 1, 10), QStringLiteral("2000"), QStringLiteral("2200"));
    MensagemScript script;
    TfrmExtratoColaborador f;
    // A dismissed person.
    f.rbDemitidos->click();
    EXPECT_EQ(f.pnAvisoE->text(), QStringLiteral("Colaboradores demitidos não possuem equipe."));
    marca(f.cdsC, QStringLiteral("Carla Demitida"));
    // Personal data ticked without options: its title only.
    caixa(f, "cbPessoais")->setChecked(true);
    // With its three options unticked, the personal data group has a title and no content.
    for (const char* op : {"ckEndereco", "ckContato", "ckBanco"})
        caixa(f, op)->setChecked(false);
    caixa(f, "cbSec")->setChecked(true);
    caixa(f, "cbFinanceiro")->setChecked(true);
    f.btnOK->click();
    QString t = consome(f.previa());
    EXPECT_TRUE(script.vazio());
    // The two titles stand directly one after the other, which proves that nothing was printed
    // between them.
    EXPECT_TRUE(t.contains(QStringLiteral("Dados Pessoais Dados Secundários Nascimento"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Endereço")));
    EXPECT_TRUE(t.contains(QStringLiteral("Naturalidade: Uberaba - Minas Gerais"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Campinas")));
    EXPECT_TRUE(t.contains(QStringLiteral("Admissão/Rescisão Data Admissão Data Rescisão Sálario Tipo 04/04/2016 09/09/2019")))
        << t.toStdString();
    // The admission itself is listed with its end date, but the adjustment made in that closed
    // period is not, and its title is dropped too.
    EXPECT_FALSE(t.contains(QStringLiteral("Reajuste Salarial")));
    EXPECT_FALSE(t.contains(QStringLiteral("1.100,00")));

    // The rehired person's adjustment of his open period is listed.
    f.rbContratados->click();
    // The groups ticked earlier are still on, so this run differs only in the person.
    marca(f.cdsC, QStringLiteral("Bruno Recontratado"));
    f.btnOK->click();
    t = consome(f.previa());
    EXPECT_TRUE(t.contains(QStringLiteral("Reajuste Salarial")));
    // The stored reason "M" is printed as a word, and the percentage is the stored 10 between the
    // old and the new salary.
    EXPECT_TRUE(t.contains(QStringLiteral("10/01/2024 R$ 2.000,00 10,00 % R$ 2.200,00 Meritísmo"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Cargo Antes: Analista Depois: Nenhum")));
}

TEST_F(Extratos, TheTeamListCarriesTheLeaderAndAnotherCompanysKeyPrintsNothing)
{
    const int alfa = equipe(empresa, QStringLiteral("Alfa"), pessoas.bruno, {pessoas.ana, pessoas.carla});
    MensagemScript script;
    TfrmExtratoColaborador f;
    // The team filter can be used because the team already existed when the form was opened.
    ASSERT_TRUE(f.cbEquipe->isEnabled());
    f.cbEquipe->setChecked(true);
    f.dblkEquipe->setCurrentIndex(f.dblkEquipe->findData(alfa));
    f.btnFiltrar->click();
    // Carla (dismissed) is not offered; Bruno leads.
    ASSERT_EQ(f.cdsCE.recordCount(), 2);
    ASSERT_TRUE(f.cdsCE.locate(QStringLiteral("Nome"), QStringLiteral("Bruno Recontratado")));
    // Bruno has no member row, so his line comes from the team's leader column and carries -1 in
    // place of a team id.
    EXPECT_EQ(f.cdsCE.value(QStringLiteral("EquipeID")).toInt(), -1);
    marca(f.cdsCE, QStringLiteral("Bruno Recontratado"));
    // With the team filter on, the selection is read from the team list, so a tick there must come
    // back as the person's id.
    EXPECT_EQ(f.RetornaIDsSelecionados(), QList<qint64>{pessoas.bruno});
    // Switching the list loses the ticks.
    f.rbDemitidos->click();
    EXPECT_TRUE(f.RetornaIDsSelecionados().isEmpty());

    // Asking for a person of the twin company under this company's id gives nothing, even though
    // the id exists.
    EXPECT_TRUE(extrato::Carrega(db(), empresa, {pessoasGemea.ana}, {}, QDate(2026, 3, 10)).empty());
}
