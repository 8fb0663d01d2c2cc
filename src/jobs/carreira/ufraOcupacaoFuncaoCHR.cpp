/*
 * Shows the functions linked to a career-plan level and, for the selected function, its chosen
 * responsibilities, knowledge items with their specialists, and skills. Four read-only data sets
 * hold the rows of the company's titles, and filters narrow them in a chain: the level picks the
 * links, the current link picks its choices, the current knowledge item picks the specialists. The
 * level comes from a callback, so the owner has to call in when the selection changes. Writes
 * happen in the dialogs or through FuncoesNivel; afterwards the commands refresh the data sets and
 * run the filters again. Nothing shows until abreListas has opened the lists.
 */
#include "jobs/carreira/ufraOcupacaoFuncaoCHR.h"

#include "ui_ufraOcupacaoFuncaoCHR.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "jobs/carreira/uFuncoesNivel.h"
#include "jobs/carreira/ufrmOcupacaoTituloAreaAtividadeAdd.h"
#include "jobs/carreira/ufrmOcupacaoTituloAreaAtividadeCHRAdd.h"
#include "jobs/carreira/ufrmOrderResp.h"
#include "jobs/estrutura/uPaginaOcupacao.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Mensagem;

// Declares the fields of the data sets first, then binds the grids to them, then connects the
// signals. The data sets stay closed here, so every method that may run before abreListas checks
// isOpen or relies on a link of 0.
TfraOcupacaoFuncaoCHR::TfraOcupacaoFuncaoCHR(TfrmOcupacao& editor, std::function<qint64()> nivel,
                                             std::function<QString()> nomeNivel, QWidget* parent)
    : QWidget(parent), cdsTituloAreaAtividade(this), cdsTAAAtividade(this), cdsTAAACHAGenerico(this),
      cdsTAAACHAEspecialista(this), ui(std::make_unique<Ui::TfraOcupacaoFuncaoCHR>()), m_editor(editor),
      m_nivel(std::move(nivel)), m_nomeNivel(std::move(nomeNivel))
{
    for (DataSet* ds : {&cdsTituloAreaAtividade, &cdsTAAAtividade, &cdsTAAACHAGenerico, &cdsTAAACHAEspecialista}) {
        // Without dm the page can still be built, but its data sets get no database. The commands
        // that need dm test it again.
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());
        ds->setReadOnly(true); // changed only through the dialogs and the delete command
    }

    cdsTituloAreaAtividade.setObjectName(QStringLiteral("cdsTituloAreaAtividade"));
    cdsTituloAreaAtividade.setCommandText(carreira::SqlFuncoesDosNiveis());
    // The hidden keys are not decoration: TituloPlanoCarreiraID drives the level filter,
    // TituloAreaAtividadeID the choices, and the title and function keys are what the delete
    // command passes on.
    cdsTituloAreaAtividade.addField(QStringLiteral("TituloAreaAtividadeID"), FieldType::Integer).visible = false;
    cdsTituloAreaAtividade.addField(QStringLiteral("TituloID"), FieldType::Integer).visible = false;
    cdsTituloAreaAtividade.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer).visible = false;
    cdsTituloAreaAtividade.addField(QStringLiteral("TituloPlanoCarreiraID"), FieldType::Integer).visible = false;
    cdsTituloAreaAtividade.addField(QStringLiteral("Area"), FieldType::String, 300).label = QStringLiteral("Função");
    cdsTituloAreaAtividade.sortBy(QStringLiteral("Area"));

    // Ordered by the responsibility's own order and text (the link's priority is for reports).
    cdsTAAAtividade.setObjectName(QStringLiteral("cdsTAAAtividade"));
    cdsTAAAtividade.setCommandText(carreira::SqlResponsabilidadesEscolhidas());
    cdsTAAAtividade.addField(QStringLiteral("TAAAtividadeID"), FieldType::Integer).visible = false;
    cdsTAAAtividade.addField(QStringLiteral("TituloAreaAtividadeID"), FieldType::Integer).visible = false;
    cdsTAAAtividade.addField(QStringLiteral("AtividadeID"), FieldType::Integer).visible = false;
    cdsTAAAtividade.addField(QStringLiteral("Atividade"), FieldType::String, 1000).label = QStringLiteral("Responsabilidade");
    cdsTAAAtividade.addField(QStringLiteral("Ordem"), FieldType::Integer).visible = false;

    cdsTAAACHAGenerico.setObjectName(QStringLiteral("cdsTAAACHAGenerico"));
    cdsTAAACHAGenerico.setCommandText(carreira::SqlGenericosEscolhidos());
    cdsTAAACHAGenerico.addField(QStringLiteral("TAAAACHAGenericoID"), FieldType::Integer).visible = false;
    cdsTAAACHAGenerico.addField(QStringLiteral("TituloAreaAtividadeID"), FieldType::Integer).visible = false;
    cdsTAAACHAGenerico.addField(QStringLiteral("AreaAtividadeCHAGenericoID"), FieldType::Integer).visible = false;
    cdsTAAACHAGenerico.addField(QStringLiteral("Descricao"), FieldType::String, 500);
    // Tells knowledge ("C") from skills ("H"); filtraEscolhas filters on it because both kinds
    // live in this one data set.
    cdsTAAACHAGenerico.addField(QStringLiteral("Tipo"), FieldType::String, 1).visible = false;
    cdsTAAACHAGenerico.sortBy(QStringLiteral("Descricao"));

    cdsTAAACHAEspecialista.setObjectName(QStringLiteral("cdsTAAACHAEspecialista"));
    cdsTAAACHAEspecialista.setCommandText(carreira::SqlEspecialistasEscolhidos());
    cdsTAAACHAEspecialista.addField(QStringLiteral("TAAAACHAEspecialistaID"), FieldType::Integer).visible = false;
    cdsTAAACHAEspecialista.addField(QStringLiteral("TituloAreaAtividadeID"), FieldType::Integer).visible = false;
    cdsTAAACHAEspecialista.addField(QStringLiteral("AreaAtividadeCHAEspecialistaID"), FieldType::Integer).visible = false;
    // Ties a specialist to its generic attachment. It is compared with the field of the same name
    // in cdsTAAACHAGenerico, so both statements must deliver it.
    cdsTAAACHAEspecialista.addField(QStringLiteral("AreaAtividadeCHAGenericoID"), FieldType::Integer).visible = false;
    cdsTAAACHAEspecialista.addField(QStringLiteral("Descricao"), FieldType::String, 500);
    cdsTAAACHAEspecialista.sortBy(QStringLiteral("Descricao"));

    ui->setupUi(this);
    lblFuncaoCHR = ui->lblFuncaoCHR;
    pgcFuncaoCHR = ui->pgcFuncaoCHR;
    tabFuncao = ui->tabFuncao;
    tabResponsabilidade = ui->tabResponsabilidade;
    tabConhecimento = ui->tabConhecimento;
    tabHabilidade = ui->tabHabilidade;
    dbgFuncao = ui->dbgFuncao;
    dbgResponsabilidade = ui->dbgResponsabilidade;
    dbgConhecimento = ui->dbgConhecimento;
    dbgEspecialista = ui->dbgEspecialista;
    dbgHabilidade = ui->dbgHabilidade;
    actInserirFuncao = ui->actInserirFuncao;
    actExcluirFuncaoNivel = ui->actExcluirFuncaoNivel;
    actGerenciarCHR = ui->actGerenciarCHR;
    actOrdenarResp = ui->actOrdenarResp;
    // One action serves the three C.H.R buttons, so atualizaAcoes enables or disables them
    // together.
    const QList<QPair<QToolButton*, QAction*>> botoes{
        {ui->spdInserirFuncao, actInserirFuncao},     {ui->spdExcluirFuncaoNivel, actExcluirFuncaoNivel},
        {ui->spdGerenciarCHRResp, actGerenciarCHR},   {ui->spdGerenciarCHRCon, actGerenciarCHR},
        {ui->spdGerenciarCHRHab, actGerenciarCHR},    {ui->spdOrdenarResp, actOrdenarResp}};
    for (const auto& [b, a] : botoes) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        platform::ui::showAction(b, a);
    }

    dbgFuncao->setDataSet(&cdsTituloAreaAtividade);
    dbgFuncao->dataSetModel()->setColumns({QStringLiteral("Area")});
    dbgResponsabilidade->setDataSet(&cdsTAAAtividade);
    dbgResponsabilidade->dataSetModel()->setColumns({QStringLiteral("Atividade")});
    dbgConhecimento->setDataSet(&cdsTAAACHAGenerico);
    dbgConhecimento->dataSetModel()->setColumns({QStringLiteral("Descricao")});
    dbgConhecimento->dataSetModel()->setColumnTitle(QStringLiteral("Descricao"), QStringLiteral("Conhecimento"));
    // The skills grid shares its data set with the knowledge grid. Only one of them is on screen
    // at a time, and the filter has to match the page showing; the column titles differ because
    // each grid has its own model.
    dbgHabilidade->setDataSet(&cdsTAAACHAGenerico);
    dbgHabilidade->dataSetModel()->setColumns({QStringLiteral("Descricao")});
    dbgHabilidade->dataSetModel()->setColumnTitle(QStringLiteral("Descricao"), QStringLiteral("Habilidade"));
    dbgEspecialista->setDataSet(&cdsTAAACHAEspecialista);
    dbgEspecialista->dataSetModel()->setColumns({QStringLiteral("Descricao")});
    for (platform::ui::Grid* g : {dbgFuncao, dbgResponsabilidade, dbgConhecimento, dbgHabilidade, dbgEspecialista}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSwallowCtrlDelete(true);
    }

    // Routes a command through the editor's Executa instead of calling the handler straight from
    // the signal. A new command should be connected this way unless it handles its own exceptions.
    auto executa = [this](QAction* a, void (TfraOcupacaoFuncaoCHR::*handler)()) {
        connect(a, &QAction::triggered, this, [this, handler] { m_editor.Executa([this, handler] { (this->*handler)(); }); });
    };
    executa(actInserirFuncao, &TfraOcupacaoFuncaoCHR::actInserirFuncaoExecute);
    executa(actExcluirFuncaoNivel, &TfraOcupacaoFuncaoCHR::actExcluirFuncaoNivelExecute);
    executa(actOrdenarResp, &TfraOcupacaoFuncaoCHR::actOrdenarRespExecute);
    // The C.H.R dialog reports its own failure ("Aviso", error icon).
    connect(actGerenciarCHR, &QAction::triggered, this, [this] {
        // This action does not pass through Executa, so the exception has to be caught here: Qt
        // does not support exceptions leaving a slot.
        try {
            actGerenciarCHRExecute();
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
        }
    });

    // Both signals are needed: moving to another row changes the link, and so can a reset of the
    // list. The generic items below are wired the same way to their specialists.
    connect(&cdsTituloAreaAtividade, &DataSet::currentChanged, this, [this] { filtraEscolhas(); });
    connect(&cdsTituloAreaAtividade, &DataSet::resetDone, this, [this] { filtraEscolhas(); });
    connect(&cdsTAAACHAGenerico, &DataSet::currentChanged, this, [this] { filtraEspecialistas(); });
    connect(&cdsTAAACHAGenerico, &DataSet::resetDone, this, [this] { filtraEspecialistas(); });
    for (DataSet* ds : {&cdsTituloAreaAtividade, &cdsTAAAtividade, &cdsTAAACHAGenerico, &cdsTAAACHAEspecialista})
        connect(ds, &DataSet::resetDone, this, &TfraOcupacaoFuncaoCHR::atualizaAcoes);
    connect(&cdsTituloAreaAtividade, &DataSet::currentChanged, this, &TfraOcupacaoFuncaoCHR::atualizaAcoes);
    // The first callback decides whether the page may change, the second refilters after it did.
    // Code that switches pages itself, like filtraVinculos, calls filtraEscolhas on its own.
    platform::ui::onUserTabChange(
        pgcFuncaoCHR, [this](int, int para) { return pgcFuncaoCHRChanging(para); }, [this](int) { pgcFuncaoCHRChange(); });
    atualizaAcoes();
}

TfraOcupacaoFuncaoCHR::~TfraOcupacaoFuncaoCHR()
{
    // The child widgets go while the data sets they show and the other members still exist. The
    // four data sets are excluded because they are members with this frame as parent: deleting
    // them here would destroy them twice.
    platform::ui::deleteChildrenExcept(
        this, {&cdsTituloAreaAtividade, &cdsTAAAtividade, &cdsTAAACHAGenerico, &cdsTAAACHAEspecialista});
}

// The key of the current link among those the level filter lets through. It is 0 when the list is
// closed or empty, and callers treat anything not above 0 as no selection.
qint64 TfraOcupacaoFuncaoCHR::TituloAreaAtividadeID() const
{
    if (!cdsTituloAreaAtividade.isOpen() || cdsTituloAreaAtividade.isEmpty())
        return 0;
    return cdsTituloAreaAtividade.value(QStringLiteral("TituloAreaAtividadeID")).toLongLong();
}

// --- the level page's calls -----------------------------------------------------------------

void TfraOcupacaoFuncaoCHR::abreListas()
{
    // Reads the rows for all the company's titles at once, so choosing another level later needs
    // only a new filter and no new query.
    for (DataSet* ds : {&cdsTituloAreaAtividade, &cdsTAAAtividade, &cdsTAAACHAGenerico, &cdsTAAACHAEspecialista})
        AbreDataSetEmpresa(*ds);
    filtraVinculos();
}

void TfraOcupacaoFuncaoCHR::nivelSelecionado()
{
    filtraVinculos();
}

void TfraOcupacaoFuncaoCHR::mostrada()
{
    // The page is switched before filtering because filtraEscolhas looks at the current page to
    // choose between knowledge and skills.
    pgcFuncaoCHR->setCurrentWidget(tabFuncao);
    filtraVinculos();
}

void TfraOcupacaoFuncaoCHR::Rele()
{
    // The links are read before the choices, since the choices are filtered by the current link.
    // The closing filtraVinculos applies the level again and may move the current row, which
    // filters the choices once more.
    if (cdsTituloAreaAtividade.isOpen())
        cdsTituloAreaAtividade.refresh();
    releEscolhas();
    filtraVinculos();
}

// --- filters --------------------------------------------------------------------------------

void TfraOcupacaoFuncaoCHR::filtraVinculos()
{
    lblFuncaoCHR->setText(QStringLiteral("  Função e C.H.R do Plano de Carreira:  ") + m_nomeNivel());
    if (cdsTituloAreaAtividade.isOpen()) {
        // The level is captured by value, so the filter keeps using it until this method runs
        // again. With level 7 only links of level 7 pass; with level 0 none do, not even a row
        // whose empty key reads as 0.
        const qint64 nivel = m_nivel();
        const int campo = cdsTituloAreaAtividade.fieldIndex(QStringLiteral("TituloPlanoCarreiraID"));
        cdsTituloAreaAtividade.setFilter(
            [nivel, campo](const Record& r) { return nivel > 0 && r.value(campo).toLongLong() == nivel; });
        cdsTituloAreaAtividade.first();
        dbgFuncao->adjustColumnWidths();
    }
    // With no function at the level the inner pages go back to "Função".
    if (cdsTituloAreaAtividade.isEmpty() && pgcFuncaoCHR->currentWidget() != tabFuncao)
        pgcFuncaoCHR->setCurrentWidget(tabFuncao);
    // Called explicitly so that the labels and choices are right even when the list was closed or
    // no signal came from the filter.
    filtraEscolhas();
}

void TfraOcupacaoFuncaoCHR::filtraEscolhas()
{
    // With no link the function name is blank and the filters below reject every row, so choices
    // of the previous function never linger.
    const qint64 link = TituloAreaAtividadeID();
    const QString funcao = link > 0 ? cdsTituloAreaAtividade.value(QStringLiteral("Area")).toString() : QString();
    for (QLabel* l : {ui->lblFuncaoResp, ui->lblFuncaoCon, ui->lblFuncaoHab})
        l->setText(QStringLiteral("  Função:  ") + funcao);
    if (cdsTAAAtividade.isOpen()) {
        const int campo = cdsTAAAtividade.fieldIndex(QStringLiteral("TituloAreaAtividadeID"));
        cdsTAAAtividade.setFilter([link, campo](const Record& r) { return link > 0 && r.value(campo).toLongLong() == link; });
        dbgResponsabilidade->adjustColumnWidths();
    }
    if (cdsTAAACHAGenerico.isOpen()) {
        // Every page but "Habilidade" gets the knowledge items, so the filter is already right for
        // "Conhecimento" when coming from "Responsabilidade". Leaving or entering "Habilidade"
        // needs a new filter, which pgcFuncaoCHRChange provides.
        const QString tipo = pgcFuncaoCHR->currentWidget() == tabHabilidade ? QStringLiteral("H") : QStringLiteral("C");
        const int campo = cdsTAAACHAGenerico.fieldIndex(QStringLiteral("TituloAreaAtividadeID"));
        const int campoTipo = cdsTAAACHAGenerico.fieldIndex(QStringLiteral("Tipo"));
        cdsTAAACHAGenerico.setFilter([link, campo, campoTipo, tipo](const Record& r) {
            return link > 0 && r.value(campo).toLongLong() == link && r.value(campoTipo).toString() == tipo;
        });
        cdsTAAACHAGenerico.first();
        dbgConhecimento->adjustColumnWidths();
        dbgHabilidade->adjustColumnWidths();
    }
    // Must come after the generic items are filtered and placed on their first row, because the
    // specialists depend on that row.
    filtraEspecialistas();
    atualizaAcoes();
}

// The specialists under the selected knowledge item, while "Conhecimento" shows.
void TfraOcupacaoFuncaoCHR::filtraEspecialistas()
{
    // On other pages the old filter stays in place. Entering "Conhecimento" runs filtraEscolhas,
    // which ends up here again and renews it.
    if (!cdsTAAACHAEspecialista.isOpen() || pgcFuncaoCHR->currentWidget() != tabConhecimento)
        return;
    const qint64 link = TituloAreaAtividadeID();
    // -1 stands for no knowledge item. An empty list gives -1 directly, and a key of 0 is turned
    // into -1 below, so specialist rows whose own key reads as 0 are not matched by accident.
    qint64 generico = cdsTAAACHAGenerico.isOpen() && !cdsTAAACHAGenerico.isEmpty()
        ? cdsTAAACHAGenerico.value(QStringLiteral("AreaAtividadeCHAGenericoID")).toLongLong()
        : -1;
    if (generico <= 0)
        generico = -1;
    const int campoLink = cdsTAAACHAEspecialista.fieldIndex(QStringLiteral("TituloAreaAtividadeID"));
    const int campoGenerico = cdsTAAACHAEspecialista.fieldIndex(QStringLiteral("AreaAtividadeCHAGenericoID"));
    cdsTAAACHAEspecialista.setFilter([link, generico, campoLink, campoGenerico](const Record& r) {
        return r.value(campoLink).toLongLong() == link && r.value(campoGenerico).toLongLong() == generico;
    });
    // Evaluated after the filter, so empty means no specialist under this item. When there is one,
    // generico was a real key, hence the generic list has a current row to take Descricao from.
    const QString titulo = cdsTAAACHAEspecialista.isEmpty()
        ? QStringLiteral("Nenhum Conhecimento Especialita Encontrado")
        : QStringLiteral("Conhecimento Especialista de \"") + cdsTAAACHAGenerico.value(QStringLiteral("Descricao")).toString()
            + QStringLiteral("\":");
    dbgEspecialista->dataSetModel()->setColumnTitle(QStringLiteral("Descricao"), titulo);
    dbgEspecialista->adjustColumnWidths();
}

void TfraOcupacaoFuncaoCHR::releEscolhas()
{
    // The generic items are refreshed last, so if that sets off filtraEspecialistas, the
    // specialists it filters have already been read again.
    for (DataSet* ds : {&cdsTAAACHAEspecialista, &cdsTAAAtividade, &cdsTAAACHAGenerico})
        if (ds->isOpen())
            ds->refresh();
    filtraEscolhas();
}

bool TfraOcupacaoFuncaoCHR::pgcFuncaoCHRChanging(int)
{
    // With no function at the level there is no link for the inner pages to show, so the user is
    // kept on "Função" whatever page was asked for.
    return cdsTituloAreaAtividade.isOpen() && !cdsTituloAreaAtividade.isEmpty();
}

void TfraOcupacaoFuncaoCHR::pgcFuncaoCHRChange()
{
    filtraEscolhas();
}

void TfraOcupacaoFuncaoCHR::atualizaAcoes()
{
    // Inserting needs a level and a title but no link, as it creates the first one. It stays
    // enabled in read-only mode, like the C.H.R and ordering commands, because their dialogs
    // receive the read-only flag; only the deletion, which writes from here, is disabled.
    const bool nivel = m_nivel() > 0 && m_editor.TituloID() > 0;
    const bool vinculo = TituloAreaAtividadeID() > 0;
    HabilitaAcao(actInserirFuncao, nivel);
    HabilitaAcao(actExcluirFuncaoNivel, vinculo && !m_editor.SomenteLeitura());
    HabilitaAcao(actGerenciarCHR, vinculo);
    HabilitaAcao(actOrdenarResp, vinculo && cdsTAAAtividade.isOpen() && !cdsTAAAtividade.isEmpty());
}

// --- commands -------------------------------------------------------------------------------

void TfraOcupacaoFuncaoCHR::actInserirFuncaoExecute()
{
    const qint64 nivel = m_nivel();
    if (nivel <= 0 || !dm)
        return;
    {
        // The dialog is destroyed at the end of the block, before the lists are read again. Its
        // result is not looked at, so the refresh happens however it was closed.
        TfrmOcupacaoTituloAreaAtividadeAdd dialogo(this, nivel, m_editor.FamiliaID(), m_editor.TituloID(), dm->EmpresaID,
                                                   m_editor.SomenteLeitura());
        dialogo.exec();
    }
    cdsTituloAreaAtividade.refresh();
    // Unlinking took the link's choices with it.
    releEscolhas();
    filtraVinculos();
}

void TfraOcupacaoFuncaoCHR::actExcluirFuncaoNivelExecute()
{
    const qint64 link = TituloAreaAtividadeID();
    // Read-only mode is checked here as well as in atualizaAcoes, so the deletion does not depend
    // on the action's enabled state alone.
    if (link <= 0 || !dm || m_editor.SomenteLeitura())
        return;
    if (!Mensagem::pergunta(
            QStringLiteral("Tem certeza que deseja remover o vínculo do Cargo com a Função selecionada?"), this))
        return;
    CursorGuard ampulheta;
    // Goes by title and function, not by link: the function leaves every level of the title, not
    // just the level on screen. Both keys come from the current row, so they must be read before
    // the refresh.
    carreira::FuncoesNivel(dm->sqlConnMSSQL(), dm->EmpresaID)
        .RemoveFuncaoDoTitulo(cdsTituloAreaAtividade.value(QStringLiteral("TituloID")).toLongLong(),
                              cdsTituloAreaAtividade.value(QStringLiteral("AreaAtividadeID")).toLongLong());
    cdsTituloAreaAtividade.refresh();
    releEscolhas();
    filtraVinculos();
}

void TfraOcupacaoFuncaoCHR::actGerenciarCHRExecute()
{
    const qint64 link = TituloAreaAtividadeID();
    if (link <= 0 || !dm)
        return;
    // The dialog's pages are numbered one lower than the tabs here, as it has none for "Função".
    // Tab index 2 gives page 1; index 0 gives -1, which qMax raises to 0 when the dialog is
    // created.
    const int pagina = pgcFuncaoCHR->currentIndex() - 1;
    // Declared outside the block so that the busy cursor ends once the dialog is built, while the
    // dialog itself lives on for exec.
    std::unique_ptr<TfrmOcupacaoTituloAreaAtividadeCHRAdd> dialogo;
    {
        CursorGuard ampulheta; // while it reads its lists
        dialogo = std::make_unique<TfrmOcupacaoTituloAreaAtividadeCHRAdd>(
            this, dm->EmpresaID, m_editor.TituloID(),
            cdsTituloAreaAtividade.value(QStringLiteral("AreaAtividadeID")).toLongLong(), m_editor.FamiliaID(), m_nivel(),
            link, qMax(0, pagina), m_editor.SomenteLeitura());
    }
    dialogo->exec();
    // The dialog is released before the choices are read again. The links are not refreshed, as
    // this command is about the choices of one existing link.
    dialogo.reset();
    releEscolhas();
}

void TfraOcupacaoFuncaoCHR::actOrdenarRespExecute()
{
    const qint64 link = TituloAreaAtividadeID();
    if (link <= 0)
        return;
    {
        TfrmOrderResp ordem(this, link, m_editor.SomenteLeitura());
        ordem.exec();
    }
    // Only the responsibilities are read again, since the dialog deals with nothing but their
    // order. The new Ordem values arrive in a hidden field, so the visible sequence need not
    // change.
    if (cdsTAAAtividade.isOpen())
        cdsTAAAtividade.refresh();
    filtraEscolhas();
}
