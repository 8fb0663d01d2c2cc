#include "jobs/treinamento/ufraTreinamentoTurmas.h"

#include "ui_ufraTreinamentoTurmas.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "jobs/treinamento/uTreinamentos.h"
#include "jobs/treinamento/ufrmDataFinalizacaoTurma.h"
#include "jobs/treinamento/ufrmGestaoTreinamento.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/widgets/EmptyNotice.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

const QString kTurmaID = QStringLiteral("TreinamentoTurmaID");
const QString kTreinamentoID = QStringLiteral("TreinamentoID");
const QString kColaboradorIDTreinamentoTurmas = QStringLiteral("ColaboradorID");
const QString kTituloTreinamentoTurmas = QStringLiteral("Titulo");
const QString kConcluidoTreinamentoTurmas = QStringLiteral("Concluido");
const QString kNomeTreinamentoTurmas = QStringLiteral("Nome");
const QString kNenhumColaborador = QStringLiteral("Nenhum colaborador encontrado.");

QColor corConcluida()
{
    return CorHtmlParaTColor(QStringLiteral("FA7883"));
}

QColor corAberta()
{
    return CorHtmlParaTColor(QStringLiteral("6699FF"));
}

void pintaAmostra(QWidget* amostra, const QColor& cor)
{
    QPalette p = amostra->palette();
    p.setColor(QPalette::Window, cor);
    amostra->setPalette(p);
}

} // namespace

TfraTreinamentoTurmas::TfraTreinamentoTurmas(TfrmGestaoTreinamento& Formulario, QWidget* parent)
    : QWidget(parent), cdsTurma(this), cdsTurmaColaborador(this), cdsDisponiveis(this), m_form(Formulario),
      ui(std::make_unique<Ui::TfraTreinamentoTurmas>())
{
    ui->setupUi(this);
    pgcTurmas = ui->pgcTurmas;
    tabTurmasLista = ui->tabTurmasLista;
    tabParticipantesTurma = ui->tabParticipantesTurma;
    lblTurmasTreinamento = ui->lblTurmasTreinamento;
    rbTodasTurmas = ui->rbTodasTurmas;
    rbTurmasAbertas = ui->rbTurmasAbertas;
    rbTurmasConcluidas = ui->rbTurmasConcluidas;
    dbgTurmas = ui->dbgTurmas;
    lblObsTurma = ui->lblObsTurma;
    dbmObsTurma = ui->dbmObsTurma;
    dbgDisponiveisTurma = ui->dbgDisponiveisTurma;
    dbgMembrosTurma = ui->dbgMembrosTurma;
    actNovaTurma = ui->actNovaTurma;
    actSalvarTurma = ui->actSalvarTurma;
    actCancelarTurma = ui->actCancelarTurma;
    actExcluirTurma = ui->actExcluirTurma;
    actConcluirTurma = ui->actConcluirTurma;
    actAdicionarColaboradorTurma = ui->actAdicionarColaboradorTurma;
    actRemoverColaboradorTurma = ui->actRemoverColaboradorTurma;

    cdsTurma.setObjectName(QStringLiteral("cdsTurma"));
    cdsTurmaColaborador.setObjectName(QStringLiteral("cdsTurmaColaborador"));
    cdsDisponiveis.setObjectName(QStringLiteral("cdsDisponiveisTurma"));
    if (dm)
        for (DataSet* ds : {&cdsTurma, &cdsTurmaColaborador, &cdsDisponiveis})
            ds->setDatabase(dm->sqlConnMSSQL());

    cdsTurma.setCommandText(treinamento::SqlTurmas());
    cdsTurma.setUpdateTable(QStringLiteral("TreinamentoTurma"), kTurmaID);
    cdsTurma.sortBy(kTituloTreinamentoTurmas);
    cdsTurma.addField(kTurmaID, FieldType::Integer).visible = false;
    cdsTurma.addField(kTreinamentoID, FieldType::Integer).visible = false;
    cdsTurma.addCalculatedField(QStringLiteral("calcStatus"), FieldType::String, [](const Record&) -> QVariant { return QString(); })
        .label = QStringLiteral(" ");
    cdsTurma.addField(kTituloTreinamentoTurmas, FieldType::String, 20).label = QStringLiteral("Titulo");
    auto& cadastro = cdsTurma.addField(QStringLiteral("DataCadastro"), FieldType::Date);
    cadastro.label = QStringLiteral("Data do Cadastro");
    cadastro.readOnly = true;
    cdsTurma.addField(kConcluidoTreinamentoTurmas, FieldType::Integer).visible = false;
    cdsTurma.addField(QStringLiteral("Obs"), FieldType::Memo).visible = false;
    cdsTurma.addField(QStringLiteral("DataConclusao"), FieldType::DateTime).visible = false;
    cdsTurma
        .addCalculatedField(QStringLiteral("calcDataConclusao"), FieldType::String,
                            [](const Record& r) -> QVariant {
                                const QVariant d = r.value(QStringLiteral("DataConclusao"));
                                return d.isNull() ? QStringLiteral(" - ") : DataParaTexto(d.toDate());
                            })
        .label = QStringLiteral("Data da Conclusão");
    cdsTurma.onNewRecord = [this](DataSet&) { cdsTurmaNewRecord(); };
    cdsTurma.beforeInsert = [this](DataSet&) {
        if (m_form.TreinamentoIDAtual() <= 0)
            throw platform::Abort{};
    };
    cdsTurma.beforeEdit = [this](DataSet&) { cdsTurmaBeforeEdit(); };
    cdsTurma.beforePost = [this](DataSet&) { cdsTurmaBeforePost(); };
    cdsTurma.afterPost = [this](DataSet&) { cdsTurmaAfterPost(); };
    cdsTurma.afterScroll = [this](DataSet&) { cdsTurmaAfterScroll(); };
    cdsTurma.afterCancel = [this](DataSet&) { cdsTurmaAfterScroll(); };
    // Deletions go through ExcluiTurma, with the members.
    cdsTurma.beforeDelete = [](DataSet&) { throw platform::Abort{}; };

    cdsTurmaColaborador.setCommandText(treinamento::SqlMembrosTurmas());
    cdsTurmaColaborador.addField(QStringLiteral("TreinamentoTurmaColaboradorID"), FieldType::Integer).visible = false;
    cdsTurmaColaborador.addField(kTurmaID, FieldType::Integer).visible = false;
    cdsTurmaColaborador.addField(kColaboradorIDTreinamentoTurmas, FieldType::Integer).visible = false;
    cdsTurmaColaborador.addField(kNomeTreinamentoTurmas, FieldType::String, 150).readOnly = true;
    cdsTurmaColaborador.sortBy(kNomeTreinamentoTurmas);
    cdsTurmaColaborador.setReadOnly(true);

    cdsDisponiveis.setCommandText(treinamento::SqlDisponiveisTurma());
    cdsDisponiveis.addField(kColaboradorIDTreinamentoTurmas, FieldType::Integer).visible = false;
    cdsDisponiveis.addField(kNomeTreinamentoTurmas, FieldType::String, 150).readOnly = true;
    cdsDisponiveis.sortBy(kNomeTreinamentoTurmas);
    cdsDisponiveis.setReadOnly(true);

    dbgTurmas->setDataSet(&cdsTurma);
    dbgTurmas->dataSetModel()->setColumns({QStringLiteral("calcStatus"), kTituloTreinamentoTurmas, QStringLiteral("DataCadastro"),
                                           QStringLiteral("calcDataConclusao")});
    dbgTurmas->dataSetModel()->addColorRule([](const Record& r, const QString& campo) {
        platform::ui::CellStyle s;
        if (campo.compare(QLatin1String("calcStatus"), Qt::CaseInsensitive) == 0)
            s.background = r.value(kConcluidoTreinamentoTurmas).toInt() != 0 ? corConcluida() : corAberta();
        return s;
    });
    dbgTurmas->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgTurmas->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgTurmas->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                               | QAbstractItemView::SelectedClicked);
    dbgTurmas->setColumnWidth(0, 24);
    dbgTurmas->setColumnWidth(1, 220);
    dbgTurmas->setColumnWidth(2, 130);
    dbgTurmas->horizontalHeader()->setStretchLastSection(true);
    lblNenhumaTurma = platform::ui::EmptyNotice::over(dbgTurmas, QStringLiteral("Nenhuma turma encontrada."));
    lblNenhumaTurma->setObjectName(QStringLiteral("lblNenhumaTurma"));

    for (platform::ui::Grid* g : {dbgDisponiveisTurma, dbgMembrosTurma}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    dbgDisponiveisTurma->setDataSet(&cdsDisponiveis);
    dbgDisponiveisTurma->dataSetModel()->setColumns({kNomeTreinamentoTurmas});
    platform::ui::EmptyNotice::over(dbgDisponiveisTurma, kNenhumColaborador)->setObjectName(QStringLiteral("lblNenhumDisponivelTurma"));
    dbgMembrosTurma->setDataSet(&cdsTurmaColaborador);
    dbgMembrosTurma->dataSetModel()->setColumns({kNomeTreinamentoTurmas});
    platform::ui::EmptyNotice::over(dbgMembrosTurma, kNenhumColaborador)->setObjectName(QStringLiteral("lblNenhumMembroTurma"));

    m_campos = new platform::ui::FieldBinder(cdsTurma, this);
    m_campos->bindMemo(dbmObsTurma, QStringLiteral("Obs"));

    pintaAmostra(ui->shpConcluidas, corConcluida());
    pintaAmostra(ui->shpAbertas, corAberta());

    const struct {
        QToolButton* botao;
        QAction* acao;
        platform::ui::IconSpec icone;
    } botoes[] = {
        {ui->spdNovaTurma, actNovaTurma, {Glyph::People, QColor(0x2e, 0x7d, 0x32), Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}},
        {ui->spdSalvarTurma, actSalvarTurma, {Glyph::Check, QColor(0x1e, 0x63, 0xb0)}},
        {ui->spdCancelarTurma, actCancelarTurma, {Glyph::Refresh, QColor(0xc6, 0x7c, 0x00)}},
        {ui->spdExcluirTurma, actExcluirTurma, {Glyph::People, QColor(0x60, 0x60, 0x60), Glyph::Warning, QColor(0xc6, 0x28, 0x28)}},
        {ui->spdConcluirTurma, actConcluirTurma, {Glyph::Flag, QColor(0x2e, 0x7d, 0x32)}},
    };
    for (const auto& b : botoes) {
        b.acao->setIcon(platform::ui::makeIcon(b.icone));
        platform::ui::showAction(b.botao, b.acao);
        b.botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b.botao->setAutoRaise(true);
    }
    for (const auto& [botao, acao] : {std::pair{ui->spdAdicionarColaboradorTurma, actAdicionarColaboradorTurma},
                                      std::pair{ui->spdRemoverColaboradorTurma, actRemoverColaboradorTurma}}) {
        platform::ui::showAction(botao, acao);
        botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
        botao->setMinimumWidth(40);
    }

    const auto executa = [this](void (TfraTreinamentoTurmas::*comando)()) {
        return [this, comando] { m_form.executa([this, comando] { (this->*comando)(); }); };
    };
    connect(actNovaTurma, &QAction::triggered, this, [this] { m_form.executa([this] { cdsTurma.append(); }); });
    connect(actSalvarTurma, &QAction::triggered, this, [this] { m_form.executa([this] { GravaSeEditando(cdsTurma); }); });
    connect(actCancelarTurma, &QAction::triggered, this, [this] {
        m_form.executa([this] {
            if (cdsTurma.isEditing())
                cdsTurma.cancel();
        });
    });
    connect(actExcluirTurma, &QAction::triggered, this, executa(&TfraTreinamentoTurmas::actExcluirTurmaExecute));
    connect(actConcluirTurma, &QAction::triggered, this, executa(&TfraTreinamentoTurmas::actConcluirTurmaExecute));
    connect(actAdicionarColaboradorTurma, &QAction::triggered, this, executa(&TfraTreinamentoTurmas::actAdicionarColaboradorTurmaExecute));
    connect(actRemoverColaboradorTurma, &QAction::triggered, this, executa(&TfraTreinamentoTurmas::actRemoverColaboradorTurmaExecute));
    connect(dbgDisponiveisTurma, &QAbstractItemView::doubleClicked, actAdicionarColaboradorTurma, &QAction::trigger);
    connect(dbgMembrosTurma, &QAbstractItemView::doubleClicked, actRemoverColaboradorTurma, &QAction::trigger);
    for (QRadioButton* rb : {rbTodasTurmas, rbTurmasAbertas, rbTurmasConcluidas})
        connect(rb, &QRadioButton::clicked, this, [this] { m_form.executa([this] { Filtra(); }); });
    platform::ui::onUserTabChange(
        pgcTurmas, [this](int, int para) { return pgcTurmasChanging(para); }, [this](int) { m_form.executa([this] { pgcTurmasChange(); }); });
    for (DataSet* ds : {&cdsTurma, &cdsTurmaColaborador, &cdsDisponiveis}) {
        connect(ds, &DataSet::resetDone, this, &TfraTreinamentoTurmas::AtualizaAcoes);
        connect(ds, &DataSet::stateChanged, this, &TfraTreinamentoTurmas::AtualizaAcoes);
    }
    AtualizaAcoes();
}

TfraTreinamentoTurmas::~TfraTreinamentoTurmas() = default;

int TfraTreinamentoTurmas::TurmaIDAtual() const
{
    if (!cdsTurma.isOpen() || cdsTurma.isEmpty())
        return 0;
    return cdsTurma.value(kTurmaID).toInt();
}

bool TfraTreinamentoTurmas::TurmaConcluida() const
{
    return cdsTurma.isOpen() && !cdsTurma.isEmpty() && cdsTurma.value(kConcluidoTreinamentoTurmas).toInt() != 0;
}

// --- lists ------------------------------------------------------------------------------------

void TfraTreinamentoTurmas::Abre()
{
    if (!dm)
        return;
    AbreDataSetEmpresa(cdsTurmaColaborador);
    AbreDataSetEmpresa(cdsTurma);
    Filtra();
}

void TfraTreinamentoTurmas::Filtra()
{
    if (!cdsTurma.isOpen())
        return;
    const int treinamento = m_form.TreinamentoIDAtual();
    const int status = rbTurmasAbertas->isChecked() ? 0 : rbTurmasConcluidas->isChecked() ? 1 : -1;
    const int atual = TurmaIDAtual();
    cdsTurma.setFilter([treinamento, status](const Record& r) {
        if (treinamento <= 0 || r.value(kTreinamentoID).toInt() != treinamento)
            return false;
        return status < 0 || (r.value(kConcluidoTreinamentoTurmas).toInt() != 0) == (status == 1);
    });
    if (atual > 0)
        cdsTurma.locate(kTurmaID, atual);
    cdsTurmaAfterScroll();
}

void TfraTreinamentoTurmas::Entra()
{
    pgcTurmas->setCurrentWidget(tabTurmasLista);
    Filtra();
}

void TfraTreinamentoTurmas::GravaPendente()
{
    GravaSeEditando(cdsTurma);
}

void TfraTreinamentoTurmas::releTurmas(int manter)
{
    cdsTurma.refresh();
    cdsTurmaColaborador.refresh();
    Filtra();
    if (manter > 0)
        cdsTurma.locate(kTurmaID, manter);
    cdsTurmaAfterScroll();
}

void TfraTreinamentoTurmas::carregaParticipantes()
{
    if (!dm)
        return;
    CursorGuard ampulheta;
    const int turma = TurmaIDAtual();
    const int atual = cdsDisponiveis.isOpen() && !cdsDisponiveis.isEmpty() ? cdsDisponiveis.value(kColaboradorIDTreinamentoTurmas).toInt() : 0;
    cdsDisponiveis.close();
    cdsDisponiveis.setParam(QStringLiteral("TreinamentoTurmaID"), turma);
    AbreDataSetEmpresa(cdsDisponiveis);
    if (atual > 0)
        cdsDisponiveis.locate(kColaboradorIDTreinamentoTurmas, atual);
    if (cdsTurmaColaborador.isOpen())
        cdsTurmaColaborador.refresh();
    else
        AbreDataSetEmpresa(cdsTurmaColaborador);
    FiltraDetalhePorMestre(kTurmaID, cdsTurma, cdsTurmaColaborador);
    AtualizaAcoes();
}

// --- pages ------------------------------------------------------------------------------------

bool TfraTreinamentoTurmas::pgcTurmasChanging(int para)
{
    try {
        GravaPendente();
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    if (pgcTurmas->widget(para) == tabParticipantesTurma)
        return TurmaIDAtual() > 0;
    return true;
}

void TfraTreinamentoTurmas::pgcTurmasChange()
{
    if (pgcTurmas->currentWidget() == tabParticipantesTurma)
        carregaParticipantes();
    AtualizaAcoes();
}

// --- the classes ------------------------------------------------------------------------------

void TfraTreinamentoTurmas::cdsTurmaNewRecord()
{
    cdsTurma.setValue(kTreinamentoID, m_form.TreinamentoIDAtual());
    // Read-only for the user, written here once.
    auto& cadastro = cdsTurma.field(QStringLiteral("DataCadastro"));
    cadastro.readOnly = false;
    cdsTurma.setValue(QStringLiteral("DataCadastro"), dm ? dm->DataHoraServidor().date() : QDate());
    cadastro.readOnly = true;
    cdsTurma.setValue(kConcluidoTreinamentoTurmas, 0);
    // The title is typed first.
    dbgTurmas->setFocus();
    const int coluna = dbgTurmas->dataSetModel()->columnOfField(kTituloTreinamentoTurmas);
    if (cdsTurma.currentRow() >= 0 && coluna >= 0)
        dbgTurmas->setCurrentIndex(dbgTurmas->model()->index(cdsTurma.currentRow(), coluna));
}

void TfraTreinamentoTurmas::cdsTurmaBeforeEdit()
{
    // A concluded class is final, its title and notes too.
    if (cdsTurma.value(kConcluidoTreinamentoTurmas).toInt() != 0)
        throw platform::Abort{};
}

void TfraTreinamentoTurmas::cdsTurmaBeforePost()
{
    if (cdsTurma.value(kTituloTreinamentoTurmas).toString().trimmed().isEmpty()) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Necessario informar um titulo para a turma."), Icone::Informacao, this);
        pgcTurmas->setCurrentWidget(tabTurmasLista);
        dbgTurmas->setFocus();
        const int coluna = dbgTurmas->dataSetModel()->columnOfField(kTituloTreinamentoTurmas);
        if (cdsTurma.currentRow() >= 0 && coluna >= 0)
            dbgTurmas->setCurrentIndex(dbgTurmas->model()->index(cdsTurma.currentRow(), coluna));
        throw platform::Abort{};
    }
}

void TfraTreinamentoTurmas::cdsTurmaAfterPost()
{
    // Sent at once; a refusal stays pending and is shown by the caller.
    cdsTurma.applyUpdates(-1);
    releTurmas(cdsTurma.value(kTurmaID).toInt());
}

void TfraTreinamentoTurmas::cdsTurmaAfterScroll()
{
    const bool tem = cdsTurma.isOpen() && !cdsTurma.isEmpty();
    QString titulo = tem ? cdsTurma.value(kTituloTreinamentoTurmas).toString() : QString();
    if (titulo.trimmed().isEmpty())
        titulo = QStringLiteral("-");
    lblObsTurma->setText(QStringLiteral("Observações da turma: \"") + titulo + QStringLiteral("\" :"));
    AtualizaAcoes();
}

void TfraTreinamentoTurmas::actExcluirTurmaExecute()
{
    if (!dm || !cdsTurma.isOpen() || cdsTurma.isEmpty())
        return;
    if (cdsTurma.state() == DataSet::State::Insert) {
        cdsTurma.cancel();
        return;
    }
    if (cdsTurma.isEditing())
        cdsTurma.cancel();
    if (TurmaConcluida()) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Não é possivel excluir uma turma concluida."), Icone::Informacao, this);
        return;
    }
    const int turma = TurmaIDAtual();
    auto& db = dm->sqlConnMSSQL();
    const int membros = treinamento::MembrosTurma(db, dm->EmpresaID, turma);
    QString pergunta = QStringLiteral("Deseja mesmo excluir essa turma?");
    if (membros > 0)
        pergunta += QStringLiteral("\r\rEssa turma possui ") + QString::number(membros) + QStringLiteral(" colaboradores participantes.");
    if (!Mensagem::pergunta(pergunta, this))
        return;
    CursorGuard ampulheta;
    treinamento::ExcluiTurma(db, dm->EmpresaID, turma);
    releTurmas(0);
}

void TfraTreinamentoTurmas::actConcluirTurmaExecute()
{
    if (!dm || !cdsTurma.isOpen() || cdsTurma.isEmpty())
        return;
    GravaPendente();
    if (TurmaIDAtual() <= 0 || TurmaConcluida())
        return;
    if (!Mensagem::pergunta(QStringLiteral("Ao concluir uma turma você não poderá mais realizar nenhuma alteração na mesma.\r\r"
                                           "Deseja mesmo concluir essa turma?"),
                            this))
        return;
    cdsTurma.edit();
    cdsTurma.setValue(kConcluidoTreinamentoTurmas, 1);
    {
        TfrmDataFinalizacaoTurma tela(m_form);
        tela.exec();
    }
    // Whatever closed the dialog, no date means no conclusion.
    if (cdsTurma.value(QStringLiteral("DataConclusao")).isNull())
        cdsTurma.setValue(kConcluidoTreinamentoTurmas, 0);
    const bool concluida = cdsTurma.value(kConcluidoTreinamentoTurmas).toInt() != 0;
    cdsTurma.post();
    if (concluida)
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Turma concluida com sucesso."), Icone::Informacao, this);
    Filtra();
}

// --- members ----------------------------------------------------------------------------------

void TfraTreinamentoTurmas::actAdicionarColaboradorTurmaExecute()
{
    if (!dm || !cdsDisponiveis.isOpen() || cdsDisponiveis.isEmpty() || TurmaIDAtual() <= 0 || TurmaConcluida())
        return;
    const int linha = cdsDisponiveis.currentRow();
    treinamento::InsereMembroTurma(dm->sqlConnMSSQL(), dm->EmpresaID, TurmaIDAtual(), cdsDisponiveis.value(kColaboradorIDTreinamentoTurmas).toLongLong());
    carregaParticipantes();
    // The next person of the list is selected, so several are added in a row.
    if (!cdsDisponiveis.isEmpty())
        cdsDisponiveis.moveToRow(std::min(linha, cdsDisponiveis.recordCount() - 1));
}

void TfraTreinamentoTurmas::actRemoverColaboradorTurmaExecute()
{
    if (!dm || !cdsTurmaColaborador.isOpen() || cdsTurmaColaborador.isEmpty() || TurmaIDAtual() <= 0 || TurmaConcluida())
        return;
    const int linha = cdsTurmaColaborador.currentRow();
    treinamento::RemoveMembroTurma(dm->sqlConnMSSQL(), dm->EmpresaID, TurmaIDAtual(),
                                   cdsTurmaColaborador.value(kColaboradorIDTreinamentoTurmas).toLongLong());
    carregaParticipantes();
    if (!cdsTurmaColaborador.isEmpty())
        cdsTurmaColaborador.moveToRow(std::min(linha, cdsTurmaColaborador.recordCount() - 1));
}

void TfraTreinamentoTurmas::AtualizaAcoes()
{
    if (!actNovaTurma)
        return;
    const bool aberto = cdsTurma.isOpen();
    const bool tem = aberto && !cdsTurma.isEmpty();
    const bool editando = aberto && cdsTurma.isEditing();
    const bool inserindo = aberto && cdsTurma.state() == DataSet::State::Insert;
    const bool concluida = TurmaConcluida();
    using F = TfrmGestaoTreinamento;
    F::Habilita(actNovaTurma, aberto && !cdsTurma.readOnly() && m_form.TreinamentoIDAtual() > 0);
    F::Habilita(actSalvarTurma, editando);
    F::Habilita(actCancelarTurma, editando);
    F::Habilita(actExcluirTurma, tem);
    F::Habilita(actConcluirTurma, tem && !inserindo && !concluida);
    const bool naTurma = pgcTurmas->currentWidget() == tabParticipantesTurma && TurmaIDAtual() > 0 && !concluida;
    F::Habilita(actAdicionarColaboradorTurma, naTurma && cdsDisponiveis.isOpen() && !cdsDisponiveis.isEmpty());
    F::Habilita(actRemoverColaboradorTurma, naTurma && cdsTurmaColaborador.isOpen() && !cdsTurmaColaborador.isEmpty());
    // Notes of a concluded class are kept as they were.
    dbmObsTurma->setReadOnly(!tem || concluida || cdsTurma.readOnly());
    lblTurmasTreinamento->setText(QStringLiteral("Turmas do treinamento \"") + m_form.TituloAtual() + QStringLiteral("\" :"));
}
