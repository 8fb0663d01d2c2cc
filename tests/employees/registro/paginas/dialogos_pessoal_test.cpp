// The employee record's page "Gestão Financeira" opens personnel's dialogs through the
// registry (RegistraDepartamentoPessoal): each button passes the dialog's access gate (at
// level 0 "Nível de acesso insuficiente." and nothing opens) and otherwise opens the right
// dialog for the person shown. The payslip report prints to its preview.
#include "support/Colaboradores.h"
#include "support/AcessoLogin.h"
#include "support/NomeDoCaso.h"

#include "employees/registro/ficha/ufrmColaboradores.h"
#include "personnel/RegistroPessoal.h"
#include "personnel/beneficios/ufrmBeneficioInserir.h"
#include "personnel/beneficios/ufrmBeneficioVariavel.h"
#include "personnel/beneficios/ufrmPlanoSaudeSeleciona.h"
#include "personnel/ferias/ufrmFeriasGozar.h"
#include "platform/report/Preview.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using platform::ui::MensagemScript;

namespace {

// One row per button, shared by both tests. The class name serves twice: the first test compares
// it with the dialog that opened, and the second drops its leading T to get the form name for the
// gate, so "TfrmFeriasGozar" gives "frmFeriasGozar".
struct Rota {
    const char* acao;
    const char* pagina;
    const char* classe;      // the dialog that opens; its object name is the gate's form
    // Defaults to false so the dialog rows can leave it out; true makes the test look for a
    // visible preview window instead of a modal dialog's class.
    bool previa = false;     // a report that prints to its preview instead of a dialog
};

// Insert and edit share a class, and so do the two health plan buttons; `confere` tells such pairs
// apart by the action name.
const Rota kRotas[] = {
    {"actInserirBeneficio", "tabBeneficio", "TfrmBeneficioInserir"},
    {"actEditarBeneficio", "tabBeneficio", "TfrmBeneficioInserir"},
    {"actInserirPlanoSaude", "tabBeneficio", "TfrmPlanoSaudeSeleciona"},
    {"actInserirPlanoSaudeDependente", "tabBeneficio", "TfrmPlanoSaudeSeleciona"},
    {"actInserirBeneficioVariavel", "tabBeneficio", "TfrmBeneficioVariavel"},
    {"actConfigurarGozo", "tabFerias", "TfrmFeriasGozar"},
    {"actVisualizarHolerite", "tabSalario", "TfrmRelatorioFolhaPagamentoHolerite", true},
};

// SetUp gives Ana one row for each button to work on, abreAna brings up the page, pressiona
// triggers the action and confere inspects what opened.
class DialogosPessoal : public kvtest::ColaboradoresTest, public ::testing::WithParamInterface<Rota> {
protected:
    void SetUp() override
    {
        // Goes first: the inserts below use the base fixture's db(), empresa and pessoas.
        ColaboradoresTest::SetUp();
        RegistraDepartamentoPessoal();
        // What each button needs to be pressed: a benefit of Ana, a health plan and a
        // variable benefit of the company, a dependant, a vacation period, a confirmed payslip.
        const qint64 tipo = db().insertReturningId(QStringLiteral("BeneficioTipo"), QStringLiteral("BeneficioTipoID"),
                                                   {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("Geral")}});
        // The names carry accents, hence fromUtf8; read as Latin-1, each accented letter would
        // turn into two characters.
        const auto beneficio = [&](const char* nome) {
            return db().insertReturningId(QStringLiteral("Beneficio"), QStringLiteral("BeneficioID"),
                                          {{"BeneficioTipoID", tipo}, {"Nome", QString::fromUtf8(nome)}, {"TipoValor", QStringLiteral("Mensal")}});
        };
        const qint64 vale = beneficio("Vale Refeição"), saude = beneficio("Saúde"), bonus = beneficio("Bônus");
        // The id is kept because the edit button must hand exactly this row to its dialog.
        linhaVale = db().insertReturningId(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
                                           {{"ColaboradorID", pessoas.ana}, {"BeneficioID", vale}, {"TipoValor", QStringLiteral("Mensal")},
                                            {"CustoEmpresa", QStringLiteral("250")}});
        // The age band 0 to 99 takes in the dependant born in 2015 as well as an adult.
        db().insertReturningId(QStringLiteral("PlanoSaude"), QStringLiteral("PlanoSaudeID"),
                               {{"BeneficioID", saude}, {"Plano", QStringLiteral("Ouro")}, {"Acomodacao", QStringLiteral("Apto")},
                                {"IdadeInicio", 0}, {"IdadeFim", 99}, {"Valor", QStringLiteral("350")}});
        db().insertReturningId(QStringLiteral("BeneficioVariavel"), QStringLiteral("BeneficioVariavelID"),
                               {{"BeneficioID", bonus}, {"Ano", 2026}, {"Mes", 3}, {"CustoEmpresa", QStringLiteral("75")}});
        db().insertReturningId(QStringLiteral("ColaboradorDependente"), QStringLiteral("ColaboradorDependenteID"),
                               {{"ColaboradorID", pessoas.ana}, {"Nome", QStringLiteral("Lia")}, {"DataNascimento", QDate(2015, 5, 5)}});
        // Twelve months, 03/02/2024 to 02/02/2025, with the system and expected dates on the day
        // after the end. The id is kept for the check of the vacation dialog.
        periodoFerias = db().insertReturningId(QStringLiteral("ColaboradorFerias"), QStringLiteral("ColaboradorFeriasID"),
                                               {{"ColaboradorID", pessoas.ana}, {"PeriodoAquisitivoInicio", QDate(2024, 2, 3)},
                                                {"PeriodoAquisitivoFim", QDate(2025, 2, 2)}, {"DataSistema", QDate(2025, 2, 3)},
                                                {"DataPrevista", QDate(2025, 2, 3)}});
        // The payslip row names its employment period as well as the person, so that id is looked
        // up first.
        const qint64 periodoAna = db().scalar(QStringLiteral("select ColaboradorAdmissaoRescisaoID from ColaboradorAdmissaoRescisao "
                                                             "where ColaboradorID = :p"),
                                              {{"p", pessoas.ana}})
                                      .toLongLong();
        // Validado has to be 1: the page lists confirmed payslips, and without one the button has
        // nothing to print.
        db().insertReturningId(QStringLiteral("FolhaPagamento"), QStringLiteral("FolhaPagamentoID"),
                               {{"ColaboradorID", pessoas.ana}, {"Referencia", QDate(2026, 2, 1)},
                                {"ColaboradorAdmissaoRescisaoID", periodoAna}, {"Validado", 1}, {"SalarioLiquido", QStringLiteral("2500")}});
    }

    void TearDown() override
    {
        // The preview is a top-level window that stays open after the press, and one left behind
        // could be found by previaVisivel in the next test. topLevelWidgets() returns a list of
        // its own, so deleting inside the loop does not disturb it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<platform::report::PreviewWindow*>(w))
                delete w;
        // The QPointer is null when the form was not created or is already gone. Pending edits are
        // dropped before the form is destroyed, and the base fixture is torn down last.
        if (form) {
            form->cdsPadrao.cancelUpdates();
            delete form.data();
        }
        ColaboradoresTest::TearDown();
    }

    // Returns void because the ASSERT macros need it. `pagina` is the object name of an inner tab
    // of pgcGestaoCusto.
    void abreAna(const char* pagina)
    {
        form = new TfrmColaboradores();
        form->resize(1280, 800);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        ASSERT_TRUE(form->cdsPadrao.locate(QStringLiteral("Nome"), QStringLiteral("Ana Contratada")));
        form->pgcPadrao->setCurrentWidget(form->tabDetalhe);
        form->pgcPadraoChange();
        form->pgcDetalhe->setCurrentWidget(form->tabGestaoCusto);
        form->pgcGestaoCusto->setCurrentWidget(form->pgcGestaoCusto->findChild<QWidget*>(QString::fromLatin1(pagina)));
        // Called after the inner tab is chosen, so the handler runs with the wanted page already
        // current.
        form->pgcDetalheChange();
    }

    // Presses the button; the class of the modal dialog it opened (empty: none), after
    // `confere` looked into it.
    QString pressiona(const char* acao, std::function<void(QDialog*)> confere)
    {
        QAction* a = form->findChild<QAction*>(QString::fromLatin1(acao));
        // A disabled action fails here but still goes on: triggering it does nothing and the
        // result is empty. Only a missing action returns early.
        EXPECT_TRUE(a && a->isEnabled()) << acao;
        if (!a)
            return {};
        QString aberto;
        // Queued before the trigger because a modal dialog keeps trigger() from returning; the
        // timer then fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&aberto, confere] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                // The meta object gives the class of the real object, not of the QDialog pointer
                // it is held by.
                aberto = QString::fromLatin1(d->metaObject()->className());
                confere(d);
                // Ends the modal loop; without it trigger() would not return and the test would
                // hang.
                d->reject();
            }
        });
        a->trigger();
        // When no dialog opened, the timer is still waiting; it runs here, while `aberto` still
        // exists.
        QCoreApplication::processEvents();
        return aberto;
    }

    static platform::report::PreviewWindow* previaVisivel()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<platform::report::PreviewWindow*>(w); p && p->isVisible())
                return p;
        return nullptr;
    }

    // The dialog was made for Ana (and the row or the period the button names).
    void confere(QDialog* d)
    {
        // A dialog of some other class matches no branch and passes unchecked here; the class
        // comparison in the test catches it.
        const QString acao = QString::fromLatin1(GetParam().acao);
        if (auto* b = qobject_cast<TfrmBeneficioInserir*>(d)) {
            EXPECT_EQ(b->vColaboradorID, pessoas.ana);
            // Editing passes the id of the row from SetUp, inserting passes 0.
            EXPECT_EQ(b->vColaboradorBeneficioID, acao == QStringLiteral("actEditarBeneficio") ? int(linhaVale) : 0);
        } else if (auto* p = qobject_cast<TfrmPlanoSaudeSeleciona*>(d)) {
            EXPECT_EQ(p->vColaboradorID, pessoas.ana);
            EXPECT_EQ(p->vDependente, acao == QStringLiteral("actInserirPlanoSaudeDependente"));
        } else if (auto* v = qobject_cast<TfrmBeneficioVariavel*>(d)) {
            EXPECT_EQ(v->vColaboradorID, pessoas.ana);
            // Opened to choose a benefit, with none chosen beforehand.
            EXPECT_TRUE(v->vSelecionarBeneficio);
            EXPECT_EQ(v->vBeneficioID, 0);
        } else if (auto* f = qobject_cast<TfrmFeriasGozar*>(d)) {
            EXPECT_EQ(f->vColaboradorID, pessoas.ana);
            EXPECT_EQ(f->vColaboradorFeriasID, int(periodoFerias));
            // Zero means a new portion of the period, not an existing one.
            EXPECT_EQ(f->vColaboradorFeriasGozoID, 0);
        }
    }

    qint64 linhaVale = 0, periodoFerias = 0;
    QPointer<TfrmColaboradores> form;
};

TEST_P(DialogosPessoal, AbreODialogoCertoParaQuemPode)
{
    const Rota& r = GetParam();
    abreAna(r.pagina);
    MensagemScript mensagens;
    const QString aberto = pressiona(r.acao, [this](QDialog* d) { confere(d); });
    // Other messages are tolerated; just the access refusal would be wrong for someone with
    // access.
    for (const auto& m : mensagens.mostradas())
        EXPECT_NE(m.texto, QStringLiteral("Nível de acesso insuficiente."));
    if (r.previa) {
        // The preview is not a modal dialog, so pressiona reports nothing and the window is looked
        // up separately.
        EXPECT_TRUE(aberto.isEmpty());
        platform::report::PreviewWindow* previa = previaVisivel();
        ASSERT_TRUE(previa);
        EXPECT_TRUE(previa->document().pageText(0).contains(QStringLiteral("Ana Contratada")));
    } else {
        EXPECT_EQ(aberto, QString::fromLatin1(r.classe));
    }
}

TEST_P(DialogosPessoal, NivelZeroNoDialogoRecusaENadaAbre)
{
    const Rota& r = GetParam();
    abreAna(r.pagina);
    // Set after the page is open, so what is refused is the dialog and not the record form itself.
    dm->GrupoAcessoID = kvtest::GrupoSemAcessoAo(db(), empresa, QString::fromLatin1(r.classe).mid(1));
    MensagemScript mensagens;
    const QString aberto = pressiona(r.acao, [](QDialog*) {});
    EXPECT_TRUE(aberto.isEmpty()) << aberto.toStdString();
    EXPECT_EQ(previaVisivel(), nullptr);
    // Exactly one message, asserted before ultima() reads it.
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Nível de acesso insuficiente."));
}

// Each case is named after its action, so a failure shows which button broke.
INSTANTIATE_TEST_SUITE_P(Botoes, DialogosPessoal, ::testing::ValuesIn(kRotas),
                         [](const auto& i) { return kvtest::NomeDoCaso(i.param.acao); });

} // namespace
