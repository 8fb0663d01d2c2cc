// The personnel printouts of this folder read in the PDF they render: the blank
// exit-interview questionnaire (its fifteen questions; no logo, no printout; the employee
// record's button) and the work-place reports (the picker's two lists and labels, the
// places of a person, the people of a place with "Total de Colaboradores :" counting
// periods, a missing logo, a key of another company).
#include "employees/registro/cadastros/LocaisTrabalho.h"

#include "employees/relatorios/pessoal/RelatoriosLocalTrabalho.h"
#include "employees/relatorios/pessoal/ufrmLocalTrabalhoRelatorio.h"
#include "employees/relatorios/pessoal/ufrmLocalTrabalhoRelatorioSeleciona.h"
#include "employees/relatorios/rotatividade/ufrmRelDesligamento.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "platform/Error.h"
#include "platform/report/Logo.h"
#include "platform/report/Preview.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "support/PdfText.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using platform::ui::MensagemScript;

namespace {

// The PDF's words in one line, blanks and line breaks folded.
QString textoPdf(const platform::report::Report& r, int* paginas = nullptr)
{
    // The folder and its PDF vanish when this function returns, so the page texts are read into
    // memory before then.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    platform::report::exportPdf(r, path);
    const QStringList texto = kvtest::pdfPages(path);
    if (paginas)
        *paginas = int(texto.size());
    // Pages are joined with a blank so that the last word of one does not fuse with the first of
    // the next. Folding also puts neighbouring cells and lines one blank apart, which lets the
    // tests look for a whole table row as a single string.
    return texto.join(QLatin1Char(' ')).simplified();
}

// Folds the text as textoPdf does, but takes it from the preview's own document without exporting
// a PDF. The pointer is dereferenced unchecked, so callers assert it first.
QString textoPreviaRelatorios(platform::report::PreviewWindow* previa)
{
    QStringList paginas;
    for (int i = 0; i < previa->document().pageCount(); ++i)
        paginas << previa->document().pageText(i);
    return paginas.join(QLatin1Char(' ')).simplified();
}

class Relatorios : public kvtest::LocaisTrabalhoTest {};

} // namespace

// --- exit interview ---------------------------------------------------------------

TEST_F(Relatorios, TheExitInterviewPrintsItsFifteenQuestionsInOrderUnderTheTitle)
{
    // Must exist before the form: the form builds its preview while it is being constructed, and a
    // box shown at that moment has to land in the script.
    MensagemScript script;
    TfrmRelDesligamento f;
    ASSERT_TRUE(f.previa());
    EXPECT_TRUE(script.vazio());
    const QString previa = textoPreviaRelatorios(f.previa());
    EXPECT_TRUE(previa.startsWith(QStringLiteral("Entrevista de Desligamento"))) << previa.left(80).toStdString();
    delete f.previa();

    int paginas = 0;
    // A null image stands for the logo, so this half does not depend on the picture stored for the
    // company.
    const QString texto = textoPdf(*TfrmRelDesligamento::Relatorio(QImage()), &paginas);
    EXPECT_EQ(paginas, 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("Entrevista de Desligamento")));
    // Search position in the text. Each question is sought only after the end of the one before:
    // one found at 100 with 40 characters makes the next search start at 140. A question printed
    // too early is then not found, and its -1 fails the check.
    qsizetype onde = 0;
    int numero = 0;
    for (const QStringList& questao : TfrmRelDesligamento::Questoes()) {
        ++numero;
        // A question comes in pieces that are joined with nothing between them, so the pieces
        // carry their own blanks. It is folded like the PDF text, or indexOf could miss it.
        const QString inteira = questao.join(QString()).simplified();
        EXPECT_TRUE(inteira.startsWith(QString::number(numero) + QStringLiteral(" - ")));
        const qsizetype achou = texto.indexOf(inteira, onde);
        EXPECT_GE(achou, onde) << "question " << numero << " missing or out of order: " << inteira.toStdString();
        // After a miss the position stays where it was, so one missing question does not upset the
        // search for those that follow.
        if (achou >= 0)
            onde = achou + inteira.size();
    }
    // Without this count an empty or shortened list would pass, since the loop checks only the
    // questions it is given.
    EXPECT_EQ(numero, 15);
    EXPECT_TRUE(texto.contains(QStringLiteral("que pontuação de \"zero a dez\" você daria aos demais setores da organização?")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 / 1")));
}

TEST_F(Relatorios, WithoutACompanyLogoTheExitInterviewPrintsWithoutItAndItsPreviewSaysSo)
{
    // Has to run before the form is created, because the preview is already made when the
    // constructor returns.
    db().execute(QStringLiteral("update Empresa set Logotipo = null where EmpresaID = :e"), {{"e", empresa}});
    MensagemScript script;
    {
        // The inner block destroys the form before the global pointer is checked below.
        TfrmRelDesligamento f;
        EXPECT_TRUE(script.vazio()) << "no box before the preview";
        ASSERT_TRUE(f.previa());
        EXPECT_EQ(f.previa()->noticeText(), platform::report::kMissingLogoNotice);
        // Finding the last question shows that the printout runs to its end without the picture.
        EXPECT_TRUE(textoPreviaRelatorios(f.previa()).contains(QStringLiteral("15 - Gostaria de dizer algo a mais")));
        delete f.previa();
    }
    EXPECT_EQ(frmRelDesligamento, nullptr);
}

TEST_F(Relatorios, TheEmployeeRecordsExitInterviewButtonPrintsTheQuestionnaire)
{
    MensagemScript script;
    TfrmColaboradores record;
    auto* acao = record.findChild<QAction*>(QStringLiteral("actRelDesligamento"));
    ASSERT_TRUE(acao);
    EXPECT_TRUE(acao->isEnabled());
    EXPECT_FALSE(acao->toolTip().contains(QStringLiteral("próxima versão")));
    acao->trigger();
    // findChild searches the record's descendants, so this also requires the preview to be owned
    // by the record window.
    auto* previa = record.findChild<platform::report::PreviewWindow*>();
    ASSERT_TRUE(previa);
    EXPECT_TRUE(textoPreviaRelatorios(previa).contains(QStringLiteral("15 - Gostaria de dizer algo a mais")));
    EXPECT_TRUE(script.vazio());

    // Without a logo: no box, and it prints without the picture, its preview saying so.
    delete previa;
    db().execute(QStringLiteral("update Empresa set Logotipo = null where EmpresaID = :e"), {{"e", empresa}});
    acao->trigger();
    EXPECT_TRUE(script.vazio());
    // The first preview was deleted above, so the one found here can only come from the second
    // trigger.
    previa = record.findChild<platform::report::PreviewWindow*>();
    ASSERT_TRUE(previa);
    EXPECT_EQ(previa->noticeText(), platform::report::kMissingLogoNotice);
}

// --- work-place reports -------------------------------------------------------------

TEST_F(Relatorios, ThePickerListsHiredPeopleWithPlacesAndPlacesWithHiredPeople)
{
    MensagemScript script;
    TfrmLocalTrabalhoRelatorioSeleciona f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Reads the first column from the grid's model on every call, with the row count taken from
    // the dataset, so each use sees the list as it stands after the latest click.
    const auto lista = [&] {
        QStringList out;
        for (int r = 0; r < f.cdsLista.recordCount(); ++r)
            out << f.grdLista->model()->index(r, 0).data().toString();
        return out;
    };
    EXPECT_TRUE(f.rbLocalPorColaborador->isChecked());
    EXPECT_EQ(f.grdLista->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Título"));
    EXPECT_EQ(f.grdLista->dataSetModel()->columnCount(), 1);
    // Carla (dismissed) and the twin company's Ana are not offered.
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("Ana Contratada"), QStringLiteral("Bruno Recontratado")}));
    // Labels are compared whole, their three leading blanks included. The wording follows the row
    // count: plural here for two rows, singular for one, "Nenhum" for none.
    EXPECT_EQ(f.lblLista->text(), QStringLiteral("   Colaboradores encontados:"));
    EXPECT_TRUE(f.btnGerar->isEnabled());

    f.rbColaboradorPorLocal->click();
    // "Depósito Antigo" only had a dismissed person; "Vazio" nobody; "Gêmea Obra" is the twin's.
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("Obra Centro"), QStringLiteral("Planta Norte")}));
    EXPECT_EQ(f.lblLista->text(), QStringLiteral("   Locais de trabalho encontados:"));

    // One of each, then none.
    db().execute(QStringLiteral("delete from ColaboradorLocalTrabalho where LocalTrabalhoID <> :p"), {{"p", plantaNorte}});
    // Only the periods at Planta Norte are left, so Bruno drops out and Ana remains. The list must
    // be read again from the database on the switch for this to show.
    f.rbLocalPorColaborador->click();
    EXPECT_EQ(lista(), QStringList{QStringLiteral("Ana Contratada")});
    EXPECT_EQ(f.lblLista->text(), QStringLiteral("   Colaborador encontado:"));
    f.rbColaboradorPorLocal->click();
    EXPECT_EQ(f.lblLista->text(), QStringLiteral("   Local de trabalho encontado:"));
    // With no period left both lists are empty, and the button must be disabled because there is
    // no row to print.
    db().execute(QStringLiteral("delete from ColaboradorLocalTrabalho"));
    f.rbLocalPorColaborador->click();
    EXPECT_EQ(f.lblLista->text(), QStringLiteral("   Nenhum colaborador encontado:"));
    EXPECT_FALSE(f.btnGerar->isEnabled());
    f.rbColaboradorPorLocal->click();
    EXPECT_EQ(f.lblLista->text(), QStringLiteral("   Nenhum local de trabalho encontado:"));
    EXPECT_FALSE(f.btnGerar->isEnabled());
    EXPECT_TRUE(script.vazio());
}

TEST_F(Relatorios, ThePlacesOfAPersonNewestFirstWithBranchAndRemarks)
{
    const auto pessoa = localtrabalho::CarregaPessoa(db(), empresa, pessoas.ana);
    ASSERT_TRUE(pessoa);
    const QString texto = textoPdf(*localtrabalho::RelatorioPessoa(*pessoa, QImage()));
    // Each text runs across cells: "Obra Centro 10/01/2024 30/06/2024 Obs: Turno da noite" is
    // title, start, end and remark in a row.
    for (const char* esperado : {"Local de Trabalho", "Filial : Kavelta Matriz", "Nome: Ana Contratada", "Locais",
                                 "Título Data Início Data Término", "Planta Norte 01/07/2024",
                                 "Obra Centro 10/01/2024 30/06/2024 Obs: Turno da noite", "Página: 1 / 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // indexOf gives -1 for a missing text, which would pass as "before"; the loop above is what
    // proves that both places are printed.
    EXPECT_LT(texto.indexOf(QStringLiteral("Planta Norte")), texto.indexOf(QStringLiteral("Obra Centro")));

    // A person of the twin company is not found from here.
    EXPECT_FALSE(localtrabalho::CarregaPessoa(db(), empresa, pessoasGemea.ana));
}

TEST_F(Relatorios, ThePeopleOfAPlaceCountPeriodsNotPeople)
{
    const auto local = localtrabalho::CarregaLocal(db(), empresa, obraCentro);
    ASSERT_TRUE(local);
    const QString texto = textoPdf(*localtrabalho::RelatorioLocal(*local, QImage()));
    // The total is 3 for two people: Bruno has two periods at this place and Ana one.
    for (const char* esperado : {"Local: Obra Centro", "Colaborador Filial Data Início Data Término",
                                 "Bruno Recontratado Kavelta Sul 01/01/2025", "Ana Contratada Kavelta Matriz 10/01/2024 30/06/2024",
                                 "Obs: Turno da noite", "Bruno Recontratado Kavelta Sul 01/03/2023 31/12/2023",
                                 "Total de Colaboradores : 3"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // Newest first; the dismissed Carla is left out.
    EXPECT_LT(texto.indexOf(QStringLiteral("01/01/2025")), texto.indexOf(QStringLiteral("10/01/2024")));
    // Together with the check above this fixes the order by start date, not by person: Ana's row
    // stands between Bruno's two.
    EXPECT_LT(texto.indexOf(QStringLiteral("10/01/2024")), texto.indexOf(QStringLiteral("01/03/2023")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Carla")));

    EXPECT_FALSE(localtrabalho::CarregaLocal(db(), empresa, obraGemea));
}

TEST_F(Relatorios, TheReportFormPrintsWithoutALogoAndRefusesAKeyOfAnotherCompany)
{
    db().execute(QStringLiteral("update Empresa set Logotipo = null where EmpresaID = :e"), {{"e", empresa}});
    MensagemScript script;
    {
        // The second argument picks the report: 1 goes with a place key in the last argument, 0
        // with a person key in the third. The key not used is 0.
        TfrmLocalTrabalhoRelatorio f(nullptr, 1, 0, obraCentro);
        EXPECT_TRUE(script.vazio());
        ASSERT_TRUE(f.previa());
        EXPECT_EQ(f.previa()->noticeText(), platform::report::kMissingLogoNotice);
        EXPECT_TRUE(textoPreviaRelatorios(f.previa()).contains(QStringLiteral("Total de Colaboradores : 3")));
        delete f.previa();
    }
    defineLogotipo(empresa);
    // Emptied so that the count of one below concerns the second form alone.
    script.limpa();
    TfrmLocalTrabalhoRelatorio f(nullptr, 0, pessoasGemea.ana, 0);
    EXPECT_FALSE(f.previa());
    // Fatal on purpose, as ultima() is read next and needs a message to be there.
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Colaborador não encontrado nesta empresa."));
}

TEST_F(Relatorios, GeneratingFromThePickerPrintsTheChosenRowsReport)
{
    MensagemScript script;
    TfrmLocalTrabalhoRelatorioSeleciona f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Moves the dataset to the second row, so the report must follow the current row and not
    // simply print the first.
    ASSERT_TRUE(f.cdsLista.locate(QStringLiteral("Nome"), QStringLiteral("Bruno Recontratado")));
    QTest::mouseClick(f.btnGerar, Qt::LeftButton);
    auto* previa = f.findChild<platform::report::PreviewWindow*>();
    ASSERT_TRUE(previa);
    EXPECT_TRUE(textoPreviaRelatorios(previa).contains(QStringLiteral("Nome: Bruno Recontratado")));
    // Removed so that the later findChild cannot return this preview in place of the new one.
    delete previa;

    f.rbColaboradorPorLocal->click();
    ASSERT_TRUE(f.cdsLista.locate(QStringLiteral("Titulo"), QStringLiteral("Planta Norte")));
    // visualRect answers in viewport coordinates, which is why the clicks below go to the viewport
    // and not to the grid itself.
    const QRect celula = f.grdLista->visualRect(f.grdLista->model()->index(f.cdsLista.currentRow(), 0));
    QTest::mouseClick(f.grdLista->viewport(), Qt::LeftButton, {}, celula.center());
    // A double click on a row must generate the report just as the button does.
    QTest::mouseDClick(f.grdLista->viewport(), Qt::LeftButton, {}, celula.center());
    previa = f.findChild<platform::report::PreviewWindow*>();
    ASSERT_TRUE(previa);
    EXPECT_TRUE(textoPreviaRelatorios(previa).contains(QStringLiteral("Local: Planta Norte")));
    EXPECT_TRUE(textoPreviaRelatorios(previa).contains(QStringLiteral("Total de Colaboradores : 1")));
    EXPECT_TRUE(script.vazio());
}
