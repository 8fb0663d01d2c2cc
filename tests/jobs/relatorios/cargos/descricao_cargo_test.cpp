// The job description of a career-plan level read back from the PDF it renders: the ruled
// sections with their "none" lines, the department and revision cells, the specialist line,
// a long responsibility wrapped across a page break with its rules; the refusals (no level,
// no logo); and the two buttons that print it (the level page of the job structure editor
// and the level chooser of a function). Nothing of the twin company shows.
#include "jobs/estrutura/Ocupacao.h"

#include "jobs/carreira/ufraOcupacaoPlanoCarreira.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "jobs/estrutura/dialogos/ufrmSelectCargoFuncao.h"
#include "jobs/relatorios/cargos/uDescricaoCargo.h"
#include "jobs/relatorios/cargos/ufrmRelDescCargo.h"
#include "platform/report/LayoutCheck.h"
#include "platform/report/Logo.h"
#include "platform/report/Preview.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Mensagem.h"
#include "support/PdfText.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>

using kvtest::clicaAba;
using platform::report::Document;
using platform::report::LineItem;
using platform::report::TextItem;
using platform::ui::MensagemScript;

namespace {

// Goes through a real file, so the checks on its result see the text that ends up in the PDF, one
// string per page, and not the document's own items.
QStringList paginasPdf(const Document& doc)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("d.pdf"));
    doc.writePdf(arquivo);
    return kvtest::pdfPages(arquivo);
}

// The texts of the document in order.
QStringList textos(const Document& doc)
{
    QStringList r;
    // Each entry is one whole text item, in page order and then in drawing order. The tests rely
    // on that: the entry after a label is its value, and indexOf matches complete texts, not parts
    // of them.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const auto& item : doc.page(p).items)
            if (const auto* t = std::get_if<TextItem>(&item))
                r << t->text;
    return r;
}

} // namespace

// Seeds one title with two levels, one left bare and one with every section filled. Rows are
// inserted out of alphabetical order on purpose of the checks, which expect sorted output.
class DescricaoCargo : public kvtest::OcupacaoTest {
protected:
    void SetUp() override
    {
        OcupacaoTest::SetUp();
        // The report prints the issue date; with the clock pinned it is 03/06/2025 on every run.
        platform::sys::Clock::pinServer(QDateTime(QDate(2025, 6, 3), QTime(10, 0)));
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        QByteArray jpeg;
        QBuffer b(&jpeg);
        // The image is encoded in memory: the buffer must be open for writing before save, and it
        // fills the byte array that goes into the company's row.
        b.open(QIODevice::WriteOnly);
        logo.save(&b, "JPG");
        db().execute(QStringLiteral("update Empresa set Logotipo = :l where EmpresaID = :e"), {{"l", jpeg}, {"e", empresa}});

        adm = familia(empresa, QStringLiteral("ADM"), QStringLiteral("Administração"));
        comprador = titulo(empresa, adm, QStringLiteral("4101-05"), QStringLiteral("Comprador"));
        gerente = titulo(empresa, adm, QStringLiteral("1"), QStringLiteral("Gerente de Compras"));
        diretor = titulo(empresa, adm, QStringLiteral("2"), QStringLiteral("Diretor Administrativo"));
        // Both levels belong to the same title, so team, revision and superiors, which are stored
        // for the title, apply to either one. What is attached below goes to cheio only.
        vazio = nivel(comprador, 2);
        cheio = nivel(comprador, 1);
        // The manager is linked before the director, while the report is expected to name them
        // alphabetically, "Diretor Administrativo, Gerente de Compras".
        reporte(comprador, gerente);
        reporte(comprador, diretor);
        // Again in reverse order: the department cell is expected to read "Compras/Suprimentos".
        ligaEquipe(equipe(empresa, QStringLiteral("Suprimentos")), comprador);
        ligaEquipe(equipe(empresa, QStringLiteral("Compras")), comprador);
        // The revision is text, so its leading zero survives into the printed "03".
        db().execute(QStringLiteral("update Titulo set Revisao = '03', DataUltimaRevisao = :d where TituloID = :t"),
                     {{"d", QDateTime(QDate(2024, 11, 5), QTime(9, 0))}, {"t", comprador}});

        funcaoCompras = funcao(adm, QStringLiteral("Compras Técnicas"), QStringLiteral("Comprar com qualidade"));
        // This row ties title, function and level together. Activities, items and specialist items
        // are chosen for the level through its id, so every escolhe helper takes it as its first
        // argument.
        const qint64 link = ligaNivel(comprador, funcaoCompras, cheio);
        escolheAtividade(link, atividade(funcaoCompras, QStringLiteral("Cotar preços")));
        escolheAtividade(link, atividade(funcaoCompras, QStringLiteral("Avaliar fornecedores")));
        // Belongs to the function but is never chosen for the level, so it must stay out of the
        // report.
        atividade(funcaoCompras, QStringLiteral("Atividade não escolhida"));
        const qint64 grupo = db().insertReturningId(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"),
                                                    {{"EmpresaID", empresa}, {"Nome", QStringLiteral("Geral")}});
        const qint64 redacao = item(grupo, QStringLiteral("Redação"), "C");
        // The three items land in different sections: Redação has chosen specialist items and goes
        // to section 3, Matemática financeira has none and goes to section 2, and Negociação is of
        // type H and goes to section 4.
        const qint64 matematica = item(grupo, QStringLiteral("Matemática financeira"), "C");
        const qint64 negociacao = item(grupo, QStringLiteral("Negociação"), "H");
        // This is the id of the demand row, not of the item. It is needed twice: to choose the
        // item for the level and to attach the specialist demands.
        const qint64 lRedacao = exige(funcaoCompras, redacao);
        escolheGenerico(link, lRedacao);
        for (const char* e : {"Redação técnica", "Redação comercial", "Redação oficial"})
            escolheEspecialista(link, exigeEspecialista(lRedacao, especialista(redacao, QString::fromUtf8(e))));
        // A specialist the function demands but the level did not choose.
        exigeEspecialista(lRedacao, especialista(redacao, QStringLiteral("Redação jurídica")));
        escolheGenerico(link, exige(funcaoCompras, matematica));
        escolheGenerico(link, exige(funcaoCompras, negociacao));
        const qint64 categoria = db().insertReturningId(QStringLiteral("Categoria"), QStringLiteral("CategoriaID"),
                                                        {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("Graduação")}, {"Tipo", "C"}});
        // Education, experience and training are linked to the level itself and not to its
        // function, so these inserts use cheio where the earlier ones used link. The category
        // title and this status are printed together as "Graduação - Completo".
        db().execute(QStringLiteral("insert into TituloPlanoCarreiraInstrucao (TituloPlanoCarreiraID, CategoriaID, Status) "
                                    "values (:n, :c, 'Completo')"),
                     {{"n", cheio}, {"c", categoria}});
        const qint64 be = db().insertReturningId(QStringLiteral("BaseExperiencia"), QStringLiteral("BaseExperienciaID"),
                                                 {{"EmpresaID", empresa}, {"Experiencia", QStringLiteral("Compras industriais")}});
        db().execute(QStringLiteral("insert into TituloPlanoCarreiraBE (TituloPlanoCarreiraID, BaseExperienciaID) values (:n, :b)"),
                     {{"n", cheio}, {"b", be}});
        const qint64 tr = db().insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                                 {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("Negociação avançada")}});
        db().execute(QStringLiteral("insert into TituloPlanoCarreiraTreinamento (TituloPlanoCarreiraID, TreinamentoID) values (:n, :t)"),
                     {{"n", cheio}, {"t", tr}});
    }

    qint64 funcao(qint64 f, const QString& area, const QString& objetivo)
    {
        return db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                      {{"EmpresaID", empresa}, {"FamiliaID", f}, {"Area", area}, {"Objetivo", objetivo}});
    }
    // Returns the id of the link row, which is neither the title's, the function's nor the level's
    // id; the choices made for the level are stored under it.
    qint64 ligaNivel(qint64 t, qint64 f, qint64 n)
    {
        return db().insertReturningId(QStringLiteral("TituloAreaAtividade"), QStringLiteral("TituloAreaAtividadeID"),
                                      {{"TituloID", t}, {"AreaAtividadeID", f}, {"TituloPlanoCarreiraID", n}});
    }
    qint64 atividade(qint64 f, const QString& t)
    {
        return db().insertReturningId(QStringLiteral("Atividade"), QStringLiteral("AtividadeID"), {{"AreaAtividadeID", f}, {"Atividade", t}});
    }
    void escolheAtividade(qint64 link, qint64 a)
    {
        db().execute(QStringLiteral("insert into TituloAreaAtividadeAtividade (TituloAreaAtividadeID, AtividadeID) values (:l, :a)"),
                     {{"l", link}, {"a", a}});
    }
    qint64 item(qint64 g, const QString& d, const char* tipo)
    {
        return db().insertReturningId(QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
                                      {{"EmpresaID", empresa}, {"GrupoCHAID", g}, {"Descricao", d}, {"Tipo", QString::fromLatin1(tipo)}});
    }
    qint64 especialista(qint64 g, const QString& d)
    {
        return db().insertReturningId(QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"),
                                      {{"EmpresaID", empresa}, {"GenericoCHAID", g}, {"Descricao", d}});
    }
    // Records that function f demands item g. Callers must pass the returned id, not the item's,
    // to escolheGenerico and exigeEspecialista.
    qint64 exige(qint64 f, qint64 g)
    {
        return db().insertReturningId(QStringLiteral("AreaAtividadeCHAGenerico"), QStringLiteral("AreaAtividadeCHAGenericoID"),
                                      {{"AreaAtividadeID", f}, {"GenericoCHAID", g}});
    }
    // The first argument is the demand row returned by exige, the second the specialist item. The
    // returned id is what escolheEspecialista expects.
    qint64 exigeEspecialista(qint64 l, qint64 e)
    {
        return db().insertReturningId(QStringLiteral("AreaAtividadeCHAEspecialista"), QStringLiteral("AreaAtividadeCHAEspecialistaID"),
                                      {{"AreaAtividadeCHAGenericoID", l}, {"EspecialistaCHAID", e}});
    }
    // Mind the letters: the parameter l is the demand row and is bound to :g, while the
    // placeholder :l receives link. Both are plain integers, so the compiler would not notice a
    // swap.
    void escolheGenerico(qint64 link, qint64 l)
    {
        db().execute(QStringLiteral("insert into TAAAACHAGenerico (AreaAtividadeCHAGenericoID, TituloAreaAtividadeID) values (:g, :l)"),
                     {{"g", l}, {"l", link}});
    }
    // Same crossing as in escolheGenerico: l, the specialist demand, is bound to :e, and link to
    // :l.
    void escolheEspecialista(qint64 link, qint64 l)
    {
        db().execute(QStringLiteral("insert into TAAAACHAEspecialista (AreaAtividadeCHAEspecialistaID, TituloAreaAtividadeID) values (:e, :l)"),
                     {{"e", l}, {"l", link}});
    }

    // The report as the level chooser prints it.
    const Document* imprime(qint64 plano)
    {
        // The returned document belongs to the preview kept here and is valid only while that
        // preview lives. A second call replaces the pointer without deleting the earlier preview,
        // so a test that prints repeatedly deletes it first. A refusal gives null.
        m_previa = ImprimeDescricaoCargo(nullptr, plano);
        return m_previa ? &m_previa->document() : nullptr;
    }
    void TearDown() override
    {
        // Deleting is harmless when nothing was printed or the window is already gone, since the
        // guarded pointer is then null.
        delete m_previa.data();
        OcupacaoTest::TearDown();
    }

    QPointer<platform::report::PreviewWindow> m_previa;
    qint64 adm = 0, comprador = 0, gerente = 0, diretor = 0, vazio = 0, cheio = 0, funcaoCompras = 0;
};

TEST_F(DescricaoCargo, NivelSemDadosImprimeAsLinhasDeNenhum)
{
    MensagemScript script;
    // The level is bare, but its title has teams and a revision from SetUp, and those would fill
    // the cells this test wants empty.
    db().execute(QStringLiteral("delete from EquipeTitulo"));
    db().execute(QStringLiteral("update Titulo set Revisao = null, DataUltimaRevisao = null where TituloID = :t"), {{"t", comprador}});
    const Document* doc = imprime(vazio);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(script.vazio());
    const QStringList t = textos(*doc);
    const QString pdf = paginasPdf(*doc).join(QLatin1Char('\n'));
    EXPECT_TRUE(pdf.contains(QStringLiteral("DESCRIÇÃO DE CARGO")));
    // Each section with its own "none" line, in order.
    const QStringList secoes{QStringLiteral(" 1  -  Grau de Instrução"), QStringLiteral("Nenhuma."),
                             QStringLiteral(" 2  -  Conhecimentos"), QStringLiteral("Nenhuma."),
                             QStringLiteral(" 3  -  Conhecimentos Especialistas"), QStringLiteral("Nenhum."),
                             QStringLiteral(" 4  -  Habilidades"), QStringLiteral("Nenhuma"),
                             QStringLiteral(" 5  -  Experiências de trabalho"), QStringLiteral("Nenhuma"),
                             QStringLiteral(" 6  -  Treinamento Pertinente"), QStringLiteral("Nenhum")};
    // Starting at -1 makes the first search begin at index 0. Each later one begins after the
    // previous match, so every repeated "Nenhuma." has to be a separate line under its own
    // heading.
    int desde = -1;
    for (const QString& s : secoes) {
        const int i = t.indexOf(s, desde + 1);
        ASSERT_GT(i, desde) << s.toStdString();
        desde = i;
    }
    // A title in no team, never revised: " - " for the department and the revision date, "00".
    EXPECT_EQ(t.value(t.indexOf(QStringLiteral(" Depto./Setor:")) + 1), QStringLiteral(" - "));
    // The label anchors a run of six neighbouring texts: two before it (issue label and date) and
    // three after it (revision date, revision label and number).
    const int revisao = t.indexOf(QStringLiteral(" Data da Revisão"));
    ASSERT_GE(revisao, 0);
    EXPECT_EQ(t.mid(revisao - 2, 6), (QStringList{QStringLiteral(" Data da Emissão"), QStringLiteral("03/06/2025"),
                                                   QStringLiteral(" Data da Revisão"), QStringLiteral(" - "),
                                                   QStringLiteral("Revisão"), QStringLiteral("00")}));
    for (const char* s : {" Aprovação", "Direção", "RH", " _________________________ "})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    // An empty list means the layout check found nothing to report; printing the list on failure
    // shows what it found.
    EXPECT_EQ(platform::report::layoutFaults(*doc), QStringList());
}

TEST_F(DescricaoCargo, NivelCompletoComEspecialistasEquipesERevisao)
{
    MensagemScript script;
    const Document* doc = imprime(cheio);
    ASSERT_TRUE(doc);
    const QStringList t = textos(*doc);
    const QString pdf = paginasPdf(*doc).join(QLatin1Char('\n'));
    // The value is taken as the text right after its label. If the label were missing, indexOf
    // would give -1 and the comparison would be made with the first text of the document.
    EXPECT_EQ(t.value(t.indexOf(QStringLiteral(" Cargo:")) + 1), QStringLiteral(" Comprador"));
    EXPECT_EQ(t.value(t.indexOf(QStringLiteral(" Depto./Setor:")) + 1), QStringLiteral(" Compras/Suprimentos"));
    EXPECT_EQ(t.value(t.indexOf(QStringLiteral(" Reporta-se:")) + 1), QStringLiteral(" Diretor Administrativo, Gerente de Compras"));
    EXPECT_EQ(t.value(t.indexOf(QStringLiteral(" C.B.O.")) + 1), QStringLiteral(" 4101-05"));
    EXPECT_TRUE(t.contains(QStringLiteral(" Compras Técnicas - Comprar com qualidade")));
    // Responsibilities chosen for the level only, by text.
    EXPECT_LT(t.indexOf(QStringLiteral("Avaliar fornecedores")), t.indexOf(QStringLiteral("Cotar preços")));
    // Searched in the whole page text, so it would be found even as part of a longer text;
    // t.contains would only match a complete item.
    EXPECT_FALSE(pdf.contains(QStringLiteral("Atividade não escolhida")));
    // An item without specialist choices in section 2, one with them in section 3 with its line.
    const int s2 = t.indexOf(QStringLiteral(" 2  -  Conhecimentos"));
    const int s3 = t.indexOf(QStringLiteral(" 3  -  Conhecimentos Especialistas"));
    const int s4 = t.indexOf(QStringLiteral(" 4  -  Habilidades"));
    const int mat = t.indexOf(QStringLiteral("Matemática financeira"));
    // Matches only the item that reads exactly "Redação", not the specialist line, which merely
    // begins with that word.
    const int red = t.indexOf(QStringLiteral("Redação"));
    EXPECT_TRUE(s2 < mat && mat < s3) << "Matemática in section 2";
    EXPECT_TRUE(s3 < red && red < s4) << "Redação in section 3";
    // The separator follows every name, the last one included, so the line ends with "  -  ". The
    // names come sorted, although SetUp inserted técnica first.
    EXPECT_EQ(t.value(red + 1), QStringLiteral("Redação comercial  -  Redação oficial  -  Redação técnica  -  "));
    EXPECT_FALSE(pdf.contains(QStringLiteral("Redação jurídica"))) << "only the level's specialist choices";
    // The exact match matters here as well: the training "Negociação avançada" is a different text
    // and cannot stand in for the skill.
    EXPECT_GT(t.indexOf(QStringLiteral("Negociação")), s4);
    for (const char* s : {"Graduação - Completo", "Compras industriais", "Negociação avançada", "05/11/2024"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_EQ(t.value(t.indexOf(QStringLiteral("Revisão")) + 1), QStringLiteral("03"));
    // "Nenhuma." with its full stop is the line of sections 1 and 2, both filled at this level.
    // The other sections use different wording, which this check does not cover.
    for (const char* nunca : {"Equipe da Gêmea", "Comercial", "Nenhuma."})
        EXPECT_FALSE(t.contains(QString::fromUtf8(nunca))) << nunca;
    EXPECT_EQ(platform::report::layoutFaults(*doc), QStringList());
}

TEST_F(DescricaoCargo, ResponsabilidadeLongaQuebraDePaginaComRegras)
{
    // A long responsibility (it sorts last) after as many short ones as it takes for the page to
    // run out inside it: the first at which it starts on page 1 and ends on page 2.
    const qint64 link = db().scalar(QStringLiteral("select TituloAreaAtividadeID from TituloAreaAtividade where TituloPlanoCarreiraID = :n"),
                                    {{"n", cheio}}).toLongLong();
    // Numbered words make it possible to tell where the text starts, pal0, and where it ends,
    // pal119, on whichever page they fall.
    QStringList palavras;
    for (int i = 0; i < 120; ++i)
        palavras << QStringLiteral("pal%1").arg(i);
    // The number 99 places it after all the short activities added below, which run from 00 to 59
    // at most, so each of them pushes it further down the page.
    escolheAtividade(link, atividade(funcaoCompras, QStringLiteral("Atividade 99 ") + palavras.join(QLatin1Char(' '))));
    const Document* doc = nullptr;
    QStringList paginas;
    // Pass i prints with i short activities and adds one more only if the break is not yet inside
    // the long text. This finds the right amount without depending on exact line heights; if 60
    // passes are not enough, the checks after the loop fail.
    for (int i = 0; i < 60; ++i) {
        // Frees the preview of the previous pass before imprime replaces the pointer. The old doc
        // dies with it, which is why doc is assigned again at once.
        delete m_previa.data();
        doc = imprime(cheio);
        ASSERT_TRUE(doc);
        paginas = paginasPdf(*doc);
        if (paginas.size() == 2 && paginas[0].contains(QStringLiteral("Atividade 99 pal0")) && paginas[1].contains(QStringLiteral("pal119")))
            break;
        // Padded to two digits so that text order equals number order: "05" sorts before "10",
        // whereas "5" would come after it.
        escolheAtividade(link, atividade(funcaoCompras, QStringLiteral("Atividade %1").arg(i, 2, 10, QLatin1Char('0'))));
    }
    ASSERT_EQ(doc->pageCount(), 2);
    ASSERT_EQ(paginas.size(), 2);
    // The long text starts on the first page and ends on the second.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Atividade 99 pal0")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("pal119")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("pal119")));
    // Every word printed once, none lost at the break.
    const QString todas = paginas.join(QLatin1Char(' '));
    // A sample of every seventh word, 18 in all, which includes both pal0 and pal119 because 119
    // is 7 times 17. The word boundaries keep pal7 from being found inside pal70.
    for (int i = 0; i < 120; i += 7)
        EXPECT_TRUE(todas.contains(QRegularExpression(QStringLiteral("\\bpal%1\\b").arg(i)))) << i;
    // The block is closed by a rule near the bottom of page 1 and opened by one at the top of page 2.
    const auto horizontais = [&](int pagina) {
        // Collects the heights of the long horizontal lines on one page. A line counts if both
        // ends have the same height, it runs more than 15 units from left to right, and it lies
        // above 26.5; shorter cell lines and vertical ones drop out.
        QList<double> ys;
        for (const auto& item : doc->page(pagina).items)
            // Rules across the form, above the footer's own.
            if (const auto* l = std::get_if<LineItem>(&item);
                l && qAbs(l->from.y() - l->to.y()) < 1e-6 && l->to.x() - l->from.x() > 15 && l->from.y() < 26.5)
                ys << l->from.y();
        return ys;
    };
    const QList<double> p1 = horizontais(0), p2 = horizontais(1);
    // Both lists must hold something before the next checks, because the largest or smallest
    // element of an empty list cannot be dereferenced.
    ASSERT_FALSE(p1.isEmpty());
    ASSERT_FALSE(p2.isEmpty());
    // Heights grow downwards, so the largest value is the lowest rule on page 1. Together with the
    // filter it has to lie between 23.5 and 26.5.
    EXPECT_GT(*std::max_element(p1.begin(), p1.end()), 23.5);
    EXPECT_LT(*std::min_element(p2.begin(), p2.end()), 1.5);
    EXPECT_EQ(platform::report::layoutFaults(*doc), QStringList());
}

TEST_F(DescricaoCargo, RecusasSemNivelSemLogoOuDeOutraEmpresa)
{
    MensagemScript script;
    EXPECT_FALSE(imprime(0));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Selecione um plano de carreira para gerar a descrição de cargo."));
    // A level of the twin company is not found.
    const qint64 nivelGemea = nivel(valor(QStringLiteral("select TituloID from Titulo where EmpresaID = 2")).toLongLong(), 1);
    // The level does exist in the database, so this refusal can only come from the restriction to
    // the current company.
    EXPECT_FALSE(imprime(nivelGemea));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("O plano de carreira selecionado não foi encontrado."));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    // Without a logo it prints without the picture, its preview saying so; no box.
    db().execute(QStringLiteral("update Empresa set Logotipo = null"));
    // The refusals above left their messages in the script; without clearing them the check for no
    // message would fail.
    script.limpa();
    EXPECT_TRUE(imprime(cheio));
    EXPECT_TRUE(script.vazio());
    ASSERT_TRUE(m_previa);
    // The absent logo is reported in the preview window itself, which is why the message script
    // stays empty.
    EXPECT_EQ(m_previa->noticeText(), platform::report::kMissingLogoNotice);
}

TEST_F(DescricaoCargo, BotoesDoEditorEDoSeletorImprimem)
{
    MensagemScript script;
    {
        // The block limits the chooser's life, so it and the preview found among its children are
        // gone before the next chooser is built.
        TfrmSelectCargoFuncao seletor(nullptr, funcaoCompras);
        ASSERT_TRUE(seletor.btnGerarRelatorio->isEnabled());
        QTest::mouseClick(seletor.btnGerarRelatorio, Qt::LeftButton);
        auto* previa = seletor.findChild<platform::report::PreviewWindow*>();
        ASSERT_TRUE(previa);
        // The function is linked to the buyer's full level alone, so the chooser has just one
        // level to offer and the test need not pick a row.
        EXPECT_TRUE(previa->document().pageText(0).contains(QStringLiteral(" Comprador")));
    }
    {
        // A function linked to no level: nothing to choose, the button stays disabled.
        TfrmSelectCargoFuncao seletor(nullptr, funcao(adm, QStringLiteral("Sem nível"), QString()));
        EXPECT_FALSE(seletor.btnGerarRelatorio->isEnabled());
    }
    auto f = abreEditor(adm, comprador);
    clicaAba(f->pgcCargos, f->tabPlanoCarreira);
    auto* pagina = f->findChild<TfraOcupacaoPlanoCarreira*>();
    ASSERT_TRUE(pagina);
    // The title has two levels, so the row has to be positioned on cheio first; the action prints
    // the current row.
    ASSERT_TRUE(pagina->cdsPlanoCarreira.locate(QStringLiteral("TituloPlanoCarreiraID"), cheio));
    ASSERT_TRUE(pagina->actRelatorioPlano->isEnabled());
    pagina->actRelatorioPlano->trigger();
    auto* previa = pagina->findChild<platform::report::PreviewWindow*>();
    ASSERT_TRUE(previa);
    // This activity is chosen only for cheio, so finding it proves that the located level was
    // printed and not the bare one.
    EXPECT_TRUE(previa->document().pageText(0).contains(QStringLiteral("Avaliar fornecedores")));
    EXPECT_TRUE(script.vazio());
}
