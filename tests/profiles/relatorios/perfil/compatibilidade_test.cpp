// The profile-function compatibility report: the readings of the analysis and of each
// option, the report's text as its PDF holds it, and the chooser of validated functions;
// the twin company's analyses and profiles never count.
#include "support/Perfis.h"
#include "support/PdfText.h"

#include "platform/report/Preview.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "profiles/relatorios/perfil/RelatorioCompatibilidadePerfilFuncao.h"
#include "profiles/relatorios/perfil/ufrmRelatorioCompatibilidadePerfilFuncaoSelecionar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using compatibilidade::Analise;
using compatibilidade::LeAnalise;
using compatibilidade::LeOpcao;
using platform::ui::MensagemScript;

// Factors stand in the order A, C, E, R here, unlike the A, C, R, E of the analysis entry. The
// optional values left out stay empty, which is how a case tests a missing reading.
Analise analise(FatoresPerfil f, std::optional<int> ECP = {}, std::optional<int> ENS = {}, std::optional<int> EDMAX = {},
                std::optional<int> EDMIN = {}, std::optional<int> ED = {})
{
    Analise a;
    a.Fatores = f;
    a.ECP = ECP;
    a.ENS = ENS;
    a.EDMAX = EDMAX;
    a.EDMIN = EDMIN;
    a.ED = ED;
    // Fixed flexibility values. They return in the texts of the options below: 12 as "12%" for A
    // and 35.5 as "35,5%" for C.
    a.IF_A = 12;
    a.IF_C = 35.5;
    a.IF_E = 0;
    a.IF_R = 8;
    return a;
}

TEST(LeiturasCompatibilidadeTest, LeiturasDaAnalise)
{
    struct Caso {
        const char* nome;
        Analise a;
        const char* campo;
        const char16_t* esperado;
    };
    // Energy reads ECP + ENS, and the cases sit on its limits: 46 is low and 47 medium, 106 high
    // and 107 very high, while 185 is out of range and gives an empty text. Moral reads ECP - ENS:
    // 25 - 20 is +5. Locking reads the distance between A and R: 0 is locked, 3 is close to it and
    // 4 is not. The last three rows compare the person with the ideal: A = R meets "Travado", C
    // above A fails "Resultados", E above R meets "Livre".
    const Caso casos[] = {
        {"energia 46", analise({1, 1, 1, 1}, 20, 26), "Energia", u"Baixo"},
        {"energia 47", analise({1, 1, 1, 1}, 20, 27), "Energia", u"Médio"},
        {"energia 106", analise({1, 1, 1, 1}, 50, 56), "Energia", u"Alto"},
        {"energia 107", analise({1, 1, 1, 1}, 50, 57), "Energia", u"Muito Alto"},
        {"energia 185", analise({1, 1, 1, 1}, 100, 85), "Energia", u""},
        {"energia sem valores", analise({1, 1, 1, 1}), "Energia", u""},
        {"moral +5", analise({1, 1, 1, 1}, 25, 20), "Moral", u"Alto ( Normal Motivado )"},
        {"moral -10", analise({1, 1, 1, 1}, 20, 30), "Moral", u"Baixo  ( Tendência a somatizar )"},
        {"aproveitamento 12/-12", analise({1, 1, 1, 1}, {}, {}, 12, -12), "Aproveitamento", u"Equilibrado"},
        {"aproveitamento 20/-4", analise({1, 1, 1, 1}, {}, {}, 20, -4), "Aproveitamento", u"Sobrecarregado  ( Risco de Somatização )"},
        {"decisão 0", analise({1, 1, 1, 1}, {}, {}, {}, {}, 0), "Decisao", u""},
        {"decisão -21", analise({1, 1, 1, 1}, {}, {}, {}, {}, -21), "Decisao", u"Muito Subjetivo"},
        {"A 7 R 4", analise({7, 0, 0, 4}), "Travamento", u"Perfil Próximo de Travar"},
        {"A 7 R 3", analise({7, 0, 0, 3}), "Travamento", u"Perfil Não Travado"},
        {"A = R", analise({5, 0, 0, 5}), "Travamento", u"Perfil Travado"},
        {"estilo travado", analise({5, 0, 0, 5}), "Estilo", u"OK"},
        {"orientação pessoas", analise({1, 4, 0, 0}), "Orientacao", u"Não Compatível"},
        {"follow up livre", analise({0, 0, 6, 2}), "FollowUp", u"OK"},
    };
    for (const Caso& c : casos) {
        // The ideal profile: "Resultados", "Travado", "Livre".
        const compatibilidade::LeiturasAnalise l =
            LeAnalise(c.a, QStringLiteral("Resultados"), QStringLiteral("Travado"), QStringLiteral("Livre"));
        const QString campo = QString::fromLatin1(c.campo);
        // The last branch takes whatever name is left, so a mistyped field in a new case would be
        // compared with FollowUp.
        const QString valor = campo == u"Energia" ? l.Energia
            : campo == u"Moral"                  ? l.Moral
            : campo == u"Aproveitamento"         ? l.Aproveitamento
            : campo == u"Decisao"                ? l.Decisao
            : campo == u"Travamento"             ? l.Travamento
            : campo == u"Estilo"                 ? l.Estilo
            : campo == u"Orientacao"             ? l.Orientacao
                                                 : l.FollowUp;
        EXPECT_EQ(valor, QString::fromUtf16(c.esperado)) << c.nome;
    }
}

TEST(LeiturasCompatibilidadeTest, LeiturasDeCadaFatorDaOpcao)
{
    // The mark is given when either side of the factor holds the exact word: A 9 against 6 is
    // marked though only ATipoNeg has it. The lower case of C and the trailing blank of E are not
    // enough, and R is marked through its negative side.
    compatibilidade::PerfilIdeal perfil;
    perfil.ATipoNeg = QStringLiteral("Fundamental");
    perfil.CTipoPos = QStringLiteral("fundamental");    // the mark asks for the exact word
    perfil.ETipoPos = QStringLiteral("Fundamental ");
    perfil.RTipoPos = QStringLiteral("Preferencial");
    perfil.RTipoNeg = QStringLiteral("Fundamental");
    struct Caso {
        const char* nome;
        FatoresPerfil pessoa, ideal;
        char fator;
        const char16_t *situacao, *intensidade, *perfil;
        bool fundamental;
    };
    // The number before the X is the person's magnitude less the ideal's: E 9 against 6 gives +3X,
    // and R -1 against -6 gives 1 - 6, so -5X. The words depend on the factor as well: the same
    // distance of 3 is "Muito Intenso" for E and "Normal" for A. A factor at zero or on the
    // opposite side of the ideal is not compatible and its intensity is "Nulo", however large it
    // is, as C 30 against -3 shows.
    const Caso casos[] = {
        {"A -2 contra 0", {-2, 0, 0, 0}, {0, 0, 0, 0}, 'A', u"Não Compatível", u"Nulo", u"Cooperativo-Menor Flexibilidade(12%)", true},
        {"E 9 contra 6", {0, 0, 9, 0}, {0, 0, 6, 0}, 'E', u"OK", u"Muito Intenso", u"Paciente - II: (+3X)", false},
        {"A 9 contra 6", {9, 0, 0, 0}, {6, 0, 0, 0}, 'A', u"OK", u"Normal", u"Pró-Ativo", true},
        {"R -1 contra -6", {0, 0, 0, -1}, {0, 0, 0, -6}, 'R', u"OK", u"Pouca Intensidade", u"Inovador - II: (-5X)", true},
        {"C 0 contra -3", {0, 0, 0, 0}, {0, -3, 0, 0}, 'C', u"Não Compatível", u"Nulo", u"Persuasivo & Analítico-Maior Flexibilidade(35,5%)", false},
        {"C 30 contra -3", {0, 30, 0, 0}, {0, -3, 0, 0}, 'C', u"Não Compatível", u"Nulo", u"Persuasivo-Maior Flexibilidade(35,5%)", false},
    };
    for (const Caso& c : casos) {
        // The score prints with two decimals and a comma: 93.2345 becomes "93,23 %".
        compatibilidade::Opcao opcao{2, c.ideal, 93.2345};
        const compatibilidade::LeiturasOpcao l = LeOpcao(analise(c.pessoa), perfil, opcao);
        EXPECT_EQ(l.Opcao, QStringLiteral("2"));
        EXPECT_EQ(l.Compatibilidade, QStringLiteral("93,23 %"));
        // Whatever is not A, C or E is read as R.
        const compatibilidade::LeituraFator& f = c.fator == 'A' ? l.A : c.fator == 'C' ? l.C : c.fator == 'E' ? l.E : l.R;
        EXPECT_EQ(f.Situacao, QString::fromUtf16(c.situacao)) << c.nome;
        EXPECT_EQ(f.Intensidade, QString::fromUtf16(c.intensidade)) << c.nome;
        EXPECT_EQ(f.Perfil, QString::fromUtf16(c.perfil)) << c.nome;
        EXPECT_EQ(f.Fundamental, c.fundamental) << c.nome;
    }
    // An option without a score (none computed, or a failed one) prints a dash.
    EXPECT_EQ(LeOpcao(analise({1, 1, 1, 1}), perfil, {1, {1, 1, 1, 1}, std::nullopt}).Compatibilidade, QStringLiteral("-"));
    // A score of -1 marks a calculation that failed; it must not reach the report as a percentage.
    EXPECT_EQ(LeOpcao(analise({1, 1, 1, 1}), perfil, {1, {1, 1, 1, 1}, -1.0}).Compatibilidade, QStringLiteral("-"));
}

class CompatibilidadeTest : public kvtest::PerfisTest {
protected:
    void SetUp() override
    {
        PerfisTest::SetUp();
        // Gives the company a known name, which the PDF test looks for.
        db().execute(QStringLiteral("update Empresa set RazaoSocial = 'Kavelta Comércio Ltda' where EmpresaID = :e"), {{"e", empresa}});
        vendedor = criaFuncao(empresa, QStringLiteral("Vendedor Externo"));
        gerente = criaFuncao(empresa, QStringLiteral("Gerente"));
        funcaoGemea = criaFuncao(gemea, QStringLiteral("Vendedor Gêmeo"));
        // ValidadoCliente is what gets the profile into the chooser. The four kinds set here, one
        // for each factor, are repeated in the PDF test to work out a score, so the two places
        // have to change together.
        const int perfil = criaPerfilIdeal(empresa, vendedor,
                                           {{"ValidadoCliente", 1}, {"AprovadoCliente", 1}, {"Orientacao", QStringLiteral("Resultados")},
                                            {"Estilo", QStringLiteral("Generalista")}, {"FollowUp", QStringLiteral("Livre")},
                                            {"ATipoPos", QStringLiteral("Fundamental")}, {"CTipoNeg", QStringLiteral("Preferencial")},
                                            {"ETipoPos", QStringLiteral("Opcional")}, {"RTipoNeg", QStringLiteral("Fundamental")}});
        // Option 2 is created before option 1, so that printing them in order cannot come from the
        // order of creation.
        criaOpcao(perfil, 2, {5, 5, 5, 5});
        criaOpcao(perfil, 1, {10, -5, 0, -8});
        criaPerfilIdeal(gemea, funcaoGemea, {{"ValidadoCliente", 1}, {"AprovadoCliente", 1}});
        // Ana's analysis here; a newer one in the twin company never counts.
        criaAnalise(empresa, pessoas.ana, {12, 3, -2, -6}, {{"ECP", 50}, {"ENS", 40}, {"ED", 12}, {"EDMAX", 10}, {"EDMIN", -10}});
        // The same person, but in the other company and with a date of 2026, later than the
        // 09/07/2025 that the report must show. If the company were ignored, this would be the
        // analysis picked.
        criaAnalise(gemea, pessoas.ana, {-9, -9, -9, -9}, {}, QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    }
    void TearDown() override
    {
        // The QPointer turns null when the window is deleted elsewhere, and deleting null does
        // nothing, so a test may delete the chooser itself. The window goes before the base takes
        // down what it works with.
        delete seletor.data();
        PerfisTest::TearDown();
    }
    void abreSeletor(int pessoa)
    {
        seletor = new TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar(nullptr, pessoa, empresa);
        // The label is Ana's whoever the person is. The refusal message quotes it, which is why
        // Bruno's case below expects her name.
        seletor->lblColaborador->setText(QStringLiteral("Colaborador(a): Ana Contratada"));
        seletor->show();
        // A failed assertion leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(seletor));
    }
    // The document is written to a real PDF and its text read back, so the checks see what a
    // reader of the file gets. The temporary folder goes away on return. Pages are joined in
    // order, so positions in the text follow the printed order.
    static QString textoDoPdf(const platform::report::Document& doc)
    {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("compatibilidade.pdf"));
        doc.writePdf(pdf);
        return kvtest::pdfPages(pdf).join(QLatin1Char('\n'));
    }

    int vendedor = 0, gerente = 0, funcaoGemea = 0;
    QPointer<TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar> seletor;
};

TEST_F(CompatibilidadeTest, PdfDeUmaPessoaComUmaFuncaoDeDuasOpcoes)
{
    MensagemScript mensagens;
    // A null result means that nothing was printed, as the next test shows for another company's
    // function.
    QPointer<platform::report::PreviewWindow> previa = ImprimeCompatibilidadePerfilFuncao(nullptr, pessoas.ana, vendedor);
    ASSERT_NE(previa, nullptr);
    EXPECT_TRUE(mensagens.vazio());
    const QString texto = textoDoPdf(previa->document());
    for (const char* esperado :
         {"Compatibilidade Perfil vs Função", "Empresa:", "Kavelta Comércio Ltda", "Nome:", "Ana Contratada", "Cargo Atual:",
          "Analista", "Perfil Atual", "Data do Perfil:", "09/07/2025", "Estilo Descisão:", "Objetivo", "Energia:", "Alto",
          "Moral:", "( Momento Grande Aprendizado )", "Aproveitamento:", "Equilibrado", "Perfil Não Travado",
          "Situação do Perfil", "Orientação:", "Estilo:", "Follow Up:", "Área da Análise de Compatibilidade:", "Vendedor Externo",
          "Referente a opção:", "Nível de Compatibilidade:", "93,23 %", "Situação", "Intensidade", "Perfil do Candidato", "Ação:",
          "Comunicação:", "Estabilidade:", "Referênciais:", "Pró-Ativo", "Fundamental", "Legenda:", "II = Índice de Intensidade",
          "IF = Índice de Flexibilidade", "Observações Gerais", "Página: 1 / 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // Option 1 before option 2, each with its own score.
    const double nota2 = CalculaPontuacaoCompatibilidade({5, 5, 5, 5},
                                                         {TipoFatorIdeal::Fundamental, TipoFatorIdeal::Preferencial,
                                                          TipoFatorIdeal::Opcional, TipoFatorIdeal::Fundamental},
                                                         {12, 3, -2, -6})
                             .total;
    // Option 2's score is calculated here from the same factors and kinds as the setup, so the
    // check follows the formula instead of a second fixed number.
    const QString nivel2 = FormataPontuacao(nota2) + QStringLiteral(" %");
    ASSERT_TRUE(texto.contains(nivel2)) << texto.toStdString();
    // 93,23 % belongs to option 1, which was created last, so the report sorts by the option's
    // number.
    EXPECT_LT(texto.indexOf(QStringLiteral("93,23 %")), texto.indexOf(nivel2));
    // Orientation, style and follow-up of the person (A > C, A > R, E > R) against the ideal's.
    EXPECT_EQ(texto.count(QStringLiteral("Não Compatível")) > 0, true);
    // The other analysis is dated 1 January 2026; its date in the text would mean that the wrong
    // company was read.
    EXPECT_FALSE(texto.contains(QStringLiteral("01/01/2026")));   // the twin company's analysis
    previa->close();
}

TEST_F(CompatibilidadeTest, SemAnaliseNaEmpresaOsNiveisSaoTraco)
{
    MensagemScript mensagens;
    // Bruno has an analysis only in the twin company.
    criaAnalise(gemea, pessoas.bruno, {3, 3, 3, 3});
    const std::optional<compatibilidade::Dados> dados =
        compatibilidade::Carrega(db(), nexum.get(), empresa, pessoas.bruno, vendedor);
    ASSERT_TRUE(dados);
    // The person and the function are found, so data comes back. Only the analysis is absent, and
    // that alone is no refusal here.
    EXPECT_FALSE(dados->analise);
    ASSERT_EQ(dados->Perfis.size(), 1);
    // The ideal profile keeps its two options although there is nobody's analysis to compare them
    // with.
    ASSERT_EQ(dados->Perfis[0].Opcoes.size(), 2);
    EXPECT_FALSE(dados->Perfis[0].Opcoes[0].Pontuacao);
    const QString texto = textoDoPdf(compatibilidade::Relatorio(*dados)->generate());
    EXPECT_TRUE(texto.contains(QStringLiteral("Nível de Compatibilidade:"))) << texto.toStdString();
    // No percent sign at all: neither a score nor a flexibility text is printed without an
    // analysis.
    EXPECT_FALSE(texto.contains(QStringLiteral("%"))) << texto.toStdString();
    // A function or a person of another company is not found.
    EXPECT_FALSE(compatibilidade::Carrega(db(), nexum.get(), empresa, pessoas.ana, funcaoGemea));
    EXPECT_FALSE(compatibilidade::Carrega(db(), nexum.get(), empresa, pessoasGemea.ana, vendedor));
    EXPECT_EQ(ImprimeCompatibilidadePerfilFuncao(nullptr, pessoas.ana, funcaoGemea), nullptr);
    // One message after three lookups without a result: Carrega() just returns empty, and it is
    // the printing function that tells the user.
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_TRUE(mensagens.mostradas().first().texto.contains(QStringLiteral("não encontrados")));
}

TEST_F(CompatibilidadeTest, SeletorComAreaMapeadaEPessoaSemHistorico)
{
    MensagemScript mensagens;
    abreSeletor(pessoas.ana);
    // One mapped area gives the singular title; with two, further down, it is the plural.
    EXPECT_EQ(seletor->lblAreas->text(), QStringLiteral("Área de Atividade Mapeada"));
    ASSERT_EQ(seletor->cdsAreaAtividadePerfilIdeal.recordCount(), 1);
    EXPECT_EQ(seletor->grdAreas->model()->index(0, 0).data().toString(), QStringLiteral("Vendedor Externo"));
    EXPECT_TRUE(seletor->btnGerarRelatorio->isEnabled());
    QTest::mouseClick(seletor->btnGerarRelatorio, Qt::LeftButton);
    EXPECT_TRUE(mensagens.vazio());
    ASSERT_NE(seletor->previa(), nullptr);
    // The preview has to be for the function selected in the grid, which with one area is its
    // first row.
    EXPECT_TRUE(seletor->previa()->document().pageText(0).contains(QStringLiteral("Vendedor Externo")));
    // Deleted before the second opening, which would otherwise overwrite the pointer and leave the
    // first window with no one to delete it.
    delete seletor.data();

    // An open profile is not offered; a second validated one (even rejected) is.
    criaPerfilIdeal(empresa, gerente, {{"ValidadoCliente", 1}, {"AprovadoCliente", 0}});
    // Created without ValidadoCliente, this is the open profile that must not be offered.
    criaPerfilIdeal(empresa, criaFuncao(empresa, QStringLiteral("Caixa")));
    abreSeletor(pessoas.bruno);
    EXPECT_EQ(seletor->lblAreas->text(), QStringLiteral("Áreas de Atividades Mapeadas"));
    // "Gerente" comes first although its profile was created after that of "Vendedor Externo", so
    // the list does not follow the order of creation.
    EXPECT_EQ(seletor->grdAreas->model()->index(0, 0).data().toString(), QStringLiteral("Gerente"));
    // Bruno has analyses only in the twin company: nothing prints.
    criaAnalise(gemea, pessoas.bruno, {3, 3, 3, 3});
    QTest::mouseClick(seletor->btnGerarRelatorio, Qt::LeftButton);
    // The first chooser left the script empty, so this one message comes from the click for Bruno.
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Atenção"));
    // The message puts the label's whole text after its own "O Colaborador", hence the doubled
    // word, and it breaks lines with a bare carriage return. Both belong to the exact text
    // expected.
    EXPECT_EQ(mensagens.ultima().texto,
              QStringLiteral("Impossível Gerar o Relatório de Compatibilidade\r\rO Colaborador Colaborador(a): Ana Contratada não "
                             "possui nenhum Historico de Mapeamento.\r\rEm caso de dúvidas entre em contato com o GrupoVelmo."));
    EXPECT_EQ(seletor->previa(), nullptr);
}

TEST_F(CompatibilidadeTest, SeletorSemAreaMapeada)
{
    // Takes the validation away from the company's profile before the chooser opens, since the
    // list is read on opening.
    db().execute(QStringLiteral("update AreaAtividadePerfilIdeal set ValidadoCliente = 0 where EmpresaID = :e"), {{"e", empresa}});
    MensagemScript mensagens;
    abreSeletor(pessoas.ana);
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Não há nenhuma Área de Atividade Mapeada."));
    // The window stays open after the message, with nothing to generate, and Escape has to close
    // it.
    EXPECT_FALSE(seletor->btnGerarRelatorio->isEnabled());
    QTest::keyClick(seletor, Qt::Key_Escape);
    EXPECT_FALSE(seletor->isVisible());
}

} // namespace
