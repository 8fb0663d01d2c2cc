// The customer's validation of ideal profiles, offscreen: the three lists and their
// commands, the factors of the detail with their pictures and descriptions, approval and
// rejection with their observation rules, the view mode, the option's rich-text report and
// the function report's seam; the twin company's profiles never show.
#include "support/AcessoLogin.h"
#include "support/Interacao.h"
#include "support/AcessoLogin.h"
#include "support/Perfis.h"
#include "support/PdfText.h"

#include "core/uRegistro.h"
#include "jobs/RegistroCargos.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "profiles/perfil/ufrmPerfilIdealFuncao.h"
#include "profiles/perfil/ufrmPerfilIdealFuncaoDetalheCliente.h"
#include "profiles/perfil/ufrmPerfilIdealFuncaoDetalheFator.h"
#include "profiles/perfil/ufrmPerfilIdealFuncaoDetalheRelatorio.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

using platform::ui::MensagemScript;

// Drives the real list and detail windows against a test database, then checks both what the
// widgets show and what the row holds. The fixture gives the tests three functions in the user's
// company and one in a twin company; tests add profiles in the state they need before opening a
// window. Windows are held in shared pointers of the fixture, so one must be deleted before
// another of its kind is opened. Modal dialogs are handled by steps registered ahead of the action
// that opens them, and message boxes are read from a script object instead of the screen.
class PerfilIdealTest : public kvtest::PerfisTest {
protected:
    void SetUp() override
    {
        // The base goes first because the lines below already use the dm, empresa and gemea
        // inherited from it.
        PerfisTest::SetUp();
        // "Relatório de CHR" prints the jobs' function report, made through the registry.
        RegistraCargos();
        // The number is arbitrary but must match the UsuarioIDValidado expected after a save in
        // RegrasDaObservacaoAoValidar.
        dm->UsuarioID = 41;
        vendedor = criaFuncao(empresa, QStringLiteral("Vendedor"));
        gerente = criaFuncao(empresa, QStringLiteral("Gerente"));
        caixa = criaFuncao(empresa, QStringLiteral("Caixa"));
        // Lets a test give the twin company a profile that would appear in a list if the company
        // filter were lost.
        funcaoGemea = criaFuncao(gemea, QStringLiteral("Vendedor Gêmeo"));
    }
    void TearDown() override
    {
        // Windows go before the base fixture is taken down. A QPointer turns null when its widget
        // is destroyed, so a window the test already deleted, or never opened, makes this a
        // harmless delete of null.
        delete lista.data();
        delete detalhe.data();
        // Done after every test, so a time pinned by one cannot reach the next, even when a failed
        // assertion ended that test early.
        platform::sys::Clock::unpin();
        PerfisTest::TearDown();
    }

    // The rows must exist before this call, because the window picks its starting view from them
    // as it opens. The ASSERT leaves only this helper, not the calling test.
    void abreLista()
    {
        lista = new TfrmPerfilIdealFuncao();
        lista->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lista));
    }
    // Overwrites the pointer without deleting the earlier window, so a test that opens a second
    // detail deletes the first one itself.
    void abreDetalhe(int perfil, ModoDetalhePerfilIdeal modo)
    {
        detalhe = new TfrmPerfilIdealFuncaoDetalheCliente(nullptr, perfil, modo);
        detalhe->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(detalhe));
    }
    // Reads the names from the grid's model in display order, so comparisons cover sorting as well
    // as content. Column 1 holds the function; column 0 holds the family.
    QStringList funcoesListadas() const
    {
        QStringList nomes;
        for (int r = 0; r < lista->cdsAreaAtividadePerfilIdeal.recordCount(); ++r)
            nomes << lista->grdPerfilIdeal->model()->index(r, 1).data().toString();
        return nomes;
    }
    // Asks the table directly, so a check does not depend on what a form has in memory. A column
    // name cannot be a bound parameter and is put into the SQL text, so pass only literals; the id
    // is bound.
    QVariant coluna(int perfil, const char* nome)
    {
        return db().scalar(QStringLiteral("select %1 from AreaAtividadePerfilIdeal where AreaAtividadePerfilIdealID = :p")
                               .arg(QLatin1String(nome)),
                           {{"p", perfil}});
    }
    // Runs the steps on the modal dialog of type D that the action opens.
    template <class D>
    bool noModal(const std::function<void()>& abre, std::function<void(D*)> passos)
    {
        // The steps are registered before abre() runs, since a modal dialog keeps abre() from
        // returning until it closes. The result tells whether the dialog came up at all; without
        // checking it, expectations inside steps that never ran would go unnoticed.
        bool abriu = false;
        kvtest::quandoAbrir<D>(abriu, std::move(passos));
        abre();
        return abriu;
    }

    // Ids of the functions made in SetUp; the last one belongs to the twin company.
    int vendedor = 0, gerente = 0, caixa = 0, funcaoGemea = 0;
    // These do not own the windows: TearDown, or the test itself, deletes them.
    QPointer<TfrmPerfilIdealFuncao> lista;
    QPointer<TfrmPerfilIdealFuncaoDetalheCliente> detalhe;
};

// With nothing to validate the list starts on the approved view. It is opened twice: first with no
// profile to show at all, then with one approved and one rejected, to see how the commands follow
// the content of each view.
TEST_F(PerfilIdealTest, SemPerfilAbertoAbreEmAprovadosComOsComandosDaParte)
{
    // Nothing of this company to validate: open profiles exist only in the twin company, or
    // are not released yet.
    criaPerfilIdeal(gemea, funcaoGemea);
    // Open and of the right company, so PermitirValidar = 0 is the one thing that keeps it out of
    // the list.
    criaPerfilIdeal(empresa, caixa, {{"PermitirValidar", 0}});
    abreLista();
    EXPECT_TRUE(lista->rdgSelecionar->button(int(VisaoPerfilIdeal::Aprovados))->isChecked());
    EXPECT_TRUE(funcoesListadas().isEmpty());
    EXPECT_FALSE(lista->actConfirmar->isEnabled());
    EXPECT_FALSE(lista->actVisualizar->isEnabled());
    // The second round needs a new window, as the starting view is chosen on opening.
    delete lista.data();

    // ValidadoCliente says whether there is an answer and AprovadoCliente which one: 1 and 1 is
    // approved, 1 and 0 is rejected. The twin company's approved profile below would add a second
    // name to the list if it leaked in.
    const int aprovado = criaPerfilIdeal(empresa, vendedor, {{"ValidadoCliente", 1}, {"AprovadoCliente", 1},
                                                             {"ObsParaCliente", QStringLiteral("Revisado em março")}});
    criaPerfilIdeal(empresa, gerente, {{"ValidadoCliente", 1}, {"AprovadoCliente", 0}});
    criaPerfilIdeal(gemea, funcaoGemea, {{"ValidadoCliente", 1}, {"AprovadoCliente", 1}});
    abreLista();
    EXPECT_TRUE(lista->rdgSelecionar->button(int(VisaoPerfilIdeal::Aprovados))->isChecked());
    EXPECT_EQ(funcoesListadas(), QStringList{QStringLiteral("Vendedor")});
    EXPECT_EQ(lista->grdPerfilIdeal->model()->index(0, 0).data().toString(), QStringLiteral("Comercial"));
    // The note comes from ObsParaCliente of the current row, here the only one.
    EXPECT_EQ(lista->memObservacao->toPlainText(), QStringLiteral("Revisado em março"));
    EXPECT_FALSE(lista->actConfirmar->isEnabled());
    EXPECT_TRUE(lista->actVisualizar->isEnabled());
    EXPECT_TRUE(lista->actVisualizar->isVisible());

    QTest::mouseClick(lista->rdgSelecionar->button(int(VisaoPerfilIdeal::Reprovados)), Qt::LeftButton);
    EXPECT_EQ(funcoesListadas(), QStringList{QStringLiteral("Gerente")});
    EXPECT_TRUE(lista->actVisualizar->isEnabled());
    QTest::mouseClick(lista->rdgSelecionar->button(int(VisaoPerfilIdeal::Abertos)), Qt::LeftButton);
    // The unreleased profile of Caixa is still in the table, so the empty view shows that the
    // release flag is applied here too and not just when choosing the starting view.
    EXPECT_TRUE(funcoesListadas().isEmpty());
    EXPECT_FALSE(lista->actConfirmar->isEnabled());
    EXPECT_FALSE(lista->actVisualizar->isEnabled());
    (void)aprovado;
}

// One open profile is enough for the list to start on the open view. The test then approves one of
// two through the modal detail and follows it from one view to the other.
TEST_F(PerfilIdealTest, AbertosPrimeiroEAValidacaoOsLevaParaAprovados)
{
    const int aberto = criaPerfilIdeal(empresa, vendedor);
    criaPerfilIdeal(empresa, gerente, {{"ValidadoCliente", QVariant()}});   // never validated: a null flag is open
    criaPerfilIdeal(gemea, funcaoGemea);
    abreLista();
    EXPECT_TRUE(lista->rdgSelecionar->button(int(VisaoPerfilIdeal::Abertos))->isChecked());
    // Vendedor was created first, as function and as profile, so this order is not the order of
    // insertion.
    EXPECT_EQ(funcoesListadas(), (QStringList{QStringLiteral("Gerente"), QStringLiteral("Vendedor")}));
    EXPECT_TRUE(lista->actConfirmar->isEnabled());
    EXPECT_FALSE(lista->actVisualizar->isEnabled());
    // The view command is not reached by a double click while it is disabled.
    lista->cdsAreaAtividadePerfilIdeal.locate(QStringLiteral("AreaAtividadePerfilIdealID"), aberto);

    MensagemScript mensagens;
    // The command works on the current row, which the locate above moved to Vendedor; without it
    // the first row, Gerente, could be the one validated.
    const bool abriu = noModal<TfrmPerfilIdealFuncaoDetalheCliente>(
        [&] { lista->actConfirmar->trigger(); },
        [](TfrmPerfilIdealFuncaoDetalheCliente* d) {
            EXPECT_EQ(d->vModo, ModoDetalhePerfilIdeal::Validacao);
            // The observation stays empty, which an approval allows.
            d->rdnDeAcordo->setChecked(true);
            QTest::mouseClick(d->btnSalvar, Qt::LeftButton);
        });
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(mensagens.vazio());
    EXPECT_EQ(coluna(aberto, "ValidadoCliente").toInt(), 1);
    // Still on "Abertos": the validated profile left it.
    EXPECT_EQ(funcoesListadas(), QStringList{QStringLiteral("Gerente")});
    // Each change of view filters again, so the profile that left the open view turns up here with
    // no need to reopen the window.
    QTest::mouseClick(lista->rdgSelecionar->button(int(VisaoPerfilIdeal::Aprovados)), Qt::LeftButton);
    EXPECT_EQ(funcoesListadas(), QStringList{QStringLiteral("Vendedor")});
}

// First checks the rule for word, code and picture on its own, then the same rule through the
// detail window, and last the description dialog that uses the resulting code.
TEST_F(PerfilIdealTest, FatoresComPalavraFiguraECodigo)
{
    // One input pair with the word, signed code and picture it must give.
    struct Caso {
        QVariant pos, neg;
        const char* palavra;
        const char* codigo;
        FatorMostrado::Figura figura;
    };
    // The positive text wins unless it is null, empty or only spaces; then the negative one is
    // used and the sign turns to minus. So three spaces with "Opcional" give "Opcional" and "-A".
    // The chosen text is kept as stored: "Fundamental " keeps its trailing space on screen yet
    // still earns the gold picture, while lower-case "fundamental" earns none.
    const Caso casos[] = {
        {QString(), QStringLiteral("Preferencial"), "Preferencial", "-A", FatorMostrado::Figura::Prata},
        {QVariant(), QStringLiteral("Fundamental"), "Fundamental", "-A", FatorMostrado::Figura::Ouro},
        {QStringLiteral("Fundamental "), QStringLiteral("Preferencial"), "Fundamental ", "+A", FatorMostrado::Figura::Ouro},
        {QStringLiteral("   "), QStringLiteral("Opcional"), "Opcional", "-A", FatorMostrado::Figura::Nenhuma},
        {QStringLiteral("fundamental"), QVariant(), "fundamental", "+A", FatorMostrado::Figura::Nenhuma},   // case matters
    };
    for (const Caso& c : casos) {
        // The letter goes in as lower case and must come out as a capital in the code, because the
        // code is the key looked up in FatorPIF.
        const FatorMostrado f = MostraFator(u'a', c.pos, c.neg);
        EXPECT_EQ(f.Palavra, QString::fromUtf8(c.palavra));
        EXPECT_EQ(f.Codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(f.figura, c.figura) << c.palavra;
    }

    // Each factor takes another path: A has an empty positive text, C an empty negative one, R a
    // null positive one, and E has both filled, so its positive "Opcional" must hide the negative
    // "Fundamental".
    const int perfil = criaPerfilIdeal(empresa, vendedor,
                                       {{"ATipoPos", QString()}, {"ATipoNeg", QStringLiteral("Preferencial")},
                                        {"CTipoPos", QStringLiteral("Fundamental")}, {"CTipoNeg", QString()},
                                        {"ETipoPos", QStringLiteral("Opcional")}, {"ETipoNeg", QStringLiteral("Fundamental")},
                                        {"RTipoPos", QVariant()}, {"RTipoNeg", QStringLiteral("Fundamental")},
                                        {"ObsParaCliente", QStringLiteral("Nota dos analistas")}});
    abreDetalhe(perfil, ModoDetalhePerfilIdeal::Validacao);
    EXPECT_EQ(detalhe->findChild<QComboBox*>(QStringLiteral("cboAreaAtividade"))->currentText(), QStringLiteral("Vendedor"));
    EXPECT_EQ(detalhe->findChild<QComboBox*>(QStringLiteral("cboFamilia"))->currentText(), QStringLiteral("Comercial"));
    EXPECT_EQ(detalhe->tipoFator(u'A')->text(), QStringLiteral("Preferencial"));
    EXPECT_TRUE(detalhe->imagemFator(u'A')->isVisible());
    EXPECT_EQ(detalhe->imagemFator(u'A')->toolTip(), QStringLiteral("Fator Preferencial"));
    // Sign and letter together choose the description: A has only its negative text, hence "-A"; C
    // has its positive one, hence "+C".
    EXPECT_EQ(detalhe->FatorSelecionadoA, QStringLiteral("-A"));
    EXPECT_EQ(detalhe->imagemFator(u'C')->toolTip(), QStringLiteral("Fator Fundamental"));
    EXPECT_EQ(detalhe->FatorSelecionadoC, QStringLiteral("+C"));
    // An optional factor: no picture and no description.
    EXPECT_EQ(detalhe->tipoFator(u'E')->text(), QStringLiteral("Opcional"));
    EXPECT_FALSE(detalhe->imagemFator(u'E')->isVisible());
    EXPECT_FALSE(detalhe->botaoFator(u'E')->isEnabled());
    EXPECT_TRUE(detalhe->botaoFator(u'R')->isEnabled());
    EXPECT_EQ(detalhe->FatorSelecionadoR, QStringLiteral("-R"));

    // The description of "-A" from FatorPIF, under the heading with the shown word.
    db().insertReturningId(QStringLiteral("FatorPIF"), QStringLiteral("FatorPIFID"),
                           {{"Fator", QStringLiteral("-A")}, {"NomeFator", QStringLiteral("Cooperativo")},
                            {"Resumo", QStringLiteral("Prefere acompanhar a decisão do grupo.")},
                            {"Descritivo", QStringLiteral("Cauteloso, ouve antes de agir.")}});
    // A row for the opposite sign, so a lookup by letter alone could bring the wrong summary and
    // fail the check below.
    db().insertReturningId(QStringLiteral("FatorPIF"), QStringLiteral("FatorPIFID"),
                           {{"Fator", QStringLiteral("+A")}, {"Resumo", QStringLiteral("Outro lado")}});
    const bool abriu = noModal<TfrmPerfilIdealFuncaoDetalheFator>(
        [&] { QTest::mouseClick(detalhe->botaoFator(u'A'), Qt::LeftButton); },
        [](TfrmPerfilIdealFuncaoDetalheFator* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Detalhes do Fator A"));
            // The heading joins the factor's name with the word shown in the detail, not with
            // NomeFator from the table.
            EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblFator"))->text(), QStringLiteral("Ação    (Preferencial)"));
            EXPECT_EQ(f->Resumo(), QStringLiteral("Prefere acompanhar a decisão do grupo."));
            EXPECT_EQ(f->Descritivo(), QStringLiteral("Cauteloso, ouve antes de agir."));
        });
    EXPECT_TRUE(abriu);
    // No row for the factor: empty texts, no message.
    MensagemScript mensagens;
    noModal<TfrmPerfilIdealFuncaoDetalheFator>([&] { QTest::mouseClick(detalhe->botaoFator(u'R'), Qt::LeftButton); },
                                              [](TfrmPerfilIdealFuncaoDetalheFator* f) {
                                                  EXPECT_EQ(f->vFator, QStringLiteral("-R"));
                                                  EXPECT_TRUE(f->Resumo().isEmpty());
                                              });
    EXPECT_TRUE(mensagens.vazio());

    // An optional A: no picture, and its description cannot be opened.
    delete detalhe.data();
    // The code here is "+A", for which a FatorPIF row now exists. The button is therefore disabled
    // because of the word "Opcional", not for want of a description.
    abreDetalhe(criaPerfilIdeal(empresa, gerente, {{"ATipoPos", QStringLiteral("Opcional")}, {"ATipoNeg", QStringLiteral("Fundamental")}}),
                ModoDetalhePerfilIdeal::Validacao);
    EXPECT_EQ(detalhe->tipoFator(u'A')->text(), QStringLiteral("Opcional"));
    EXPECT_FALSE(detalhe->imagemFator(u'A')->isVisible());
    EXPECT_FALSE(detalhe->botaoFator(u'A')->isEnabled());
    EXPECT_EQ(detalhe->FatorSelecionadoA, QStringLiteral("+A"));
}

// Runs the same save over four answers. A refusal must keep the window open and the row untouched;
// an accepted one must close the window and record answer, user, time and text.
TEST_F(PerfilIdealTest, RegrasDaObservacaoAoValidar)
{
    // The saved time is compared to the second, so the server clock has to stand still.
    platform::sys::Clock::pinServer(QDateTime(QDate(2026, 3, 10), QTime(14, 5, 30)));
    // An answer with its typed observation and the outcome expected of the save.
    struct Caso {
        const char* nome;
        int escolha;          // -1 none, 0 approve, 1 reject
        QString observacao;
        const char16_t* recusa;   // the message of a refusal, or null
    };
    // Only a rejection needs a reason, and five spaces do not count as one. The last text mixes
    // quotes, a semicolon and a double dash, which must reach the column unchanged.
    const Caso casos[] = {
        {"sem escolha", -1, QString(), u"Para salvar é necessário uma Aprovação."},
        {"reprovar sem motivo", 1, QStringLiteral("     "), u"O Campo observação é obrigatorio"},
        {"aprovar sem observação", 0, QString(), nullptr},
        {"reprovar com aspas", 1, QStringLiteral("Não há 'liderança' d'equipe; \"urgente\" -- ok"), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new profile for each case, since a validated one cannot be validated again. The
        // observation starts as null so that the check after the save can tell an empty text that
        // was written from a column left alone.
        const int perfil = criaPerfilIdeal(empresa, vendedor, {{"ObsAprovadoCliente", QVariant()}});
        abreDetalhe(perfil, ModoDetalhePerfilIdeal::Validacao);
        if (c.escolha >= 0) {
            QTest::mouseClick(c.escolha == 0 ? detalhe->rdnDeAcordo : detalhe->rdnIncompativel, Qt::LeftButton);
            // Only the picture beside the chosen answer may show: for choice 0 that is
            // imgDeAcordo, for choice 1 imgIncompativel.
            EXPECT_EQ(detalhe->findChild<QLabel*>(QStringLiteral("imgDeAcordo"))->isVisible(), c.escolha == 0);
            EXPECT_EQ(detalhe->findChild<QLabel*>(QStringLiteral("imgIncompativel"))->isVisible(), c.escolha == 1);
        }
        detalhe->memObsCliente->setFocus();
        // Typed as keys and not set as text, so the characters pass through the field's own key
        // handling; the field needs the focus first.
        kvtest::digitaTeclas(detalhe->memObsCliente, c.observacao);
        // Created inside the loop so that the count of messages starts from zero in each case.
        MensagemScript mensagens;
        QTest::mouseClick(detalhe->btnSalvar, Qt::LeftButton);
        if (c.recusa) {
            ASSERT_EQ(mensagens.mostradas().size(), 1);
            // Only the start of the message is fixed here; the text may go on after it.
            EXPECT_TRUE(mensagens.ultima().texto.startsWith(QString::fromUtf16(c.recusa))) << mensagens.ultima().texto.toStdString();
            EXPECT_TRUE(detalhe->isVisible());
            // A refused save must not leave half an answer: neither the flag nor the user may be
            // written.
            EXPECT_EQ(coluna(perfil, "ValidadoCliente").toInt(), 0);
            EXPECT_TRUE(coluna(perfil, "UsuarioIDValidado").isNull());
        } else {
            EXPECT_TRUE(mensagens.vazio());
            EXPECT_FALSE(detalhe->isVisible());
            EXPECT_EQ(coluna(perfil, "ValidadoCliente").toInt(), 1);
            EXPECT_EQ(coluna(perfil, "AprovadoCliente").toInt(), c.escolha == 0 ? 1 : 0);
            EXPECT_EQ(coluna(perfil, "UsuarioIDValidado").toInt(), 41);
            EXPECT_EQ(platform::db::Database::toDateTime(coluna(perfil, "ValidadoNaData")),
                      QDateTime(QDate(2026, 3, 10), QTime(14, 5, 30)));
            const QVariant obs = coluna(perfil, "ObsAprovadoCliente");
            // In the approval without text the column started as null and must now hold an empty
            // string.
            EXPECT_FALSE(obs.isNull());
            EXPECT_EQ(obs.toString(), c.observacao);
        }
        // The next pass overwrites the pointer, so the window has to go now.
        delete detalhe.data();
    }
}

// Saving must look at the row's present state, not at the one loaded on opening. The second half
// covers a profile id that exists but belongs to the twin company.
TEST_F(PerfilIdealTest, ValidadoEnquantoAbertoNaoEGravadoDeNovo)
{
    const int perfil = criaPerfilIdeal(empresa, vendedor);
    // Opened before the update below, so the window still believes the profile is open.
    abreDetalhe(perfil, ModoDetalhePerfilIdeal::Validacao);
    // Another desktop rejected it meanwhile.
    db().execute(QStringLiteral("update AreaAtividadePerfilIdeal set ValidadoCliente = 1, AprovadoCliente = 0, "
                                "ObsAprovadoCliente = 'outro' where AreaAtividadePerfilIdealID = :p"),
                 {{"p", perfil}});
    detalhe->rdnDeAcordo->setChecked(true);
    MensagemScript mensagens;
    QTest::mouseClick(detalhe->btnSalvar, Qt::LeftButton);
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Aviso"));
    // The answer already stored wins: still rejected, with the other observation, although this
    // window chose approval.
    EXPECT_EQ(coluna(perfil, "AprovadoCliente").toInt(), 0);
    EXPECT_EQ(coluna(perfil, "ObsAprovadoCliente").toString(), QStringLiteral("outro"));

    // A profile of the twin company is not found, and cannot be saved.
    const int gemeo = criaPerfilIdeal(gemea, funcaoGemea);
    // Cleared before opening, because the message expected next appears while the window loads.
    mensagens.limpa();
    delete detalhe.data();
    abreDetalhe(gemeo, ModoDetalhePerfilIdeal::Validacao);
    EXPECT_FALSE(mensagens.vazio());
    EXPECT_FALSE(detalhe->btnSalvar->isEnabled());
    EXPECT_EQ(detalhe->findChild<QComboBox*>(QStringLiteral("cboAreaAtividade"))->count(), 0);
}

// In view mode the detail shows the stored answer with every input locked, and closing it changes
// nothing.
TEST_F(PerfilIdealTest, VisualizacaoMostraARespostaGravada)
{
    const int perfil = criaPerfilIdeal(empresa, vendedor, {{"ValidadoCliente", 1}, {"AprovadoCliente", 0},
                                                           {"ObsAprovadoCliente", QStringLiteral("Falta negociação.")}});
    // Option 2 is inserted before option 1, so finding "opção - 1" in the first row below shows
    // that options are ordered by number and not by insertion.
    criaOpcao(perfil, 2, {1, 1, 1, 1});
    criaOpcao(perfil, 1, {2, 2, 2, 2});
    abreDetalhe(perfil, ModoDetalhePerfilIdeal::Visualizacao);
    EXPECT_EQ(detalhe->memObsCliente->toPlainText(), QStringLiteral("Falta negociação."));
    EXPECT_TRUE(detalhe->memObsCliente->isReadOnly());
    EXPECT_FALSE(detalhe->btnSalvar->isEnabled());
    EXPECT_EQ(detalhe->btnCancelar->text(), QStringLiteral("&Fechar"));
    // AprovadoCliente = 0 selects the rejecting button; both stay disabled, so the answer can be
    // read but not changed.
    EXPECT_TRUE(detalhe->rdnIncompativel->isChecked());
    EXPECT_FALSE(detalhe->rdnIncompativel->isEnabled());
    EXPECT_FALSE(detalhe->rdnDeAcordo->isEnabled());
    EXPECT_EQ(detalhe->cdsPerfilIdealCargo.value(0, detalhe->cdsPerfilIdealCargo.fieldIndex(QStringLiteral("calcOpcao"))).toString(),
              QStringLiteral("Perfil ideal opção - 1"));
    // Escape must close the window without running the save.
    QTest::keyClick(detalhe, Qt::Key_Escape);
    EXPECT_FALSE(detalhe->isVisible());
    EXPECT_EQ(coluna(perfil, "ObsAprovadoCliente").toString(), QStringLiteral("Falta negociação."));
}

// Follows one rich-text report from the option's column to the dialog, the preview and the text of
// the written PDF.
TEST_F(PerfilIdealTest, RelatorioDaOpcaoEmRtfNaTelaENoPdf)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\pard\\fs20 Perfil de {\\b negocia\\'e7\\'e3o} e "
        "comunica\\u231?\\u227?o\\par Segundo par\\'e1grafo do relat\\'f3rio.\\par}");
    const int perfil = criaPerfilIdeal(empresa, vendedor);
    criaOpcao(perfil, 1, {2, 2, 2, 2}, rtf);
    abreDetalhe(perfil, ModoDetalhePerfilIdeal::Validacao);
    const bool abriu = noModal<TfrmPerfilIdealFuncaoDetalheRelatorio>(
        [&] { QTest::mouseClick(detalhe->findChild<QPushButton*>(QStringLiteral("btnVerRelatorio")), Qt::LeftButton); },
        [](TfrmPerfilIdealFuncaoDetalheRelatorio* r) {
            EXPECT_EQ(r->windowTitle(), QStringLiteral("Relatorio Perfil ideal opção - 1"));
            EXPECT_EQ(r->findChild<QLabel*>(QStringLiteral("lblFuncao"))->text(), QStringLiteral("Vendedor"));
            // Each \par becomes a line break, the last one included, hence the final "\n".
            EXPECT_EQ(r->documento().toPlainText(),
                      QStringLiteral("Perfil de negociação e comunicação\nSegundo parágrafo do relatório.\n"));
            EXPECT_EQ(r->calcTitulo(), QStringLiteral("Função: Vendedor - Opção 1"));
            // Qt delivers a shortcut only to the active window, so the dialog is made active
            // before Ctrl+P.
            QApplication::setActiveWindow(r);
            QTest::keyClick(r, Qt::Key_P, Qt::ControlModifier);
            // Stops these steps before the null preview would be used; it leaves the lambda only,
            // not the test.
            ASSERT_NE(r->previa(), nullptr);
            EXPECT_EQ(r->previa()->windowTitle(), QStringLiteral("Visualizar"));
            QTemporaryDir pasta;
            const QString pdf = pasta.filePath(QStringLiteral("pif.pdf"));
            r->previa()->document().writePdf(pdf);
            // The pages are joined, so the checks hold wherever the page breaks fall. The
            // temporary folder and the PDF vanish when the lambda ends.
            const QString texto = kvtest::pdfPages(pdf).join(QLatin1Char('\n'));
            EXPECT_TRUE(texto.contains(QStringLiteral("Relatório do Perfil Ideal da Função"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("Função: Vendedor - Opção 1"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("negociação"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("comunicação"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("Segundo parágrafo do relatório."))) << texto.toStdString();
            r->previa()->close();
        });
    EXPECT_TRUE(abriu);
}

// The report opened from the detail must cover the function of that profile alone, in its full
// form.
TEST_F(PerfilIdealTest, RelatorioDeCHRDaPropriaFuncao)
{
    // An expected result of the function, whose text can reach the page only if the report
    // includes that section.
    db().execute(QStringLiteral("insert into AreaAtividadeResultadoE (AreaAtividadeID, ResultadoEsperado) values (:a, 'Metas da equipe')"),
                 {{"a", gerente}});
    abreDetalhe(criaPerfilIdeal(empresa, gerente), ModoDetalhePerfilIdeal::Validacao);
    ASSERT_TRUE(detalhe->btnGerarRelatorioCHR->isEnabled());
    MensagemScript mensagens;   // the company's missing logo may be told
    QTest::mouseClick(detalhe->btnGerarRelatorioCHR, Qt::LeftButton);
    // The preview is a window of its own, so it is looked for by type among the visible top-level
    // widgets.
    QPointer<platform::report::PreviewWindow> previa;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<platform::report::PreviewWindow*>(w); p && p->isVisible())
            previa = p;
    ASSERT_TRUE(previa);
    // The profile's own function, not the first of some list.
    const QString texto = previa->document().pageText(0);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Função"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Gerente"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Metas da equipe"))) << texto.toStdString();   // the full report
    // Vendedor and Caixa exist in the same company, so their absence shows the report was limited
    // to one function.
    EXPECT_FALSE(texto.contains(QStringLiteral("Vendedor"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Caixa"))) << texto.toStdString();
    // TearDown does not know this window. Left open, it would be found by the next test that
    // searches the top-level widgets for a preview.
    delete previa.data();
}

// The function report passes its access gate: at level 0 on it the box says so and
// nothing prints.
TEST_F(PerfilIdealTest, RelatorioDeCHRSemAcessoNaoImprime)
{
    // The button stays enabled without access; the refusal comes on the click.
    abreDetalhe(criaPerfilIdeal(empresa, gerente), ModoDetalhePerfilIdeal::Validacao);
    ASSERT_TRUE(detalhe->btnGerarRelatorioCHR->isEnabled());
    // The group changes only once the detail is open, so the missing access affects the report and
    // not the opening of the detail.
    dm->GrupoAcessoID = kvtest::GrupoSemAcessoAo(db(), empresa, QStringLiteral("frmRelatorioFuncaoCHA"));
    MensagemScript mensagens;
    QTest::mouseClick(detalhe->btnGerarRelatorioCHR, Qt::LeftButton);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<platform::report::PreviewWindow*>(w) && w->isVisible());
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Nível de acesso insuficiente."));
}

// A group with level 1 hides the confirming command instead of just disabling it, while the
// viewing one stays visible.
TEST_F(PerfilIdealTest, NivelDeConsultaEscondeAConfirmacaoNuncaAVisualizacao)
{
    const int grupo = int(db().insertReturningId(QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"),
                                                 {{"EmpresaID", empresa}, {"Grupo", QStringLiteral("Consulta")}}));
    db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, 1023, 1)"),
                 {{"g", grupo}});
    // Set before the list opens, so the window is built under this group.
    dm->GrupoAcessoID = grupo;
    // With an open profile present the confirming command would normally be enabled, so its
    // absence comes from the access level and not from an empty list.
    criaPerfilIdeal(empresa, vendedor);
    abreLista();
    EXPECT_FALSE(lista->actConfirmar->isVisible());
    EXPECT_TRUE(lista->actVisualizar->isVisible());
}

} // namespace
