/*
 * Lets a user tick which items of a function apply at one career-plan link, and writes each change
 * to the database at once. Three read-only data sets supply the rows, while the choices live in
 * member lists that leEscolhas fills; the tick and status columns are calculated from those lists.
 * A command goes through executa or emMassa, writes through carreira::FuncoesNivel, and ends in
 * aposComando, which reads the choices again and refreshes grids and buttons. Knowledge and skills
 * share one data set, so the visible page decides its filter, and pgcCHRChange must run whenever
 * the page changes.
 */
#include "jobs/carreira/ufrmOcupacaoTituloAreaAtividadeCHRAdd.h"

#include "ui_ufrmOcupacaoTituloAreaAtividadeCHRAdd.h"

#include "core/udm.h"
#include "jobs/carreira/uFuncoesNivel.h"
#include "jobs/carreira/ufrmOrderResp.h"
#include "jobs/estrutura/uEstruturaCargos.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::DataSetModel;
using platform::ui::Mensagem;

namespace {

// Key under which the grid layouts are both loaded and saved; the two calls must use the same text
// to meet.
const QString kNomeForm = QStringLiteral("frmOcupacaoTituloAreaAtividadeCHRAdd");
const QString kDemora = QStringLiteral("\rEsse processo pode levar um tempo.");

// The tick and Status names must match the calculated fields added in the constructor. The key
// fields stay out of the grids but are still read by the commands.
QStringList colunas() { return {DataSetModel::tickField(), QStringLiteral("Descricao"), QStringLiteral("Status")}; }

} // namespace

// The order matters: fields first, then the widgets, then grids and signals, and the reading last,
// so that the first load already finds everything connected. A failed load is shown as a message
// and the dialog still opens, with whatever could be read.
TfrmOcupacaoTituloAreaAtividadeCHRAdd::TfrmOcupacaoTituloAreaAtividadeCHRAdd(QWidget* owner, qint64 EmpresaID,
                                                                             qint64 TituloID, qint64 AreaAtividadeID,
                                                                             qint64 FamiliaID, qint64 TituloPlanoCarreiraID,
                                                                             qint64 TituloAreaAtividadeID, int PageIndex,
                                                                             bool SomenteLeitura)
    : QDialog(owner), cdsAtividade(this), cdsGenerico(this), cdsEspecialista(this),
      ui(std::make_unique<Ui::TfrmOcupacaoTituloAreaAtividadeCHRAdd>()), m_empresa(EmpresaID), m_titulo(TituloID),
      m_funcao(AreaAtividadeID), m_familia(FamiliaID), m_nivel(TituloPlanoCarreiraID), m_link(TituloAreaAtividadeID),
      m_pagina(PageIndex), m_somenteLeitura(SomenteLeitura)
{
    for (DataSet* ds : {&cdsAtividade, &cdsGenerico, &cdsEspecialista}) {
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());
        // Nothing is posted through these data sets; the changes are written by
        // carreira::FuncoesNivel.
        ds->setReadOnly(true);
    }
    cdsAtividade.setObjectName(QStringLiteral("cdsAtividade"));
    cdsAtividade.setCommandText(carreira::SqlResponsabilidadesDaFuncao());
    cdsAtividade.addField(QStringLiteral("AtividadeID"), FieldType::Integer).visible = false;
    cdsAtividade.addField(QStringLiteral("Descricao"), FieldType::String, 2000).label = QStringLiteral("Responsabilidades");

    cdsGenerico.setObjectName(QStringLiteral("cdsGenerico"));
    cdsGenerico.setCommandText(carreira::SqlGenericosDaFuncao());
    cdsGenerico.addField(QStringLiteral("AreaAtividadeCHAGenericoID"), FieldType::Integer).visible = false;
    cdsGenerico.addField(QStringLiteral("Descricao"), FieldType::String, 500).label = QStringLiteral("Conhecimento Genérico");
    cdsGenerico.addField(QStringLiteral("Tipo"), FieldType::String, 1).visible = false;

    cdsEspecialista.setObjectName(QStringLiteral("cdsEspecialista"));
    cdsEspecialista.setCommandText(carreira::SqlEspecialistasDaFuncao());
    cdsEspecialista.addField(QStringLiteral("AreaAtividadeCHAEspecialistaID"), FieldType::Integer).visible = false;
    cdsEspecialista.addField(QStringLiteral("AreaAtividadeCHAGenericoID"), FieldType::Integer).visible = false;
    cdsEspecialista.addField(QStringLiteral("Descricao"), FieldType::String, 500);

    // Tick and usage status, computed on read from the in-memory copies of the choices.
    auto calculados = [this](DataSet& ds, const QString& chave, const QList<carreira::EscolhaItem>* escolhas,
                             const QHash<qint64, QString>* status) {
        // The lambda holds a pointer to the member list, not a copy. When leEscolhas assigns new
        // choices to that member, the tick follows without the data set being opened again.
        ds.addCalculatedField(DataSetModel::tickField(), FieldType::Boolean, [this, chave, escolhas](const Record& r) {
              return marcado(*escolhas, r.value(chave).toLongLong());
          }).label = QStringLiteral("Está no Plano de Carreira Atual?");
        ds.addCalculatedField(QStringLiteral("Status"), FieldType::String,
                              [chave, status](const Record& r) {
                                  // Key 0 holds the text of an item nobody chose (empty while not loaded).
                                  const qint64 id = r.value(chave).toLongLong();
                                  return status->contains(id) ? status->value(id) : status->value(0);
                              });
    };
    // Each data set is tied to its own key, choice list and status table. The key must be the item
    // ID that the choices are recorded under, or ticks would land on the wrong rows.
    calculados(cdsAtividade, QStringLiteral("AtividadeID"), &m_escolhasResp, &m_statusResp);
    calculados(cdsGenerico, QStringLiteral("AreaAtividadeCHAGenericoID"), &m_escolhasGenerico, &m_statusGenerico);
    calculados(cdsEspecialista, QStringLiteral("AreaAtividadeCHAEspecialistaID"), &m_escolhasEspecialista,
               &m_statusEspecialista);
    // The Status label of cdsGenerico is not set here: two grids show that data set under
    // different titles, so each grid gets its own further down.
    cdsAtividade.field(QStringLiteral("Status")).label = QStringLiteral("Status de Uso da Responsabilidade");
    cdsEspecialista.field(QStringLiteral("Status")).label = QStringLiteral("Status do Uso do Conhecimento Genérico");

    ui->setupUi(this);
    // The public pointers are aliases of the widgets that setupUi has just created, so they can't
    // be used before this point.
    pgcCHR = ui->pgcCHR;
    tabResponsabilidade = ui->tabResponsabilidade;
    tabConhecimento = ui->tabConhecimento;
    tabHabilidade = ui->tabHabilidade;
    lblCargo = ui->lblCargo;
    lblPlanoCarreira = ui->lblPlanoCarreira;
    lblFuncao = ui->lblFuncao;
    dbgResponsabilidade = ui->dbgResponsabilidade;
    dbgConhecimento = ui->dbgConhecimento;
    dbgEspecialista = ui->dbgEspecialista;
    dbgHabilidade = ui->dbgHabilidade;
    spdVinculoResponsabilidade = ui->spdVinculoResponsabilidade;
    spdTodasResponsabilidades = ui->spdTodasResponsabilidades;
    spdRemoverResponsabilidades = ui->spdRemoverResponsabilidades;
    spdOrdenarResponsabilidades = ui->spdOrdenarResponsabilidades;
    spdVinculoConhecimento = ui->spdVinculoConhecimento;
    spdTodosConhecimentos = ui->spdTodosConhecimentos;
    spdRemoverConhecimentos = ui->spdRemoverConhecimentos;
    spdVinculoEspecialista = ui->spdVinculoEspecialista;
    spdVinculoHabilidade = ui->spdVinculoHabilidade;
    spdTodasHabilidades = ui->spdTodasHabilidades;
    spdRemoverHabilidades = ui->spdRemoverHabilidades;
    chkStatusResponsabilidade = ui->chkStatusResponsabilidade;
    chkStatusConhecimento = ui->chkStatusConhecimento;
    chkStatusEspecialista = ui->chkStatusEspecialista;
    chkStatusHabilidade = ui->chkStatusHabilidade;
    btnFechar = ui->btnFechar;

    dbgResponsabilidade->setDataSet(&cdsAtividade);
    dbgConhecimento->setDataSet(&cdsGenerico);
    // Same data set as the knowledge grid: both share one current row and one filter, which is why
    // a page change has to filter again.
    dbgHabilidade->setDataSet(&cdsGenerico);
    dbgEspecialista->setDataSet(&cdsEspecialista);
    for (platform::ui::Grid* g : {dbgResponsabilidade, dbgConhecimento, dbgHabilidade, dbgEspecialista}) {
        g->dataSetModel()->setColumns(colunas());
        // The tick column is display only; a choice changes through the buttons or a double click.
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    dbgConhecimento->dataSetModel()->setColumnTitle(QStringLiteral("Status"),
                                                    QStringLiteral("Status de Uso do Conhecimento Genérico"));
    dbgHabilidade->dataSetModel()->setColumnTitle(QStringLiteral("Descricao"), QStringLiteral("Habilidade"));
    dbgHabilidade->dataSetModel()->setColumnTitle(QStringLiteral("Status"), QStringLiteral("Status de Uso da Habilidade"));

    // The toggles change their caption: wide enough for the longer one.
    for (QToolButton* b : {spdVinculoResponsabilidade, spdVinculoConhecimento, spdVinculoHabilidade, spdVinculoEspecialista})
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("Remover Vínculo")) + 24);
    // reject ends in done, which is where the grid layouts are saved.
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(spdVinculoResponsabilidade, &QToolButton::clicked, this, [this] { spdVinculoResponsabilidadeClick(); });
    connect(spdVinculoConhecimento, &QToolButton::clicked, this, [this] { spdVinculoGenericoClick(); });
    // Skills use the same handler as knowledge, since both act on the current row of cdsGenerico.
    connect(spdVinculoHabilidade, &QToolButton::clicked, this, [this] { spdVinculoGenericoClick(); });
    connect(spdVinculoEspecialista, &QToolButton::clicked, this, [this] { spdVinculoEspecialistaClick(); });
    connect(spdTodasResponsabilidades, &QToolButton::clicked, this, [this] { TodasResponsabilidades(true); });
    connect(spdRemoverResponsabilidades, &QToolButton::clicked, this, [this] { TodasResponsabilidades(false); });
    connect(spdTodosConhecimentos, &QToolButton::clicked, this, [this] { TodosGenericos(true); });
    connect(spdRemoverConhecimentos, &QToolButton::clicked, this, [this] { TodosGenericos(false); });
    connect(spdTodasHabilidades, &QToolButton::clicked, this, [this] { TodosGenericos(true); });
    connect(spdRemoverHabilidades, &QToolButton::clicked, this, [this] { TodosGenericos(false); });
    connect(spdOrdenarResponsabilidades, &QToolButton::clicked, this, [this] { spdOrdenarResponsabilidadesClick(); });
    // A double click clicks the list's toggle when it is enabled.
    const QList<QPair<platform::ui::Grid*, QToolButton*>> duplos{{dbgResponsabilidade, spdVinculoResponsabilidade},
                                                                 {dbgConhecimento, spdVinculoConhecimento},
                                                                 {dbgHabilidade, spdVinculoHabilidade},
                                                                 {dbgEspecialista, spdVinculoEspecialista}};
    for (const auto& [grade, botao] : duplos)
        connect(grade, &QAbstractItemView::doubleClicked, botao, [botao] {
            if (botao->isEnabled())
                botao->click();
        });
    // Besides recalculating the texts, a change of any of these boxes reads the choices again
    // through aposComando.
    for (QCheckBox* c : {chkStatusResponsabilidade, chkStatusConhecimento, chkStatusEspecialista, chkStatusHabilidade})
        connect(c, &QCheckBox::toggled, this, [this] {
            calculaStatus();
            aposComando();
        });
    connect(pgcCHR, &QTabWidget::currentChanged, this, [this] { pgcCHRChange(); });
    for (DataSet* ds : {&cdsAtividade, &cdsGenerico, &cdsEspecialista}) {
        // Captions and enabled states depend on the current row, so they are worked out again on
        // each move and each reset.
        connect(ds, &DataSet::currentChanged, this, &TfrmOcupacaoTituloAreaAtividadeCHRAdd::atualizaAcoes);
        connect(ds, &DataSet::resetDone, this, &TfrmOcupacaoTituloAreaAtividadeCHRAdd::atualizaAcoes);
    }
    // This comes on top of the connection above: moving to another knowledge item changes the
    // specialist rows, and filtraEspecialistas then refreshes the buttons for the new current
    // specialist.
    connect(&cdsGenerico, &DataSet::currentChanged, this, [this] { filtraEspecialistas(); });
    connect(&cdsGenerico, &DataSet::resetDone, this, [this] { filtraEspecialistas(); });
    // Lets eventFilter see the resizes of the tab widget; the destructor takes the filter off
    // again.
    pgcCHR->installEventFilter(this);

    try {
        CursorGuard ampulheta;
        abre();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Brings an out-of-range page to the nearest valid one: 5 opens page 2 and -1 opens page 0.
    pgcCHR->setCurrentIndex(qBound(0, m_pagina, 2));
    // Called by hand because currentChanged is not emitted when the requested page is already the
    // current one, and the generic list would then miss its first set-up for the page. If the page
    // did change, this is a second run.
    pgcCHRChange();
    setWindowState(Qt::WindowMaximized);
}

TfrmOcupacaoTituloAreaAtividadeCHRAdd::~TfrmOcupacaoTituloAreaAtividadeCHRAdd()
{
    // Keeps resize events from reaching eventFilter while the widgets are being torn down.
    pgcCHR->removeEventFilter(this);
    // The data sets are members that were given this dialog as parent, so they are excepted:
    // deleting them as children would destroy them a second time with the members. The grids go
    // first, while the data they show still exists.
    platform::ui::deleteChildrenExcept(this, {&cdsAtividade, &cdsGenerico, &cdsEspecialista});
}

// --- reading ----------------------------------------------------------------------------

void TfrmOcupacaoTituloAreaAtividadeCHRAdd::abre()
{
    // Without dm the data sets stay closed, which is why the other methods test isOpen before
    // touching a row.
    if (!dm)
        return;
    auto& db = dm->sqlConnMSSQL();
    const platform::db::Params p{{QStringLiteral("EmpresaID"), m_empresa},
                                 {QStringLiteral("TituloID"), m_titulo},
                                 {QStringLiteral("Nivel"), m_nivel},
                                 {QStringLiteral("AreaAtividadeID"), m_funcao},
                                 {QStringLiteral("FamiliaID"), m_familia}};
    lblCargo->setText(NomeTitulo(db, m_empresa, m_titulo));
    lblPlanoCarreira->setText(carreira::NomeNivel(db, m_empresa, m_nivel));
    lblFuncao->setText(NomeFuncao(db, m_empresa, m_funcao));
    // Must come before the data sets are opened: their calculated ticks and status look into these
    // lists.
    leEscolhas();
    for (DataSet* ds : {&cdsAtividade, &cdsGenerico, &cdsEspecialista}) {
        // The parameters have to be in place before open runs the statement.
        for (auto it = p.begin(); it != p.end(); ++it)
            ds->setParam(it.key(), it.value());
        ds->open();
    }
    // Needs the data set open, as it returns at once on a closed one.
    filtraGenericos();
}

// The choices of the function's items at every link, each table in one query, in the order
// they were made; the link's level title comes along for the usage status.
void TfrmOcupacaoTituloAreaAtividadeCHRAdd::leEscolhas()
{
    if (!dm)
        return;
    // Read into a local first: if the query throws, the members still hold the previous choices.
    // The assignments then replace the contents of the same members that the calculated fields
    // point to.
    carreira::EscolhasFuncao escolhas = carreira::LeEscolhasFuncao(dm->sqlConnMSSQL(), m_empresa, m_funcao);
    m_escolhasResp = std::move(escolhas.Responsabilidades);
    m_escolhasGenerico = std::move(escolhas.Genericos);
    m_escolhasEspecialista = std::move(escolhas.Especialistas);
    calculaStatus();
}

// Works on the lists already in memory. An unticked box empties its table, so even the lookup of
// key 0 finds nothing and the column goes blank.
void TfrmOcupacaoTituloAreaAtividadeCHRAdd::calculaStatus()
{
    auto calcula = [this](const QList<carreira::EscolhaItem>& escolhas, QHash<qint64, QString>& status, bool ligado) {
        status = ligado ? carreira::StatusUsoPorItem(escolhas, m_link) : QHash<qint64, QString>();
    };
    calcula(m_escolhasResp, m_statusResp, chkStatusResponsabilidade->isChecked());
    // The generic list is one for knowledge and skills: either page's box loads it.
    calcula(m_escolhasGenerico, m_statusGenerico,
            paginaHabilidade() ? chkStatusHabilidade->isChecked() : chkStatusConhecimento->isChecked());
    calcula(m_escolhasEspecialista, m_statusEspecialista, chkStatusEspecialista->isChecked());
}

// The lists hold the choices of every link of the function, so m_link has to go along to tell this
// link's choices from those of the others.
bool TfrmOcupacaoTituloAreaAtividadeCHRAdd::marcado(const QList<carreira::EscolhaItem>& escolhas, qint64 item) const
{
    return carreira::ItemEscolhido(escolhas, m_link, item);
}

bool TfrmOcupacaoTituloAreaAtividadeCHRAdd::paginaHabilidade() const
{
    // Compares the page widget and not its index, so this test does not depend on the order of the
    // tabs.
    return pgcCHR && pgcCHR->currentWidget() == tabHabilidade;
}

void TfrmOcupacaoTituloAreaAtividadeCHRAdd::filtraGenericos()
{
    if (!cdsGenerico.isOpen())
        return;
    // Every page other than "Habilidade" selects "C", so under "Responsabilidade" the shared list
    // holds the knowledge items.
    const QString tipo = paginaHabilidade() ? QStringLiteral("H") : QStringLiteral("C");
    // The position is looked up once here so that the filter need not search for the field by name
    // on each row.
    const int campo = cdsGenerico.fieldIndex(QStringLiteral("Tipo"));
    cdsGenerico.setFilter([tipo, campo](const Record& r) { return r.value(campo).toString() == tipo; });
    // The row selected before belonged to the previous filter, so the list starts again at its
    // first item.
    cdsGenerico.first();
    dbgConhecimento->adjustColumnWidths();
    dbgHabilidade->adjustColumnWidths();
    // The current generic item may have changed, so the specialists have to follow it.
    filtraEspecialistas();
}

// The specialists follow the selected knowledge item while "Conhecimento" shows.
void TfrmOcupacaoTituloAreaAtividadeCHRAdd::filtraEspecialistas()
{
    // Under "Habilidade" the current generic row is a skill, which is no parent for this list. The
    // old filter then stays until the return to "Conhecimento", when pgcCHRChange brings it up to
    // date.
    if (!cdsEspecialista.isOpen() || pgcCHR->currentWidget() != tabConhecimento)
        return;
    // With no knowledge item to follow, -1 is used as a key that no row is expected to carry,
    // which leaves the specialist list empty.
    const qint64 generico = cdsGenerico.isOpen() && !cdsGenerico.isEmpty()
        ? cdsGenerico.value(QStringLiteral("AreaAtividadeCHAGenericoID")).toLongLong()
        : -1;
    const int campo = cdsEspecialista.fieldIndex(QStringLiteral("AreaAtividadeCHAGenericoID"));
    cdsEspecialista.setFilter([generico, campo](const Record& r) { return r.value(campo).toLongLong() == generico; });
    // The column title doubles as the heading: it names the selected knowledge item or says that
    // it has no specialists. It is chosen after the filter is set, because isEmpty must reflect
    // the new rows.
    const QString titulo = cdsEspecialista.isEmpty()
        ? QStringLiteral("Nenhum Conhecimento Especialita Encontrado")
        : QStringLiteral("Conhecimento Especialista de \"") + cdsGenerico.value(QStringLiteral("Descricao")).toString()
            + QStringLiteral("\":");
    dbgEspecialista->dataSetModel()->setColumnTitle(QStringLiteral("Descricao"), titulo);
    dbgEspecialista->adjustColumnWidths();
    atualizaAcoes();
}

// --- pages, states ----------------------------------------------------------------------

void TfrmOcupacaoTituloAreaAtividadeCHRAdd::pgcCHRChange()
{
    // First the status, since the page decides which box governs the generic list, then the
    // filter. The buttons are refreshed explicitly because filtraEspecialistas returns early on
    // the other pages.
    calculaStatus();
    filtraGenericos();
    atualizaAcoes();
}

void TfrmOcupacaoTituloAreaAtividadeCHRAdd::atualizaAcoes()
{
    if (!pgcCHR)
        return;
    const bool grava = !m_somenteLeitura;
    auto estado = [grava](QToolButton* botao, const DataSet& ds, const QString& chave, const QList<carreira::EscolhaItem>& escolhas,
                          const QString& incluir, const QString& remover, auto* self) {
        // Guards the read of the current row below: on a closed or empty list the button is
        // disabled and keeps the linking caption.
        const bool linhas = ds.isOpen() && !ds.isEmpty();
        botao->setEnabled(grava && linhas);
        // Uses the same test as the tick column, so caption and tick agree. On a ticked row the
        // button offers to remove the link, on an unticked one to create it.
        const bool ligado = linhas && self->marcado(escolhas, ds.value(chave).toLongLong());
        botao->setText(ligado ? QStringLiteral("Remover Vínculo") : QStringLiteral("Víncular"));
        botao->setToolTip(ligado ? remover : incluir);
    };
    estado(spdVinculoResponsabilidade, cdsAtividade, QStringLiteral("AtividadeID"), m_escolhasResp,
           QStringLiteral("Víncular Responsabilidade Selecionada ao Plano de Carreira"),
           QStringLiteral("Remover Vínculo da Responsabilidade Selecionada ao Plano de Carreira"), this);
    estado(spdVinculoConhecimento, cdsGenerico, QStringLiteral("AreaAtividadeCHAGenericoID"), m_escolhasGenerico,
           QStringLiteral("Víncular o Conhecimento Selecionado  ao Plano de Carreira"),
           QStringLiteral("Remover Vínculo do Conhecimento Selecionado ao Plano de Carreira"), this);
    estado(spdVinculoHabilidade, cdsGenerico, QStringLiteral("AreaAtividadeCHAGenericoID"), m_escolhasGenerico,
           QStringLiteral("Víncular o Habilidade Selecionada  ao Plano de Carreira"),
           QStringLiteral("Remover Vínculo do Habilidade Selecionada ao Plano de Carreira"), this);
    estado(spdVinculoEspecialista, cdsEspecialista, QStringLiteral("AreaAtividadeCHAEspecialistaID"),
           m_escolhasEspecialista, QStringLiteral("Víncular o Conhecimento Especialita Selecionado  ao Plano de Carreira"),
           QStringLiteral("Remover Vínculo do Conhecmento Especialista Selecionado"), this);
    // The mass commands need at least two rows: with one row the single toggle does the same work,
    // with two they become available.
    const bool variasResp = grava && cdsAtividade.isOpen() && cdsAtividade.recordCount() >= 2;
    const bool variosGen = grava && cdsGenerico.isOpen() && cdsGenerico.recordCount() >= 2;
    spdTodasResponsabilidades->setEnabled(variasResp);
    spdRemoverResponsabilidades->setEnabled(variasResp);
    for (QToolButton* b : {spdTodosConhecimentos, spdRemoverConhecimentos, spdTodasHabilidades, spdRemoverHabilidades})
        b->setEnabled(variosGen);
    // Depends on having a link and not on the right to save: a read-only user may open the order
    // dialog, which is told about the restriction.
    spdOrdenarResponsabilidades->setEnabled(m_link > 0);
}

// --- commands ---------------------------------------------------------------------------

void TfrmOcupacaoTituloAreaAtividadeCHRAdd::executa(const std::function<void()>& comando)
{
    // Repeats the rule behind the disabled buttons, because the click handlers are public and can
    // be called directly. The commands also use dm without testing it.
    if (m_somenteLeitura || !dm)
        return;
    try {
        // Lives inside the try block, so the wait cursor is gone before a message is shown.
        CursorGuard ampulheta;
        comando();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // A separate block, so that the reading also runs after a failed command. It queries the
    // database and can throw too, and an exception must not leave a slot into Qt's event loop.
    try {
        aposComando();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// The choices are read again; the lists show the new ticks and status where they were.
void TfrmOcupacaoTituloAreaAtividadeCHRAdd::aposComando()
{
    // All three lists are read, whatever the command was, because a change to a generic item can
    // also affect specialist choices and the other way round.
    leEscolhas();
    // The rows themselves have not changed, so a repaint is enough for the calculated columns to
    // be shown from the new lists.
    for (platform::ui::Grid* g : {dbgResponsabilidade, dbgConhecimento, dbgHabilidade, dbgEspecialista})
        g->viewport()->update();
    // No row has moved, so no signal would flip the caption of the button just used.
    atualizaAcoes();
}

void TfrmOcupacaoTituloAreaAtividadeCHRAdd::spdVinculoResponsabilidadeClick()
{
    if (!cdsAtividade.isOpen() || cdsAtividade.isEmpty())
        return;
    executa([this] {
        const qint64 item = cdsAtividade.value(QStringLiteral("AtividadeID")).toLongLong();
        carreira::FuncoesNivel f(dm->sqlConnMSSQL(), m_empresa);
        // The direction comes from the copy in memory, the same one behind the tick and the
        // caption, so the click does what the button announced.
        if (marcado(m_escolhasResp, item))
            f.RemoveResponsabilidade(m_link, item);
        else
            f.InsereResponsabilidade(m_link, item);
    });
}

void TfrmOcupacaoTituloAreaAtividadeCHRAdd::spdVinculoGenericoClick()
{
    if (!cdsGenerico.isOpen() || cdsGenerico.isEmpty())
        return;
    executa([this] {
        // The current row is a knowledge item or a skill according to the page's filter; both are
        // stored as generic choices, so no distinction is needed here.
        const qint64 item = cdsGenerico.value(QStringLiteral("AreaAtividadeCHAGenericoID")).toLongLong();
        carreira::FuncoesNivel f(dm->sqlConnMSSQL(), m_empresa);
        if (marcado(m_escolhasGenerico, item))
            f.RemoveGenerico(m_link, item);
        else
            f.InsereGenerico(m_link, item);
    });
}

void TfrmOcupacaoTituloAreaAtividadeCHRAdd::spdVinculoEspecialistaClick()
{
    if (!cdsEspecialista.isOpen() || cdsEspecialista.isEmpty())
        return;
    executa([this] {
        const qint64 item = cdsEspecialista.value(QStringLiteral("AreaAtividadeCHAEspecialistaID")).toLongLong();
        carreira::FuncoesNivel f(dm->sqlConnMSSQL(), m_empresa);
        // After this command the knowledge ticks may change as well, since linking a specialist
        // can bring in its generic item.
        if (marcado(m_escolhasEspecialista, item))
            f.RemoveEspecialista(m_link, item);
        else
            f.InsereEspecialista(m_link, item);
    });
}

// Shared walk for the mass commands: passo receives the key of each row in turn and decides
// whether there is anything to write. Declining the question leaves everything untouched.
void TfrmOcupacaoTituloAreaAtividadeCHRAdd::emMassa(DataSet& ds, const QString& chave, const QString& pergunta,
                                                    const std::function<void(qint64 item)>& passo)
{
    if (m_somenteLeitura || !dm || !ds.isOpen() || ds.isEmpty())
        return;
    if (!Mensagem::pergunta(pergunta + kDemora, this))
        return;
    // Taken before the work starts, so that the same item can be found again at the end.
    const qint64 atual = ds.value(chave).toLongLong();
    try {
        CursorGuard ampulheta;
        // All of it or nothing: a failure half-way leaves the choices as they were.
        platform::db::Transaction t(dm->sqlConnMSSQL());
        const int campo = ds.fieldIndex(chave);
        for (int r = 0; r < ds.recordCount(); ++r)
            passo(ds.value(r, campo).toLongLong());
        // Without reaching this line the transaction is dropped uncommitted. That happens while
        // the exception unwinds, so it is not held open behind the message box.
        t.commit();
    } catch (const std::exception&) {
        Mensagem::atencao(QStringLiteral("Ocorreu um erro, tente novamente."), this);
    }
    try {
        // Also needed after a failure: it brings the lists and buttons back in line with what the
        // database holds.
        aposComando();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    ds.locate(chave, atual);
}

// Writes just the differences. With five responsibilities of which two are linked, linking all
// makes three inserts and removing all makes two removals.
void TfrmOcupacaoTituloAreaAtividadeCHRAdd::TodasResponsabilidades(bool vincular)
{
    emMassa(cdsAtividade, QStringLiteral("AtividadeID"),
            vincular ? QStringLiteral("Tem certeza que deseja víncular todas as Responsabilidades?")
                     : QStringLiteral("Tem certeza que deseja remover o vínculo de todas as Responsabilidades?"),
            [this, vincular](qint64 item) {
                // Built on the same connection as the transaction opened in emMassa, so each write
                // belongs to it.
                carreira::FuncoesNivel f(dm->sqlConnMSSQL(), m_empresa);
                // The list is not read again during the walk, so the test reflects the state
                // before the first write.
                const bool ligado = marcado(m_escolhasResp, item);
                if (vincular && !ligado)
                    f.InsereResponsabilidade(m_link, item);
                else if (!vincular && ligado)
                    f.RemoveResponsabilidade(m_link, item);
            });
}

void TfrmOcupacaoTituloAreaAtividadeCHRAdd::TodosGenericos(bool vincular)
{
    // The page affects just the wording of the question; which items are handled follows from the
    // rows of cdsGenerico.
    const bool habilidade = paginaHabilidade();
    QString pergunta;
    if (vincular)
        pergunta = habilidade ? QStringLiteral("Tem certeza que deseja selecionar todas as Habilidades?")
                              : QStringLiteral("Tem certeza que deseja selecionar todos os Conhecimentos Genéricos?");
    else
        pergunta = habilidade ? QStringLiteral("Tem certeza que deseja remover o vínculo de todas as Habilidades?")
                              : QStringLiteral("Tem certeza que deseja remover o vínculo de todos os Conhecimentos Genéricos?");
    emMassa(cdsGenerico, QStringLiteral("AreaAtividadeCHAGenericoID"), pergunta, [this, vincular](qint64 item) {
        carreira::FuncoesNivel f(dm->sqlConnMSSQL(), m_empresa);
        const bool ligado = marcado(m_escolhasGenerico, item);
        if (vincular && !ligado)
            f.InsereGenerico(m_link, item);
        else if (!vincular && ligado)
            f.RemoveGenerico(m_link, item);
    });
}

// Does not go through executa, which would turn a read-only user away; the flag is handed to the
// dialog instead.
void TfrmOcupacaoTituloAreaAtividadeCHRAdd::spdOrdenarResponsabilidadesClick()
{
    try {
        TfrmOrderResp ordem(this, m_link, m_somenteLeitura);
        ordem.exec();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// --- show, close, layout ----------------------------------------------------------------

void TfrmOcupacaoTituloAreaAtividadeCHRAdd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again when the window is restored or shown anew. Without the flag, the
    // stored layout would then replace column changes made since the first show.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmOcupacaoTituloAreaAtividadeCHRAdd::FormShow()
{
    // The automatic widths come first, so that a stored layout, where there is one, has the last
    // word.
    for (platform::ui::Grid* g : {dbgResponsabilidade, dbgConhecimento, dbgHabilidade, dbgEspecialista})
        g->adjustColumnWidths();
    gradeLayouts(QStringLiteral("ABRIR"));
}

void TfrmOcupacaoTituloAreaAtividadeCHRAdd::done(int r)
{
    // Both accept and reject pass through done, so this one place covers them. It runs before the
    // base class hides the dialog.
    gradeLayouts(QStringLiteral("SALVAR"));
    QDialog::done(r);
}

void TfrmOcupacaoTituloAreaAtividadeCHRAdd::gradeLayouts(const QString& comando)
{
    if (!dm)
        return;
    // One block covers the whole loop: if one grid fails, the ones after it are skipped for this
    // call.
    try {
        for (platform::ui::Grid* g : {dbgResponsabilidade, dbgConhecimento, dbgEspecialista, dbgHabilidade})
            dm->SalvaGridConfig(comando, kNomeForm, g, 1);
    } catch (const std::exception&) {
        // A layout that cannot be kept is not worth stopping the user for.
    }
}

bool TfrmOcupacaoTituloAreaAtividadeCHRAdd::eventFilter(QObject* objeto, QEvent* evento)
{
    // The three tabs share the width evenly.
    if (objeto == pgcCHR && evento->type() == QEvent::Resize) {
        // A third of the width less 10 pixels, but at least 60: 900 gives 290, while 150 would
        // give 40 and is raised to 60.
        const int largura = qMax(60, qRound(pgcCHR->width() / 3.0) - 10);
        pgcCHR->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(largura));
    }
    // The resize is observed and not consumed, so the tab widget still lays itself out.
    return QDialog::eventFilter(objeto, evento);
}
