#include "jobs/treinamento/ufraTreinamentoParticipantes.h"

#include "ui_ufraTreinamentoParticipantes.h"

#include "core/Utils.h"
#include "core/colaborador/uListasFiltro.h"
#include "core/udm.h"
#include "jobs/treinamento/uTreinamentos.h"
#include "jobs/treinamento/uVencimentoTreinamento.h"
#include "jobs/treinamento/ufrmGestaoTreinamento.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/editors/DateDelegate.h"
#include "platform/ui/Mensagem.h"

#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::CursorGuard;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

const QString kColaboradorIDTreinamentoParticipantes = QStringLiteral("ColaboradorID");
const QString kParticipanteID = QStringLiteral("TreinamentoColaboradorID");
const QString kNomeTreinamentoParticipantes = QStringLiteral("Nome");
const QString kRenovacao = QStringLiteral("DataUltimaRenovacao");
const QString kRenovacaoGravada = QStringLiteral("DataRenovacaoGravada");
const QString kCursoID = QStringLiteral("CursoID");

} // namespace

TfraTreinamentoParticipantes::TfraTreinamentoParticipantes(TfrmGestaoTreinamento& Formulario, QWidget* parent)
    : QWidget(parent), cdsDisponiveis(this), cdsParticipantes(this), m_form(Formulario),
      ui(std::make_unique<Ui::TfraTreinamentoParticipantes>())
{
    ui->setupUi(this);
    rgListarColaboradores = ui->rgListarColaboradores;
    rbTodosAdmitidos = ui->rbTodosAdmitidos;
    rbDeUmaEquipe = ui->rbDeUmaEquipe;
    lblEquipes = ui->lblEquipes;
    cmbEquipe = ui->cmbEquipe;
    dbgColaboradores = ui->dbgColaboradores;
    dbgParticipantes = ui->dbgParticipantes;
    dbgRenovacao = ui->dbgRenovacao;
    actEnviar = ui->actEnviar;
    actEnviarTodos = ui->actEnviarTodos;
    actRemover = ui->actRemover;
    actRemoverTodos = ui->actRemoverTodos;
    actSalvarParticipantes = ui->actSalvarParticipantes;

    cdsDisponiveis.setObjectName(QStringLiteral("cdsDisponiveis"));
    cdsParticipantes.setObjectName(QStringLiteral("cdsParticipantes"));
    if (dm) {
        cdsDisponiveis.setDatabase(dm->sqlConnMSSQL());
        cdsParticipantes.setDatabase(dm->sqlConnMSSQL());
    }
    cdsDisponiveis.addField(kColaboradorIDTreinamentoParticipantes, FieldType::Integer).visible = false;
    cdsDisponiveis.addField(kNomeTreinamentoParticipantes, FieldType::String, 150).readOnly = true;
    cdsDisponiveis.sortBy(kNomeTreinamentoParticipantes);
    cdsParticipantes.setCommandText(treinamento::SqlParticipantes());
    cdsParticipantes.addField(kParticipanteID, FieldType::Integer).visible = false;
    cdsParticipantes.addField(kColaboradorIDTreinamentoParticipantes, FieldType::Integer).visible = false;
    cdsParticipantes.addField(kNomeTreinamentoParticipantes, FieldType::String, 150).readOnly = true;
    cdsParticipantes.addField(kCursoID, FieldType::Integer).visible = false;
    cdsParticipantes.addField(kRenovacaoGravada, FieldType::Date).visible = false;
    cdsParticipantes.addInternalField(kRenovacao, FieldType::Date).label = QStringLiteral("Data Ultima Renovação");
    // The status of a recorded participant's training, as the renewal screen reads it.
    cdsParticipantes
        .addCalculatedField(QStringLiteral("calcValidade"), FieldType::String,
                            [this](const platform::db::Record& r) -> QVariant {
                                if (r.value(kCursoID).isNull() || !m_form.cdsTreinamento.isOpen() || m_form.cdsTreinamento.isEmpty())
                                    return QString();
                                return treinamento::Vencimento(r.value(kRenovacaoGravada).toDate(),
                                                               m_form.cdsTreinamento.value(QStringLiteral("Validade")),
                                                               m_form.cdsTreinamento.value(QStringLiteral("TipoValidade")).toString(),
                                                               platform::sys::Clock::local())
                                    .Texto(treinamento::kVencido);
                            })
        .label = QStringLiteral("Validade");
    cdsParticipantes.sortBy(kNomeTreinamentoParticipantes);
    // Rows come only from the database; the renewal date is typed into memory.
    for (DataSet* ds : {&cdsDisponiveis, &cdsParticipantes})
        ds->beforeInsert = [](DataSet&) { throw platform::Abort{}; };
    cdsParticipantes.beforeEdit = [](DataSet&) { throw platform::Abort{}; };

    for (platform::ui::Grid* g : {dbgColaboradores, dbgParticipantes, dbgRenovacao}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    dbgColaboradores->setDataSet(&cdsDisponiveis);
    dbgColaboradores->dataSetModel()->setColumns({kNomeTreinamentoParticipantes});
    dbgColaboradores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgParticipantes->setDataSet(&cdsParticipantes);
    dbgParticipantes->dataSetModel()->setColumns({kNomeTreinamentoParticipantes});
    dbgParticipantes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgRenovacao->setDataSet(&cdsParticipantes);
    dbgRenovacao->dataSetModel()->setColumns({kNomeTreinamentoParticipantes, kRenovacao, QStringLiteral("calcValidade")});
    dbgRenovacao->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    auto* data = new platform::ui::DateDelegate(dbgRenovacao, [](const QString& texto) {
        return QStringLiteral("\"%1\" não é um valor válido para o campo \"Data Ultima Renovação\".").arg(texto);
    });
    // A recorded participant keeps his stored renewal: the renewal screen changes it.
    data->editable = [this](const QModelIndex& i) { return !Gravado(i.row()); };
    data->storeDate = [this](const QModelIndex& i, const QDate& dia) {
        const int f = cdsParticipantes.fieldIndex(kRenovacao);
        cdsParticipantes.setInternalValue(i.row(), f, dia.isValid() ? QVariant(dia) : QVariant());
        const qint64 pessoa = cdsParticipantes.value(i.row(), cdsParticipantes.fieldIndex(kColaboradorIDTreinamentoParticipantes)).toLongLong();
        if (dia.isValid())
            m_digitadas.insert(pessoa, dia);
        else
            m_digitadas.remove(pessoa);
    };
    dbgRenovacao->setItemDelegateForColumn(1, data);
    dbgRenovacao->setColumnWidth(0, 260);
    dbgRenovacao->setColumnWidth(1, 150);
    dbgRenovacao->hide();

    for (const auto& [botao, acao] : {std::pair{ui->spdEnviar, actEnviar}, std::pair{ui->spdEnviarTodos, actEnviarTodos},
                                      std::pair{ui->spdRemover, actRemover}, std::pair{ui->spdRemoverTodos, actRemoverTodos}}) {
        platform::ui::showAction(botao, acao);
        botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
        botao->setMinimumWidth(40);
    }
    // Shown with the renewal grid only, and never when the access rights hid its command.
    ui->spdSalvarParticipantes->setDefaultAction(actSalvarParticipantes);
    ui->spdSalvarParticipantes->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ui->spdSalvarParticipantes->hide();
    lblEquipes->hide();
    cmbEquipe->hide();

    const auto executa = [this](void (TfraTreinamentoParticipantes::*comando)()) {
        return [this, comando] { m_form.executa([this, comando] { (this->*comando)(); }); };
    };
    connect(actEnviar, &QAction::triggered, this, executa(&TfraTreinamentoParticipantes::actEnviarExecute));
    connect(actEnviarTodos, &QAction::triggered, this, executa(&TfraTreinamentoParticipantes::actEnviarTodosExecute));
    connect(actRemover, &QAction::triggered, this, executa(&TfraTreinamentoParticipantes::actRemoverExecute));
    connect(actRemoverTodos, &QAction::triggered, this, executa(&TfraTreinamentoParticipantes::actRemoverTodosExecute));
    connect(actSalvarParticipantes, &QAction::triggered, this, [this] { SalvaParticipantes(); });
    connect(dbgColaboradores, &QAbstractItemView::doubleClicked, actEnviar, &QAction::trigger);
    for (QRadioButton* rb : {rbTodosAdmitidos, rbDeUmaEquipe})
        connect(rb, &QRadioButton::clicked, this, executa(&TfraTreinamentoParticipantes::rgListarColaboradoresClick));
    connect(cmbEquipe, &QComboBox::activated, this, executa(&TfraTreinamentoParticipantes::cmbEquipeChange));
    for (DataSet* ds : {&cdsDisponiveis, &cdsParticipantes}) {
        connect(ds, &DataSet::resetDone, this, &TfraTreinamentoParticipantes::AtualizaAcoes);
        connect(ds, &DataSet::rowRemoved, this, &TfraTreinamentoParticipantes::AtualizaAcoes);
    }
    AtualizaAcoes();
}

TfraTreinamentoParticipantes::~TfraTreinamentoParticipantes() = default;

bool TfraTreinamentoParticipantes::Gravado(int row) const
{
    return row >= 0 && row < cdsParticipantes.recordCount() && !cdsParticipantes.value(row, cdsParticipantes.fieldIndex(kCursoID)).isNull();
}

bool TfraTreinamentoParticipantes::podeGravar() const
{
    return !cdsParticipantes.readOnly() && cdsParticipantes.autoEdit();
}

bool TfraTreinamentoParticipantes::recusaConcluido()
{
    if (!m_form.TreinamentoConcluido())
        return false;
    Mensagem::atencao(QStringLiteral("Impossível editar um treinamento concluído."), this);
    return true;
}

void TfraTreinamentoParticipantes::AtualizaAcoes()
{
    const int disponiveis = cdsDisponiveis.isOpen() ? cdsDisponiveis.recordCount() : 0;
    const int participantes = cdsParticipantes.isOpen() ? cdsParticipantes.recordCount() : 0;
    TfrmGestaoTreinamento::Habilita(actEnviar, disponiveis >= 1);
    TfrmGestaoTreinamento::Habilita(actEnviarTodos, disponiveis >= 2);
    TfrmGestaoTreinamento::Habilita(actRemover, participantes >= 1);
    TfrmGestaoTreinamento::Habilita(actRemoverTodos, participantes >= 2);
}

void TfraTreinamentoParticipantes::Carrega()
{
    CursorGuard ampulheta;
    const int id = m_form.TreinamentoIDAtual();
    if (id != m_treinamento) {
        m_digitadas.clear();
        m_treinamento = id;
        ID = 0;
    }
    CarregaDisponiveis();
    CarregaParticipantes();
    const bool validade = m_form.TreinamentoComValidade();
    dbgParticipantes->setVisible(!validade);
    dbgRenovacao->setVisible(validade);
    ui->spdSalvarParticipantes->setVisible(validade && actSalvarParticipantes->isVisible());
    AtualizaAcoes();
}

void TfraTreinamentoParticipantes::carregaEquipes()
{
    const QVariant escolhida = cmbEquipe->currentData();
    CarregaEquipesComMembrosAdmitidos(cmbEquipe);
    const int i = escolhida.isValid() ? cmbEquipe->findData(escolhida) : -1;
    cmbEquipe->setCurrentIndex(i >= 0 ? i : (cmbEquipe->count() > 0 ? 0 : -1));
}

void TfraTreinamentoParticipantes::CarregaDisponiveis()
{
    if (!dm)
        return;
    CursorGuard ampulheta;
    if (rbDeUmaEquipe->isChecked()) {
        carregaEquipes();
        // Without a team that has admitted members there is only the whole company.
        if (cmbEquipe->count() == 0) {
            rbTodosAdmitidos->setChecked(true);
            rgListarColaboradores->setEnabled(false);
        }
    }
    const bool equipe = rbDeUmaEquipe->isChecked();
    lblEquipes->setVisible(equipe);
    cmbEquipe->setVisible(equipe);
    cdsDisponiveis.close();
    cdsDisponiveis.setCommandText(treinamento::SqlDisponiveisTreinamento(equipe));
    if (equipe)
        cdsDisponiveis.setParam(QStringLiteral("EquipeID"), cmbEquipe->currentData().toInt());
    cdsDisponiveis.setParam(QStringLiteral("TreinamentoID"), m_treinamento);
    AbreDataSetEmpresa(cdsDisponiveis);
    AtualizaAcoes();
}

void TfraTreinamentoParticipantes::CarregaParticipantes()
{
    if (!dm)
        return;
    const QVariant atual = ID > 0 ? QVariant(ID)
                                  : (cdsParticipantes.isOpen() && !cdsParticipantes.isEmpty() ? cdsParticipantes.value(kParticipanteID)
                                                                                             : QVariant());
    cdsParticipantes.close();
    cdsParticipantes.setParam(QStringLiteral("TreinamentoID"), m_treinamento);
    AbreDataSetEmpresa(cdsParticipantes);
    // The recorded renewal for recorded people; what was typed for the others.
    const int fData = cdsParticipantes.fieldIndex(kRenovacao);
    const int fGravada = cdsParticipantes.fieldIndex(kRenovacaoGravada);
    const int fPessoa = cdsParticipantes.fieldIndex(kColaboradorIDTreinamentoParticipantes);
    for (int r = 0; r < cdsParticipantes.recordCount(); ++r) {
        if (Gravado(r))
            cdsParticipantes.setInternalValue(r, fData, cdsParticipantes.value(r, fGravada));
        else if (const auto d = m_digitadas.constFind(cdsParticipantes.value(r, fPessoa).toLongLong()); d != m_digitadas.constEnd())
            cdsParticipantes.setInternalValue(r, fData, *d);
    }
    if (atual.isValid())
        cdsParticipantes.locate(kParticipanteID, atual);
    ID = 0;
    AtualizaAcoes();
}

void TfraTreinamentoParticipantes::rgListarColaboradoresClick()
{
    CarregaDisponiveis();
}

void TfraTreinamentoParticipantes::cmbEquipeChange()
{
    if (rbDeUmaEquipe->isChecked() && m_form.pgcDetalhe->currentWidget() == m_form.tabColaboradoresInscritos)
        CarregaDisponiveis();
}

void TfraTreinamentoParticipantes::actEnviarExecute()
{
    if (recusaConcluido() || !dm || !cdsDisponiveis.isOpen() || cdsDisponiveis.isEmpty() || m_treinamento <= 0)
        return;
    const qint64 pessoa = cdsDisponiveis.value(kColaboradorIDTreinamentoParticipantes).toLongLong();
    try {
        treinamento::InsereParticipante(dm->sqlConnMSSQL(), dm->EmpresaID, m_treinamento, pessoa);
    } catch (const std::exception& e) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Ocorreu um erro ao inserir o colaborador, tente novamente."),
                         Icone::Erro, this, platform::errorText(e));
        return;
    }
    ++m_form.TotalAtualizacaoMembros;
    // The person leaves the available list without reading it again.
    cdsDisponiveis.remove();
    cdsDisponiveis.mergeChangeLog();
    CarregaParticipantes();
}

void TfraTreinamentoParticipantes::actEnviarTodosExecute()
{
    if (recusaConcluido() || !dm || !cdsDisponiveis.isOpen() || m_treinamento <= 0)
        return;
    {
        CursorGuard ampulheta;
        const int f = cdsDisponiveis.fieldIndex(kColaboradorIDTreinamentoParticipantes);
        QList<qint64> pessoas;
        for (int r = 0; r < cdsDisponiveis.recordCount(); ++r)
            pessoas.append(cdsDisponiveis.value(r, f).toLongLong());
        // Everyone or no one: a refusal is told once and leaves the list as it was.
        try {
            treinamento::InsereParticipantes(dm->sqlConnMSSQL(), dm->EmpresaID, m_treinamento, pessoas);
            m_form.TotalAtualizacaoMembros += int(pessoas.size());
        } catch (const std::exception& e) {
            Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Ocorreu um erro ao inserir o colaborador, tente novamente."),
                             Icone::Erro, this, platform::errorText(e));
        }
    }
    CarregaDisponiveis();
    CarregaParticipantes();
}

void TfraTreinamentoParticipantes::actRemoverExecute()
{
    if (recusaConcluido() || !dm || !cdsParticipantes.isOpen() || cdsParticipantes.isEmpty() || m_treinamento <= 0)
        return;
    const QString aviso = m_form.TreinamentoComValidade()
        ? QStringLiteral("Se você remover o participante, o registro do treinamento será removido de seus cursos e formação.\r\r")
        : QString();
    if (!Mensagem::pergunta(aviso + QStringLiteral("Tem certeza que deseja remover o participante selecionado?"), this))
        return;
    const qint64 pessoa = cdsParticipantes.value(kColaboradorIDTreinamentoParticipantes).toLongLong();
    treinamento::RemoveParticipante(dm->sqlConnMSSQL(), dm->EmpresaID, m_treinamento, pessoa);
    ++m_form.TotalAtualizacaoMembros;
    m_digitadas.remove(pessoa);
    CarregaDisponiveis();
    CarregaParticipantes();
}

void TfraTreinamentoParticipantes::actRemoverTodosExecute()
{
    if (recusaConcluido() || !dm || !cdsParticipantes.isOpen() || cdsParticipantes.isEmpty() || m_treinamento <= 0)
        return;
    const QString aviso = m_form.TreinamentoComValidade()
        ? QStringLiteral("Se você remover os participantes, o registro do treinamento de seus cursos e formações serão removidos.\r\r")
        : QString();
    if (!Mensagem::pergunta(aviso + QStringLiteral("Tem certeza que deseja remover todos os participantes?"), this))
        return;
    treinamento::RemoveTodosParticipantes(dm->sqlConnMSSQL(), dm->EmpresaID, m_treinamento);
    ++m_form.TotalAtualizacaoMembros;
    m_digitadas.clear();
    CarregaDisponiveis();
    CarregaParticipantes();
}

bool TfraTreinamentoParticipantes::SalvaParticipantes()
{
    // Renewals concern trainings with a validity, written by a user who may change them.
    if (!dm || !m_form.TreinamentoComValidade() || !podeGravar() || m_treinamento <= 0
        || m_treinamento != m_form.TreinamentoIDAtual() || !cdsParticipantes.isOpen())
        return true;
    const int fID = cdsParticipantes.fieldIndex(kParticipanteID);
    const int fPessoa = cdsParticipantes.fieldIndex(kColaboradorIDTreinamentoParticipantes);
    const int fData = cdsParticipantes.fieldIndex(kRenovacao);
    QList<treinamento::RenovacaoParticipante> novos;
    for (int r = 0; r < cdsParticipantes.recordCount(); ++r) {
        // Only the rows not recorded yet are asked for their date.
        if (Gravado(r))
            continue;
        const QDate dia = cdsParticipantes.value(r, fData).toDate();
        if (!dia.isValid()) {
            ID = cdsParticipantes.value(r, fID).toInt();
            cdsParticipantes.moveToRow(r);
            Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Necessário informar a data da Ultima renovação do colaborador."),
                             Icone::Informacao, this);
            m_form.pgcDetalhe->setCurrentWidget(m_form.tabColaboradoresInscritos);
            dbgRenovacao->setFocus();
            dbgRenovacao->setCurrentIndex(dbgRenovacao->model()->index(r, 1));
            return false;
        }
        novos.append({cdsParticipantes.value(r, fPessoa).toLongLong(), dia});
    }
    if (novos.isEmpty())
        return true;
    try {
        CursorGuard ampulheta;
        ID = cdsParticipantes.isEmpty() ? 0 : cdsParticipantes.value(kParticipanteID).toInt();
        const int gravados = treinamento::GravaCursosParticipantes(dm->sqlConnMSSQL(), dm->EmpresaID, m_treinamento, novos);
        CarregaParticipantes();
        if (gravados > 0)
            Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Participantes salvos com sucesso."), Icone::Informacao, this);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    return true;
}
