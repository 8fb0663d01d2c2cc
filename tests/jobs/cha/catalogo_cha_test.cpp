// The knowledge and skill catalogue as a user meets it: groups, items on their two pages,
// searches, specialist items, the question before changing a saved row, the cursor on a
// new row found by its own key, the deletion guards in their order, access rights and the
// shared catalogue.
#include "CatalogoCHA.h"
#include "support/Interacao.h"

#include "core/uRegistro.h"
#include "employees/registro/ficha/uExcluiColaborador.h"
#include "jobs/RegistroCargos.h"
#include "platform/ui/Mensagem.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using kvtest::clicaAba;
using kvtest::coluna;
using platform::db::DataSet;
using platform::ui::MensagemScript;

// The empty class gives these cases a suite name of their own over the base fixture. CHACliente,
// which tests the person's wizard, derives from the same base, so a change to the base's rows or
// helpers reaches both suites.
class CatalogoCHA : public kvtest::CatalogoCHATest {};

namespace {

// Types into the grid cell being edited (accented letters included, which the key
// simulation does not know).
// Types into the cell being edited.
void digitaNaCelula(const QString& texto)
{
    // The cell is reached through the keyboard focus, so the command that opens its editor must
    // have run just before. ASSERT_TRUE leaves this helper alone: after a failure here the calling
    // test still goes on to its next line.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "no cell being edited";
    kvtest::digita(editor, texto);
}

} // namespace

// Goes the way the application does, from the command name through the registry to the factory,
// instead of constructing the form directly as the other cases do through abre.
TEST_F(CatalogoCHA, TheRibbonCommandOpensTheCompanysCatalogue)
{
    // Fills the registry; it must come before the lookup of actCHA, which is made in that
    // registry.
    RegistraCargos();
    const FormularioRegistrado* r = FormularioDoComando(QStringLiteral("actCHA"));
    ASSERT_TRUE(r && r->fabrica);
    // The factory hands back a raw pointer and the test becomes its owner. The reset further down
    // destroys the form at a known moment, which the last check depends on.
    std::unique_ptr<QDialog> f(r->fabrica(nullptr));
    auto* cha = qobject_cast<TfrmCHA*>(f.get());
    ASSERT_TRUE(cha);
    EXPECT_FALSE(cha->Admin());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Conhecimentos / Habilididades"));
    EXPECT_EQ(f->objectName(), QStringLiteral("frmCHA")) << "the name of its access item";
    // The global pointer follows the life of the form: set while it exists, null again once it is
    // destroyed. Code that reads frmCHA after closing has to expect null.
    EXPECT_EQ(frmCHA, cha);
    f.reset();
    EXPECT_FALSE(frmCHA);
}

// Follows one form through group, page and search without reopening it, so each step also checks
// that the lists are read again when the group, the page, the cursor or the search text changes.
TEST_F(CatalogoCHA, ListsTheCompanysGroupsAndAGroupsItemsByPageWithTheirSpecialists)
{
    MensagemScript script;
    auto f = abre();
    EXPECT_EQ(f->pgcCHA->currentWidget(), f->tabGrupos);
    // The whole list is compared, so a group of another company or of the shared catalogue turning
    // up here fails the case, and so does a change in the order by name.
    EXPECT_EQ(coluna(f->cdsGrupo, QStringLiteral("Nome")), (QStringList{"Comunicação", "Gestão", "Técnico"}));

    abreGrupo(*f, comunicacao);
    EXPECT_EQ(f->lblGrupo->text(), QStringLiteral("Comunicação"));
    EXPECT_EQ(f->pgcTipo->currentWidget(), f->tabConhecimentos);
    EXPECT_EQ(coluna(f->cdsGenerico, QStringLiteral("Descricao")), (QStringList{"Oratória", "Redação"}));
    // Moving the cursor is enough to change the detail: cdsEspecialista follows the current item,
    // and the box title takes that item's name.
    ASSERT_TRUE(f->cdsGenerico.locate(QStringLiteral("GenericoCHAID"), redacao));
    EXPECT_TRUE(f->gbEspecialista->isEnabled());
    EXPECT_EQ(f->gbEspecialista->title(), QStringLiteral("Conhecimento especialista de Redação:"));
    EXPECT_EQ(coluna(f->cdsEspecialista, QStringLiteral("Descricao")), (QStringList{"Redação oficial", "Redação técnica"}));
    // Oratória has no specialist items, so the rows of Redação must be gone after the move and not
    // linger from the item before.
    ASSERT_TRUE(f->cdsGenerico.locate(QStringLiteral("GenericoCHAID"), oratoria));
    EXPECT_TRUE(f->cdsEspecialista.isEmpty());

    clicaAba(f->pgcTipo, f->tabHabilidades);
    EXPECT_EQ(coluna(f->cdsGenerico, QStringLiteral("Descricao")), (QStringList{"Empatia", "Escuta ativa"}));

    // A plain piece of text anywhere in the name, any letter case; nothing in it is a pattern.
    const struct {
        const char* texto;
        // "TIV" finds the "tiv" inside "ativa". "  a  " is trimmed to "a", which both names
        // contain. As SQL patterns "%" would list everything and "E_c" would match the "Esc" of
        // Escuta; both must find nothing. The empty text brings both rows back.
        QStringList itens;
    } buscas[] = {{"TIV", {"Escuta ativa"}}, {"  a  ", {"Empatia", "Escuta ativa"}}, {"%", {}}, {"E_c", {}}, {"", {"Empatia", "Escuta ativa"}}};
    for (const auto& b : buscas) {
        SCOPED_TRACE(b.texto);
        f->edtBuscarHabilidade->setText(QString::fromUtf8(b.texto));
        EXPECT_EQ(coluna(f->cdsGenerico, QStringLiteral("Descricao")), b.itens);
    }
    // "emp" narrows the list to Empatia, so the two rows counted after the click show that the
    // button also runs the search again, not just that it empties the box.
    f->edtBuscarHabilidade->setText(QStringLiteral("emp"));
    QTest::mouseClick(f->btnLimparHabilidade, Qt::LeftButton);
    EXPECT_TRUE(f->edtBuscarHabilidade->text().isEmpty());
    EXPECT_EQ(f->cdsGenerico.recordCount(), 2);
    EXPECT_TRUE(f->edtBuscarHabilidade->hasFocus());

    // Back on "Conhecimentos" its search starts empty.
    f->edtBuscarHabilidade->setText(QStringLiteral("emp"));
    // The skills search still holds "emp" at this point. Neither Oratória nor Redação contains it,
    // so a text carried over to this page would leave its list empty.
    clicaAba(f->pgcTipo, f->tabConhecimentos);
    EXPECT_EQ(coluna(f->cdsGenerico, QStringLiteral("Descricao")), (QStringList{"Oratória", "Redação"}));
    EXPECT_TRUE(script.vazio());
}

// Items need the key of a saved group. The case tries the two situations without one: a group
// still being inserted, and a company with no groups at all.
TEST_F(CatalogoCHA, TheItemsTabWaitsForASavedGroup)
{
    MensagemScript script;
    auto f = abre();
    f->actNovoGrupo->trigger();
    ASSERT_EQ(f->cdsGrupo.state(), DataSet::State::Insert);
    clicaAba(f->pgcCHA, f->tabCHA);
    EXPECT_EQ(f->pgcCHA->currentWidget(), f->tabGrupos) << "a new group is saved or cancelled first";
    // Cancelling takes the dataset out of Insert and the cursor back to a saved group, so the same
    // click that was refused now opens the tab.
    f->actCancelarGrupo->trigger();
    clicaAba(f->pgcCHA, f->tabCHA);
    EXPECT_EQ(f->pgcCHA->currentWidget(), f->tabCHA);

    // Without any group the items tab does not open.
    db().execute(QStringLiteral("delete from GenericoCHA where EmpresaID = 1"));
    db().execute(QStringLiteral("delete from EspecialistaCHA where EmpresaID = 1"));
    // The groups go last, after the items that point to them through GrupoCHAID.
    db().execute(QStringLiteral("delete from GrupoCHA where EmpresaID = 1"));
    // A second form is opened because the first one read its groups before the rows were deleted.
    auto g = abre();
    EXPECT_TRUE(g->cdsGrupo.isEmpty());
    clicaAba(g->pgcCHA, g->tabCHA);
    EXPECT_EQ(g->pgcCHA->currentWidget(), g->tabGrupos);
    EXPECT_TRUE(script.vazio());
}

// Two desktops save the same name at nearly the same moment. The cursor must end on the row this
// form inserted, which a search by name could not tell from the other one.
TEST_F(CatalogoCHA, ANewGroupIsFoundAgainByTheKeyOfItsOwnInsert)
{
    MensagemScript script;
    auto f = abre();
    // A second connection to the same test database plays the other desktop, so the competing row
    // comes from a session that is not the form's.
    auto outro = testDb().connectAgain();
    qint64 concorrente = 0;
    // Another desktop saves a group of the same name while this one is being sent.
    f->cdsGrupo.beforeApply = [&](DataSet&) {
        // Runs inside beforeApply, after the save has been asked for and before this form's row is
        // sent, so the other row already exists when the form has to find its own. Its key is kept
        // for the comparison below.
        concorrente = outro->insertReturningId(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"),
                                               {{"EmpresaID", empresa}, {"Nome", QStringLiteral("Ética")}});
    };
    f->actNovoGrupo->trigger();
    digitaNaCelula(QStringLiteral("Ética"));
    f->actSalvarGrupo->trigger();
    EXPECT_TRUE(script.vazio()) << "a new group is saved without a question";
    ASSERT_GT(concorrente, 0);
    // Equal names within one company are accepted and both rows stay, which is why the name cannot
    // serve to find the new row.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GrupoCHA where Nome = 'Ética' and EmpresaID = 1")), 2);
    // The key is read from the row under the cursor. It has to be a real key, above zero, and
    // different from the one the other connection received.
    const qint64 meu = f->cdsGrupo.value(QStringLiteral("GrupoCHAID")).toLongLong();
    EXPECT_NE(meu, concorrente);
    EXPECT_GT(meu, 0);
    EXPECT_EQ(f->cdsGrupo.value(QStringLiteral("Nome")).toString(), QStringLiteral("Ética"));
    EXPECT_FALSE(f->Inserindo());
    // The row is read back by that key. The user typed just the name, so the company and the time
    // of the last update were filled in by the save.
    const auto r = db().records(QStringLiteral("select EmpresaID, UltimaAtualizacao from GrupoCHA where GrupoCHAID = :g"),
                                {{"g", meu}});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(0).toInt(), empresa);
    // An exact comparison of times works because the test clock is pinned; with a running clock it
    // would fail now and then.
    EXPECT_EQ(platform::db::Database::toDateTime(r[0].value(1)), pinnedNow());
}

// Follows a new skill and then a new specialist item from the command to the stored row, checking
// the columns the user never types: company, parent key and type.
TEST_F(CatalogoCHA, NewItemsTakeTheGroupThePagesTypeAndTheCompany)
{
    MensagemScript script;
    auto f = abre();
    abreGrupo(*f, comunicacao);
    clicaAba(f->pgcTipo, f->tabHabilidades);
    // "Trabalho em equipe" does not contain "emp". Were the search left in place, the new row
    // would be filtered out of its own list.
    f->edtBuscarHabilidade->setText(QStringLiteral("emp"));
    f->actNovoGenerico->trigger();
    EXPECT_TRUE(f->edtBuscarHabilidade->text().isEmpty()) << "the searches are emptied first";
    ASSERT_EQ(f->cdsGenerico.state(), DataSet::State::Insert);
    // Specialist items hang on the key of a saved item, which a row in Insert does not have yet.
    EXPECT_FALSE(f->gbEspecialista->isEnabled());
    digitaNaCelula(QStringLiteral("Trabalho em equipe"));
    f->actSalvarGenerico->trigger();
    EXPECT_TRUE(script.vazio());
    const auto r = db().records(QStringLiteral("select GenericoCHAID, EmpresaID, GrupoCHAID, Tipo from GenericoCHA "
                                               "where Descricao = 'Trabalho em equipe'"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(1).toInt(), empresa);
    EXPECT_EQ(r[0].value(2).toLongLong(), comunicacao);
    // The type comes from the page the command was given on: "H" for skills, "C" for knowledge
    // items. The page must therefore be chosen before the insert starts.
    EXPECT_EQ(r[0].value(3).toString(), QStringLiteral("H"));
    // The cursor stands on the stored row after saving, found by its key as with groups.
    EXPECT_EQ(f->cdsGenerico.value(QStringLiteral("GenericoCHAID")).toLongLong(), r[0].value(0).toLongLong());
    EXPECT_EQ(coluna(f->cdsGenerico, QStringLiteral("Descricao")), (QStringList{"Empatia", "Escuta ativa", "Trabalho em equipe"}));

    // A specialist item under a knowledge item; an empty name is refused.
    clicaAba(f->pgcTipo, f->tabConhecimentos);
    ASSERT_TRUE(f->cdsGenerico.locate(QStringLiteral("GenericoCHAID"), oratoria));
    f->actNovoEspecialista->trigger();
    ASSERT_EQ(f->cdsEspecialista.state(), DataSet::State::Insert);
    // Nothing was typed yet. The refusal must leave the row in Insert, because the next steps type
    // into that same row and do not ask for a new one.
    f->actSalvarEspecialista->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar a descrição."));
    EXPECT_EQ(f->cdsEspecialista.state(), DataSet::State::Insert);
    // digitaNaCelula needs a focused line edit, so this line also shows that the cell is still
    // open for typing after the refusal.
    digitaNaCelula(QStringLiteral("Oratória em público"));
    f->actSalvarEspecialista->trigger();
    // The condition includes the company and the parent item, so a row saved under another item or
    // company counts as zero.
    EXPECT_EQ(linhas(QStringLiteral("EspecialistaCHA"),
                     QStringLiteral("Descricao = 'Oratória em público' and EmpresaID = 1 and GenericoCHAID = %1").arg(oratoria)),
              1);
    EXPECT_EQ(coluna(f->cdsEspecialista, QStringLiteral("Descricao")), QStringList{"Oratória em público"});
}

// Técnico is a group without items, so there is no parent for a specialist item. New and delete
// must both leave things as they are and show no message.
TEST_F(CatalogoCHA, ANewSpecialistWithoutItemsIsRefusedWithoutAWord)
{
    MensagemScript script;
    auto f = abre();
    abreGrupo(*f, tecnico);
    EXPECT_TRUE(f->cdsGenerico.isEmpty());
    EXPECT_FALSE(f->gbEspecialista->isEnabled());
    // The actions are triggered directly, past the disabled box. QAction::trigger does nothing on
    // a disabled action, so the case holds whether the form disables the command or returns early
    // from it.
    f->actNovoEspecialista->trigger();
    f->actExcluirEspecialista->trigger();
    EXPECT_NE(f->cdsEspecialista.state(), DataSet::State::Insert);
    EXPECT_TRUE(script.vazio());
}

// Puts the same sequence through the three lists: edit, save answered No, save again answered Yes.
// New rows are left out, since other cases show that they are saved without a question.
TEST_F(CatalogoCHA, ChangingASavedRowAsksFirst)
{
    MensagemScript script;
    auto f = abre();
    const struct {
        const char* caso;
        // Pointers to members let one loop reach the dataset and save action of each list; they
        // are applied to the open form with .* below.
        DataSet TfrmCHA::*lista;
        QAction* TfrmCHA::*salvar;
        qint64 chave;
        const char* tabela;
        const char* coluna;
        const char* pergunta;
    } casos[] = {
        {"grupo", &TfrmCHA::cdsGrupo, &TfrmCHA::actSalvarGrupo, comunicacao, "GrupoCHA", "GrupoCHAID",
         "Tem certeza que deseja alterar o registro?"},
        {"item", &TfrmCHA::cdsGenerico, &TfrmCHA::actSalvarGenerico, redacao, "GenericoCHA", "GenericoCHAID",
         "Tem certeza que alterar o registro selecionado?"},
        {"especialista", &TfrmCHA::cdsEspecialista, &TfrmCHA::actSalvarEspecialista, tecnica,
         "EspecialistaCHA", "EspecialistaCHAID", "Tem certeza que deseja alterar o registro selecionado?"},
    };
    // The group and the item are chosen before the loop because the later cases need them: redacao
    // is an item of this group, and tecnica is listed only while the cursor is on Redação.
    abreGrupo(*f, comunicacao);
    ASSERT_TRUE(f->cdsGenerico.locate(QStringLiteral("GenericoCHAID"), redacao));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        DataSet& ds = (*f).*(c.lista);
        // Groups keep their text in Nome, the two item lists in Descricao; the dataset itself
        // tells which one applies.
        const QString campo = ds.hasField(QStringLiteral("Nome")) ? QStringLiteral("Nome") : QStringLiteral("Descricao");
        const qint64 id = c.chave;
        ASSERT_TRUE(ds.locate(QString::fromLatin1(c.coluna), id));
        // Reads the name from the database by key at each call, not from the dataset, which
        // already holds the typed text while the edit is pending.
        const auto nome = [&] {
            return valor(QStringLiteral("select %1 from %2 where %3 = :id")
                             .arg(campo, QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna)),
                         {{"id", id}})
                .toString();
        };
        const QString antes = nome();
        // Empties the messages of the case before, so that the count of one below is this case's
        // question. With no answer prepared, the question counts as No.
        script.limpa();
        ds.edit();
        ds.setValue(campo, antes + QStringLiteral(" (novo)"));
        ((*f).*(c.salvar))->trigger();
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.pergunta));
        EXPECT_TRUE(ds.isEditing()) << "No leaves the row in edit";
        EXPECT_EQ(nome(), antes);
        // The edit is still pending, so the second save sends the text typed before the No,
        // without typing it again.
        script.responde(true);
        ((*f).*(c.salvar))->trigger();
        EXPECT_FALSE(ds.isEditing());
        EXPECT_EQ(nome(), antes + QStringLiteral(" (novo)"));
    }
}

// The order matters to the user: a copied group is refused at once, while a group tied to a
// function is refused after the question has been answered Yes.
TEST_F(CatalogoCHA, GroupDeletionGuardsInTheirOrder)
{
    MensagemScript script;
    // A copied group is refused before the question, even with nothing attached.
    auto f = abre();
    ASSERT_TRUE(f->cdsGrupo.locate(QStringLiteral("GrupoCHAID"), gestao));
    f->actExcluirGrupo->trigger();
    // A single message shows that the refusal came in place of the question and not after it.
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível excluir grupo de uma matriz."));
    EXPECT_EQ(linhas(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID = %1").arg(gestao)), 1);

    // No keeps the group; a function demanding one of its items, or a specialist item
    // under them, refuses after the question.
    for (const bool especialistaItem : {false, true}) {
        SCOPED_TRACE(especialistaItem ? "especialista" : "genérico");
        // Clears the demand left by the round before. Otherwise the demand on Escuta ativa from
        // the first round would explain the refusal in the second, and the specialist check would
        // go untested.
        db().execute(QStringLiteral("delete from AreaAtividadeCHAEspecialista"));
        db().execute(QStringLiteral("delete from AreaAtividadeCHAGenerico"));
        // The first round demands Escuta ativa, with a null QVariant for "no specialist item"; the
        // second demands Redação together with its specialist item tecnica.
        funcaoExige(especialistaItem ? redacao : escuta, especialistaItem ? QVariant(tecnica) : QVariant());
        ASSERT_TRUE(f->cdsGrupo.locate(QStringLiteral("GrupoCHAID"), comunicacao));
        script.limpa();
        f->actExcluirGrupo->trigger();
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o grupo selecionado?"));
        script.responde(true);
        f->actExcluirGrupo->trigger();
        EXPECT_EQ(script.ultima().texto,
                  QStringLiteral("Impossível excluir grupo Comunicação, poís o mesmo se encontra vínculado a uma Área."));
        // All four items of the group, Oratória, Redação, Empatia and Escuta ativa, must remain:
        // the refusal comes before anything is deleted, or whatever was deleted is undone.
        EXPECT_EQ(linhas(QStringLiteral("GenericoCHA"), QStringLiteral("GrupoCHAID = %1").arg(comunicacao)), 4);
    }
}

// People holding the items do not stop the deletion of a group, although a person does stop the
// deletion of a single item, as the next case shows. Keep the two rules apart when changing either
// one.
TEST_F(CatalogoCHA, AGroupHeldOnlyByPeopleGoesWithItsItemsAndTheirAttachments)
{
    MensagemScript script;
    // One attachment with a specialist item and one without, on a knowledge item and on a skill,
    // so that rows of both attachment tables and both item types have to go.
    pessoaPossui(redacao, tecnica);
    pessoaPossui(empatia);
    auto f = abre();
    ASSERT_TRUE(f->cdsGrupo.locate(QStringLiteral("GrupoCHAID"), comunicacao));
    script.responde(true);
    f->actExcluirGrupo->trigger();
    EXPECT_EQ(script.mostradas().size(), 1) << "only the question";
    EXPECT_EQ(coluna(f->cdsGrupo, QStringLiteral("Nome")), (QStringList{"Gestão", "Técnico"}));
    EXPECT_EQ(f->pgcCHA->currentWidget(), f->tabGrupos);
    EXPECT_EQ(linhas(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID = %1").arg(comunicacao)), 0);
    EXPECT_EQ(linhas(QStringLiteral("GenericoCHA"), QStringLiteral("GrupoCHAID = %1").arg(comunicacao)), 0);
    // Can count over the whole company, since its two specialist items both sit under Redação, in
    // the deleted group.
    EXPECT_EQ(linhas(QStringLiteral("EspecialistaCHA"), QStringLiteral("EmpresaID = 1")), 0);
    EXPECT_EQ(linhas(QStringLiteral("ColaboradorCHAGenerico")), 0);
    EXPECT_EQ(linhas(QStringLiteral("ColaboradorCHAEspecialista")), 0);
    EXPECT_EQ(linhas(QStringLiteral("GenericoCHA"), QStringLiteral("EmpresaID = 2")), 1) << "the twin's untouched";
    EXPECT_EQ(linhas(QStringLiteral("EspecialistaCHA"), QStringLiteral("EmpresaID = 2")), 1);
}

// Each row of the table combines what is being deleted with who holds it. The rows tied to both a
// function and a person expect the function's message, which fixes the order of the two guards.
TEST_F(CatalogoCHA, ItemAndSpecialistDeletionGuardsInTheirOrder)
{
    MensagemScript script;
    const struct {
        const char* caso;
        bool habilidade;
        bool especialistaItem;
        bool funcao;
        bool pessoa;
        const char* pergunta;
        const char* recusa; // empty: deleted
    } casos[] = {
        {"conhecimento de função e de pessoa", false, false, true, true,
         "Tem certeza que deseja excluir o conhecimento genérico selecionado?",
         "Impossível excluir o conhecimento Redação, poís o mesmo se encontra vínculado a uma Área."},
        {"conhecimento de pessoa", false, false, false, true,
         "Tem certeza que deseja excluir o conhecimento genérico selecionado?",
         "Impossível excluir a conhecimento Redação, poís o mesmo se encontra vínculado a um colaborador."},
        {"habilidade de função", true, false, true, false, "Tem certeza que deseja excluir a habilidade selecionada?",
         "Impossível excluir a habilidade Empatia, poís o mesmo se encontra vínculado a uma Área."},
        {"habilidade de pessoa", true, false, false, true, "Tem certeza que deseja excluir a habilidade selecionada?",
         "Impossível excluir a habilidade Empatia, poís o mesmo se encontra vínculado a um colaborador."},
        {"especialista de função e de pessoa", false, true, true, true,
         "Tem certeza que deseja excluir o conhecimento especialista selecionado?",
         "Impossível excluir o conhecimento Redação técnica, poís o mesmo se encontra vínculado a uma Área."},
        {"especialista de pessoa", false, true, false, true,
         "Tem certeza que deseja excluir o conhecimento especialista selecionado?",
         "Impossível excluir o conhecimento Redação técnica, poís o mesmo se encontra vínculado a um colaborador."},
        {"conhecimento livre leva seus especialistas", false, false, false, false,
         "Tem certeza que deseja excluir o conhecimento genérico selecionado?", ""},
        {"habilidade livre", true, false, false, false, "Tem certeza que deseja excluir a habilidade selecionada?", ""},
        {"especialista livre", false, true, false, false,
         "Tem certeza que deseja excluir o conhecimento especialista selecionado?", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case on its own fresh group.
        const qint64 g = grupo(empresa, QString::fromUtf8(c.caso));
        // The item names repeat from case to case so that the refusal texts can be written out in
        // the table. The rows are told apart by the keys returned here.
        const qint64 item = c.habilidade ? generico(empresa, g, QStringLiteral("Empatia"), "H")
                                         : generico(empresa, g, QStringLiteral("Redação"), "C");
        // Made in every case, under skills as well, so the check on esp after the deletion has a
        // row to look for whichever item is deleted.
        const qint64 esp = especialista(empresa, item, QStringLiteral("Redação técnica"));
        if (c.funcao)
            funcaoExige(item, c.especialistaItem ? QVariant(esp) : QVariant());
        if (c.pessoa)
            pessoaPossui(item, c.especialistaItem ? QVariant(esp) : QVariant());
        // Opened after the rows are in place, because the form reads its lists from the database.
        // Each case gets a new form and with it a cursor that owes nothing to the case before.
        auto f = abre();
        abreGrupo(*f, g);
        if (c.habilidade)
            clicaAba(f->pgcTipo, f->tabHabilidades);
        // With exactly one item listed, the cursor is on the right row without a locate, and the
        // same goes for its single specialist item.
        ASSERT_EQ(f->cdsGenerico.recordCount(), 1);
        QAction* excluir = c.especialistaItem ? f->actExcluirEspecialista : f->actExcluirGenerico;
        script.limpa();
        excluir->trigger();
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.pergunta));
        EXPECT_EQ(linhas(QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID = %1").arg(item)), 1) << "No deletes nothing";
        script.responde(true);
        excluir->trigger();
        const bool recusado = *c.recusa != 0;
        if (recusado) {
            // Three messages in all: the question answered No, the question answered Yes, and the
            // refusal. A free item stops at the two questions.
            ASSERT_EQ(script.mostradas().size(), 3);
            EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
            EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.recusa));
        } else {
            EXPECT_EQ(script.mostradas().size(), 2);
        }
        // The specialist row is gone after each accepted deletion, either because it was chosen
        // itself or because its item took it along.
        EXPECT_EQ(linhas(QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID = %1").arg(esp)), recusado ? 1 : 0)
            << "a generic item takes its specialist items";
        // The item survives a refusal, and it also survives when its specialist item was the one
        // deleted. For "especialista livre" the condition is false or true, so one row is
        // expected.
        EXPECT_EQ(linhas(QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID = %1").arg(item)),
                  recusado || c.especialistaItem ? 1 : 0);
        // Checks the list on screen as well as the table: the one the command belongs to must have
        // dropped the row, or kept it after a refusal.
        if (c.especialistaItem)
            EXPECT_EQ(f->cdsEspecialista.recordCount(), recusado ? 1 : 0);
        else
            EXPECT_EQ(f->cdsGenerico.recordCount(), recusado ? 1 : 0);
    }
}

TEST_F(CatalogoCHA, ReadOnlyUsersSeeTheCatalogueAndPrintOnly)
{
    // Set before the form is opened, so that the form starts under the read-only level.
    nivelAcessoCHA(1);
    auto f = abre();
    abreGrupo(*f, comunicacao);
    for (const DataSet* ds : {&f->cdsGrupo, &f->cdsGenerico, &f->cdsEspecialista})
        EXPECT_TRUE(ds->readOnly()) << ds->objectName().toStdString();
    // Visibility and enabling are checked separately for each editing command. The two import
    // commands belong to the group that is shut off, so a new command that writes should be added
    // to this list.
    for (QAction* a : {f->actNovoGrupo, f->actSalvarGrupo, f->actCancelarGrupo, f->actExcluirGrupo, f->actNovoGenerico,
                       f->actSalvarGenerico, f->actCancelarGenerico, f->actExcluirGenerico, f->actNovoEspecialista,
                       f->actSalvarEspecialista, f->actCancelarEspecialista, f->actExcluirEspecialista,
                       f->actImportaConhecimento, f->actImportHabilidade}) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_FALSE(a->isVisible());
        EXPECT_FALSE(a->isEnabled());
    }
    for (QAction* a : {f->actRelatorioColeta, f->actRelatorioPreenchimento, f->actFechar}) {
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    }
}

// In this mode a null EmpresaID marks the rows that belong to the catalogue, both when listing and
// when saving.
TEST_F(CatalogoCHA, TheSharedCatalogueModeWorksOnRowsWithoutCompany)
{
    MensagemScript script;
    nivelAcessoCHA(1); // the company's rights do not reach the maker's catalogue
    auto f = abre(true);
    // The maker's groups (the reference data's among them), never a company's.
    const QStringList grupos = coluna(f->cdsGrupo, QStringLiteral("Nome"));
    // Looks for single names instead of comparing the whole list, because the reference data
    // brings groups of its own that the test does not name.
    EXPECT_TRUE(grupos.contains(QStringLiteral("Modelo Compartilhado")));
    for (const char* deEmpresa : {"Comunicação", "Gestão", "Técnico", "Grupo da Gêmea"})
        EXPECT_FALSE(grupos.contains(QString::fromUtf8(deEmpresa))) << deEmpresa;
    // The read-only level set above would hide this command in the company's mode; here it has to
    // stay visible.
    EXPECT_TRUE(f->actNovoGrupo->isVisible());
    f->actNovoGrupo->trigger();
    digitaNaCelula(QStringLiteral("Novo Modelo"));
    f->actSalvarGrupo->trigger();
    EXPECT_EQ(linhas(QStringLiteral("GrupoCHA"), QStringLiteral("Nome = 'Novo Modelo' and EmpresaID is null")), 1);
    // The key comes from the row under the cursor, which is the group just saved, so the item
    // below is created inside the new group.
    abreGrupo(*f, f->cdsGrupo.value(QStringLiteral("GrupoCHAID")).toLongLong());
    f->actNovoGenerico->trigger();
    digitaNaCelula(QStringLiteral("Item do modelo"));
    f->actSalvarGenerico->trigger();
    EXPECT_EQ(linhas(QStringLiteral("GenericoCHA"), QStringLiteral("Descricao = 'Item do modelo' and EmpresaID is null")), 1);
    EXPECT_TRUE(script.vazio());
}

// Two forms are closed with a change pending: the first by Escape with the save accepted, the
// second by its button with the save declined. In both the window has to go.
TEST_F(CatalogoCHA, ClosingSavesWhatIsTypedAndAlwaysCloses)
{
    MensagemScript script;
    auto f = abre();
    abreGrupo(*f, comunicacao);
    ASSERT_TRUE(f->cdsGenerico.locate(QStringLiteral("GenericoCHAID"), oratoria));
    f->cdsGenerico.edit();
    f->cdsGenerico.setValue(QStringLiteral("Descricao"), QStringLiteral("Oratória avançada"));
    // The answer is prepared before the key is pressed, because closing with a pending change asks
    // the question at once.
    script.responde(true);
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(valor(QStringLiteral("select Descricao from GenericoCHA where GenericoCHAID = :g"), {{"g", oratoria}}).toString(),
              QStringLiteral("Oratória avançada"));

    // Declining the question drops the change; a new row left blank goes; the window closes.
    auto g = abre();
    abreGrupo(*g, comunicacao);
    ASSERT_TRUE(g->cdsGenerico.locate(QStringLiteral("GenericoCHAID"), redacao));
    g->cdsGenerico.edit();
    g->cdsGenerico.setValue(QStringLiteral("Descricao"), QStringLiteral("Outra"));
    // The Yes given earlier served the first form's question. None is prepared now, so the save of
    // the pending item that this command starts is declined.
    g->actNovoEspecialista->trigger(); // saving the item first: declined
    // The change is made again so that closing, too, meets something unsaved.
    g->cdsGenerico.edit();
    g->cdsGenerico.setValue(QStringLiteral("Descricao"), QStringLiteral("Outra"));
    QTest::mouseClick(g->findChild<QToolButton*>(QStringLiteral("spdFechar")), Qt::LeftButton);
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(valor(QStringLiteral("select Descricao from GenericoCHA where GenericoCHAID = :g"), {{"g", redacao}}).toString(),
              QStringLiteral("Redação"));
    // The smallest size of the form must fit a screen of 1280 by 720; a wider grid column or an
    // added panel can break this.
    EXPECT_LE(g->minimumSizeHint().width(), 1280);
    EXPECT_LE(g->minimumSizeHint().height(), 720);
}

// Works without the form: the routine that deletes a person must clear both attachment tables
// itself or through the database.
TEST_F(CatalogoCHA, DeletingAPersonTakesTheKnowledgeHeHolds)
{
    // Ana and Bia hold the same item, so a deletion that went by item instead of by person would
    // take Bia's row too.
    const qint64 ana = pessoaPossui(redacao, tecnica);
    const qint64 bia = pessoaPossui(redacao);
    ExcluiColaborador(db(), empresa, ana);
    EXPECT_EQ(linhas(QStringLiteral("ColaboradorCHAGenerico"), QStringLiteral("ColaboradorID = %1").arg(ana)), 0);
    // Counted without a condition, because the one specialist attachment in this case is Ana's.
    EXPECT_EQ(linhas(QStringLiteral("ColaboradorCHAEspecialista")), 0);
    EXPECT_EQ(linhas(QStringLiteral("ColaboradorCHAGenerico"), QStringLiteral("ColaboradorID = %1").arg(bia)), 1);
}
