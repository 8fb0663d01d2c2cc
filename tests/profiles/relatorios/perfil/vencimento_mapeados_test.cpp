// The profile-analysis expiry report and the mapped people report, driven offscreen: the
// three windows on a pinned server date (calendar days), the status texts in their colours,
// the month groups and the numeric order of days; the mapped, not mapped and both lists
// with their totals; refusals; and nothing of dismissed, rejected or twin-company people.
#include "support/Perfis.h"
#include "support/PdfText.h"

#include "core/uRegistro.h"
#include "platform/report/Logo.h"
#include "platform/report/Preview.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Mensagem.h"
#include "profiles/RegistroPerfis.h"
#include "profiles/relatorios/perfil/ufrmRelatorioAPRVencendo.h"
#include "profiles/relatorios/perfil/ufrmRelatorioColaboradoresMapeados.h"
#include "profiles/relatorios/perfil/uVencimentoAPR.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using platform::report::Document;
using platform::report::TextItem;
using platform::ui::MensagemScript;

namespace {

// The texts of a document's pages in reading order, and the colour of each text.
struct Impresso {
    QStringList textos;
    QHash<QString, QColor> cores;
    QString pdf;   // the text of the PDF's pages, joined
    int paginas = 0;
};

Impresso le(const Document& doc)
{
    Impresso r;
    r.paginas = doc.pageCount();
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const auto& item : doc.page(p).items)
            if (const auto* t = std::get_if<TextItem>(&item)) {
                r.textos << t->text;
                r.cores.insert(t->text, t->font.color);
            }
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
    doc.writePdf(arquivo);
    r.pdf = kvtest::pdfPages(arquivo).join(QLatin1Char('\n'));
    return r;
}

class RelatoriosPerfil : public kvtest::PerfisTest {
protected:
    void SetUp() override
    {
        PerfisTest::SetUp();
        platform::sys::Clock::pinServer(QDateTime(QDate(2025, 5, 10), QTime(16, 45)));
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<platform::report::PreviewWindow*>(w))
                delete w;
        PerfisTest::TearDown();
    }

    // A hired person of the company (or of the twin) with analyses on the dates given.
    int contratado(const QString& nome, const QList<QDate>& analises, int e = 0)
    {
        const int emp = e ? e : empresa;
        const int p = criaPessoa(emp, nome, emp);
        periodo(emp, p, QDate(2019, 1, 7), {});
        for (const QDate& d : analises)
            criaAnalise(emp, p, {1, 2, 3, 4}, {}, QDateTime(d, QTime(15, 20)));
        return p;
    }

    // Chooses the option and generates; the report's document, or null when nothing printed.
    template <class Form>
    const Document* gera(Form& f, QRadioButton* opcao)
    {
        if (opcao)
            QTest::mouseClick(opcao, Qt::LeftButton, {}, QPoint(8, opcao->height() / 2));
        QTest::mouseClick(f.btnGerarRelatorio, Qt::LeftButton);
        return f.previa() ? &f.previa()->document() : nullptr;
    }

    template <class Form>
    std::unique_ptr<Form> abre(MensagemScript& script)
    {
        auto f = std::unique_ptr<Form>(static_cast<Form*>(nullptr));
        if constexpr (std::is_same_v<Form, TfrmRelatorioColaboradoresMapeados>)
            f = std::make_unique<Form>(nullptr, false);
        else
            f = std::make_unique<Form>(nullptr);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        // No logo: no box, and the form goes on (its preview will say it).
        EXPECT_TRUE(script.vazio());
        EXPECT_EQ(platform::report::missingLogoNotice(), platform::report::kMissingLogoNotice);
        return f;
    }
};

TEST_F(RelatoriosPerfil, VencimentoJanelasGruposStatusECores)
{
    contratado(QStringLiteral("Maria Vinte"), {QDate(2024, 5, 20)});
    contratado(QStringLiteral("João Dois"), {QDate(2024, 5, 2)});
    contratado(QStringLiteral("Lia Dez"), {QDate(2024, 5, 10)});
    contratado(QStringLiteral("Otto Agosto"), {QDate(2024, 8, 1)});
    contratado(QStringLiteral("Rita Abril"), {QDate(2024, 4, 30)});
    // The latest analysis counts, not an older expired one.
    contratado(QStringLiteral("Sara Recente"), {QDate(2023, 1, 3), QDate(2025, 1, 15)});
    // Dismissed people never (Carla has only closed periods), nor the twin's people.
    criaAnalise(empresa, pessoas.carla, {1, 1, 1, 1}, {}, QDateTime(QDate(2023, 3, 1), QTime(8, 0)));
    contratado(QStringLiteral("Gêmea Vencida"), {QDate(2023, 3, 1), QDate(2024, 5, 20)}, gemea);
    // Two open periods: listed once.
    const int duas = contratado(QStringLiteral("Duas Admissões"), {QDate(2024, 5, 25)});
    periodo(empresa, duas, QDate(2022, 2, 1), {});

    MensagemScript script;
    struct Caso {
        const char* janela;
        int opcao; // 0 expired, 1 this month, 2 this year
        const char* titulo;
        QList<QStringList> linhas; // group title, then "name|status" in order
        QStringList ausentes;
    };
    const Caso casos[] = {
        {"este mês", 1,
         "APR com vencimento em Maio/2025",
         {{QStringLiteral("Vencimento este mês"), QStringLiteral("Lia Dez|Vence hoje"), QStringLiteral("João Dois|Venceu a 8 dia(s)"),
           QStringLiteral("Maria Vinte|Vence em 10 dia(s)"), QStringLiteral("Duas Admissões|Vence em 15 dia(s)")}},
         {QStringLiteral("Rita Abril"), QStringLiteral("Otto Agosto"), QStringLiteral("Gêmea Vencida")}},
        {"este ano", 2,
         "APR com vencimento em 2025",
         {{QStringLiteral("Agosto"), QStringLiteral("Otto Agosto|Vence em 83 dia(s)")}},
         {QStringLiteral("Rita Abril"), QStringLiteral("Maria Vinte"), QStringLiteral("Sara Recente")}},
        {"vencidas", 0,
         "APR Vencidas",
         {{QStringLiteral("Abril de 2025"), QStringLiteral("Rita Abril|Venceu a 10 dia(s)")},
          {QStringLiteral("Maio de 2025"), QStringLiteral("João Dois|Venceu a 8 dia(s)")}},
         {QStringLiteral("Sara Recente"), QStringLiteral("Carla Demitida"), QStringLiteral("Gêmea Vencida"),
          QStringLiteral("Lia Dez"), QStringLiteral("Maria Vinte")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.janela);
        script.limpa();
        auto f = abre<TfrmRelatorioAPRVencendo>(script);
        QRadioButton* opcao = c.opcao == 1 ? f->rbEsteMes : c.opcao == 2 ? f->rbEsteAno : f->rbVencidas;
        const Document* doc = gera(*f, opcao);
        ASSERT_TRUE(doc);
        const Impresso r = le(*doc);
        EXPECT_TRUE(r.pdf.contains(QString::fromUtf8(c.titulo))) << r.pdf.toStdString();
        int desde = r.textos.indexOf(QString::fromUtf8(c.titulo));
        EXPECT_GE(desde, 0);
        for (const QStringList& grupo : c.linhas) {
            const int g = r.textos.indexOf(grupo.first(), desde);
            ASSERT_GT(g, desde) << grupo.first().toStdString();
            desde = g;
            for (int i = 1; i < grupo.size(); ++i) {
                const QString nome = grupo[i].section(QLatin1Char('|'), 0, 0);
                const QString status = grupo[i].section(QLatin1Char('|'), 1);
                const int n = r.textos.indexOf(nome, desde);
                ASSERT_GT(n, desde) << nome.toStdString();
                EXPECT_EQ(r.textos.value(n + 1), status) << nome.toStdString();
                EXPECT_EQ(r.textos.count(nome), 1) << nome.toStdString() << " listed once";
                EXPECT_TRUE(r.pdf.contains(status));
                desde = n;
            }
        }
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(r.pdf.contains(a)) << a.toStdString();
    }
    // The colours: red past, blue today, green ahead.
    script.limpa();
    auto f = abre<TfrmRelatorioAPRVencendo>(script);
    const Impresso r = le(*gera(*f, f->rbEsteMes));
    EXPECT_EQ(r.cores.value(QStringLiteral("Venceu a 8 dia(s)")), QColor(Qt::red));
    EXPECT_EQ(r.cores.value(QStringLiteral("Vence hoje")), QColor(Qt::blue));
    EXPECT_EQ(r.cores.value(QStringLiteral("Vence em 10 dia(s)")), QColor(0x00, 0x80, 0x00));
}

TEST_F(RelatoriosPerfil, VencidasAgrupadasPeloAnoDoVencimentoDe365Dias)
{
    // An analysis made on 1 January of a leap year expires 365 days later, on 31 December of
    // the same year; on any other day 365 days reach the next year.
    contratado(QStringLiteral("Ana Bissexto"), {QDate(2024, 1, 1)});
    contratado(QStringLiteral("Beto Comum"), {QDate(2023, 1, 1)});
    contratado(QStringLiteral("Caio Fevereiro"), {QDate(2024, 2, 28)});
    contratado(QStringLiteral("Duda Março"), {QDate(2023, 3, 1)});
    QStringList grupos;
    for (const vencimentoapr::Grupo& g : vencimentoapr::Carrega(db(), empresa, vencimentoapr::Janela::Vencidas, QDate(2025, 5, 10)))
        for (const vencimentoapr::Pessoa& p : g.Pessoas)
            grupos << g.Titulo + QStringLiteral(": ") + p.Nome;
    EXPECT_EQ(grupos.join(QStringLiteral(" | ")).toStdString(),
              "Janeiro de 2024: Beto Comum | Março de 2024: Duda Março | Janeiro de 2024: Ana Bissexto | "
              "Fevereiro de 2025: Caio Fevereiro");
}

TEST_F(RelatoriosPerfil, VencimentoDoisGruposEOrdemNumericaDosDias)
{
    // In February the rest of the year lies ahead: March twice and May make two groups.
    platform::sys::Clock::pinServer(QDateTime(QDate(2025, 2, 10), QTime(8, 0)));
    contratado(QStringLiteral("Ana Março"), {QDate(2024, 3, 20)});
    contratado(QStringLiteral("Beto Maio"), {QDate(2024, 5, 7)});
    contratado(QStringLiteral("Caio Março"), {QDate(2024, 3, 5)});
    MensagemScript script;
    auto f = abre<TfrmRelatorioAPRVencendo>(script);
    const Impresso r = le(*gera(*f, f->rbEsteAno));
    const QStringList esperado{QStringLiteral("Março"), QStringLiteral("Caio Março"), QStringLiteral("Ana Março"),
                               QStringLiteral("Maio"), QStringLiteral("Beto Maio")};
    QStringList vistos;
    for (const QString& t : r.textos)
        if (esperado.contains(t))
            vistos << t;
    EXPECT_EQ(vistos, esperado);

    // Days are ordered as numbers: 9, 10, 100 (not as texts).
    vencimentoapr::Grupo g;
    g.NumMes = 3;
    g.Ano = 2024;
    g.Titulo = QStringLiteral("Março");
    for (const auto& [nome, dias] : {std::pair{"Cem", 100}, std::pair{"Nove", 9}, std::pair{"Dez", 10}})
        g.Pessoas << vencimentoapr::Pessoa{0, QString::fromUtf8(nome), {}, dias};
    vencimentoapr::OrdenaPessoas(g.Pessoas);
    const auto rel = TfrmRelatorioAPRVencendo::rvpAPRVencimento({g}, QStringLiteral("T"), {});
    const Impresso r2 = le(rel->generate());
    EXPECT_LT(r2.pdf.indexOf(QStringLiteral("Vence em 9 dia(s)")), r2.pdf.indexOf(QStringLiteral("Vence em 10 dia(s)")));
    EXPECT_LT(r2.pdf.indexOf(QStringLiteral("Vence em 10 dia(s)")), r2.pdf.indexOf(QStringLiteral("Vence em 100 dia(s)")));
}

TEST_F(RelatoriosPerfil, VencimentoRecusas)
{
    MensagemScript script;
    auto f = abre<TfrmRelatorioAPRVencendo>(script);
    EXPECT_FALSE(gera(*f, nullptr));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar uma opção."));
    EXPECT_FALSE(gera(*f, f->rbVencidas));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Não há Análise do Perfil Real com vencimento no período selecionado."));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
}

TEST_F(RelatoriosPerfil, MapeadosTotaisEMarcas)
{
    // Ana and Bruno (hired in the fixture) are not mapped; three more not mapped and twelve mapped.
    for (int i = 1; i <= 12; ++i)
        contratado(QStringLiteral("Mapeado %1").arg(i, 2, 10, QLatin1Char('0')), {QDate(2024, 1, i)});
    for (int i = 1; i <= 3; ++i)
        contratado(QStringLiteral("Sem Análise %1").arg(i), {});
    // Two open periods: one row.
    periodo(empresa, pessoas.ana, QDate(2023, 1, 2), {});
    // Never: dismissed, rejected, the twin's (mapped or not).
    criaAnalise(empresa, pessoas.carla, {1, 1, 1, 1});
    const int rejeitado = criaPessoa(empresa, QStringLiteral("Rejeitado Admitido"), empresa, 1);
    periodo(empresa, rejeitado, QDate(2020, 1, 1), {});
    criaAnalise(empresa, rejeitado, {1, 1, 1, 1});
    contratado(QStringLiteral("Gêmea Mapeada"), {QDate(2024, 2, 2)}, gemea);
    contratado(QStringLiteral("Gêmea Sem"), {}, gemea);
    // An analysis recorded under the twin company does not map a person of the session's.
    criaAnalise(gemea, pessoas.bruno, {1, 1, 1, 1});

    MensagemScript script;
    auto f = abre<TfrmRelatorioColaboradoresMapeados>(script);
    struct Caso {
        QRadioButton* opcao;
        const char* titulo;
        int linhas;
        QStringList totais;       // in print order after "Total"
        QStringList semTotal;
    };
    const Caso casos[] = {
        {f->rbMapeados, "Colaboradores Mapeados", 12, {QStringLiteral("Mapeados:"), QStringLiteral("12")}, {QStringLiteral("Não Mapeados:")}},
        {f->rbNaoMapeados, "Colaboradores Não Mapeados", 5, {QStringLiteral("Não Mapeados:"), QStringLiteral("5")}, {QStringLiteral("Mapeados:")}},
        {f->rbAmbos, "Colaboradores da Empresa", 17,
         {QStringLiteral("Mapeados:"), QStringLiteral("12"), QStringLiteral("Não Mapeados:"), QStringLiteral("5")}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        const Document* doc = gera(*f, c.opcao);
        ASSERT_TRUE(doc);
        const Impresso r = le(*doc);
        EXPECT_TRUE(r.pdf.contains(QString::fromUtf8(c.titulo)));
        EXPECT_TRUE(r.pdf.contains(QStringLiteral("Colaborador(es):")));
        int nomes = 0;
        for (const QString& t : r.textos)
            nomes += t.startsWith(QStringLiteral("Mapeado ")) || t.startsWith(QStringLiteral("Sem Análise")) || t == QLatin1String("Ana Contratada")
                     || t == QLatin1String("Bruno Recontratado");
        EXPECT_EQ(nomes, c.linhas);
        const int total = r.textos.lastIndexOf(QStringLiteral("Total"));
        ASSERT_GE(total, 0);
        EXPECT_EQ(r.textos.mid(total + 1, c.totais.size()), c.totais);
        for (const QString& s : c.semTotal)
            EXPECT_FALSE(r.textos.mid(total).contains(s)) << s.toStdString();
        for (const char* nunca : {"Carla Demitida", "Rejeitado Admitido", "Gêmea Mapeada", "Gêmea Sem", "Fábio", "Eva Candidata"})
            EXPECT_FALSE(r.pdf.contains(QString::fromUtf8(nunca))) << nunca;
    }
    // The marks of "Ambos" follow the same rule as its totals.
    const mapeados::Lista ambos = mapeados::Carrega(db(), empresa, mapeados::Opcao::Ambos);
    int marcados = 0;
    for (const mapeados::Pessoa& p : ambos.Pessoas) {
        marcados += p.Mapeado;
        EXPECT_EQ(p.Mapeado, p.Nome.startsWith(QStringLiteral("Mapeado "))) << p.Nome.toStdString();
    }
    EXPECT_EQ(marcados, ambos.Map);
    EXPECT_EQ(int(ambos.Pessoas.size()) - marcados, ambos.NaoMap);
}

TEST_F(RelatoriosPerfil, MapeadosRecusas)
{
    // A company without anyone employed.
    db().execute(QStringLiteral("update ColaboradorAdmissaoRescisao set DataRescisao = :d where EmpresaID = :e"),
                 {{"d", QDate(2024, 1, 1)}, {"e", empresa}});
    MensagemScript script;
    auto f = abre<TfrmRelatorioColaboradoresMapeados>(script);
    EXPECT_FALSE(gera(*f, nullptr));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar uma opção."));
    for (QRadioButton* o : {f->rbMapeados, f->rbNaoMapeados, f->rbAmbos}) {
        EXPECT_FALSE(gera(*f, o));
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Não foi encontrado nenhum colaborador na opção selecionada."));
    }
}

TEST_F(RelatoriosPerfil, ComandosDaFitaAbremOsFormularios)
{
    RegistraPerfis();
    for (const char* acao : {"actRelAprVencendo", "actRelColaboradorMapeado"}) {
        const FormularioRegistrado* r = FormularioDoComando(QString::fromLatin1(acao));
        ASSERT_TRUE(r) << acao;
    }
}

} // namespace
