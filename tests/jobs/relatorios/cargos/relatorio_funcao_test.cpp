// The function report read back from the PDF it renders: the full report (each knowledge
// item followed by its own specialist items, the eight sections in order, headings again
// on a new page), the responsibility form with its eight blank lines, the logo rule (the
// session company's logo, told once when missing; none and nothing told for a function of
// the shared catalogue), and nothing of another company.
#include "jobs/estrutura/Ocupacao.h"

#include "jobs/relatorios/cargos/RelatorioFuncaoCHA.h"
#include "jobs/relatorios/cargos/ufrmRelatorioFuncaoCHA.h"
#include "platform/Error.h"
#include "platform/report/Logo.h"
#include "platform/report/LayoutCheck.h"
#include "platform/report/Preview.h"
#include "platform/ui/Mensagem.h"
#include "support/PdfText.h"

#include <QBuffer>
#include <QTemporaryDir>

using platform::report::Document;
using platform::ui::Icone;
using platform::ui::MensagemScript;

// Seeds a small catalogue of functions, knowledge items and responsibilities in the test database,
// prints the function report through its form, and checks the text read back from a temporary PDF.
// SetUp inserts the rows, and the insert helpers return new ids so that later rows can point at
// earlier ones. The imprime helper runs the form for a function, a report kind and a company, and
// can also hand over the laid-out document for checks on lines, images and positions that text
// cannot answer. Each test declares its MensagemScript before printing and reads from it which
// message boxes were shown.
class RelatorioFuncao : public kvtest::OcupacaoTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the rows below need its database and companies.
        OcupacaoTest::SetUp();
        adm = familia(empresa, QStringLiteral("ADM"), QStringLiteral("Administração"));
        compras = funcao(empresa, adm, QStringLiteral("Comprador Técnico"), QStringLiteral("Comprar com qualidade e prazo"));
        const qint64 grupo = grupoCHA(empresa, QStringLiteral("Suprimentos"));
        // Redação is created and linked before Oratória, yet the full report test expects Oratória
        // first. The insertion order is wrong on purpose for the expected output, so a report that
        // printed rows as they were inserted would fail.
        const qint64 redacao = item(empresa, grupo, QStringLiteral("Redação"), "C");
        const qint64 oratoria = item(empresa, grupo, QStringLiteral("Oratória"), "C");
        // In the catalogue but never linked to the function, so the full report must leave it out.
        // It shows that items come from the function's links and not from the whole group.
        item(empresa, grupo, QStringLiteral("Logística não exigida"), "C");
        // The type letter picks the section: "C" items are expected under Conhecimento, "H" items
        // under Habilidade.
        const qint64 planilhas = item(empresa, grupo, QStringLiteral("Planilhas eletrônicas"), "H");
        const qint64 lr = liga(compras, redacao);
        // The specialist items hang on the link row lr, not on the knowledge item itself. They go
        // in as técnica, oficial, comercial and are expected back as comercial, oficial, técnica,
        // so their sorting is tested too.
        for (const char* e : {"Redação técnica", "Redação oficial", "Redação comercial"})
            ligaEspecialista(lr, especialista(empresa, redacao, QString::fromUtf8(e)));
        // A specialist item of Redação without a link to the function. Redação is printed, so this
        // one would show up if the report listed a knowledge item's whole catalogue instead of
        // what the function demands.
        especialista(empresa, redacao, QStringLiteral("Redação não exigida"));
        ligaEspecialista(liga(compras, oratoria), especialista(empresa, oratoria, QStringLiteral("Discurso em público")));
        liga(compras, planilhas);
        // Inserted against the alphabet as well: the expected order is Avaliar, Cotar, Emitir.
        for (const char* a : {"Emitir pedidos", "Cotar preços", "Avaliar fornecedores"})
            atividade(compras, QString::fromUtf8(a));
        db().execute(QStringLiteral("insert into AreaAtividadeResultadoE (AreaAtividadeID, ResultadoEsperado) values (:f, 'Compras no prazo')"),
                     {{"f", compras}});
        db().execute(QStringLiteral("insert into AreaAtividadeRecurso (AreaAtividadeID, RecursoNecessario) values (:f, 'Computador')"),
                     {{"f", compras}});
        db().execute(QStringLiteral("insert into AreaAtividadeDesafios (AreaAtividadeID, PrincipaisDesafios) values (:f, 'Reduzir custos')"),
                     {{"f", compras}});
        // One row of each contact type: 'E' must come out under Contato Exigido Externo and 'I'
        // under Contato Exigido Interno. Swapping the letters would make the ordered search of the
        // full report test fail.
        db().execute(QStringLiteral("insert into AreaAtividadeContato (AreaAtividadeID, Tipo, ContatoExigido) "
                                    "values (:f, 'E', 'Fornecedores'), (:f, 'I', 'Financeiro')"),
                     {{"f", compras}});

        // The shared catalogue's function (no company) and the twin's.
        const qint64 modelo = db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                     {{"Codigo", QStringLiteral("MOD")}, {"Familia", QStringLiteral("Família do modelo")},
                                                      {"Matriz", 1}});
        // The empty braces become an invalid QVariant, bound as a null EmpresaID; that is what
        // makes the row one of the shared catalogue.
        compartilhada = funcao({}, modelo, QStringLiteral("Função do modelo"), QStringLiteral("Objetivo do modelo"));
        liga(compartilhada, item({}, grupoCHA({}, QStringLiteral("Grupo do modelo")), QStringLiteral("Conhecimento do modelo"), "C"));
        // The same text in the company's catalogue is not the shared function's item.
        liga(compartilhada, item(empresa, grupoCHA(empresa, QStringLiteral("Outro")), QStringLiteral("Item da empresa"), "C"));
        // Relies on company 2 already having a family, because nothing here inserts one. Without
        // it the conversion would give 0 and the function below would point at no real family.
        const qint64 fg = valor(QStringLiteral("select FamiliaID from Familia where EmpresaID = 2")).toLongLong();
        gemeaFuncao = funcao(gemea, fg, QStringLiteral("Comprador da Gêmea"), QString());
        atividade(gemeaFuncao, QStringLiteral("Atividade da gêmea"));
        // An item of the twin's catalogue demanded by the company's function prints nothing.
        liga(compras, item(gemea, grupoCHA(gemea, QStringLiteral("Grupo da gêmea")), QStringLiteral("Item da gêmea"), "C"));
    }

    // The company comes as a QVariant and not as an int so that a caller can pass null for the
    // shared catalogue; grupoCHA and item do the same.
    qint64 funcao(const QVariant& e, qint64 f, const QString& area, const QString& objetivo)
    {
        return db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                      {{"EmpresaID", e}, {"FamiliaID", f}, {"Area", area}, {"Objetivo", objetivo}});
    }
    qint64 grupoCHA(const QVariant& e, const QString& nome)
    {
        return db().insertReturningId(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"), {{"EmpresaID", e}, {"Nome", nome}});
    }
    qint64 item(const QVariant& e, qint64 g, const QString& d, const char* tipo)
    {
        return db().insertReturningId(QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
                                      {{"EmpresaID", e}, {"GrupoCHAID", g}, {"Descricao", d}, {"Tipo", QString::fromLatin1(tipo)}});
    }
    qint64 especialista(int e, qint64 g, const QString& d)
    {
        return db().insertReturningId(QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"),
                                      {{"EmpresaID", e}, {"GenericoCHAID", g}, {"Descricao", d}});
    }
    // Returns the id of the link between function and item, which ligaEspecialista needs. Passing
    // the item's id there instead would attach the specialist item to the wrong row or to none.
    qint64 liga(qint64 f, qint64 g)
    {
        return db().insertReturningId(QStringLiteral("AreaAtividadeCHAGenerico"), QStringLiteral("AreaAtividadeCHAGenericoID"),
                                      {{"AreaAtividadeID", f}, {"GenericoCHAID", g}});
    }
    void ligaEspecialista(qint64 l, qint64 e)
    {
        db().execute(QStringLiteral("insert into AreaAtividadeCHAEspecialista (AreaAtividadeCHAGenericoID, EspecialistaCHAID) "
                                    "values (:l, :e)"),
                     {{"l", l}, {"e", e}});
    }
    void atividade(qint64 f, const QString& t)
    {
        db().execute(QStringLiteral("insert into Atividade (AreaAtividadeID, Atividade) values (:f, :t)"), {{"f", f}, {"t", t}});
    }

    // The report printed as its callers print it, and its pages' text read from the PDF.
    QStringList imprime(qint64 funcaoId, int tipo, qint64 empresaId, Document* documento = nullptr)
    {
        // The constructor does the printing, so a refusal leaves this helper as a platform::Error
        // before any preview is asked for. A report kind that prints nothing gives a null preview
        // instead, which becomes an empty list.
        TfrmRelatorioFuncaoCHA relatorio(nullptr, funcaoId, tipo, empresaId);
        auto* previa = relatorio.previa();
        if (!previa)
            return {};
        // Taken while the preview still exists; it is deleted below, and the tests go on reading
        // the document after this helper has returned.
        if (documento)
            *documento = previa->document();
        // The directory and the PDF in it vanish when this helper returns, so the pages are read
        // before that and handed back as plain strings.
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("funcao.pdf"));
        previa->document().writePdf(pdf);
        delete previa;
        return kvtest::pdfPages(pdf);
    }

    // The text of a page with every run of blanks and line breaks as one blank.
    static QString linhas(const QString& texto) { return texto.simplified(); }

    qint64 adm = 0, compras = 0, compartilhada = 0, gemeaFuncao = 0;
};

TEST_F(RelatorioFuncao, TheFullReportPrintsEachKnowledgeItemWithItsOwnSpecialistItemsAndTheEightSections)
{
    MensagemScript script;
    const QStringList paginas = imprime(compras, 1, empresa);
    ASSERT_EQ(paginas.size(), 1);
    const QString t = linhas(paginas[0]);
    // In order: header, function, the sections with their rows.
    const QStringList ordem = {"Relatório de Função", "Função:", "Comprador Técnico", "Objetivo:",
                               "Comprar com qualidade e prazo", "Conhecimento", "Oratória", "Discurso em público",
                               "Redação", "Redação comercial", "Redação oficial", "Redação técnica", "Habilidade",
                               "Planilhas eletrônicas", "Responsabilidade", "Avaliar fornecedores", "Cotar preços",
                               "Emitir pedidos", "Resultado Esperado", "Compras no prazo", "Recurso Necessário",
                               "Computador", "Principais Desafios", "Reduzir custos", "Contato Exigido Externo",
                               "Fornecedores", "Contato Exigido Interno", "Financeiro", "Página: 1 / 1"};
    // Each search starts where the previous match ended, so the list is checked for order and not
    // just for presence. "Relatório de Função" has 19 characters: found at 0, it makes the search
    // for "Função:" start at 19. This also lets "Redação" match once as the item and again inside
    // "Redação comercial".
    qsizetype onde = 0;
    for (const QString& esperado : ordem) {
        const qsizetype achado = t.indexOf(esperado, onde);
        // Must stop the test at the first miss: going on with -1 would move the next search back
        // to a position that means nothing.
        ASSERT_GE(achado, 0) << esperado.toStdString() << " after position " << onde << " in " << t.toStdString();
        onde = achado + esperado.size();
    }
    // The three specialist items right under Redação, and nobody else's.
    EXPECT_TRUE(t.contains(QStringLiteral("Discurso em público Redação Redação comercial Redação oficial Redação técnica "
                                          "Habilidade")))
        << t.toStdString();
    // These are left out for different reasons: the first two are not demanded by the function,
    // the next two belong to the twin, and the last is the name of the function's family, which
    // the report does not print.
    for (const char* fora : {"Redação não exigida", "Logística não exigida", "Item da gêmea", "Atividade da gêmea", "Administração"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(fora))) << fora;
    // The company has no logo: no box; the report goes on.
    EXPECT_TRUE(script.vazio());
    // The missing logo is told through this notice and not through a message box, which is why the
    // script above must be empty while the notice is set.
    EXPECT_EQ(platform::report::missingLogoNotice(), platform::report::kMissingLogoNotice);
}

TEST_F(RelatorioFuncao, TheResponsibilityFormEndsWithExactlyEightBlankLines)
{
    MensagemScript script;
    Document doc;
    const QStringList paginas = imprime(compras, 2, empresa, &doc);
    ASSERT_EQ(paginas.size(), 1);
    const QString t = linhas(paginas[0]);
    const qsizetype adicionais = t.indexOf(QStringLiteral("Responsabilidades Adicionais"));
    // Also covers a missing heading: indexOf would then give -1, which is not greater than any
    // result it can return on the right.
    ASSERT_GT(adicionais, t.indexOf(QStringLiteral("Emitir pedidos")));
    EXPECT_TRUE(t.contains(QStringLiteral("Avaliar fornecedores Cotar preços Emitir pedidos Responsabilidades Adicionais "
                                          "Página: 1 / 1")))
        << t.toStdString();
    for (const char* fora : {"Conhecimento", "Habilidade", "Oratória", "Compras no prazo", "Financeiro"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(fora))) << fora;
    // After the heading: no text but the footer, and eight lines to write on, each with its mark.
    double topo = 0;
    // Finds the bottom edge of the heading, from which the blank lines are counted. The 0 it
    // starts with stands for "not found" and is refused right after the loop.
    for (const auto& lt : doc.laidOutTexts())
        if (lt.text == QStringLiteral("Responsabilidades Adicionais"))
            topo = lt.box.bottom();
    ASSERT_GT(topo, 0);
    // The lower bound of the writing area, set 0.5 above the footer text: a footer starting at 28
    // gives 27.5. The 100 holds only when no footer text is found.
    double rodape = 100;
    for (const auto& lt : doc.laidOutTexts())
        if (lt.text.startsWith(QStringLiteral("Página:")))
            rodape = lt.box.top() - 0.5;
    int linhasParaEscrever = 0;
    // A line counts only if it starts more than 0.2 below the heading and above the footer, is
    // horizontal, and runs over 10 to the right. With the heading ending at 12, a rule at 12.1 is
    // taken as part of the heading and one at 12.3 as a line to write on. Short strokes and
    // vertical borders drop out.
    for (const auto& item : doc.page(0).items)
        if (const auto* l = std::get_if<platform::report::LineItem>(&item))
            if (l->from.y() > topo + 0.2 && l->from.y() < rodape && qFuzzyCompare(l->from.y(), l->to.y())
                && l->to.x() - l->from.x() > 10)
                ++linhasParaEscrever;
    // The first check ties the drawing to the constant, the second ties the constant to eight.
    // With only the first, changing the constant would change the form and the test would still
    // pass.
    EXPECT_EQ(linhasParaEscrever, LinhasResponsabilidadesAdicionais);
    EXPECT_EQ(LinhasResponsabilidadesAdicionais, 8);
    // The footer itself is not reported, because its top lies 0.5 below the bound; neither is the
    // heading, whose top is above its own bottom edge.
    for (const auto& lt : doc.laidOutTexts()) {
        if (lt.box.top() > topo && lt.box.top() < rodape) {
            ADD_FAILURE() << "text among the blank lines: " << lt.text.toStdString();
        }
    }
}

TEST_F(RelatorioFuncao, ASharedCatalogueFunctionPrintsWithoutLogoAndWithoutTheLogoMessage)
{
    MensagemScript script;
    Document doc;
    // Company 0 stands for no session company, matching a function whose own company is null.
    const QStringList paginas = imprime(compartilhada, 1, 0, &doc);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Função do modelo")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Conhecimento do modelo")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Item da empresa")));
    EXPECT_TRUE(script.vazio());
    // Small marks are images too, so counting images would not do. Width tells them apart:
    // anything of 1.0 or more is taken for a logo and fails.
    for (const auto& i : doc.page(0).items) {
        if (const auto* img = std::get_if<platform::report::ImageItem>(&i)) {
            EXPECT_LT(img->rect.width(), 1.0) << "only the small marks";
        }
    }
}

TEST_F(RelatorioFuncao, TheSessionCompanysLogoHeadsItAndNoOtherCompanysIsRead)
{
    QImage imagem(400, 100, QImage::Format_RGB32);
    imagem.fill(Qt::darkBlue);
    QByteArray jpeg;
    // QBuffer writes straight into the byte array, so after the save jpeg holds the encoded image
    // that is stored as the logo.
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPG");
    for (int e : {empresa, gemea})
        db().execute(QStringLiteral("update Empresa set Logotipo = :l where EmpresaID = :e"), {{"l", jpeg}, {"e", e}});
    MensagemScript script;
    // Prints the same function for the given company and counts the images wider than 1.0 on the
    // first page. The comparison adds 1 for a logo and 0 for a small mark.
    const auto logos = [&](qint64 empresaId) {
        Document doc;
        imprime(compras, 1, empresaId, &doc);
        int n = 0;
        for (const auto& i : doc.page(0).items)
            if (const auto* img = std::get_if<platform::report::ImageItem>(&i))
                n += img->rect.width() > 1.0;
        return n;
    };
    EXPECT_EQ(logos(empresa), 1);
    EXPECT_EQ(logos(gemea), 0);
    EXPECT_TRUE(script.vazio());
}

TEST_F(RelatorioFuncao, AnotherCompanysFunctionIsNotPrinted)
{
    MensagemScript script;
    // The failure line is reached only when nothing was thrown. An exception of another type is
    // not caught here and fails the test by itself.
    try {
        imprime(gemeaFuncao, 1, empresa);
        ADD_FAILURE() << "printed";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("A função selecionada não foi encontrada."));
    }
    EXPECT_TRUE(imprime(compras, 3, empresa).isEmpty()) << "any other kind prints nothing";
    EXPECT_TRUE(script.vazio());

    // The entry point other forms call shows the refusal itself and prints nothing.
    EXPECT_EQ(ImprimeRelatorioFuncaoCHA(nullptr, gemeaFuncao, 1, empresa), nullptr);
    // Exactly one box, though the same function was already refused above: the form only throws,
    // and turning the error into a message is the entry point's work. The size is asserted first
    // because the checks below read the last box.
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().icone, Icone::Erro);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("A função selecionada não foi encontrada."));
}

TEST_F(RelatorioFuncao, ASectionHeadingRepeatsOnTheNextPageWhileItsListGoesOn)
{
    // Adding 10 numbers the rows from 10 to 79, all with two digits, so sorting them as text gives
    // the same order as sorting by number. With the three from SetUp the function has 73
    // responsibilities, enough to pass the end of the first page.
    for (int i = 0; i < 70; ++i)
        atividade(compras, QStringLiteral("Responsabilidade número %1").arg(i + 10));
    MensagemScript script;
    Document doc;
    const QStringList paginas = imprime(compras, 1, empresa, &doc);
    // Asserted rather than expected, since the next check reads the second page by index.
    ASSERT_GE(paginas.size(), 2);
    // The heading again on top of the next page, before the rows that go on.
    EXPECT_TRUE(linhas(paginas[1]).startsWith(QStringLiteral("Relatório de Função Responsabilidade Responsabilidade número")))
        << linhas(paginas[1]).left(300).toStdString();
    EXPECT_TRUE(platform::report::layoutFaults(doc).isEmpty()) << platform::report::layoutFaults(doc).join(QLatin1Char('\n')).toStdString();
    // A function without any list prints its header, "Função:" and "Objetivo:".
    const qint64 nada = funcao(empresa, adm, QStringLiteral("Função vazia"), QString());
    // Printed with company 0 although the row belongs to the test company; the function is found
    // all the same.
    const QStringList vazia = imprime(nada, 1, 0);
    ASSERT_EQ(vazia.size(), 1);
    for (const char* esperado : {"Relatório de Função", "Função:", "Função vazia", "Objetivo:"})
        EXPECT_TRUE(vazia[0].contains(QString::fromUtf8(esperado))) << esperado;
    // A section without rows leaves out its heading too, unlike "Função:" and "Objetivo:", which
    // are printed even when the objective is empty.
    EXPECT_FALSE(vazia[0].contains(QStringLiteral("Conhecimento")));
}
