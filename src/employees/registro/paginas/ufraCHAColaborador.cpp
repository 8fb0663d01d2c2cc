/*
 * Runs the tabbed page of one person's catalogue items and attitude keywords. One dataset holds
 * the knowledge and the skill rows together, and a filter on Tipo decides which of them its two
 * grids show; a second dataset follows the current row and holds the specialist items under it.
 * Abre sets the person and calls pgcCHAChange, which loads the rows when needed, filters them and
 * goes on to abreEspecialistas and atualizaBotoes. Both datasets are read-only: insertions go
 * through a dialog and removals through cha::AnexosCHA, and each ends in releGenericos. The
 * person, the current tab and the open state of the datasets are the state the methods share.
 */
#include "ufraCHAColaborador.h"

#include "ui_ufraCHAColaborador.h"

#include "core/Utils.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "jobs/cha/uAnexosCHA.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"
#include "profiles/udmNexum.h"

#include <QAction>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QTabWidget>
#include <QToolButton>

#include <cstdlib>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Mensagem;

TfraCHAColaborador::TfraCHAColaborador(std::function<bool()> AtitudesOcultas, std::function<void()> VoltaALista, QWidget* parent)
    : QWidget(parent), cdsCCHAGenerico(this), cdsCCHAEspecialista(this), ui(std::make_unique<Ui::TfraCHAColaborador>()),
      m_atitudesOcultas(std::move(AtitudesOcultas)), m_voltaALista(std::move(VoltaALista))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fraCHAColaborador"));
    pgcCHA = ui->pgcCHA;
    tabC = ui->tabC;
    tabH = ui->tabH;
    tabA = ui->tabA;
    grdGenerico = ui->grdGenerico;
    grdEspecialista = ui->grdEspecialista;
    grdHabilidade = ui->grdHabilidade;
    memAcao = ui->memAcao;
    memComunicacao = ui->memComunicacao;
    memEstabilidade = ui->memEstabilidade;
    memResponsabilidade = ui->memResponsabilidade;

    cdsCCHAGenerico.setObjectName(QStringLiteral("cdsCCHAGenerico"));
    cdsCCHAEspecialista.setObjectName(QStringLiteral("cdsCCHAEspecialista"));
    // Without dm the page is still built, but its datasets have no connection.
    if (dm) {
        cdsCCHAGenerico.setDatabase(dm->sqlConnMSSQL());
        cdsCCHAEspecialista.setDatabase(dm->sqlConnMSSQL());
    }
    cdsCCHAGenerico.setCommandText(SqlCHAGenericoColaborador());
    cdsCCHAGenerico.addField(QStringLiteral("Descricao"), FieldType::String, 500).label = QStringLiteral("Descrição");
    // Hidden, but it must stay in the field list: pgcCHAChange filters on it, with "C" or "H".
    cdsCCHAGenerico.addField(QStringLiteral("Tipo"), FieldType::String, 1).visible = false;
    // The two keys are not interchangeable. ColaboradorCHAGenericoID is the parameter that selects
    // the specialist items and their parent key on removal; GenericoCHAID, with the person, names
    // the generic item to remove and finds the row again after a refresh.
    cdsCCHAGenerico.addField(QStringLiteral("ColaboradorCHAGenericoID"), FieldType::Integer).visible = false;
    cdsCCHAGenerico.addField(QStringLiteral("GenericoCHAID"), FieldType::Integer).visible = false;
    cdsCCHAGenerico.setReadOnly(true);
    cdsCCHAGenerico.sortBy(QStringLiteral("Descricao"));
    cdsCCHAEspecialista.setCommandText(SqlCHAEspecialistaColaborador());
    cdsCCHAEspecialista.addField(QStringLiteral("Descricao"), FieldType::String, 500).label = QStringLiteral("Descrição");
    cdsCCHAEspecialista.addField(QStringLiteral("EspecialistaCHAID"), FieldType::Integer).visible = false;
    cdsCCHAEspecialista.setReadOnly(true);
    cdsCCHAEspecialista.sortBy(QStringLiteral("Descricao"));

    // The knowledge and the skill grid share this dataset, so they also share its filter and its
    // current row. Their content is right only for the tab pgcCHAChange last filtered for.
    grdGenerico->setDataSet(&cdsCCHAGenerico);
    grdHabilidade->setDataSet(&cdsCCHAGenerico);
    grdEspecialista->setDataSet(&cdsCCHAEspecialista);
    for (platform::ui::Grid* g : {grdGenerico, grdHabilidade, grdEspecialista}) {
        g->dataSetModel()->setColumns({QStringLiteral("Descricao")});
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    grdGenerico->dataSetModel()->setColumnTitle(QStringLiteral("Descricao"), QStringLiteral("Conhecimentos Genéricos"));
    grdHabilidade->dataSetModel()->setColumnTitle(QStringLiteral("Descricao"), QStringLiteral("Habilidades"));
    grdEspecialista->dataSetModel()->setColumnTitle(QStringLiteral("Descricao"), QStringLiteral("Conhecimento Especialista"));

    const auto acao = [this](const char* nome, const QString& texto, QToolButton* botao, platform::ui::IconSpec icone) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nome));
        a->setToolTip(texto);
        a->setIcon(platform::ui::makeIcon(icone));
        platform::ui::showAction(botao, a);
        botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        botao->setAutoRaise(true);
        return a;
    };
    const QColor azul(0x2f, 0x6d, 0xb5), verde(0x2e, 0x7d, 0x32), vermelho(0xb0, 0x3a, 0x2e);
    actNovoGenerico = acao("actNovoGenerico", QStringLiteral("Inserir Novo Conhecimento Genérico"), ui->btnNovoGenerico,
                           {Glyph::Book, azul, Glyph::Plus, verde});
    actRemoverGenerico = acao("actRemoverGenerico", QStringLiteral("Remover Conhecimento Genérico Selecionado"),
                              ui->btnRemoverGenerico, {Glyph::Book, azul, Glyph::Warning, vermelho});
    actNovoEspecialista = acao("actNovoEspecialista", QStringLiteral("Inserir Novo Conhecimento Especialista"),
                               ui->btnNovoEspecialista, {Glyph::Star, azul, Glyph::Plus, verde});
    actRemoverEspecialista = acao("actRemoverEspecialista", QStringLiteral("Remover Conhecimento Especialista Selecionado"),
                                  ui->btnRemoverEspecialista, {Glyph::Star, azul, Glyph::Warning, vermelho});
    actNovaHabilidade = acao("actNovaHabilidade", QStringLiteral("Inserir Nova Habilidade"), ui->btnNovaHabilidade,
                             {Glyph::Check, azul, Glyph::Plus, verde});
    actRemoverHabilidade = acao("actRemoverHabilidade", QStringLiteral("Remover Habilidade Selecionada"), ui->btnRemoverHabilidade,
                                {Glyph::Check, azul, Glyph::Warning, vermelho});
    // The three insert actions run the same command, and the dialog is told the person only, not
    // which button was pressed.
    for (QAction* a : {actNovoGenerico, actNovoEspecialista, actNovaHabilidade})
        connect(a, &QAction::triggered, this, [this] { actNovoCHAExecute(); });
    // Knowledge and skills are rows of one dataset, so one handler removes both; it tells them
    // apart by the current tab.
    connect(actRemoverGenerico, &QAction::triggered, this, [this] { actRemoverGenericoExecute(); });
    connect(actRemoverHabilidade, &QAction::triggered, this, [this] { actRemoverGenericoExecute(); });
    connect(actRemoverEspecialista, &QAction::triggered, this, [this] { actRemoverEspecialistaExecute(); });

    // Each move of the current row reloads the specialist items, and with them the state of the
    // buttons.
    cdsCCHAGenerico.afterScroll = [this](DataSet&) { abreEspecialistas(); };
    cdsCCHAEspecialista.afterScroll = [this](DataSet&) { atualizaBotoes(); };
    // The first callback lets every tab change through; the second reacts once it is done.
    platform::ui::onUserTabChange(pgcCHA, [](int, int) { return true; }, [this](int) { pgcCHAChange(); });
    pgcCHA->setCurrentWidget(tabC);
    atualizaBotoes();
}

TfraCHAColaborador::~TfraCHAColaborador()
{
    // The datasets are members, so they are left out of the deletion here. Members are destroyed
    // before QWidget deletes its children, so without this call the grids would outlive the
    // datasets they are bound to.
    platform::ui::deleteChildrenExcept(this, {&cdsCCHAGenerico, &cdsCCHAEspecialista});
}

// Opening the same person again keeps the generic rows already read. For example, 12 after 12
// finds the dataset open and only filters it anew, while 15 after 12 closes everything through
// Fecha and reads again.
void TfraCHAColaborador::Abre(qint64 ColaboradorID)
{
    if (ColaboradorID != m_pessoa)
        Fecha();
    // Must follow Fecha, which sets the person to 0.
    m_pessoa = ColaboradorID;
    pgcCHA->setCurrentWidget(tabC);
    // Called directly, so the page is loaded even when the knowledge tab was already the current
    // one.
    pgcCHAChange();
}

void TfraCHAColaborador::Fecha()
{
    cdsCCHAEspecialista.close();
    cdsCCHAGenerico.close();
    for (QPlainTextEdit* m : {memAcao, memComunicacao, memEstabilidade, memResponsabilidade})
        m->clear();
    m_pessoa = 0;
    atualizaBotoes();
}

// Reads the person's rows once; they stay loaded until Fecha closes them, so changing tabs costs
// no new query for them.
void TfraCHAColaborador::abreGenericos()
{
    if (cdsCCHAGenerico.isOpen())
        return;
    // Any value that is not a real person goes to the query as -1.
    cdsCCHAGenerico.setParam(QStringLiteral("ColaboradorID"), m_pessoa > 0 ? m_pessoa : -1);
    AbreDataSetEmpresa(cdsCCHAGenerico);
}

// Reloads the items under the current generic row. It runs from the afterScroll hook as well as
// from direct calls, so it reports its own errors instead of letting them escape into the
// dataset's row move.
void TfraCHAColaborador::abreEspecialistas()
{
    try {
        // Only the knowledge page shows the specialist items of the selected item.
        cdsCCHAEspecialista.close();
        // On the other tabs, or with no generic row, the list simply stays closed, which also
        // keeps its remove button disabled.
        if (pgcCHA->currentWidget() == tabC && cdsCCHAGenerico.isOpen() && !cdsCCHAGenerico.isEmpty()) {
            cdsCCHAEspecialista.setParam(QStringLiteral("ColaboradorCHAGenericoID"),
                                         cdsCCHAGenerico.value(QStringLiteral("ColaboradorCHAGenericoID")));
            AbreDataSetEmpresa(cdsCCHAEspecialista);
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Outside the try block, so the buttons match the datasets even after a failed read.
    atualizaBotoes();
}

void TfraCHAColaborador::pgcCHAChange()
{
    try {
        CursorGuard ampulheta;
        // The attitudes need neither of the two lists, so this tab returns before anything is
        // loaded for them.
        if (pgcCHA->currentWidget() == tabA) {
            MostraAtitudes();
            return;
        }
        abreGenericos();
        // Any tab other than the skills one counts as knowledge here, since the attitudes have
        // already returned.
        const QString tipo = pgcCHA->currentWidget() == tabH ? QStringLiteral("H") : QStringLiteral("C");
        // The index is looked up once rather than for each row. The filter captures it and the
        // type by value because the dataset keeps the filter after this method ends.
        const int campo = cdsCCHAGenerico.fieldIndex(QStringLiteral("Tipo"));
        cdsCCHAGenerico.setFilter([tipo, campo](const Record& r) { return r.value(campo).toString() == tipo; });
        abreEspecialistas();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Derives every button from the person, the datasets and the tab. On the skills tab with person 12
// and two skills, the insert actions and the skill removal are enabled and both knowledge removals
// are disabled.
void TfraCHAColaborador::atualizaBotoes()
{
    const bool pessoa = m_pessoa > 0;
    const bool genericos = cdsCCHAGenerico.isOpen() && !cdsCCHAGenerico.isEmpty();
    const bool especialistas = cdsCCHAEspecialista.isOpen() && !cdsCCHAEspecialista.isEmpty();
    // Inserting needs a person but no rows, so a first item can be added to an empty list.
    for (QAction* a : {actNovoGenerico, actNovoEspecialista, actNovaHabilidade})
        a->setEnabled(pessoa);
    actRemoverGenerico->setEnabled(genericos && pgcCHA->currentWidget() == tabC);
    actRemoverEspecialista->setEnabled(genericos && especialistas && pgcCHA->currentWidget() == tabC);
    actRemoverHabilidade->setEnabled(genericos && pgcCHA->currentWidget() == tabH);
}

void TfraCHAColaborador::releGenericos()
{
    // The row is remembered by its catalogue key, because its position may change with the
    // refresh. 0 means that no row was selected, and then none is searched for.
    const qint64 atual = cdsCCHAGenerico.isOpen() && !cdsCCHAGenerico.isEmpty()
        ? cdsCCHAGenerico.value(QStringLiteral("GenericoCHAID")).toLongLong()
        : 0;
    if (cdsCCHAGenerico.isOpen()) {
        cdsCCHAGenerico.refresh();
        if (atual > 0)
            cdsCCHAGenerico.locate(QStringLiteral("GenericoCHAID"), atual);
    }
    // Needed even when the same row is current again, since the items under it may have changed.
    abreEspecialistas();
}

void TfraCHAColaborador::actNovoCHAExecute()
{
    if (m_pessoa <= 0)
        return;
    try {
        // The jobs' wizard (through the registry), with the person as owner.
        std::unique_ptr<QDialog> dialogo;
        {
            // The hourglass covers only the creation of the dialog; the inner block ends it before
            // the user starts working there.
            CursorGuard ampulheta;
            dialogo.reset(CriaDialogo(QStringLiteral("TfrmCHAAddCliente"), this, {{QStringLiteral("ColaboradorID"), m_pessoa}}));
        }
        // No dialog was created, so nothing can have changed and the lists are not read again.
        if (!dialogo)
            return;
        dialogo->exec();
        dialogo.reset();
        // The result of exec is not looked at: the lists are read again however the dialog was
        // closed.
        releGenericos();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfraCHAColaborador::actRemoverGenericoExecute()
{
    if (!cdsCCHAGenerico.isOpen() || cdsCCHAGenerico.isEmpty() || !dm)
        return;
    // The tab changes only the wording of the question. The row removed is the current row of the
    // shared dataset in both cases.
    const bool habilidade = pgcCHA->currentWidget() == tabH;
    if (!Mensagem::pergunta(habilidade ? QStringLiteral("Tem certeza que deseja excluir a habilidade selecionada?")
                                       : QStringLiteral("Tem certeza que deseja excluir o conhecimento genérico selecionado?"),
                            this))
        return;
    // Starts after the question, so the hourglass does not show while the user is answering.
    CursorGuard ampulheta;
    // The specialist items held under it go in the same transaction; a refusal is silent.
    cha::CatalogoCHA catalogo;
    catalogo.EmpresaID = dm->EmpresaID;
    cha::AnexosCHA anexos(dm->sqlConnMSSQL(), cha::DonoColaborador(), dm->EmpresaID, catalogo);
    anexos.ExcluiGenerico(m_pessoa, cdsCCHAGenerico.value(QStringLiteral("GenericoCHAID")).toLongLong());
    try {
        releGenericos();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfraCHAColaborador::actRemoverEspecialistaExecute()
{
    if (!cdsCCHAEspecialista.isOpen() || cdsCCHAEspecialista.isEmpty() || !dm)
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o conhecimento especialista selecionado?"), this))
        return;
    CursorGuard ampulheta;
    cha::CatalogoCHA catalogo;
    catalogo.EmpresaID = dm->EmpresaID;
    cha::AnexosCHA anexos(dm->sqlConnMSSQL(), cha::DonoColaborador(), dm->EmpresaID, catalogo);
    // The parent key comes from the generic dataset's current row. It fits the selected specialist
    // item because abreEspecialistas loaded that list for this very row.
    anexos.ExcluiEspecialista(cdsCCHAGenerico.value(QStringLiteral("ColaboradorCHAGenericoID")).toLongLong(),
                              cdsCCHAEspecialista.value(QStringLiteral("EspecialistaCHAID")).toLongLong());
    try {
        releGenericos();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Fills the four memos, or leaves the tab when the attitudes must stay hidden. It is reached
// through pgcCHAChange, which also reports the errors thrown here.
void TfraCHAColaborador::MostraAtitudes()
{
    if (m_atitudesOcultas && m_atitudesOcultas()) {
        QWidget* outra = nullptr;
        // Takes the first visible tab other than the attitudes; with all three visible that is the
        // knowledge tab. The search ends as soon as one is found.
        for (int i = 0; i < pgcCHA->count() && !outra; ++i)
            if (pgcCHA->widget(i) != tabA && pgcCHA->isTabVisible(i))
                outra = pgcCHA->widget(i);
        if (outra) {
            // The tab is changed before the message appears, so the attitudes page is not left
            // standing behind it. The call to pgcCHAChange cannot lead back here, because the new
            // tab is never tabA.
            pgcCHA->setCurrentWidget(outra);
            pgcCHAChange();
        } else if (m_voltaALista) {
            m_voltaALista();
        }
        Mensagem::atencao(QStringLiteral("Impossível visualizar \"Atitudes\" de um diretor."), this);
        return;
    }
    // Cleared before the early returns below, so a person without an analysis does not keep the
    // keywords of the one shown before.
    for (QPlainTextEdit* m : {memAcao, memComunicacao, memEstabilidade, memResponsabilidade})
        m->clear();
    if (m_pessoa <= 0 || !dm || !dmNexum)
        return;
    std::optional<FatoresPerfil> fatores;
    try {
        fatores = dmNexum->LeUltimaAnalise(int(m_pessoa), int(dm->EmpresaID));
    } catch (const std::exception&) {
        // An analysis that does not read shows no keywords, as one that is missing.
    }
    if (!fatores)
        return;
    // Read once and used for the four factors; each letter must go with its own factor and memo.
    const QHash<QString, PalavrasChaveFator> tabela = LePalavrasChavePerfil(dm->sqlConnMSSQL());
    memAcao->setPlainText(PalavrasChaveAtitude(tabela, QLatin1Char('A'), fatores->A));
    memComunicacao->setPlainText(PalavrasChaveAtitude(tabela, QLatin1Char('C'), fatores->C));
    memEstabilidade->setPlainText(PalavrasChaveAtitude(tabela, QLatin1Char('E'), fatores->E));
    memResponsabilidade->setPlainText(PalavrasChaveAtitude(tabela, QLatin1Char('R'), fatores->R));
}
