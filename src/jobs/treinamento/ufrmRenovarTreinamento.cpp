#include "jobs/treinamento/ufrmRenovarTreinamento.h"

#include "ui_ufrmRenovarTreinamento.h"

#include "core/Utils.h"
#include "core/acesso/uAcesso.h"
#include "core/udm.h"
#include "jobs/treinamento/uTreinamentos.h"
#include "jobs/treinamento/uVencimentoTreinamento.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/widgets/EmptyNotice.h"
#include "platform/ui/Grid.h"
#include "platform/ui/editors/DateDelegate.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::sys::Clock;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

const QString kChaveRenovarTreinamento = QStringLiteral("ColaboradorCursosID");
const QString kColaboradorIDRenovarTreinamento = QStringLiteral("ColaboradorID");
const QString kTreinamentoIDRenovarTreinamento = QStringLiteral("TreinamentoID");
const QString kNomeRenovarTreinamento = QStringLiteral("Nome");
const QString kTituloRenovarTreinamento = QStringLiteral("Titulo");
const QString kVencimento = QStringLiteral("DataVencimento");
const QString kStatusRenovarTreinamento = QStringLiteral("Validade");
const QString kNovaData = QStringLiteral("DataRenovacaoNova");
// Only a user who may change the training form's existing rows renews (its level 3 and 4).
constexpr int kNivelAlteracao = 3;

void avisoRenovarTreinamento(const QString& texto, QWidget* parent)
{
    Mensagem::mostra(QStringLiteral("Aviso"), texto, Icone::Informacao, parent);
}

} // namespace

TfrmRenovarTreinamento::TfrmRenovarTreinamento(QWidget* owner)
    : QDialog(owner), cdsCursos(this), cdsRenovacao(this), ui(std::make_unique<Ui::TfrmRenovarTreinamento>())
{
    ui->setupUi(this);
    rbTodos = ui->rbTodos;
    rbVencidos = ui->rbVencidos;
    rbVencendo = ui->rbVencendo;
    cbCurso = ui->cbCurso;
    edtBuscar = ui->edtBuscar;
    btnLimparFiltro = ui->btnLimparFiltro;
    dbgCursos = ui->dbgCursos;
    dbgRenovacao = ui->dbgRenovacao;
    btnAdicionar = ui->btnAdicionar;
    btnAdicionarTodos = ui->btnAdicionarTodos;
    btnRemover = ui->btnRemover;
    btnRemoverTodos = ui->btnRemoverTodos;
    btnRenovar = ui->btnRenovar;
    btnFechar = ui->btnFechar;

    cdsCursos.setObjectName(QStringLiteral("cdsCursos"));
    cdsRenovacao.setObjectName(QStringLiteral("cdsRenovacao"));
    if (dm)
        cdsCursos.setDatabase(dm->sqlConnMSSQL());
    cdsCursos.setCommandText(treinamento::SqlCursosComValidade());
    cdsCursos.setReadOnly(true);
    cdsCursos.addField(kChaveRenovarTreinamento, FieldType::Integer).visible = false;
    cdsCursos.addField(kColaboradorIDRenovarTreinamento, FieldType::Integer).visible = false;
    cdsCursos.addField(kTreinamentoIDRenovarTreinamento, FieldType::Integer).visible = false;
    cdsCursos.addField(kNomeRenovarTreinamento, FieldType::String, 150).label = QStringLiteral("Nome");
    cdsCursos.addField(kTituloRenovarTreinamento, FieldType::String, 150).label = QStringLiteral("Titulo");
    cdsCursos.addField(QStringLiteral("DataRenovacao"), FieldType::Date).visible = false;
    cdsCursos.addField(QStringLiteral("ValidadeTreinamento"), FieldType::Integer).visible = false;
    cdsCursos.addField(QStringLiteral("TipoValidade"), FieldType::String, 1).visible = false;
    // The due date and the rank in Portuguese order of title and name are computed once per
    // row when the list is read (Abre), not on every read of a row.
    cdsCursos.addInternalField(kVencimento, FieldType::Date).visible = false;
    cdsCursos
        .addCalculatedField(kStatusRenovarTreinamento, FieldType::String,
                            [this](const Record& r) -> QVariant { return textoValidade(r.value(kVencimento).toDate()); })
        .label = QStringLiteral("Validade");
    cdsCursos.addInternalField(QStringLiteral("calcOrdem"), FieldType::Integer).visible = false;
    cdsCursos.sortBy(QStringLiteral("calcOrdem"));
    montaRenovacao();

    dbgCursos->setDataSet(&cdsCursos);
    dbgCursos->dataSetModel()->setColumns({kNomeRenovarTreinamento, kTituloRenovarTreinamento, kStatusRenovarTreinamento});
    dbgCursos->dataSetModel()->addColorRule([](const Record& r, const QString& campo) {
        platform::ui::CellStyle s;
        if (campo.compare(kStatusRenovarTreinamento, Qt::CaseInsensitive) == 0)
            s.background = CorHtmlParaTColor(r.value(kStatusRenovarTreinamento).toString() == treinamento::kVencido ? QStringLiteral("FA7883")
                                                                                                   : QStringLiteral("33FF99"));
        return s;
    });
    dbgRenovacao->setDataSet(&cdsRenovacao);
    dbgRenovacao->dataSetModel()->setColumns({kNomeRenovarTreinamento, kTituloRenovarTreinamento, kNovaData});
    for (platform::ui::Grid* g : {dbgCursos, dbgRenovacao}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->horizontalHeader()->setStretchLastSection(true);
        g->setColumnWidth(0, 210);
        g->setColumnWidth(1, 150);
    }
    dbgCursos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click takes the row back; the date is typed after a click or a key.
    dbgRenovacao->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed);
    auto* data = new platform::ui::DateDelegate(dbgRenovacao, [](const QString& texto) {
        return QStringLiteral("\"%1\" não é um valor válido para o campo \"Data da Renovação\".").arg(texto);
    });
    data->storeDate = [this](const QModelIndex& i, const QDate& dia) {
        cdsRenovacao.setInternalValue(i.row(), cdsRenovacao.fieldIndex(kNovaData),
                                      dia.isValid() ? QVariant(dia) : QVariant(QMetaType(QMetaType::QDate)));
    };
    dbgRenovacao->setItemDelegateForColumn(2, data);
    lblNenhumColaborador = platform::ui::EmptyNotice::over(dbgCursos, QStringLiteral("Nenhum colaborador encontrado."));
    lblNenhumColaborador->setObjectName(QStringLiteral("lblNenhumColaborador"));
    lblNenhumAdicionado = platform::ui::EmptyNotice::over(dbgRenovacao, QStringLiteral("Nenhuma colaborador adicionado a lista."));
    lblNenhumAdicionado->setObjectName(QStringLiteral("lblNenhumAdicionado"));

    const auto comando = [this](void (TfrmRenovarTreinamento::*c)()) {
        return [this, c] {
            try {
                (this->*c)();
            } catch (const platform::Abort&) {
            } catch (const std::exception& e) {
                Mensagem::aviso(e, this);
            }
        };
    };
    for (QRadioButton* rb : {rbTodos, rbVencidos, rbVencendo})
        connect(rb, &QRadioButton::clicked, this, comando(&TfrmRenovarTreinamento::AplicaFiltro));
    connect(cbCurso, &QComboBox::activated, this, comando(&TfrmRenovarTreinamento::AplicaFiltro));
    connect(edtBuscar, &QLineEdit::textChanged, this, comando(&TfrmRenovarTreinamento::edtBuscarChange));
    connect(btnLimparFiltro, &QPushButton::clicked, this, comando(&TfrmRenovarTreinamento::btnLimparFiltroClick));
    connect(btnAdicionar, &QPushButton::clicked, this, comando(&TfrmRenovarTreinamento::Adiciona));
    connect(btnAdicionarTodos, &QPushButton::clicked, this, comando(&TfrmRenovarTreinamento::AdicionaTodos));
    connect(btnRemover, &QPushButton::clicked, this, comando(&TfrmRenovarTreinamento::Remove));
    connect(btnRemoverTodos, &QPushButton::clicked, this, comando(&TfrmRenovarTreinamento::RemoveTodos));
    connect(dbgCursos, &QAbstractItemView::doubleClicked, this, comando(&TfrmRenovarTreinamento::Adiciona));
    connect(dbgRenovacao, &QAbstractItemView::doubleClicked, this, comando(&TfrmRenovarTreinamento::Remove));
    connect(btnRenovar, &QPushButton::clicked, this, comando(&TfrmRenovarTreinamento::btnRenovarClick));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    comando(&TfrmRenovarTreinamento::FormCreate)();
}

TfrmRenovarTreinamento::~TfrmRenovarTreinamento()
{
    platform::ui::deleteChildrenExcept(this, {&cdsCursos, &cdsRenovacao});
}

void TfrmRenovarTreinamento::montaRenovacao()
{
    cdsRenovacao.addField(kChaveRenovarTreinamento, FieldType::Integer).visible = false;
    cdsRenovacao.addField(kColaboradorIDRenovarTreinamento, FieldType::Integer).visible = false;
    cdsRenovacao.addField(kTreinamentoIDRenovarTreinamento, FieldType::Integer).visible = false;
    cdsRenovacao.addField(kNomeRenovarTreinamento, FieldType::String, 150).readOnly = true;
    cdsRenovacao.addField(kTituloRenovarTreinamento, FieldType::String, 150).readOnly = true;
    cdsRenovacao.addField(kVencimento, FieldType::Date).visible = false;
    cdsRenovacao.addInternalField(kNovaData, FieldType::Date).label = QStringLiteral("Data da Renovação");
    cdsRenovacao.beforeInsert = [this](DataSet&) {
        if (!PodeAdd)
            throw platform::Abort{};
    };
    cdsRenovacao.beforeEdit = [](DataSet&) { throw platform::Abort{}; };
}

void TfrmRenovarTreinamento::FormCreate()
{
    platform::ui::CursorGuard ampulheta;
    PodeAdd = false;
    cdsRenovacao.createDataSet();
    if (!dm)
        return;
    const std::optional<int> nivel = NivelAcessoFormulario(QStringLiteral("frmGestaoTreinamento"));
    m_podeRenovar = !nivel || *nivel >= kNivelAlteracao;
    btnRenovar->setVisible(m_podeRenovar);

    // The Portuguese order of title and name, ranked once from the rows read, and each row's
    // due date, kept in the row; the grid follows once, when the filter lays the rows out.
    cdsCursos.clearFilter();
    AbreDataSetEmpresa(cdsCursos);
    {
        const QSignalBlocker semAvisos(cdsCursos);
        const int fChave = cdsCursos.fieldIndex(kChaveRenovarTreinamento);
        const int fTitulo = cdsCursos.fieldIndex(kTituloRenovarTreinamento);
        const int fNome = cdsCursos.fieldIndex(kNomeRenovarTreinamento);
        const int fRenovacao = cdsCursos.fieldIndex(QStringLiteral("DataRenovacao"));
        const int fValidade = cdsCursos.fieldIndex(QStringLiteral("ValidadeTreinamento"));
        const int fTipo = cdsCursos.fieldIndex(QStringLiteral("TipoValidade"));
        const int fVencimento = cdsCursos.fieldIndex(kVencimento);
        const int fOrdem = cdsCursos.fieldIndex(QStringLiteral("calcOrdem"));
        const int n = cdsCursos.recordCount();
        QList<qint64> chaves;
        QList<QString> titulos, nomes;
        chaves.reserve(n);
        titulos.reserve(n);
        nomes.reserve(n);
        for (int r = 0; r < n; ++r) {
            chaves.append(cdsCursos.value(r, fChave).toLongLong());
            titulos.append(cdsCursos.value(r, fTitulo).toString());
            nomes.append(cdsCursos.value(r, fNome).toString());
        }
        // Rows by key: the rows' positions do not move while their ranks are written.
        const QHash<qint64, int> ordem = treinamento::OrdemCursos(chaves, titulos, nomes);
        for (int r = 0; r < n; ++r) {
            const QDate d = treinamento::DataVencimento(cdsCursos.value(r, fRenovacao).toDate(), cdsCursos.value(r, fValidade),
                                                        cdsCursos.value(r, fTipo).toString());
            cdsCursos.setInternalValue(r, fVencimento, d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)));
            cdsCursos.setInternalValue(r, fOrdem, ordem.value(chaves[r]));
        }
    }
    m_naRenovacao.clear();
    AplicaFiltro();

    cbCurso->clear();
    cbCurso->addItem(QStringLiteral("Todos"));
    cbCurso->addItems(treinamento::TitulosComValidade(dm->sqlConnMSSQL(), dm->EmpresaID));
    cbCurso->setCurrentIndex(0);
    HabilitaBotoes();
}

QString TfrmRenovarTreinamento::textoValidade(const QDate& Vencimento)
{
    const QDateTime agora = Clock::local();
    const std::pair<QDate, bool> dia{agora.date(), agora.time() > QTime(0, 0)};
    if (dia != m_diaTextos) {
        m_textos.clear();
        m_diaTextos = dia;
    }
    auto it = m_textos.constFind(Vencimento);
    if (it == m_textos.cend())
        it = m_textos.insert(Vencimento, treinamento::Vencimento(Vencimento, agora).Texto(treinamento::kVencido));
    return *it;
}

void TfrmRenovarTreinamento::AplicaFiltro()
{
    if (!cdsCursos.isOpen())
        return;
    treinamento::FiltroRenovacao filtro;
    filtro.Status = rbVencidos->isChecked()    ? treinamento::StatusRenovacao::Vencidos
                    : rbVencendo->isChecked() ? treinamento::StatusRenovacao::Vencendo
                                              : treinamento::StatusRenovacao::Todos;
    if (cbCurso->currentIndex() > 0)
        filtro.Curso = cbCurso->currentText();
    filtro.Nome = edtBuscar->text();
    const QDate hoje = Clock::today();
    const int fChave = cdsCursos.fieldIndex(kChaveRenovarTreinamento);
    const int fNome = cdsCursos.fieldIndex(kNomeRenovarTreinamento);
    const int fTitulo = cdsCursos.fieldIndex(kTituloRenovarTreinamento);
    const int fVencimento = cdsCursos.fieldIndex(kVencimento);
    cdsCursos.setFilter([this, filtro, hoje, fChave, fNome, fTitulo, fVencimento](const Record& r) {
        if (!m_naRenovacao.isEmpty() && m_naRenovacao.contains(r.value(fChave).toLongLong()))
            return false;
        // Only what the filter looks at is read from the row.
        treinamento::CursoComValidade c;
        if (!filtro.Nome.isEmpty())
            c.Nome = r.value(fNome).toString();
        if (!filtro.Curso.isEmpty())
            c.Titulo = r.value(fTitulo).toString();
        if (filtro.Status != treinamento::StatusRenovacao::Todos)
            c.DataVencimento = r.value(fVencimento).toDate();
        return filtro.passa(c, hoje);
    });
    HabilitaBotoes();
}

void TfrmRenovarTreinamento::edtBuscarChange()
{
    btnLimparFiltro->setEnabled(!edtBuscar->text().trimmed().isEmpty());
    AplicaFiltro();
}

void TfrmRenovarTreinamento::btnLimparFiltroClick()
{
    edtBuscar->clear();
    edtBuscar->setFocus();
}

// --- moves ------------------------------------------------------------------------------------

void TfrmRenovarTreinamento::adicionaLinha(int linha)
{
    const Record r = cdsCursos.record(linha);
    // Name and title are the user's to read only; the move writes them.
    auto& nome = cdsRenovacao.field(kNomeRenovarTreinamento);
    auto& titulo = cdsRenovacao.field(kTituloRenovarTreinamento);
    const auto restaura = qScopeGuard([&] {
        PodeAdd = false;
        nome.readOnly = titulo.readOnly = true;
    });
    PodeAdd = true;
    nome.readOnly = titulo.readOnly = false;
    cdsRenovacao.append();
    for (const QString& campo : {kChaveRenovarTreinamento, kColaboradorIDRenovarTreinamento, kTreinamentoIDRenovarTreinamento, kNomeRenovarTreinamento, kTituloRenovarTreinamento, kVencimento})
        cdsRenovacao.setValue(campo, r.value(campo));
    cdsRenovacao.post();
    cdsRenovacao.setInternalValue(cdsRenovacao.currentRow(), cdsRenovacao.fieldIndex(kNovaData), Clock::today());
    m_naRenovacao.insert(r.value(kChaveRenovarTreinamento).toLongLong());
}

void TfrmRenovarTreinamento::Adiciona()
{
    if (!cdsCursos.isOpen() || cdsCursos.isEmpty())
        return;
    const int linha = cdsCursos.currentRow();
    adicionaLinha(linha);
    cdsRenovacao.mergeChangeLog();
    AplicaFiltro();
    if (!cdsCursos.isEmpty())
        cdsCursos.moveToRow(std::min(linha, cdsCursos.recordCount() - 1));
}

void TfrmRenovarTreinamento::AdicionaTodos()
{
    if (!cdsCursos.isOpen() || cdsCursos.isEmpty())
        return;
    platform::ui::CursorGuard ampulheta;
    const int n = cdsCursos.recordCount();
    // The grid follows once, at the end.
    dbgRenovacao->setUpdatesEnabled(false);
    for (int linha = 0; linha < n; ++linha)
        adicionaLinha(linha);
    dbgRenovacao->setUpdatesEnabled(true);
    cdsRenovacao.mergeChangeLog();
    AplicaFiltro();
}

void TfrmRenovarTreinamento::Remove()
{
    if (!cdsRenovacao.isOpen() || cdsRenovacao.isEmpty())
        return;
    const qint64 chave = cdsRenovacao.value(kChaveRenovarTreinamento).toLongLong();
    m_naRenovacao.remove(chave);
    cdsRenovacao.remove();
    cdsRenovacao.mergeChangeLog();
    AplicaFiltro();
    cdsCursos.locate(kChaveRenovarTreinamento, chave);
}

void TfrmRenovarTreinamento::RemoveTodos()
{
    if (!cdsRenovacao.isOpen() || cdsRenovacao.isEmpty())
        return;
    m_naRenovacao.clear();
    cdsRenovacao.close();
    cdsRenovacao.createDataSet();
    AplicaFiltro();
}

void TfrmRenovarTreinamento::HabilitaBotoes()
{
    const bool esquerda = cdsCursos.isOpen() && !cdsCursos.isEmpty();
    const bool direita = cdsRenovacao.isOpen() && !cdsRenovacao.isEmpty();
    btnAdicionar->setEnabled(esquerda);
    btnAdicionarTodos->setEnabled(esquerda);
    btnRemover->setEnabled(direita);
    btnRemoverTodos->setEnabled(direita);
}

// --- renewing ---------------------------------------------------------------------------------

void TfrmRenovarTreinamento::btnRenovarClick()
{
    if (!dm || !m_podeRenovar)
        return;
    if (!cdsRenovacao.isOpen() || cdsRenovacao.isEmpty()) {
        avisoRenovarTreinamento(QStringLiteral("Necessário adicionar um colaborador a lista de renovação."), this);
        return;
    }
    const int fPessoa = cdsRenovacao.fieldIndex(kColaboradorIDRenovarTreinamento);
    const int fTreinamento = cdsRenovacao.fieldIndex(kTreinamentoIDRenovarTreinamento);
    const int fData = cdsRenovacao.fieldIndex(kNovaData);
    QList<treinamento::Renovacao> renovacoes;
    for (int r = 0; r < cdsRenovacao.recordCount(); ++r) {
        const QDate dia = cdsRenovacao.value(r, fData).toDate();
        // An emptied date renews nobody: the row is shown to be filled in.
        if (!dia.isValid()) {
            cdsRenovacao.moveToRow(r);
            avisoRenovarTreinamento(QStringLiteral("Necessário informar a data da renovação do colaborador \"%1\".")
                      .arg(cdsRenovacao.value(r, cdsRenovacao.fieldIndex(kNomeRenovarTreinamento)).toString()),
                  this);
            dbgRenovacao->setFocus();
            dbgRenovacao->setCurrentIndex(dbgRenovacao->model()->index(r, 2));
            return;
        }
        renovacoes.append({cdsRenovacao.value(r, fPessoa).toLongLong(), cdsRenovacao.value(r, fTreinamento).toLongLong(), dia});
    }
    {
        platform::ui::CursorGuard ampulheta;
        // All or none: a failure renews nobody and the list stays as it is.
        treinamento::RenovaTreinamentos(dm->sqlConnMSSQL(), dm->EmpresaID, renovacoes);
    }
    avisoRenovarTreinamento(QStringLiteral("Lista renovada com sucesso!"), this);
    accept();
}
