// "Vencimento de Treinamento" and its report, driven offscreen: the five choices of rows,
// the status printed in red or blue, the refusals in Portuguese, and only the session
// company's records.
#include "Treinamentos.h"

#include "core/uRegistro.h"
#include "jobs/RegistroCargos.h"
#include "jobs/treinamento/ufrmRelVencimentoTreinamento.h"
#include "platform/ui/Mensagem.h"
#include "support/PdfText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using platform::ui::MensagemScript;

namespace {

class RelatorioVencimento : public kvtest::TreinamentoTest {
protected:
    void SetUp() override
    {
        TreinamentoTest::SetUp();
        const int nr10 = criaTreinamento(empresa, QStringLiteral("NR-10"), 1, QStringLiteral("D"));
        const int daGemea = criaTreinamento(gemea, QStringLiteral("NR-10"), 1, QStringLiteral("D"));
        // Due dates: long past, yesterday, today, in 15 and 16 days, none.
        const struct {
            const char* nome;
            int dias; // the due date's distance from today; 999: no renewal date
        } pessoas[] = {{"Antiga Vencida", -30}, {"Beatriz Ontem", -1}, {"Carlos Hoje", 0},
                       {"Daniel Quinze", 15}, {"Elisa Dezesseis", 16}, {"Fábio Sem Data", 999}};
        for (const auto& p : pessoas) {
            const int c = criaPessoa(empresa, QString::fromUtf8(p.nome));
            m_nomes << QString::fromUtf8(p.nome);
            curso(nr10, c, p.dias == 999 ? QDate() : QDate(2026, 3, 10).addDays(p.dias - 1));
        }
        curso(daGemea, criaPessoa(gemea, QStringLiteral("Gêmea Vencida")), QDate(2020, 1, 1));
        m_nomes << QStringLiteral("Gêmea Vencida");
    }
    void TearDown() override
    {
        if (form && form->previa())
            delete form->previa();
        form.reset();
        TreinamentoTest::TearDown();
    }

    // On the box or the round mark, as a user does (the button is wider than its text).
    static void clica(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }

    // The names the report printed, in order; empty when nothing was printed.
    QStringList gera(bool vencidas, bool vencendo, bool ateDias, const QString& dias = QStringLiteral("15"))
    {
        form = std::make_unique<TfrmRelVencimentoTreinamento>();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        if (form->ckVencidas->isChecked() != vencidas)
            clica(form->ckVencidas);
        if (form->ckVencendo->isChecked() != vencendo)
            clica(form->ckVencendo);
        if (form->rgOpcoesExibicao->isEnabled())
            clica(ateDias ? form->rbVencendoEmAte : form->rbTodasNaoVencidas);
        form->edtDias->selectAll();
        QTest::keyClick(form->edtDias, Qt::Key_Delete);
        QTest::keyClicks(form->edtDias, dias);
        QTest::mouseClick(form->btnGerarRelatorio, Qt::LeftButton);
        QStringList nomes;
        if (!form->previa())
            return nomes;
        const auto& doc = form->previa()->document();
        for (const auto& t : doc.laidOutTexts())
            if (m_nomes.contains(t.text))
                nomes << t.text;
        return nomes;
    }

    std::unique_ptr<TfrmRelVencimentoTreinamento> form;
    QStringList m_nomes; // every person's name, the twin's too
};

TEST_F(RelatorioVencimento, OComandoDaFitaAbreODialogo)
{
    RegistraCargos();
    const FormularioRegistrado* r = FormularioDoComando(QStringLiteral("actRelVencimentoTreinamento"));
    ASSERT_TRUE(r && r->fabrica);
    std::unique_ptr<QDialog> f(r->fabrica(nullptr));
    ASSERT_TRUE(qobject_cast<TfrmRelVencimentoTreinamento*>(f.get()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Vencimento de Treinamento"));
}

TEST_F(RelatorioVencimento, AsCincoEscolhasDeLinhas)
{
    MensagemScript script;
    const struct {
        const char* caso;
        bool vencidas, vencendo, ateDias;
        const char* dias;
        QStringList esperado;
    } casos[] = {
        {"só vencidas", true, false, true, "15", {"Antiga Vencida", "Beatriz Ontem"}},
        {"vencidas e em até 15 dias", true, true, true, "15", {"Antiga Vencida", "Beatriz Ontem", "Carlos Hoje", "Daniel Quinze"}},
        {"vencidas e em até 0 dias", true, true, true, "0", {"Antiga Vencida", "Beatriz Ontem", "Carlos Hoje"}},
        {"vencidas e todas não vencidas", true, true, false, "15",
         {"Antiga Vencida", "Beatriz Ontem", "Carlos Hoje", "Daniel Quinze", "Elisa Dezesseis", "Fábio Sem Data"}},
        {"vencendo em até 15 dias", false, true, true, "15", {"Carlos Hoje", "Daniel Quinze"}},
        {"vencendo em até 0 dias", false, true, true, "0", {"Carlos Hoje"}},
        {"todas não vencidas", false, true, false, "15", {"Carlos Hoje", "Daniel Quinze", "Elisa Dezesseis"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(gera(c.vencidas, c.vencendo, c.ateDias, QString::fromLatin1(c.dias)), c.esperado);
        delete form->previa();
    }
    // Unticking "Exibir Vencendo" switches the options off.
    form = std::make_unique<TfrmRelVencimentoTreinamento>();
    form->show();
    EXPECT_TRUE(form->rgOpcoesExibicao->isEnabled());
    clica(form->ckVencendo);
    EXPECT_FALSE(form->rgOpcoesExibicao->isEnabled());
    // A company without a logo is told so, and the report goes on.
    for (const auto& m : script.mostradas())
        EXPECT_EQ(m.titulo, QStringLiteral("Atenção"));
}

TEST_F(RelatorioVencimento, VenceHojeSaiEmVermelhoEOsOutrosEmAzul)
{
    MensagemScript script;
    ASSERT_EQ(gera(false, true, true, QStringLiteral("16")), QStringList({"Carlos Hoje", "Daniel Quinze", "Elisa Dezesseis"}));
    const auto& doc = form->previa()->document();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("vencimento.pdf"));
    doc.writePdf(pdf);
    const QString texto = kvtest::pdfPages(pdf).join(QLatin1Char('\n'));
    for (const char* parte : {"Listagem de Treinamentos", "Nome", "Curso", "Data Validade", "Status", "Carlos Hoje", "10/03/2026",
                              "Venceu", "Valido por 15 dias", "Valido por 16 dias", "Página: 1 / 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte;
    EXPECT_FALSE(texto.contains(QStringLiteral("Gêmea")));
    // The colour of each status as it was laid out.
    QMap<QString, QColor> cores;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const auto& item : doc.page(p).items)
            if (const auto* t = std::get_if<platform::report::TextItem>(&item))
                if (t->text == QLatin1String("Venceu") || t->text.startsWith(QLatin1String("Valido por")))
                    cores.insert(t->text, t->font.color);
    EXPECT_EQ(cores.value(QStringLiteral("Venceu")), QColor(Qt::red));
    EXPECT_EQ(cores.value(QStringLiteral("Valido por 15 dias")), QColor(Qt::blue));
    EXPECT_EQ(cores.value(QStringLiteral("Valido por 16 dias")), QColor(Qt::blue));
}

TEST_F(RelatorioVencimento, RecusasEmPortugues)
{
    MensagemScript script;
    const struct {
        const char* caso;
        bool vencidas, vencendo;
        const char* dias;
        const char* mensagem;
    } casos[] = {
        {"nenhuma caixa", false, false, "15", "Necessário selecionar ao menos uma opção de exibição \"Vencidas\" ou \"Vencendo\"."},
        {"dias vazio", true, true, "", "Necessário informar em quantos dias os treinamentos vencem."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        script.limpa();
        EXPECT_TRUE(gera(c.vencidas, c.vencendo, true, QString::fromLatin1(c.dias)).isEmpty());
        EXPECT_FALSE(form->previa());
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(script.ultima().icone, platform::ui::Icone::Informacao);
        EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.mensagem));
    }
    // Nothing of the choice: told so, nothing printed.
    db().execute(QStringLiteral("delete from ColaboradorCursos where ColaboradorID in (select ColaboradorID from Colaborador "
                                "where EmpresaID = :e)"),
                 {{"e", empresa}});
    script.limpa();
    EXPECT_TRUE(gera(true, true, false).isEmpty());
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Nenhum treinamento encontrado para as configurações seleciondas."));
}

} // namespace
