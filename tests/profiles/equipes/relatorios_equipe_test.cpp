// The team report ("Relatório de Equipe" and its pages "Equipes") and the team statistics
// ("Estatística de Equipes", landscape "Estatísticas da Equipe"): the counting rules as a
// table, the choosers driven offscreen, the reports read back from their pages. The twin
// company's teams and people never show.
#include "Equipes.h"

#include "platform/report/Document.h"
#include "platform/ui/Grid.h"
#include "profiles/equipes/uPontuacaoEquipe.h"
#include "profiles/relatorios/equipes/uEstatisticaEquipe.h"
#include "profiles/relatorios/equipes/uRelatorioEquipe.h"
#include "profiles/relatorios/equipes/ufrmRelatorioEquipe.h"
#include "profiles/relatorios/equipes/ufrmRelatorioEstatisticaEquipe.h"
#include "support/PdfText.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <map>
#include <memory>

using platform::db::DataSet;
using platform::ui::DataSetModel;
using platform::ui::MensagemScript;

namespace {

// A click on a check box's own box.
void clicaCaixa(QCheckBox* c)
{
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
}

QString textoPdf(const platform::report::Document& doc)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    doc.writePdf(pdf);
    return kvtest::pdfPages(pdf).join(QLatin1Char('\n'));
}

// The texts of the pages in order, with their colours.
QList<std::pair<QString, QColor>> textosComCor(const platform::report::Document& doc)
{
    QList<std::pair<QString, QColor>> out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const auto& item : doc.page(p).items)
            if (const auto* t = std::get_if<platform::report::TextItem>(&item))
                out.append({t->text, t->font.color});
    return out;
}

QStringList soTextos(const platform::report::Document& doc)
{
    QStringList out;
    for (const auto& [t, c] : textosComCor(doc))
        out << t;
    return out;
}

// ---- statistics rules -----------------------------------------------------------------------

ContagemEstatistica conta(const QList<std::array<int, 4>>& analises)
{
    ContagemEstatistica q;
    for (const auto& a : analises) {
        ContaLeituras(q, LeiturasDaAnalise(QStringLiteral("X"), a[0], a[1], a[2], a[3], std::nullopt));
        ++q.LinhasLista;
    }
    return q;
}

TEST(EstatisticaEquipeRegras, PartesPorCaso)
{
    // A, C, E, R of each analysed person.
    {
        SCOPED_TRACE("A = 5, -3 e 0: o 'ambos' vai aos dois lados");
        ContagemEstatistica q = conta({{5, 1, 1, 1}, {-3, 1, 1, 1}, {0, 1, 1, 1}});
        EXPECT_EQ(q.QtdProAtivo, 1);
        EXPECT_EQ(q.QtdCooperativo, 1);
        EXPECT_EQ(q.QtdProCoop, 1);
        const PorcentagensEstatistica p = CalculaPorcentagens(q);
        EXPECT_EQ(q.QtdProAtivo, 2);
        EXPECT_EQ(q.QtdCooperativo, 2);
        EXPECT_DOUBLE_EQ(p.NSProAtivo, 50.0);
        EXPECT_DOUBLE_EQ(p.NSCooperativo, 50.0);
    }
    {
        SCOPED_TRACE("A igual a C em todos: pessoas e resultados 0");
        ContagemEstatistica q = conta({{4, 4, 1, 9}, {-2, -2, 1, 9}});
        const PorcentagensEstatistica p = CalculaPorcentagens(q);
        EXPECT_EQ(p.CFPessoas, 0.0);
        EXPECT_EQ(p.CFResultados, 0.0);
    }
    {
        SCOPED_TRACE("dois travados e um generalista");
        ContagemEstatistica q = conta({{2, 0, 0, 4}, {-1, 0, 0, 1}, {9, 0, 0, -9}});
        EXPECT_EQ(q.QtdTravado, 2);
        const PorcentagensEstatistica p = CalculaPorcentagens(q);
        EXPECT_EQ(p.CFEspecialista, 0.0);
        EXPECT_EQ(p.CFGeneralista, 100.0);
    }
    {
        SCOPED_TRACE("ninguém: tudo 0");
        ContagemEstatistica q;
        const PorcentagensEstatistica p = CalculaPorcentagens(q);
        for (double v : {p.NSProAtivo, p.NSAnalitico, p.NSObjetiva, p.CFLivre, p.CFPreocupado})
            EXPECT_EQ(v, 0.0);
    }
    EXPECT_EQ(TextoEquipesEstatistica({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 3),
              QStringLiteral("Todas as Equipes da Empresa."));
    EXPECT_EQ(TextoEquipesEstatistica({QStringLiteral("Alfa"), QStringLiteral("Gama")}, 3), QStringLiteral("Alfa, Gama."));
}

TEST(EstatisticaEquipeRegras, SetePizzasComTitulosRotulosECores)
{
    PorcentagensEstatistica p;
    p.NSProAtivo = 25;
    p.NSCooperativo = 75;
    const QList<platform::chart::ChartSpec> g = GraficosEstatistica(p);
    ASSERT_EQ(g.size(), 7);
    QStringList titulos;
    for (const auto& c : g)
        titulos << c.title;
    EXPECT_EQ(titulos, QStringList({"Pró-Ativo vs Cooperativo", "Persuasivo vs Analítico", "Paciente vs Ágil", "Planejamento vs Inovador",
                                    "Pessoas vs Resultados", "Especialista vs Generalista", "Livre vs Preocupado"}));
    EXPECT_EQ(g[4].categories, QStringList({"Pessoas", "Resultado"}));
    EXPECT_EQ(g[0].series.first().values, (QList<double>{25, 75}));
    EXPECT_EQ(g[0].series.first().sliceColors, (QList<QColor>{QColor(0xC0, 0xC0, 0xC0), QColor(0x88, 0x88, 0xFF)}));
    EXPECT_EQ(g[0].legendTitle, QStringLiteral("Legenda:"));
    for (const QImage& i : ImagensEstatistica(p))
        EXPECT_FALSE(i.isNull());
}

// ---- fixture of both reports ------------------------------------------------------------------

class RelatoriosEquipe : public kvtest::EquipesTest {
protected:
    void SetUp() override
    {
        EquipesTest::SetUp();
        // Five teams: Alfa (Ana, Gil), Beta (Bruno, Ana), Delta (Lia), Gama (Carla; led by Bruno),
        // Ômega without members; the twin's team with its Ana.
        alfa = equipe(empresa, QStringLiteral("Alfa"));
        beta = equipe(empresa, QStringLiteral("Beta"));
        delta = equipe(empresa, QStringLiteral("Delta"));
        gama = equipe(empresa, QStringLiteral("Gama"), pessoas.bruno);
        omega = equipe(empresa, QStringLiteral("Ômega"));
        gemeaEq = equipe(gemea, QStringLiteral("Arquivo Gêmeo"));
        membro(alfa, pessoas.ana);
        membro(alfa, gil);
        membro(beta, pessoas.bruno);
        membro(beta, pessoas.ana);
        membro(delta, lia);
        membro(gama, pessoas.carla);
        membro(gemeaEq, pessoasGemea.ana);
    }
    void TearDown() override
    {
        if (previa)
            delete previa.data();
        EquipesTest::TearDown();
    }
    static void marca(DataSet& ds, const QString& nome)
    {
        ASSERT_TRUE(ds.locate(QStringLiteral("Nome"), nome)) << nome.toStdString();
        ds.setInternalValue(ds.currentRow(), ds.fieldIndex(DataSetModel::tickField()), true);
    }

    int alfa = 0, beta = 0, delta = 0, gama = 0, omega = 0, gemeaEq = 0;
    QPointer<platform::report::PreviewWindow> previa;
};

// ---- team report ----------------------------------------------------------------------------------

TEST_F(RelatoriosEquipe, DadosDoRelatorioDeEquipes)
{
    // Lia and Gil lose their teams; Bruno leads Gama and is a member of Beta.
    const DadosRelatorioEquipe todos = LeRelatorioEquipe(db(), empresa, {}, true);
    QStringList equipes;
    for (const auto& e : todos.Equipes)
        equipes << QStringLiteral("%1:%2:%3").arg(e.Nome, e.Lider).arg(e.QtdMembro);
    EXPECT_EQ(equipes, QStringList({"Alfa::2", "Beta::2", "Delta::1", "Gama:Bruno Recontratado:1"}));
    EXPECT_TRUE(todos.SemEquipe.isEmpty());

    db().execute(QStringLiteral("DELETE FROM EquipeMembro WHERE ColaboradorID IN (:a, :b)"), {{"a", lia}, {"b", gil}});
    db().execute(QStringLiteral("DELETE FROM EquipeMembro WHERE EquipeID = :b"), {{"b", beta}});
    db().execute(QStringLiteral("UPDATE Colaborador SET TituloID = NULL WHERE ColaboradorID = :c"), {{"c", gil}});
    const DadosRelatorioEquipe d = LeRelatorioEquipe(db(), empresa, {}, true);
    QStringList sem;
    for (const auto& p : d.SemEquipe)
        sem << p.Nome + QLatin1Char(':') + p.Titulo;
    // Gil once for his two open periods, without title; Bruno leads a team; nobody dismissed
    // or of the twin.
    EXPECT_EQ(sem, QStringList({"Gil Dois Períodos:Sem Cargo", "Lia Sem Análise:Analista"}));
    EXPECT_TRUE(LeRelatorioEquipe(db(), empresa, {}, false).SemEquipe.isEmpty());
}

TEST_F(RelatoriosEquipe, EscolhaDasEquipesEAlturaDoFormulario)
{
    TfrmRelatorioEquipe f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Equipe"));
    EXPECT_TRUE(f.ckTodasEquipes->isChecked());
    EXPECT_TRUE(f.ckSemEquipe->isChecked());
    EXPECT_FALSE(f.pnlSelecao->isVisible());
    EXPECT_LE(f.height(), 140);
    // Teams with members only, by name, with their counts; never the twin's.
    EXPECT_EQ(coluna(f.cdsE, "Nome"), QStringList({"Alfa", "Beta", "Delta", "Gama"}));
    EXPECT_EQ(coluna(f.cdsE, "calcQtdMembro"), QStringList({"2", "2", "1", "1"}));

    clicaCaixa(f.ckTodasEquipes);
    EXPECT_TRUE(f.pnlSelecao->isVisible());
    EXPECT_EQ(f.height(), 420);
    MensagemScript script;
    QTest::mouseClick(f.btnGerarRelatorio, Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar ao menos uma equipe."));
    EXPECT_FALSE(f.previa());

    // A click on a row ticks it: Gama and Beta, out of order.
    const auto clicaLinha = [&f](const QString& nome) {
        f.cdsE.locate(QStringLiteral("Nome"), nome);
        const QModelIndex i = f.dbgEquipe->model()->index(f.cdsE.currentRow(), 1);
        QTest::mouseClick(f.dbgEquipe->viewport(), Qt::LeftButton, {}, f.dbgEquipe->visualRect(i).center());
    };
    clicaLinha(QStringLiteral("Gama"));
    clicaLinha(QStringLiteral("Beta"));
    clicaCaixa(f.ckSemEquipe);
    script.limpa();
    QTest::mouseClick(f.btnGerarRelatorio, Qt::LeftButton);
    ASSERT_TRUE(f.previa()) << (script.vazio() ? std::string() : script.ultima().texto.toStdString());
    previa = f.previa();
    const QStringList t = soTextos(f.previa()->document());
    const QString pdf = textoPdf(f.previa()->document());
    for (const char* esperado : {"Equipes", "Beta", "Gama", "Líder : ", "Bruno Recontratado", "Nome", "Cargo", "Total Membros:"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado)) || pdf.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_LT(t.indexOf(QStringLiteral("Beta")), t.indexOf(QStringLiteral("Gama")));
    for (const char* ausente : {"Alfa", "Delta", "Ômega", "Gêmeo", "Colaborador Sem Equipe", "Gil Dois Períodos"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(ausente))) << ausente;
    // Beta's two members and its count, then Gama's one.
    const int beta = int(t.indexOf(QStringLiteral("Beta")));
    EXPECT_EQ(t.mid(beta, 12).count(QStringLiteral("Analista")), 2);
    EXPECT_EQ(t.value(t.indexOf(QStringLiteral("Total Membros:")) + 1), QStringLiteral("2"));
    EXPECT_EQ(t.value(t.lastIndexOf(QStringLiteral("Total Membros:")) + 1), QStringLiteral("1"));
}

TEST_F(RelatoriosEquipe, SemCargoEmVermelhoESecaoDosSemEquipe)
{
    db().execute(QStringLiteral("UPDATE Colaborador SET TituloID = NULL WHERE ColaboradorID = :c"), {{"c", pessoas.carla}});
    db().execute(QStringLiteral("DELETE FROM EquipeMembro WHERE ColaboradorID = :c"), {{"c", lia}});
    MensagemScript script;
    TfrmRelatorioEquipe f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTest::mouseClick(f.btnGerarRelatorio, Qt::LeftButton);
    ASSERT_TRUE(f.previa());
    previa = f.previa();
    const auto t = textosComCor(f.previa()->document());
    QStringList so;
    for (const auto& [texto, cor] : t)
        so << texto;
    const int carla = int(so.indexOf(QStringLiteral("Carla Demitida")));
    ASSERT_GE(carla, 0);
    EXPECT_EQ(t[carla + 1].first, QStringLiteral("Sem Cargo"));
    EXPECT_EQ(t[carla + 1].second, QColor(Qt::red));
    EXPECT_EQ(t[so.indexOf(QStringLiteral("Analista"))].second, QColor(Qt::black));
    const int secao = int(so.indexOf(QStringLiteral("Colaborador Sem Equipe")));
    ASSERT_GE(secao, 0);
    EXPECT_EQ(so.mid(secao).count(QStringLiteral("Lia Sem Análise")), 1);
    EXPECT_FALSE(so.mid(secao).contains(QStringLiteral("Bruno Recontratado")));
    EXPECT_EQ(so.value(so.indexOf(QStringLiteral("Total:")) + 1), QStringLiteral("1"));
}

// ---- team statistics ----------------------------------------------------------------------------

TEST_F(RelatoriosEquipe, EstatisticaContaCadaPessoaUmaVez)
{
    // Ana in Alfa and Beta; Lia has no analysis; Gil's latest analysis is the later one.
    analise(empresa, gil, {-3, 2, 2, -6}, QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
    const EstatisticaEquipes e = CalculaEstatisticaEquipes(db(), empresa, {alfa, beta, delta});
    EXPECT_EQ(e.Contagem.LinhasLista, 4);
    QStringList nomes;
    for (const auto& p : e.Pessoas)
        nomes << p.Nome + QLatin1Char(':') + p.Acao;
    EXPECT_EQ(nomes, QStringList({"Ana Contratada:Pró-Ativo", "Bruno Recontratado:Pró-Ativo", "Gil Dois Períodos:Cooperativo"}));
    EXPECT_EQ(e.Contagem.QtdProAtivo, 2);
    EXPECT_EQ(e.Contagem.QtdCooperativo, 1);
    EXPECT_EQ(CalculaEstatisticaEquipes(db(), empresa, {gemeaEq}).Contagem.LinhasLista, 0);
}

TEST_F(RelatoriosEquipe, EstatisticaObjetivoESubjetivoSobreAsPessoasListadas)
{
    // Alfa, Beta and Delta list four people (Ana, Gil, Bruno, Lia); Lia has no analysis.
    // Ana decides "Objetivo", Gil "Muito Subjetivo", Bruno has no decision reading.
    const auto decisao = [&](int pessoa, const QVariant& ed) {
        db().execute(QStringLiteral("UPDATE HistoricoAPR SET ED = :ed WHERE ColaboradorID = :c"), {{"ed", ed}, {"c", pessoa}});
    };
    decisao(pessoas.ana, 12);
    decisao(gil, -25);
    decisao(pessoas.bruno, QVariant());
    const EstatisticaEquipes e = CalculaEstatisticaEquipes(db(), empresa, {alfa, beta, delta});
    ASSERT_EQ(e.Contagem.LinhasLista, 4);
    ASSERT_EQ(e.Pessoas.size(), 3);
    EXPECT_EQ(e.Contagem.QtdObjetivo, 1);
    EXPECT_EQ(e.Contagem.QtdSubjetivo, 1);
    EXPECT_DOUBLE_EQ(e.Porcentagens.NSObjetiva, 25.0);
    EXPECT_DOUBLE_EQ(e.Porcentagens.NSSubjetiva, 25.0);

    // The same rule on counts alone.
    const struct {
        int linhas, objetivos, subjetivos;
        double objetiva, subjetiva;
    } casos[] = {{4, 1, 1, 25.0, 25.0}, {3, 3, 0, 100.0, 0.0}, {8, 2, 6, 25.0, 75.0}, {5, 0, 0, 0.0, 0.0}, {0, 0, 0, 0.0, 0.0}};
    for (const auto& c : casos) {
        ContagemEstatistica q;
        q.LinhasLista = c.linhas;
        q.QtdObjetivo = c.objetivos;
        q.QtdSubjetivo = c.subjetivos;
        const PorcentagensEstatistica p = CalculaPorcentagens(q);
        EXPECT_DOUBLE_EQ(p.NSObjetiva, c.objetiva) << c.objetivos << " of " << c.linhas;
        EXPECT_DOUBLE_EQ(p.NSSubjetiva, c.subjetiva) << c.subjetivos << " of " << c.linhas;
    }
}

// The latest analysis the database keeps per person and company, against a recount by the
// rule itself (AnaliseMaisRecente over every analysis), after each kind of write.
TEST_F(RelatoriosEquipe, UltimaAnaliseGuardadaIgualAUmaRecontagem)
{
    using Chave = std::pair<qint64, qint64>;
    const auto guardadas = [&] {
        std::map<Chave, qint64> out;
        QSqlQuery q = db().query(QStringLiteral("select EmpresaID, ColaboradorID, HistoricoAPRID from UltimaAnaliseAPR"));
        while (q.next())
            out[{q.value(0).toLongLong(), q.value(1).toLongLong()}] = q.value(2).toLongLong();
        return out;
    };
    const auto recontadas = [&] {
        std::map<Chave, std::pair<QDateTime, qint64>> melhor;
        QSqlQuery q = db().query(QStringLiteral("select EmpresaID, ColaboradorID, RealizadoEm, HistoricoAPRID from HistoricoAPR"));
        while (q.next()) {
            if (q.value(0).isNull() || q.value(1).isNull())
                continue;
            const Chave k{q.value(0).toLongLong(), q.value(1).toLongLong()};
            const QDateTime quando = q.value(2).isNull() ? QDateTime() : platform::db::Database::toDateTime(q.value(2));
            const qint64 id = q.value(3).toLongLong();
            const auto it = melhor.find(k);
            if (it == melhor.end() || AnaliseMaisRecente(quando, id, it->second.first, it->second.second))
                melhor[k] = {quando, id};
        }
        std::map<Chave, qint64> out;
        for (const auto& [k, v] : melhor)
            out[k] = v.second;
        return out;
    };
    const auto confere = [&](const char* passo) {
        SCOPED_TRACE(passo);
        const auto g = guardadas();
        EXPECT_EQ(g, recontadas());
        EXPECT_FALSE(g.empty());
    };
    const auto ultimaDe = [&](int e, int pessoa) {
        return db().scalar(QStringLiteral("select HistoricoAPRID from UltimaAnaliseAPR where EmpresaID = :e and ColaboradorID = :c"),
                           {{"e", e}, {"c", pessoa}});
    };
    const auto id = [&](int e, int pessoa, const QDateTime& quando) {
        return db().insertReturningId(QStringLiteral("HistoricoAPR"), QStringLiteral("HistoricoAPRID"),
                                      {{"EmpresaID", e}, {"ColaboradorID", pessoa}, {"RealizadoEm", quando},
                                       {"A", QStringLiteral("1")}, {"C", QStringLiteral("1")}, {"E", QStringLiteral("1")},
                                       {"R", QStringLiteral("1")}});
    };
    const QDateTime jan(QDate(2026, 1, 5), QTime(8, 0));
    confere("as analyses of the fixture");

    // New analyses: a later one, an earlier one, one without a date, two on the same moment
    // (the greater key wins), one of the twin company for the same person.
    const qint64 posterior = id(empresa, gil, jan);
    id(empresa, gil, jan.addYears(-3));
    const qint64 semData = id(empresa, lia, QDateTime());
    id(empresa, pessoas.ana, jan);
    const qint64 empate = id(empresa, pessoas.ana, jan);
    id(gemea, gil, jan.addDays(9));
    confere("new analyses");
    EXPECT_EQ(ultimaDe(empresa, gil).toLongLong(), posterior);
    EXPECT_EQ(ultimaDe(empresa, lia).toLongLong(), semData);
    EXPECT_EQ(ultimaDe(empresa, pessoas.ana).toLongLong(), empate);

    // Several rows in one statement (as a bulk load writes them).
    db().execute(QStringLiteral("insert into HistoricoAPR (EmpresaID, ColaboradorID, RealizadoEm, A, C, E, R) values "
                                "(:e, :p1, :d1, '1', '1', '1', '1'), (:e, :p1, :d2, '2', '2', '2', '2'), (:e, :p2, :d1, '3', '3', '3', '3')"),
                 {{"e", empresa}, {"p1", pessoas.carla}, {"p2", lia}, {"d1", jan.addMonths(1)}, {"d2", jan.addMonths(2)}});
    confere("rows of one statement");

    // A date moved back: the analysis is no longer the latest.
    db().execute(QStringLiteral("update HistoricoAPR set RealizadoEm = :d where HistoricoAPRID = :id"),
                 {{"d", jan.addYears(-10)}, {"id", posterior}});
    confere("a date moved back");
    EXPECT_NE(ultimaDe(empresa, gil).toLongLong(), posterior);

    // Analyses moved to the twin company (a transfer) and to another person.
    db().execute(QStringLiteral("update HistoricoAPR set EmpresaID = :g where EmpresaID = :e and ColaboradorID = :c"),
                 {{"g", gemea}, {"e", empresa}, {"c", pessoas.carla}});
    db().execute(QStringLiteral("update HistoricoAPR set ColaboradorID = :outro where HistoricoAPRID = :id"),
                 {{"outro", pessoas.bruno}, {"id", empate}});
    confere("analyses moved");
    EXPECT_FALSE(ultimaDe(empresa, pessoas.carla).isValid());

    // The person transferred to the twin: his analyses stay where they were made, and the
    // statistics of the company leave him out.
    db().execute(QStringLiteral("update Colaborador set EmpresaID = :g where ColaboradorID = :c"), {{"g", gemea}, {"c", gil}});
    confere("a person transferred");
    QStringList nomes;
    for (const auto& p : CalculaEstatisticaEquipes(db(), empresa, {alfa, beta, delta}).Pessoas)
        nomes << p.Nome;
    EXPECT_FALSE(nomes.contains(QStringLiteral("Gil Dois Períodos"))) << nomes.join(QLatin1Char(',')).toStdString();

    // Deletes: the latest (the one before it takes its place), then all of a person's.
    db().execute(QStringLiteral("delete from HistoricoAPR where HistoricoAPRID = :id"), {{"id", semData}});
    db().execute(QStringLiteral("delete from HistoricoAPR where ColaboradorID = :c and EmpresaID = :e"), {{"c", pessoas.ana}, {"e", empresa}});
    confere("deletes");
    EXPECT_FALSE(ultimaDe(empresa, pessoas.ana).isValid());
    EXPECT_TRUE(ultimaDe(empresa, lia).isValid());
}

TEST_F(RelatoriosEquipe, FormularioDeEstatisticaEImpressao)
{
    MensagemScript script; // the company has no logo
    TfrmRelatorioEstatisticaEquipe f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Estatística de Equipes"));
    EXPECT_EQ(coluna(f.cdsEquipe, "Nome"), QStringList({"Alfa", "Beta", "Delta", "Gama", "Ômega"}));
    script.limpa();
    QTest::mouseClick(f.btnGerarRelatorio, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Selecione ao menos uma equipe para gerar o relatório."));

    // Marks apply to the listed rows: the search leaves Ômega alone.
    digita(f.edtBuscar, QStringLiteral("mega"));
    EXPECT_EQ(f.cdsEquipe.recordCount(), 1);
    QTest::mouseClick(f.btnMarcarTodos, Qt::LeftButton);
    script.limpa();
    QTest::mouseClick(f.btnGerarRelatorio, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Equipe(s) selecionada(s) não possui colaborador(es)."));
    QTest::mouseClick(f.btnDesmarcarTodos, Qt::LeftButton);
    QTest::mouseClick(f.btnLimpar, Qt::LeftButton);
    EXPECT_EQ(f.cdsEquipe.recordCount(), 5);

    marca(f.cdsEquipe, QStringLiteral("Beta"));
    marca(f.cdsEquipe, QStringLiteral("Alfa"));
    script.limpa();
    QTest::mouseClick(f.btnGerarRelatorio, Qt::LeftButton);
    ASSERT_TRUE(f.previa()) << (script.vazio() ? std::string() : script.ultima().texto.toStdString());
    previa = f.previa();
    const platform::report::Document& doc = f.previa()->document();
    EXPECT_EQ(doc.pageLayout().orientation(), QPageLayout::Landscape);
    const QStringList t = soTextos(doc);
    for (const char* esperado : {"Estatísticas da Equipe", "Equipe(s):", "Alfa, Beta.", "Colaborador(es)", "Ação", "Comunicação",
                                 "Estabilidade", "Referenciais", "Orientação", "Lente", "Follow Up", "Obs.: ",
                                 "Colaboradores Travados não aparecem na contagem dos gráficos", "Gráficos referente a:"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    // Ana's readings of {10, -5, 0, -8}, once although she is in both teams.
    const int ana = int(t.indexOf(QStringLiteral("Ana Contratada")));
    ASSERT_GE(ana, 0);
    EXPECT_EQ(t.mid(ana, 8), QStringList({"Ana Contratada", "Pró-Ativo", "Analítico", "Paciente & Ágil", "Inovador", "Resultados",
                                          "Generalista", "Livre"}));
    EXPECT_EQ(t.count(QStringLiteral("Ana Contratada")), 1);
    EXPECT_FALSE(t.contains(QStringLiteral("Lia Sem Análise")));
    int imagens = 0;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const auto& item : doc.page(p).items)
            imagens += std::holds_alternative<platform::report::ImageItem>(item) ? 1 : 0;
    EXPECT_EQ(imagens, 7);

    // Every listed team marked: the text for the whole company.
    delete previa.data();
    QTest::mouseClick(f.btnMarcarTodos, Qt::LeftButton);
    QTest::mouseClick(f.btnGerarRelatorio, Qt::LeftButton);
    ASSERT_TRUE(f.previa());
    previa = f.previa();
    EXPECT_TRUE(soTextos(f.previa()->document()).contains(QStringLiteral("Todas as Equipes da Empresa.")));
}

TEST_F(RelatoriosEquipe, ComandosDaFitaAbremOsFormularios)
{
    for (const auto& [acao, titulo] : {std::pair{"actRelatorioEquipe", "Relatório de Equipe"},
                                       std::pair{"actRelEstatisticaEquipe", "Estatística de Equipes"}}) {
        const FormularioRegistrado* r = FormularioDoComando(QString::fromLatin1(acao));
        ASSERT_TRUE(r && r->fabrica) << acao;
        std::unique_ptr<QDialog> f(r->fabrica(nullptr));
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(titulo));
    }
}

} // namespace
