// Access rights applied to a form: levels of the form item by action tag, datasets and
// tagged buttons; on-off items by object name and kind; the first visible tab.
#include "support/AcessoLogin.h"

#include "core/acesso/uAcesso.h"
#include "core/uRegistro.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using platform::db::DataSet;

namespace {

// A small editing form with one thing of each kind the routine handles.
class FormTeste : public QWidget {
public:
    // The object names given here are the keys the access items refer to, so renaming one breaks
    // the tests that insert items for it. Children get the form, or a widget inside it, as parent
    // and are released with it.
    FormTeste()
    {
        setObjectName(QStringLiteral("frmTesteAcesso"));
        const struct {
            const char* nome;
            int tag; // -1: no tag
        } acoes[] = {{"actNovo", 1}, {"actSalvar", 2}, {"actCancelar", 3}, {"actExcluir", 4},
                     {"actImportar", 5}, {"actFechar", 0}, {"actAjuda", -1}};
        for (const auto& a : acoes) {
            auto* acao = new QAction(QString::fromLatin1(a.nome), this);
            acao->setObjectName(QString::fromLatin1(a.nome));
            // Tag 0 and no tag are kept as two cases: actFechar carries the property with value 0,
            // while actAjuda never gets the property. The form levels hide neither of them.
            if (a.tag >= 0)
                acao->setProperty("tag", a.tag);
        }
        cds = new DataSet(this);
        cds->setObjectName(QStringLiteral("cdsTeste"));
        cds->addField(QStringLiteral("Nome"), platform::db::FieldType::String, 50);
        cds->createDataSet();

        auto* layout = new QVBoxLayout(this);
        btnNovo = botao("btnNovo", 1, layout);
        btnSalvar = botao("btnSalvar", 2, layout);
        pgc = new QTabWidget(this);
        pgc->setObjectName(QStringLiteral("pgcTeste"));
        // The order fixes the tab indexes the tests use: tsLista is 0, tsDetalhes is 1 and tsExtra
        // is 2.
        for (const char* nome : {"tsLista", "tsDetalhes", "tsExtra"}) {
            auto* pagina = new QWidget;
            pagina->setObjectName(QString::fromLatin1(nome));
            pgc->addTab(pagina, QString::fromLatin1(nome));
        }
        layout->addWidget(pgc);
        spd = new QToolButton(this);
        spd->setObjectName(QStringLiteral("spdImprimir"));
        layout->addWidget(spd);
        for (const char* nome : {"gbSalario", "gbOutro", "gbTipoErrado"}) {
            auto* g = new QGroupBox(this);
            g->setObjectName(QString::fromLatin1(nome));
            layout->addWidget(g);
        }
    }

    // Answers null for a name the constructor did not create, and the tests use the result without
    // a check, so a new name must first be added to the table above.
    QAction* acao(const char* nome) const { return findChild<QAction*>(QString::fromLatin1(nome)); }
    QGroupBox* grupo(const char* nome) const { return findChild<QGroupBox*>(QString::fromLatin1(nome)); }

    DataSet* cds = nullptr;
    QPushButton* btnNovo = nullptr;
    QPushButton* btnSalvar = nullptr;
    QTabWidget* pgc = nullptr;
    QToolButton* spd = nullptr;

private:
    QPushButton* botao(const char* nome, int tag, QVBoxLayout* layout)
    {
        auto* b = new QPushButton(QString::fromLatin1(nome), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setProperty("tag", tag);
        layout->addWidget(b);
        return b;
    }
};

// A form of the registry, as the gate sees it: object name from its class name.
class TfrmPortaoTeste : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPortaoTeste(QWidget* dono, int opcao = 0) : QDialog(dono), opcao(opcao)
    {
        // Set by hand to the class name without its leading T, the same name the gate derives
        // through NomeFormulario; the route test compares that result with this text.
        setObjectName(QStringLiteral("frmPortaoTeste"));
        ++criados;
    }
    int opcao;
    // Counts constructions over the whole run, not per test, so a test that reads it sets it to
    // zero first. It shows whether a refused form was built at all, which a null result alone
    // cannot tell.
    static inline int criados = 0;
};

} // namespace

// Gives each test a company and an access group for the session, and helpers that write catalogue
// items with that group's level on them. A test inserts its items first and then applies the
// access to a form, as the levels are read from the database.
class Acesso : public kvtest::AcessoLoginTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the data module and the database used below are its
        // work; the company follows, since the group is created for its id.
        AcessoLoginTest::SetUp();
        m_dm->EmpresaID = criaEmpresa(QStringLiteral("Horizonte"));
        m_dm->GrupoAcessoID = criaGrupo(m_dm->EmpresaID);
    }

    // An item of the catalogue and the session group's level on it.
    void item(const QString& nome, const QString& formularioPai, const QString& nomeFormPai, bool campoLogico,
              const QString& tipo, int nivel, const QString& tipoSys = QStringLiteral("T"))
    {
        // The two form columns tell the item kinds apart, so an empty name is stored as null and
        // not as an empty text. The new id is then used for the row that holds the group's level.
        const qint64 id = db().insertReturningId(
            QStringLiteral("Item"), QStringLiteral("ItemID"),
            {{"Nome", nome},
             {"FormularioPai", formularioPai.isEmpty() ? QVariant() : QVariant(formularioPai)},
             {"NomeFormPai", nomeFormPai.isEmpty() ? QVariant() : QVariant(nomeFormPai)},
             {"CampoLogico", campoLogico ? 1 : 0},
             {"Tipo", tipo},
             {"TipoSys", tipoSys}});
        nivelDoGrupo(id, nivel);
    }

    void nivelDoGrupo(qint64 itemId, int nivel)
    {
        // Takes the session group at the moment of the call. A test that changes GrupoAcessoID
        // later leaves this row with the former group.
        db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, :i, :n)"),
                     {{"g", m_dm->GrupoAcessoID}, {"i", itemId}, {"n", nivel}});
    }

    // A form-level item: the form is named in FormularioPai and CampoLogico is 0, so the level
    // from 0 to 4 grades the whole form.
    void formulario(int nivel) { item(QStringLiteral("Teste"), QStringLiteral("frmTesteAcesso"), {}, false, {}, nivel); }
    void ligaDesliga(const QString& nome, const QString& tipo, int nivel)
    {
        // An on-off item: the object is named in Nome and its form in NomeFormPai, with
        // CampoLogico 1. Level 0 hides the object and level 1 leaves it.
        item(nome, {}, QStringLiteral("frmTesteAcesso"), true, tipo, nivel);
    }
};

TEST_F(Acesso, FormLevelsHideActionsByTagAndRestrictDatasetsAndButtons)
{
    // The levels do not simply follow the tag numbers. Level 2 hides tags 4 and 5, but level 3
    // hides only tag 4, so actImportar (tag 5) comes back one level before actExcluir (tag 4).
    // Levels 0 and 1 hide every tag from 1 to 5.
    const struct {
        int nivel;
        QStringList ocultas;
        bool somenteLeitura;
        bool edicaoAutomatica;
        bool btnNovoVisivel;
        bool nada = false; // level 0: nothing usable, whatever route made the form
    } casos[] = {
        {0, {"actNovo", "actSalvar", "actCancelar", "actExcluir", "actImportar"}, true, true, false, true},
        {1, {"actNovo", "actSalvar", "actCancelar", "actExcluir", "actImportar"}, true, true, false},
        {2, {"actExcluir", "actImportar"}, false, false, false},
        {3, {"actExcluir"}, false, true, true},
        {4, {}, false, true, true},
    };
    for (const auto& c : casos) {
        // Clears the levels of the previous round. Its catalogue items remain, but without a level
        // for the group they no longer count, so only the level inserted next decides.
        db().execute(QStringLiteral("delete from GrupoAcessoItem"));
        formulario(c.nivel);
        // A form item of another letter case is another form's.
        item(QStringLiteral("Outro"), QStringLiteral("FRMTESTEACESSO"), {}, false, {}, 1);
        FormTeste form;
        AplicaAcessoFormulario(&form);
        for (const char* nome : {"actNovo", "actSalvar", "actCancelar", "actExcluir", "actImportar", "actFechar", "actAjuda"}) {
            const bool oculta = c.ocultas.contains(QString::fromLatin1(nome));
            EXPECT_EQ(form.acao(nome)->isVisible(), !oculta) << "nível " << c.nivel << " " << nome;
            // Level 0 differs from level 1 here: actFechar and actAjuda stay visible but are
            // disabled, and the kSemAcesso property marks them too, although they are not in the
            // hidden list.
            EXPECT_EQ(form.acao(nome)->isEnabled(), !oculta && !c.nada) << "nível " << c.nivel << " " << nome;
            EXPECT_EQ(form.acao(nome)->property(kSemAcesso).toBool(), oculta || c.nada) << "nível " << c.nivel << " " << nome;
        }
        for (QWidget* parte : std::initializer_list<QWidget*>{form.btnSalvar, form.pgc, form.spd, form.grupo("gbOutro")})
            EXPECT_EQ(parte->isEnabled(), !c.nada) << "nível " << c.nivel << " " << parte->objectName().toStdString();
        EXPECT_EQ(form.cds->readOnly(), c.somenteLeitura) << c.nivel;
        EXPECT_EQ(form.cds->autoEdit(), c.edicaoAutomatica) << c.nivel;
        // The form is never shown, so isVisible would be false for every child widget; isHidden
        // tells only whether the widget itself was hidden.
        EXPECT_EQ(!form.btnNovo->isHidden(), c.btnNovoVisivel) << c.nivel;
        // Only the button for new records follows the level. At level 1 actSalvar is hidden, yet
        // btnSalvar with the same tag 2 remains.
        EXPECT_FALSE(form.btnSalvar->isHidden()) << c.nivel;
    }
}

TEST_F(Acesso, AReadOnlyFormRefusesEdits)
{
    formulario(1);
    FormTeste form;
    AplicaAcessoFormulario(&form);
    // Level 1 makes the dataset read-only, and the refusal comes as an exception from the dataset
    // itself, so it holds even when no action or button is involved.
    EXPECT_ANY_THROW(form.cds->append());
}

TEST_F(Acesso, OnOffItemsAtLevelZeroHideWhatTheyNameByKind)
{
    // No form item: the actions stay, the on-off items still apply.
    ligaDesliga(QStringLiteral("ACTFECHAR"), QStringLiteral("Action"), 0);
    ligaDesliga(QStringLiteral("tsLista"), QStringLiteral("Tab"), 0);
    ligaDesliga(QStringLiteral("spdImprimir"), QStringLiteral("Speed"), 0);
    ligaDesliga(QStringLiteral("gbOutro"), QStringLiteral("GroupBox"), 0);
    // The counterpart of the line before: same kind of object, level 1, so it must stay visible.
    ligaDesliga(QStringLiteral("gbSalario"), QStringLiteral("GroupBox"), 1);
    // Names the form lacks, objects of another kind than the item says, kinds unknown.
    ligaDesliga(QStringLiteral("tsNaoExiste"), QStringLiteral("Tab"), 0);
    // The object exists but is a group box while the item says Tab; name and kind must both fit
    // before anything is hidden.
    ligaDesliga(QStringLiteral("gbTipoErrado"), QStringLiteral("Tab"), 0);
    ligaDesliga(QStringLiteral("btnSalvar"), QStringLiteral("Action"), 0);
    ligaDesliga(QStringLiteral("actAjuda"), QStringLiteral("Regra"), 0);

    FormTeste form;
    AplicaAcessoFormulario(&form);

    // The item was stored as ACTFECHAR, so on-off items find their object in any letter case,
    // unlike the form name of a form-level item.
    EXPECT_FALSE(form.acao("actFechar")->isVisible());
    // Hidden, not disabled: shown again, it works.
    form.acao("actFechar")->setVisible(true);
    EXPECT_TRUE(form.acao("actFechar")->isEnabled());
    EXPECT_FALSE(form.pgc->isTabVisible(0));
    // Page 0 is hidden, so the first visible page is index 1.
    EXPECT_EQ(form.pgc->currentWidget()->objectName(), QStringLiteral("tsDetalhes"));
    EXPECT_TRUE(form.spd->isHidden());
    EXPECT_TRUE(form.grupo("gbOutro")->isHidden());
    EXPECT_FALSE(form.grupo("gbSalario")->isHidden());
    EXPECT_FALSE(form.grupo("gbTipoErrado")->isHidden());
    EXPECT_FALSE(form.btnSalvar->isHidden());
    EXPECT_TRUE(form.acao("actAjuda")->isVisible());
    for (const char* nome : {"actNovo", "actSalvar", "actExcluir", "actImportar"})
        EXPECT_TRUE(form.acao(nome)->isVisible()) << nome;
    EXPECT_FALSE(form.cds->readOnly());
}

TEST_F(Acesso, EveryTabWidgetShowsItsFirstVisibleTab)
{
    // Names no tab of the form, so nothing gets hidden and the move from page 2 to page 0 below is
    // the work of the routine itself.
    ligaDesliga(QStringLiteral("tsNaoExiste"), QStringLiteral("Tab"), 0);
    FormTeste form;
    form.pgc->setCurrentIndex(2);
    AplicaAcessoFormulario(&form);
    EXPECT_EQ(form.pgc->currentIndex(), 0);

    // With every tab hidden the page stays where it was.
    FormTeste semAbas;
    for (int i = 0; i < 3; ++i)
        semAbas.pgc->setTabVisible(i, false);
    // Read after the tabs are hidden, because hiding a tab can by itself change the current index.
    const int atual = semAbas.pgc->currentIndex();
    AplicaAcessoFormulario(&semAbas);
    EXPECT_EQ(semAbas.pgc->currentIndex(), atual);
}

TEST_F(Acesso, AnotherGroupsLevelsDoNotApply)
{
    formulario(1);
    // The level 1 row was written for the first group. From here the session belongs to a group
    // with no rows, and a form without a level keeps all its actions.
    m_dm->GrupoAcessoID = criaGrupo(m_dm->EmpresaID, QStringLiteral("Outro"));
    FormTeste form;
    AplicaAcessoFormulario(&form);
    EXPECT_TRUE(form.acao("actNovo")->isVisible());
    EXPECT_FALSE(form.cds->readOnly());
}

TEST_F(Acesso, SelectionModuleItemShowsOrHidesItsAction)
{
    // This item is looked up and not inserted: it must already be in the catalogue with TipoSys P,
    // whereas the items the helper creates have T. The assertion stops the test if it is absent.
    const qint64 itemP = db().scalar(QStringLiteral("select ItemID from Item where Nome = 'actProcessoSelecaoCandidato' "
                                                    "and TipoSys = 'P'")).toLongLong();
    ASSERT_GT(itemP, 0);
    const auto aplica = [](QAction* acao) {
        QWidget form;
        form.setObjectName(QStringLiteral("frmProcessoSelecaoAddCandidato"));
        acao->setParent(&form);
        AplicaAcessoAcoes(&form, QStringLiteral("actProcessoSelecaoCandidato"));
        const bool visivel = acao->isVisible() && acao->isEnabled();
        // Detaches the action before the temporary form goes out of scope. The form would
        // otherwise delete its child, and this one lives on the stack of the test.
        acao->setParent(nullptr);
        return visivel;
    };
    QAction acao;
    acao.setObjectName(QStringLiteral("actProcessoSelecaoCandidato"));
    EXPECT_TRUE(aplica(&acao)); // no row for the group: as the form left it

    nivelDoGrupo(itemP, 0);
    EXPECT_FALSE(aplica(&acao));
    EXPECT_FALSE(acao.isVisible());

    // The action is still hidden from the level 0 step, so the next check proves that level 1
    // shows it again and does not merely leave it alone.
    db().execute(QStringLiteral("update GrupoAcessoItem set NivelAcesso = 1 where ItemID = :i"), {{"i", itemP}});
    EXPECT_TRUE(aplica(&acao));
    EXPECT_FALSE(m_dm->cdsGrupoAcessoItemVerificacao.isOpen());
}

// A dialog registered for forms of other subsystems: made with the caller's named values
// (any letter case in its name), shown and released by MostraDialogo; nothing registered
// makes nothing. A frame is made with its values and no gate (its host passed its own).
TEST_F(Acesso, RegisteredDialogAndFrameTakeTheCallersValues)
{
    RegistraDialogo(QStringLiteral("TfrmPortaoTeste"), [](QWidget* dono, const ArgumentosDialogo& a) -> QDialog* {
        return new TfrmPortaoTeste(dono, a.value(QStringLiteral("opcao")).toInt());
    });
    // Registered as TfrmPortaoTeste and asked for in lower case: the registry ignores letter case.
    EXPECT_TRUE(DialogoRegistrado(QStringLiteral("tfrmportaoteste")));
    EXPECT_FALSE(DialogoRegistrado(QStringLiteral("TfrmNaoRegistrado")));
    QWidget dono;
    // Has both a parent and a unique_ptr. Declared after the parent, it is destroyed first and
    // removes itself from the parent's children, so it is deleted once.
    const std::unique_ptr<QDialog> feito(CriaDialogo(QStringLiteral("tfrmPortaoTeste"), &dono, {{QStringLiteral("opcao"), 42}}));
    ASSERT_TRUE(feito);
    EXPECT_EQ(static_cast<TfrmPortaoTeste*>(feito.get())->opcao, 42);
    EXPECT_EQ(feito->parentWidget(), &dono);
    EXPECT_EQ(CriaDialogo(QStringLiteral("TfrmNaoRegistrado"), &dono), nullptr);
    EXPECT_FALSE(MostraDialogo(QStringLiteral("TfrmNaoRegistrado"), &dono));

    QPointer<QDialog> mostrado;
    // Must be queued before MostraDialogo, which does not return until the dialog closes. The
    // timer fires inside the dialog's own event loop, notes the dialog and accepts it; without it
    // the test would wait forever.
    QTimer::singleShot(0, [&mostrado] {
        mostrado = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (mostrado)
            mostrado->accept();
    });
    EXPECT_TRUE(MostraDialogo(QStringLiteral("TfrmPortaoTeste"), nullptr, {{QStringLiteral("opcao"), 1}}));
    EXPECT_TRUE(mostrado.isNull()); // shown, then released

    // A frame: level 0 on an item of its name does not stop it.
    item(QStringLiteral("Quadro"), QStringLiteral("fraQuadroTeste"), {}, false, {}, 0);
    RegistraQuadro(QStringLiteral("TfraQuadroTeste"), [](QWidget* pai, const ArgumentosDialogo& a) -> QWidget* {
        auto* q = new QLabel(a.value(QStringLiteral("Texto")).toString(), pai);
        q->setObjectName(QStringLiteral("fraQuadroTeste"));
        return q;
    });
    // Catches the messages, so a refusal by the gate would be seen here; the frame must be made
    // without one.
    platform::ui::MensagemScript script;
    QWidget pai;
    auto* quadro = qobject_cast<QLabel*>(CriaQuadro(QStringLiteral("TfraQuadroTeste"), &pai, {{QStringLiteral("Texto"), QStringLiteral("Critério")}}));
    ASSERT_TRUE(quadro);
    EXPECT_EQ(quadro->text(), QStringLiteral("Critério"));
    EXPECT_EQ(quadro->parentWidget(), &pai);
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(CriaQuadro(QStringLiteral("TfraNaoRegistrado"), &pai), nullptr);
}

// Every route that opens a registered form (its command, the dashboard's forms with a
// setting, a button of another form) passes one check of the user's level on it: level 0
// says "Nível de acesso insuficiente." and makes nothing; another level, no item or
// another group's level 0 open it.
TEST_F(Acesso, EveryRouteToARegisteredFormPassesTheUsersLevelOnItFirst)
{
    EXPECT_EQ(NomeFormulario<TfrmPortaoTeste>(), QStringLiteral("frmPortaoTeste"));
    RegistraFormulario<TfrmPortaoTeste>(QStringLiteral("actPortaoTeste"));
    RegistraFormularioComOpcao(QStringLiteral("TfrmPortaoTeste"),
                               [](QWidget* dono, int opcao) -> QDialog* { return new TfrmPortaoTeste(dono, opcao); });
    const FormularioRegistrado* comando = FormularioDoComando(QStringLiteral("actPortaoTeste"));
    ASSERT_TRUE(comando && comando->fabrica);
    EXPECT_EQ(comando->formulario, QStringLiteral("frmPortaoTeste"));
    const FabricaFormularioComOpcao* comOpcao = FormularioComOpcao(QStringLiteral("TfrmPortaoTeste"));
    ASSERT_TRUE(comOpcao);
    RegistraDialogo(QStringLiteral("TfrmPortaoTeste"), [](QWidget* dono, const ArgumentosDialogo& a) -> QDialog* {
        return new TfrmPortaoTeste(dono, a.value(QStringLiteral("opcao")).toInt());
    });
    // The same form through four routes, in this order: direct creation, the command, the factory
    // with a setting and the dialog with named values. The index appears in the trace of a
    // failure.
    const std::function<QDialog*()> rotas[] = {
        [] { return CriaFormulario<TfrmPortaoTeste>(nullptr, 7); },
        [comando] { return comando->fabrica(nullptr); },
        [comOpcao] { return (*comOpcao)(nullptr, 3); },
        [] { return CriaDialogo(QStringLiteral("TfrmPortaoTeste"), nullptr, {{QStringLiteral("opcao"), 5}}); },
    };

    const int outroGrupo = criaGrupo(m_dm->EmpresaID, QStringLiteral("Outro"));
    // An on-off item of kind Action that also names the form in FormularioPai. The gate goes by
    // that form name, so this item decides about the form even though CampoLogico is 1.
    const qint64 itemForm = db().insertReturningId(QStringLiteral("Item"), QStringLiteral("ItemID"),
                                                   {{"Nome", QStringLiteral("actPortaoTeste")},
                                                    {"FormularioPai", QStringLiteral("frmPortaoTeste")},
                                                    {"CampoLogico", 1}, {"Tipo", QStringLiteral("Action")},
                                                    {"TipoSys", QStringLiteral("T")}});
    // Leaves at most one level row for the item: the old one is deleted first, and an empty value
    // inserts nothing, which is the case of an item without a level.
    const auto nivel = [&](int grupo, std::optional<int> n) {
        db().execute(QStringLiteral("delete from GrupoAcessoItem where ItemID = :i"), {{"i", itemForm}});
        if (n)
            db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, :i, :n)"),
                         {{"g", grupo}, {"i", itemForm}, {"n", *n}});
    };
    const struct {
        const char* caso;
        int grupo;
        std::optional<int> nivel;
        bool abre;
    } casos[] = {
        {"sem nível para o item", m_dm->GrupoAcessoID, std::nullopt, true},
        {"nível 1", m_dm->GrupoAcessoID, 1, true},
        {"nível 4", m_dm->GrupoAcessoID, 4, true},
        {"nível 0", m_dm->GrupoAcessoID, 0, false},
        {"nível 0 de outro grupo", outroGrupo, 0, true},
    };
    for (const auto& c : casos) {
        nivel(c.grupo, c.nivel);
        for (size_t r = 0; r < std::size(rotas); ++r) {
            SCOPED_TRACE(testing::Message() << c.caso << ", rota " << r);
            platform::ui::MensagemScript script;
            // Reset for each route, or the count of an earlier route would be added to this one.
            TfrmPortaoTeste::criados = 0;
            const std::unique_ptr<QDialog> form(rotas[r]());
            EXPECT_EQ(form != nullptr, c.abre);
            // Zero on refusal shows that the level is checked before the constructor runs, so a
            // refused form has no side effects.
            EXPECT_EQ(TfrmPortaoTeste::criados, c.abre ? 1 : 0);
            if (c.abre) {
                EXPECT_TRUE(script.vazio());
            } else {
                // Stops here when the count is wrong, since the next lines read the last message
                // and need one to exist.
                ASSERT_EQ(script.mostradas().size(), 1);
                EXPECT_EQ(script.ultima().texto, QStringLiteral("Nível de acesso insuficiente."));
                EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
            }
        }
    }
    // The form-level item (not on-off) at level 0 refuses as well; the lowest ItemID decides.
    nivel(m_dm->GrupoAcessoID, std::nullopt);
    item(QStringLiteral("Portão"), QStringLiteral("frmPortaoTeste"), {}, false, {}, 0);
    // Two items now name this form. The earlier one lost its level row just above, so the 0 comes
    // from the item inserted last.
    EXPECT_EQ(NivelAcessoFormulario(QStringLiteral("frmPortaoTeste")), std::optional<int>(0));
    platform::ui::MensagemScript script;
    EXPECT_FALSE(PodeAbrirFormulario(QStringLiteral("frmPortaoTeste")));
    // Without a session nothing is known of levels: the form opens.
    m_dm->GrupoAcessoID = 0;
    // The level 0 row is still in the table; only the session group changed. The answer is empty
    // and not 0, because 0 would mean refusal.
    EXPECT_EQ(NivelAcessoFormulario(QStringLiteral("frmPortaoTeste")), std::nullopt);
}

// A dialog that belongs to a form follows that form's level, whatever its own item says;
// its on-off items are still its own.
TEST_F(Acesso, ADialogOfAFormFollowsThatFormsLevel)
{
    // The two levels are far apart on purpose: by its own level 4 the dialog would show every
    // action, by the parent's level 1 it hides tags 1 to 5. The checks below can pass only if the
    // parent's level wins.
    item(QStringLiteral("Pai"), QStringLiteral("frmPaiTeste"), {}, false, {}, 1);
    formulario(4);
    ligaDesliga(QStringLiteral("gbSalario"), QStringLiteral("GroupBox"), 0);
    FormTeste form;
    AplicaAcessoFormulario(&form, QStringLiteral("frmPaiTeste"));
    for (const char* nome : {"actNovo", "actSalvar", "actCancelar", "actExcluir", "actImportar"})
        EXPECT_FALSE(form.acao(nome)->isVisible()) << nome;
    EXPECT_TRUE(form.acao("actFechar")->isEnabled());
    EXPECT_TRUE(form.cds->readOnly());
    EXPECT_TRUE(form.grupo("gbSalario")->isHidden());
    // A parent form without an item for the group: nothing of the levels applies.
    FormTeste outro;
    AplicaAcessoFormulario(&outro, QStringLiteral("frmSemItem"));
    EXPECT_TRUE(outro.acao("actExcluir")->isVisible());
    EXPECT_FALSE(outro.cds->readOnly());
}

// The registry names every form it makes, by the object name its gate asks about; an
// observer of the gate hears each question and its answer.
TEST_F(Acesso, TheRegistryNamesItsFormsAndTheGateTellsItsObserver)
{
    RegistraFormulario<TfrmPortaoTeste>(QStringLiteral("actPortaoTeste"));
    // Factories that return null are enough here, as the test reads only the registered names and
    // never opens these forms.
    RegistraFormularioComOpcao(QStringLiteral("TfrmComOpcaoTeste"), [](QWidget*, int) -> QDialog* { return nullptr; });
    RegistraDialogo(QStringLiteral("TfrmDialogoTeste"), [](QWidget*, const ArgumentosDialogo&) -> QDialog* { return nullptr; });
    RegistraFormulario(QStringLiteral("actSemFormulario"), [](QWidget*) -> QDialog* { return nullptr; });
    RegistraPassoAposFechar(QStringLiteral("actSoPasso"), [] {});
    const QStringList nomes = FormulariosRegistrados();
    for (const char* nome : {"frmPortaoTeste", "frmComOpcaoTeste", "frmDialogoTeste"})
        EXPECT_TRUE(nomes.contains(QString::fromLatin1(nome))) << nome;
    // A command registered with a bare factory and one with only a closing step have no form name,
    // and neither may leave an empty entry in the list.
    EXPECT_FALSE(nomes.contains(QString()));
    // One entry per form, even where a form is registered as a command, with a setting and as a
    // dialog, as the route test does.
    EXPECT_EQ(nomes.count(QStringLiteral("frmPortaoTeste")), 1);

    item(QStringLiteral("Portão"), QStringLiteral("frmPortaoTeste"), {}, false, {}, 0);
    QList<std::pair<QString, bool>> ouvidas;
    const ObservadorPortao anterior = DefineObservadorPortao([&](const QString& f, bool abre) { ouvidas.append({f, abre}); });
    platform::ui::MensagemScript script;
    EXPECT_EQ(CriaFormulario<TfrmPortaoTeste>(nullptr), nullptr);
    EXPECT_TRUE(PodeAbrirFormulario(QStringLiteral("frmOutroTeste")));
    // The observer refers to a local list, so it must be taken out before the test ends; the
    // former observer goes back in its place.
    DefineObservadorPortao(anterior);
    // Both answers are heard in the order asked: level 0 gives false, and a form without any item
    // gives true. Only the refusal shows a message, hence the single one counted below.
    EXPECT_EQ(ouvidas, (QList<std::pair<QString, bool>>{{QStringLiteral("frmPortaoTeste"), false}, {QStringLiteral("frmOutroTeste"), true}}));
    EXPECT_EQ(script.mostradas().size(), 1);
}

#include "acesso_test.moc"
