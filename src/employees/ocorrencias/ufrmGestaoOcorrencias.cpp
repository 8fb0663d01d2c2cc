#include "employees/ocorrencias/ufrmGestaoOcorrencias.h"

#include "ui_ufrmGestaoOcorrencias.h"

#include "core/Utils.h"
#include "core/colaborador/uListasFiltro.h"
#include "core/colaborador/uOcorrencia.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "platform/ui/editors/EditorGrade.h"
#include "employees/ocorrencias/uGradeOcorrencias.h"
#include "employees/registro/cadastros/ufrmCadastroCategoria.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <optional>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

TfrmGestaoOcorrencias* frmGestaoOcorrencias = nullptr;

using platform::db::DataSet;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Mensagem;

namespace {

const QString kColaboradorID = QStringLiteral("ColaboradorID");
const QString kTipoIDGestaoOcorrencias = QStringLiteral("ColaboradorOcorrenciaTipoID");

void preparaBotao(QToolButton* botao, QAction* acao, Glyph glifo, QColor cor)
{
    acao->setIcon(platform::ui::makeIcon({glifo, cor}));
    platform::ui::showAction(botao, acao);
    botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    botao->setAutoRaise(true);
}

} // namespace

TfrmGestaoOcorrencias::TfrmGestaoOcorrencias(QWidget* owner)
    : QDialog(owner), cdsC(this), cdsCO(this), cdsCOT(this), ui(std::make_unique<Ui::TfrmGestaoOcorrencias>())
{
    ui->setupUi(this);
    pgcPrincipal = ui->pgcPrincipal;
    tabLista = ui->tabLista;
    tabDetalhe = ui->tabDetalhe;
    edtFiltro = ui->edtFiltro;
    cmbEquipe = ui->cmbEquipe;
    cmbFIlial = ui->cmbFIlial;
    spdLimpar = ui->spdLimpar;
    grdColaboradores = ui->grdColaboradores;
    lblQtd = ui->lblQtd;
    pnlNome = ui->pnlNome;
    grdOcorrencias = ui->grdOcorrencias;
    cbAviseMe = ui->cbAviseMe;
    edtDataAviso = ui->edtDataAviso;
    edtEmailAviso = ui->edtEmailAviso;
    memoObs = ui->memoObs;
    btnAnterior = ui->btnAnterior;
    btnProximo = ui->btnProximo;
    btnFechar = ui->btnFechar;
    dsNovo = ui->dsNovo;
    dsSalvar = ui->dsSalvar;
    dsCancelar = ui->dsCancelar;
    dsExcluir = ui->dsExcluir;
    actGerenciarTipo = ui->actGerenciarTipo;
    actValidar = ui->actValidar;
    for (QAction* a : {dsNovo, dsSalvar, dsCancelar, dsExcluir, actGerenciarTipo, actValidar})
        addAction(a);
    preparaBotao(ui->spdNovo, dsNovo, Glyph::Plus, QColor(0x2e8b57));
    preparaBotao(ui->spdSalvar, dsSalvar, Glyph::Check, QColor(0x2f6db5));
    preparaBotao(ui->spdCancelar, dsCancelar, Glyph::Refresh, QColor(0x6b7580));
    preparaBotao(ui->spdExcluir, dsExcluir, Glyph::Warning, QColor(0xb03a2e));
    preparaBotao(ui->spdGerenciarTipo, actGerenciarTipo, Glyph::Pencil, QColor(0xc8961e));
    preparaBotao(ui->spdValidar, actValidar, Glyph::Check, QColor(0x2e8b57));
    spdLimpar->setIcon(platform::ui::makeIcon({Glyph::Refresh, QColor(0x60, 0x60, 0x60)}));
    spdLimpar->setAutoRaise(true);

    cdsC.setObjectName(QStringLiteral("cdsC"));
    cdsCO.setObjectName(QStringLiteral("cdsCO"));
    cdsCOT.setObjectName(QStringLiteral("cdsCOT"));
    if (dm)
        for (DataSet* ds : {&cdsC, &cdsCO, &cdsCOT})
            ds->setDatabase(dm->sqlConnMSSQL());

    cdsC.setReadOnly(true);
    cdsC.sortBy(QStringLiteral("Nome"));
    cdsC.afterScroll = [this](DataSet& ds) { cdsCAfterScroll(ds); };
    // A filter or a reload moves the list without a scroll of the user's.
    connect(&cdsC, &DataSet::resetDone, this, [this] { cdsCAfterScroll(cdsC); });

    cdsCOT.setCommandText(SqlTiposOcorrencia());
    cdsCOT.setReadOnly(true);
    cdsCOT.sortBy(QStringLiteral("Tipo"));

    DeclaraCamposOcorrencia(cdsCO);
    DeclaraFigurasOcorrencia(cdsCO);
    cdsCO.addLookupField(QStringLiteral("lkTipo"), kTipoIDGestaoOcorrencias, cdsCOT, kTipoIDGestaoOcorrencias, QStringLiteral("Tipo")).size = 150;
    cdsCO.sortBy(QStringLiteral("DataOcorrencia"), false);
    cdsCO.onNewRecord = [this](DataSet& ds) { cdsCONewRecord(ds); };
    cdsCO.beforePost = [this](DataSet& ds) { cdsCOBeforePost(ds); };
    cdsCO.beforeDelete = [this](DataSet& ds) { cdsCOBeforeDelete(ds); };
    GravaOcorrenciasAoAlterar(cdsCO, [this] { mostraValidacao(); });
    cdsCO.afterScroll = [this](DataSet& ds) { cdsCOAfterScroll(ds); };
    connect(&cdsCO, &DataSet::resetDone, this, [this] { mostraValidacao(); });

    grdColaboradores->setDataSet(&cdsC);
    grdColaboradores->dataSetModel()->setColumns({QStringLiteral("Nome")});
    grdColaboradores->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdColaboradores->setSelectionMode(QAbstractItemView::SingleSelection);
    grdColaboradores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdColaboradores->horizontalHeader()->setStretchLastSection(true);

    PreparaGradeOcorrencias(grdOcorrencias, cdsCO, cdsCOT);

    m_campos = new platform::ui::FieldBinder(cdsCO, this);
    // A Boolean field: the box compares the values as they read back.
    m_campos->bindCheckBox(cbAviseMe, QStringLiteral("AviseMe"), true, false);
    m_campos->bindLineEdit(edtDataAviso, QStringLiteral("DataAviso"), platform::ui::Mascara::Data);
    m_campos->bindLineEdit(edtEmailAviso, QStringLiteral("EmailAviso"));
    m_campos->bindMemo(memoObs, QStringLiteral("Obs"));

    LigaAcoesOcorrencias(this, grdOcorrencias, cdsCO, {dsNovo, dsCancelar, dsExcluir}, [this] { return !cdsC.isEmpty(); });
    connect(dsSalvar, &QAction::triggered, this, [this] { gravaOcorrencia(); });
    connect(actValidar, &QAction::triggered, this, [this] { executa([this] { actValidarExecute(); }); });
    connect(actGerenciarTipo, &QAction::triggered, this, [this] { actGerenciarTipoExecute(); });
    connect(btnAnterior, &QPushButton::clicked, this, [this] { btnAnteriorClick(); });
    connect(btnProximo, &QPushButton::clicked, this, [this] { btnProximoClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(spdLimpar, &QToolButton::clicked, this, [this] { spdLimparClick(); });
    connect(edtFiltro, &QLineEdit::textChanged, this, [this] { edtFiltroChange(); });
    connect(cmbEquipe, &QComboBox::currentIndexChanged, this, [this] { edtFiltroChange(); });
    connect(cmbFIlial, &QComboBox::currentIndexChanged, this, [this] { edtFiltroChange(); });
    connect(grdColaboradores, &QAbstractItemView::doubleClicked, this, [this] { grdColaboradoresDblClick(); });

    platform::ui::onUserTabChange(
        pgcPrincipal,
        [this](int de, int) {
            // An empty list leaves nothing to show on either page; leaving the detail page
            // saves the occurrence being edited, or stays when it is refused.
            if (!cdsC.isOpen() || cdsC.isEmpty())
                return false;
            return pgcPrincipal->widget(de) != tabDetalhe || gravaOcorrencia();
        },
        [this](int para) {
            if (pgcPrincipal->widget(para) == tabLista) {
                if (cdsC.filtered() || EquipeFiltrada > 0)
                    spdLimparClick();
            } else {
                mostraDetalhe();
            }
        });

    FormCreate();
}

TfrmGestaoOcorrencias::~TfrmGestaoOcorrencias()
{
    cdsC.afterScroll = nullptr;
    disconnect(&cdsC, nullptr, this, nullptr);
    disconnect(&cdsCO, nullptr, this, nullptr);
    platform::ui::deleteChildrenExcept(this, {&cdsC, &cdsCO, &cdsCOT});
}

void TfrmGestaoOcorrencias::executa(const std::function<void()>& comando)
{
    try {
        comando();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmGestaoOcorrencias::FormCreate()
{
    FiltraUsuarioResponsavel = !VeOcorrenciasDeTodos();
    pgcPrincipal->setCurrentWidget(tabLista);
    cdsCO.setCommandText(SqlOcorrenciasEmpresa(FiltraUsuarioResponsavel));
    cdsCO.setParam(QStringLiteral("UsuarioID"), dm ? dm->UsuarioID : 0);
    executa([this] {
        AbreDataSetEmpresa(cdsCOT);
        AbreDataSetEmpresa(cdsCO);
        CarregaColaboradores(0);
    });
}

void TfrmGestaoOcorrencias::FormShow()
{
    executa([this] {
        CarregaEquipes();
        CarregaFiliais();
    });
}

void TfrmGestaoOcorrencias::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_mostrado && !event->spontaneous()) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmGestaoOcorrencias::CarregaColaboradores(int EquipeID)
{
    cdsC.close();
    cdsC.setCommandText(SqlColaboradoresOcorrencias(EquipeID != 0));
    cdsC.setParam(QStringLiteral("EquipeID"), EquipeID);
    AbreDataSetEmpresa(cdsC);
}

void TfrmGestaoOcorrencias::CarregaEquipes()
{
    ::CarregaEquipes(cmbEquipe);
}

void TfrmGestaoOcorrencias::CarregaFiliais()
{
    ::CarregaFiliais(cmbFIlial);
}

void TfrmGestaoOcorrencias::edtFiltroChange()
{
    try {
        const QString nome = edtFiltro->text().trimmed();
        const int equipe = IdSelecionado(cmbEquipe);
        const int filial = IdSelecionado(cmbFIlial);
        if (nome.isEmpty() && equipe == 0 && filial == 0) {
            EquipeFiltrada = 0;
            CarregaColaboradores(0);
            cdsC.clearFilter();
            return;
        }
        if (equipe != 0 && equipe != EquipeFiltrada) {
            EquipeFiltrada = equipe;
            CarregaColaboradores(equipe);
        } else if (equipe == 0 && EquipeFiltrada > 0) {
            EquipeFiltrada = 0;
            CarregaColaboradores(0);
        }
        cdsC.setFilter([nome, filial](const Record& r) {
            return (nome.isEmpty() || r.value(QStringLiteral("Nome")).toString().contains(nome, Qt::CaseInsensitive))
                && (filial == 0 || r.value(QStringLiteral("EmpresaIDFilial")).toInt() == filial);
        });
    } catch (const std::exception&) {
        // A filter that cannot be built leaves the list as it was.
    }
}

void TfrmGestaoOcorrencias::spdLimparClick()
{
    {
        const QSignalBlocker b1(edtFiltro), b2(cmbEquipe), b3(cmbFIlial);
        edtFiltro->clear();
        cmbEquipe->setCurrentIndex(0);
        cmbFIlial->setCurrentIndex(0);
    }
    edtFiltroChange();
    edtFiltro->setFocus();
}

void TfrmGestaoOcorrencias::atualizaQtd()
{
    lblQtd->setText(QStringLiteral("Qtd de colaboradores: %1    ").arg(cdsC.isOpen() ? cdsC.recordCount() : 0));
}

void TfrmGestaoOcorrencias::cdsCAfterScroll(DataSet&)
{
    atualizaQtd();
    pnlNome->setText(cdsC.isOpen() && !cdsC.isEmpty() ? cdsC.value(QStringLiteral("Nome")).toString() : QString());
    filtraOcorrencias();
}

void TfrmGestaoOcorrencias::filtraOcorrencias()
{
    if (!cdsCO.isOpen())
        return;
    const qint64 id = cdsC.isOpen() && !cdsC.isEmpty() ? cdsC.value(kColaboradorID).toLongLong() : 0;
    if (cdsCO.isEditing())
        cdsCO.cancel();
    cdsCO.setFilter([id](const Record& r) { return r.value(kColaboradorID).toLongLong() == id; });
    mostraValidacao();
}

void TfrmGestaoOcorrencias::mostraDetalhe()
{
    cdsCAfterScroll(cdsC);
    grdOcorrencias->setFocus();
}

void TfrmGestaoOcorrencias::grdColaboradoresDblClick()
{
    if (!cdsC.isOpen() || cdsC.isEmpty() || cdsC.value(kColaboradorID).toInt() <= 0)
        return;
    pgcPrincipal->setCurrentWidget(tabDetalhe);
    mostraDetalhe();
}

void TfrmGestaoOcorrencias::btnAnteriorClick()
{
    if (gravaOcorrencia())
        cdsC.prior();
}

void TfrmGestaoOcorrencias::btnProximoClick()
{
    if (gravaOcorrencia())
        cdsC.next();
}

bool TfrmGestaoOcorrencias::gravaOcorrencia()
{
    return GravaOcorrencia(this, grdOcorrencias, cdsCO);
}

void TfrmGestaoOcorrencias::cdsCONewRecord(DataSet& DataSet)
{
    PropoeOcorrencia(DataSet, cdsC.value(kColaboradorID));
}

void TfrmGestaoOcorrencias::cdsCOBeforePost(DataSet& DataSet)
{
    const auto recusa = [this](const QString& mensagem, QWidget* campo) {
        pgcPrincipal->setCurrentWidget(tabDetalhe);
        Mensagem::atencao(mensagem, this);
        if (campo)
            campo->setFocus();
        throw platform::Abort{};
    };
    if (DataSet.value(QStringLiteral("Ocorrencia")).toString().isEmpty())
        recusa(QStringLiteral("Necessário informar um título para a Ocorrência"), grdOcorrencias);
    if (DataSet.isNull(kTipoIDGestaoOcorrencias) || DataSet.value(kTipoIDGestaoOcorrencias).toInt() == 0)
        recusa(QStringLiteral("Necessário informar um tipo para a Ocorrência"), grdOcorrencias);
    if (const auto falha = ConfereAvisoOcorrencia(DataSet))
        recusa(falha->Mensagem, falha->Campo == QLatin1String("DataAviso") ? edtDataAviso : edtEmailAviso);
}

void TfrmGestaoOcorrencias::cdsCOBeforeDelete(DataSet&)
{
    if (!Mensagem::pergunta(QStringLiteral("Confirma exclusão da ocorrência?"), this))
        throw platform::Abort{};
}

void TfrmGestaoOcorrencias::cdsCOAfterScroll(DataSet&)
{
    mostraValidacao();
}

void TfrmGestaoOcorrencias::mostraValidacao()
{
    const bool temLinha = cdsCO.isOpen() && !cdsCO.isEmpty();
    const bool validado = temLinha && cdsCO.value(QStringLiteral("Validado")).toBool();
    const QString texto = validado ? QStringLiteral("Remover Validação da Ocorrência") : QStringLiteral("Validar Ocorrência");
    actValidar->setText(texto);
    actValidar->setToolTip(texto);
    actValidar->setEnabled(temLinha);
}

void TfrmGestaoOcorrencias::actValidarExecute()
{
    if (!gravaOcorrencia() || cdsCO.isEmpty())
        return;
    const bool validar = !cdsCO.value(QStringLiteral("Validado")).toBool();
    const QString pergunta = validar ? QStringLiteral("Tem certeza que deseja Validar a Ocorrência selecionada?")
                                     : QStringLiteral("Tem certeza que deseja Remover a Validação a Ocorrência selecionada?");
    if (Mensagem::pergunta(pergunta, this)) {
        cdsCO.edit();
        cdsCO.setValue(QStringLiteral("Validado"), validar);
        cdsCO.post();
    }
    mostraValidacao();
}

void TfrmGestaoOcorrencias::actGerenciarTipoExecute()
{
    std::optional<CursorGuard> ampulheta(std::in_place);
    try {
        QPointer<TfrmCadastroCategoria> tipos = CriaFormulario<TfrmCadastroCategoria>(this);
        if (!tipos)
            return;
        tipos->DefineTipo(TfrmCadastroCategoria::Ocorrencias, TfrmCadastroCategoria::Seletor::Oculto);
        ampulheta.reset();
        tipos->exec();
        delete tipos.data();
        cdsCOT.close();
        AbreDataSetEmpresa(cdsCOT);
        grdOcorrencias->viewport()->update();
    } catch (const std::exception& e) {
        ampulheta.reset();
        Mensagem::aviso(e, this);
    }
}

void TfrmGestaoOcorrencias::reject()
{
    // Closing (the close button, "Fechar", Esc) with an occurrence being edited asks
    // whether to save it; a refused save keeps the form open.
    FechaEditorGrade(grdOcorrencias, true);
    if (cdsCO.isOpen() && cdsCO.isEditing()) {
        if (Mensagem::pergunta(QStringLiteral("A ocorrência selecionada foi alterada e não foi salva.\r\rDeseja salvá-la antes de fechar?"), this)) {
            if (!gravaOcorrencia())
                return;
        } else {
            cdsCO.cancel();
        }
    }
    QDialog::reject();
}
