// Occupational health for real on the offscreen platform: the expiry rule at its edges, the
// management form's employee list (counts, filters, search, never the twin company's rows),
// recording an admission exam (the periodic one comes with it), renewing (the old expiry
// proposed, the history kept by the database, the admission/dismissal check), deleting, and
// the exam-type and clinic registers with their checks.
#include "support/Interacao.h"
#include "support/EmpresaGemea.h"

#include "core/udm.h"
#include "hosted/CriaExamesPadrao.h"
#include "personnel/saude/Ocupacional.h"
#include "personnel/saude/ufrmCadastroClinica.h"
#include "personnel/saude/ufrmExames.h"
#include "personnel/saude/ufrmGestaoOcupacional.h"
#include "personnel/saude/ufrmGestaoOcupacionalAlteraData.h"
#include "personnel/saude/ufrmGestaoOcupacionalInserir.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using platform::ui::MensagemScript;

namespace {

// The whole suite works against this fixed day. The insert dialog is expected to open on the same
// date, so the forms' idea of today has to agree with it; every "days ago" offset below is counted
// back from here.
QDate hoje()
{
    return QDate(2026, 3, 10);
}

// Fixture with two companies, `empresa` and its twin `gemea`, on one database. The helpers insert
// straight into the tables, past the forms and their checks, so a test can set up states such as
// an exam without a date or a person of one company with an exam type of the other.
class Ocupacional : public kvtest::EmpresaGemeaTest {
protected:
    void SetUp() override
    {
        // The base has to run first: the loop below already uses its database and both company
        // ids. Both companies get the same default exam types, so a query that forgot to filter by
        // company would return extra rows here.
        EmpresaGemeaTest::SetUp();
        for (int e : {empresa, gemea})
            hosted::CriaExamesPadrao(db(), e);
    }

    // A person of the company, hired (an open period) unless `demitido`.
    qint64 pessoa(int e, const QString& nome, bool demitido = false, const QVariant& titulo = QVariant(QMetaType(QMetaType::Int)))
    {
        // `titulo` defaults to a null QVariant of type Int, which is bound as SQL NULL, so a
        // person has no job title unless the test passes one.
        const qint64 id = db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                                 {{"EmpresaID", e}, {"Nome", nome}, {"Rejeitado", 0}, {"Deficiente", 0}, {"TituloID", titulo}});
        // A null DataRescisao is what makes the hiring period open. With `demitido` the period
        // ends on 6 January 2025, well before the test day, so the employee list must leave that
        // person out.
        db().insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"),
                               {{"EmpresaID", e},
                                {"ColaboradorID", id},
                                {"DataAdmissao", QDate(2020, 1, 6)},
                                {"DataRescisao", demitido ? QVariant(QDate(2025, 1, 6)) : QVariant(QMetaType(QMetaType::QDate))},
                                {"Tipo", QStringLiteral("M")},
                                {"DataInicioFerias", QDate(2020, 1, 6)}});
        return id;
    }

    // Returns 0 when the company has no type with that title, because an empty scalar converts to
    // 0. The exam-type test relies on this to tell that a type has been deleted.
    qint64 tipo(int e, const QString& titulo)
    {
        return db().scalar(QStringLiteral("select MedicinaOcupacionalID from MedicinaOcupacional where EmpresaID = :e and Titulo = :t"),
                           {{"e", e}, {"t", titulo}})
            .toLongLong();
    }

    // Inserts one exam and nothing else: an admission exam made here doesn't bring a periodic one
    // along, so tests that need the pair insert both. `data` is a QVariant so that a null date can
    // be passed, and an empty `crm` is stored as NULL, not as an empty string.
    qint64 exame(qint64 t, qint64 p, const QVariant& data, const QString& crm = {})
    {
        return db().insertReturningId(QStringLiteral("MedicinaOcupacionalExam"), QStringLiteral("MedicinaOcupacionalExamID"),
                                      {{"MedicinaOcupacionalID", t},
                                       {"ColaboradorID", p},
                                       {"DataRealizado", data},
                                       {"CRM", crm.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(crm)}});
    }

    // A Titulo row points to a Familia row, so the family is inserted first and its id reused;
    // both carry the same text.
    qint64 cargo(int e, const QString& titulo)
    {
        const qint64 familia = db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"), {{"EmpresaID", e}, {"Familia", titulo}});
        return db().insertReturningId(QStringLiteral("Titulo"), QStringLiteral("TituloID"),
                                      {{"EmpresaID", e}, {"FamiliaID", familia}, {"Titulo", titulo}});
    }

    // The two names differ on purpose: the forms are checked against the plain name held in
    // NomeFantasia, so showing RazaoSocial by mistake would fail on the "Ltda" suffix.
    qint64 clinica(int e, const QString& nome)
    {
        return db().insertReturningId(QStringLiteral("Clinicas"), QStringLiteral("ClinicasID"),
                                      {{"EmpresaID", e}, {"RazaoSocial", nome + QStringLiteral(" Ltda")}, {"NomeFantasia", nome}});
    }

    // Collects the displayed text of one field, row by row in data set order, so a comparison
    // checks the sorting as well as the content. Working on display text lets it read calculated
    // fields such as calcStatus too.
    static QStringList coluna(platform::db::DataSet& ds, const QString& campo)
    {
        QStringList r;
        for (int i = 0; i < ds.recordCount(); ++i)
            r << ds.displayText(i, ds.fieldIndex(campo));
        return r;
    }

};

template <class T>
T* filho(QWidget* w, const char* nome)
{
    T* c = w->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_TRUE(c) << nome;
    return c;
}

} // namespace

// Exercises the rule functions without a form or database, passing today in as an argument. The
// first table covers the yes/no rules, which compare dates only; the second covers the status text
// and colour, which also depend on the time of day.
TEST(OcupacionalRegra, ExpiryAtItsEdges)
{
    // An exam expires on its date plus the validity in days, and the expiry day itself still
    // counts as valid. The 45-day window runs from today to today + 45 inclusive: done 320 days
    // ago with 365 days of validity leaves 45 and is in, 319 leaves 46 and is out. An exam already
    // expired is not "about to expire", and a validity of 0 stays valid at any age.
    const struct {
        int diasAtras;
        int validade;
        bool vencido, naoVencido, vence45;
    } casos[] = {
        {365, 365, false, true, true},  // expires today
        {366, 365, true, false, false}, // expired yesterday
        {320, 365, false, true, true},  // expires in exactly 45 days
        {319, 365, false, true, false}, // in 46 days
        {5000, 0, false, true, false},  // no validity: never expires
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.diasAtras);
        const QDate feito = hoje().addDays(-c.diasAtras);
        EXPECT_EQ(ocupacional::Vencido(feito, c.validade, hoje()), c.vencido);
        EXPECT_EQ(ocupacional::NaoVencido(feito, c.validade, hoje()), c.naoVencido);
        EXPECT_EQ(ocupacional::VenceEm(feito, c.validade, hoje(), 45), c.vence45);
    }
    // An exam without a date is neither expired nor valid. The second check uses validity 0 to
    // show that the missing date wins over the rule that such exams never expire.
    EXPECT_FALSE(ocupacional::Vencido(QDate(), 365, hoje()));
    EXPECT_FALSE(ocupacional::NaoVencido(QDate(), 0, hoje()));

    // The time matters because the status counts whole days between this moment and midnight of
    // the expiry day. At 14:30, an expiry tomorrow is only 9.5 hours away, which gives zero whole
    // days and "Vence Hoje"; two days ahead is 33.5 hours, one whole day, hence "Em dia".
    const QDateTime agora(hoje(), QTime(14, 30));
    const struct {
        QVariant data;
        int validade;
        const char* texto;
        QColor cor;
    } status[] = {
        {QVariant(QMetaType(QMetaType::QDate)), 365, "-", QColor()},
        {hoje().addDays(-4000), 0, "Sem Validade", QColor(0, 83, 41)},
        {hoje().addDays(-363), 365, "Em dia", QColor(183, 183, 255)},     // expires in two days
        {hoje().addDays(-364), 365, "Vence Hoje", QColor(255, 255, 198)}, // tomorrow: less than a whole day away
        {hoje().addDays(-365), 365, "Vence Hoje", QColor(255, 255, 198)}, // today
        {hoje().addDays(-367), 365, "Vencido", QColor(255, 128, 128)},
    };
    for (const auto& s : status) {
        SCOPED_TRACE(s.texto);
        const ocupacional::Status st = ocupacional::StatusExame(s.data, s.validade, agora);
        EXPECT_EQ(st.texto, QString::fromUtf8(s.texto));
        // A status without a colour is compared as an invalid QColor, which is how the "-" row
        // expects no painting.
        EXPECT_EQ(st.cor.value_or(QColor()), s.cor);
    }
}

// Each person stands for one case of the list: one expired exam, one exam on the edge of the
// 45-day window, no exams at all, and a closed hiring period. The twin's rows are there to be left
// out.
TEST_F(Ocupacional, ListShowsTheCurrentEmployeesWithTheirCountsAndNeverTheTwin)
{
    const qint64 periodico = tipo(empresa, ocupacional::ExamePeriodico());
    const qint64 admissional = tipo(empresa, ocupacional::ExameAdmissional());
    const qint64 ana = pessoa(empresa, QStringLiteral("Ana Vencida"));
    // One day past the 365 days of the periodic type, so this is the single expired exam. The
    // admission exam on the next line is years old but has no validity and must not raise the
    // expired count.
    exame(periodico, ana, hoje().addDays(-366));
    exame(admissional, ana, QDate(2020, 1, 6));
    exame(periodico, ana, QVariant(QMetaType(QMetaType::QDate))); // no date: neither counted nor expired
    const qint64 bruno = pessoa(empresa, QStringLiteral("Bruno 45 Dias"));
    exame(periodico, bruno, hoje().addDays(-320)); // expires in exactly 45 days
    pessoa(empresa, QStringLiteral("Álvaro Sem Exames"));
    // This exam is long expired, so the person would show up both in the full list and under the
    // expired filter if the closed period were ignored.
    exame(periodico, pessoa(empresa, QStringLiteral("Demitido"), true), hoje().addDays(-400));
    // The twin's person, and a twin's type on one of ours: never shown nor counted.
    exame(tipo(gemea, ocupacional::ExamePeriodico()), pessoa(gemea, QStringLiteral("Gêmea Pessoa")), hoje().addDays(-400));
    // The person belongs to our company but the type doesn't, so filtering by the person's company
    // alone isn't enough: counting this exam would give 3 exams and 2 expired instead of 2 and 1.
    exame(tipo(gemea, ocupacional::ExamePeriodico()), ana, hoje().addDays(-400));

    TfrmGestaoOcupacional f;
    f.show();
    // The accented name comes first, so the order treats "Á" as "A"; sorting by character code
    // would put it after "Bruno".
    EXPECT_EQ(coluna(f.cdsColaboradores, QStringLiteral("Nome")),
              (QStringList{QStringLiteral("Álvaro Sem Exames"), QStringLiteral("Ana Vencida"), QStringLiteral("Bruno 45 Dias")}));
    EXPECT_EQ(coluna(f.cdsColaboradores, QStringLiteral("TotalExames")), (QStringList{"0", "2", "1"}));
    EXPECT_EQ(coluna(f.cdsColaboradores, QStringLiteral("TotalVencidos")), (QStringList{"0", "1", "0"}));
    // The expired count is painted light red.
    auto* modelo = f.grdColaboradores->model();
    const int colVencidos = 2;
    // Row 1 is the employee with one expired exam and row 0 the one with none, following the order
    // checked above. A new grid column placed before this one, or another sort order, means
    // changing these indexes.
    EXPECT_EQ(modelo->index(1, colVencidos).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 128));
    EXPECT_NE(modelo->index(0, colVencidos).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 128));

    f.rdbComVencido->click();
    EXPECT_EQ(coluna(f.cdsColaboradores, QStringLiteral("Nome")), QStringList{QStringLiteral("Ana Vencida")});
    // The employee whose exam has already expired must drop out here: the two filters don't
    // overlap.
    f.rdbVence45->click();
    EXPECT_EQ(coluna(f.cdsColaboradores, QStringLiteral("Nome")), QStringList{QStringLiteral("Bruno 45 Dias")});
    // Goes back to all employees before searching; the 45-day filter would otherwise still be on
    // and could hide the match. The search text is in lower case, so the match has to ignore case.
    f.rdbTodos->click();
    kvtest::digita(f.edtProcurar, QStringLiteral("ana"));
    EXPECT_EQ(coluna(f.cdsColaboradores, QStringLiteral("Nome")), QStringList{QStringLiteral("Ana Vencida")});

    // Ana's exams: ours only, in type then date order, with their status.
    ASSERT_TRUE(f.MostraExames());
    EXPECT_EQ(f.pgcPrincipal->currentIndex(), 1);
    EXPECT_EQ(f.lblNome->text(), QStringLiteral("Ana Vencida"));
    // The admission type sorts before the periodic one, and within the periodic type the exam
    // without a date comes before the dated one. That gives no validity, "-", then expired; the
    // exam of the twin's type is absent.
    EXPECT_EQ(coluna(f.cdsExames, QStringLiteral("calcStatus")), (QStringList{"Sem Validade", "-", "Vencido"}));
    f.rdbExamesVencidos->click();
    EXPECT_EQ(coluna(f.cdsExames, QStringLiteral("Titulo")), QStringList{ocupacional::ExamePeriodico()});
    // The exam without a date appears under neither filter, in line with the rule functions, which
    // return false for it both ways.
    f.rdbExamesNaoVencidos->click();
    EXPECT_EQ(coluna(f.cdsExames, QStringLiteral("Titulo")), QStringList{ocupacional::ExameAdmissional()});

    // Clearing the search brings back all three current employees, not just the one whose exams
    // were open.
    f.btnLimpar->click();
    EXPECT_EQ(f.cdsColaboradores.recordCount(), 3);
}

// Drives the insert dialog through a refused save and then a good one, and reads the rows back
// with SQL so that the stored values are checked apart from what the form shows.
TEST_F(Ocupacional, RecordingAnAdmissionExamAddsThePeriodicOne)
{
    const qint64 operador = cargo(empresa, QStringLiteral("Operador"));
    cargo(gemea, QStringLiteral("Cargo da Gêmea"));
    const qint64 clinicaVida = clinica(empresa, QStringLiteral("Clínica Vida"));
    clinica(gemea, QStringLiteral("Clínica da Gêmea"));
    // The job title is given to the employee, not to an exam, so that the dialog has something to
    // preselect in its job box.
    const qint64 eva = pessoa(empresa, QStringLiteral("Eva Nova"), false, operador);

    TfrmGestaoOcupacional f;
    f.show();
    ASSERT_TRUE(f.MostraExames());
    MensagemScript mensagens;
    bool abriu = false;
    // The handler must be set up before the click that opens the dialog. The checks inside it run
    // only if the dialog appears, so `abriu` is asserted afterwards; without that, a dialog that
    // never opened would let the test pass. An ASSERT in here leaves only the lambda, not the
    // test.
    kvtest::quandoAbrir<TfrmGestaoOcupacionalInserir>(abriu, [&](TfrmGestaoOcupacionalInserir* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Inserir Exame"));
        QStringList tipos;
        for (int i = 0; i < d->cmbExame->count(); ++i)
            tipos << d->cmbExame->itemText(i);
        // The periodic type isn't offered, since it comes with the admission exam. The twin has
        // types with the same titles, so a missing company filter would show up as duplicates.
        EXPECT_EQ(tipos, (QStringList{ocupacional::ExameAdmissional(), ocupacional::ExameDemissional()}));
        EXPECT_EQ(d->dtpData->date(), hoje());
        // A type is required.
        d->btnSalvar->click();
        ASSERT_EQ(mensagens.mostradas().size(), 1);
        EXPECT_TRUE(d->isVisible());
        // Switches to dismissal and back to show that the job box follows the chosen type: hidden
        // for dismissal, visible for admission with the employee's own title already selected.
        d->cmbExame->setCurrentIndex(d->cmbExame->findText(ocupacional::ExameDemissional()));
        EXPECT_TRUE(d->cmbCargo->isHidden());
        d->cmbExame->setCurrentIndex(d->cmbExame->findText(ocupacional::ExameAdmissional()));
        EXPECT_FALSE(d->cmbCargo->isHidden());
        EXPECT_EQ(d->cmbCargo->currentText(), QStringLiteral("Operador"));
        EXPECT_EQ(d->cmbClinica->count(), 2); // none, and ours
        d->cmbClinica->setCurrentIndex(d->cmbClinica->findText(QStringLiteral("Clínica Vida")));
        kvtest::digita(d->edtCRM, QStringLiteral("CRM-MG 1234"));
        kvtest::digita(d->edtNomeMedico, QStringLiteral("Dra. Júlia"));
        // Uses a date other than the proposed one, so the stored rows prove that the field was
        // read and not today's date.
        d->dtpData->setDate(QDate(2026, 3, 2));
        d->btnSalvar->click();
    });
    f.btnInserir->click();
    ASSERT_TRUE(abriu);

    // Ordering by id puts the admission exam first and the periodic one second, the order in which
    // they were inserted; the indexes below depend on it.
    const auto linhas = db().records(QStringLiteral("select M.Titulo, E.DataRealizado, E.ClinicasID, E.CRM, E.NomeMedico, E.TituloID "
                                                    "from MedicinaOcupacionalExam E join MedicinaOcupacional M "
                                                    "on M.MedicinaOcupacionalID = E.MedicinaOcupacionalID "
                                                    "where E.ColaboradorID = :p order by E.MedicinaOcupacionalExamID"),
                                     {{"p", eva}});
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].value(0).toString(), ocupacional::ExameAdmissional());
    EXPECT_EQ(platform::db::Database::toDate(linhas[0].value(1)), QDate(2026, 3, 2));
    EXPECT_EQ(linhas[0].value(2).toLongLong(), clinicaVida);
    EXPECT_EQ(linhas[0].value(3).toString(), QStringLiteral("CRM-MG 1234"));
    EXPECT_EQ(linhas[0].value(4).toString(), QStringLiteral("Dra. Júlia"));
    EXPECT_EQ(linhas[0].value(5).toLongLong(), operador);
    EXPECT_EQ(linhas[1].value(0).toString(), ocupacional::ExamePeriodico());
    EXPECT_EQ(platform::db::Database::toDate(linhas[1].value(1)), QDate(2026, 3, 2));
    // The added periodic exam takes over only the date. Clinic, CRM, doctor and job title belong
    // to the admission exam and stay NULL here.
    for (int c : {2, 3, 4, 5})
        EXPECT_TRUE(linhas[1].value(c).isNull()) << c;
    // Both shown; the periodic one expires a year later.
    EXPECT_EQ(coluna(f.cdsExames, QStringLiteral("calcStatus")), (QStringList{"Sem Validade", "Em dia"}));
    EXPECT_EQ(coluna(f.cdsExames, QStringLiteral("NomeFantasia")), (QStringList{"Clínica Vida", ""}));
}

// Follows two renewals for one person: a periodic exam, which ends up with a history row, and an
// exam of a custom type that has the job-title flag set.
TEST_F(Ocupacional, RenewingAPeriodicExamProposesItsExpiryAndTheDatabaseKeepsTheOldValues)
{
    const qint64 pedro = pessoa(empresa, QStringLiteral("Pedro"));
    const qint64 ex = exame(tipo(empresa, ocupacional::ExamePeriodico()), pedro, QDate(2025, 3, 1), QStringLiteral("CRM 9"));
    // Fills the fields that `exame` doesn't take, so the history has a doctor and a job title to
    // keep. This update leaves the date alone and must not create a history row: the count checked
    // below is still 0.
    db().execute(QStringLiteral("update MedicinaOcupacionalExam set NomeMedico = 'Dr. Antigo', TituloID = :t where MedicinaOcupacionalExamID = :id"),
                 {{"t", cargo(empresa, QStringLiteral("Soldador"))}, {"id", ex}});

    TfrmGestaoOcupacional f;
    f.show();
    ASSERT_TRUE(f.MostraExames());
    EXPECT_FALSE(f.pnlHistorico->isHidden());
    EXPECT_EQ(f.cdsHistorico.recordCount(), 0);
    bool abriu = false;
    kvtest::quandoAbrir<TfrmGestaoOcupacionalAlteraData>(abriu, [&](TfrmGestaoOcupacionalAlteraData* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Atualização de Exame"));
        EXPECT_EQ(d->edtDataAntiga->text(), QStringLiteral("01/03/2025"));
        // The proposed date is the old expiry, not today: 1 March 2025 plus 365 days is 1 March
        // 2026, nine days before the test day.
        EXPECT_EQ(d->edtNovaData->text(), QStringLiteral("01/03/2026"));
        EXPECT_TRUE(d->cmbCargo->isHidden());
        // Emptying both fields is accepted for a periodic exam and must be stored as NULL, which
        // also makes the old values differ from the new ones in the history checks.
        d->edtCRM->clear();
        d->edtNomeMedico->clear();
        d->btnSalvar->click();
        EXPECT_FALSE(d->Cancel);
    });
    f.btnProrrogar->click();
    ASSERT_TRUE(abriu);
    const auto r = db().records(QStringLiteral("select DataRealizado, CRM, NomeMedico, TituloID from MedicinaOcupacionalExam "
                                               "where MedicinaOcupacionalExamID = :id"), {{"id", ex}});
    EXPECT_EQ(platform::db::Database::toDate(r[0].value(0)), QDate(2026, 3, 1));
    EXPECT_TRUE(r[0].value(1).isNull());
    EXPECT_TRUE(r[0].value(3).isNull());
    // The history row holds both dates together with the CRM, doctor and job title from before the
    // renewal. They have to be saved there, because the exam row itself has just lost them.
    ASSERT_EQ(f.cdsHistorico.recordCount(), 1);
    EXPECT_EQ(f.cdsHistorico.displayText(QStringLiteral("DataAntiga")), QStringLiteral("01/03/2025"));
    EXPECT_EQ(f.cdsHistorico.displayText(QStringLiteral("DataNova")), QStringLiteral("01/03/2026"));
    EXPECT_EQ(f.cdsHistorico.displayText(QStringLiteral("CRM")), QStringLiteral("CRM 9"));
    EXPECT_EQ(f.cdsHistorico.displayText(QStringLiteral("NomeMedico")), QStringLiteral("Dr. Antigo"));
    EXPECT_EQ(f.cdsHistorico.displayText(QStringLiteral("Cargo")), QStringLiteral("Soldador"));
    EXPECT_EQ(coluna(f.cdsExames, QStringLiteral("calcStatus")), QStringList{"Em dia"});

    // A type of the company's own that records the job title keeps it only on admission and
    // dismissal exams: the renewal offers the box, and the title is not kept.
    const qint64 mudanca = db().insertReturningId(QStringLiteral("MedicinaOcupacional"), QStringLiteral("MedicinaOcupacionalID"),
                                                  {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("Mudança de Função")},
                                                   {"DiasValidade", 0}, {"MudaCargo", 1}});
    const qint64 ex2 = exame(mudanca, pedro, QDate(2025, 6, 1));
    // The new exam was inserted behind the form's back, so the list is reloaded first. The person
    // now has two exams, and the renewal acts on the current row, hence the locate.
    f.CarregaExames();
    ASSERT_TRUE(f.cdsExames.locate(QStringLiteral("MedicinaOcupacionalExamID"), ex2));
    kvtest::quandoAbrir<TfrmGestaoOcupacionalAlteraData>(abriu, [&](TfrmGestaoOcupacionalAlteraData* d) {
        EXPECT_FALSE(d->cmbCargo->isHidden());
        d->cmbCargo->setCurrentIndex(1);
        // Only digits are typed, as day, month and year; the field supplies the separators.
        // 02032026 is read as 2 March 2026.
        kvtest::digita(d->edtNovaData, QStringLiteral("02032026"));
        d->btnSalvar->click();
    });
    f.btnProrrogar->click();
    ASSERT_TRUE(abriu);
    const auto r2 = db().records(QStringLiteral("select DataRealizado, TituloID from MedicinaOcupacionalExam "
                                                "where MedicinaOcupacionalExamID = :id"), {{"id", ex2}});
    EXPECT_EQ(platform::db::Database::toDate(r2[0].value(0)), QDate(2026, 3, 2));
    // A job title was picked in the dialog, yet NULL is expected: showing the box depends on the
    // type's flag, keeping its value on the exam being an admission or dismissal one.
    EXPECT_TRUE(r2[0].value(1).isNull());
}

// The same renewal dialog as for a periodic exam, but with stricter rules: no proposed date, and
// clinic, CRM, doctor and job title are mandatory.
TEST_F(Ocupacional, RenewingAnAdmissionExamAsksForItsDataAndCancellingKeepsIt)
{
    const qint64 operador = cargo(empresa, QStringLiteral("Operador"));
    const qint64 vida = clinica(empresa, QStringLiteral("Clínica Vida"));
    const qint64 p = pessoa(empresa, QStringLiteral("Rita"), false, operador);
    const qint64 ex = exame(tipo(empresa, ocupacional::ExameAdmissional()), p, QDate(2020, 1, 6));

    TfrmGestaoOcupacional f;
    f.show();
    ASSERT_TRUE(f.MostraExames());
    EXPECT_TRUE(f.pnlHistorico->isHidden()); // admission exams show no history
    MensagemScript mensagens;
    bool abriu = false;
    // Cancelling changes nothing.
    kvtest::quandoAbrir<TfrmGestaoOcupacionalAlteraData>(abriu, [&](TfrmGestaoOcupacionalAlteraData* d) {
        // An admission exam has no expiry to propose, so the new date starts blank. The text may
        // still hold the mask's slashes and blanks, which are removed before testing for empty.
        EXPECT_TRUE(d->edtNovaData->text().remove(QRegularExpression(QStringLiteral("[/_ ]"))).isEmpty());
        // A valid date is typed before cancelling, so there is really something to discard; the
        // log count below then shows that no change of date reached the database.
        kvtest::digita(d->edtNovaData, QStringLiteral("05032026"));
        d->btnCancelar->click();
        EXPECT_TRUE(d->Cancel);
    });
    f.btnProrrogar->click();
    ASSERT_TRUE(abriu);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from MedicinaOcupacionalExamLog")).toInt(), 0);

    kvtest::quandoAbrir<TfrmGestaoOcupacionalAlteraData>(abriu, [&](TfrmGestaoOcupacionalAlteraData* d) {
        EXPECT_FALSE(d->cmbCargo->isHidden());
        // The exam was inserted without a job title, so this preselected value comes from the
        // employee's record.
        EXPECT_EQ(d->cmbCargo->currentData().toLongLong(), operador);
        kvtest::digita(d->edtNovaData, QStringLiteral("05032026"));
        // Job title and date are filled at this point but clinic, CRM and doctor are not, so the
        // save must be refused. The dialog stays open and `Cancel` stays true until a save
        // succeeds, which is what tells the caller not to treat it as a renewal.
        d->btnSalvar->click();
        ASSERT_EQ(mensagens.mostradas().size(), 1);
        EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Em caso de exame:\r-Admissional;\r-Demissional.\rÉ necessário preencher o "
                                                           "Cargo, CRM, Nome do Médico e a Clínica."));
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->Cancel);
        d->cmbClinica->setCurrentIndex(d->cmbClinica->findData(vida));
        kvtest::digita(d->edtCRM, QStringLiteral("CRM 77"));
        kvtest::digita(d->edtNomeMedico, QStringLiteral("Dr. Novo"));
        d->btnSalvar->click();
        EXPECT_FALSE(d->Cancel);
    });
    f.btnProrrogar->click();
    ASSERT_TRUE(abriu);
    const auto r = db().records(QStringLiteral("select DataRealizado, ClinicasID, TituloID from MedicinaOcupacionalExam "
                                               "where MedicinaOcupacionalExamID = :id"), {{"id", ex}});
    EXPECT_EQ(platform::db::Database::toDate(r[0].value(0)), QDate(2026, 3, 5));
    EXPECT_EQ(r[0].value(1).toLongLong(), vida);
    EXPECT_EQ(r[0].value(2).toLongLong(), operador);
}

// The admission and periodic exams of a person are linked when deleting: the periodic one can't go
// alone, and removing the admission one removes both. A second person shows how far that reaches.
TEST_F(Ocupacional, DeletingRefusesThePeriodicExamAndTakesItWithTheAdmission)
{
    const qint64 p = pessoa(empresa, QStringLiteral("Olga"));
    const qint64 outra = pessoa(empresa, QStringLiteral("Outra"));
    const qint64 adm = exame(tipo(empresa, ocupacional::ExameAdmissional()), p, QDate(2025, 5, 1));
    const qint64 per = exame(tipo(empresa, ocupacional::ExamePeriodico()), p, QDate(2025, 5, 1));
    const qint64 perOutra = exame(tipo(empresa, ocupacional::ExamePeriodico()), outra, QDate(2025, 5, 1));
    // Moves the periodic exam away from the admission date, so the two can't be paired by equal
    // dates. Changing the date also makes the database keep a history row, which the last log
    // count expects to be gone with the exam.
    db().execute(QStringLiteral("update MedicinaOcupacionalExam set DataRealizado = :d where MedicinaOcupacionalExamID = :id"),
                 {{"d", QDate(2026, 2, 1)}, {"id", per}});

    TfrmGestaoOcupacional f;
    f.show();
    // Two employees are listed, so the right one is selected before opening the exams.
    f.cdsColaboradores.locate(QStringLiteral("Nome"), QStringLiteral("Olga"));
    ASSERT_TRUE(f.MostraExames());
    MensagemScript mensagens;
    f.cdsExames.locate(QStringLiteral("MedicinaOcupacionalExamID"), per);
    f.btnExcluir->click();
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Impossível excluir o Exame Períodico, pois está vinculado ao Exame Admissional."));
    f.cdsExames.locate(QStringLiteral("MedicinaOcupacionalExamID"), adm);
    // No answer has been scripted yet, and the confirmation then counts as "No": both exams must
    // remain. The "Yes" further down has to be set before the click that asks.
    f.btnExcluir->click(); // "No"
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Tem certeza que deseja excluír?"));
    EXPECT_EQ(f.cdsExames.recordCount(), 2);
    mensagens.responde(true);
    f.btnExcluir->click();
    EXPECT_EQ(f.cdsExames.recordCount(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from MedicinaOcupacionalExam where ColaboradorID = :p"), {{"p", p}}).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from MedicinaOcupacionalExamLog")).toInt(), 0);
    // The other person's periodic exam has the same type and the same original date, so a delete
    // by type or date that forgot the person would remove it too.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from MedicinaOcupacionalExam where MedicinaOcupacionalExamID = :id"),
                          {{"id", perOutra}}).toInt(), 1);
}

// Goes through one form in sequence: the list, a default type, a new type with its checks, and a
// deletion. Later steps depend on the state left by earlier ones, such as the title still typed in
// after the last failed save.
TEST_F(Ocupacional, ExamTypeRegisterChecksAndProtectsTheDefaultTypes)
{
    db().insertReturningId(QStringLiteral("MedicinaOcupacional"), QStringLiteral("MedicinaOcupacionalID"),
                           {{"EmpresaID", gemea}, {"Titulo", QStringLiteral("Audiometria da Gêmea")}, {"DiasValidade", 10}});
    TfrmExames f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro de Exames"));
    EXPECT_EQ(coluna(f.cdsLista, QStringLiteral("Titulo")),
              (QStringList{ocupacional::ExameAdmissional(), ocupacional::ExameDemissional(), ocupacional::ExamePeriodico()}));
    EXPECT_EQ(coluna(f.cdsLista, QStringLiteral("calcValidade")), (QStringList{"Sem validade", "Sem validade", "365 dias"}));
    // A default type: its title and days cannot be edited, nor can it be deleted.
    f.spdEditarClick();
    EXPECT_FALSE(f.lblPadrao->isHidden());
    EXPECT_FALSE(f.edtTitulo->isEnabled());
    EXPECT_FALSE(f.lblSemValidade->isHidden());
    MensagemScript mensagens;
    // Saving is refused with a message even though the fields are already disabled, so the
    // protection doesn't rest on the controls alone. The edit is then cancelled before deletion is
    // tried.
    f.spdSalvar->click();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Impossível editar o exame padrão Exame Admissional."));
    f.spdCancelar->click();
    f.spdExcluir->click();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Impossível excluír o exame padrão Exame Admissional."));

    f.spdNovo->click();
    EXPECT_EQ(f.pgcPadrao->currentIndex(), 1);
    EXPECT_TRUE(f.lblPadrao->isHidden());
    EXPECT_EQ(f.edtDias->text(), QStringLiteral("0"));
    // Each row breaks exactly one rule, so the message shows which check fired: a default type's
    // title, a title of blanks only, missing days, negative days. An empty field is not taken as
    // 0; no validity has to be typed as 0.
    const struct {
        const char* titulo;
        const char* dias;
        const char* texto;
    } casos[] = {
        {"Exame Periódico", "30", "Impossível editar o exame padrão Exame Periódico."},
        {"   ", "30", "Necessário informar um título para o exame."},
        {"Audiometria", "", "Informe um número de dias para validade.\r\rCaso queira deixar sem validade informe o número 0."},
        {"Audiometria", "-5", "Informe um número de dias para validade maior ou igual a zero."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        kvtest::digita(f.edtTitulo, QString::fromUtf8(c.titulo));
        kvtest::digita(f.edtDias, QString::fromLatin1(c.dias));
        // Clears the earlier messages so that the count of 1 belongs to this save alone.
        mensagens.limpa();
        f.spdSalvar->click();
        ASSERT_EQ(mensagens.mostradas().size(), 1);
        EXPECT_EQ(mensagens.ultima().texto, QString::fromUtf8(c.texto));
        EXPECT_TRUE(f.editando());
    }
    // The title "Audiometria" is left over from the last case, so valid days are all that is
    // missing. Any value above 0 hides the no-validity label.
    kvtest::digita(f.edtDias, QStringLiteral("180"));
    EXPECT_TRUE(f.lblSemValidade->isHidden());
    f.chkMudaCargo->setChecked(true);
    f.spdSalvar->click();
    EXPECT_FALSE(f.editando());
    EXPECT_EQ(f.pgcPadrao->currentIndex(), 0);
    const auto r = db().records(QStringLiteral("select EmpresaID, DiasValidade, MudaCargo from MedicinaOcupacional where Titulo = 'Audiometria'"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(0).toInt(), empresa);
    EXPECT_EQ(r[0].value(1).toInt(), 180);
    EXPECT_EQ(r[0].value(2).toInt(), 1);
    // Reads the current row, so this also checks that the list stands on the new type after
    // saving.
    EXPECT_EQ(f.cdsLista.displayText(QStringLiteral("calcValidade")), QStringLiteral("180 dias"));

    // The periodic type may be deleted (it comes back at the next login).
    f.cdsLista.locate(QStringLiteral("Titulo"), ocupacional::ExamePeriodico());
    mensagens.responde(true);
    f.spdExcluir->click();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Tem certeza que deseja excluir?"));
    EXPECT_EQ(tipo(empresa, ocupacional::ExamePeriodico()), 0);
    // Both companies have a type with this title, so the delete must have gone by the row and not
    // by the title alone.
    EXPECT_NE(tipo(gemea, ocupacional::ExamePeriodico()), 0);
}

// Checks the required names one at a time, then how phone and postal code are stored, and finally
// that a phone can be removed again.
TEST_F(Ocupacional, ClinicRegisterChecksAndClearsAPhone)
{
    clinica(gemea, QStringLiteral("Clínica da Gêmea"));
    TfrmCadastroClinica f;
    f.show();
    EXPECT_EQ(f.cdsLista.recordCount(), 0);
    MensagemScript mensagens;
    f.spdNovo->click();
    // With both names empty only the missing Razão Social is reported; Nome Fantasia is asked for
    // once the first is filled.
    f.spdSalvar->click();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Necessário informar Razão Social."));
    kvtest::digita(f.edtRazaoSocial, QStringLiteral("Saúde Total Ltda"));
    f.spdSalvar->click();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Necessário informar Nome Fantasia."));
    EXPECT_TRUE(f.editando());
    kvtest::digita(f.edtNomeFantasia, QStringLiteral("Saúde Total"));
    // Phone and postal code are typed as bare digits but stored with their punctuation, so queries
    // on these columns have to expect the formatted text.
    kvtest::digita(f.edtTelefone1, QStringLiteral("31987654321"));
    kvtest::digita(f.edtCEP, QStringLiteral("30110012"));
    f.spdSalvar->click();
    EXPECT_FALSE(f.editando());
    // Runs the query again on each call, so the same lambda sees the row both after the insert and
    // after the phone is cleared.
    auto linha = [&] {
        return db().records(QStringLiteral("select EmpresaID, Telefone1, CEP from Clinicas where NomeFantasia = 'Saúde Total'"));
    };
    ASSERT_EQ(linha().size(), 1);
    EXPECT_EQ(linha()[0].value(0).toInt(), empresa);
    EXPECT_EQ(linha()[0].value(1).toString(), QStringLiteral("(31) 98765-4321"));
    EXPECT_EQ(linha()[0].value(2).toString(), QStringLiteral("30110-012"));
    EXPECT_EQ(coluna(f.cdsLista, QStringLiteral("NomeFantasia")), QStringList{QStringLiteral("Saúde Total")});

    // Clearing the phone with its button puts the row in edit; saving stores no phone.
    f.btnLimpaTelefone1->click();
    EXPECT_TRUE(f.editando());
    f.spdSalvar->click();
    // The column must be NULL; an empty string or the leftover punctuation of the mask would fail
    // here.
    EXPECT_TRUE(linha()[0].value(1).isNull());
}
