// The package report: the chooser's ticks (all at first, a double-click flips one, none is
// refused), the days left in calendar days, the chosen meetings with their ticked or empty
// tasks and their lessons, a meeting without either printing its headings only, read in the
// text of the PDF it renders.
#include "Desenvolvimento.h"
#include "support/PdfText.h"

#include "platform/report/Preview.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "profiles/relatorios/desenvolvimento/ufrmRelatorioGestaoEncontro.h"
#include "profiles/relatorios/desenvolvimento/ufrmRelatorioGestaoEncontroSelEncontro.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using kvtest::DesenvolvimentoTest;
using platform::ui::MensagemScript;

namespace {

class RelatorioGestaoEncontro : public DesenvolvimentoTest {
protected:
    void SetUp() override
    {
        DesenvolvimentoTest::SetUp();
        // The clock is pinned to 10/03/2026: the target date passed five days ago.
        pacote = criaPacote(empresa, QStringLiteral("Vendas 2026"), usuario, QDate(2026, 3, 5));
        const int e1 = criaEncontro(pacote, {.num = 1, .data = QDate(2026, 2, 1), .passos = 10, .tema = QStringLiteral("Abertura")});
        criaTarefa(e1, QStringLiteral("Ligar para clientes"), true);
        criaTarefa(e1, QStringLiteral("Revisar proposta"), false);
        criaLicao(e1, QStringLiteral("Ouvir antes de propor"));
        criaEncontro(pacote, {.num = 2, .data = QDate(2026, 2, 8), .passos = 5, .tema = QStringLiteral("Vazio")});
        const int e3 = criaEncontro(pacote, {.num = 3, .data = QDate(2026, 2, 15), .passos = 7, .tema = QStringLiteral("Fechamento")});
        criaTarefa(e3, QStringLiteral("Tarefa do terceiro"), false);
    }

    static QString textoPdf(const platform::report::Document& doc)
    {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
        doc.writePdf(pdf);
        return kvtest::pdfPages(pdf).join(QLatin1Char('\n'));
    }

    static void duploClique(platform::ui::Grid* grade, int linha)
    {
        const QRect r = grade->visualRect(grade->model()->index(linha, 2));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    }

    int pacote = 0;
};

TEST_F(RelatorioGestaoEncontro, EncontrosEscolhidosComTarefasLicoesEDiasVencidos)
{
    MensagemScript script;
    TfrmRelatorioGestaoEncontroSelEncontro f(nullptr, pacote);
    f.show();
    ASSERT_EQ(f.dbgEncontros->model()->rowCount(), 3);
    duploClique(f.dbgEncontros, 2);   // the third meeting left out
    QTest::mouseClick(f.btnGerarRelatorio, Qt::LeftButton);
    ASSERT_TRUE(f.impressao() && f.impressao()->previa());
    const QString pdf = textoPdf(f.impressao()->previa()->document());
    for (const char* t : {"Metas e Indicadores de Performance", "Título da Meta:", "Vendas 2026", "Data de Meta:", "05/03/2026",
                          "Total de Passos:", "22", "Restam:", "Venceu há 5 dia(s)", "Objetivo de Vendas 2026", "1º Encontro",
                          "Abertura", "01/02/2026", "Ligar para clientes", "Revisar proposta", "Ouvir antes de propor",
                          "2º Encontro", "Vazio", "Página: 1 / 1"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("Fechamento")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("Tarefa do terceiro")));
    // The second meeting has neither tasks nor lessons: its headings only, after its own data.
    const QString segundo = pdf.mid(pdf.indexOf(QStringLiteral("2º Encontro")));
    EXPECT_EQ(segundo.count(QStringLiteral("Tarefas")), 1) << segundo.toStdString();
    EXPECT_EQ(segundo.count(QStringLiteral("Lições")), 1);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(RelatorioGestaoEncontro, SemEncontroEscolhidoERecusadoEAEscolhaFica)
{
    MensagemScript script;
    TfrmRelatorioGestaoEncontroSelEncontro f(nullptr, pacote);
    f.show();
    for (int i = 0; i < 3; ++i)
        duploClique(f.dbgEncontros, i);
    QTest::mouseClick(f.btnGerarRelatorio, Qt::LeftButton);
    ASSERT_FALSE(script.vazio());
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar ao menos 1 encontro."));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.impressao(), nullptr);
}

TEST_F(RelatorioGestaoEncontro, DiasRestamEmDiasDeCalendario)
{
    EXPECT_EQ(calcDiasRestam(0), QStringLiteral("Vence Hoje!"));
    EXPECT_EQ(calcDiasRestam(-5), QStringLiteral("Venceu há 5 dia(s)"));
    EXPECT_EQ(calcDiasRestam(12), QStringLiteral("12 dia(s)"));
    db().execute(QStringLiteral("update GestaoEncontro set DataMeta = :d where GestaoEncontroID = :g"), {{"d", QDate(2026, 3, 10)}, {"g", pacote}});
    const auto hoje = LeRelatorioGestaoEncontro(db(), empresa, pacote, {}, QDate(2026, 3, 10));
    EXPECT_EQ(hoje.DiasRestam, 0);
    EXPECT_TRUE(hoje.Encontros.isEmpty());
    const QString pdf = textoPdf(TfrmRelatorioGestaoEncontro::rpGestaoEncontro(hoje, {})->generate());
    EXPECT_TRUE(pdf.contains(QStringLiteral("Vence Hoje!"))) << pdf.toStdString();
    // A key of another package is no meeting of this one; another company's package is not read.
    const int alheio = criaPacote(gemea, QStringLiteral("Alheio"), usuarioGemea, QDate(2026, 6, 30));
    const int deOutro = criaEncontro(alheio, {.num = 1});
    EXPECT_TRUE(LeRelatorioGestaoEncontro(db(), empresa, pacote, {deOutro}, QDate(2026, 3, 10)).Encontros.isEmpty());
    EXPECT_THROW(LeRelatorioGestaoEncontro(db(), empresa, alheio, {deOutro}, QDate(2026, 3, 10)), platform::Error);
}

} // namespace
