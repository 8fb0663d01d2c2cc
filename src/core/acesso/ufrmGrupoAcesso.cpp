/*
 * Maintains the access groups and the level each group has on every catalogue item. The details
 * work as master and detail: the chosen group selects the item rows, and the current item selects
 * its child rows by form name. Two pages of grids share the same two level datasets, so changing
 * the page or the module only changes a filter. Because a filter or a move could take away a row
 * still being edited, gravaNiveis runs before them. Groups are saved by the user's command, levels
 * as soon as their row is posted.
 */
#include "core/base/uPerguntaFechar.h"
#include "core/acesso/ufrmGrupoAcesso.h"

#include "ui_ufrmGrupoAcesso.h"

#include "core/Utils.h"
#include "core/acesso/uAcesso.h"
#include "core/base/uBotoesAcoes.h"
#include "core/base/uDataSetPadrao.h"
#include "core/uValores.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"

#include <QCloseEvent>
#include <QShowEvent>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Grid;
using platform::ui::Mensagem;

TfrmGrupoAcesso* frmGrupoAcesso = nullptr;

// Wires the form without opening data. The grids and the binder come after declaraCampos, as they
// refer to the fields by name.
TfrmGrupoAcesso::TfrmGrupoAcesso(QWidget* owner)
    : QDialog(owner), cdsGrupoAcesso(this), cdsGrupoAcessoItem(this), cdsGrupoAcessoFilho(this),
      ui(std::make_unique<Ui::TfrmGrupoAcesso>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmGrupoAcesso"));
    pgcGrupoAcesso = ui->pgcGrupoAcesso;
    tabGrupoAcesso = ui->tabGrupoAcesso;
    tabDetalhes = ui->tabDetalhes;
    pgcGrupoAcessoItem = ui->pgcGrupoAcessoItem;
    tabNivel04 = ui->tabNivel04;
    tabNivel01 = ui->tabNivel01;
    DBGrid3 = ui->DBGrid3;
    DBGrid1 = ui->DBGrid1;
    dbgFilho = ui->dbgFilho;
    DBGrid4 = ui->DBGrid4;
    dbgFilho2 = ui->dbgFilho2;
    gpbFilho1 = ui->gpbFilho1;
    lblFilho2 = ui->lblFilho2;
    rdgModulo = ui->rdgModulo;
    edtGrupo = ui->edtGrupo;
    actNovo = ui->actNovo;
    actSalvar = ui->actSalvar;
    actCancelar = ui->actCancelar;
    actExcluir = ui->actExcluir;
    actFechar = ui->actFechar;

    PreparaDataSets({{&cdsGrupoAcesso, "cdsGrupoAcesso"},
                     {&cdsGrupoAcessoItem, "cdsGrupoAcessoItem"},
                     {&cdsGrupoAcessoFilho, "cdsGrupoAcessoFilho"}});
    declaraCampos();

    actNovo->setIcon(platform::ui::makeIcon({Glyph::Document, QColor(0x2e, 0x7d, 0x32), Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}));
    actSalvar->setIcon(platform::ui::makeIcon({Glyph::Check, QColor(0x1e, 0x63, 0xb0)}));
    actCancelar->setIcon(platform::ui::makeIcon({Glyph::Refresh, QColor(0xc6, 0x7c, 0x00)}));
    actExcluir->setIcon(platform::ui::makeIcon({Glyph::Document, QColor(0x60, 0x60, 0x60), Glyph::Warning, QColor(0xc6, 0x28, 0x28)}));
    actFechar->setIcon(platform::ui::makeIcon({Glyph::ArrowUp, QColor(0x60, 0x60, 0x60)}));
    const std::pair<QToolButton*, QAction*> botoes[] = {{ui->spdNovo, actNovo},     {ui->spdSalvar, actSalvar},
                                                        {ui->spdCancelar, actCancelar}, {ui->spdExcluir, actExcluir},
                                                        {ui->spdFechar, actFechar}};
    for (const auto& [botao, acao] : botoes) {
        platform::ui::showAction(botao, acao);
        BotaoDeBarra(botao);
    }

    preparaGrade(DBGrid3, cdsGrupoAcesso, {QStringLiteral("Grupo")}, false);
    const QStringList pais{QStringLiteral("Recurso"), QStringLiteral("Descricao"), QStringLiteral("NivelAcesso")};
    const QStringList filhos{QStringLiteral("Descricao"), QStringLiteral("NivelAcesso")};
    // DBGrid1 and DBGrid4 show the same dataset, one on each level page, as do dbgFilho and
    // dbgFilho2. They therefore share the current row, the edit in progress and the filter.
    preparaGrade(DBGrid1, cdsGrupoAcessoItem, pais, true);
    preparaGrade(DBGrid4, cdsGrupoAcessoItem, pais, true);
    preparaGrade(dbgFilho, cdsGrupoAcessoFilho, filhos, true);
    preparaGrade(dbgFilho2, cdsGrupoAcessoFilho, filhos, true);
    dbgFilho->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dbgFilho2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_campos = new platform::ui::FieldBinder(cdsGrupoAcesso, this);
    m_campos->bindLineEdit(edtGrupo, QStringLiteral("Grupo"));
    m_campos->bindMemo(ui->mmoDescricao, QStringLiteral("Descricao"));
    connect(&cdsGrupoAcesso, &DataSet::currentChanged, this, &TfrmGrupoAcesso::mostraDescricaoLista);
    connect(&cdsGrupoAcesso, &DataSet::rowChanged, this, &TfrmGrupoAcesso::mostraDescricaoLista);
    connect(&cdsGrupoAcesso, &DataSet::resetDone, this, &TfrmGrupoAcesso::mostraDescricaoLista);
    connect(&cdsGrupoAcesso, &DataSet::stateChanged, this, &TfrmGrupoAcesso::atualizaAcoes);
    connect(&cdsGrupoAcesso, &DataSet::resetDone, this, &TfrmGrupoAcesso::atualizaAcoes);

    // The group belongs to the session's company; without dm it gets company 0.
    cdsGrupoAcesso.onNewRecord = [](DataSet& ds) { ds.setValue(QStringLiteral("EmpresaID"), dm ? dm->EmpresaID : 0); };
    // A group that is not stored has no id and so no levels. The level datasets are closed so that
    // those of the previous group are not shown under the new one; afterPost opens them again.
    cdsGrupoAcesso.afterInsert = [this](DataSet&) {
        cdsGrupoAcessoItem.close();
        cdsGrupoAcessoFilho.close();
        pgcGrupoAcesso->setCurrentWidget(tabDetalhes);
        edtGrupo->setFocus();
    };
    // The name is tested trimmed, so one made of spaces alone is refused as well. The page is
    // shown before the edit takes the focus, and the Abort stops the post before anything is
    // written.
    cdsGrupoAcesso.beforePost = [this](DataSet& ds) {
        if (ds.value(QStringLiteral("Grupo")).toString().trimmed().isEmpty()) {
            Mensagem::atencao(QStringLiteral("O Nome do Grupo deve ser preenchido."), this);
            pgcGrupoAcesso->setCurrentWidget(tabDetalhes);
            edtGrupo->setFocus();
            throw platform::Abort{};
        }
    };
    // The order is essential: the group is written, read back and found again by name, and only
    // then does grupoAtual have the stored id that the filling and the opening of the levels need.
    // If one step fails, its message is shown and the later ones are skipped. The exception does
    // not leave the hook, so post returns normally.
    cdsGrupoAcesso.afterPost = [this](DataSet& ds) {
        CursorGuard ampulheta;
        const QString nome = ds.value(QStringLiteral("Grupo")).toString();
        try {
            ds.applyUpdates(-1);
            ds.refresh();
            ds.locate(QStringLiteral("Grupo"), nome);
            // A new group gets every item at level 0 (an existing one, any item added since).
            PreencheGrupoAcessoItems();
            AtivaPaginaDetalhe();
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
        }
    };
    cdsGrupoAcesso.afterCancel = [this](DataSet&) { pgcGrupoAcesso->setCurrentWidget(tabGrupoAcesso); };
    // Both level datasets get the same insert and save hooks; only the beforePost differs, because
    // the highest level does.
    ligaNiveis(cdsGrupoAcessoItem);
    ligaNiveis(cdsGrupoAcessoFilho);
    // The limit depends on the item and is worked out from the CampoLogico of the row being
    // posted.
    cdsGrupoAcessoItem.beforePost = [this](DataSet& ds) {
        confereNivel(ds, NivelMaximoItem(InteiroDe(ds.value(QStringLiteral("CampoLogico")))));
    };
    // For a child item the limit is fixed at 1, so its message reads "de 0 a 1".
    cdsGrupoAcessoFilho.beforePost = [this](DataSet& ds) { confereNivel(ds, 1); };
    // Each move to another item selects that item's children.
    cdsGrupoAcessoItem.afterScroll = [this](DataSet&) { cdsGrupoAcessoItemAfterScroll(); };

    connect(actNovo, &QAction::triggered, this, [this] { executa([this] { cdsGrupoAcesso.insert(); }); });
    connect(actSalvar, &QAction::triggered, this, [this] { executa([this] { cdsGrupoAcesso.post(); }); });
    connect(actCancelar, &QAction::triggered, this, [this] { executa([this] { cdsGrupoAcesso.cancel(); }); });
    connect(actExcluir, &QAction::triggered, this, [this] { actExcluirExecute(); });
    connect(actFechar, &QAction::triggered, this, [this] { close(); });
    connect(DBGrid3, &QAbstractItemView::doubleClicked, this, [this] { DBGrid3DblClick(); });
    // The module is part of the items' filter, so a click on either button rebuilds it just as a
    // change of page does.
    connect(ui->rdnModuloT, &QRadioButton::clicked, this, [this] { pgcGrupoAcessoItemChange(); });
    connect(ui->rdnModuloP, &QRadioButton::clicked, this, [this] { pgcGrupoAcessoItemChange(); });
    // No guard is given for either set of pages; the handlers themselves settle an edit that is
    // still open.
    platform::ui::onUserTabChange(pgcGrupoAcesso, {}, [this](int) { pgcGrupoAcessoChange(); });
    platform::ui::onUserTabChange(pgcGrupoAcessoItem, {}, [this](int) { pgcGrupoAcessoItemChange(); });
    // No group list is open yet, so this leaves the data actions off until FormShow.
    atualizaAcoes();
}

// The grids and the binder point at the three member datasets and must go first; left to Qt, they
// would be deleted only after the members. The datasets are excepted because they are part of this
// object and end with it.
TfrmGrupoAcesso::~TfrmGrupoAcesso()
{
    hide();
    platform::ui::deleteChildrenExcept(this, {&cdsGrupoAcesso, &cdsGrupoAcessoItem, &cdsGrupoAcessoFilho});
}

void TfrmGrupoAcesso::declaraCampos()
{
    cdsGrupoAcesso.addField(QStringLiteral("GrupoAcessoID"), FieldType::Integer);
    cdsGrupoAcesso.addField(QStringLiteral("EmpresaID"), FieldType::Integer);
    cdsGrupoAcesso.addField(QStringLiteral("Grupo"), FieldType::String, 50).label = QStringLiteral("Grupo");
    cdsGrupoAcesso.addField(QStringLiteral("Descricao"), FieldType::Memo);
    cdsGrupoAcesso.setCommandText(SqlGruposAcesso());
    cdsGrupoAcesso.setUpdateTable(QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"));
    cdsGrupoAcesso.sortBy(QStringLiteral("Grupo"));

    // Parents and children have the same columns and are stored in the same table; they differ in
    // the query and in the last field. FormularioPai of a parent is matched with NomeFormPai of
    // the children in cdsGrupoAcessoItemAfterScroll.
    for (DataSet* ds : {&cdsGrupoAcessoItem, &cdsGrupoAcessoFilho}) {
        const bool pai = ds == &cdsGrupoAcessoItem;
        const struct {
            const char* nome;
            FieldType tipo;
            int tamanho;
            const char* titulo;
        } campos[] = {
            {"GrupoAcessoItemID", FieldType::Integer, 0, nullptr},
            {"GrupoAcessoID", FieldType::Integer, 0, nullptr},
            {"ItemID", FieldType::Integer, 0, nullptr},
            {"NivelAcesso", FieldType::Integer, 0, "Nível de Acesso"},
            {"TipoSys", FieldType::String, 1, nullptr},
            {"CampoLogico", FieldType::Integer, 0, nullptr},
            {"Recurso", FieldType::String, 50, nullptr},
            {"Descricao", FieldType::String, 100, "Descrição"},
            {"Observacao", FieldType::Memo, 0, nullptr},
            {"Nome", FieldType::String, 50, nullptr},
            {pai ? "FormularioPai" : "NomeFormPai", FieldType::String, 50, nullptr},
        };
        for (const auto& c : campos) {
            platform::db::Field& f = ds->addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
            // Only the level is the group's; the item's columns are the catalogue's.
            f.readOnly = QLatin1String(c.nome) != QLatin1String("NivelAcesso");
            // Fields without a title keep their label; converting a null title would blank it. The
            // titles are read as UTF-8 because they carry accents, which the plain field names do
            // not.
            if (c.titulo)
                f.label = QString::fromUtf8(c.titulo);
        }
        // Only the query tells parents from children; the key for the update is the same
        // GrupoAcessoItemID in both.
        ds->setCommandText(SqlNiveisGrupoAcesso(pai));
        ds->setUpdateTable(QStringLiteral("GrupoAcessoItem"), QStringLiteral("GrupoAcessoItemID"));
    }
}

// Prepares a grid either as a plain list selected by whole rows or, with edita, for typing in its
// cells.
void TfrmGrupoAcesso::preparaGrade(Grid* grade, DataSet& ds, const QStringList& colunas, bool edita)
{
    grade->setDataSet(&ds);
    grade->dataSetModel()->setColumns(colunas);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets a level be typed directly over the current cell. Row selection is left
    // out here so that a single cell can be picked.
    if (edita) {
        grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    } else {
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // Entering another grid posts the level being edited elsewhere.
    grade->installEventFilter(this);
}

// Must be called for both level datasets. Because afterPost sends the row at once, a level has no
// save button and needs none.
void TfrmGrupoAcesso::ligaNiveis(DataSet& ds)
{
    // Rows come only from PreencheGrupoAcessoItems.
    ds.beforeInsert = [](DataSet&) { throw platform::Abort{}; };
    // Runs after the dataset's beforePost accepted the level, so aplicaNiveis only receives levels
    // within range.
    ds.afterPost = [this](DataSet& d) { aplicaNiveis(d); };
}

// Lets a valid level pass; otherwise it tells the range, restores the old level, puts the cursor
// back on the cell and stops the post. A 5 typed for a child item, with maximo 1, shows "de 0 a 1"
// and the stored level returns.
void TfrmGrupoAcesso::confereNivel(DataSet& ds, int maximo)
{
    if (NivelAcessoValido(ds.value(QStringLiteral("NivelAcesso")), maximo))
        return;
    Mensagem::atencao(QStringLiteral("Informe um Nível de Acesso de 0 a %1.").arg(maximo), this);
    // Ends the edit before the focus moves. If the row stayed in edit mode, the next gravaNiveis
    // would post the same wrong level and show the message again.
    ds.cancel();
    const bool pagina04 = pgcGrupoAcessoItem->currentWidget() == tabNivel04;
    // Each dataset has one grid per page, so both decide which one is in view: the child dataset
    // on the page other than tabNivel04 gives dbgFilho2.
    Grid* grade = &ds == &cdsGrupoAcessoItem ? (pagina04 ? DBGrid1 : DBGrid4) : (pagina04 ? dbgFilho : dbgFilho2);
    const int coluna = grade->dataSetModel()->columnOfField(QStringLiteral("NivelAcesso"));
    // Without a current row or without the column there is no cell to go to, and only the grid
    // gets the focus.
    if (ds.currentRow() >= 0 && coluna >= 0)
        grade->setCurrentIndex(grade->model()->index(ds.currentRow(), coluna));
    grade->setFocus();
    throw platform::Abort{};
}

// A failed write is undone at once, so no level stays pending. That is why closeEvent looks for
// pending changes only in the groups.
void TfrmGrupoAcesso::aplicaNiveis(DataSet& ds)
{
    try {
        CursorGuard ampulheta;
        ds.applyUpdates(-1);
    } catch (const std::exception& e) {
        // The level stays as stored; the box says why.
        ds.cancelUpdates();
        Mensagem::aviso(e, this);
    }
}

// Posts the level being edited, if there is one, in each dataset. The try is inside the loop so
// that a refused level among the parents does not keep the children from being posted.
// confereNivel has already explained an Abort; other errors go on to the caller.
void TfrmGrupoAcesso::gravaNiveis()
{
    for (DataSet* ds : {&cdsGrupoAcessoItem, &cdsGrupoAcessoFilho}) {
        try {
            GravaSeEditando(*ds);
        } catch (const platform::Abort&) {
        }
    }
}

// Answers 0 when there is no stored group: list closed, list empty, or a new group still being
// typed. Callers that write or delete stop at 0.
int TfrmGrupoAcesso::grupoAtual() const
{
    if (!cdsGrupoAcesso.isOpen() || cdsGrupoAcesso.isEmpty() || cdsGrupoAcesso.state() == DataSet::State::Insert)
        return 0;
    return InteiroDe(cdsGrupoAcesso.value(QStringLiteral("GrupoAcessoID")));
}

QString TfrmGrupoAcesso::moduloAtual() const
{
    // isHidden is used because it tells only whether the choice itself was hidden. isVisible would
    // also be false while the page around it is not shown, and the buttons would then be ignored.
    if (!rdgModulo->isHidden())
        return ui->rdnModuloP->isChecked() ? QStringLiteral("P") : QStringLiteral("T");
    // With the choice hidden, the module follows TipoSys: "P" gives "P" and anything else gives
    // "T".
    return TipoSys == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("T");
}

void TfrmGrupoAcesso::executa(const std::function<void()>& comando)
{
    // The group's beforePost shows its message before it throws Abort, so nothing is added here.
    try {
        comando();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Called on each change of state and each reset of the group list, and by FormShow once the access
// rights are applied.
void TfrmGrupoAcesso::atualizaAcoes()
{
    const bool aberto = cdsGrupoAcesso.isOpen();
    const bool editando = cdsGrupoAcesso.isEditing();
    const bool podeAlterar = aberto && !cdsGrupoAcesso.readOnly();
    // An action the access rights hid stays off.
    actNovo->setEnabled(actNovo->isVisible() && podeAlterar && !editando);
    actSalvar->setEnabled(actSalvar->isVisible() && editando);
    actCancelar->setEnabled(actCancelar->isVisible() && editando);
    // Stays on during an edit, because actExcluirExecute first saves what is open.
    actExcluir->setEnabled(actExcluir->isVisible() && podeAlterar && !cdsGrupoAcesso.isEmpty());
}

void TfrmGrupoAcesso::mostraDescricaoLista()
{
    // This memo on the list page is not bound to the field but filled by hand, and emptied when
    // there is no group, so that the last description does not remain.
    ui->mmoDescricaoLista->setPlainText(cdsGrupoAcesso.isOpen() && !cdsGrupoAcesso.isEmpty()
                                            ? cdsGrupoAcesso.value(QStringLiteral("Descricao")).toString()
                                            : QString());
}

// ---- showing and pages ------------------------------------------------------------------------

void TfrmGrupoAcesso::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once, but its data is loaded only the first time. The flag
    // goes up before FormShow, so even a failed load is not repeated.
    if (m_mostrado)
        return;
    m_mostrado = true;
    FormShow();
}

void TfrmGrupoAcesso::FormShow()
{
    try {
        CursorGuard ampulheta;
        // The choice of module appears only when TipoSys is neither "T" nor "P". It is set before
        // any level is filtered, because moduloAtual decides by whether it is hidden.
        rdgModulo->setVisible(TipoSys != QLatin1String("T") && TipoSys != QLatin1String("P"));
        pgcGrupoAcesso->setCurrentWidget(tabGrupoAcesso);
        // Only the groups open here; the levels wait until a group's details are shown.
        AbreDataSetEmpresa(cdsGrupoAcesso);
        AplicaAcessoFormulario(this);
        // Comes after the access rights, since it reads which actions they left visible.
        atualizaAcoes();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmGrupoAcesso::pgcGrupoAcessoChange()
{
    try {
        CursorGuard ampulheta;
        // Changing page drops a new group that was not saved but saves an edit of an existing one.
        // After the cancel, afterCancel returns to the list, so the details below are not opened.
        // A refused post throws Abort and skips the rest.
        if (cdsGrupoAcesso.state() == DataSet::State::Insert)
            cdsGrupoAcesso.cancel();
        else if (cdsGrupoAcesso.isEditing())
            cdsGrupoAcesso.post();
        gravaNiveis();
        if (pgcGrupoAcesso->currentWidget() == tabDetalhes) {
            // Items the group does not have yet are added before the levels are opened, so that
            // they appear in the grids right away.
            PreencheGrupoAcessoItems();
            AtivaPaginaDetalhe();
            // AtivaPaginaDetalhe worked with the level page that was current until now, so the
            // filter is rebuilt after the switch.
            pgcGrupoAcessoItem->setCurrentWidget(tabNivel04);
            pgcGrupoAcessoItemChange();
        }
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmGrupoAcesso::DBGrid3DblClick()
{
    try {
        CursorGuard ampulheta;
        // Both pages are chosen first, because AtivaPaginaDetalhe looks at the current level page
        // to decide which child grid to enable.
        pgcGrupoAcesso->setCurrentWidget(tabDetalhes);
        pgcGrupoAcessoItem->setCurrentWidget(tabNivel04);
        PreencheGrupoAcessoItems();
        AtivaPaginaDetalhe();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Does nothing without a stored group or without dm. The function it calls, from
// core/acesso/uAcesso.h, has almost the same name, ending in "Itens" instead of "Items".
void TfrmGrupoAcesso::PreencheGrupoAcessoItems()
{
    const int grupo = grupoAtual();
    if (grupo <= 0 || !dm)
        return;
    PreencheGrupoAcessoItens(dm->sqlConnMSSQL(), dm->EmpresaID, grupo);
}

// Reopens both level datasets for the current group. The children come first so that they are
// already open when the parents move to a row; cdsGrupoAcessoItemAfterScroll returns at once if
// they are closed.
void TfrmGrupoAcesso::AtivaPaginaDetalhe()
{
    const int grupo = grupoAtual();
    const int empresa = dm ? dm->EmpresaID : 0;
    for (DataSet* ds : {&cdsGrupoAcessoFilho, &cdsGrupoAcessoItem}) {
        ds->close();
        // The filter of the group shown before is removed together with its rows, and the
        // parameters are set while the dataset is closed so that open() uses them.
        ds->clearFilter();
        ds->setParam(QStringLiteral("GrupoAcessoID"), grupo);
        ds->setParam(QStringLiteral("EmpresaID"), empresa);
        ds->open();
    }
    if (TipoSys != QLatin1String("P"))
        pgcGrupoAcessoItemChange();
    else
        cdsGrupoAcessoItemAfterScroll();
}

void TfrmGrupoAcesso::pgcGrupoAcessoItemChange()
{
    // The levels are closed while a new group is being typed, so there is nothing to filter.
    if (!cdsGrupoAcessoItem.isOpen())
        return;
    try {
        // Before the filter changes, because the row being edited may not belong to the new
        // selection.
        gravaNiveis();
        const int campoLogico = pgcGrupoAcessoItem->currentWidget() == tabNivel01 ? 1 : 0;
        const QString modulo = moduloAtual();
        // Keeps the items of one page and one module: on tabNivel01 with module "T", only rows
        // with CampoLogico 1 and TipoSys "T". Both values are captured by copy, because the filter
        // is kept after this method ends.
        cdsGrupoAcessoItem.setFilter([campoLogico, modulo](const Record& r) {
            return InteiroDe(r.value(QStringLiteral("CampoLogico"))) == campoLogico
                && r.value(QStringLiteral("TipoSys")).toString() == modulo;
        });
        cdsGrupoAcessoItem.first();
        for (Grid* g : {DBGrid1, DBGrid4})
            g->adjustColumnWidths();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Called directly so that the children also follow when the filter left no item, or left the
    // current row where it was.
    cdsGrupoAcessoItemAfterScroll();
}

// Shows the children of the current item in the grid of the current page, with the item's
// description as title. Without an item the filter accepts no child and the texts are emptied.
void TfrmGrupoAcesso::cdsGrupoAcessoItemAfterScroll()
{
    if (!cdsGrupoAcessoFilho.isOpen())
        return;
    const bool temPai = cdsGrupoAcessoItem.isOpen() && !cdsGrupoAcessoItem.isEmpty();
    const QString formulario = temPai ? cdsGrupoAcessoItem.value(QStringLiteral("FormularioPai")).toString() : QString();
    // A child level still being edited belongs to the previous item and would drop out of the view
    // with the new filter.
    gravaNiveis();
    // An item without a form name has no children. Without the first test it would match every
    // child whose NomeFormPai is empty too.
    cdsGrupoAcessoFilho.setFilter([formulario](const Record& r) {
        return !formulario.isEmpty() && r.value(QStringLiteral("NomeFormPai")).toString() == formulario;
    });
    const bool comFilhos = !cdsGrupoAcessoFilho.isEmpty();
    const bool pagina04 = pgcGrupoAcessoItem->currentWidget() == tabNivel04;
    // At most one of the two child grids is enabled: the one on the current page, and only if it
    // has rows.
    dbgFilho->setEnabled(comFilhos && pagina04);
    dbgFilho2->setEnabled(comFilhos && !pagina04);
    if (comFilhos)
        (pagina04 ? dbgFilho : dbgFilho2)->adjustColumnWidths();
    const QString descricao = temPai ? cdsGrupoAcessoItem.value(QStringLiteral("Descricao")).toString() : QString();
    gpbFilho1->setTitle(QStringLiteral("Níveis de Acesso Filho de: ") + descricao);
    lblFilho2->setText(QStringLiteral("Níveis de Acesso Filho de: ") + descricao);
    ui->lblDescricaoAcesso->setText(temPai ? cdsGrupoAcessoItem.value(QStringLiteral("Observacao")).toString() : QString());
}

// When a grid gets the focus, the levels being edited in other datasets are posted. Entering
// dbgFilho posts the parents; entering the group list DBGrid3 posts both. Moving between two grids
// of the same dataset posts nothing.
bool TfrmGrupoAcesso::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* grade = qobject_cast<Grid*>(watched)) {
            for (DataSet* ds : {&cdsGrupoAcessoItem, &cdsGrupoAcessoFilho}) {
                if (grade->dataSet() != ds) {
                    // Handled here because Qt does not support exceptions that leave an event
                    // handler. The focus change itself goes on in either case.
                    try {
                        GravaSeEditando(*ds);
                    } catch (const platform::Abort&) {
                    } catch (const std::exception& e) {
                        Mensagem::aviso(e, this);
                    }
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- delete and close ---------------------------------------------------------------------------

void TfrmGrupoAcesso::actExcluirExecute()
{
    if (!dm || !cdsGrupoAcesso.isOpen() || cdsGrupoAcesso.isEmpty())
        return;
    try {
        CursorGuard ampulheta;
        if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o Grupo Acesso selecionado?"), this))
            return;
        // Settles an open edit first, so that grupoAtual can give a stored id. If the post is
        // refused, the Abort ends the command and nothing is deleted.
        GravaSeEditando(cdsGrupoAcesso);
        const int grupo = grupoAtual();
        // 0 means there is no stored group to delete.
        if (grupo <= 0)
            return;
        // A user given this group meanwhile on another desktop makes the database refuse
        // the deletion (the user's key to the group), and nothing is deleted.
        if (!ExcluiGrupoAcesso(dm->sqlConnMSSQL(), dm->EmpresaID, grupo)) {
            Mensagem::atencao(QStringLiteral("Impossível Excluir Grupo de Acesso.\r\rO mesmo ja está vinculado com um "
                                             "ou mais Colaboradores."),
                              this);
            return;
        }
        // These rows belonged to the deleted group, so they are closed before the list is read
        // again and another group becomes current.
        cdsGrupoAcessoItem.close();
        cdsGrupoAcessoFilho.close();
        cdsGrupoAcesso.refresh();
        pgcGrupoAcesso->setCurrentWidget(tabGrupoAcesso);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmGrupoAcesso::reject()
{
    // Esc closes through the same steps as "&Fechar".
    close();
}

// Settles the group first, then the levels, then what is still pending. Refused or failed saves
// end in one of the two catches, which let the user choose between staying and dropping the
// changes.
void TfrmGrupoAcesso::closeEvent(QCloseEvent* event)
{
    try {
        if (cdsGrupoAcesso.isOpen() && cdsGrupoAcesso.isEditing()) {
            // A yes can still fail in beforePost, for example with an empty name, and then arrives
            // below as Abort.
            if (Mensagem::pergunta(QStringLiteral("Deseja salvar as alterações?"), this))
                cdsGrupoAcesso.post();
            else
                cdsGrupoAcesso.cancel();
        }
        // Levels are posted without a question, as everywhere else in this form.
        gravaNiveis();
        // A group whose save failed is tried once more; it is not lost silently.
        if (cdsGrupoAcesso.isOpen() && cdsGrupoAcesso.hasPendingChanges()) {
            // The afterPost hook shows a failed write but does not throw it, so the post above may
            // have returned normally with the group still pending. Here the error is thrown and
            // reaches the catch that asks the user.
            CursorGuard ampulheta;
            cdsGrupoAcesso.applyUpdates(-1);
        }
    } catch (const platform::Abort&) {
        // What cannot be saved may be dropped at the user's word; the window never traps him.
        if (!DescartaPendentesAoFechar(this)) {
            event->ignore();
            return;
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        if (!DescartaPendentesAoFechar(this)) {
            event->ignore();
            return;
        }
    }
    // Accepted directly, without QDialog::closeEvent, which would call reject() and start the
    // closing again.
    event->accept();
}
