#include "jobs/treinamento/ufrmGestaoTreinamento.h"

#include "ui_ufrmGestaoTreinamento.h"

#include "core/Utils.h"
#include "core/acesso/uAcesso.h"
#include "core/base/uPerguntaFechar.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "jobs/treinamento/uTreinamentos.h"
#include "jobs/treinamento/ufraTreinamentoNotificacoes.h"
#include "jobs/treinamento/ufraTreinamentoParticipantes.h"
#include "jobs/treinamento/ufraTreinamentoTurmas.h"
#include "jobs/treinamento/ufrmValidadeTreinamento.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmGestaoTreinamento* frmGestaoTreinamento = nullptr;

namespace {

const QString kID = QStringLiteral("TreinamentoID");
const QString kConcluidoGestaoTreinamento = QStringLiteral("Impossível editar um treinamento concluído.");
// The file manager of a training, once it is part of the program.
const QString kGerenciadorArquivos = QStringLiteral("TfrmGerenciadorArquivos");


} // namespace

TfrmGestaoTreinamento::TfrmGestaoTreinamento(QWidget* owner)
    : TDialogoFormulario(owner), cdsTreinamento(this), cdsData(this), ui(std::make_unique<Ui::TfrmGestaoTreinamento>())
{
    cdsTreinamento.setObjectName(QStringLiteral("cdsTreinamento"));
    cdsData.setObjectName(QStringLiteral("cdsData"));
    if (dm) {
        cdsTreinamento.setDatabase(dm->sqlConnMSSQL());
        cdsData.setDatabase(dm->sqlConnMSSQL());
    }
    declaraCampos();
    montaTela();
    montaDatas();
}

TfrmGestaoTreinamento::~TfrmGestaoTreinamento()
{
    hide();
    platform::ui::deleteChildrenExcept(this, {&cdsTreinamento, &cdsData});
}

void TfrmGestaoTreinamento::declaraCampos()
{
    cdsTreinamento.setCommandText(treinamento::SqlTreinamentos());
    cdsTreinamento.setUpdateTable(QStringLiteral("Treinamento"), kID);
    cdsTreinamento.sortBy(QStringLiteral("Titulo"));
    cdsTreinamento.addField(kID, FieldType::Integer).visible = false;
    cdsTreinamento.addField(QStringLiteral("EmpresaID"), FieldType::Integer).visible = false;
    cdsTreinamento.addField(QStringLiteral("Codigo"), FieldType::String, 40).label = QStringLiteral("Código");
    cdsTreinamento.addField(QStringLiteral("Titulo"), FieldType::String, 300).label = QStringLiteral("Título");
    cdsTreinamento.addField(QStringLiteral("Descricao"), FieldType::Memo).visible = false;
    cdsTreinamento.addField(QStringLiteral("Local"), FieldType::String, 300).visible = false;
    cdsTreinamento.addField(QStringLiteral("DataHora"), FieldType::DateTime).visible = false;
    cdsTreinamento.addField(QStringLiteral("Concluido"), FieldType::Integer).visible = false;
    cdsTreinamento.addField(QStringLiteral("TipoValidade"), FieldType::String, 1).visible = false;
    cdsTreinamento.addField(QStringLiteral("Validade"), FieldType::Integer).visible = false;
    cdsTreinamento.addField(QStringLiteral("EmpresaIDFilial"), FieldType::Integer).visible = false;
    cdsTreinamento
        .addCalculatedField(QStringLiteral("calcTotalParticipantes"), FieldType::Integer,
                            [this](const Record& r) -> QVariant {
                                const QVariant id = r.value(kID);
                                return id.isNull() ? 0 : m_participantes.value(id.toInt());
                            })
        .label = QStringLiteral("Total Participantes");
    cdsTreinamento
        .addCalculatedField(QStringLiteral("calcArquivos"), FieldType::Integer,
                            [this](const Record& r) -> QVariant {
                                const QVariant id = r.value(kID);
                                return id.isNull() ? 0 : m_arquivos.value(id.toInt());
                            })
        .label = QStringLiteral("Arquivos");
    cdsTreinamento
        .addCalculatedField(QStringLiteral("calcValidade"), FieldType::String,
                            [](const Record& r) -> QVariant {
                                return treinamento::TextoValidade(r.value(QStringLiteral("Validade")),
                                                                  r.value(QStringLiteral("TipoValidade")).toString(),
                                                                  !r.value(kID).isNull());
                            })
        .label = QStringLiteral("Validade");

    cdsTreinamento.beforeInsert = [this](DataSet&) { cdsTreinamentoBeforeInsert(); };
    cdsTreinamento.onNewRecord = [this](DataSet&) { cdsTreinamentoNewRecord(); };
    cdsTreinamento.beforePost = [this](DataSet&) { cdsTreinamentoBeforePost(); };
    cdsTreinamento.afterPost = [this](DataSet&) { cdsTreinamentoAfterPost(); };
    cdsTreinamento.afterCancel = [this](DataSet&) { cdsTreinamentoAfterCancel(); };
    cdsTreinamento.afterScroll = [this](DataSet&) { cdsTreinamentoAfterScroll(); };
    // The dates are posted before the training moves.
    cdsTreinamento.beforeScroll = [this](DataSet&) { GravaSeEditando(cdsData); };
}

void TfrmGestaoTreinamento::montaTela()
{
    ui->setupUi(this);
    pgcPrincipal = ui->pgcPrincipal;
    tabLista = ui->tabLista;
    tabDetalhes = ui->tabDetalhes;
    pgcDetalhe = ui->pgcDetalhe;
    tabTreinamento = ui->tabTreinamento;
    tabColaboradoresInscritos = ui->tabColaboradoresInscritos;
    tabNotificacoes = ui->tabNotificacoes;
    tabTurmas = ui->tabTurmas;
    dbgTreinamentos = ui->dbgTreinamentos;
    dbgDatas = ui->dbgDatas;
    edtBuscar = ui->edtBuscar;
    btnLimparFiltro = ui->btnLimparFiltro;
    rbTodos = ui->rbTodos;
    rbAbertos = ui->rbAbertos;
    rbJaConcluido = ui->rbJaConcluido;
    rbComValidade = ui->rbComValidade;
    lblDescricaoLista = ui->lblDescricaoLista;
    dbmDescricaoLista = ui->dbmDescricaoLista;
    edtCodigo = ui->edtCodigo;
    edtTitulo = ui->edtTitulo;
    dbmDescricao = ui->dbmDescricao;
    edtLocal = ui->edtLocal;
    lblTotalDias = ui->lblTotalDias;
    lblCargaHoraria = ui->lblCargaHoraria;
    lblTotalIntervalo = ui->lblTotalIntervalo;
    btnProximo = ui->btnProximo;
    actNovo = ui->actNovo;
    actSalvar = ui->actSalvar;
    actCancelar = ui->actCancelar;
    actExcluir = ui->actExcluir;
    actIrParaNotificacoes = ui->actIrParaNotificacoes;
    actGerenciarArquivos = ui->actGerenciarArquivos;
    actConcluirTreinamento = ui->actConcluirTreinamento;
    actDefinirValidade = ui->actDefinirValidade;
    actFechar = ui->actFechar;
    actNovaData = ui->actNovaData;
    actSalvarData = ui->actSalvarData;
    actCancelarData = ui->actCancelarData;
    actExcluirData = ui->actExcluirData;
    actConfigurarTreinamentos = ui->actConfigurarTreinamentos;

    const struct {
        QToolButton* botao;
        QAction* acao;
        platform::ui::IconSpec icone;
    } barra[] = {
        {ui->spdNovo, actNovo, {Glyph::Book, platform::ui::iconGreen, Glyph::Plus, platform::ui::iconGreen}},
        {ui->spdSalvar, actSalvar, {Glyph::Check, platform::ui::iconBlue}},
        {ui->spdCancelar, actCancelar, {Glyph::Refresh, QColor(0xc6, 0x7c, 0x00)}},
        {ui->spdExcluir, actExcluir, {Glyph::Book, platform::ui::iconGrey, Glyph::Warning, platform::ui::iconRed}},
        {ui->spdIrParaNotificacoes, actIrParaNotificacoes, {Glyph::Mail, platform::ui::iconBlue}},
        {ui->spdGerenciarArquivos, actGerenciarArquivos, {Glyph::Document, platform::ui::iconBlue}},
        {ui->spdConcluirTreinamento, actConcluirTreinamento, {Glyph::Flag, platform::ui::iconGreen}},
        {ui->spdDefinirValidade, actDefinirValidade, {Glyph::Clock, platform::ui::iconBlue}},
        {ui->spdFechar, actFechar, {Glyph::ArrowUp, platform::ui::iconGrey}},
    };
    for (const auto& b : barra) {
        b.acao->setIcon(platform::ui::makeIcon(b.icone));
        // The look of the record forms' toolbars: a large picture over its caption.
        platform::ui::showAction(b.botao, b.acao);
        b.botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b.botao->setAutoRaise(true);
        b.botao->setIconSize(QSize(32, 32));
        b.botao->setMinimumWidth(64);
    }

    dbgTreinamentos->setDataSet(&cdsTreinamento);
    dbgTreinamentos->dataSetModel()->setColumns({QStringLiteral("Codigo"), QStringLiteral("Titulo"),
                                                  QStringLiteral("calcTotalParticipantes"), QStringLiteral("calcArquivos"),
                                                  QStringLiteral("calcValidade")});
    // A list: whole rows, no cell editing; a double click opens the details.
    dbgTreinamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgTreinamentos->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgTreinamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgTreinamentos->horizontalHeader()->setStretchLastSection(true);

    m_campos = new platform::ui::FieldBinder(cdsTreinamento, this);
    m_campos->bindLineEdit(edtCodigo, QStringLiteral("Codigo"));
    m_campos->bindLineEdit(edtTitulo, QStringLiteral("Titulo"));
    m_campos->bindMemo(dbmDescricao, QStringLiteral("Descricao"));
    m_campos->bindLineEdit(edtLocal, QStringLiteral("Local"));

    fraParticipantes = new TfraTreinamentoParticipantes(*this, tabColaboradoresInscritos);
    tabColaboradoresInscritos->layout()->addWidget(fraParticipantes);
    fraNotificacoes = new TfraTreinamentoNotificacoes(*this, tabNotificacoes);
    tabNotificacoes->layout()->addWidget(fraNotificacoes);
    fraTurmas = new TfraTreinamentoTurmas(*this, tabTurmas);
    tabTurmas->layout()->addWidget(fraTurmas);

    connect(actNovo, &QAction::triggered, this, [this] { executa([this] { cdsTreinamento.append(); }); });
    connect(actSalvar, &QAction::triggered, this, [this] {
        executa([this] {
            if (cdsTreinamento.isEditing())
                cdsTreinamento.post();
            else if (cdsTreinamento.hasPendingChanges())
                cdsTreinamentoAfterPost();
        });
    });
    connect(actCancelar, &QAction::triggered, this, [this] { executa([this] { cdsTreinamento.cancel(); }); });
    connect(actExcluir, &QAction::triggered, this, [this] { executa([this] { actExcluirExecute(); }); });
    connect(actIrParaNotificacoes, &QAction::triggered, this, [this] { executa([this] { actIrParaNotificacoesExecute(); }); });
    connect(actGerenciarArquivos, &QAction::triggered, this, [this] { executa([this] { actGerenciarArquivosExecute(); }); });
    connect(actConcluirTreinamento, &QAction::triggered, this, [this] { executa([this] { actConcluirTreinamentoExecute(); }); });
    connect(actDefinirValidade, &QAction::triggered, this, [this] { executa([this] { actDefinirValidadeExecute(); }); });
    connect(actFechar, &QAction::triggered, this, [this] { close(); });
    connect(btnProximo, &QPushButton::clicked, this, [this] { executa([this] { btnProximoClick(); }); });
    connect(btnLimparFiltro, &QPushButton::clicked, this, [this] { executa([this] { btnLimparFiltroClick(); }); });
    connect(edtBuscar, &QLineEdit::textEdited, this, [this] { executa([this] { edtBuscarChange(); }); });
    for (QRadioButton* rb : {rbTodos, rbAbertos, rbJaConcluido, rbComValidade})
        connect(rb, &QRadioButton::clicked, this, [this] { executa([this] { rgExibirClick(); }); });
    connect(dbgTreinamentos, &QAbstractItemView::doubleClicked, this, [this] {
        executa([this] {
            if (pgcPrincipalChanging(pgcPrincipal->indexOf(tabDetalhes))) {
                pgcPrincipal->setCurrentWidget(tabDetalhes);
                pgcPrincipalChange();
            }
        });
    });
    platform::ui::onUserTabChange(
        pgcPrincipal, [this](int, int para) { return pgcPrincipalChanging(para); }, [this](int) { executa([this] { pgcPrincipalChange(); }); });
    platform::ui::onUserTabChange(
        pgcDetalhe, [this](int de, int para) { return pgcDetalheChanging(de, para); },
        [this](int) { executa([this] { pgcDetalheChange(); }); });

    for (DataSet* ds : {&cdsTreinamento, &cdsData}) {
        connect(ds, &DataSet::stateChanged, this, &TfrmGestaoTreinamento::AtualizaAcoes);
        connect(ds, &DataSet::resetDone, this, &TfrmGestaoTreinamento::AtualizaAcoes);
    }
    AtualizaAcoes();
}

void TfrmGestaoTreinamento::Habilita(QAction* acao, bool ligada)
{
    acao->setEnabled(ligada && acao->isVisible());
}

void TfrmGestaoTreinamento::executa(const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// --- the selected training ---------------------------------------------------------------

int TfrmGestaoTreinamento::TreinamentoIDAtual() const
{
    if (!cdsTreinamento.isOpen() || cdsTreinamento.isEmpty())
        return 0;
    return cdsTreinamento.value(kID).toInt();
}

bool TfrmGestaoTreinamento::TreinamentoConcluido() const
{
    return cdsTreinamento.isOpen() && !cdsTreinamento.isEmpty() && cdsTreinamento.value(QStringLiteral("Concluido")).toInt() != 0;
}

bool TfrmGestaoTreinamento::TreinamentoComValidade() const
{
    return cdsTreinamento.isOpen() && !cdsTreinamento.isEmpty()
        && treinamento::TemValidade(cdsTreinamento.value(QStringLiteral("Validade")));
}

QString TfrmGestaoTreinamento::TituloAtual() const
{
    return cdsTreinamento.isOpen() && !cdsTreinamento.isEmpty() ? cdsTreinamento.value(QStringLiteral("Titulo")).toString()
                                                                 : QString();
}

bool TfrmGestaoTreinamento::PodeAlterar() const
{
    return !cdsTreinamento.readOnly();
}

// --- show and close ----------------------------------------------------------------------

void TfrmGestaoTreinamento::FormShow()
{
    m_mostrado = true;
    CursorGuard ampulheta;
    PodeInserir = false;
    try {
        AplicaAcessoFormulario(this);
        pgcPrincipal->setCurrentWidget(tabLista);
        pgcDetalhe->setCurrentWidget(tabTreinamento);
        fraNotificacoes->Abre();
        fraTurmas->Abre();
        AtualizaContagens();
        AbreDataSetEmpresa(cdsData);
        AbreDataSetEmpresa(cdsTreinamento);
        dbgTreinamentos->adjustColumnWidths();
        FiltraDetalhes();
        MostraAbasPorValidade();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AtualizaAcoes();
}

bool TfrmGestaoTreinamento::gravaPendentes()
{
    try {
        GravaSeEditando(cdsData);
        GravaSeEditando(cdsTreinamento);
        fraTurmas->GravaPendente();
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    return true;
}

bool TfrmGestaoTreinamento::FormCloseQuery()
{
    if (!gravaPendentes())
        return false;
    try {
        if (cdsTreinamento.isOpen() && cdsTreinamento.hasPendingChanges())
            cdsTreinamentoAfterPost();
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    if (pgcPrincipal->currentWidget() == tabDetalhes && pgcDetalhe->currentWidget() == tabColaboradoresInscritos)
        return fraParticipantes->SalvaParticipantes();
    return true;
}

// --- lists -----------------------------------------------------------------------------------

void TfrmGestaoTreinamento::AtualizaContagens()
{
    if (!dm)
        return;
    treinamento::ContagensTreinamento contagens = treinamento::ContaParticipantesEArquivos(dm->sqlConnMSSQL(), dm->EmpresaID);
    m_participantes = std::move(contagens.Participantes);
    m_arquivos = std::move(contagens.Arquivos);
    dbgTreinamentos->viewport()->update();
}

void TfrmGestaoTreinamento::AbreTreinamentos(int TreinamentoID)
{
    const int alvo = TreinamentoID > 0 ? TreinamentoID : TreinamentoIDAtual();
    AtualizaContagens();
    if (!cdsTreinamento.isOpen())
        AbreDataSetEmpresa(cdsTreinamento);
    else
        cdsTreinamento.refresh();
    if (alvo > 0)
        cdsTreinamento.locate(kID, alvo);
    FiltraDetalhes();
    AtualizaAcoes();
}

void TfrmGestaoTreinamento::FiltraDetalhes()
{
    if (cdsData.isOpen() && !cdsData.isEditing()) {
        FiltraDetalhePorMestre(kID, cdsTreinamento, cdsData);
        CalculaTotais();
    }
    fraNotificacoes->Filtra();
    fraTurmas->Filtra();
}

void TfrmGestaoTreinamento::mostraAba(QWidget* aba, bool visivel)
{
    pgcDetalhe->setTabVisible(pgcDetalhe->indexOf(aba), visivel);
}

void TfrmGestaoTreinamento::MostraAbasPorValidade()
{
    const bool validade = TreinamentoComValidade();
    mostraAba(tabColaboradoresInscritos, validade);
    mostraAba(tabTurmas, !validade);
}

void TfrmGestaoTreinamento::AtualizaAcoes()
{
    if (!actNovo)
        return;
    const bool aberto = cdsTreinamento.isOpen();
    const bool tem = aberto && !cdsTreinamento.isEmpty();
    const bool editando = cdsTreinamento.isEditing();
    const bool concluido = TreinamentoConcluido();
    Habilita(actNovo, aberto && PodeAlterar());
    Habilita(actSalvar, editando || (aberto && cdsTreinamento.hasPendingChanges()));
    Habilita(actCancelar, editando);
    Habilita(actExcluir, tem && PodeAlterar());
    Habilita(actIrParaNotificacoes, tem);
    const FabricaFormularioComOpcao* gerenciador = FormularioComOpcao(kGerenciadorArquivos);
    Habilita(actGerenciarArquivos, tem && gerenciador && *gerenciador);
    Habilita(actConcluirTreinamento, tem && !concluido && !TreinamentoComValidade());
    Habilita(actDefinirValidade, tem && !concluido && PodeAlterar());

    const bool datas = cdsData.isOpen();
    const bool alteraDatas = datas && !cdsData.readOnly() && tem;
    Habilita(actNovaData, alteraDatas);
    Habilita(actSalvarData, datas && cdsData.isEditing());
    Habilita(actCancelarData, datas && cdsData.isEditing());
    Habilita(actExcluirData, alteraDatas && !cdsData.isEmpty());
    Habilita(actConfigurarTreinamentos, alteraDatas);

    const QString titulo = TituloAtual();
    lblDescricaoLista->setText(QStringLiteral("  Descrição do Treinamento \"") + titulo + QStringLiteral("\":"));
    const QString descricao = tem ? cdsTreinamento.value(QStringLiteral("Descricao")).toString() : QString();
    if (dbmDescricaoLista->toPlainText() != descricao)
        dbmDescricaoLista->setPlainText(descricao);
}

// --- list filters ------------------------------------------------------------------------------

void TfrmGestaoTreinamento::aplicaFiltroLista(std::function<bool(const Record&)> filtro)
{
    GravaSeEditando(cdsTreinamento);
    const int atual = TreinamentoIDAtual();
    if (filtro)
        cdsTreinamento.setFilter(std::move(filtro));
    else
        cdsTreinamento.clearFilter();
    if (atual > 0)
        cdsTreinamento.locate(kID, atual);
    FiltraDetalhes();
    AtualizaAcoes();
}

void TfrmGestaoTreinamento::rgExibirClick()
{
    if (!cdsTreinamento.isOpen())
        return;
    const QString concluido = QStringLiteral("Concluido");
    const QString validade = QStringLiteral("Validade");
    // A validity of 0 is none, as null is.
    if (rbAbertos->isChecked())
        aplicaFiltroLista([=](const Record& r) {
            return r.value(concluido).toInt() == 0 && !treinamento::TemValidade(r.value(validade));
        });
    else if (rbJaConcluido->isChecked())
        aplicaFiltroLista([=](const Record& r) { return r.value(concluido).toInt() != 0; });
    else if (rbComValidade->isChecked())
        aplicaFiltroLista([=](const Record& r) { return treinamento::TemValidade(r.value(validade)); });
    else
        aplicaFiltroLista({});
}

void TfrmGestaoTreinamento::edtBuscarChange()
{
    if (!cdsTreinamento.isOpen())
        return;
    GravaSeEditando(cdsTreinamento);
    const int atual = TreinamentoIDAtual();
    FiltraDataSetPorTexto(cdsTreinamento, edtBuscar, QStringLiteral("Titulo"));
    if (atual > 0)
        cdsTreinamento.locate(kID, atual);
    FiltraDetalhes();
    AtualizaAcoes();
}

void TfrmGestaoTreinamento::btnLimparFiltroClick()
{
    edtBuscar->clear();
    edtBuscarChange();
    edtBuscar->setFocus();
}

// --- pages ---------------------------------------------------------------------------------------

bool TfrmGestaoTreinamento::pgcPrincipalChanging(int para)
{
    if (!gravaPendentes())
        return false;
    if (!cdsTreinamento.isOpen() || cdsTreinamento.isEmpty())
        return false;
    // Leaving the details from the participants saves them, as closing does.
    if (pgcPrincipal->widget(para) != tabDetalhes && pgcDetalhe->currentWidget() == tabColaboradoresInscritos)
        return fraParticipantes->SalvaParticipantes();
    return true;
}

void TfrmGestaoTreinamento::pgcPrincipalChange()
{
    if (pgcPrincipal->currentWidget() == tabDetalhes) {
        TotalAtualizacaoMembros = 0;
        pgcDetalhe->setCurrentWidget(tabTreinamento);
        FiltraDetalhes();
    } else if (TotalAtualizacaoMembros != 0) {
        TotalAtualizacaoMembros = 0;
        AtualizaContagens();
    }
    MostraAbasPorValidade();
    AtualizaAcoes();
}

bool TfrmGestaoTreinamento::pgcDetalheChanging(int de, int)
{
    if (!gravaPendentes())
        return false;
    if (pgcDetalhe->widget(de) == tabColaboradoresInscritos)
        return fraParticipantes->SalvaParticipantes();
    return true;
}

void TfrmGestaoTreinamento::pgcDetalheChange()
{
    if (pgcDetalhe->currentWidget() == tabColaboradoresInscritos)
        fraParticipantes->Carrega();
    else if (pgcDetalhe->currentWidget() == tabNotificacoes)
        fraNotificacoes->Filtra();
    else if (pgcDetalhe->currentWidget() == tabTurmas)
        fraTurmas->Entra();
}

void TfrmGestaoTreinamento::btnProximoClick()
{
    const int atual = pgcDetalhe->currentIndex();
    int proxima = -1;
    for (int i = atual + 1; i < pgcDetalhe->count(); ++i)
        if (pgcDetalhe->isTabVisible(i)) {
            proxima = i;
            break;
        }
    if (proxima < 0 || !pgcDetalheChanging(atual, proxima))
        return;
    pgcDetalhe->setCurrentIndex(proxima);
    pgcDetalheChange();
}

// --- the training ----------------------------------------------------------------------------

void TfrmGestaoTreinamento::cdsTreinamentoBeforeInsert()
{
    GravaSeEditando(cdsData);
    if (pgcPrincipal->currentWidget() == tabDetalhes && pgcDetalhe->currentWidget() == tabColaboradoresInscritos
        && !fraParticipantes->SalvaParticipantes())
        throw platform::Abort{};
    rbTodos->setChecked(true);
    rgExibirClick();
    pgcPrincipal->setCurrentWidget(tabDetalhes);
    pgcDetalhe->setCurrentWidget(tabTreinamento);
}

void TfrmGestaoTreinamento::cdsTreinamentoNewRecord()
{
    if (dm)
        cdsTreinamento.setValue(QStringLiteral("EmpresaID"), dm->EmpresaID);
    cdsTreinamento.setValue(QStringLiteral("Concluido"), 0);
    m_inserindo = true;
    edtCodigo->setFocus();
    // No dates nor participants before the training exists (it has no key yet).
    FiltraDetalhes();
    mostraAba(tabColaboradoresInscritos, false);
}

void TfrmGestaoTreinamento::cdsTreinamentoBeforePost()
{
    if (cdsTreinamento.value(QStringLiteral("Concluido")).toInt() != 0 && !PodeInserir) {
        Mensagem::atencao(kConcluidoGestaoTreinamento, this);
        cdsTreinamento.cancel();
        throw platform::Abort{};
    }
    if (cdsTreinamento.value(QStringLiteral("Titulo")).toString().trimmed().isEmpty()) {
        pgcPrincipal->setCurrentWidget(tabDetalhes);
        pgcDetalhe->setCurrentWidget(tabTreinamento);
        edtTitulo->setFocus();
        Mensagem::atencao(QStringLiteral("Necessário informar um título para o treinamento."), this);
        throw platform::Abort{};
    }
    if (cdsTreinamento.state() == DataSet::State::Insert) {
        const QDateTime agora = platform::sys::Clock::local();
        const QDateTime marca(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
        cdsTreinamento.setValue(QStringLiteral("DataHora"), marca);
        DataHoraControlePost = marca.toString(QStringLiteral("yyyyMMddHHmmss"));
    } else {
        DataHoraControlePost.clear();
    }
}

void TfrmGestaoTreinamento::cdsTreinamentoAfterPost()
{
    // Sent at once; a refusal stays pending (shown by the caller) and goes again with the
    // next save or the closing.
    cdsTreinamento.applyUpdates(-1);
    // A new row knows the key of its own insert.
    const int id = cdsTreinamento.value(kID).toInt();
    DataHoraControlePost.clear();
    m_inserindo = false;
    AbreTreinamentos(id);
    // Right after a save the participants may be enrolled, whatever the validity.
    mostraAba(tabColaboradoresInscritos, true);
    mostraAba(tabTurmas, false);
}

void TfrmGestaoTreinamento::cdsTreinamentoAfterCancel()
{
    // Cancelling a new training returns to the list.
    if (m_inserindo) {
        m_inserindo = false;
        pgcPrincipal->setCurrentWidget(tabLista);
    }
    FiltraDetalhes();
    MostraAbasPorValidade();
    AtualizaAcoes();
}

void TfrmGestaoTreinamento::cdsTreinamentoAfterScroll()
{
    FiltraDetalhes();
    AtualizaAcoes();
}

void TfrmGestaoTreinamento::actExcluirExecute()
{
    if (!cdsTreinamento.isOpen() || cdsTreinamento.isEmpty() || !dm)
        return;
    if (cdsTreinamento.state() == DataSet::State::Insert) {
        cdsTreinamento.cancel();
        return;
    }
    if (cdsData.isEditing())
        cdsData.cancel();
    if (cdsTreinamento.isEditing())
        cdsTreinamento.cancel();
    const int id = TreinamentoIDAtual();
    auto& db = dm->sqlConnMSSQL();
    if (treinamento::QuantidadeArquivos(db, dm->EmpresaID, id) > 0) {
        Mensagem::mostra(QStringLiteral("Aviso"),
                         QStringLiteral("Não é Possivel excluír o Treinamento, pois o mesmo possui arquivos vinculados"),
                         Icone::Informacao, this);
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o treinamento selecionado?"), this))
        return;
    {
        CursorGuard ampulheta;
        treinamento::ExcluiTreinamento(db, dm->EmpresaID, id);
        cdsData.refresh();
        fraTurmas->Abre();
        AbreTreinamentos();
    }
    pgcDetalhe->setCurrentWidget(tabTreinamento);
    pgcPrincipal->setCurrentWidget(tabLista);
    MostraAbasPorValidade();
}

void TfrmGestaoTreinamento::actIrParaNotificacoesExecute()
{
    if (!cdsTreinamento.isOpen() || cdsTreinamento.isEmpty())
        return;
    if (pgcPrincipal->currentWidget() != tabDetalhes) {
        if (!pgcPrincipalChanging(pgcPrincipal->indexOf(tabDetalhes)))
            return;
        pgcPrincipal->setCurrentWidget(tabDetalhes);
        pgcPrincipalChange();
    } else if (pgcDetalhe->currentWidget() != tabNotificacoes
               && !pgcDetalheChanging(pgcDetalhe->currentIndex(), pgcDetalhe->indexOf(tabNotificacoes))) {
        return;
    }
    pgcDetalhe->setCurrentWidget(tabNotificacoes);
    pgcDetalheChange();
}

void TfrmGestaoTreinamento::actGerenciarArquivosExecute()
{
    GravaSeEditando(cdsTreinamento);
    const int id = TreinamentoIDAtual();
    if (id <= 0) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Necessario selecionar um treinamento"), Icone::Informacao, this);
        return;
    }
    const FabricaFormularioComOpcao* fabrica = FormularioComOpcao(kGerenciadorArquivos);
    if (!fabrica || !*fabrica)
        return;
    try {
        std::unique_ptr<QDialog> tela;
        {
            CursorGuard ampulheta;
            tela.reset((*fabrica)(this, id));
        }
        if (tela)
            tela->exec();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AbreTreinamentos(id);
}

void TfrmGestaoTreinamento::actConcluirTreinamentoExecute()
{
    if (!dm || !cdsTreinamento.isOpen() || cdsTreinamento.isEmpty())
        return;
    GravaSeEditando(cdsTreinamento);
    GravaSeEditando(cdsData);
    const int id = TreinamentoIDAtual();
    if (id <= 0 || TreinamentoConcluido() || TreinamentoComValidade())
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja concluir o treinamento?"), this))
        return;
    const bool vincula = Mensagem::pergunta(
        QStringLiteral("Deseja vincular este treinamento ao Cursos e Treinamentos dos colaboradores participantes?"), this);
    {
        CursorGuard ampulheta;
        // Course records and the conclusion in one transaction: a failure leaves neither.
        treinamento::ConcluiTreinamento(dm->sqlConnMSSQL(), dm->EmpresaID, id, vincula);
        AbreTreinamentos(id);
        pgcPrincipal->setCurrentWidget(tabLista);
        MostraAbasPorValidade();
    }
    Mensagem::atencao(QStringLiteral("Treinamento concluído com sucesso."), this);
}

void TfrmGestaoTreinamento::actDefinirValidadeExecute()
{
    GravaSeEditando(cdsTreinamento);
    if (TreinamentoIDAtual() <= 0 || TreinamentoConcluido())
        return;
    TfrmValidadeTreinamento tela(this);
    tela.exec();
    ValidadeDefinida();
}

void TfrmGestaoTreinamento::ValidadeDefinida()
{
    if (pgcPrincipal->currentWidget() == tabDetalhes && pgcDetalhe->currentWidget() == tabColaboradoresInscritos)
        fraParticipantes->Carrega();
    AtualizaAcoes();
}
