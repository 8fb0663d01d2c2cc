#include "profiles/perfil/ufrmPerfilIdealFuncao.h"

#include "ui_ufrmPerfilIdealFuncao.h"

#include "core/Utils.h"
#include "core/acesso/uAcesso.h"
#include "core/uConexao.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "profiles/perfil/uPerfilIdeal.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"
#include "platform/ui/widgets/EmptyNotice.h"
#include "profiles/perfil/ufrmPerfilIdealFuncaoDetalheCliente.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QPointer>
#include <QShowEvent>

using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmPerfilIdealFuncao* frmPerfilIdealFuncao = nullptr;

TfrmPerfilIdealFuncao::TfrmPerfilIdealFuncao(QWidget* owner)
    : QDialog(owner), cdsAreaAtividadePerfilIdeal(this), ui(std::make_unique<Ui::TfrmPerfilIdealFuncao>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmPerfilIdealFuncao"));
    rdgSelecionar = ui->rdgSelecionar;
    rdgSelecionar->setId(ui->rdnAbertos, int(VisaoPerfilIdeal::Abertos));
    rdgSelecionar->setId(ui->rdnAprovados, int(VisaoPerfilIdeal::Aprovados));
    rdgSelecionar->setId(ui->rdnReprovados, int(VisaoPerfilIdeal::Reprovados));
    grdPerfilIdeal = ui->grdPerfilIdeal;
    memObservacao = ui->memObservacao;
    actConfirmar = ui->actConfirmar;
    actVisualizar = ui->actVisualizar;

    actConfirmar->setIcon(platform::ui::makeIcon({Glyph::Check, QColor(0x2e, 0x7d, 0x32)}));
    actVisualizar->setIcon(platform::ui::makeIcon({Glyph::Search, QColor(0x2f, 0x6d, 0xb5)}));
    for (auto [botao, acao] : {std::pair{ui->btnConfirmar, actConfirmar}, std::pair{ui->btnVisualizar, actVisualizar}}) {
        platform::ui::showAction(botao, acao);
        botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }

    cdsAreaAtividadePerfilIdeal.setObjectName(QStringLiteral("cdsAreaAtividadePerfilIdeal"));
    if (dm)
        cdsAreaAtividadePerfilIdeal.setDatabase(dm->sqlConnMSSQL());
    // Names only of the company's own families and functions.
    cdsAreaAtividadePerfilIdeal.setCommandText(SqlPerfisIdeaisEmpresa());
    cdsAreaAtividadePerfilIdeal.addField(QStringLiteral("AreaAtividadePerfilIdealID"), FieldType::Integer).visible = false;
    cdsAreaAtividadePerfilIdeal.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer).visible = false;
    cdsAreaAtividadePerfilIdeal.addField(QStringLiteral("FamiliaID"), FieldType::Integer).visible = false;
    for (const char* flag : {"PermitirValidar", "ValidadoCliente", "AprovadoCliente"})
        cdsAreaAtividadePerfilIdeal.addField(QString::fromLatin1(flag), FieldType::Integer).visible = false;
    cdsAreaAtividadePerfilIdeal.addField(QStringLiteral("ObsParaCliente"), FieldType::Memo).visible = false;
    cdsAreaAtividadePerfilIdeal.addField(QStringLiteral("Familia"), FieldType::String, 120).label = QStringLiteral("Família");
    cdsAreaAtividadePerfilIdeal.addField(QStringLiteral("Area"), FieldType::String, 500).label = QStringLiteral("Função/Cargo");
    cdsAreaAtividadePerfilIdeal.addField(QStringLiteral("Nome"), FieldType::String, 120).visible = false;
    cdsAreaAtividadePerfilIdeal.setReadOnly(true);
    cdsAreaAtividadePerfilIdeal.sortBy(QStringLiteral("Area"));

    grdPerfilIdeal->setDataSet(&cdsAreaAtividadePerfilIdeal);
    grdPerfilIdeal->dataSetModel()->setColumns({QStringLiteral("Familia"), QStringLiteral("Area")});
    grdPerfilIdeal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPerfilIdeal->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPerfilIdeal->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPerfilIdeal->horizontalHeader()->setStretchLastSection(true);
    grdPerfilIdeal->setColumnWidth(0, 300);
    platform::ui::EmptyNotice::over(grdPerfilIdeal, QStringLiteral("Nenhum perfil ideal nesta lista: os perfis ideais chegam "
                                                                   "quando os analistas do método os liberam para a empresa."))
        ->setObjectName(QStringLiteral("lblNenhumPerfilIdeal"));

    connect(rdgSelecionar, &QButtonGroup::idClicked, this, [this] { rdgSelecionarClick(); });
    connect(actConfirmar, &QAction::triggered, this, [this] { actConfirmarExecute(); });
    connect(actVisualizar, &QAction::triggered, this, [this] { actVisualizarExecute(); });
    connect(grdPerfilIdeal, &QAbstractItemView::doubleClicked, this, [this] { grdPerfilIdealDblClick(); });
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(&cdsAreaAtividadePerfilIdeal, &platform::db::DataSet::currentChanged, this, [this] { mostraObservacao(); });
    connect(&cdsAreaAtividadePerfilIdeal, &platform::db::DataSet::resetDone, this, [this] { mostraObservacao(); });

    FormCreate();
}

TfrmPerfilIdealFuncao::~TfrmPerfilIdealFuncao()
{
    platform::ui::deleteChildrenExcept(this, {&cdsAreaAtividadePerfilIdeal});
}

void TfrmPerfilIdealFuncao::FormCreate()
{
    CursorGuard ampulheta;
    try {
        if (!dm)
            return;
        AbreDataSetEmpresa(cdsAreaAtividadePerfilIdeal);
        ui->rdnAbertos->setChecked(true);
        rdgSelecionarClick();
        // Nothing left to validate: the approved ones are what the customer comes to see.
        if (cdsAreaAtividadePerfilIdeal.isEmpty()) {
            ui->rdnAprovados->setChecked(true);
            rdgSelecionarClick();
        }
    } catch (const std::exception& e) {
        Mensagem::mostra(QStringLiteral("aviso"), QString::fromUtf8(e.what()), Icone::Erro, this);
    }
}

void TfrmPerfilIdealFuncao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && !m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmPerfilIdealFuncao::FormShow()
{
    try {
        AplicaAcessoFormulario(this);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    atualizaComandos();
}

VisaoPerfilIdeal TfrmPerfilIdealFuncao::VisaoSelecionada() const
{
    const int id = rdgSelecionar->checkedId();
    return id < 0 ? VisaoPerfilIdeal::Abertos : VisaoPerfilIdeal(id);
}

void TfrmPerfilIdealFuncao::rdgSelecionarClick()
{
    const VisaoPerfilIdeal visao = VisaoSelecionada();
    cdsAreaAtividadePerfilIdeal.setFilter([visao](const Record& r) { return PertenceVisao(visao, r); });
    atualizaComandos();
}

void TfrmPerfilIdealFuncao::atualizaComandos()
{
    const bool linhas = cdsAreaAtividadePerfilIdeal.isOpen() && !cdsAreaAtividadePerfilIdeal.isEmpty();
    const bool abertos = VisaoSelecionada() == VisaoPerfilIdeal::Abertos;
    actConfirmar->setEnabled(abertos && linhas);
    actVisualizar->setEnabled(!abertos && linhas);
}

void TfrmPerfilIdealFuncao::mostraObservacao()
{
    const bool linha = cdsAreaAtividadePerfilIdeal.isOpen() && !cdsAreaAtividadePerfilIdeal.isEmpty();
    memObservacao->setPlainText(linha ? cdsAreaAtividadePerfilIdeal.value(QStringLiteral("ObsParaCliente")).toString() : QString());
}

void TfrmPerfilIdealFuncao::atualizaLista()
{
    const QVariant atual = cdsAreaAtividadePerfilIdeal.isOpen() && !cdsAreaAtividadePerfilIdeal.isEmpty()
        ? cdsAreaAtividadePerfilIdeal.value(QStringLiteral("AreaAtividadePerfilIdealID"))
        : QVariant();
    try {
        CursorGuard ampulheta;
        cdsAreaAtividadePerfilIdeal.close();
        AbreDataSetEmpresa(cdsAreaAtividadePerfilIdeal);
        if (atual.isValid())
            cdsAreaAtividadePerfilIdeal.locate(QStringLiteral("AreaAtividadePerfilIdealID"), atual);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    atualizaComandos();
}

void TfrmPerfilIdealFuncao::actConfirmarExecute()
{
    if (actConfirmar->isEnabled() && TestaConexaoBanco())
        abreDetalhe(ModoDetalhePerfilIdeal::Validacao);
}

void TfrmPerfilIdealFuncao::actVisualizarExecute()
{
    if (actVisualizar->isEnabled())
        abreDetalhe(ModoDetalhePerfilIdeal::Visualizacao);
}

void TfrmPerfilIdealFuncao::abreDetalhe(ModoDetalhePerfilIdeal Modo)
{
    const int id = cdsAreaAtividadePerfilIdeal.value(QStringLiteral("AreaAtividadePerfilIdealID")).toInt();
    try {
        QPointer<TfrmPerfilIdealFuncaoDetalheCliente> detalhe;
        {
            CursorGuard ampulheta;
            detalhe = CriaFormulario<TfrmPerfilIdealFuncaoDetalheCliente>(this, id, Modo);
        }
        if (detalhe)
            detalhe->exec();
        delete detalhe.data();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    atualizaLista();
}

void TfrmPerfilIdealFuncao::grdPerfilIdealDblClick()
{
    if (actVisualizar->isVisible() && actVisualizar->isEnabled())
        actVisualizarExecute();
}
