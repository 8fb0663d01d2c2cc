// The profile chart of a meeting's participant: one participant opens at once, the chooser
// filters by name, a missing analysis or chart tells it with the name, and a file that was
// not released is never opened (the local HTTPS server holds the repository).
#include "Desenvolvimento.h"
#include "support/Ambiente.h"
#include "support/TestServices.h"

#include "core/arquivos/ufrmVisualizarArquivoPDF.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontros.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontrosVisualizarGN.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using kvtest::DesenvolvimentoTest;
using platform::ui::MensagemScript;

namespace {

// Fixture: a package with one meeting and no participants. Each test adds its own people and
// analyses before it opens the form.
class EncontroGrafico : public DesenvolvimentoTest {
protected:
    void SetUp() override
    {
        DesenvolvimentoTest::SetUp();
        pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 30));
        encontro = criaEncontro(pacote, {.num = 1, .passos = 10});
    }

    void TearDown() override
    {
        // The viewers are top-level windows that the fixture holds no pointer to. One left open
        // would show up in visualizadores() of the next test. topLevelWidgets() returns a copy of
        // the list, so deleting inside the loop is fine.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmVisualizarArquivoPDF*>(w))
                delete w;
        delete encontros;
        DesenvolvimentoTest::TearDown();
    }

    // Opens the form on the single meeting and keeps it for TearDown. Messages shown while opening
    // go to the MensagemScript of the test, which therefore has to exist before the call.
    TfrmDesenvolvimentoEquipesEncontros& abre()
    {
        encontros = new TfrmDesenvolvimentoEquipesEncontros(nullptr, pacote, 0, encontro, 1, true, true, false, true);
        encontros->show();
        return *encontros;
    }

    // Inserts an analysis and, when a file name is given, its chart. That gives the states the
    // tests need: no call at all, an analysis with an empty name (no chart), a chart not released
    // and a released one.
    int analise(int pessoa, const QDateTime& quando, const QString& arquivo, bool liberado)
    {
        const int h = int(db().insertReturningId(QStringLiteral("HistoricoAPR"), QStringLiteral("HistoricoAPRID"),
                                                 {{"EmpresaID", empresa}, {"ColaboradorID", pessoa}, {"RealizadoEm", quando}}));
        // An empty name leaves the analysis without a file row.
        if (!arquivo.isEmpty())
            db().execute(QStringLiteral("insert into HistoricoAprArquivo (HistoricoAPRID, Arquivo, Tipo, Liberado) values (:h, :a, :t, :l)"),
                         {{"h", h}, {"a", arquivo}, {"t", QStringLiteral("GN - Gráfico Néxico")}, {"l", liberado ? 1 : 0}});
        return h;
    }

    // The file of each viewer on screen. Hidden viewers are left out, so the list tells what the
    // user sees.
    static QStringList visualizadores()
    {
        QStringList out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<TfrmVisualizarArquivoPDF*>(w); v && v->isVisible())
                out << v->fUrl;
        return out;
    }

    int pacote = 0, encontro = 0;
    TfrmDesenvolvimentoEquipesEncontros* encontros = nullptr;
};

TEST_F(EncontroGrafico, UmParticipanteAbreDiretoOGraficoLiberadoMaisRecente)
{
    KV_REQUIRE_SERVICE("KV_TEST_HTTPS");
    // Stays in scope to the end of the test, so the repository settings are there when the viewer
    // is opened by the click.
    kvtest::Ambiente ambiente;
    ambiente.define("KV_WEB_REPOSITORY", (kvtest::service("KV_TEST_HTTPS") + QStringLiteral("/documentos/")).toUtf8());
    ambiente.define("KV_WEB_CA_FILE", qgetenv("KV_TEST_HTTPS_CA"));
    criaParticipante(pacote, pessoas.ana, empresa);
    // Both charts are released, so the date decides: January 2026 beats January 2025 and
    // exemplo.pdf is expected.
    analise(pessoas.ana, QDateTime(QDate(2025, 1, 10), QTime(9, 0)), QStringLiteral("antigo.pdf"), true);
    analise(pessoas.ana, QDateTime(QDate(2026, 1, 10), QTime(9, 0)), QStringLiteral("exemplo.pdf"), true);
    MensagemScript script;
    auto& f = abre();
    ASSERT_TRUE(f.btnVisualizarGN->isEnabled());
    // Drops whatever was shown while opening, so that the empty script at the end speaks of the
    // click alone.
    script.limpa();
    QTest::mouseClick(f.btnVisualizarGN, Qt::LeftButton);
    // Comparing the whole list checks the file chosen and also that just one viewer opened.
    EXPECT_EQ(visualizadores(), QStringList{QStringLiteral("exemplo.pdf")});
    // The text after << is built only when the check fails, so ultima() isn't asked of an empty
    // script.
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
}

TEST_F(EncontroGrafico, SemAnaliseSemGraficoOuNaoLiberadoDizComONome)
{
    criaParticipante(pacote, pessoas.ana, empresa);
    criaParticipante(pacote, pessoas.bruno, empresa);
    criaParticipante(pacote, pessoas.hugo, empresa);
    // Bruno gets an analysis without a chart, Hugo a chart that is not released, Ana nothing at
    // all.
    analise(pessoas.bruno, QDateTime(QDate(2026, 1, 10), QTime(9, 0)), {}, false);
    analise(pessoas.hugo, QDateTime(QDate(2026, 1, 10), QTime(9, 0)), QStringLiteral("exemplo.pdf"), false);
    MensagemScript script;
    auto& f = abre();
    // Hugo's text is the same as Bruno's: to the user a chart not released counts as no chart.
    const struct {
        int pessoa;
        QString mensagem;
    } casos[] = {
        {pessoas.ana, QStringLiteral("Colaborador Ana Contratada não possui Historico APR.")},
        {pessoas.bruno, QStringLiteral("Colaborador Bruno Recontratado não possui Gráfico Néxico.")},
        {pessoas.hugo, QStringLiteral("Colaborador Hugo Readmitindo não possui Gráfico Néxico.")},
    };
    for (const auto& c : casos) {
        script.limpa();
        // Called with the person's id, so each of the three can be tried without choosing in a
        // window.
        f.VisualizarGN(c.pessoa);
        // Stops here if nothing was said, before ultima() is read.
        ASSERT_FALSE(script.vazio());
        EXPECT_EQ(script.ultima().texto, c.mensagem);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    }
    // Someone outside the package (of the twin company) opens nothing and says nothing.
    analise(pessoasGemea.ana, QDateTime(QDate(2026, 1, 10), QTime(9, 0)), QStringLiteral("exemplo.pdf"), true);
    script.limpa();
    f.VisualizarGN(pessoasGemea.ana);
    EXPECT_TRUE(script.vazio());
    // No viewer at all by now, which also proves that Hugo's file was not opened in the loop
    // above.
    EXPECT_TRUE(visualizadores().isEmpty());
}

TEST_F(EncontroGrafico, EscolhaFiltraPorNomeELimparFiltroMostraTodos)
{
    // Inserted as Bruno, Ana, Hugo but expected as Ana, Bruno, Hugo: the list is sorted by name.
    // Carla belongs to the other company and must not appear.
    criaParticipante(pacote, pessoas.bruno, empresa);
    criaParticipante(pacote, pessoas.ana, empresa);
    criaParticipante(pacote, pessoas.hugo, empresa);
    criaParticipante(pacote, pessoasGemea.carla, gemea);
    MensagemScript script;
    abre();
    // A local built on the meeting form: it is destroyed at the end of the test, before TearDown
    // deletes that form.
    TfrmDesenvolvimentoEquipesEncontrosVisualizarGN g(encontros);
    g.CarregaParticipantes(pacote);
    g.show();
    // Reads the first column from the grid's model at each call, so it gives the rows left by the
    // filter of that moment.
    const auto nomes = [&] {
        QStringList n;
        for (int i = 0; i < g.dbgColaboradores->model()->rowCount(); ++i)
            n << g.dbgColaboradores->model()->index(i, 0).data().toString();
        return n;
    };
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("Ana Contratada"), QStringLiteral("Bruno Recontratado"), QStringLiteral("Hugo Readmitindo")}));
    // No name holds "RECON" with a blank after it, so finding "Recontratado" takes both trimming
    // and ignoring case.
    QTest::keyClicks(g.edtBuscar, QStringLiteral(" RECON "));
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("Bruno Recontratado")});
    QTest::mouseClick(g.btnLimparFiltro, Qt::LeftButton);
    EXPECT_EQ(nomes().size(), 3);
    // The button lifts the filter but leaves the typed text in the field.
    EXPECT_EQ(g.edtBuscar->text(), QStringLiteral(" RECON "));

    // The selected person's chart: here, no analysis.
    QTest::keyClicks(g.edtBuscar, QStringLiteral("x"));
    // setText replaces all that was typed before. The chart asked for next is then Hugo's, as the
    // message confirms.
    g.edtBuscar->setText(QStringLiteral("Hugo"));
    script.limpa();
    QTest::mouseClick(g.btnVisualizarGN, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Colaborador Hugo Readmitindo não possui Historico APR."));
    // The chooser closes even though there was a message instead of a chart.
    EXPECT_FALSE(g.isVisible());
}

} // namespace
