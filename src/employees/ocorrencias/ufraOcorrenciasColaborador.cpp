#include "employees/ocorrencias/ufraOcorrenciasColaborador.h"

#include "ui_ufraOcorrenciasColaborador.h"

#include "core/Utils.h"
#include "core/acesso/uAcesso.h"
#include "core/colaborador/uOcorrencia.h"
#include "core/udm.h"
#include "platform/ui/editors/EditorGrade.h"
#include "employees/registro/paginas/uListaGrade.h"
#include "employees/ocorrencias/uGradeOcorrencias.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"

#include <QHeaderView>
#include <QToolButton>

using platform::db::DataSet;
using platform::ui::Glyph;
using platform::ui::Mensagem;

namespace {
const QString kTipoID = QStringLiteral("ColaboradorOcorrenciaTipoID");
} // namespace

TfraOcorrenciasColaborador::TfraOcorrenciasColaborador(DataSet& Ocorrencias, std::function<void()> MostraPagina, QWidget* parent)
    : QWidget(parent), cdsCOT(this), cdsCO(Ocorrencias), m_mostraPagina(std::move(MostraPagina)),
      ui(std::make_unique<Ui::TfraOcorrenciasColaborador>())
{
    ui->setupUi(this);
    grdOcorrencia = ui->grdOcorrencia;
    cbAviseMeOcorrencia = ui->cbAviseMeOcorrencia;
    edtDataAvisoOcorrencia = ui->edtDataAvisoOcorrencia;
    edtEmailAvisoOcorrencia = ui->edtEmailAvisoOcorrencia;
    memoObsOcorrencia = ui->memoObsOcorrencia;
    actNovaOcorrencia = ui->actNovaOcorrencia;
    actSalvarOcorrencia = ui->actSalvarOcorrencia;
    actCancelarOcorrencia = ui->actCancelarOcorrencia;
    actExcluirOcorrencia = ui->actExcluirOcorrencia;
    actValidarOcorrencia = ui->actValidarOcorrencia;
    actRemoverValidacaoOcorrencia = ui->actRemoverValidacaoOcorrencia;
    const struct {
        QToolButton* botao;
        QAction* acao;
        Glyph glifo;
        QColor cor;
    } botoes[] = {
        {ui->spdNovaOcorrencia, actNovaOcorrencia, Glyph::Plus, QColor(0x2e8b57)},
        {ui->spdSalvarOcorrencia, actSalvarOcorrencia, Glyph::Check, QColor(0x2f6db5)},
        {ui->spdCancelarOcorrencia, actCancelarOcorrencia, Glyph::Refresh, QColor(0x6b7580)},
        {ui->spdExcluirOcorrencia, actExcluirOcorrencia, Glyph::Warning, QColor(0xb03a2e)},
        {ui->spdValidarOcorrencia, actValidarOcorrencia, Glyph::Check, QColor(0x2e8b57)},
        {ui->spdRemoverValidacaoOcorrencia, actRemoverValidacaoOcorrencia, Glyph::Refresh, QColor(0xc8961e)},
    };
    for (const auto& b : botoes) {
        addAction(b.acao);
        b.acao->setIcon(platform::ui::makeIcon({b.glifo, b.cor}));
        platform::ui::showAction(b.botao, b.acao);
        b.botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b.botao->setAutoRaise(true);
    }
    // The remarks take 30 % of the page.
    ui->layOcorrencias->setStretchFactor(grdOcorrencia, 7);
    ui->layOcorrencias->setStretchFactor(memoObsOcorrencia, 3);

    cdsCOT.setObjectName(QStringLiteral("cdsCOT"));
    cdsCOT.setCommandText(SqlTiposOcorrencia());
    cdsCOT.setReadOnly(true);
    cdsCOT.sortBy(QStringLiteral("Tipo"));
    if (dm)
        cdsCOT.setDatabase(dm->sqlConnMSSQL());

    DeclaraCamposOcorrencia(cdsCO);
    DeclaraFigurasOcorrencia(cdsCO);
    cdsCO.sortBy(QStringLiteral("DataOcorrencia"), false);
    cdsCO.onNewRecord = [this](DataSet& ds) { PropoeOcorrencia(ds, m_pessoa); };
    cdsCO.beforePost = [this](DataSet& ds) { AntesDeGravar(ds); };
    cdsCO.beforeDelete = [this](DataSet&) {
        if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir a ocorrência?"), this))
            throw platform::Abort{};
    };
    GravaOcorrenciasAoAlterar(cdsCO, [this] { AtualizaAcoes(); });
    cdsCO.afterScroll = [this](DataSet&) { AtualizaAcoes(); };
    connect(&cdsCO, &DataSet::resetDone, this, [this] { AtualizaAcoes(); });

    PreparaGradeOcorrencias(grdOcorrencia, cdsCO, cdsCOT);
    grdOcorrencia->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A click on a type opens the list of types.
    AbreListaAoClicar(grdOcorrencia, {grdOcorrencia->dataSetModel()->columnOfField(kTipoID)});
    m_campos = new platform::ui::FieldBinder(cdsCO, this);
    m_campos->bindCheckBox(cbAviseMeOcorrencia, QStringLiteral("AviseMe"), true, false);
    m_campos->bindLineEdit(edtDataAvisoOcorrencia, QStringLiteral("DataAviso"), platform::ui::Mascara::Data);
    m_campos->bindLineEdit(edtEmailAvisoOcorrencia, QStringLiteral("EmailAviso"));
    m_campos->bindMemo(memoObsOcorrencia, QStringLiteral("Obs"));

    LigaAcoesOcorrencias(this, grdOcorrencia, cdsCO, {actNovaOcorrencia, actCancelarOcorrencia, actExcluirOcorrencia},
                         [this] { return m_pessoa > 0; });
    connect(actSalvarOcorrencia, &QAction::triggered, this, [this] { Grava(); });
    connect(actValidarOcorrencia, &QAction::triggered, this, [this] { executa([this] { Valida(true); }); });
    connect(actRemoverValidacaoOcorrencia, &QAction::triggered, this, [this] { executa([this] { Valida(false); }); });
    connect(grdOcorrencia, &QAbstractItemView::doubleClicked, this, [this] { executa([this] { AlternaAviseMe(); }); });
    AtualizaAcoes();
}

TfraOcorrenciasColaborador::~TfraOcorrenciasColaborador()
{
    // The dataset belongs to the record and outlives this page.
    cdsCO.onNewRecord = nullptr;
    cdsCO.beforePost = nullptr;
    cdsCO.afterPost = nullptr;
    cdsCO.beforeDelete = nullptr;
    cdsCO.afterDelete = nullptr;
    cdsCO.afterScroll = nullptr;
    disconnect(&cdsCO, nullptr, this, nullptr);
}

void TfraOcorrenciasColaborador::executa(const std::function<void()>& comando)
{
    try {
        comando();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfraOcorrenciasColaborador::Abre(qint64 ColaboradorID)
{
    // An edit of the person shown before is saved first (refused: stays there).
    FechaEditorGrade(grdOcorrencia, true);
    GravaSeEditando(cdsCO);
    m_pessoa = ColaboradorID;
    if (!cdsCOT.isOpen())
        AbreDataSetEmpresa(cdsCOT);
    cdsCO.close();
    cdsCO.setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
    AbreDataSetEmpresa(cdsCO);
    cdsCO.first();
    // Each column as wide as its title and the person's texts.
    grdOcorrencia->adjustColumnWidths();
    AtualizaAcoes();
}

bool TfraOcorrenciasColaborador::Grava()
{
    return GravaOcorrencia(this, grdOcorrencia, cdsCO);
}

void TfraOcorrenciasColaborador::AntesDeGravar(DataSet& ds)
{
    const auto recusa = [this](const QString& mensagem, QWidget* campo) {
        if (m_mostraPagina)
            m_mostraPagina();
        Mensagem::atencao(mensagem, this);
        if (campo)
            campo->setFocus();
        throw platform::Abort{};
    };
    if (ds.value(QStringLiteral("Ocorrencia")).toString().trimmed().isEmpty())
        recusa(QStringLiteral("Necessário preencher uma ocorrência."), grdOcorrencia);
    if (ds.isNull(kTipoID) || ds.value(kTipoID).toInt() == 0)
        recusa(QStringLiteral("Necessário selecionar um tipo de ocorrência."), grdOcorrencia);
    if (const auto falha = ConfereAvisoOcorrencia(ds))
        recusa(falha->Mensagem,
               falha->Campo == QLatin1String("DataAviso") ? edtDataAvisoOcorrencia : edtEmailAvisoOcorrencia);
}

void TfraOcorrenciasColaborador::AtualizaAcoes()
{
    const bool temLinhas = cdsCO.isOpen() && !cdsCO.isEmpty();
    const bool validado = temLinhas && cdsCO.value(QStringLiteral("Validado")).toBool();
    // An action the access rights took away stays hidden.
    const auto permitida = [](const QAction* a) { return !a->property(kSemAcesso).toBool(); };
    actValidarOcorrencia->setVisible(permitida(actValidarOcorrencia) && temLinhas && !validado);
    actRemoverValidacaoOcorrencia->setVisible(permitida(actRemoverValidacaoOcorrencia) && temLinhas && validado);
}

void TfraOcorrenciasColaborador::Valida(bool Validar)
{
    if (!Grava() || !cdsCO.isOpen() || cdsCO.isEmpty())
        return;
    const QString pergunta = Validar ? QStringLiteral("Tem certeza que deseja Validar a Ocorrência selecionada?")
                                     : QStringLiteral("Tem certeza que deseja Remover a Validação a Ocorrência selecionada?");
    if (!Mensagem::pergunta(pergunta, this))
        return;
    cdsCO.edit();
    cdsCO.setValue(QStringLiteral("Validado"), Validar);
    cdsCO.post();
}

void TfraOcorrenciasColaborador::AlternaAviseMe()
{
    if (!cdsCO.isOpen() || cdsCO.isEmpty() || cdsCO.readOnly())
        return;
    FechaEditorGrade(grdOcorrencia, true);
    if (!cdsCO.isEditing())
        cdsCO.edit();
    cdsCO.setValue(QStringLiteral("AviseMe"), !cdsCO.value(QStringLiteral("AviseMe")).toBool());
    cdsCO.post();
}
