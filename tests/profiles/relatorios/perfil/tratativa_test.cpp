// The behavioural-treatment report and the profile summary of an analysis: the tips of the
// extreme factors, the locked profile, the texts chosen by the profile's shape, the report
// without a company, the mailing PDF's name in the private temporary folder, the employee
// record's commands and the detailed summary; the twin company's analysis never prints.
#include "support/Perfis.h"
#include "support/PdfText.h"

#include "core/colaborador/uColaboradores.h"
#include "core/uRegistro.h"
#include "platform/db/DataSet.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Mensagem.h"
#include "profiles/RegistroPerfis.h"
#include "profiles/relatorios/perfil/RelatorioTratativaComportamental.h"
#include "profiles/relatorios/perfil/ufrmHistoricoAprResumoDetalhado.h"
#include "profiles/relatorios/perfil/ufrmReportTratativaComportamental.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using platform::ui::MensagemScript;

// Goes through a real PDF file, so the tests see the text as printed. The temporary folder is
// removed on return, after the pages have been read.
QString textoDoPdf(const platform::report::Document& doc)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("tratativa.pdf"));
    doc.writePdf(pdf);
    return kvtest::pdfPages(pdf).join(QLatin1Char('\n'));
}

QString textoDoArquivo(const QString& pdf)
{
    return kvtest::pdfPages(pdf).join(QLatin1Char('\n'));
}

class TratativaTest : public kvtest::PerfisTest {
protected:
    void SetUp() override
    {
        // An override replaces the base set-up, so it has to be called, and before the first
        // insert.
        PerfisTest::SetUp();
        // The pattern row is found through TCReferencia. Loading with an empty or another
        // reference gives no analysis data, as a later test checks.
        db().insertReturningId(QStringLiteral("EquipeNexica"), QStringLiteral("EquipeNexicaID"),
                               {{"TCReferencia", kReferencia},
                                {"ResumoGeralResumido", "Resumo geral do padrão."},
                                {"AspectoRiscoResumido", "Risco do padrão."},
                                {"EstiloLideranca", "Lidera pelo exemplo."},
                                {"Motivadores", "Desafios novos."},
                                {"Desmotivadores", "Rotina repetitiva."},
                                {"FormasMotivar", "Metas claras."}});
        // Two rows of standard texts: the lower key is the one used.
        for (const char* prefixo : {"Padrão", "Segunda"})
            db().insertReturningId(QStringLiteral("TratativaComportamental"), QStringLiteral("TratativaComportamentalID"),
                                   {{"InovacaoAltoR", QStringLiteral("%1 inovação alto R.").arg(QString::fromUtf8(prefixo))},
                                    {"InovacaoBaixoR", QStringLiteral("%1 inovação baixo R.").arg(QString::fromUtf8(prefixo))},
                                    {"PassarTarefaGeneralista", QStringLiteral("%1 tarefa generalista.").arg(QString::fromUtf8(prefixo))},
                                    {"PassarTarefaEspecialista", QStringLiteral("%1 tarefa especialista.").arg(QString::fromUtf8(prefixo))},
                                    {"ReferenciaPlanejador", QStringLiteral("%1 referência planejador.").arg(QString::fromUtf8(prefixo))},
                                    {"ReferenciaInovador", QStringLiteral("%1 referência inovador.").arg(QString::fromUtf8(prefixo))},
                                    {"FollowUpLivre", QStringLiteral("%1 acompanhamento livre.").arg(QString::fromUtf8(prefixo))},
                                    {"FollowUpPreocupado", QStringLiteral("%1 acompanhamento preocupado.").arg(QString::fromUtf8(prefixo))}});
        // Each tip names its own sign and letter, so the printed text shows which row was picked.
        for (const char* fator : {"+A", "-A", "+C", "-C", "+E", "-E", "+R", "-R"})
            db().insertReturningId(QStringLiteral("FatorPIF"), QStringLiteral("FatorPIFID"),
                                   {{"Fator", fator}, {"Risco", QStringLiteral("Dica %1.").arg(QLatin1String(fator))}});
    }

    // e is the company the report is asked for; 0 asks for the report without a company.
    tratativa::Dados carrega(int pessoa, int analise, int e)
    {
        return tratativa::Carrega(db(), pessoa, analise, kReferencia, e);
    }

    const QString kReferencia = QStringLiteral("TC-REF-1");
};

TEST(DicasTratativaTest, DicaSoNosExtremosETravamentoAteDois)
{
    // Only factor A has rows here, which leaves C free for the missing-row case below.
    const QHash<QString, QString> riscos{{QStringLiteral("+A"), QStringLiteral("mais A")},
                                         {QStringLiteral("-A"), QStringLiteral("menos A")}};
    const struct {
        // The values sit on both sides of the limit: 17 gives the "+A" tip and -17 the "-A" tip,
        // while 16, -16 and 0 give an empty text.
        int valor;
        const char* esperado;
    } casos[] = {{17, "mais A"}, {16, ""}, {40, "mais A"}, {-17, "menos A"}, {-16, ""}, {0, ""}};
    for (const auto& c : casos)
        EXPECT_EQ(tratativa::DicaFlexibilidade(u'A', c.valor, riscos), QString::fromLatin1(c.esperado)) << c.valor;
    // A factor without its row gives no tip.
    EXPECT_EQ(tratativa::DicaFlexibilidade(u'C', 20, riscos), QString());

    // Locked means at most two points apart, also across zero: 5 and 3 differ by 2 and lock, 5 and
    // 2 differ by 3 and do not; -1 and 1 lock, -2 and 1 do not.
    EXPECT_TRUE(tratativa::calcTravado(5, 3));
    EXPECT_FALSE(tratativa::calcTravado(5, 2));
    EXPECT_TRUE(tratativa::calcTravado(-1, 1));
    EXPECT_FALSE(tratativa::calcTravado(-2, 1));
}

TEST_F(TratativaTest, ResumoImprimeAsDicasDosFatoresExtremos)
{
    // The values go in the order A, C, E, R. 17 brings the "+A" tip and -17 the "-E" tip; 16 and
    // -16 stay just inside the limit, so C and R get none.
    const int analise = criaAnalise(empresa, pessoas.ana, {17, 16, -17, -16});
    const tratativa::Dados d = carrega(pessoas.ana, analise, empresa);
    // Stops here when nothing was loaded, since the checks below would only repeat that failure.
    ASSERT_TRUE(d.analise);
    EXPECT_EQ(d.FlexA, QStringLiteral("Dica +A."));
    EXPECT_EQ(d.FlexC, QString());
    EXPECT_EQ(d.FlexE, QStringLiteral("Dica -E."));
    EXPECT_EQ(d.FlexR, QString());
    // true asks for the summary layout, false for the full report.
    const QString texto = textoDoPdf(tratativa::Relatorio(d, true)->generate());
    for (const char* esperado : {"Resumo do Perfil", "Ana Contratada", "Resumo Geral Resumido", "Resumo geral do padrão.",
                                 "-Dicas para maior flexibilidade (Resiliência):", "Ação:", "Comunicação:", "Estabilidade:",
                                 "Refererênciais:", "Dica +A.", "Dica -E.", "Empresa: Kavelta Matriz"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    for (const char* ausente : {"Dica +C.", "Dica -C.", "Dica -R.", "Dica +R."})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(ausente))) << ausente;
}

TEST_F(TratativaTest, RelatorioCompletoEscolheOsTextosPelaFormaDoPerfil)
{
    // f holds the factors in the order A, C, E, R. The texts in ausentes matter as much as those
    // in presentes, because a report that printed every variant would pass the first list alone.
    struct Caso {
        const char* nome;
        FatoresPerfil f;
        QStringList presentes, ausentes;
    };
    // In the first two cases A and R are 5 and 6 points apart, so one variant of each text is
    // chosen. In the last, A 5 and R 3 differ by 2 and lock. E -4 is 7 points from R there, yet
    // both follow-up texts are expected, so the lock rests on A and R. "Segunda" in the first case
    // proves that the second row of standard texts is not used.
    const Caso casos[] = {
        // A well above R: generalist; R above 0: planner; E above R: free.
        {"generalista planejador livre", {8, 1, 6, 3},
         {"Padrão tarefa generalista.", "Padrão inovação alto R.", "Padrão referência planejador.", "Padrão acompanhamento livre."},
         {"Padrão tarefa especialista.", "Padrão inovação baixo R.", "Padrão acompanhamento preocupado.", "Segunda"}},
        // A below R: specialist; R below 0 innovator; E below R: worried.
        {"especialista inovador preocupado", {-9, 2, -8, -3},
         {"Padrão tarefa especialista.", "Padrão inovação baixo R.", "Padrão referência inovador.", "Padrão acompanhamento preocupado."},
         {"Padrão tarefa generalista.", "Padrão inovação alto R.", "Padrão acompanhamento livre."}},
        // A 5 and R 3 are locked: both ways of handing tasks and of following up.
        {"travado", {5, 0, -4, 3},
         {"Padrão tarefa generalista.", "Padrão tarefa especialista.", "Padrão acompanhamento livre.",
          "Padrão acompanhamento preocupado.", "Travado"},
         {"Padrão inovação baixo R."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case adds one more analysis to the same person. The load names the analysis by its
        // key, so those left by earlier cases do not interfere.
        const int analise = criaAnalise(empresa, pessoas.ana, c.f, {{"ED", 12}, {"ECP", 50}, {"ENS", 45}});
        const QString texto = textoDoPdf(tratativa::Relatorio(carrega(pessoas.ana, analise, empresa), false)->generate());
        // Texts expected whatever the shape of the profile. "Página 1 / 1" also requires the full
        // report to fit on one page.
        for (const char* comum :
             {"Tratativa", "Colaborador:", "Ana Contratada", "Kavelta Matriz", "Realizado em:", "09/07/2025", "Ação", "Comunicação",
              "Estabilidade", "Referênciais", "Pró-Ativo", "Cooperativo", "Persuasivo", "Analítico", "Paciente", "Agil",
              "Planejamento", "Inovador", "Orientação:", "Estilo:", "Follow UP:", "Decisão:", "Objetivo", "Lente:", "Risco:",
              "Manutenção:", "Responsivo:", "Geral Resumido", "Resumo geral do padrão.", "Aspecto de Risco", "Risco do padrão.",
              "Estilo de liderança", "Lidera pelo exemplo.", "Como passar tarefa para o colaborador?", "Inovação", "Motivadores",
              "Desafios novos.", "Acompanhamento", "Desmotivadores", "Rotina repetitiva.", "Forma de Motivar", "Metas claras.",
              "Página 1 / 1"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(comum))) << comum << "\n" << texto.toStdString();
        for (const QString& p : c.presentes)
            EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(texto.contains(a)) << a.toStdString();
    }
}

TEST_F(TratativaTest, SemEmpresaEAnaliseDeOutraEmpresa)
{
    const int analise = criaAnalise(empresa, pessoas.ana, {8, 1, 6, 3});
    // Company 0: the person and the analysis without a company, headed "Análise do Perfil Real".
    const tratativa::Dados semEmpresa = carrega(pessoas.ana, analise, 0);
    // The heading takes the place of the company name, and the legal name stays empty, so nothing
    // of the company reaches the page.
    EXPECT_EQ(semEmpresa.Empresa, QStringLiteral("Análise do Perfil Real"));
    EXPECT_TRUE(semEmpresa.RazaoSocial.isEmpty());
    ASSERT_TRUE(semEmpresa.analise);
    const QString texto = textoDoPdf(tratativa::Relatorio(semEmpresa, false)->generate());
    EXPECT_TRUE(texto.contains(QStringLiteral("Análise do Perfil Real"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Kavelta Matriz"))) << texto.toStdString();

    // The twin company's analysis, another person's, or a key without pattern: no analysis data.
    const int gemeaAnalise = criaAnalise(gemea, pessoasGemea.ana, {8, 1, 6, 3});
    // The person and the analysis match each other here; only the company differs. Not even the
    // name is loaded, so the person is limited to the company as well.
    EXPECT_FALSE(carrega(pessoasGemea.ana, gemeaAnalise, empresa).analise);
    EXPECT_TRUE(carrega(pessoasGemea.ana, gemeaAnalise, empresa).Nome.isEmpty());
    // Bruno belongs to the company but the analysis is Ana's: the analysis is refused while his
    // name still loads, which the last check of this test relies on.
    EXPECT_FALSE(carrega(pessoas.bruno, analise, empresa).analise);
    EXPECT_FALSE(tratativa::Carrega(db(), pessoas.ana, analise, QString(), empresa).analise);
    EXPECT_FALSE(tratativa::Carrega(db(), pessoas.ana, analise, QStringLiteral("OUTRA"), empresa).analise);
    // A load without analysis still produces a document: it carries the person's name and none of
    // the pattern's texts.
    const QString vazio = textoDoPdf(tratativa::Relatorio(carrega(pessoas.bruno, analise, empresa), false)->generate());
    EXPECT_FALSE(vazio.contains(QStringLiteral("Resumo geral do padrão.")));
    EXPECT_TRUE(vazio.contains(QStringLiteral("Bruno Recontratado")));
}

TEST_F(TratativaTest, ModoEmailGravaOPdfNaPastaTemporariaPrivada)
{
    const QString pasta = QDir(platform::sys::Paths::tempDir()).absolutePath();
    // The file name is RP- for the summary or TR- for the full report, followed by the person's
    // name without accents, spaces, dots and slashes. "../../etc/Jo ão" becomes "etcJoao", so a
    // name cannot lead the file out of the folder.
    const struct {
        const char* nome;
        bool resumo;
        const char* arquivo;
    } casos[] = {{"Ação Única", true, "RP-AcaoUnica.pdf"},
                 {"Ação Única", false, "TR-AcaoUnica.pdf"},
                 {"../../etc/Jo ão", true, "RP-etcJoao.pdf"},
                 {"a/b\\c..d", false, "TR-abcd.pdf"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The file name is built from the name stored for the person, so each case rewrites the
        // record before the form is created.
        db().execute(QStringLiteral("update Colaborador set Nome = :n where ColaboradorID = :c"),
                     {{"n", QString::fromUtf8(c.nome)}, {"c", pessoas.ana}});
        // A is 20, beyond the limit of 16, so the summary has a tip to print.
        const int analise = criaAnalise(empresa, pessoas.ana, {20, 1, 6, 3});
        const QString esperado = QDir(pasta).filePath(QString::fromLatin1(c.arquivo));
        // An older file of that name is replaced.
        {
            // The block closes the file before the form is created, so the old content is on disk
            // and the file is no longer held open when the PDF is written.
            QFile velho(esperado);
            ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
            velho.write("velho");
        }
        // Creating the form does all the work: nothing else is called before the file is checked,
        // and neither a preview nor a visible window may result.
        std::unique_ptr<TfrmReportTratativaComportamental> f(
            new TfrmReportTratativaComportamental(nullptr, c.resumo, pessoas.ana, analise, kReferencia, empresa, 1));
        EXPECT_EQ(f->ArquivoPdf(), esperado);
        EXPECT_EQ(QFileInfo(f->ArquivoPdf()).absolutePath(), pasta);
        EXPECT_EQ(f->previa(), nullptr);
        EXPECT_FALSE(f->isVisible());
        const QString texto = textoDoArquivo(esperado);
        EXPECT_TRUE(texto.contains(c.resumo ? QStringLiteral("Resumo do Perfil") : QStringLiteral("Tratativa"))) << texto.toStdString();
        // Compared with the flag itself: the tip has to appear in the summary and be absent from
        // the full report.
        EXPECT_EQ(texto.contains(QStringLiteral("Dica +A.")), c.resumo);
        // The folder is the application's own temporary folder, not one that cleans itself up, so
        // the test removes its file.
        QFile::remove(esperado);
    }
}

// The employee record as the detailed summary sees it: the analyses with their readings.
class FichaFalsa : public IColaboradores {
public:
    // The rows are constants in the statement, so no analysis has to be recorded. The explicit
    // order makes the "Alto" row current once the data set is open.
    explicit FichaFalsa(platform::db::Database& banco)
    {
        analises.setDatabase(banco);
        analises.setCommandText(QStringLiteral(
            "select * from (select 1 as Ordem, 'Alto' as calcEnergia, 'Equilibrado' as calcMoral, 'Sobrecarregado' as "
            "calcAproveitamento, '@ Objetivo' as calcDecisao union all select 2, 'Baixo', 'Baixo', 'Equilibrado', '') t "
            "order by Ordem"));
        analises.open();
    }
    int EmpresaIDFilial() const override { return 0; }
    void DefineFilial(int) override {}
    void pgcDetalheChange() override {}
    // Hands out the member itself, not a copy, so a move of the cursor in the test is seen by the
    // window. The reference ends with this object.
    const platform::db::DataSet& AnalisesPerfil() const override { return analises; }
    platform::db::DataSet analises;
};

TEST_F(TratativaTest, ResumoDetalhadoSegueAAnaliseSelecionadaDaFicha)
{
    // Held by a pointer of its own so that the test can destroy the record while the window is
    // still open.
    auto ficha = std::make_unique<FichaFalsa>(db());
    // The window has no parent, and QPointer turns null when it is deleted, which is how the end
    // of the test sees the deletion.
    QPointer<TfrmHistoricoAprResumoDetalhado> resumo = new TfrmHistoricoAprResumoDetalhado(nullptr, ficha.get());
    resumo->setAttribute(Qt::WA_DeleteOnClose);
    resumo->show();
    EXPECT_FALSE(resumo->isModal());
    EXPECT_EQ(resumo->windowTitle(), QStringLiteral("Resumo Detalhado"));
    // The labels are found by object name, which is also the name of the column they show.
    // Renaming a label in the form makes the search return null and the test crash here.
    const auto texto = [&resumo](const char* nome) { return resumo->findChild<QLabel*>(QString::fromLatin1(nome))->text(); };
    EXPECT_EQ(texto("calcEnergia"), QStringLiteral("Alto"));
    EXPECT_EQ(texto("calcDecisao"), QStringLiteral("@ Objetivo"));
    // Only the cursor moves; the test calls nothing on the window, which has to follow the data
    // set by itself.
    ficha->analises.next();
    EXPECT_EQ(texto("calcEnergia"), QStringLiteral("Baixo"));
    EXPECT_EQ(texto("calcAproveitamento"), QStringLiteral("Equilibrado"));
    // The record closing first leaves the window as it was.
    ficha.reset();
    // The data set is gone by now, so the window must neither read it again nor clear its labels.
    EXPECT_EQ(texto("calcEnergia"), QStringLiteral("Baixo"));
    resumo->findChild<QPushButton*>(QStringLiteral("btnFechar"))->click();
    // Closing only schedules the deletion, and no event loop runs here, so the deferred delete has
    // to be delivered by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(resumo.isNull());
}

TEST_F(TratativaTest, ComandosDaFichaImprimemSoAnalisesDaEmpresa)
{
    // Stands in for the message boxes; finding it empty further down proves that printing raised
    // none.
    MensagemScript mensagens;
    // The commands are looked up by name in the registry, so registration has to come before the
    // lookups.
    RegistraPerfis();
    const FabricaFormularioComOpcao* relatorio = FormularioComOpcao(QStringLiteral("TfrmReportTratativaComportamental"));
    const FabricaFormularioComOpcao* resumo = FormularioComOpcao(QStringLiteral("TfrmReportTratativaComportamentalResumo"));
    // Checks both that the name is registered and that the entry holds a callable function, since
    // each is dereferenced and called below.
    ASSERT_TRUE(relatorio && *relatorio && resumo && *resumo);
    const int analise = criaAnalise(empresa, pessoas.ana, {8, 1, 6, 3});
    // Prints to the preview and answers no window to show.
    EXPECT_EQ((*relatorio)(nullptr, analise), nullptr);
    EXPECT_EQ((*resumo)(nullptr, analise), nullptr);
    // The previews are top-level windows the test holds no pointer to, so they are searched for
    // and closed before the next checks. The class is matched by its name, which needs no header
    // of the preview.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("platform::report::PreviewWindow"))
            w->close();
    EXPECT_TRUE(mensagens.vazio());
    // Another company's analysis is refused.
    const int gemeaAnalise = criaAnalise(gemea, pessoasGemea.ana, {8, 1, 6, 3});
    // The command receives only the analysis key, so the company check must happen inside it. The
    // refusal is an exception, not the null that a successful print returns.
    EXPECT_THROW((*relatorio)(nullptr, gemeaAnalise), std::exception);
}

} // namespace
