// "Responsabilidades do Colaborador" driven offscreen: the list by status and name, the two
// refusals, the person's header ("Demitido" for a dismissed person), the knowledge section
// with its specialist items (absent when unticked), the singular and plural headings, the
// functions with the person's responsibilities, read from the PDF; nothing of the twin.
#include "support/Colaboradores.h"
#include "support/Interacao.h"
#include "support/PdfText.h"

#include "jobs/relatorios/cargos/ufrmRelatorioResponsabilidadesColaborador.h"
#include "platform/report/LayoutCheck.h"
#include "platform/report/Logo.h"
#include "platform/report/Preview.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using platform::ui::MensagemScript;

namespace {

// Opens the form, works it with mouse and keyboard events, and checks the list, the message boxes
// and the text of the PDF printed for a person. SetUp pins the server clock and adds functions,
// items and a few links to the people of the base fixture; each test adds the rows its own case
// needs before the form opens. The abre helper shows the form and empties the message script, so
// it must run before nomes and imprime, which both work on the open form. TearDown destroys the
// form before the base fixture is taken down.
class Responsabilidades : public kvtest::ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        // Pinned because the report prints an age and a time in the company, both counted up to
        // today. On 3 June 2025 an admission of 3 February 2020 gives exactly 5 years and 4
        // months; one day earlier it would be 5 years and 3.
        platform::sys::Clock::pinServer(QDateTime(QDate(2025, 6, 3), QTime(10, 0)));
        // The functions are put in the family of the job title used by the fixture, read from the
        // title's row instead of being assumed.
        const qint64 familia = db().scalar(QStringLiteral("select FamiliaID from Titulo where TituloID = :t"), {{"t", titulo}}).toLongLong();
        compras = funcao(empresa, familia, QStringLiteral("Compras"));
        estoque = funcao(empresa, familia, QStringLiteral("Almoxarifado"));
        const qint64 grupo = db().insertReturningId(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"),
                                                    {{"EmpresaID", empresa}, {"Nome", QStringLiteral("Geral")}});
        redacao = item(grupo, QStringLiteral("Redação"), "C");
        oratoria = item(grupo, QStringLiteral("Oratória"), "C");
        // Negociação gets the lower id, but the name order is Liderança first.
        negociacao = item(grupo, QStringLiteral("Negociação"), "H");
        lideranca = item(grupo, QStringLiteral("Liderança"), "H");
        tecnica = db().insertReturningId(QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"),
                                         {{"EmpresaID", empresa}, {"GenericoCHAID", redacao}, {"Descricao", QStringLiteral("Redação técnica")}});
        // Carla (dismissed) with one function and one skill.
        ligaFuncao(pessoas.carla, estoque, {QStringLiteral("Conferir notas")});
        possui(pessoas.carla, negociacao);
        // The twin's Ana with the same kind of rows.
        const qint64 fg = db().scalar(QStringLiteral("select FamiliaID from Titulo where TituloID = :t"), {{"t", tituloGemea}}).toLongLong();
        // The last argument puts the link in the twin's company. These rows are complete, so if
        // the report or the list failed to filter by company, the word "Gêmea" would appear in the
        // text.
        ligaFuncao(pessoasGemea.ana, funcao(gemea, fg, QStringLiteral("Função da Gêmea")), {QStringLiteral("Atividade da Gêmea")}, gemea);
    }
    void TearDown() override
    {
        // The form goes while everything the base fixture set up still stands.
        form.reset();
        ColaboradoresTest::TearDown();
    }

    qint64 funcao(int e, qint64 f, const QString& area)
    {
        return db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                      {{"EmpresaID", e}, {"FamiliaID", f}, {"Area", area}});
    }
    qint64 item(qint64 g, const QString& d, const char* tipo)
    {
        return db().insertReturningId(QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
                                      {{"EmpresaID", empresa}, {"GrupoCHAID", g}, {"Descricao", d}, {"Tipo", QString::fromLatin1(tipo)}});
    }
    // Returns the id of the link between person and item; a specialist item the person has is
    // attached to that link and not to the item.
    qint64 possui(int pessoa, qint64 generico)
    {
        return db().insertReturningId(QStringLiteral("ColaboradorCHAGenerico"), QStringLiteral("ColaboradorCHAGenericoID"),
                                      {{"ColaboradorID", pessoa}, {"GenericoCHAID", generico}});
    }
    // Links the person to the function, then creates each responsibility on the function and links
    // it to the person as well. An empty list gives a person with a function and no
    // responsibilities. The company 0 means the test company. Texts are not looked up first, so
    // repeating one creates a second row.
    void ligaFuncao(int pessoa, qint64 f, const QStringList& atividades, int e = 0)
    {
        db().execute(QStringLiteral("insert into ColaboradorArea (ColaboradorID, EmpresaID, AreaAtividadeID) values (:p, :e, :f)"),
                     {{"p", pessoa}, {"e", e ? e : empresa}, {"f", f}});
        for (const QString& a : atividades) {
            const qint64 id = db().insertReturningId(QStringLiteral("Atividade"), QStringLiteral("AtividadeID"),
                                                     {{"AreaAtividadeID", f}, {"Atividade", a}});
            db().execute(QStringLiteral("insert into ColaboradorAtividade (ColaboradorID, AreaAtividadeID, AtividadeID) values (:p, :f, :a)"),
                         {{"p", pessoa}, {"f", f}, {"a", id}});
        }
    }

    void abre(MensagemScript& script)
    {
        form = std::make_unique<TfrmRelatorioResponsabilidadesColaborador>();
        form->show();
        // A fatal assertion leaves only this helper, not the test that called it, so a window that
        // never shows is followed by further failures in the caller.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_TRUE(script.vazio()) << "no logo: no box when the form opens";
        EXPECT_EQ(platform::report::missingLogoNotice(), platform::report::kMissingLogoNotice);
        // From here the script holds only what the test itself provokes, so a test can count boxes
        // from zero.
        script.limpa();
    }
    // Reads the rows by index from the form's dataset, in the order it holds them, so the
    // comparisons check the sorting along with the filter.
    QStringList nomes() const
    {
        QStringList r;
        for (int i = 0; i < form->cdsColaborador.recordCount(); ++i)
            r << form->cdsColaborador.value(i, form->cdsColaborador.fieldIndex(QStringLiteral("Nome"))).toString();
        return r;
    }
    // Prints the person by a double click on the row; the PDF text, empty when nothing printed.
    QString imprime(const QString& nome)
    {
        EXPECT_TRUE(form->cdsColaborador.locate(QStringLiteral("Nome"), nome));
        // Locating the name has moved the dataset's current row, and the grid row of the same
        // number is the one clicked. If the name is not in the list, the expectation above has
        // already failed.
        const QModelIndex i = form->dbgColaboradores->model()->index(form->cdsColaborador.currentRow(), 0);
        const QPoint ponto = form->dbgColaboradores->visualRect(i).center();
        // Both events go to the viewport, where an item view receives its mouse input, at the
        // centre of the row's first cell. The single click comes first so that the row is selected
        // before the double click prints it.
        QTest::mouseClick(form->dbgColaboradores->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(form->dbgColaboradores->viewport(), Qt::LeftButton, {}, ponto);
        // No preview means the form refused to print. The empty text returned then is what the
        // refusal tests check.
        auto* previa = form->previa();
        if (!previa)
            return {};
        EXPECT_EQ(platform::report::layoutFaults(previa->document()), QStringList());
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
        previa->document().writePdf(arquivo);
        const QString texto = kvtest::pdfPages(arquivo).join(QLatin1Char('\n'));
        delete previa;
        return texto;
    }

    std::unique_ptr<TfrmRelatorioResponsabilidadesColaborador> form;
    qint64 compras = 0, estoque = 0, redacao = 0, oratoria = 0, negociacao = 0, lideranca = 0, tecnica = 0;
};

TEST_F(Responsabilidades, ListaPorSituacaoENome)
{
    MensagemScript script;
    // Two open periods: one row.
    periodo(empresa, pessoas.ana, QDate(2023, 5, 2), {});
    abre(script);
    // The cases run one after another on the same form, so the state left by the last one,
    // admitted people with the search "bruno", is where the check after the loop starts. The
    // search "  CONTRAT " shows that blanks around it and letter case do not matter and that it
    // matches inside a word, as in "Recontratado".
    const struct {
        QRadioButton* opcao;
        const char* busca;
        QStringList esperado;
    } casos[] = {
        {form->rbTodos, "", {QStringLiteral("Ana Contratada"), QStringLiteral("Bruno Recontratado"), QStringLiteral("Carla Demitida")}},
        {form->rbAdmitidos, "", {QStringLiteral("Ana Contratada"), QStringLiteral("Bruno Recontratado")}},
        {form->rbDemitidos, "", {QStringLiteral("Carla Demitida")}},
        {form->rbTodos, "  CONTRAT ", {QStringLiteral("Ana Contratada"), QStringLiteral("Bruno Recontratado")}},
        {form->rbAdmitidos, "bruno", {QStringLiteral("Bruno Recontratado")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.busca);
        // Clicks 8 pixels from the left edge, on the round indicator. A radio button reacts only
        // over its indicator and text, and the centre of a wide one may lie beyond both.
        QTest::mouseClick(c.opcao, Qt::LeftButton, {}, QPoint(8, c.opcao->height() / 2));
        kvtest::digita(form->edtFiltro, QString::fromUtf8(c.busca));
        EXPECT_EQ(nomes(), c.esperado);
        // The total follows the filter: 3 in the first case, 2 in the second, 1 in the third.
        EXPECT_EQ(form->lblTotal->text(), QStringLiteral("Total de Colaboradores: %1").arg(c.esperado.size()));
    }
    // "Limpar Filtro" empties the search and keeps the status chosen.
    QTest::mouseClick(form->btnLimparFiltro, Qt::LeftButton);
    EXPECT_TRUE(form->edtFiltro->text().isEmpty());
    // Two names prove both halves: a search still in force would leave one, and a status put back
    // to all would add the dismissed person as a third.
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("Ana Contratada"), QStringLiteral("Bruno Recontratado")}));
    EXPECT_TRUE(script.vazio());
}

TEST_F(Responsabilidades, RecusasSemCargoESemFuncao)
{
    MensagemScript script;
    // Only the job title is taken away. The function linked next makes sure that the missing title
    // is the one reason left for the refusal.
    db().execute(QStringLiteral("update Colaborador set TituloID = null where ColaboradorID = :p"), {{"p", pessoas.bruno}});
    ligaFuncao(pessoas.bruno, compras, {});
    abre(script);
    EXPECT_TRUE(imprime(QStringLiteral("Bruno Recontratado")).isEmpty());
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível Gerar o Relatório.\r\rO Colaborador Bruno Recontratado não possui "
                                                    "nenhum Cargo vinculado.\r\rEm caso de dúvidas entrar em contato com o GrupoVelmo."));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    // This person keeps the title but has no function, since SetUp links none, so the second
    // refusal is reached.
    EXPECT_TRUE(imprime(QStringLiteral("Ana Contratada")).isEmpty());
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível Gerar o Relatório.\r\rO Colaborador Ana Contratada não possui "
                                                    "nenhuma Area de Atividade vinculada.\r\rEm caso de dúvidas entrar em contato com a GrupoVelmo."));
}

TEST_F(Responsabilidades, RelatorioDoColaborador)
{
    MensagemScript script;
    // Born on 4 June 1990 and printed on 3 June 2025, the day before the birthday: the age must be
    // 34, where subtracting the years alone would give 35.
    db().execute(QStringLiteral("update Colaborador set DataNascimento = :d where ColaboradorID = :p"),
                 {{"d", QDate(1990, 6, 4)}, {"p", pessoas.ana}});
    // Given against the alphabet; the report is expected to print Avaliar fornecedores before
    // Cotar preços.
    ligaFuncao(pessoas.ana, compras, {QStringLiteral("Cotar preços"), QStringLiteral("Avaliar fornecedores")});
    const qint64 r = possui(pessoas.ana, redacao);
    db().execute(QStringLiteral("insert into ColaboradorCHAEspecialista (ColaboradorCHAGenericoID, EspecialistaCHAID) values (:g, :e)"),
                 {{"g", r}, {"e", tecnica}});
    // Two skills beside a single knowledge item, so one report shows the plural heading and the
    // singular one.
    possui(pessoas.ana, negociacao);
    possui(pessoas.ana, lideranca);
    abre(script);

    QString pdf = imprime(QStringLiteral("Ana Contratada"));
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(script.vazio());
    for (const char* s : {"Responsabilidades do Colaborador(a)", "Nome:", "Ana Contratada", "Cargo:", "Analista", "Data da Admissão:",
                          "03/02/2020", "34", "5 Anos e 4 Meses", "Conhecimento", "Redação", "Redação técnica", "Habilidades",
                          "Liderança", "Negociação", "Função", "Compras", "Responsabilidade: Compras", "Avaliar fornecedores",
                          "Cotar preços", "Assinatura Ciente", "Assinatura RH", "Página: 1 / 1"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;
    // Specialist under its item; responsibilities by text under the function.
    EXPECT_LT(pdf.indexOf(QStringLiteral("Redação")), pdf.indexOf(QStringLiteral("Redação técnica")));
    EXPECT_LT(pdf.indexOf(QStringLiteral("Avaliar fornecedores")), pdf.indexOf(QStringLiteral("Cotar preços")));
    // The singular is contained in the plural, so finding "Conhecimento" above would pass for
    // either heading. Only the absence of the plural settles it.
    EXPECT_FALSE(pdf.contains(QStringLiteral("Conhecimentos"))) << "one knowledge item: the singular";
    EXPECT_FALSE(pdf.contains(QStringLiteral("Gêmea")));

    // Unticked, the knowledge section is absent.
    QTest::mouseClick(form->ckConhecimentos, Qt::LeftButton, {}, QPoint(8, form->ckConhecimentos->height() / 2));
    // Makes sure the click reached the box; otherwise the missing section below would be blamed on
    // the report.
    ASSERT_FALSE(form->ckConhecimentos->isChecked());
    pdf = imprime(QStringLiteral("Ana Contratada"));
    EXPECT_FALSE(pdf.contains(QStringLiteral("Conhecimento")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("Redação")));
    // The box governs the knowledge section alone: the skills are still printed.
    EXPECT_TRUE(pdf.contains(QStringLiteral("Habilidades")));

    // A dismissed person: "Demitido" as time in the company, the singular skill heading.
    pdf = imprime(QStringLiteral("Carla Demitida"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Demitido")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("04/04/2016"))) << "the latest admission";
    EXPECT_TRUE(pdf.contains(QStringLiteral("Habilidade")));
    // Needed beside the check above for the same reason as before: "Habilidade" is also found
    // inside "Habilidades".
    EXPECT_FALSE(pdf.contains(QStringLiteral("Habilidades")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Conferir notas")));
}

TEST_F(Responsabilidades, EmpresaSemColaboradores)
{
    MensagemScript script;
    // Removes the admission periods but not the people, and that alone is enough to leave the
    // company with nobody to list.
    db().execute(QStringLiteral("delete from ColaboradorAdmissaoRescisao where EmpresaID = :e"), {{"e", empresa}});
    // The form is opened by hand here because abre expects no box at opening, and this case is
    // about the box shown at that moment.
    form = std::make_unique<TfrmRelatorioResponsabilidadesColaborador>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_EQ(script.mostradas().size(), 1) << "no box for the missing logo";
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Não há Colaboradores Admitidos na Empresa.\r\rEm caso de dúvida entrar em contato com o GrupoVelmo."));
    // With nobody to choose, the form stays open but cannot be asked to print.
    EXPECT_FALSE(form->btnGerarRelatorio->isEnabled());
}

} // namespace
