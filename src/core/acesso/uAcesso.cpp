/*
 * Applies the access levels of the session's group to windows and maintains the groups that hold
 * those levels. PodeAbrirFormulario is the gate before a form opens and queries the database
 * directly; AplicaAcessoFormulario then works on the built form, reopening a dataset of dm for the
 * current group, applying the form's level, then its on/off items, and finally choosing a visible
 * tab. A form without a stored level opens and gets no form-level restriction. Rows are tied to
 * forms and controls by object name, so renaming one in the code detaches it from its stored
 * level. The remaining functions supply the SQL, limits and transactions for editing groups.
 */
#include "core/acesso/uAcesso.h"

#include "core/udm.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QSqlRecord>
#include <QGroupBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include <optional>
#include <utility>

using platform::db::DataSet;

namespace {

// Levels of a form item.
constexpr int SemAcesso = 0;
// Levels are compared by order, each allowing more than the one before. Level 4, the highest
// NivelMaximoItem gives, has no constant here and blocks nothing.
constexpr int Consulta = 1;
constexpr int Inclusao = 2;
constexpr int Alteracao = 3;

// The tag is a dynamic property; an object without one counts as 0, which acaoBloqueada never
// blocks.
int tagDe(const QObject* o)
{
    const QVariant tag = o->property("tag");
    return tag.isValid() ? tag.toInt() : 0;
}

// Tags of the actions hidden and disabled at a form level.
bool acaoBloqueada(int nivel, int tag)
{
    // Tags 1 to 5 are blocked at levels 0 and 1, tags 4 and 5 at level 2, and tag 4 alone at level
    // 3. So an action with tag 5 is missing at level 2 and present at level 3. A negative level
    // acts as 0.
    if (nivel <= SemAcesso)
        return tag >= 1 && tag <= 5;
    switch (nivel) {
    case Consulta: return tag >= 1 && tag <= 5;
    case Inclusao: return tag == 4 || tag == 5;
    case Alteracao: return tag == 4;
    default: return false;
    }
}

QString texto(const DataSet& ds, int row, int field)
{
    return field < 0 ? QString() : ds.value(row, field).toString();
}

int inteiro(const DataSet& ds, int row, int field)
{
    // An absent column, a null and a text that is no number all read as 0, which for a level means
    // no access.
    return field < 0 ? 0 : ds.value(row, field).toInt();
}

// The form's child named Nome (letter case ignored) of the kind T, or null.
template <typename T>
T* componente(QWidget* form, const QString& nome)
{
    // The search covers all descendants, not just direct children, and the first match wins, so
    // names should be unique within the form for each kind.
    for (T* o : form->findChildren<T*>()) {
        if (o->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return o;
    }
    return nullptr;
}

// The tab widget whose page this is, or null.
QTabWidget* abasDaPagina(QWidget* pagina)
{
    // QTabWidget keeps its pages inside an internal QStackedWidget, so the tab widget is the
    // page's grandparent. Any other widget, or one without a parent, gives null.
    QWidget* pilha = pagina->parentWidget();
    if (!qobject_cast<QStackedWidget*>(pilha))
        return nullptr;
    return qobject_cast<QTabWidget*>(pilha->parentWidget());
}

void reabreParaGrupo(DataSet& ds)
{
    ds.close();
    // The dataset is shared through dm, and a filter left by another use would hide rows and so
    // drop restrictions. Reopening each time also picks up levels changed since the last form.
    ds.clearFilter();
    ds.setParam(QStringLiteral("GrupoAcessoID"), dm ? dm->GrupoAcessoID : 0);
    ds.open();
}

void aplicaNivelFormulario(QWidget* form, int nivel)
{
    // This function only takes away: nothing is shown or enabled again, so applying a higher level
    // to a window already restricted does not restore it. The property kSemAcesso marks the
    // actions that access turned off.
    for (QAction* acao : form->findChildren<QAction*>()) {
        if (acaoBloqueada(nivel, tagDe(acao))) {
            acao->setEnabled(false);
            acao->setVisible(false);
            acao->setProperty(kSemAcesso, true);
        }
    }
    // Up to level 1 the datasets refuse changes. At level 2 they stay writable, so rows can be
    // inserted, but do not enter editing by themselves. From level 3 they are left as the form set
    // them.
    for (DataSet* ds : form->findChildren<DataSet*>()) {
        if (nivel <= Consulta)
            ds->setReadOnly(true);
        else if (nivel == Inclusao)
            ds->setAutoEdit(false);
    }
    // Below level 3 the push buttons with tag 1 go too; tool buttons are not reached here.
    if (nivel < Alteracao) {
        for (QPushButton* botao : form->findChildren<QPushButton*>()) {
            if (tagDe(botao) == 1)
                botao->hide();
        }
    }
    // Level 0 is nothing, whatever route made the form (the gate refuses it, but a form
    // reached some other way must not be usable either): every action and every part of
    // the window is disabled; the window still closes with Esc and its frame.
    if (nivel <= SemAcesso) {
        // This second pass also reaches actions the tag rule left alone, such as those with tag 0;
        // they are disabled but not hidden.
        for (QAction* acao : form->findChildren<QAction*>()) {
            acao->setEnabled(false);
            acao->setProperty(kSemAcesso, true);
        }
        // Disabling a direct child disables everything inside it, so deeper widgets need no visit.
        // The form itself stays enabled, and children that are windows of their own are skipped.
        for (QWidget* parte : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!parte->isWindow())
                parte->setEnabled(false);
        }
    }
}

// Called only for items at level 0. An unknown type or a name with no matching control changes
// nothing.
void aplicaItemLigaDesliga(QWidget* form, const QString& tipo, const QString& nome)
{
    if (tipo.compare(QLatin1String("Action"), Qt::CaseInsensitive) == 0) {
        if (QAction* a = componente<QAction>(form, nome)) {
            a->setVisible(false); // stays enabled
            a->setProperty(kSemAcesso, true);
        }
    } else if (tipo.compare(QLatin1String("Tab"), Qt::CaseInsensitive) == 0) {
        if (QWidget* pagina = componente<QWidget>(form, nome)) {
            // Hiding the tab keeps the page and the positions of the other tabs, so code using tab
            // indexes still works. A named widget that is not a tab page is left alone.
            if (QTabWidget* abas = abasDaPagina(pagina))
                abas->setTabVisible(abas->indexOf(pagina), false);
        }
    } else if (tipo.compare(QLatin1String("Speed"), Qt::CaseInsensitive) == 0) {
        if (QToolButton* b = componente<QToolButton>(form, nome))
            b->hide();
    } else if (tipo.compare(QLatin1String("GroupBox"), Qt::CaseInsensitive) == 0) {
        if (QGroupBox* g = componente<QGroupBox>(form, nome))
            g->hide();
    }
}

void mostraPrimeiraAbaVisivel(QWidget* form)
{
    // Every tab widget, nested ones included, moves to its first visible tab, even when its
    // current tab was visible. One with all tabs hidden keeps its current index.
    for (QTabWidget* abas : form->findChildren<QTabWidget*>()) {
        for (int i = 0; i < abas->count(); ++i) {
            if (abas->isTabVisible(i)) {
                abas->setCurrentIndex(i);
                break;
            }
        }
    }
}

// Form level: the item of the form with the lowest ItemID, so the answer never depends on
// the order the database returns the rows in.
std::optional<int> nivelDoFormulario(const DataSet& ds, const QString& nomeForm)
{
    const int fCampoLogico = ds.fieldIndex(QStringLiteral("CampoLogico"));
    const int fFormularioPai = ds.fieldIndex(QStringLiteral("FormularioPai"));
    const int fNivel = ds.fieldIndex(QStringLiteral("NivelAcesso"));
    const int fItem = ds.fieldIndex(QStringLiteral("ItemID"));
    // Empty means the form has no item, which is different from a stored level 0.
    std::optional<int> nivel;
    int itemDoNivel = 0;
    for (int r = 0; r < ds.recordCount(); ++r) {
        if (inteiro(ds, r, fCampoLogico) != 0 || texto(ds, r, fFormularioPai) != nomeForm)
            continue;
        const int item = inteiro(ds, r, fItem);
        // With item 12 at level 3 and item 7 at level 1, the result is 1 in whichever order the
        // rows come. The first row is taken even if its ItemID is 0.
        if (!nivel || item < itemDoNivel) {
            nivel = inteiro(ds, r, fNivel);
            itemDoNivel = item;
        }
    }
    return nivel;
}

} // namespace

void AplicaAcessoFormulario(QWidget* Form)
{
    if (Form)
        AplicaAcessoFormulario(Form, Form->objectName());
}

// FormularioDoNivel lets a window take its level from another form's item, while the on/off items
// are still looked up by the window's own object name.
void AplicaAcessoFormulario(QWidget* Form, const QString& FormularioDoNivel)
{
    if (!Form || !dm)
        return;
    DataSet& ds = dm->cdsControleAcesso;
    reabreParaGrupo(ds);
    const QString nomeForm = Form->objectName();
    const int fCampoLogico = ds.fieldIndex(QStringLiteral("CampoLogico"));
    const int fNomeFormPai = ds.fieldIndex(QStringLiteral("NomeFormPai"));
    const int fNome = ds.fieldIndex(QStringLiteral("Nome"));
    const int fTipo = ds.fieldIndex(QStringLiteral("Tipo"));
    const int fNivel = ds.fieldIndex(QStringLiteral("NivelAcesso"));

    // Without a level the form step is skipped, but the on/off items below still apply.
    const std::optional<int> nivel = nivelDoFormulario(ds, FormularioDoNivel);
    if (nivel)
        aplicaNivelFormulario(Form, *nivel);

    for (int r = 0; r < ds.recordCount(); ++r) {
        if (inteiro(ds, r, fCampoLogico) != 1 || texto(ds, r, fNomeFormPai) != nomeForm)
            continue;
        // Only level 0 acts. A higher level on an item does not bring back an action that the form
        // level has already hidden.
        if (inteiro(ds, r, fNivel) == 0)
            aplicaItemLigaDesliga(Form, texto(ds, r, fTipo), texto(ds, r, fNome));
    }

    // Has to come last, since the steps before may have hidden the tab that was selected.
    mostraPrimeiraAbaVisivel(Form);
}

// NomeItem is both the item's name in the database and the object name of the action. Unlike the
// form routines, this one sets the action both ways, so it can show and enable it again; with no
// matching row the action stays as it was.
void AplicaAcessoAcoes(QWidget* Form, const QString& NomeItem)
{
    if (!Form || !dm)
        return;
    DataSet& ds = dm->cdsGrupoAcessoItemVerificacao;
    reabreParaGrupo(ds);
    const int fTipoSys = ds.fieldIndex(QStringLiteral("TipoSys"));
    const int fNomeItem = ds.fieldIndex(QStringLiteral("NomeItem"));
    const int fNivel = ds.fieldIndex(QStringLiteral("NivelAcesso"));
    for (int r = 0; r < ds.recordCount(); ++r) {
        if (texto(ds, r, fTipoSys) != QLatin1String("P") || texto(ds, r, fNomeItem) != NomeItem)
            continue;
        if (QAction* acao = componente<QAction>(Form, NomeItem)) {
            const bool pode = inteiro(ds, r, fNivel) > 0;
            acao->setVisible(pode);
            acao->setEnabled(pode);
        }
    }
    ds.close();
}

std::optional<int> NivelAcessoFormulario(const QString& NomeFormulario)
{
    // Without a data module, a group or a form name there is no level to look up, and the empty
    // result lets the gate open.
    if (!dm || dm->GrupoAcessoID <= 0 || NomeFormulario.isEmpty())
        return std::nullopt;
    // Several items may name the same form; ordering by ItemID and taking one row makes the answer
    // independent of the order of storage.
    const auto linhas = dm->sqlConnMSSQL().records(
        QStringLiteral("select GI.NivelAcesso from GrupoAcessoItem GI inner join Item I on I.ItemID = GI.ItemID "
                       "where GI.GrupoAcessoID = :GrupoAcessoID and I.FormularioPai = :Formulario "
                       "order by I.ItemID limit 1"),
        {{QStringLiteral("GrupoAcessoID"), dm->GrupoAcessoID}, {QStringLiteral("Formulario"), NomeFormulario}});
    // A null level counts as no answer. Converted to a number it would become 0 and refuse the
    // form.
    if (linhas.isEmpty() || linhas.first().value(0).isNull())
        return std::nullopt;
    return linhas.first().value(0).toInt();
}

namespace {
ObservadorPortao& observadorPortao()
{
    // A local static is created on first use, so the observer can be set at any moment, even
    // during the start of other static objects.
    static ObservadorPortao o;
    return o;
}
} // namespace

ObservadorPortao DefineObservadorPortao(ObservadorPortao observador)
{
    // After the swap the parameter holds the previous observer, which the caller can put back
    // later. Passing an empty one removes the observer.
    std::swap(observadorPortao(), observador);
    return observador;
}

bool PodeAbrirFormulario(const QString& NomeFormulario, QWidget* Pai)
{
    // A missing level counts as 1: no item opens, level 1 opens, level 0 is refused.
    const bool abre = NivelAcessoFormulario(NomeFormulario).value_or(1) > 0;
    // The observer hears of both outcomes, and before the message box, which would hold it up
    // until the user answers.
    if (observadorPortao())
        observadorPortao()(NomeFormulario, abre);
    if (abre)
        return true;
    // Shown with the normal cursor, also when the opener set the hourglass.
    const platform::ui::CursorGuard seta(Qt::ArrowCursor);
    platform::ui::Mensagem::atencao(QStringLiteral("Nível de acesso insuficiente."), Pai);
    return false;
}

// ---- access groups ---------------------------------------------------------------------------

QString SqlGruposAcesso()
{
    // Declares :EmpresaID, as AbreDataSetEmpresa requires.
    return QStringLiteral("select GrupoAcessoID, EmpresaID, Grupo, Descricao from GrupoAcesso where EmpresaID = :EmpresaID");
}

QString SqlGruposAcessoEscolha()
{
    return QStringLiteral("select GrupoAcessoID, Grupo from GrupoAcesso where EmpresaID = :EmpresaID");
}

// ItensPai limits the list to items without a NomeFormPai and returns FormularioPai. Without it
// the list holds every item of the group, top-level ones included, and returns NomeFormPai
// instead.
QString SqlNiveisGrupoAcesso(bool ItensPai)
{
    // Company scoping: the group must be one of the company's.
    const QString sql = QStringLiteral(
        "select GAI.GrupoAcessoItemID, GAI.GrupoAcessoID, GAI.ItemID, GAI.NivelAcesso, I.TipoSys, I.CampoLogico, "
        "I.Recurso, I.Descricao, I.Observacao, I.Nome, I.%1 "
        "from GrupoAcessoItem GAI inner join Item I on I.ItemID = GAI.ItemID "
        "inner join GrupoAcesso G on G.GrupoAcessoID = GAI.GrupoAcessoID "
        "where GAI.GrupoAcessoID = :GrupoAcessoID and G.EmpresaID = :EmpresaID %2");
    // Only fixed column names and clauses are put into the text; the group and company remain
    // bound parameters.
    return ItensPai ? sql.arg(QStringLiteral("FormularioPai"),
                              QStringLiteral("and (I.NomeFormPai is null or I.NomeFormPai = '') order by I.Recurso, I.Nome"))
                    : sql.arg(QStringLiteral("NomeFormPai"), QStringLiteral("order by I.Descricao"));
}

int NivelMaximoItem(int CampoLogico)
{
    // An on/off item takes 0 or 1; a form item goes up to 4.
    return CampoLogico == 1 ? 1 : 4;
}

bool NivelAcessoValido(const QVariant& Nivel, int Maximo)
{
    bool numero = false;
    const int nivel = Nivel.toInt(&numero);
    // The null test is needed because a typed null can convert to 0 and pass as a valid level.
    // With a maximum of 4, 0 and 4 pass while 5, -1 and "abc" fail.
    return !Nivel.isNull() && numero && nivel >= 0 && nivel <= Maximo;
}

void PreencheGrupoAcessoItens(platform::db::Database& db, int EmpresaID, int GrupoAcessoID)
{
    platform::db::Transaction t(db);
    // Adds only the items the group lacks, at level 0, so new items are closed until someone
    // raises them. Existing levels stay, a second run adds nothing, and a group of another company
    // matches no row.
    db.execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) "
                              "select G.GrupoAcessoID, I.ItemID, 0 from Item I, GrupoAcesso G "
                              "where G.GrupoAcessoID = :GrupoAcessoID and G.EmpresaID = :EmpresaID "
                              "and not exists (select 1 from GrupoAcessoItem GAI where GAI.GrupoAcessoID = G.GrupoAcessoID "
                              "and GAI.ItemID = I.ItemID)"),
               {{QStringLiteral("GrupoAcessoID"), GrupoAcessoID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    t.commit();
}

bool ExcluiGrupoAcesso(platform::db::Database& db, int EmpresaID, int GrupoAcessoID)
{
    const platform::db::Params p{{QStringLiteral("GrupoAcessoID"), GrupoAcessoID}, {QStringLiteral("EmpresaID"), EmpresaID}};
    platform::db::Transaction t(db);
    // A group still assigned to a user is kept; the check comes before the first delete, so a
    // refusal has changed nothing.
    if (db.scalar(QStringLiteral("select count(*) from Usuario where GrupoAcessoID = :GrupoAcessoID"), p).toInt() > 0)
        return false;
    // The group's levels go with it.
    db.execute(QStringLiteral("delete from GrupoAcessoItem where GrupoAcessoID in "
                              "(select GrupoAcessoID from GrupoAcesso where GrupoAcessoID = :GrupoAcessoID "
                              "and EmpresaID = :EmpresaID)"),
               p);
    // The group goes after its levels: the delete above finds the company through the group's row,
    // and without that row it would match nothing and leave the levels behind.
    db.execute(QStringLiteral("delete from GrupoAcesso where GrupoAcessoID = :GrupoAcessoID and EmpresaID = :EmpresaID"), p);
    t.commit();
    // Also true when no group with that number belongs to the company; both deletes then match no
    // rows.
    return true;
}
