// The C.H.R compatibility report: the shares as one pure function (a table of cases), and the
// report read back from its PDF: the person's functions with an ideal profile, their items with
// what the person holds, the shares' closing lines and the optional courses; the chooser's
// list and filter. Nothing of the twin company, nor another person's holdings, counts.
#include "jobs/estrutura/Ocupacao.h"

#include "jobs/relatorios/cargos/RelatorioCompatibilidadeCHR.h"
#include "jobs/relatorios/cargos/ufrmRelatorioCompatibilidadeCHR.h"
#include "platform/report/Preview.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "profiles/udmNexum.h"
#include "support/Interacao.h"
#include "support/PdfText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using platform::ui::MensagemScript;

namespace {

// The description is the same for every item because the shares depend only on the held flag and
// on the nesting. Leaving out the second argument gives an item without specialist items.
ItemCHR item(bool tem, QList<ItemCHR> especialistas = {})
{
    return {QStringLiteral("item"), tem, std::move(especialistas)};
}

} // namespace

// Works on structures built in memory and needs neither the database nor the fixture below, so a
// failure here points at the arithmetic or the text format, not at the loading.
TEST(PartesCHR, CadaParteEOSeuTexto)
{
    struct Caso {
        const char* nome;
        FuncaoCHR funcao;
        double conhecimento, habilidade, responsabilidade;
    };
    FuncaoCHR metade; // 2 items, the first with 2 specialist items: the first and one of them held
    // Items and specialist items weigh the same: 2 items plus 2 specialist items make 4, of which
    // 2 are held, so 2 / 4 gives 50.
    metade.Conhecimentos = {item(true, {item(true), item(false)}), item(false)};
    FuncaoCHR tresDeQuatro;
    // Each share has its own divisor: 3 of 4 responsibilities give 75 and 1 of 2 skills gives 50,
    // while the empty knowledge list gives 0.
    tresDeQuatro.Responsabilidades = {item(true), item(true), item(false), item(true)};
    tresDeQuatro.Habilidades = {item(true), item(false)};
    // With no items at all the divisor would be zero; the expected share is 0, not a NaN.
    FuncaoCHR vazia;
    FuncaoCHR especialistaSemItem; // a specialist item held without its item
    // The specialist item counts even though the item above it is not held: 1 held of 2 gives 50.
    especialistaSemItem.Conhecimentos = {item(false, {item(true)})};
    const Caso casos[] = {
        {"metade", metade, 50.0, 0.0, 0.0},
        {"tresDeQuatro", tresDeQuatro, 0.0, 50.0, 75.0},
        {"vazia", vazia, 0.0, 0.0, 0.0},
        {"especialistaSemItem", especialistaSemItem, 50.0, 0.0, 0.0},
    };
    // All cases share the same three checks, so the case name is streamed into each failure to
    // tell which one broke.
    for (const Caso& c : casos) {
        const PartesCHR p = CalculaPartesCHR(c.funcao);
        EXPECT_DOUBLE_EQ(p.Conhecimento, c.conhecimento) << c.nome;
        EXPECT_DOUBLE_EQ(p.Habilidade, c.habilidade) << c.nome;
        EXPECT_DOUBLE_EQ(p.Responsabilidade, c.responsabilidade) << c.nome;
    }
    EXPECT_EQ(TextoParteCHR(50), QStringLiteral("50,00 %"));
    EXPECT_EQ(TextoParteCHR(0), QStringLiteral("0,00 %"));
    // Two thirds is 66.666..., so this case shows that the text is rounded to two decimals and not
    // cut to 66,66.
    EXPECT_EQ(TextoParteCHR(100.0 * 2 / 3), QStringLiteral("66,67 %"));
    EXPECT_EQ(TextoResponsabilidadeCHR(75), QStringLiteral("Exercendo 75,00 % da função"));
    EXPECT_FALSE(OpcaoCHRAzul(50.0)); // exactly 50 prints in red
    EXPECT_TRUE(OpcaoCHRAzul(50.01));
    EXPECT_FALSE(OpcaoCHRAzul(0));
}

// Seeds one buyer function whose figures are known beforehand: Ana holds 2 of its 4 knowledge
// entries and performs 3 of its 4 activities, hence the 50 and 75 in the tests. Changing the
// seeded rows changes those expected numbers.
class RelatorioCHR : public kvtest::OcupacaoTest {
protected:
    void SetUp() override
    {
        OcupacaoTest::SetUp();
        nexum = std::make_unique<TdmNexum>();
        const qint64 adm = familia(empresa, QStringLiteral("ADM"), QStringLiteral("Administração"));
        comprador = funcao(empresa, adm, QStringLiteral("Comprador"));
        // Ana is linked to this function too, but it gets no call to perfil, which gives the
        // report a function it has to leave out.
        semPerfil = funcao(empresa, adm, QStringLiteral("Almoxarife sem perfil"));
        // Only two options are stored, so the third option of the report has no score to show.
        perfil(empresa, comprador, {{10, -5, 0, -8}, {-10, 5, 3, 8}});
        const qint64 g = inserir("GrupoCHA", {{"EmpresaID", empresa}, {"Nome", QStringLiteral("Suprimentos")}});
        redacao = generico(g, QStringLiteral("Redação"), "C");
        const qint64 negociacao = generico(g, QStringLiteral("Negociação"), "C");
        tecnica = especialista(redacao, QStringLiteral("Redação técnica"));
        oficial = especialista(redacao, QStringLiteral("Redação oficial"));
        // The id of this link row is kept because the specialist demands below hang on the link
        // between function and item, not on the item itself.
        const qint64 lr = inserir("AreaAtividadeCHAGenerico", {{"AreaAtividadeID", comprador}, {"GenericoCHAID", redacao}});
        inserir("AreaAtividadeCHAGenerico", {{"AreaAtividadeID", comprador}, {"GenericoCHAID", negociacao}});
        // With both specialist items demanded, the function's knowledge adds up to 4 entries:
        // Redação, Negociação and the two under Redação.
        for (qint64 e : {tecnica, oficial})
            inserir("AreaAtividadeCHAEspecialista", {{"AreaAtividadeCHAGenericoID", lr}, {"EspecialistaCHAID", e}});
        for (const char* a : {"Emitir pedidos", "Cotar preços", "Avaliar fornecedores", "Negociar prazos"})
            atividades << inserir("Atividade", {{"AreaAtividadeID", comprador}, {"Atividade", QString::fromUtf8(a)}});

        ana = pessoa(empresa, QStringLiteral("Ana Compradora"));
        for (qint64 f : {comprador, semPerfil})
            inserir("ColaboradorArea", {{"EmpresaID", empresa}, {"ColaboradorID", ana}, {"AreaAtividadeID", f}});
        // Ana's holdings mirror the demand side: a row for the item, and under that row the
        // specialist items. She holds Redação and Redação técnica but not Negociação or Redação
        // oficial, which is 2 of 4.
        const qint64 anexo = inserir("ColaboradorCHAGenerico", {{"ColaboradorID", ana}, {"GenericoCHAID", redacao}});
        inserir("ColaboradorCHAEspecialista", {{"ColaboradorCHAGenericoID", anexo}, {"EspecialistaCHAID", tecnica}});
        // The first three activities only, leaving "Negociar prazos" undone: 3 / 4 gives the 75,00
        // % of the closing line.
        for (int i = 0; i < 3; ++i)
            inserir("ColaboradorAtividade", {{"ColaboradorID", ana}, {"AreaAtividadeID", comprador}, {"AtividadeID", atividades[i]}});
        // Another person holds the other specialist item: it does not count for Ana.
        bia = pessoa(empresa, QStringLiteral("Bia Colega"));
        const qint64 anexoBia = inserir("ColaboradorCHAGenerico", {{"ColaboradorID", bia}, {"GenericoCHAID", redacao}});
        inserir("ColaboradorCHAEspecialista", {{"ColaboradorCHAGenericoID", anexoBia}, {"EspecialistaCHAID", oficial}});
        const qint64 cat = inserir("Categoria", {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("Graduação")}, {"Tipo", QStringLiteral("C")}});
        inserir("ColaboradorCursos", {{"ColaboradorID", ana}, {"CategoriaID", cat}, {"Titulo", QStringLiteral("Administração de Empresas")},
                                      {"Situacao", QStringLiteral("Concluído")}, {"CargaHoraria", 3200}});

        // The twin's person, with the same name and a function of the twin's.
        const qint64 fg = valor(QStringLiteral("select FamiliaID from Familia where EmpresaID = :e"), {{"e", gemea}}).toLongLong();
        const qint64 compradorGemeo = funcao(gemea, fg, QStringLiteral("Comprador da Gêmea"));
        perfil(gemea, compradorGemeo, {{10, -5, 0, -8}});
        // The name contains "Compradora" as Ana's does, so the chooser's text filter alone would
        // not keep this person out; only the company can.
        const qint64 anaGemea = pessoa(gemea, QStringLiteral("Ana Compradora Gêmea"));
        inserir("ColaboradorArea", {{"EmpresaID", gemea}, {"ColaboradorID", anaGemea}, {"AreaAtividadeID", compradorGemeo}});
        // Ana's function also recorded for the twin company must not show.
        inserir("ColaboradorArea", {{"EmpresaID", gemea}, {"ColaboradorID", ana}, {"AreaAtividadeID", compradorGemeo}});
    }
    void TearDown() override
    {
        // Released before the base fixture is torn down, the reverse of the order in SetUp.
        nexum.reset();
        OcupacaoTest::TearDown();
    }

    // Builds the key column from the table name, as in "Atividade" and "AtividadeID", so it serves
    // only tables that follow this naming.
    qint64 inserir(const char* tabela, const platform::db::Params& valores)
    {
        return db().insertReturningId(QLatin1String(tabela), QLatin1String(tabela) + QStringLiteral("ID"), valores);
    }
    qint64 funcao(int e, qint64 f, const QString& area)
    {
        return inserir("AreaAtividade", {{"EmpresaID", e}, {"FamiliaID", f}, {"Area", area}});
    }
    // Stores one header row for the function and one PerfilIdealCargo row per option. The position
    // in the list decides the option number, counted from 1: the first entry becomes Opcao 1.
    void perfil(int e, qint64 f, const QList<FatoresPerfil>& opcoes)
    {
        const qint64 p = inserir("AreaAtividadePerfilIdeal",
                                 {{"EmpresaID", e}, {"AreaAtividadeID", f}, {"ValidadoCliente", 1}, {"AprovadoCliente", 1}});
        for (int i = 0; i < opcoes.size(); ++i)
            db().insertReturningId(QStringLiteral("PerfilIdealCargo"), QStringLiteral("PerfilIdealCargoID"),
                                   {{"AreaAtividadePerfilIdealID", p}, {"Opcao", i + 1}, {"A", opcoes[i].A}, {"C", opcoes[i].C},
                                    {"E", opcoes[i].E}, {"R", opcoes[i].R}});
    }
    qint64 generico(qint64 g, const QString& d, const char* tipo)
    {
        return inserir("GenericoCHA", {{"EmpresaID", empresa}, {"GrupoCHAID", g}, {"Descricao", d}, {"Tipo", QString::fromLatin1(tipo)}});
    }
    qint64 especialista(qint64 g, const QString& d)
    {
        return inserir("EspecialistaCHA", {{"EmpresaID", empresa}, {"GenericoCHAID", g}, {"Descricao", d}});
    }
    // Creates a person with an admission row and one HistoricoAPR row. Its four values are the
    // same numbers SetUp lists for the buyer's first option (10, -5, 0, -8), here stored as text.
    qint64 pessoa(int e, const QString& nome)
    {
        const qint64 p = inserir("Colaborador", {{"EmpresaID", e}, {"Nome", nome}, {"Rejeitado", 0}});
        inserir("ColaboradorAdmissaoRescisao", {{"EmpresaID", e}, {"ColaboradorID", p}, {"DataAdmissao", QDate(2020, 1, 6)},
                                                {"Tipo", QStringLiteral("M")}, {"DataInicioFerias", QDate(2020, 1, 6)}});
        inserir("HistoricoAPR", {{"EmpresaID", e}, {"ColaboradorID", p}, {"RealizadoEm", QDateTime(QDate(2025, 1, 2), QTime(9, 0))},
                                 {"A", QStringLiteral("10")}, {"C", QStringLiteral("-5")}, {"E", QStringLiteral("0")}, {"R", QStringLiteral("-8")}});
        return p;
    }
    // Prints through the generating form and reads the text back from the PDF file. The pages are
    // joined and runs of white space reduced to one blank, so line breaks in the layout do not
    // disturb the searches. Without a preview the result is an empty string.
    QString imprime(qint64 quem, bool cursos)
    {
        TfrmRelatorioCompatibilidadeCHRGerar gerar(nullptr, int(quem), cursos);
        auto* previa = gerar.previa();
        if (!previa)
            return {};
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("chr.pdf"));
        // The document is reached through the preview, so it has to be written before the preview
        // is deleted. The temporary folder goes away on return, after the text has been read.
        previa->document().writePdf(pdf);
        delete previa;
        return kvtest::pdfPages(pdf).join(QLatin1Char(' ')).simplified();
    }

    std::unique_ptr<TdmNexum> nexum;
    qint64 comprador = 0, semPerfil = 0, redacao = 0, tecnica = 0, oficial = 0, ana = 0, bia = 0;
    // Kept in insertion order, since SetUp picks the ones Ana performs by index.
    QList<qint64> atividades;
};

TEST_F(RelatorioCHR, OsDadosContamSoOQueAPessoaTemNaEmpresa)
{
    const DadosCompatibilidadeCHR d = CarregaCompatibilidadeCHR(db(), empresa, int(ana), false);
    // Must stop the test on failure, because first() below needs a list that is not empty.
    ASSERT_EQ(d.Funcoes.size(), 1); // the function without ideal profile and the twin's do not print
    const FuncaoCHR& f = d.Funcoes.first();
    EXPECT_EQ(f.Area, QStringLiteral("Comprador"));
    const PartesCHR p = CalculaPartesCHR(f);
    EXPECT_DOUBLE_EQ(p.Conhecimento, 50.0); // Redação and Redação técnica of 4
    EXPECT_DOUBLE_EQ(p.Habilidade, 0.0);
    EXPECT_DOUBLE_EQ(p.Responsabilidade, 75.0);
    // The expected scores come from the data module instead of being written here as numbers, so
    // the test holds the report to the same calculation.
    const QList<double> notas = nexum->PontuacoesCompatibilidade(int(comprador), int(ana), empresa);
    ASSERT_EQ(notas.size(), 2);
    // Three slots for two scores: a missing option stays in its place as an empty optional instead
    // of shortening the list.
    ASSERT_EQ(f.Opcoes.size(), 3);
    EXPECT_DOUBLE_EQ(*f.Opcoes[0], notas[0]);
    EXPECT_DOUBLE_EQ(*f.Opcoes[1], notas[1]);
    EXPECT_FALSE(f.Opcoes[2].has_value());
    // Ana does have a course on record; the list is empty because the last argument of the load
    // was false.
    EXPECT_TRUE(d.Cursos.isEmpty());
    // A person of the twin company reads nothing.
    EXPECT_TRUE(CarregaCompatibilidadeCHR(db(), gemea, int(ana), true).Nome.isEmpty());
}

TEST_F(RelatorioCHR, OPdfTrazFuncaoSecoesPartesECursos)
{
    MensagemScript script;
    const QString t = imprime(ana, true);
    const QStringList notas = nexum->CalculaCompatibilidadePerfil(int(comprador), int(ana), empresa);
    ASSERT_EQ(notas.size(), 2);
    // The texts in reading order. Activities and specialist items are expected alphabetically, not
    // as inserted: "Avaliar fornecedores" was inserted third and comes first here, and "Redação
    // oficial" comes before "Redação técnica".
    const QStringList ordem = {"Compatibilidade C.H.R", "Ana Compradora", "Função", "Compatibilidade", "Comprador",
                               "Opção 1", notas[0] + " %", "Opção 2", notas[1] + " %", "Opção 3",
                               "Conhecimento", "Compatível", "Negociação", "Redação", "Redação oficial", "Redação técnica", "50,00 %",
                               "Habilidade", "Compatível", "0,00 %",
                               "Responsabilidade", "Exercendo", "Avaliar fornecedores", "Cotar preços", "Emitir pedidos",
                               "Negociar prazos", "Exercendo 75,00 % da função",
                               "Curso", "Situação", "Categoria", "Carga Horaria", "Administração de Empresas", "Concluído",
                               "Graduação", "3.200,00", "Página: 1 / 1"};
    qsizetype onde = 0;
    for (const QString& esperado : ordem) {
        const qsizetype achado = t.indexOf(esperado, onde);
        ASSERT_GE(achado, 0) << esperado.toStdString() << " after " << onde << " in " << t.toStdString();
        // Continues after the match, so one printed text cannot satisfy two entries. Repeated
        // words such as "Compatível" must therefore appear once for each section that lists them.
        onde = achado + esperado.size();
    }
    // Each score printed once, in one colour.
    EXPECT_EQ(t.count(notas[0] + QStringLiteral(" %")), notas[0] == notas[1] ? 2 : 1);
    for (const char* fora : {"Almoxarife sem perfil", "Comprador da Gêmea", "Gêmea"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(fora))) << fora;
    // Without the course option, no course list.
    const QString semCursos = imprime(ana, false);
    EXPECT_FALSE(semCursos.contains(QStringLiteral("Administração de Empresas")));
    // Also shows that the second print produced a report: imprime returns an empty string when
    // there is no preview, and that alone would satisfy the check above.
    EXPECT_TRUE(semCursos.contains(QStringLiteral("Exercendo 75,00 % da função")));
}

TEST_F(RelatorioCHR, OEscolhedorListaFiltraEImprime)
{
    MensagemScript script;
    TfrmRelatorioCompatibilidadeCHR f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Bia has no function: not listed; nobody of the twin company.
    ASSERT_EQ(f.cdsColaborador.recordCount(), 1);
    EXPECT_EQ(f.cdsColaborador.value(QStringLiteral("Nome")).toString(), QStringLiteral("Ana Compradora"));
    EXPECT_EQ(f.lblTotal->text(), QStringLiteral("Total de 1 colaborador(es)   "));
    // The filter leaves no row, so there is no person to print and the button must answer with a
    // message.
    kvtest::digita(f.edtFiltro, QStringLiteral("xyz"));
    EXPECT_EQ(f.lblTotal->text(), QStringLiteral("Total de 0 colaborador(es)   "));
    QTest::mouseClick(f.btnGerarRelatorio, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar um colaborador."));
    f.edtFiltro->clear();
    // Typed in lower case, it still has to find "Ana Compradora", so the filter ignores case. The
    // count stays at 1 because the twin's person of similar name is not in the list.
    kvtest::digita(f.edtFiltro, QStringLiteral("compradora"));
    EXPECT_EQ(f.cdsColaborador.recordCount(), 1);
    QTest::mouseClick(f.btnGerarRelatorio, Qt::LeftButton);
    ASSERT_TRUE(f.previa());
    delete f.previa();
}
