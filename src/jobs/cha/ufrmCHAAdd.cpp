/*
 * Walks the user through three steps that attach catalogue rows to one owner: choose a group, tick
 * its knowledge items (type "C") with their specialist rows, then tick its skills (type "H"). The
 * lists are read-only data sets whose ticks are calculated from m_anexos, the in-memory copy of
 * the owner's attachments; inserts and deletions go through m_anexos too, and AtualizaListas then
 * reads it again before the lists. A change of group closes both item lists, and entering step 2
 * or 3 opens them again if needed and filters them by type and search text. Commands run through
 * Executa, which turns exceptions into messages and brings the buttons up to date.
 */
#include "jobs/cha/ufrmCHAAdd.h"

#include "ui_ufrmCHAAdd.h"

#include "core/udm.h"
#include "core/uSistema.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"

#include <QBuffer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Mensagem;

TfrmCHAAdd* frmCHAAdd = nullptr;

namespace {

// For Admin, or when there is no data module, EmpresaID keeps the value CatalogoCHA gives it on
// construction; otherwise the catalogue is that of the session's company.
cha::CatalogoCHA catalogoDe(bool admin)
{
    cha::CatalogoCHA c;
    if (!admin && dm)
        c.EmpresaID = dm->EmpresaID;
    return c;
}

// Throws instead of returning when dm is null. The dialog's constructor calls this in its
// initializer list, so its body can use dm without testing it again.
platform::db::Database& banco()
{
    if (!dm)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    return dm->sqlConnMSSQL();
}

// The "Selecionado?" cell: an empty box, with a tick over it when the item is attached.
QByteArray marca(bool marcado)
{
    const auto desenha = [](bool comTique) {
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        if (comTique) {
            p.setPen(QPen(QColor(0x2e, 0x8b, 0x57), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(7, 11.5), QPointF(12.5, 4.5)}));
        }
        // Painting has to end before the image is saved, as the painter is still active on it
        // until then.
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        return bytes;
    };
    // Both pictures are drawn on the first call and kept, so painting a long list doesn't encode a
    // PNG for each row.
    static const QByteArray sim = desenha(true);
    static const QByteArray nao = desenha(false);
    return marcado ? sim : nao;
}

// Gives the current row's key, or 0 when the set is closed or empty. Callers test for a key above
// zero, so 0 works as "no row".
qint64 chaveCHAAdd(const DataSet& ds, const QString& campo)
{
    if (!ds.isOpen() || ds.isEmpty())
        return 0;
    return ds.value(campo).toLongLong();
}

} // namespace

// Shorthand for an owner of the DonoFuncao kind: AreaAtividadeID becomes the DonoID of the general
// constructor. Mind the argument order, as Admin comes second here and last there.
TfrmCHAAdd::TfrmCHAAdd(QWidget* AOwner, bool Admin, qint64 AreaAtividadeID)
    : TfrmCHAAdd(AOwner, cha::DonoFuncao(), AreaAtividadeID, Admin)
{
}

// m_anexos is built from m_catalogo, so m_catalogo must stay declared before it in the class:
// members are initialized in declaration order, not in the order written here.
TfrmCHAAdd::TfrmCHAAdd(QWidget* AOwner, const cha::DonoCHA& Dono, qint64 DonoID, bool Admin)
    : QDialog(AOwner), cdsGrupo(this), cdsGenerico(this), cdsEspecialista(this), ui(std::make_unique<Ui::TfrmCHAAdd>()),
      m_catalogo(catalogoDe(Admin)), m_anexos(banco(), Dono, dm ? dm->EmpresaID : 0, m_catalogo), vDono(DonoID), vAdmin(Admin),
      m_reduzido(TipoSistema == QLatin1String("CV"))
{
    for (DataSet* ds : {&cdsGrupo, &cdsGenerico, &cdsEspecialista}) {
        ds->setDatabase(dm->sqlConnMSSQL());
        // The SQL texts set below are built from the same m_catalogo, so its parameters are bound
        // on all three sets before any of them is opened.
        const platform::db::Params p = cha::ParametrosCatalogo(m_catalogo);
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            ds->setParam(it.key(), it.value());
    }

    cdsGrupo.setObjectName(QStringLiteral("cdsGrupo"));
    cdsGrupo.setCommandText(cha::SqlGruposEscolha(m_catalogo));
    cdsGrupo.setUpdateTable(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"));
    cdsGrupo.addField(QStringLiteral("GrupoCHAID"), FieldType::Integer).visible = false;
    cdsGrupo.addField(QStringLiteral("Nome"), FieldType::String, 50).label = QStringLiteral("Grupo");
    cdsGrupo.sortBy(QStringLiteral("Nome"));
    // Rows are only chosen here, never edited; what the user ticks is written through m_anexos,
    // not through these sets.
    cdsGrupo.setReadOnly(true);

    // The ticks come from the in-memory copy of the owner's attachments, never a query per row.
    cdsGenerico.setObjectName(QStringLiteral("cdsGenerico"));
    cdsGenerico.setCommandText(cha::SqlGenericosEscolha(m_catalogo));
    cdsGenerico.setUpdateTable(QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"));
    cdsGenerico.addField(QStringLiteral("GenericoCHAID"), FieldType::Integer).visible = false;
    cdsGenerico.addField(QStringLiteral("GrupoCHAID"), FieldType::Integer).visible = false;
    cdsGenerico.addField(QStringLiteral("Descricao"), FieldType::String, 500).label = QStringLiteral("Descrição");
    cdsGenerico.addField(QStringLiteral("Tipo"), FieldType::String, 1).visible = false;
    // Shared by the two calculated fields below, so the hidden flag and the picture can't disagree
    // about a row.
    const auto genericoMarcado = [this](const Record& r) {
        return m_anexos.ContaGenerico(vDono, r.value(QStringLiteral("GenericoCHAID")).toLongLong()) > 0;
    };
    // Not shown in the grids: marcado() reads this flag to decide between the select and the
    // remove command, while calcMarca is the picture for the user.
    cdsGenerico.addCalculatedField(QStringLiteral("calcExiste"), FieldType::Boolean,
                                   [genericoMarcado](const Record& r) -> QVariant { return genericoMarcado(r); })
        .visible = false;
    cdsGenerico
        .addCalculatedField(QStringLiteral("calcMarca"), FieldType::Blob,
                            [genericoMarcado](const Record& r) -> QVariant { return marca(genericoMarcado(r)); })
        .label = QStringLiteral("Selecionado?");
    cdsGenerico.sortBy(QStringLiteral("Descricao"));
    // Placeholder until abreItens sets the key of the group that is current when the list is
    // opened.
    cdsGenerico.setParam(QStringLiteral("GrupoCHAID"), -1);
    cdsGenerico.setReadOnly(true);

    cdsEspecialista.setObjectName(QStringLiteral("cdsEspecialista"));
    cdsEspecialista.setCommandText(cha::SqlEspecialistasEscolha(m_catalogo));
    cdsEspecialista.setUpdateTable(QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"));
    cdsEspecialista.addField(QStringLiteral("EspecialistaCHAID"), FieldType::Integer).visible = false;
    cdsEspecialista.addField(QStringLiteral("GenericoCHAID"), FieldType::Integer).visible = false;
    cdsEspecialista.addField(QStringLiteral("Descricao"), FieldType::String, 500).label = QStringLiteral("Descrição");
    // A specialist row is ticked when it hangs under the owner's attachment of its item.
    const auto especialistaMarcado = [this](const Record& r) {
        // Two different keys are involved: the catalogue item's and that of the owner's attachment
        // of it. If item 12 is attached as row 40, GenericoID(12) gives 40 and the specialist row
        // is looked for under 40, not under 12.
        const qint64 item = r.value(QStringLiteral("GenericoCHAID")).toLongLong();
        return item > 0
            && m_anexos.ContaEspecialista(m_anexos.GenericoID(item), r.value(QStringLiteral("EspecialistaCHAID")).toLongLong())
            > 0;
    };
    cdsEspecialista
        .addCalculatedField(QStringLiteral("calcExiste"), FieldType::Boolean,
                            [especialistaMarcado](const Record& r) -> QVariant { return especialistaMarcado(r); })
        .visible = false;
    cdsEspecialista
        .addCalculatedField(QStringLiteral("calcMarca"), FieldType::Blob,
                            [especialistaMarcado](const Record& r) -> QVariant { return marca(especialistaMarcado(r)); })
        .label = QStringLiteral("Selecionado?");
    cdsEspecialista.sortBy(QStringLiteral("Descricao"));
    cdsEspecialista.setParam(QStringLiteral("GrupoCHAID"), -1);
    // Links the specialist rows to the current item by GenericoCHAID, so moving in the item list
    // also changes what this list shows.
    cdsEspecialista.setMaster(&cdsGenerico, QStringLiteral("GenericoCHAID"), QStringLiteral("GenericoCHAID"));
    cdsEspecialista.setReadOnly(true);

    montaTela();

    // The handlers are set only after montaTela because they use the group box and the buttons,
    // whose pointers are assigned there.
    cdsGrupo.afterScroll = [this](DataSet&) { grupoMudou(); };
    cdsGenerico.afterScroll = [this](DataSet&) { itemMudou(); };
    cdsEspecialista.afterScroll = [this](DataSet&) { AtualizaBotoes(); };
}

TfrmCHAAdd::~TfrmCHAAdd()
{
    // The child widgets go first, while the data sets their grids point to still exist. The sets
    // are children of the dialog but also members of it, so they are left out here and destroyed
    // as members; deleting them as children would destroy them twice.
    hide();
    platform::ui::deleteChildrenExcept(this, {&cdsGrupo, &cdsGenerico, &cdsEspecialista});
}

void TfrmCHAAdd::montaTela()
{
    ui->setupUi(this);
    pgcEtapas = ui->pgcEtapas;
    tabGrupos = ui->tabGrupos;
    tabConhecimentos = ui->tabConhecimentos;
    tabHabilidades = ui->tabHabilidades;
    gbGenerico = ui->gbGenerico;
    gbEspecialista = ui->gbEspecialista;
    dbgGrupo = ui->dbgGrupo;
    dbgConhecimento = ui->dbgConhecimento;
    dbgEspecialista = ui->dbgEspecialista;
    dbgHabilidade = ui->dbgHabilidade;
    edtBuscarConhecimento = ui->edtBuscarConhecimento;
    edtBuscarHabilidade = ui->edtBuscarHabilidade;
    btnLimparConhecimento = ui->btnLimparConhecimento;
    btnLimparHabilidade = ui->btnLimparHabilidade;
    btnSelecionarConhecimento = ui->btnSelecionarConhecimento;
    btnRemoverConhecimento = ui->btnRemoverConhecimento;
    btnSelecionarEspecialista = ui->btnSelecionarEspecialista;
    btnRemoverEspecialista = ui->btnRemoverEspecialista;
    btnSelecionarHabilidade = ui->btnSelecionarHabilidade;
    btnRemoverHabilidade = ui->btnRemoverHabilidade;
    btnAnterior = ui->btnAnterior;
    btnProximo = ui->btnProximo;
    btnFinalizar = ui->btnFinalizar;
    // In a QDialog, Enter in a line edit clicks an auto-default button. Turning that off keeps
    // Enter in a search box from running one of the commands.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    using platform::ui::Glyph;
    ui->imgEtapa1->setPixmap(platform::ui::renderIcon({Glyph::Box, QColor(0x4a, 0x6f, 0x8f)}, 72));
    ui->imgEtapa2->setPixmap(platform::ui::renderIcon({Glyph::Book, QColor(0x2f, 0x5f, 0x8f)}, 72));
    ui->imgEtapa3->setPixmap(platform::ui::renderIcon({Glyph::Star, QColor(0xc0, 0x8a, 0x1e)}, 72));

    dbgGrupo->setDataSet(&cdsGrupo);
    dbgGrupo->dataSetModel()->setColumns({QStringLiteral("Nome")});
    // Knowledge and skills share one data set and differ only in the filter aplicaFiltro sets for
    // the step, so both grids have the same rows and the same current row.
    for (platform::ui::Grid* g : {dbgConhecimento, dbgHabilidade}) {
        g->setDataSet(&cdsGenerico);
        g->dataSetModel()->setColumns({QStringLiteral("calcMarca"), QStringLiteral("Descricao")});
        g->dataSetModel()->setPictureColumn(QStringLiteral("calcMarca"), 16);
    }
    dbgEspecialista->setDataSet(&cdsEspecialista);
    dbgEspecialista->dataSetModel()->setColumns({QStringLiteral("calcMarca"), QStringLiteral("Descricao")});
    dbgEspecialista->dataSetModel()->setPictureColumn(QStringLiteral("calcMarca"), 16);
    for (platform::ui::Grid* g : {dbgGrupo, dbgConhecimento, dbgHabilidade, dbgEspecialista}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->horizontalHeader()->setStretchLastSection(true);
    }

    // Connects a button to a member function by way of Executa, so an exception from the command
    // ends as a message and doesn't escape into Qt's event loop.
    const auto liga = [this](QPushButton* b, void (TfrmCHAAdd::*comando)()) {
        connect(b, &QPushButton::clicked, this, [this, comando] { Executa([this, comando] { (this->*comando)(); }); });
    };
    liga(btnSelecionarConhecimento, &TfrmCHAAdd::SelecionarGenerico);
    liga(btnRemoverConhecimento, &TfrmCHAAdd::RemoverGenerico);
    liga(btnSelecionarHabilidade, &TfrmCHAAdd::SelecionarGenerico);
    liga(btnRemoverHabilidade, &TfrmCHAAdd::RemoverGenerico);
    liga(btnSelecionarEspecialista, &TfrmCHAAdd::SelecionarEspecialista);
    liga(btnRemoverEspecialista, &TfrmCHAAdd::RemoverEspecialista);
    liga(btnProximo, &TfrmCHAAdd::Proximo);
    liga(btnAnterior, &TfrmCHAAdd::Anterior);
    // Finishing only closes the dialog with an accepted result: the select and remove commands
    // have already made their changes one by one.
    connect(btnFinalizar, &QPushButton::clicked, this, &QDialog::accept);

    // A double click runs whichever of the two commands applies to the row.
    const auto alterna = [this](const DataSet& ds, void (TfrmCHAAdd::*seleciona)(), void (TfrmCHAAdd::*remove)()) {
        if (!ds.isOpen() || ds.isEmpty())
            return;
        // The tick is read before the command starts, since the command itself changes it and
        // reads the lists again.
        const bool ja = marcado(ds);
        Executa([this, ja, seleciona, remove] { (this->*(ja ? remove : seleciona))(); });
    };
    for (platform::ui::Grid* g : {dbgConhecimento, dbgHabilidade})
        connect(g, &QAbstractItemView::doubleClicked, this, [this, alterna] {
            alterna(cdsGenerico, &TfrmCHAAdd::SelecionarGenerico, &TfrmCHAAdd::RemoverGenerico);
        });
    connect(dbgEspecialista, &QAbstractItemView::doubleClicked, this, [this, alterna] {
        alterna(cdsEspecialista, &TfrmCHAAdd::SelecionarEspecialista, &TfrmCHAAdd::RemoverEspecialista);
    });
    connect(dbgGrupo, &QAbstractItemView::doubleClicked, this, [this] {
        if (cdsGrupo.isOpen() && !cdsGrupo.isEmpty())
            Executa([this] { vaiPara(tabConhecimentos); });
    });

    for (QLineEdit* busca : {edtBuscarConhecimento, edtBuscarHabilidade})
        connect(busca, &QLineEdit::textChanged, this, [this] { Executa([this] { aplicaFiltro(); }); });
    for (auto [limpar, busca] : {std::pair{btnLimparConhecimento, edtBuscarConhecimento},
                                 std::pair{btnLimparHabilidade, edtBuscarHabilidade}})
        connect(limpar, &QToolButton::clicked, this, [this, busca] {
            busca->clear();
            // clear() signals a change only if there was text; this call applies the filter for an
            // empty box as well.
            Executa([this] { aplicaFiltro(); });
            busca->setFocus();
        });

    // Covers tab changes made by the user. Code that changes the page, such as vaiPara, has to
    // call the check and the follow-up itself.
    platform::ui::onUserTabChange(
        pgcEtapas, [this](int, int para) { return pgcEtapasChanging(para); }, [this](int) { pgcEtapasChange(); });

    if (m_reduzido) {
        // Knowledge and skills of the company's catalogue only: no groups step, no specialists.
        pgcEtapas->tabBar()->hide();
        gbEspecialista->hide();
    }
    // Only the page is set here; no data is read until FormShow.
    pgcEtapas->setCurrentWidget(m_reduzido ? tabConhecimentos : tabGrupos);
    btnAnterior->setEnabled(false);
    btnFinalizar->setEnabled(false);
    AtualizaBotoes();
}

// --- state --------------------------------------------------------------------------------

int TfrmCHAAdd::Etapa() const
{
    if (pgcEtapas->currentWidget() == tabConhecimentos)
        return 2;
    if (pgcEtapas->currentWidget() == tabHabilidades)
        return 3;
    return 1;
}

// Step 1 has no item grid of its own and gets the knowledge one, as in buscaDaEtapa.
platform::ui::Grid* TfrmCHAAdd::gradeGenerica() const
{
    return Etapa() == 3 ? dbgHabilidade : dbgConhecimento;
}

QLineEdit* TfrmCHAAdd::buscaDaEtapa() const
{
    return Etapa() == 3 ? edtBuscarHabilidade : edtBuscarConhecimento;
}

// Works for items and specialists alike, because both sets have a calcExiste field. A closed or
// empty set counts as not ticked.
bool TfrmCHAAdd::marcado(const DataSet& ds) const
{
    return ds.isOpen() && !ds.isEmpty() && ds.value(QStringLiteral("calcExiste")).toBool();
}

// Abort ends the command silently; any other std::exception is shown to the user. The buttons are
// updated in either case. Calls can nest: Proximo runs inside one Executa and pgcEtapasChange
// opens another, so an error while opening the items is reported by the inner one and the outer
// one carries on.
void TfrmCHAAdd::Executa(const std::function<void()>& comando)
{
    CursorGuard ampulheta;
    try {
        comando();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AtualizaBotoes();
}

// --- operations -------------------------------------------------------------------------------

bool TfrmCHAAdd::InserirConhecimentoGenerico(qint64 DonoID, qint64 GenericoCHAID)
{
    return m_anexos.InsereGenerico(DonoID, GenericoCHAID);
}

// GenericoID is the key of the owner's attachment, as PegaConhecimentoGenericoID returns it, not
// the catalogue's GenericoCHAID.
bool TfrmCHAAdd::InserirConhecimentoEspecialista(qint64 GenericoID, qint64 EspecialistaCHAID)
{
    return m_anexos.InsereEspecialista(GenericoID, EspecialistaCHAID);
}

bool TfrmCHAAdd::ExcluirConhecimentoGenerico(qint64 DonoID, qint64 GenericoCHAID)
{
    return m_anexos.ExcluiGenerico(DonoID, GenericoCHAID);
}

bool TfrmCHAAdd::ExcluirConhecimentoEspecialista(qint64 AnexoGenericoID, qint64 EspecialistaCHAID)
{
    return m_anexos.ExcluiEspecialista(AnexoGenericoID, EspecialistaCHAID);
}

bool TfrmCHAAdd::ExcluirTodosConhecimentoEspecialista(qint64 AnexoGenericoID)
{
    return m_anexos.ExcluiTodosEspecialistas(AnexoGenericoID);
}

// Answers from the attachments held in memory, so the count is as recent as the last m_anexos.Le.
int TfrmCHAAdd::VerificaConhecimentoGenericoCadadastrado(qint64 DonoID, qint64 GenericoCHAID) const
{
    return m_anexos.ContaGenerico(DonoID, GenericoCHAID);
}

// Translates a catalogue item into the key of the owner's attachment of it. SelecionarEspecialista
// takes only a result above zero as "attached".
qint64 TfrmCHAAdd::PegaConhecimentoGenericoID(qint64 GenericoCHAID) const
{
    return m_anexos.GenericoID(GenericoCHAID);
}

int TfrmCHAAdd::VerificaConhecimentoEspecialistaCadadastrado(qint64 AnexoGenericoID, qint64 EspecialistaCHAID) const
{
    return m_anexos.ContaEspecialista(AnexoGenericoID, EspecialistaCHAID);
}

// --- opening --------------------------------------------------------------------------------

void TfrmCHAAdd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the dialog becomes visible again; the flag keeps later ones
    // from reloading the data and resetting the buttons.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmCHAAdd::FormShow()
{
    // Set here as well, so that a direct call before the dialog is shown isn't followed by a
    // second load from showEvent.
    m_mostrado = true;
    Executa([this] {
        btnAnterior->setEnabled(false);
        btnFinalizar->setEnabled(false);
        // The attachments are read before any list is opened, because the ticks are calculated
        // from them.
        m_anexos.Le(vDono);
        cdsGrupo.close();
        cdsGrupo.open();
        dbgGrupo->adjustColumnWidths();
        // The reduced form starts on the knowledge page, so no change of step comes first to open
        // the items.
        if (m_reduzido)
            abreItens();
        AtualizaNavegacao();
    });
}

// Closing the lists is also the signal to abreItens, which reads only when cdsGenerico is closed.
// Leaving them open would show the previous group's items under the new group.
void TfrmCHAAdd::grupoMudou()
{
    // The next step reads the items of the group now current.
    cdsEspecialista.close();
    cdsGenerico.close();
    AtualizaBotoes();
}

void TfrmCHAAdd::abreItens()
{
    // Going from step 2 to step 3 finds the list still open, so nothing is read again and only the
    // filter changes.
    if (!cdsGenerico.isOpen()) {
        const qint64 grupo = chaveCHAAdd(cdsGrupo, QStringLiteral("GrupoCHAID"));
        // With no current group the key is 0 and -1 is passed instead, the same placeholder the
        // constructor sets. Both sets must get the same group, since one is the detail of the
        // other.
        cdsGenerico.setParam(QStringLiteral("GrupoCHAID"), grupo > 0 ? grupo : -1);
        cdsEspecialista.setParam(QStringLiteral("GrupoCHAID"), grupo > 0 ? grupo : -1);
        cdsGenerico.open();
        // Closed first so that the specialist list is read with the parameter just set, even if it
        // was open already.
        cdsEspecialista.close();
        cdsEspecialista.open();
    }
    aplicaFiltro();
    itemMudou();
}

void TfrmCHAAdd::aplicaFiltro()
{
    if (!cdsGenerico.isOpen())
        return;
    const QString tipo = Etapa() == 3 ? QStringLiteral("H") : QStringLiteral("C");
    const QString texto = buscaDaEtapa()->text().trimmed();
    // The positions are looked up once, because the filter runs for every row. The lambda copies
    // all it uses, as it stays in the data set after this method returns.
    const int campoTipo = cdsGenerico.fieldIndex(QStringLiteral("Tipo"));
    const int campoDescricao = cdsGenerico.fieldIndex(QStringLiteral("Descricao"));
    // A plain piece of text, any letter case: nothing in it is a pattern.
    cdsGenerico.setFilter([tipo, texto, campoTipo, campoDescricao](const Record& r) {
        // On step 2 with " sql " typed, the trimmed text is "sql": a type "C" row "Banco SQL"
        // stays, a type "H" row with the same text goes. An empty search leaves the type as the
        // only condition.
        return r.value(campoTipo).toString() == tipo
            && (texto.isEmpty() || r.value(campoDescricao).toString().contains(texto, Qt::CaseInsensitive));
    });
    gradeGenerica()->adjustColumnWidths();
    // The filter can change the current item or leave none, so the title and the buttons are
    // worked out again.
    itemMudou();
}

void TfrmCHAAdd::itemMudou()
{
    const bool item = cdsGenerico.isOpen() && !cdsGenerico.isEmpty();
    gbEspecialista->setTitle(item ? QStringLiteral("Conhecimento especialista de ")
                                        + cdsGenerico.value(QStringLiteral("Descricao")).toString() + QStringLiteral(":")
                                  : QStringLiteral("Conhecimento Especialista de:"));
    AtualizaBotoes();
}

// --- navigation -------------------------------------------------------------------------------

bool TfrmCHAAdd::pgcEtapasChanging(int)
{
    // The target page plays no part: without a group row each change of step is refused, whether
    // forward or back.
    return cdsGrupo.isOpen() && !cdsGrupo.isEmpty();
}

void TfrmCHAAdd::pgcEtapasChange()
{
    Executa([this] {
        for (QLineEdit* busca : {edtBuscarConhecimento, edtBuscarHabilidade}) {
            // Without the blocker each clear() would run the filter through textChanged before the
            // step's items are open.
            const QSignalBlocker quieto(busca);
            busca->clear();
        }
        if (Etapa() > 1)
            abreItens();
        AtualizaNavegacao();
    });
}

// Does in code what a user's click on a tab does: check, change the page, then follow up. Going to
// the current page does nothing, so the search text there is kept.
void TfrmCHAAdd::vaiPara(QWidget* etapa)
{
    if (pgcEtapas->currentWidget() == etapa || !pgcEtapasChanging(pgcEtapas->indexOf(etapa)))
        return;
    pgcEtapas->setCurrentWidget(etapa);
    pgcEtapasChange();
}

// Steps count from 1 and pages from 0, so the step number is the index of the next page: from step
// 1, widget(1) is the knowledge page. This relies on the pages being in the order groups,
// knowledge, skills.
void TfrmCHAAdd::Proximo()
{
    if (Etapa() < 3)
        vaiPara(pgcEtapas->widget(Etapa()));
}

// Two less than the step number is the index of the page before: from step 3, widget(1) is the
// knowledge page. The reduced form stops at step 2, as it has no groups step.
void TfrmCHAAdd::Anterior()
{
    if (Etapa() > 1 && !(m_reduzido && Etapa() == 2))
        vaiPara(pgcEtapas->widget(Etapa() - 2));
}

void TfrmCHAAdd::AtualizaNavegacao()
{
    const int etapa = Etapa();
    btnAnterior->setEnabled(etapa > 1 && !(m_reduzido && etapa == 2));
    btnProximo->setEnabled(etapa < 3);
    btnFinalizar->setEnabled(etapa == 3);
}

// Shows at most one button of each pair: "select" for an unticked current row, "remove" for a
// ticked one, and neither when the list is closed or empty. The item pair that belongs to the
// other step is hidden as well.
void TfrmCHAAdd::AtualizaBotoes()
{
    const int etapa = Etapa();
    const bool itens = etapa > 1 && cdsGenerico.isOpen() && !cdsGenerico.isEmpty();
    const bool generico = marcado(cdsGenerico);
    for (auto [selecionar, remover, etapaDele] : {std::tuple{btnSelecionarConhecimento, btnRemoverConhecimento, 2},
                                                  std::tuple{btnSelecionarHabilidade, btnRemoverHabilidade, 3}}) {
        const bool aqui = itens && etapa == etapaDele;
        selecionar->setVisible(aqui && !generico);
        remover->setVisible(aqui && generico);
    }
    const bool especialistas = etapa == 2 && cdsEspecialista.isOpen() && !cdsEspecialista.isEmpty();
    const bool especialista = marcado(cdsEspecialista);
    btnSelecionarEspecialista->setVisible(especialistas && !especialista);
    btnRemoverEspecialista->setVisible(especialistas && especialista);
}

// --- ticking ------------------------------------------------------------------------------------

void TfrmCHAAdd::AtualizaListas()
{
    // The rows the user was on stay current (reading the items again moves the specialist list).
    const qint64 especialista = chaveCHAAdd(cdsEspecialista, QStringLiteral("EspecialistaCHAID"));
    // Must come before the refreshes, as they calculate the ticks from this copy; the other way
    // round the lists would show the state before the change.
    m_anexos.Le(vDono);
    if (cdsGenerico.isOpen())
        cdsGenerico.refresh();
    if (cdsEspecialista.isOpen()) {
        cdsEspecialista.refresh();
        if (especialista > 0)
            cdsEspecialista.locate(QStringLiteral("EspecialistaCHAID"), especialista);
    }
    itemMudou();
}

// An item that is already attached is not inserted again and gives no message; the warning comes
// only when the insert returns false. The lists are read again even then, so the tick shows what
// is really stored. An exception skips that and goes to Executa.
void TfrmCHAAdd::SelecionarGenerico()
{
    if (!cdsGenerico.isOpen() || cdsGenerico.isEmpty())
        return;
    const qint64 item = cdsGenerico.value(QStringLiteral("GenericoCHAID")).toLongLong();
    if (VerificaConhecimentoGenericoCadadastrado(vDono, item) == 0 && !InserirConhecimentoGenerico(vDono, item))
        Mensagem::atencao(QStringLiteral("Ocorreu um erro ao adicionar."), this);
    AtualizaListas();
}

void TfrmCHAAdd::RemoverGenerico()
{
    if (!cdsGenerico.isOpen() || cdsGenerico.isEmpty())
        return;
    const qint64 item = cdsGenerico.value(QStringLiteral("GenericoCHAID")).toLongLong();
    if (!ExcluirConhecimentoGenerico(vDono, item))
        Mensagem::atencao(QStringLiteral("Ocorreu um erro ao excluir."), this);
    AtualizaListas();
}

// The item is taken from cdsGenerico, the master of the specialist list, so both keys belong
// together. Its attachment key then decides how the specialist is inserted: with 40 it goes under
// that row, with 0 the item has to be attached along with it.
void TfrmCHAAdd::SelecionarEspecialista()
{
    if (!cdsEspecialista.isOpen() || cdsEspecialista.isEmpty())
        return;
    const qint64 item = cdsGenerico.value(QStringLiteral("GenericoCHAID")).toLongLong();
    const qint64 especialista = cdsEspecialista.value(QStringLiteral("EspecialistaCHAID")).toLongLong();
    const qint64 anexo = PegaConhecimentoGenericoID(item);
    if (VerificaConhecimentoEspecialistaCadadastrado(anexo, especialista) == 0) {
        // Without the owner's attachment of the item, both go in one transaction, generic first.
        const bool feito = anexo > 0 ? InserirConhecimentoEspecialista(anexo, especialista)
                                     : m_anexos.InsereEspecialistaDoItem(vDono, especialista);
        if (!feito)
            Mensagem::atencao(QStringLiteral("Ocorreu um erro ao adicionar."), this);
    }
    AtualizaListas();
}

// The deletion needs the key of the owner's attachment, so the current item is translated first;
// the catalogue key alone would point to the wrong row.
void TfrmCHAAdd::RemoverEspecialista()
{
    if (!cdsEspecialista.isOpen() || cdsEspecialista.isEmpty())
        return;
    const qint64 anexo = PegaConhecimentoGenericoID(cdsGenerico.value(QStringLiteral("GenericoCHAID")).toLongLong());
    if (!ExcluirConhecimentoEspecialista(anexo, cdsEspecialista.value(QStringLiteral("EspecialistaCHAID")).toLongLong()))
        Mensagem::atencao(QStringLiteral("Ocorreu um erro ao excluir."), this);
    AtualizaListas();
}
