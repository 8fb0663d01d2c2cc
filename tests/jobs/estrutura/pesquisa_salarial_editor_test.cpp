// The salary survey in the job structure editor: which families show its two commands, the
// result panel of a title (levels, hourly line, "Esconder", no result), and the printed
// report with its benefits page. The twin company pays too, outside the group: never counted.
#include "Ocupacao.h"

#include "jobs/carreira/ufraOcupacaoPlanoCarreira.h"
#include "jobs/carreira/ufraResultadoPesquisa.h"
#include "jobs/estrutura/paginas/ufraOcupacaoCargos.h"
#include "jobs/relatorios/cargos/ufrmRelatorioPesquisaSalarial.h"
#include "platform/report/Preview.h"
#include "platform/ui/Mensagem.h"
#include "support/PdfText.h"

#include <QBuffer>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

using kvtest::clicaAba;
using platform::ui::Icone;
using platform::ui::MensagemScript;

// Checks the two visibility rules as plain functions, without a form or database. The survey
// command needs the company's flag and a source family of 404, 405 or 406. The print command
// ignores the flag for 405, needs it for 406 and stays hidden for 404. Families 407 and 0, the
// latter meaning no source, show neither even with the flag on.
TEST(PesquisaSalarialComandos, VisibilidadePorFamiliaDeCatalogo)
{
    struct Caso {
        qint64 pai;
        bool exibir, consulta, impressao;
    };
    const QList<Caso> casos = {
        {404, true, true, false}, {404, false, false, false}, {405, true, true, true}, {405, false, false, true},
        {406, true, true, true},  {406, false, false, false}, {407, true, false, false}, {0, true, false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(MostraConsultaPesquisaSalarial(c.exibir, c.pai), c.consulta) << c.pai << c.exibir;
        EXPECT_EQ(MostraImpressaoPesquisaSalarial(c.exibir, c.pai), c.impressao) << c.pai << c.exibir;
    }
}

// Builds a small survey whose result can be worked out by hand, then reads it through the editor's
// panel and through the printed report. Two companies of the group pay for the same catalogue
// title, and the session company holds one title linked to it and one of its own. The session
// company starts outside the group, so a test that needs a result calls grupo(empresa) first.
class PesquisaSalarialEditor : public kvtest::OcupacaoTest {
protected:
    void SetUp() override
    {
        OcupacaoTest::SetUp();
        const qint64 pesquisa = db().insertReturningId(QStringLiteral("PesquisaSalario"), QStringLiteral("PesquisaSalarioID"),
                                                       {{"Referente", QStringLiteral("2026")}});
        const qint64 cat = db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                  {{"Codigo", "C"}, {"Familia", QStringLiteral("Catálogo")}});
        // The title the copies point to. Pay from different companies is brought together through
        // this key and not through the title's name.
        analistaCat = db().insertReturningId(QStringLiteral("Titulo"), QStringLiteral("TituloID"),
                                             {{"FamiliaID", cat}, {"Codigo", "1"}, {"Titulo", "Analista"}});
        // Two companies of the group that finished the survey, and the twin outside it.
        for (int e : {3, 4}) {
            db().execute(QStringLiteral("insert into Empresa (EmpresaID, NomeFantasia, TipoPesquisaSalario, PesquisaSalarioID) "
                                        "values (:e, 'Participante', 'P', :p)"),
                         {{"e", e}, {"p", pesquisa}});
            grupo(e);
        }
        // The twin gets the same survey type, a finished user and a pay of its own, but no row in
        // the group. Group membership is therefore what keeps its 90000 out.
        db().execute(QStringLiteral("update Empresa set TipoPesquisaSalario = 'P' where EmpresaID = 2"));
        for (int e : {2, 3, 4})
            db().execute(QStringLiteral("insert into UsuarioPCWeb (EmpresaID, Etapa) values (:e, 4)"), {{"e", e}});
        // The two pays average 1250.20, while the tests expect 1.251,00, so rounding to the
        // nearest whole would fail them. Counting the twin would raise the average above 30000.
        paga(3, "1000.40");
        paga(4, "1500.00");
        paga(2, "90000");
        // The session company's family copied from a survey family.
        adm = familia(empresa, QStringLiteral("ADM"), QStringLiteral("Administrativo"), 1, 405);
        analista = titulo(empresa, adm, QStringLiteral("1"), QStringLiteral("Analista"), 0, analistaCat);
        // Created without a catalogue source, so the survey has nothing to compare it with.
        proprio = titulo(empresa, adm, QStringLiteral("2"), QStringLiteral("Assessor próprio"));
        nivel(analista, 1);
        nivel(proprio, 1);
        // The first row belongs to no company and carries the accented name the report prints. The
        // second is company 3's answer, tied to it by the plain name.
        db().execute(QStringLiteral("insert into PesquisaSalarioBeneficio (EmpresaID, Beneficio, BeneficioAcento, Visible) "
                                    "values (null, 'Vale refeicao', 'Vale refeição', 1), (3, 'Vale refeicao', null, 1)"));
    }

    void grupo(int e)
    {
        db().execute(QStringLiteral("insert into PesquisaSalarioGrupoEmpresa (PesquisaSalarioGrupoID, EmpresaID) values (1, :e)"),
                     {{"e", e}});
    }
    // A level 1 pay of a company's copy of the catalogue's "Analista".
    void paga(int e, const char* inicio)
    {
        const qint64 f = familia(e, QStringLiteral("F"), QStringLiteral("Adm"), 0, 405);
        const qint64 t = titulo(e, f, QStringLiteral("9"), QStringLiteral("Analista"), 0, analistaCat);
        db().execute(QStringLiteral("update Titulo set Visible = 1 where TituloID = :t"), {{"t", t}});
        // Start and end get the same amount, so both columns of the result must show the same
        // figure.
        db().execute(QStringLiteral("insert into TituloPlanoCarreira (TituloID, Ordem, Tipo, SalarioInicio, SalarioFim) "
                                    "values (:t, 1, 'M', :i, :i)"),
                     {{"t", t}, {"i", QString::fromLatin1(inicio)}});
    }
    void logotipo()
    {
        QImage imagem(400, 100, QImage::Format_RGB32);
        imagem.fill(Qt::darkBlue);
        QByteArray jpeg;
        // The buffer writes into the byte array, so the picture goes to the database without a
        // file on disk.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        imagem.save(&buffer, "JPG");
        db().execute(QStringLiteral("update Empresa set Logotipo = :l where EmpresaID = 1"), {{"l", jpeg}});
    }

    qint64 analistaCat = 0, adm = 0, analista = 0, proprio = 0;
};

TEST_F(PesquisaSalarialEditor, ComandosSeguemAFamiliaEOIndicadorDaEmpresa)
{
    // Changes the rows before opening a new editor and returns the visibility of the survey and
    // print commands, in that order. The form dies with each call, so no state passes from one
    // case to the next.
    const auto visiveis = [&](int pai, int exibir) {
        db().execute(QStringLiteral("update Familia set FamiliaIDPai = :p where FamiliaID = :f"), {{"p", pai}, {"f", adm}});
        db().execute(QStringLiteral("update Empresa set ExibirPesquisaSalario = :x where EmpresaID = 1"), {{"x", exibir}});
        auto f = abreEditor(adm, analista);
        auto* plano = f->findChild<TfraOcupacaoPlanoCarreira*>();
        auto* cargos = f->findChild<TfraOcupacaoCargos*>();
        return std::pair{plano->actPesquisaSalarial->isVisible(), cargos->actImprimirPesquisa->isVisible()};
    };
    // These pairs agree with the table of the plain functions above, here read from the real
    // commands.
    EXPECT_EQ(visiveis(404, 1), std::pair(true, false));
    EXPECT_EQ(visiveis(404, 0), std::pair(false, false));
    EXPECT_EQ(visiveis(405, 0), std::pair(false, true));
    EXPECT_EQ(visiveis(406, 1), std::pair(true, true));
    EXPECT_EQ(visiveis(406, 0), std::pair(false, false));
}

TEST_F(PesquisaSalarialEditor, ConsultaMostraOsNiveisEAHora)
{
    // With family 405 the survey command needs this flag, which SetUp leaves alone.
    db().execute(QStringLiteral("update Empresa set ExibirPesquisaSalario = 1 where EmpresaID = 1"));
    grupo(empresa);
    auto f = abreEditor(adm, analista);
    // A widget reports itself visible only if its parents are, so the page is opened before the
    // panel is checked. Otherwise the first check would pass for the wrong reason.
    clicaAba(f->pgcCargos, f->tabPlanoCarreira);
    auto* plano = f->findChild<TfraOcupacaoPlanoCarreira*>();
    TfraResultadoPesquisa* painel = plano->fraPesquisa;
    EXPECT_FALSE(painel->isVisible());
    ASSERT_TRUE(plano->actPesquisaSalarial->isEnabled());
    plano->actPesquisaSalarial->trigger();
    ASSERT_TRUE(painel->isVisible());
    EXPECT_EQ(painel->lblAnoPesquisa->text(), QStringLiteral("(Pesquisa realizada em 2026)"));
    // The loop below dereferences the items of row 0, so the test stops here if the row is
    // missing.
    ASSERT_EQ(painel->dbgPesquisa->rowCount(), 1);
    QStringList linha;
    for (int c = 0; c < 4; ++c)
        linha << painel->dbgPesquisa->item(0, c)->text();
    // Order, level name, start and end. The average of 1000.40 and 1500.00 is taken up to 1251 and
    // written in the Brazilian format.
    EXPECT_EQ(linha, (QStringList{"1", "Nivel 1", "1.251,00", "1.251,00"}));
    EXPECT_EQ(painel->LinhaHora(), QStringLiteral("  Salário Início (Hora): R$ 5,69    Salário Final (Hora): R$ 5,69  "));
    EXPECT_FALSE(painel->pnlNenhumResultado->isVisible());
    painel->actEsconder->trigger();
    EXPECT_FALSE(painel->isVisible());

    // A title of the company's own has no catalogue source: nothing found.
    clicaAba(f->pgcCargos, f->tabCargos);
    // The title is changed on its own tab and the plan page opened again, so the same panel must
    // drop the earlier result.
    ASSERT_TRUE(f->cdsTitulo.locate(QStringLiteral("TituloID"), proprio));
    clicaAba(f->pgcCargos, f->tabPlanoCarreira);
    plano->actPesquisaSalarial->trigger();
    EXPECT_TRUE(painel->isVisible());
    EXPECT_TRUE(painel->pnlNenhumResultado->isVisible());
    // The notice takes the place of the table, so the levels of the previous title cannot be
    // mistaken for this one's.
    EXPECT_FALSE(painel->dbgPesquisa->isVisible());
    EXPECT_EQ(painel->pnlNenhumResultado->text(), QStringLiteral("Nenhum resultado encontrado para este cargo."));
}

TEST_F(PesquisaSalarialEditor, ImpressaoPedeOGrupoEMostraOsBeneficios)
{
    MensagemScript script;
    logotipo();
    auto f = abreEditor(adm, analista);
    auto* cargos = f->findChild<TfraOcupacaoCargos*>();
    ASSERT_TRUE(cargos->actImprimirPesquisa->isEnabled());
    // The session company is not yet in the group. The command is still enabled, and the refusal
    // comes as a message when it is used.
    cargos->actImprimirPesquisa->trigger();
    ASSERT_FALSE(script.vazio());
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Sua empresa ainda não possui acesso a pesquisa salárial. Por favor, "
                                                    "entre em contato com o GrupoVelmo."));

    grupo(empresa);
    // Clears the earlier refusal so that vazio() below speaks for the next call alone.
    script.limpa();
    // Called directly instead of through the action, because the test needs the returned preview
    // to write its document to a PDF.
    auto* previa = ImprimePesquisaSalarial(f.get(), adm);
    ASSERT_TRUE(previa);
    EXPECT_TRUE(script.vazio());
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("pesquisa.pdf"));
    previa->document().writePdf(pdf);
    // The PDF is complete by now, so the preview can go before the file is read.
    delete previa;
    const QStringList paginas = kvtest::pdfPages(pdf);
    ASSERT_EQ(paginas.size(), 2);
    // simplified() folds line breaks and runs of blanks into single spaces, so the searches do not
    // depend on how the text was laid out.
    const QString p1 = paginas[0].simplified();
    for (const char* t : {"Resultado Pesquisa Salarial", "Analista", "Plano de Carreira", "Salário de Início", "Nivel 1",
                          "R$ 1.251,00", "R$ 5,69"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(t))) << t << "\n" << p1.toStdString();
    // The company's own title has a level as well, but without a catalogue source it stays off the
    // report.
    EXPECT_FALSE(p1.contains(QStringLiteral("Assessor próprio")));
    EXPECT_FALSE(p1.contains(QStringLiteral("90.000")));
    const QString p2 = paginas[1].simplified();
    EXPECT_TRUE(p2.contains(QStringLiteral("Benefícios")));
    // Two finished companies in the group (the session company has no finished user): one grants it.
    EXPECT_TRUE(p2.contains(QStringLiteral("Vale refeição 50 %"))) << p2.toStdString();
}
