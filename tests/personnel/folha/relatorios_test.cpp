// The payroll reports through the text of the PDF they render: the payslips (company,
// employee, lines, totals, receipt text, the "Resumo" page), the mirror (side by side with
// lists of unequal length, totals, its empty period) and the summary (group and grand
// totals); printed lines that add up to the printed totals, old payslips with amounts
// beyond the cent too; and the report screens' messages.
#include "FolhaTest.h"

#include "core/colaborador/CasosContratados.h"

#include "personnel/folha/RelatoriosFolha.h"
#include "personnel/folha/ufrmFolhaPagamentoEspelhoResumo.h"
#include "personnel/folha/ufrmRelatorioFolhaPagamentoHolerite.h"
#include "personnel/folha/ufrmRelatorioFolhaPagamentoHoleriteSeleciona.h"
#include "personnel/folha/ufrmRelatorioFolhaPagamentoResumo.h"
#include "hosted/CriaItensFolhaPagamentoExemplo.h"
#include "platform/report/LayoutCheck.h"
#include "platform/report/Logo.h"
#include "platform/report/Preview.h"
#include "support/PdfText.h"

#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using kvtest::FolhaTest;
using kvtest::M;
using namespace folha;
using platform::Money;
using platform::ui::MensagemScript;

namespace {

// Renders through a real file, so the tests read the text a reader of the PDF gets. The pages are
// read back before the temporary directory goes out of scope, since its removal takes the PDF with
// it. The result holds one string per page, which lets a test tell the last page from the others.
QStringList pdf(const platform::report::Report& r)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    platform::report::exportPdf(r, path);
    return kvtest::pdfPages(path);
}

// The PDF's words in one line, blanks and line breaks folded, so that texts split over
// lines still read in order.
QString junto(const QStringList& paginas)
{
    return paginas.join(QLatin1Char(' ')).simplified();
}

// Fills the row by position, so a change in the order of the fields of LinhaEspelho has to be
// followed here. The description is read as UTF-8 because the literals carry accents, and the
// fourth field is a fixed 1 since the test below does not look at it.
LinhaEspelho le(int codigo, const char* descricao, const char* valor, const char* soma)
{
    return {codigo, QString::fromUtf8(descricao), M(valor), 1, M(soma)};
}

} // namespace

// The merge pairs rows by position, not by code: row i holds entry i of both lists. With 2
// earnings and 5 deductions it gives 5 rows, of which rows 0 and 1 have both sides and rows 2 to 4
// only the deduction.
TEST(EspelhoLadoALado, UnequalListsGiveTheLongerListsRows)
{
    const std::vector<LinhaEspelho> lancamentos{le(1, "SALÁRIO", "30", "1800"), le(50, "HORA EXTRA", "1", "100")};
    // The two INSS entries share code and description but have different rates, and must come out
    // as two rows. The five sums differ from one another, so comparing sums alone also proves that
    // the order is kept.
    const std::vector<LinhaEspelho> descontos{le(2, "INSS", "0.075", "135"), le(2, "INSS", "0.09", "90"),
                                              le(3, "IRRF", "7.5", "10"), le(7, "VALE", "0.06", "108"), le(9, "SINDICATO", "1", "50")};
    // Runs the merge with the longer list on either side, so neither side may be taken as the one
    // that sets the number of rows.
    for (bool inverte : {false, true}) {
        const auto linhas = inverte ? mesclaLadoALado(descontos, lancamentos) : mesclaLadoALado(lancamentos, descontos);
        ASSERT_EQ(linhas.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            // The short and long sides swap with the arguments, which lets the same expectations
            // serve both rounds.
            const auto& curto = inverte ? linhas[i].Desconto : linhas[i].Lancamento;
            const auto& longo = inverte ? linhas[i].Lancamento : linhas[i].Desconto;
            EXPECT_EQ(curto.has_value(), i < 2) << i;
            ASSERT_TRUE(longo.has_value());
            EXPECT_EQ(longo->Soma, descontos[i].Soma);
        }
    }
    // No rows at all, rather than one row with both sides empty.
    EXPECT_TRUE(mesclaLadoALado({}, {}).empty());
}

// Gives the report tests a company with an address and registration number, and two employees
// whose March figures are worked out below. Tests that need another salary change it before they
// create the payslip, because later expectations read the amounts stored with it.
class FolhaRelatorios : public FolhaTest {
protected:
    void SetUp() override
    {
        FolhaTest::SetUp();
        // The CNPJ is stored as bare digits; the reports print it as 11.222.333/0001-81, so the
        // tests check the formatting too.
        db().execute(QStringLiteral("UPDATE Empresa SET CNPJ = '11222333000181', Endereco = 'Rua das Flores', Numero = '100', "
                                    "Bairro = 'Centro', RazaoSocial = 'Kavelta Matriz Ltda' WHERE EmpresaID = :e"),
                     {{"e", empresa}});
        // March 2026: 6.000,00 pays INSS 641,51 (0,1069 of it) and IRRF 385,10 (564,85 by
        // the table less the reduction 978,62 − 0,133145 × 6.000); net 4.973,39.
        db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 6000 WHERE ColaboradorID IN (:a, :b)"),
                     {{"a", pessoas.ana}, {"b", pessoas.bruno}});
        // Only Ana gets this birth date; the payslip test looks for it as 17/05/1990.
        db().execute(QStringLiteral("UPDATE Colaborador SET DataNascimento = '1990-05-17' WHERE ColaboradorID = :a"),
                     {{"a", pessoas.ana}});
    }

    // Creates a payslip and saves it, which is what makes it count as confirmed in the reports.
    // The optional function changes the open payslip between the two steps, so its changes are
    // stored and then reach the report through the database like the rest.
    qint64 confirmada(int pessoa, const QDate& referencia, std::function<void(FolhaAberta&)> muda = {})
    {
        FolhaAberta a = folha().criaFolha(pessoa, referencia);
        // An empty std::function throws when called, so the default argument has to be tested
        // first.
        if (muda)
            muda(a);
        folha().salvaFolha(a);
        return a.folha.FolhaPagamentoID;
    }
};

TEST_F(FolhaRelatorios, PayslipPdfHasCompanyEmployeeLinesTotalsAndReceipt)
{
    const qint64 marco = confirmada(pessoas.ana, QDate(2026, 3, 1));
    // Same person and month as the first payslip, but with termination costs. They are there to
    // show up in the last page's sums and nowhere else.
    const qint64 demissao = confirmada(pessoas.ana, QDate(2026, 3, 31), [](FolhaAberta& a) {
        a.folha.Demissao = true;
        a.folha.AvisoPrevio = M("3000");
        a.folha.Multa = M("150.5");
    });
    // Another company's key in the list is not printed.
    const auto holerites = carregaHolerites(db(), empresa, {marco, demissao, 999999});
    ASSERT_EQ(holerites.size(), 2u);
    const EmpresaRelatorio e = carregaEmpresa(db(), empresa);
    // A null image stands for a company without a logo; the report still has to render.
    const QStringList paginas = pdf(*relatorioHolerite(holerites, e, QImage()));
    // The payslips and the closing sums are told apart by page position: the last page is the
    // summary and what comes before it is payslips. With a single page the joined text would be
    // empty and the checks on it would mean nothing.
    ASSERT_GE(paginas.size(), 2);
    const QString primeira = junto(paginas.mid(0, paginas.size() - 1));
    // The figures follow from 6.000,00: deductions 641,51 + 385,10 = 1.026,61, net 6.000,00 −
    // 1.026,61 = 4.973,39, FGTS 8% = 480,00 and IRRF base 6.000,00 − 641,51 = 5.358,49.
    for (const char* esperado : {"DEMONSTRATIVO DE PAGAMENTO DE SALÁRIO", "Kavelta Matriz", "Rua das Flores, nº 100, Centro",
                                 "11.222.333/0001-81", "Ref.: Março/2026", "NOME DO FUNCIONÁRIO", "Ana Contratada", "Analista",
                                 "03/02/2020", "17/05/1990", "SALÁRIO", "6.000,00", "INSS", "0,1069", "641,51", "IRRF",
                                 "27,5", "385,10", "Total de Vencimentos", "Total de Descontos", "1.026,61",
                                 "Valor Líquido >>>", "4.973,39", "FGTS do Mês", "480,00", "Base Calc. IRRF", "5.358,49",
                                 "DECLARO TER RECEBIDO A IMPORTÂNCIA LÍQUIDA DISCRIMINADA NESTE RECIBO.", "DATA", "ASSINATURA"}) {
        EXPECT_TRUE(primeira.contains(QString::fromUtf8(esperado))) << esperado;
    }
    // One receipt text for each of the two payslips, so neither is printed twice or left without
    // its receipt.
    EXPECT_EQ(primeira.count(QStringLiteral("DECLARO TER RECEBIDO")), 2);
    // Termination costs print only in the sums of the last page, never on a payslip (a
    // termination payslip included).
    for (const char* demissao : {"Demissão", "Aviso Prévio", "Multa FGTS", "150,50"})
        EXPECT_FALSE(primeira.contains(QString::fromUtf8(demissao))) << demissao;
    // The last page sums both payslips.
    const QString resumo = paginas.last().simplified();
    // Twice the figures of one payslip: 2 × 6.000,00, 2 × 4.973,39 and 2 × 1.026,61. The
    // termination costs come from the second payslip alone, 3.000,00 + 150,50 = 3.150,50. Label
    // and amount can be searched as one text because simplified() leaves a single blank between
    // them.
    for (const char* esperado : {"Resumo", "Salário Base 12.000,00", "Valor Líquido 9.946,78", "Total de Descontos 2.053,22",
                                 "Aviso Prévio 3.000,00", "Multa 150,50", "Total Demissão 3.150,50"})
        EXPECT_TRUE(resumo.contains(QString::fromUtf8(esperado))) << esperado << "\n" << resumo.toStdString();
}

// What a payslip prints adds up: its lines to its totals, for a new payslip whose amounts
// are cents where they are computed, and for an older one stored with ten-thousandths,
// whose lines print rounded and whose totals are the sums of the printed lines.
TEST_F(FolhaRelatorios, PrintedLinesAddUpToThePrintedTotals)
{
    // A salary chosen so that both deductions have digits beyond the cent. Rounded one by one they
    // give 92,59 + 74,07 = 166,66; rounded only after adding, 92,59275 + 74,0742 = 166,66695 would
    // give 166,67, a cent more than the printed lines.
    db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 1234.57 WHERE ColaboradorID = :a"),
                 {{"a", pessoas.ana}});
    daPessoa(pessoas.ana, beneficio(empresa, QStringLiteral("Vale Transporte")), QStringLiteral("6"), {});
    const qint64 nova = confirmada(pessoas.ana, QDate(2026, 3, 1));
    // 1234,57: INSS 92,59 (92,59275), transport 74,07 (74,0742); net 1.067,91.
    const qint64 antiga = confirmada(pessoas.bruno, QDate(2026, 3, 1));
    // The fractions are written straight into the tables after the payslip is saved, because a
    // payslip computed now would hold cents. Each amount alone rounds down, 1000,0049 to 1.000,00.
    db().execute(QStringLiteral("UPDATE FolhaPagamentoDetalhe SET Vencimento = 1000.0049, Desconto = 0, ValorReferencia = 30 "
                                "WHERE FolhaPagamentoID = :f AND TipoLinha = 'S'"),
                 {{"f", antiga}});
    db().execute(QStringLiteral("UPDATE FolhaPagamentoDetalhe SET Vencimento = 0, Desconto = 80.0049 "
                                "WHERE FolhaPagamentoID = :f AND TipoLinha = 'I'"),
                 {{"f", antiga}});
    // Leaves the 80,0049 of the 'I' line as the only deduction, matching the total deduction
    // stored further down.
    db().execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID = :f AND TipoLinha = 'R'"), {{"f", antiga}});
    // A second earning with a fraction, so that the fractions add up: 0,0049 twice is 0,0098,
    // enough to move a total to the next cent although neither line moves.
    db().execute(QStringLiteral("INSERT INTO FolhaPagamentoDetalhe (FolhaPagamentoID, Codigo, Descricao, ValorReferencia, "
                                "Vencimento, Desconto, Porcentagem, Desconta, Bonificacao, Agregar) "
                                "VALUES (:f, 40, 'PRÊMIO', 1, 500.0049, 0, 0, 0, 1, 0)"),
                 {{"f", antiga}});
    // These totals agree with the stored lines: 1000,0049 + 500,0049 = 1500,0098, less 80,0049
    // gives 1420,0049. Printed as they are, the earnings would read 1.500,01 under lines of
    // 1.000,00 and 500,00.
    db().execute(QStringLiteral("UPDATE FolhaPagamento SET TotalVencimento = 1500.0098, TotalDesconto = 80.0049, "
                                "SalarioLiquido = 1420.0049 WHERE FolhaPagamentoID = :f"),
                 {{"f", antiga}});

    // The rounding is checked on the loaded data, before any report is built: loading has to round
    // the lines and replace the stored totals with the sums of the rounded lines.
    const auto holerites = carregaHolerites(db(), empresa, {nova, antiga});
    ASSERT_EQ(holerites.size(), 2u);
    for (const HoleriteImpresso& h : holerites) {
        SCOPED_TRACE(h.Nome.toStdString());
        Money vencimentos, descontos;
        for (const LinhaFolha& l : h.linhas) {
            // Rounding to two places changes nothing only when the amount is already in cents.
            EXPECT_EQ(l.Vencimento, l.Vencimento.rounded(2));
            EXPECT_EQ(l.Desconto, l.Desconto.rounded(2));
            vencimentos += l.Vencimento;
            descontos += l.Desconto;
        }
        EXPECT_EQ(h.folha.Figuras.TotalVencimento, vencimentos);
        EXPECT_EQ(h.folha.Figuras.TotalDesconto, descontos);
        EXPECT_EQ(h.folha.Figuras.SalarioLiquido, vencimentos - descontos);
    }
    const QString texto = junto(pdf(*relatorioHolerite(holerites, carregaEmpresa(db(), empresa), QImage())));
    for (const char* esperado : {"1.234,57", "92,59", "VALE TRANSPORTE", "74,07", "166,66", "1.067,91",
                                 "1.000,00", "500,00", "80,00", "1.500,00", "1.420,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // This is how the stored total of 1500,0098 would print; the sum of the printed lines is
    // 1.500,00.
    EXPECT_FALSE(texto.contains(QStringLiteral("1.500,01")));
    // 1.234,57 + 1.500,00. Adding the stored 1500,0098 instead would give 2734,5798 and print
    // 2.734,58, so the summary too has to work from the printed amounts.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de Vencimentos 2.734,57"))) << texto.toStdString(); // the "Resumo"
}

TEST_F(FolhaRelatorios, PayslipFormWithoutPayslipsSaysSoAndWithoutLogoGoesOn)
{
    // Has to exist before the forms, because the form reports an empty result from its
    // constructor.
    MensagemScript mensagens;
    {
        TfrmRelatorioFolhaPagamentoHolerite f(nullptr, {});
        EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("O filtro não retorno registros."));
        EXPECT_FALSE(f.previa());
    }
    {
        // Cleared first, so the message of the previous form cannot satisfy the check for this
        // one. An unknown key must end the same way as an empty list.
        mensagens.limpa();
        TfrmRelatorioFolhaPagamentoHolerite f(nullptr, {424242});
        EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("O filtro não retorno registros."));
        EXPECT_FALSE(f.previa());
    }
    const qint64 id = confirmada(pessoas.ana, QDate(2026, 3, 1));
    mensagens.limpa();
    TfrmRelatorioFolhaPagamentoHolerite f(nullptr, {id});
    EXPECT_TRUE(mensagens.vazio()) << "no logo: no box before the preview";
    ASSERT_TRUE(f.previa());
    // The missing logo is told by a notice in the preview, so it does not hold up the report.
    EXPECT_EQ(f.previa()->noticeText(), platform::report::kMissingLogoNotice);
    EXPECT_TRUE(f.previa()->document().pageText(0).contains(QStringLiteral("Ana Contratada")));
    delete f.previa();
}

TEST_F(FolhaRelatorios, SelectionListsHiredOrDismissedAndPrintsTheEmployeesPayslips)
{
    confirmada(pessoas.ana, QDate(2026, 3, 1));
    TfrmRelatorioFolhaPagamentoHoleriteSeleciona f;
    // Reads the dataset anew at each call, so it shows the list as the radio buttons last left it.
    // The names are not sorted here: the comparisons below check the order of the list as well.
    auto nomes = [&] {
        QStringList n;
        for (int i = 0; i < f.cdsColaboradores.recordCount(); ++i)
            n << f.cdsColaboradores.value(i, f.cdsColaboradores.fieldIndex(QStringLiteral("Nome"))).toString();
        return n;
    };
    // The form opens on a whole month, first to last day, and Ana's payslip of 1 March falls
    // within it. The test generates the report without touching these dates.
    EXPECT_EQ(f.findChild<QDateEdit*>(QStringLiteral("dtpInicio"))->date(), QDate(2026, 3, 1));
    EXPECT_EQ(f.findChild<QDateEdit*>(QStringLiteral("dtpFim"))->date(), QDate(2026, 3, 31));
    // The hired ones of the status rule: an open period without admission date (Daniel, Hugo)
    // is no longer "Admitido".
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("Ana Contratada"), QStringLiteral("Bruno Recontratado")}));
    f.findChild<QRadioButton*>(QStringLiteral("rbDemitido"))->click();
    // The two lists are not complements of each other: Bruno stands on both.
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("Bruno Recontratado"), QStringLiteral("Carla Demitida"),
                                    QStringLiteral("Hugo Readmitindo")}));
    // Goes back to the hired before generating, since Carla and the others of the previous list
    // have no payslip in this test; Ana, first among the hired, does.
    f.findChild<QRadioButton*>(QStringLiteral("rbAdmitido"))->click();
    MensagemScript mensagens;
    f.btnGerarRelatorioClick();
    EXPECT_TRUE(mensagens.vazio());
    auto* previa = f.findChild<platform::report::PreviewWindow*>();
    ASSERT_TRUE(previa);
    EXPECT_EQ(previa->noticeText(), platform::report::kMissingLogoNotice);
    EXPECT_TRUE(previa->document().pageText(0).contains(QStringLiteral("Ana Contratada")));
}

TEST_F(FolhaRelatorios, SelectionOfTheHiredIsTheStatusRule)
{
    // Before the status rule a rejected person with an open period and an open period without
    // admission date were "Admitido"; two open periods stay one row.
    const auto casos = kvtest::CriaCasosContratados(db(), empresa, gemea);
    // Ids are collected in a list, not a set, so a person returned twice, once per open period,
    // would make the comparison fail. Both sides are sorted because the order of the query does
    // not matter here.
    QList<qint64> ids;
    for (const QSqlRecord& r : db().records(folha::SqlColaboradoresHolerite(true), {{"EmpresaID", empresa}}))
        ids << r.value(0).toLongLong();
    std::sort(ids.begin(), ids.end());
    // The fixture's own two hired people are in the same company as the added cases and have to be
    // expected with them.
    QList<qint64> esperados = casos.contratados() + QList<qint64>{pessoas.ana, pessoas.bruno};
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(ids, esperados);
}

TEST_F(FolhaRelatorios, MirrorSideBySideWithTotalsAndItsEmptyPeriod)
{
    confirmada(pessoas.ana, QDate(2026, 3, 1));
    // Lowered before Bruno's payslip is created, so that his INSS rate differs from Ana's and the
    // mirror has two INSS rows to keep apart.
    db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 2000 WHERE ColaboradorID = :b"), {{"b", pessoas.bruno}});
    confirmada(pessoas.bruno, QDate(2026, 3, 1));
    folha().criaFolha(pessoas.ana, QDate(2026, 3, 5)); // not confirmed: left out
    // The twin company's payslips are left out.
    dm->EmpresaID = gemea;
    // Neither the helper nor criaFolha is given a company, so the current one in the data module
    // is switched for this payslip. Its 5.000,00 would show in the totals below if the mirror let
    // it in.
    db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 5000 WHERE EmpresaID = :e"), {{"e", gemea}});
    confirmada(pessoasGemea.ana, QDate(2026, 3, 1));
    // Set back before the screen is opened further down, which is not given a company either.
    dm->EmpresaID = empresa;

    // A period without payslips gives no value at all rather than a mirror full of zeros; the
    // screen's message for an empty period is checked at the end of this test.
    EXPECT_FALSE(carregaEspelho(db(), empresa, QDate(2026, 4, 1), QDate(2026, 4, 30)).has_value());
    const auto dados = carregaEspelho(db(), empresa, QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_TRUE(dados);
    EXPECT_EQ(dados->TotalFuncionarios, 2);
    // Earnings: one salary row per reference value (30): 6000 + 2000. Deductions: the INSS
    // of Bruno (155,69, 0,0778 of 2.000) and of Ana (641,51, 0,1069) are separate rows by
    // their effective rates, and Ana's IRRF.
    ASSERT_EQ(dados->linhas.size(), 3u);
    EXPECT_EQ(dados->TotalLancamento, M("8000"));
    // 155,69 + 641,51 + 385,10 = 1.182,30. Three deductions against one earning row also explain
    // the three rows: the longer side sets the count.
    EXPECT_EQ(dados->TotalDesconto, M("155.69") + M("641.51") + M("385.10"));
    EXPECT_EQ(dados->TotalLiquido, M("8000") - M("1182.30"));
    EXPECT_EQ(dados->FGTS, M("640"));
    EXPECT_EQ(dados->BaseFGTS, M("8000"));
    // The base of each employee is the salary less the INSS: 6.000,00 − 641,51 and 2.000,00 −
    // 155,69, together 7.202,80.
    EXPECT_EQ(dados->BaseIRRF, M("5358.49") + M("1844.31"));

    // The print time is passed in, so the rendered text does not depend on the clock.
    const QString texto = junto(pdf(*relatorioEspelho(*dados, QDateTime(QDate(2026, 3, 10), QTime(14, 30)))));
    // Rates print with two decimals here: 0,0778 as 0,08 and 0,1069 as 0,11. The rows are grouped
    // by the unrounded rate, so two INSS rows could print the same rate and still be separate.
    for (const char* esperado : {"Folha Pagamento", "Razão Social:", "Kavelta Matriz Ltda", "CNPJ:", "11.222.333/0001-81",
                                 "01/03/2026 até 31/03/2026", "RESUMO", "Lançamentos", "Descontos", "SALÁRIO", "30,00",
                                 "8.000,00", "INSS", "0,08", "155,69", "0,11", "641,51", "IRRF", "27,50", "385,10",
                                 "Lançamentos: 8.000,00", "Descontos: 1.182,30", "Líquido: 6.817,70", "TOTAIS",
                                 "Base F.G.T.S: 8.000,00", "F.G.T.S: 640,00", "Base INSS: 8.000,00", "Base IRRF: 7.202,80",
                                 "Total de funcionários: 2", "Página: 1 / 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    // The screen: an empty period is told; a period with payslips goes to the preview.
    TfrmFolhaPagamentoEspelhoResumo f;
    // Unlike the payslip selection, this screen does not open on the first of a month. Both dates
    // are set explicitly before each click below.
    EXPECT_EQ(f.findChild<QDateEdit*>(QStringLiteral("dtpInicio"))->date(), QDate(2026, 2, 8));
    MensagemScript mensagens;
    f.findChild<QDateEdit*>(QStringLiteral("dtpInicio"))->setDate(QDate(2026, 4, 1));
    f.findChild<QDateEdit*>(QStringLiteral("dtpFim"))->setDate(QDate(2026, 4, 30));
    f.btnGerarRelatorioClick();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("O filtro de data informado não trouxe registros."));
    EXPECT_FALSE(f.previa());
    // The same form is used again after the empty period, so the refusal must leave it able to
    // generate.
    f.findChild<QDateEdit*>(QStringLiteral("dtpInicio"))->setDate(QDate(2026, 3, 1));
    f.findChild<QDateEdit*>(QStringLiteral("dtpFim"))->setDate(QDate(2026, 3, 31));
    f.btnGerarRelatorioClick();
    ASSERT_TRUE(f.previa());
    EXPECT_TRUE(f.previa()->document().pageText(0).contains(QStringLiteral("Kavelta Matriz Ltda")));
}

TEST_F(FolhaRelatorios, SummaryGroupsByReferenceDateWithGroupAndGrandTotals)
{
    confirmada(pessoas.ana, QDate(2026, 3, 1));
    db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 2000 WHERE ColaboradorID = :b"), {{"b", pessoas.bruno}});
    confirmada(pessoas.bruno, QDate(2026, 3, 1));
    confirmada(pessoas.bruno, QDate(2026, 3, 31));
    const auto grupos = carregaResumo(db(), empresa, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Groups go by the exact reference date and not by month, so both headings name March 2026 and
    // Bruno appears once in each group.
    ASSERT_EQ(grupos.size(), 2u); // the 1st and the 31st are two groups
    EXPECT_EQ(grupos[0].linhas.size(), 2u);
    EXPECT_EQ(grupos[0].linhas[0].Nome, QStringLiteral("Ana Contratada"));

    const QString texto = junto(pdf(*relatorioResumo(grupos, QImage())));

    // Bruno 2000: INSS 155,69, IRRF 0, net 1844,31, FGTS 160. Ana: net 4973,39, FGTS 480.
    for (const char* esperado : {"Resumo Financeiro", "Referencia: Março de 2026", "Total: 2", "Total: 1", "Nome", "Sal. Base",
                                 "Sal. Liquido", "Total Desconto", "FGTS", "Ana Contratada", "Bruno Recontratado",
                                 "Soma: 8.000,00 6.817,70 1.182,30 640,00", "Soma: 2.000,00 1.844,31 155,69 160,00", "Totais",
                                 "Salário Base: 10.000,00", "FGTS: 800,00", "Total Desconto: 1.337,99",
                                 "Salário Líquido: 8.662,01"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    TfrmRelatorioFolhaPagamentoResumo f;
    MensagemScript mensagens;
    // A month without payslips, to get the screen's own message; its wording differs from the
    // mirror's.
    f.findChild<QDateEdit*>(QStringLiteral("dtpInicio"))->setDate(QDate(2025, 1, 1));
    f.findChild<QDateEdit*>(QStringLiteral("dtpFim"))->setDate(QDate(2025, 1, 31));
    f.btnGerarRelatorioClick();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("O filtro selecionado não retornou nenhum registro."));
    EXPECT_FALSE(f.previa());
}

TEST_F(FolhaRelatorios, TheAddressPrintsOnlyThePartsFilledIn)
{
    // City and state names are read from the database, so the expected addresses do not depend on
    // which city has the lowest id in the state.
    const QVariant cidade = db().scalar(QStringLiteral("SELECT MIN(CidadeID) FROM Cidade WHERE EstadoID = 13"));
    const QString nomeCidade = db().scalar(QStringLiteral("SELECT Cidade FROM Cidade WHERE CidadeID = :c"), {{"c", cidade}}).toString();
    const QString uf = db().scalar(QStringLiteral("SELECT Sigla FROM Estado WHERE EstadoID = 13")).toString();
    // Street, number and district are joined by commas, city and state by a hyphen, and the two
    // halves by a spaced hyphen. A separator appears only between parts that are there: without a
    // city, the district and state give "Centro - " and the state. A number of blanks only counts
    // as not filled in.
    const struct {
        const char *rua, *numero, *bairro;
        bool comCidade, comEstado;
        QString esperado;
    } casos[] = {
        {"Rua das Flores", "100", "Centro", true, true, QStringLiteral("Rua das Flores, nº 100, Centro - ") + nomeCidade + '-' + uf},
        {"", "", "", false, false, QString()},
        {"Rua das Flores", "", "", false, false, QStringLiteral("Rua das Flores")},
        {"Rua das Flores", "  ", "Centro", true, true, QStringLiteral("Rua das Flores, Centro - ") + nomeCidade + '-' + uf},
        {"", "", "", true, true, nomeCidade + '-' + uf},
        {"", "", "Centro", false, true, QStringLiteral("Centro - ") + uf},
        {"", "100", "", false, false, QStringLiteral("nº 100")},
    };
    for (const auto& c : casos) {
        // Each case writes all five columns, so nothing of the previous case remains. A missing
        // city or state is bound as a null integer, which stores NULL instead of a zero key.
        db().execute(QStringLiteral("UPDATE Empresa SET Endereco = :r, Numero = :n, Bairro = :b, CidadeID = :c, EstadoID = :e "
                                    "WHERE EmpresaID = :id"),
                     {{"r", QString::fromUtf8(c.rua)}, {"n", QString::fromUtf8(c.numero)}, {"b", QString::fromUtf8(c.bairro)},
                      {"c", c.comCidade ? cidade : QVariant(QMetaType(QMetaType::Int))},
                      {"e", c.comEstado ? QVariant(13) : QVariant(QMetaType(QMetaType::Int))}, {"id", empresa}});
        EXPECT_EQ(carregaEmpresa(db(), empresa).Endereco, c.esperado) << c.rua << "|" << c.numero << "|" << c.bairro;
    }
}

// The example items every new company receives and long descriptions: on the payslip the
// description wraps inside its column, on the mirror too, and no text prints over another.
TEST_F(FolhaRelatorios, LongDescriptionsWrapInsideTheirColumnOnThePayslipAndTheMirror)
{
    const QString longa = QStringLiteral("PRÊMIO ASSIDUIDADE (BONIFICAÇÃO) PAGO AOS EMPREGADOS SEM FALTAS NO MÊS, CONFORME "
                                         "CONVENÇÃO COLETIVA DA CATEGORIA, CLÁUSULA DÉCIMA QUARTA, PARÁGRAFO 1º");
    // Guards the premise of the test: a shortened text might fit on one line and prove nothing
    // about wrapping.
    ASSERT_EQ(longa.size(), 150);
    // Earnings, and the example items as the deductions they are.
    std::vector<LinhaFolha> linhas{linhaDeLancamento(60, QStringLiteral("PRÊMIO ASSIDUIDADE (BONIFICAÇÃO)"), QStringLiteral("N"),
                                                     QStringLiteral("A"), M("1"), false),
                                   linhaDeLancamento(61, longa, QStringLiteral("N"), QStringLiteral("A"), M("1"), false)};
    // The real example items are used instead of copies, so a longer description added there is
    // tested here too. The reference value goes through text because Money is built from decimal
    // text.
    for (const hosted::ItemFolhaExemplo& item : hosted::ItensFolhaPagamentoExemplo())
        linhas.push_back(linhaDeLancamento(item.Codigo, QString::fromUtf8(item.Descricao), QString(QLatin1Char(item.TipoValor)),
                                           QString(QLatin1Char(item.TipoDesconto)),
                                           Money::fromDecimalText(QString::number(item.ValorReferencia)).value(), false));
    QStringList descricoes;
    for (const LinhaFolha& l : linhas)
        descricoes << l.Descricao;
    // The lines are added while the payslip is still open and are saved with it, so both reports
    // below read them from the database.
    const qint64 id = confirmada(pessoas.ana, QDate(2026, 3, 1), [&](FolhaAberta& a) {
        for (const LinhaFolha& l : linhas)
            folha().insereLancamento(a, l);
    });
    // The laid-out document is examined instead of the PDF, because the checks need the positions
    // of the texts and not only their words.
    const auto holerite = relatorioHolerite(carregaHolerites(db(), empresa, {id}), carregaEmpresa(db(), empresa), QImage())->generate();
    const auto espelho =
        relatorioEspelho(*carregaEspelho(db(), empresa, QDate(2026, 3, 1), QDate(2026, 3, 31)), QDateTime(QDate(2026, 3, 10), QTime(14, 30)))
            ->generate();
    // The description columns (left edge, right edge) of each: the payslip's one from 1.4
    // to 10.9 cm of the section, the mirror's in each half from 1.2 cm to the two value
    // columns, at their narrowest for values this short.
    struct Coluna {
        double esquerda, direita;
    };
    // Half the width of the mirror, and the room its two value columns take: 2 × (1,6 + 0,1) =
    // 3,4.
    const double metade = 9.5, valores = 2 * (1.6 + 0.1);
    // The 1,0 added to every edge turns section positions into page positions: the payslip's
    // column runs from 2,4 to 11,9, the mirror's from 2,2 to 7,1 and from 11,7 to 16,6. The
    // documents are held by reference, so they must stay in named variables that outlive this
    // array.
    const struct {
        const platform::report::Document& doc;
        std::vector<Coluna> colunas;
    } relatorios[] = {{holerite, {{1.0 + 1.4, 1.0 + 11.0 - 0.1}}},
                      {espelho, {{1.0 + 1.2, 1.0 + metade - valores}, {1.0 + metade + 1.2, 1.0 + 2 * metade - valores}}}};
    for (const auto& r : relatorios) {
        EXPECT_TRUE(platform::report::layoutFaults(r.doc).isEmpty()) << platform::report::layoutFaults(r.doc).join('\n').toStdString();
        // Columns are read one after the other, the mirror's left half before its right, so the
        // pieces of a wrapped description are not mixed with texts from the other half.
        QStringList coluna;
        // A text belongs to the column when it starts at its left edge, within 0,01; the minimum
        // width leaves out narrow boxes that start at the same place. Only the first page is read.
        for (const Coluna& c : r.colunas)
            for (const auto& t : r.doc.laidOutTexts())
                if (t.page == 0 && std::abs(t.box.left() - c.esquerda) < 0.01 && t.box.width() > 2) {
                    EXPECT_FALSE(t.cut) << t.text.toStdString();
                    // Measures the printed text itself and not its box, since a text can run past
                    // the box it was given. The small tolerance is for floating-point rounding.
                    EXPECT_LE(t.ink.right(), c.direita + 1e-6) << t.text.toStdString();
                    coluna << t.text;
                }
        // Joining the pieces with a blank restores a description that was broken at its blanks. A
        // lost or repeated piece would keep the full text from being found.
        const QString lida = coluna.join(QLatin1Char(' '));
        for (const QString& d : descricoes)
            EXPECT_TRUE(lida.contains(d)) << d.toStdString() << "\n" << lida.toStdString();
        EXPECT_GT(coluna.size(), descricoes.size()) << "the long one takes several lines";
    }
}

TEST_F(FolhaRelatorios, APayslipLongerThanAPageGoesOnUnderTheHeadingsOfTheNext)
{
    // Seventy lines are more than one page holds but fit on two, along with the payslip's own
    // salary and deduction lines.
    const qint64 id = confirmada(pessoas.ana, QDate(2026, 3, 1), [&](FolhaAberta& a) {
        for (int i = 0; i < 70; ++i)
            folha().insereLancamento(a, linhaDeLancamento(100 + i, QStringLiteral("HORA EXTRA %1").arg(i), QStringLiteral("N"),
                                                          QStringLiteral("A"), M("1"), false));
    });
    const auto doc = relatorioHolerite(carregaHolerites(db(), empresa, {id}), carregaEmpresa(db(), empresa), QImage())->generate();
    ASSERT_EQ(doc.pageCount(), 3); // two pages of lines, then the summary
    EXPECT_TRUE(platform::report::layoutFaults(doc).isEmpty()) << platform::report::layoutFaults(doc).join('\n').toStdString();
    const QString primeira = doc.pageText(0), segunda = doc.pageText(1);
    // The column headings have to be repeated, or the amounts on the second page would stand
    // without a meaning.
    EXPECT_TRUE(segunda.contains(QStringLiteral("DESCRIÇÃO")) && segunda.contains(QStringLiteral("VENCIMENTOS")));
    // The receipt belongs after the last line, so a payslip that goes on has none on its first
    // page.
    EXPECT_FALSE(primeira.contains(QStringLiteral("DECLARO TER RECEBIDO")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("DECLARO TER RECEBIDO")));
    // A sum of 1 rules out both a line lost at the page break (0) and one printed on both pages
    // (2). The line break after the number keeps "HORA EXTRA 1" from being found in "HORA EXTRA
    // 10".
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(int(primeira.contains(QStringLiteral("HORA EXTRA %1\n").arg(i))) + int(segunda.contains(QStringLiteral("HORA EXTRA %1\n").arg(i))), 1)
            << i;
}

