#include "jobs/estrutura/uExclusoesOcupacao.h"
#include "core/base/uBotoesAcoes.h"
#include "core/base/uPerguntaFechar.h"
#include "jobs/estrutura/ufrmOcupacao.h"

#include "ui_ufrmOcupacao.h"

#include "core/Utils.h"
#include "core/acesso/uAcesso.h"
#include "core/udm.h"
#include "jobs/carreira/uFrmAtualizadorPlanoCarreira.h"
#include "jobs/carreira/ufraOcupacaoPlanoCarreira.h"
#include "jobs/estrutura/uComandosOcupacao.h"
#include "jobs/estrutura/uEstruturaCargos.h"
#include "jobs/estrutura/uPaginaOcupacao.h"
#include "jobs/estrutura/paginas/ufraOcupacaoCargos.h"
#include "jobs/estrutura/paginas/ufraOcupacaoFuncoes.h"
#include "jobs/estrutura/paginas/ufraOcupacaoProcesso.h"
#include "jobs/estrutura/paginas/ufraOcupacaoReporte.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ReconcileDialog.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::CursorGuard;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmOcupacao* frmOcupacao = nullptr;

namespace {

// The family grid only lists: the Insert key asks for a new family the way "&Novo" does.
class InsertPeloNovo : public QObject {
public:
    InsertPeloNovo(QAction* novo, QObject* parent) : QObject(parent), m_novo(novo) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Insert)
            return false;
        if (m_novo->isEnabled())
            m_novo->trigger();
        return true;
    }

private:
    QAction* m_novo;
};

} // namespace

TfrmOcupacao::TfrmOcupacao(QWidget* owner)
    : TDialogoFormulario(owner), cdsFamilia(this), cdsTitulo(this), ui(std::make_unique<Ui::TfrmOcupacao>())
{
    cdsFamilia.setObjectName(QStringLiteral("cdsFamilia"));
    cdsTitulo.setObjectName(QStringLiteral("cdsTitulo"));
    if (dm) {
        cdsFamilia.setDatabase(dm->sqlConnMSSQL());
        cdsTitulo.setDatabase(dm->sqlConnMSSQL());
    }

    cdsFamilia.setCommandText(SqlFamilias());
    cdsFamilia.setUpdateTable(QStringLiteral("Familia"), QStringLiteral("FamiliaID"));
    cdsFamilia.addField(QStringLiteral("FamiliaID"), FieldType::Integer);
    cdsFamilia.addField(QStringLiteral("EmpresaID"), FieldType::Integer);
    cdsFamilia.addField(QStringLiteral("Codigo"), FieldType::String, 6).label = QStringLiteral("Código");
    cdsFamilia.addField(QStringLiteral("Familia"), FieldType::String, 120).label = QStringLiteral("Família");
    cdsFamilia.addField(QStringLiteral("Descricao"), FieldType::Memo).label = QStringLiteral("Descrição");
    cdsFamilia.addField(QStringLiteral("FamiliaIDPai"), FieldType::Integer);
    cdsFamilia.addField(QStringLiteral("Matriz"), FieldType::Boolean);
    cdsFamilia.addField(QStringLiteral("UltimaAtualizacao"), FieldType::DateTime);
    cdsFamilia.addField(QStringLiteral("UltimaAtualizacaoCliente"), FieldType::DateTime);
    cdsFamilia.addField(QStringLiteral("flag_Exibir"), FieldType::Boolean).label = QStringLiteral("Padrão");
    cdsFamilia.addField(QStringLiteral("ExibirPesquisaSalario"), FieldType::Boolean).readOnly = true;
    cdsFamilia.sortBy(QStringLiteral("Familia"));

    cdsTitulo.setCommandText(SqlTitulos());
    cdsTitulo.setUpdateTable(QStringLiteral("Titulo"), QStringLiteral("TituloID"));
    cdsTitulo.addField(QStringLiteral("TituloID"), FieldType::Integer);
    cdsTitulo.addField(QStringLiteral("EmpresaID"), FieldType::Integer);
    cdsTitulo.addField(QStringLiteral("FamiliaID"), FieldType::Integer);
    cdsTitulo.addField(QStringLiteral("Codigo"), FieldType::String, 15).label = QStringLiteral("Código");
    cdsTitulo.addField(QStringLiteral("Titulo"), FieldType::String, 120).label = QStringLiteral("Título");
    cdsTitulo.addField(QStringLiteral("Descricao"), FieldType::Memo).label = QStringLiteral("Descrição");
    cdsTitulo.addField(QStringLiteral("TituloIDPai"), FieldType::Integer);
    cdsTitulo.addField(QStringLiteral("UltimaAtualizacao"), FieldType::DateTime);
    cdsTitulo.addField(QStringLiteral("Ocultar"), FieldType::Boolean);
    cdsTitulo.addField(QStringLiteral("Revisao"), FieldType::String, 10).label = QStringLiteral("Revisão");
    cdsTitulo.addField(QStringLiteral("DataUltimaRevisao"), FieldType::DateTime);
    cdsTitulo.sortBy(QStringLiteral("Titulo"));
    cdsTitulo.setParam(QStringLiteral("FamiliaID"), 0);

    montaTela();

    cdsFamilia.onNewRecord = [this](DataSet&) { cdsFamiliaNewRecord(); };
    cdsFamilia.beforePost = [this](DataSet&) { cdsFamiliaBeforePost(); };
    cdsFamilia.afterPost = [this](DataSet&) { cdsFamiliaAfterPost(); };
    cdsFamilia.beforeScroll = [this](DataSet&) { cdsFamiliaBeforeScroll(); };
    cdsFamilia.afterScroll = [this](DataSet&) { cdsFamiliaAfterScroll(); };
    cdsFamilia.afterCancel = [this](DataSet&) {
        // A cancelled insert goes back to the family that was selected, without a scroll.
        selecionaFamilia();
        if (pgcOcupacao->currentWidget() == tabDetalhe) {
            if (cdsFamilia.isEmpty())
                pgcOcupacao->setCurrentWidget(tabLista);
            else
                Executa([this] { AbreTitulos(); });
        }
    };
    cdsFamilia.onApplyError = platform::ui::ReconcileDialog::handler(this);

    cdsTitulo.onNewRecord = [this](DataSet&) { cdsTituloNewRecord(); };
    cdsTitulo.beforePost = [this](DataSet&) { cdsTituloBeforePost(); };
    cdsTitulo.afterPost = [this](DataSet&) { cdsTituloAfterPost(); };
    cdsTitulo.afterScroll = [this](DataSet&) { cdsTituloAfterScroll(); };
    cdsTitulo.afterCancel = [this](DataSet&) { cdsTituloAfterScroll(); };
    cdsTitulo.onApplyError = platform::ui::ReconcileDialog::handler(this);

    setWindowState(Qt::WindowMaximized);
    FormCreate();
}

TfrmOcupacao::~TfrmOcupacao()
{
    hide();
    // The pages (and the grids over the two lists) go while the lists still exist.
    m_paginas.clear();
    m_cargos = nullptr;
    platform::ui::deleteChildrenExcept(this, {&cdsFamilia, &cdsTitulo});
}

void TfrmOcupacao::montaTela()
{
    ui->setupUi(this);
    pgcOcupacao = ui->pgcOcupacao;
    tabLista = ui->tabLista;
    tabDetalhe = ui->tabDetalhe;
    pgcDetalhe = ui->pgcDetalhe;
    tabCargosPlano = ui->tabCargosPlano;
    tabFuncoes = ui->tabFuncoes;
    pgcCargos = ui->pgcCargos;
    tabCargos = ui->tabCargos;
    tabPlanoCarreira = ui->tabPlanoCarreira;
    tabProcesso = ui->tabProcesso;
    tabReporte = ui->tabReporte;
    dbgFamilia = ui->dbgFamilia;
    edtCodigo = ui->edtCodigo;
    edtFamilia = ui->edtFamilia;
    memDescricao = ui->memDescricao;
    chkPadrao = ui->chkPadrao;
    spdFechar = ui->spdFechar;
    spdNovo = ui->spdNovo;
    spdSalvar = ui->spdSalvar;
    spdCancelar = ui->spdCancelar;
    spdExcluir = ui->spdExcluir;
    actFechar = ui->actFechar;
    actDuplicarFamilia = ui->actDuplicarFamilia;
    actAtualizarPlanoCarreira = ui->actAtualizarPlanoCarreira;
    actNovo = ui->actNovo;
    actSalvar = ui->actSalvar;
    actCancelar = ui->actCancelar;
    actExcluir = ui->actExcluir;
    LigaBotoesAsAcoes(this, Qt::ToolButtonTextOnly);

    dbgFamilia->setDataSet(&cdsFamilia);
    dbgFamilia->dataSetModel()->setColumns({QStringLiteral("Codigo"), QStringLiteral("Familia")});
    dbgFamilia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgFamilia->installEventFilter(new InsertPeloNovo(actNovo, dbgFamilia));

    m_campos = new platform::ui::FieldBinder(cdsFamilia, this);
    m_campos->bindLineEdit(edtCodigo, QStringLiteral("Codigo"));
    m_campos->bindLineEdit(edtFamilia, QStringLiteral("Familia"));
    m_campos->bindMemo(memDescricao, QStringLiteral("Descricao"));
    m_campos->bindCheckBox(chkPadrao, QStringLiteral("flag_Exibir"), true, false);

    // The pages, each its own unit. A placeholder tab gets its page here.
    m_cargos = new TfraOcupacaoCargos(*this);
    instalaPagina(tabCargos, m_cargos);
    instalaPagina(tabPlanoCarreira, new TfraOcupacaoPlanoCarreira(*this));
    instalaPagina(tabProcesso, new TfraOcupacaoProcesso(*this));
    instalaPagina(tabReporte, new TfraOcupacaoReporte(*this));
    instalaPagina(tabFuncoes, new TfraOcupacaoFuncoes(*this));
    LigaExclusoesOcupacao(*this);

    connect(actFechar, &QAction::triggered, this, [this] { close(); });
    connect(actNovo, &QAction::triggered, this, [this] { Executa([this] { actNovoExecute(); }); });
    connect(actSalvar, &QAction::triggered, this, [this] { Executa([this] { cdsFamilia.post(); }); });
    connect(actCancelar, &QAction::triggered, this, [this] { Executa([this] { cdsFamilia.cancel(); }); });
    connect(actDuplicarFamilia, &QAction::triggered, this, [this] { Executa([this] { DuplicarFamilia(*this); }); });
    connect(actAtualizarPlanoCarreira, &QAction::triggered, this, [this] {
        Executa([this] {
            // What is being typed goes first; the raised pays and revisions are read again after.
            GravaEdicaoNivel();
            GravaTitulos();
            {
                TFrmAtualizadorPlanoCarreira atualizador(this, m_somenteLeitura);
                atualizador.exec();
            }
            if (FamiliaID() > 0)
                AbreTitulos();
        });
    });
    connect(dbgFamilia, &QAbstractItemView::doubleClicked, this, [this] {
        const int detalhe = pgcOcupacao->indexOf(tabDetalhe);
        if (pgcOcupacao->currentIndex() != detalhe && pgcOcupacaoChanging(detalhe)) {
            pgcOcupacao->setCurrentIndex(detalhe);
            pgcOcupacaoChange();
        }
    });
    connect(&cdsFamilia, &DataSet::stateChanged, this, &TfrmOcupacao::atualizaAcoes);
    connect(&cdsFamilia, &DataSet::resetDone, this, &TfrmOcupacao::atualizaAcoes);
    connect(&cdsFamilia, &DataSet::resetDone, dbgFamilia, [this] { dbgFamilia->adjustColumnWidths(); });

    platform::ui::onUserTabChange(
        pgcOcupacao, [this](int, int para) { return pgcOcupacaoChanging(para); }, [this](int) { pgcOcupacaoChange(); });
    platform::ui::onUserTabChange(
        pgcDetalhe, [this](int, int para) { return pgcDetalheChanging(para); }, [this](int) { pgcDetalheChange(); });
    platform::ui::onUserTabChange(
        pgcCargos, [this](int, int para) { return pgcCargosChanging(para); }, [this](int) { pgcCargosChange(); });
}

void TfrmOcupacao::instalaPagina(QWidget* aba, TPaginaOcupacao* pagina)
{
    QLayout* lay = aba->layout();
    // The placeholder's own widgets give way to the page.
    while (QLayoutItem* item = lay->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    lay->addWidget(pagina);
    m_paginas.append({aba, pagina});
}

TPaginaOcupacao* TfrmOcupacao::Pagina(QWidget* aba) const
{
    for (const auto& [a, p] : m_paginas)
        if (a == aba)
            return p;
    return nullptr;
}

void TfrmOcupacao::Executa(const std::function<void()>& comando)
{
    try {
        comando();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmOcupacao::AvisaProblemaInesperado()
{
    Mensagem::mostra(QStringLiteral("Aviso"),
                     QStringLiteral("Ocorreu um problema inesperado no sistema.\rSe o problema persistir entre em contato "
                                    "com o desenvolvedor."),
                     Icone::Informacao, this);
}

void TfrmOcupacao::recusa(const QString& texto, QWidget* foco)
{
    Mensagem::mostra(QStringLiteral("Aviso"), texto, Icone::Informacao, this);
    if (foco)
        foco->setFocus();
    throw platform::Abort{};
}

// --- state the pages read -------------------------------------------------------------

qint64 TfrmOcupacao::FamiliaID() const
{
    if (!cdsFamilia.isOpen() || cdsFamilia.isEmpty() || FamiliaInserindo())
        return 0;
    return cdsFamilia.value(QStringLiteral("FamiliaID")).toLongLong();
}

bool TfrmOcupacao::FamiliaInserindo() const
{
    return cdsFamilia.state() == DataSet::State::Insert;
}

qint64 TfrmOcupacao::TituloID() const
{
    if (!cdsTitulo.isOpen() || cdsTitulo.isEmpty())
        return 0;
    return cdsTitulo.value(QStringLiteral("TituloID")).toLongLong();
}

QString TfrmOcupacao::NomeTitulo() const
{
    if (!cdsTitulo.isOpen() || cdsTitulo.isEmpty())
        return {};
    return cdsTitulo.value(QStringLiteral("Titulo")).toString();
}

// --- opening, showing, closing --------------------------------------------------------

void TfrmOcupacao::FormCreate()
{
    CursorGuard ampulheta;
    try {
        for (const auto& [aba, pagina] : m_paginas)
            pagina->abreListas();
        AbreDataSetEmpresa(cdsFamilia);
    } catch (const std::exception&) {
        // The editor opens with what could be read.
        AvisaProblemaInesperado();
    }
    selecionaFamilia();
    atualizaAcoes();
}

void TfrmOcupacao::FormShow()
{
    m_mostrado = true;
    try {
        AplicaAcessoFormulario(this);
        m_somenteLeitura = cdsFamilia.readOnly();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    pgcOcupacao->setCurrentWidget(tabLista);
    aplicaSomenteLeitura();
    atualizaAcoes();
}

bool TfrmOcupacao::FormCloseQuery()
{
    // Everything typed is posted (with its checks) and sent; a refusal keeps the editor open.
    try {
        for (const auto& [aba, pagina] : m_paginas)
            pagina->gravaPendentes();
        GravaTitulos();
        if (cdsFamilia.isOpen()) {
            cdsFamilia.checkBrowseMode();
            enviaFamilias();
            if (cdsFamilia.hasPendingChanges())
                return false;
        }
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    return true;
}

void TfrmOcupacao::atualizaAcoes()
{
    const bool aberto = cdsFamilia.isOpen();
    const bool editando = cdsFamilia.isEditing();
    HabilitaAcao(actNovo, aberto && !cdsFamilia.readOnly());
    HabilitaAcao(actSalvar, editando);
    HabilitaAcao(actCancelar, editando);
    HabilitaAcao(actDuplicarFamilia, PodeDuplicarFamilia(*this));
    actAtualizarPlanoCarreira->setEnabled(aberto && !m_somenteLeitura);
    HabilitaAcao(actExcluir, aberto && !editando && !m_somenteLeitura && FamiliaID() > 0);
}

void TfrmOcupacao::aplicaSomenteLeitura()
{
    // A family being inserted has no titles yet: the list takes none until it is saved.
    cdsTitulo.setReadOnly(m_somenteLeitura || FamiliaInserindo());
}

// --- families ---------------------------------------------------------------------------

void TfrmOcupacao::actNovoExecute()
{
    cdsFamilia.append();
    pgcOcupacao->setCurrentWidget(tabDetalhe);
    pgcOcupacaoChange();
}

void TfrmOcupacao::cdsFamiliaNewRecord()
{
    if (dm)
        cdsFamilia.setValue(QStringLiteral("EmpresaID"), dm->EmpresaID);
}

void TfrmOcupacao::cdsFamiliaBeforePost()
{
    if (cdsFamilia.value(QStringLiteral("Codigo")).toString().trimmed().isEmpty())
        recusa(QStringLiteral("Campo Código deve ser informado."), edtCodigo);
    if (cdsFamilia.value(QStringLiteral("Familia")).toString().trimmed().isEmpty())
        recusa(QStringLiteral("Campo Família deve ser informado."), edtFamilia);
    cdsFamilia.setValue(QStringLiteral("UltimaAtualizacao"), platform::sys::Clock::local());
}

void TfrmOcupacao::cdsFamiliaAfterPost()
{
    CursorGuard ampulheta;
    enviaFamilias();
    if (cdsFamilia.hasPendingChanges())
        return; // refused: shown by the reconcile dialog, kept or dropped as the user chose
    aplicaSomenteLeitura();
    AbreTitulos();
}

// Sends the families' pending changes and reads the list again on success.
void TfrmOcupacao::enviaFamilias()
{
    if (!cdsFamilia.isOpen() || !cdsFamilia.hasPendingChanges())
        return;
    if (!cdsFamilia.applyUpdates(-1).ok())
        return;
    cdsFamilia.refresh();
}

void TfrmOcupacao::cdsFamiliaBeforeScroll()
{
    // The titles typed for the family being left are sent before its lists close.
    for (const auto& [aba, pagina] : m_paginas)
        pagina->gravaPendentes();
    GravaTitulos();
}

void TfrmOcupacao::cdsFamiliaAfterScroll()
{
    selecionaFamilia();
}

// Another family (or a new one) is selected: its lists are closed until a page needs them.
void TfrmOcupacao::selecionaFamilia()
{
    const qint64 familia = FamiliaInserindo() ? 0 : FamiliaID();
    if (familia == m_familiaSelecionada && !FamiliaInserindo())
        return;
    m_familiaSelecionada = familia;
    fechaTitulos();
    aplicaSomenteLeitura();
    for (const auto& [aba, pagina] : m_paginas)
        pagina->familiaSelecionada();
    atualizaAcoes();
}

void TfrmOcupacao::fechaTitulos()
{
    if (!cdsTitulo.isOpen())
        return;
    cdsTitulo.close();
    for (const auto& [aba, pagina] : m_paginas)
        pagina->tituloSelecionado();
}

// --- pages ------------------------------------------------------------------------------

bool TfrmOcupacao::pgcOcupacaoChanging(int)
{
    return cdsFamilia.isOpen() && !cdsFamilia.isEmpty();
}

void TfrmOcupacao::pgcOcupacaoChange()
{
    if (pgcOcupacao->currentWidget() != tabDetalhe)
        return;
    pgcDetalhe->setCurrentWidget(tabCargosPlano);
    pgcCargos->setCurrentWidget(tabCargos);
    edtCodigo->setFocus();
    try {
        AbreTitulos();
    } catch (const platform::Abort&) {
    } catch (const std::exception&) {
        AvisaProblemaInesperado();
    }
    if (TPaginaOcupacao* p = Pagina(tabCargos))
        p->mostrada();
}

void TfrmOcupacao::AbreTitulos()
{
    if (!cdsFamilia.isOpen() || cdsFamilia.isEmpty()) {
        fechaTitulos();
        return;
    }
    aplicaSomenteLeitura();
    const qint64 familia = FamiliaID(); // 0 while the family is being inserted: no titles
    if (cdsTitulo.isOpen() && cdsTitulo.param(QStringLiteral("FamiliaID")).toLongLong() == familia) {
        GravaTitulos();
        cdsTitulo.refresh();
        if (cdsTitulo.isEmpty())
            cdsTituloAfterScroll();
        return;
    }
    GravaTitulos();
    cdsTitulo.close();
    cdsTitulo.setParam(QStringLiteral("FamiliaID"), familia);
    AbreDataSetEmpresa(cdsTitulo);
    if (m_cargos)
        m_cargos->AplicaFiltro(); // "Filtro:" applies each time the list opens
    if (cdsTitulo.isEmpty()) // nothing to scroll to: the pages still hear of the new list
        cdsTituloAfterScroll();
}

bool TfrmOcupacao::pgcDetalheChanging(int)
{
    if (FamiliaID() == 0)
        return false;
    try {
        GravaTitulos();
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    return true;
}

void TfrmOcupacao::pgcDetalheChange()
{
    QWidget* aba = pgcDetalhe->currentWidget() == tabCargosPlano ? pgcCargos->currentWidget() : pgcDetalhe->currentWidget();
    if (TPaginaOcupacao* p = Pagina(aba))
        Executa([p] { p->mostrada(); });
}

bool TfrmOcupacao::pgcCargosChanging(int para)
{
    if (!cdsTitulo.isOpen() || cdsTitulo.isEmpty())
        return false;
    try {
        // The other pages work on a saved title.
        GravaTitulos();
        QWidget* destino = pgcCargos->widget(para);
        if (destino == tabCargos || destino == tabProcesso)
            GravaEdicaoNivel();
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    return !cdsTitulo.isEmpty();
}

void TfrmOcupacao::pgcCargosChange()
{
    if (TPaginaOcupacao* p = Pagina(pgcCargos->currentWidget()))
        Executa([p] { p->mostrada(); });
}

void TfrmOcupacao::GravaEdicaoNivel()
{
    if (TPaginaOcupacao* p = Pagina(tabPlanoCarreira))
        p->gravaEdicao();
}

void TfrmOcupacao::MostraCargos(const QString& campo)
{
    pgcOcupacao->setCurrentWidget(tabDetalhe);
    pgcDetalhe->setCurrentWidget(tabCargosPlano);
    pgcCargos->setCurrentWidget(tabCargos);
    if (m_cargos && !campo.isEmpty())
        m_cargos->FocaCampo(campo);
}

// --- titles -----------------------------------------------------------------------------

void TfrmOcupacao::GravaTitulos()
{
    if (!cdsTitulo.isOpen())
        return;
    cdsTitulo.checkBrowseMode();
    if (cdsTitulo.hasPendingChanges() && !cdsTitulo.applyUpdates(-1).ok())
        throw platform::Abort{}; // the reconcile dialog showed it
}

void TfrmOcupacao::cdsTituloNewRecord()
{
    if (dm)
        cdsTitulo.setValue(QStringLiteral("EmpresaID"), dm->EmpresaID);
    cdsTitulo.setValue(QStringLiteral("FamiliaID"), FamiliaID());
    cdsTitulo.setValue(QStringLiteral("Ocultar"), false);
}

void TfrmOcupacao::cdsTituloBeforePost()
{
    const auto falha = [this](const QString& texto, const QString& campo) {
        Mensagem::mostra(QStringLiteral("Aviso"), texto, Icone::Informacao, this);
        MostraCargos(campo);
        throw platform::Abort{};
    };
    if (cdsTitulo.value(QStringLiteral("Codigo")).toString().trimmed().isEmpty())
        falha(QStringLiteral("Campo Código deve ser informado."), QStringLiteral("Codigo"));
    if (cdsTitulo.value(QStringLiteral("Titulo")).toString().trimmed().isEmpty())
        falha(QStringLiteral("Campo Título deve ser informado."), QStringLiteral("Titulo"));
    cdsTitulo.setValue(QStringLiteral("UltimaAtualizacao"), platform::sys::Clock::local());
}

void TfrmOcupacao::cdsTituloAfterPost()
{
    CursorGuard ampulheta;
    if (!cdsTitulo.applyUpdates(-1).ok())
        return; // refused: the reconcile dialog showed it
    cdsTitulo.refresh();
    if (cdsTitulo.isEmpty()) // a title the filter now hides was the only one shown
        cdsTituloAfterScroll();
}

void TfrmOcupacao::cdsTituloAfterScroll()
{
    // A catalogue title keeps the catalogue's code, name and description.
    const bool catalogo = cdsTitulo.isOpen() && !cdsTitulo.isEmpty() && cdsTitulo.state() != DataSet::State::Insert
        && LinhaDeCatalogo(cdsTitulo.value(QStringLiteral("TituloIDPai")));
    for (const char* campo : {"Titulo", "Codigo", "Descricao"})
        cdsTitulo.field(QLatin1String(campo)).readOnly = catalogo;
    for (const auto& [aba, pagina] : m_paginas)
        pagina->tituloSelecionado();
}
