#include "personnel/emprestimos/ufrmGestaoEmprestimo.h"

#include "core/udm.h"
#include "personnel/emprestimos/RelatorioEmprestimo.h"
#include "personnel/emprestimos/ufrmEmprestimoConfigParcelas.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using platform::Money;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmGestaoEmprestimo* frmGestaoEmprestimo = nullptr;

namespace {
constexpr int PaginaListagem = 0;
constexpr int PaginaDetalhes = 1;

enum Coluna { ColNum, ColDescricao, ColValor, ColVencimento, ColPagamento, ColForma, ColObs, NumColunas };
constexpr int PapelID = Qt::UserRole + 1;

const QString kData = QStringLiteral("dd/MM/yyyy");

QDateTime agoraEmSegundos()
{
    const QDateTime agora = platform::sys::Clock::local();
    return agora.addMSecs(-agora.time().msec());
}

QString textoData(const QVariant& v)
{
    return v.isNull() ? QString() : platform::db::Database::toDate(v).toString(kData);
}

QString textoDataHora(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

// A date typed into the grid: empty is no date; nullopt when it is not a date.
std::optional<QDate> dataDigitada(const QString& texto, bool& vazio)
{
    const QString t = texto.trimmed();
    vazio = t.isEmpty();
    if (vazio)
        return QDate();
    for (const QString& formato : {kData, QStringLiteral("d/M/yyyy"), QStringLiteral("dd/MM/yy")}) {
        QDate d = QDate::fromString(t, formato);
        if (d.isValid()) {
            if (formato == QLatin1String("dd/MM/yy") && d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return std::nullopt;
}

QVariant textoOuNulo(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}
} // namespace

TfrmGestaoEmprestimo::TfrmGestaoEmprestimo(QWidget* AOwner)
    : QDialog(AOwner), cdsEmprestimo(dm->sqlConnMSSQL(), this)
{
    setObjectName(QStringLiteral("frmGestaoEmprestimo"));
    setWindowTitle(QStringLiteral("Gestão de Empréstimo"));
    cdsEmprestimo.setObjectName(QStringLiteral("cdsEmprestimo"));
    cdsEmprestimo.setCommandText(QStringLiteral(
        "SELECT EmprestimoID, ColaboradorID, Titulo FROM Emprestimo WHERE EmpresaID = :EmpresaID"));
    cdsEmprestimo.addField(QStringLiteral("EmprestimoID"), FieldType::Integer).visible = false;
    cdsEmprestimo.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsEmprestimo.addField(QStringLiteral("Titulo"), FieldType::String, 100).label = QStringLiteral("Título");
    cdsEmprestimo.addCalculatedField(QStringLiteral("calcTotalParcelas"), FieldType::Integer, [this](const Record& r) -> QVariant {
        return m_totais.value(r.value(QStringLiteral("EmprestimoID")).toLongLong()).quantidade;
    }).label = QStringLiteral("Total Parcelas");
    platform::db::Field& valor = cdsEmprestimo.addCalculatedField(QStringLiteral("calcValorEmprestimo"), FieldType::String,
                                                    [this](const Record& r) -> QVariant {
        return emprestimo::Moeda(m_totais.value(r.value(QStringLiteral("EmprestimoID")).toLongLong()).valor);
    });
    valor.label = QStringLiteral("Valor Empréstimo");
    valor.alignRight = true;
    montaTela();
}

TfrmGestaoEmprestimo::~TfrmGestaoEmprestimo()
{
    platform::ui::deleteChildrenExcept(this, {&cdsEmprestimo});
}

void TfrmGestaoEmprestimo::montaTela()
{
    resize(900, 600);
    auto* layPrincipal = new QVBoxLayout(this);
    auto* layBarra = new QHBoxLayout;
    auto botao = [this, layBarra](const char* nome, const QString& texto, const QString& dica) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setAutoDefault(false);
        layBarra->addWidget(b);
        return b;
    };
    QPushButton* btnNovo = botao("actInsert", QStringLiteral("&Novo"), QStringLiteral("Novo Empréstimo"));
    btnSalvar = botao("dsSalvar", QStringLiteral("&Salvar"), QStringLiteral("Salvar Edição do Empréstimo"));
    btnCancelar = botao("dsCancelar", QStringLiteral("&Cancelar"), QStringLiteral("Cancelar Edição"));
    btnExcluir = botao("dsExcluir", QStringLiteral("&Excluir"), QStringLiteral("Excluir Empréstimo Selecionado"));
    layBarra->addStretch();
    QPushButton* btnFechar = botao("btnFechar", QStringLiteral("&Fechar"), QStringLiteral("Fechar Formulário"));
    layPrincipal->addLayout(layBarra);

    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    layPrincipal->addWidget(pgcPrincipal);

    auto* tabListagem = new QWidget;
    tabListagem->setObjectName(QStringLiteral("tabListagem"));
    auto* layListagem = new QVBoxLayout(tabListagem);
    layListagem->addWidget(new QLabel(QStringLiteral(" Listagem de Empréstimos:")));
    grdEmprestimo = new platform::ui::Grid(tabListagem);
    grdEmprestimo->setObjectName(QStringLiteral("grdEmprestimo"));
    grdEmprestimo->setDataSet(&cdsEmprestimo);
    layListagem->addWidget(grdEmprestimo);
    pgcPrincipal->addTab(tabListagem, QStringLiteral("Listagem"));

    auto* tabDetalhes = new QWidget;
    tabDetalhes->setObjectName(QStringLiteral("tabDetalhes"));
    auto* layDetalhes = new QVBoxLayout(tabDetalhes);
    auto* layTopo = new QHBoxLayout;
    auto* layCampos = new QFormLayout;
    edtTitulo = new QLineEdit;
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    edtTitulo->setMaxLength(100);
    layCampos->addRow(QStringLiteral("  Tìtulo:"), edtTitulo);
    cbColaborador = new QComboBox;
    cbColaborador->setObjectName(QStringLiteral("cbColaborador"));
    cbColaborador->setMinimumWidth(320);
    layCampos->addRow(QStringLiteral("  Colaborador:"), cbColaborador);
    memObs = new QPlainTextEdit;
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setFixedHeight(60);
    layCampos->addRow(QStringLiteral("  Observação:"), memObs);
    layTopo->addLayout(layCampos, 1);
    auto* pnlInformacoes = new QGroupBox;
    pnlInformacoes->setMinimumWidth(260);
    auto* layInfo = new QFormLayout(pnlInformacoes);
    lblDataCadastro = new QLabel;
    lblDataCadastro->setObjectName(QStringLiteral("lblDataCadastro"));
    lblUltimaAlteracao = new QLabel;
    lblUltimaAlteracao->setObjectName(QStringLiteral("lblUltimaAlteracao"));
    lblPor = new QLabel;
    lblPor->setObjectName(QStringLiteral("lblPor"));
    layInfo->addRow(QStringLiteral("Data do Cadastro:"), lblDataCadastro);
    layInfo->addRow(QStringLiteral("Últ. Alteração:"), lblUltimaAlteracao);
    layInfo->addRow(QStringLiteral("Por:"), lblPor);
    layTopo->addWidget(pnlInformacoes);
    layDetalhes->addLayout(layTopo);

    auto* layParcelasBarra = new QHBoxLayout;
    layParcelasBarra->addWidget(new QLabel(QStringLiteral("  Listagem de Parcelas")));
    layParcelasBarra->addStretch();
    auto botaoParcela = [this, layParcelasBarra](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(texto);
        b->setAutoDefault(false);
        layParcelasBarra->addWidget(b);
        return b;
    };
    QPushButton* btnNovaParcela = botaoParcela("actNovaParcela", QStringLiteral("Inserir Nova Parcela"));
    QPushButton* btnSalvarParcela = botaoParcela("actSalvarParcela", QStringLiteral("Salvar Parcela Selecionada"));
    QPushButton* btnCancelarParcela = botaoParcela("actCancelarParcela", QStringLiteral("Cancelar Edição da Parcela"));
    QPushButton* btnExcluirParcela = botaoParcela("actExcluirParcela", QStringLiteral("Excluir Parcela Selecionada"));
    QPushButton* btnConfigurar = botaoParcela("actConfigurarPag", QStringLiteral("Configurar Parcelas Automática"));
    layDetalhes->addLayout(layParcelasBarra);

    grdParcelas = new QTableWidget(0, NumColunas);
    grdParcelas->setObjectName(QStringLiteral("grdParcelas"));
    grdParcelas->setHorizontalHeaderLabels({QStringLiteral("Num. Parcela"), QStringLiteral("Descrição"), QStringLiteral("Valor"),
                                            QStringLiteral("Dt. Vencimento"), QStringLiteral("Dt. Pagamento"),
                                            QStringLiteral("Forma"), QStringLiteral("Observações")});
    grdParcelas->verticalHeader()->hide();
    grdParcelas->setAlternatingRowColors(true);
    QPalette paleta = grdParcelas->palette();
    paleta.setColor(QPalette::AlternateBase, QColor(0xE9, 0xE9, 0xE9));
    grdParcelas->setPalette(paleta);
    grdParcelas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdParcelas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdParcelas->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grdParcelas->horizontalHeader()->setStretchLastSection(true);
    for (auto [col, largura] : {std::pair{ColNum, 90}, {ColDescricao, 200}, {ColValor, 100}, {ColVencimento, 110},
                                {ColPagamento, 110}, {ColForma, 120}})
        grdParcelas->setColumnWidth(col, largura);
    layDetalhes->addWidget(grdParcelas, 1);

    auto* layTotais = new QHBoxLayout;
    layTotais->addStretch();
    layTotais->addWidget(new QLabel(QStringLiteral("Nº de Parcelas:")));
    lblNumParcelas = new QLabel(QStringLiteral("0"));
    lblNumParcelas->setObjectName(QStringLiteral("lblNumParcelas"));
    lblNumParcelas->setMinimumWidth(40);
    layTotais->addWidget(lblNumParcelas);
    layTotais->addSpacing(20);
    layTotais->addWidget(new QLabel(QStringLiteral("Valor Total: ")));
    lblValorTotal = new QLabel(emprestimo::Moeda(Money()));
    lblValorTotal->setObjectName(QStringLiteral("lblValorTotal"));
    lblValorTotal->setMinimumWidth(120);
    layTotais->addWidget(lblValorTotal);
    layDetalhes->addLayout(layTotais);
    pgcPrincipal->addTab(tabDetalhes, QStringLiteral("Detalhes"));

    connect(btnNovo, &QPushButton::clicked, this, &TfrmGestaoEmprestimo::actInsertExecute);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { dsSalvarExecute(); });
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmGestaoEmprestimo::dsCancelarExecute);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmGestaoEmprestimo::dsExcluirExecute);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmGestaoEmprestimo::reject);
    connect(btnNovaParcela, &QPushButton::clicked, this, [this] { actNovaParcelaExecute(); });
    connect(btnSalvarParcela, &QPushButton::clicked, this, [this] { actSalvarParcelaExecute(); });
    connect(btnCancelarParcela, &QPushButton::clicked, this, &TfrmGestaoEmprestimo::actCancelarParcelaExecute);
    connect(btnExcluirParcela, &QPushButton::clicked, this, &TfrmGestaoEmprestimo::actExcluirParcelaExecute);
    connect(btnConfigurar, &QPushButton::clicked, this, &TfrmGestaoEmprestimo::actConfigurarPagExecute);
    connect(grdEmprestimo, &QAbstractItemView::doubleClicked, this, [this] {
        if (!cdsEmprestimo.isEmpty()) {
            pgcPrincipal->setCurrentIndex(PaginaDetalhes);
            mostraEmprestimo();
        }
    });

    connect(edtTitulo, &QLineEdit::textEdited, this, [this] { marcaEdicao(); });
    connect(cbColaborador, &QComboBox::currentIndexChanged, this, [this] { marcaEdicao(); });
    connect(memObs, &QPlainTextEdit::textChanged, this, [this] { marcaEdicao(); });
    connect(grdParcelas, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_preenchendo && item->column() != ColNum)
            m_linhaPendente = item->row();
        atualizaBotoes();
    });

    // Leaving an instalment row with changes saves them, as a data grid does.
    connect(grdParcelas, &QTableWidget::currentCellChanged, this, [this](int linha, int coluna) {
        if (m_preenchendo || m_linhaPendente < 0 || linha < 0 || linha == m_linhaPendente)
            return;
        QTimer::singleShot(0, this, [this, linha, coluna] {
            if (m_linhaPendente >= 0 && actSalvarParcelaExecute() && linha < grdParcelas->rowCount())
                grdParcelas->setCurrentCell(linha, coluna);
        });
    });

    // Details only with a loan; leaving the details (or closing) saves what is pending.
    platform::ui::onUserTabChange(
        pgcPrincipal,
        [this](int de, int para) {
            if (para == PaginaDetalhes)
                return !cdsEmprestimo.isEmpty() || m_editando;
            if (de == PaginaDetalhes)
                return postaPendencias();
            return true;
        },
        [this](int pagina) {
            if (pagina == PaginaDetalhes && !m_editando)
                mostraEmprestimo();
            atualizaBotoes();
        });
    pgcPrincipal->setCurrentIndex(PaginaListagem);
    atualizaBotoes();
}

void TfrmGestaoEmprestimo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_carregado || event->spontaneous())
        return;
    m_carregado = true;
    platform::ui::CursorGuard ampulheta;
    try {
        carrega();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmGestaoEmprestimo::carrega()
{
    auto& db = dm->sqlConnMSSQL();
    m_usuarios.clear();
    QSqlQuery u = db.query(QStringLiteral("SELECT UsuarioID, Nome FROM Usuario WHERE EmpresaID = :EmpresaID"), {{"EmpresaID", dm->EmpresaID}});
    while (u.next())
        m_usuarios.insert(u.value(0).toInt(), u.value(1).toString());

    // People of the company with an open employment period, in Portuguese name order.
    platform::db::DataSet pessoas(db);
    pessoas.setCommandText(QStringLiteral(
        "SELECT C.ColaboradorID, C.Nome FROM Colaborador C WHERE C.EmpresaID = :EmpresaID AND EXISTS ("
        "SELECT 1 FROM ColaboradorAdmissaoRescisao P WHERE P.ColaboradorID = C.ColaboradorID "
        "AND P.DataRescisao IS NULL)"));
    pessoas.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
    pessoas.sortBy(QStringLiteral("Nome"));
    pessoas.open();
    m_preenchendo = true;
    cbColaborador->clear();
    for (pessoas.first(); !pessoas.eof(); pessoas.next())
        cbColaborador->addItem(pessoas.value(QStringLiteral("Nome")).toString(),
                               pessoas.value(QStringLiteral("ColaboradorID")).toInt());
    cbColaborador->setCurrentIndex(-1);
    m_preenchendo = false;
    carregaEmprestimos(0);
    pgcPrincipal->setCurrentIndex(PaginaListagem);
    atualizaBotoes();
}

void TfrmGestaoEmprestimo::carregaTotais()
{
    m_totais.clear();
    QSqlQuery q = dm->sqlConnMSSQL().query(
        QStringLiteral("SELECT P.EmprestimoID, P.Valor FROM EmprestimoParcela P JOIN Emprestimo E ON E.EmprestimoID = P.EmprestimoID "
                       "WHERE E.EmpresaID = :EmpresaID"),
        {{"EmpresaID", dm->EmpresaID}});
    while (q.next()) {
        Totais& t = m_totais[q.value(0).toLongLong()];
        ++t.quantidade;
        t.valor += Money::fromDatabase(q.value(1)).value_or(Money());
    }
}

void TfrmGestaoEmprestimo::carregaEmprestimos(qint64 atual)
{
    carregaTotais();
    cdsEmprestimo.close();
    cdsEmprestimo.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
    cdsEmprestimo.open();
    if (atual > 0)
        cdsEmprestimo.locate(QStringLiteral("EmprestimoID"), atual);
    grdEmprestimo->adjustColumnWidths();
}

// Fills the details from the current loan of the list.
void TfrmGestaoEmprestimo::mostraEmprestimo()
{
    m_preenchendo = true;
    m_editando = false;
    m_emprestimoID = cdsEmprestimo.isEmpty() ? 0 : cdsEmprestimo.value(QStringLiteral("EmprestimoID")).toLongLong();
    m_colaboradorGuardado = 0;
    m_dataCadastro = {};
    m_ultimaAlteracao = {};
    m_usuarioAlteracao = 0;
    edtTitulo->clear();
    memObs->clear();
    cbColaborador->setCurrentIndex(-1);
    if (m_emprestimoID > 0) {
        const auto linhas = dm->sqlConnMSSQL().records(
            QStringLiteral("SELECT Titulo, ColaboradorID, Obs, DataCadastro, UltimaAlteracao, UsuarioIDAlteracao "
                           "FROM Emprestimo WHERE EmprestimoID = :id AND EmpresaID = :EmpresaID"),
            {{"id", m_emprestimoID}, {"EmpresaID", dm->EmpresaID}});
        if (!linhas.isEmpty()) {
            const auto& r = linhas.first();
            edtTitulo->setText(r.value(QStringLiteral("Titulo")).toString());
            m_colaboradorGuardado = r.value(QStringLiteral("ColaboradorID")).toInt();
            cbColaborador->setCurrentIndex(cbColaborador->findData(m_colaboradorGuardado));
            memObs->setPlainText(r.value(QStringLiteral("Obs")).toString());
            m_dataCadastro = platform::db::Database::toDateTime(r.value(QStringLiteral("DataCadastro")));
            m_ultimaAlteracao = platform::db::Database::toDateTime(r.value(QStringLiteral("UltimaAlteracao")));
            m_usuarioAlteracao = r.value(QStringLiteral("UsuarioIDAlteracao")).toInt();
        }
    }
    m_preenchendo = false;
    mostraInformacoes();
    carregaParcelas();
    atualizaBotoes();
}

void TfrmGestaoEmprestimo::mostraInformacoes()
{
    lblDataCadastro->setText(textoDataHora(m_dataCadastro).left(10));
    lblUltimaAlteracao->setText(textoDataHora(m_ultimaAlteracao));
    lblPor->setText(m_usuarios.value(m_usuarioAlteracao));
}

void TfrmGestaoEmprestimo::carregaParcelas()
{
    m_preenchendo = true;
    m_linhaPendente = -1;
    grdParcelas->setRowCount(0);
    if (m_emprestimoID > 0) {
        QSqlQuery q = dm->sqlConnMSSQL().query(
            QStringLiteral("SELECT P.EmprestimoParcelaID, P.Descricao, P.Valor, P.DataVencimento, P.DataPagamento, P.FormaPag, P.Obs "
                           "FROM EmprestimoParcela P JOIN Emprestimo E ON E.EmprestimoID = P.EmprestimoID "
                           "WHERE P.EmprestimoID = :id AND E.EmpresaID = :EmpresaID ORDER BY P.DataVencimento, P.EmprestimoParcelaID"),
            {{"id", m_emprestimoID}, {"EmpresaID", dm->EmpresaID}});
        while (q.next()) {
            const int linha = grdParcelas->rowCount();
            grdParcelas->insertRow(linha);
            auto* num = new QTableWidgetItem(QString::number(linha + 1));
            num->setFlags(num->flags() & ~Qt::ItemIsEditable);
            num->setData(PapelID, q.value(0).toLongLong());
            grdParcelas->setItem(linha, ColNum, num);
            grdParcelas->setItem(linha, ColDescricao, new QTableWidgetItem(q.value(1).toString()));
            const std::optional<Money> valor = Money::fromDatabase(q.value(2));
            auto* itemValor = new QTableWidgetItem(valor ? valor->format() : QString());
            itemValor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdParcelas->setItem(linha, ColValor, itemValor);
            grdParcelas->setItem(linha, ColVencimento, new QTableWidgetItem(textoData(q.value(3))));
            grdParcelas->setItem(linha, ColPagamento, new QTableWidgetItem(textoData(q.value(4))));
            grdParcelas->setItem(linha, ColForma, new QTableWidgetItem(q.value(5).toString()));
            grdParcelas->setItem(linha, ColObs, new QTableWidgetItem(q.value(6).toString()));
        }
    }
    m_preenchendo = false;
    mostraTotais();
}

void TfrmGestaoEmprestimo::mostraTotais()
{
    const Totais t = m_totais.value(m_emprestimoID);
    lblNumParcelas->setText(QString::number(m_emprestimoID > 0 ? t.quantidade : 0));
    lblValorTotal->setText(emprestimo::Moeda(m_emprestimoID > 0 ? t.valor : Money()));
}

void TfrmGestaoEmprestimo::atualizaBotoes()
{
    const bool temEmprestimo = !cdsEmprestimo.isEmpty();
    btnSalvar->setEnabled(m_editando);
    btnCancelar->setEnabled(m_editando);
    btnExcluir->setEnabled(temEmprestimo && !m_editando);
}

void TfrmGestaoEmprestimo::marcaEdicao()
{
    if (m_preenchendo || m_editando)
        return;
    m_editando = true;
    atualizaBotoes();
}

// A cell still being typed in counts as typed: its text goes into the grid before any save.
void TfrmGestaoEmprestimo::confirmaCelula()
{
    QWidget* editor = grdParcelas->indexWidget(grdParcelas->currentIndex());
    if (!editor)
        return;
    QAbstractItemDelegate* d = grdParcelas->itemDelegateForIndex(grdParcelas->currentIndex());
    emit d->commitData(editor);
    emit d->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool TfrmGestaoEmprestimo::postaPendencias()
{
    confirmaCelula();
    if (m_editando && !dsSalvarExecute())
        return false;
    if (m_linhaPendente >= 0 && !actSalvarParcelaExecute())
        return false;
    return true;
}

bool TfrmGestaoEmprestimo::recusa(const QString& texto, QWidget* campo)
{
    pgcPrincipal->setCurrentIndex(PaginaDetalhes);
    Mensagem::atencao(texto, this);
    campo->setFocus();
    return false;
}

void TfrmGestaoEmprestimo::actInsertExecute()
{
    if (!postaPendencias())
        return;
    m_preenchendo = true;
    m_emprestimoID = 0;
    m_colaboradorGuardado = 0;
    edtTitulo->clear();
    memObs->clear();
    cbColaborador->setCurrentIndex(-1);
    m_dataCadastro = agoraEmSegundos();
    m_ultimaAlteracao = platform::sys::Clock::local();
    m_usuarioAlteracao = dm->UsuarioID;
    m_preenchendo = false;
    m_editando = true;
    carregaParcelas();
    mostraInformacoes();
    pgcPrincipal->setCurrentIndex(PaginaDetalhes);
    atualizaBotoes();
    edtTitulo->setFocus();
}

bool TfrmGestaoEmprestimo::dsSalvarExecute()
{
    if (!m_editando)
        return true;
    const QString titulo = edtTitulo->text().trimmed();
    if (titulo.isEmpty())
        return recusa(QStringLiteral("Necessário informar um título."), edtTitulo);
    // A person no longer offered (dismissed since) keeps the loan's stored person.
    const int colaborador = cbColaborador->currentIndex() >= 0 ? cbColaborador->currentData().toInt() : m_colaboradorGuardado;
    if (colaborador == 0)
        return recusa(QStringLiteral("Necessário selecionar um colaborador."), cbColaborador);
    const QDateTime agora = agoraEmSegundos();
    platform::db::Params valores{{"Titulo", titulo},
                                 {"ColaboradorID", colaborador},
                                 {"Obs", textoOuNulo(memObs->toPlainText())},
                                 {"UltimaAlteracao", agora},
                                 {"UsuarioIDAlteracao", dm->UsuarioID},
                                 {"EmpresaID", dm->EmpresaID}};
    try {
        auto& db = dm->sqlConnMSSQL();
        if (m_emprestimoID == 0) {
            valores.insert(QStringLiteral("DataCadastro"), m_dataCadastro);
            m_emprestimoID = db.insertReturningId(QStringLiteral("Emprestimo"), QStringLiteral("EmprestimoID"), valores);
        } else {
            valores.insert(QStringLiteral("id"), m_emprestimoID);
            db.execute(QStringLiteral("UPDATE Emprestimo SET Titulo = :Titulo, ColaboradorID = :ColaboradorID, Obs = :Obs, "
                                      "UltimaAlteracao = :UltimaAlteracao, UsuarioIDAlteracao = :UsuarioIDAlteracao "
                                      "WHERE EmprestimoID = :id AND EmpresaID = :EmpresaID"),
                       valores);
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    m_editando = false;
    m_colaboradorGuardado = colaborador;
    m_ultimaAlteracao = agora;
    m_usuarioAlteracao = dm->UsuarioID;
    carregaEmprestimos(m_emprestimoID);
    mostraInformacoes();
    mostraTotais();
    atualizaBotoes();
    return true;
}

void TfrmGestaoEmprestimo::dsCancelarExecute()
{
    if (m_linhaPendente >= 0)
        actCancelarParcelaExecute();
    if (!m_editando)
        return;
    const bool novo = m_emprestimoID == 0;
    m_editando = false;
    if (novo) {
        pgcPrincipal->setCurrentIndex(PaginaListagem);
        atualizaBotoes();
        return;
    }
    mostraEmprestimo();
}

void TfrmGestaoEmprestimo::dsExcluirExecute()
{
    if (cdsEmprestimo.isEmpty() || m_editando)
        return;
    const qint64 id = pgcPrincipal->currentIndex() == PaginaDetalhes && m_emprestimoID > 0
                          ? m_emprestimoID
                          : cdsEmprestimo.value(QStringLiteral("EmprestimoID")).toLongLong();
    if (!Mensagem::pergunta(QStringLiteral("Atenção"), QStringLiteral("Tem certeza que deseja excluir?"), this))
        return;
    try {
        // The instalments go with their loan: none is left without one.
        auto& db = dm->sqlConnMSSQL();
        platform::db::Transaction t(db);
        const int apagados = db.execute(QStringLiteral("DELETE FROM Emprestimo WHERE EmprestimoID = :id AND EmpresaID = :EmpresaID"),
                                        {{"id", id}, {"EmpresaID", dm->EmpresaID}});
        if (apagados > 0)
            db.execute(QStringLiteral("DELETE FROM EmprestimoParcela WHERE EmprestimoID = :id"), {{"id", id}});
        t.commit();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    m_emprestimoID = 0;
    m_linhaPendente = -1;
    carregaEmprestimos(0);
    pgcPrincipal->setCurrentIndex(PaginaListagem);
    atualizaBotoes();
}

bool TfrmGestaoEmprestimo::actNovaParcelaExecute()
{
    confirmaCelula();
    if (m_linhaPendente >= 0 && !actSalvarParcelaExecute())
        return false;
    if (m_editando && !dsSalvarExecute())
        return false;
    if (m_emprestimoID == 0)
        return false;
    m_preenchendo = true;
    const int linha = grdParcelas->rowCount();
    grdParcelas->insertRow(linha);
    auto* num = new QTableWidgetItem(QString::number(linha + 1));
    num->setFlags(num->flags() & ~Qt::ItemIsEditable);
    num->setData(PapelID, qint64(0));
    grdParcelas->setItem(linha, ColNum, num);
    for (int c = ColDescricao; c < NumColunas; ++c)
        grdParcelas->setItem(linha, c, new QTableWidgetItem);
    grdParcelas->item(linha, ColValor)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_preenchendo = false;
    m_linhaPendente = linha;
    pgcPrincipal->setCurrentIndex(PaginaDetalhes);
    grdParcelas->setCurrentCell(linha, ColDescricao);
    grdParcelas->setFocus();
    return true;
}

bool TfrmGestaoEmprestimo::recusaParcela(const QString& texto, int coluna)
{
    pgcPrincipal->setCurrentIndex(PaginaDetalhes);
    Mensagem::atencao(texto, this);
    grdParcelas->setCurrentCell(m_linhaPendente, coluna);
    grdParcelas->setFocus();
    return false;
}

void TfrmGestaoEmprestimo::reestampaEmprestimo(platform::db::Database& db)
{
    const QDateTime agora = agoraEmSegundos();
    db.execute(QStringLiteral("UPDATE Emprestimo SET UltimaAlteracao = :agora, UsuarioIDAlteracao = :usuario "
                              "WHERE EmprestimoID = :id AND EmpresaID = :EmpresaID"),
               {{"agora", agora}, {"usuario", dm->UsuarioID}, {"id", m_emprestimoID}, {"EmpresaID", dm->EmpresaID}});
    m_ultimaAlteracao = agora;
    m_usuarioAlteracao = dm->UsuarioID;
}

bool TfrmGestaoEmprestimo::actSalvarParcelaExecute()
{
    confirmaCelula();
    if (m_linhaPendente < 0)
        return true;
    // The loan is posted first, with its checks, as each instalment change re-stamps it.
    if (m_editando && !dsSalvarExecute())
        return false;
    const int linha = m_linhaPendente;
    auto texto = [this, linha](int coluna) {
        QTableWidgetItem* item = grdParcelas->item(linha, coluna);
        return item ? item->text().trimmed() : QString();
    };
    bool vencimentoVazio = false;
    const std::optional<QDate> vencimento = dataDigitada(texto(ColVencimento), vencimentoVazio);
    if (vencimentoVazio)
        return recusaParcela(QStringLiteral("Necessário informar uma Data do Vencimento da Parcela."), ColVencimento);
    if (!vencimento)
        return recusaParcela(QStringLiteral("'%1' não é uma data válida.").arg(texto(ColVencimento)), ColVencimento);
    const QString textoValor = texto(ColValor);
    if (textoValor.isEmpty())
        return recusaParcela(QStringLiteral("Necessário informar um Valor da Parcela."), ColValor);
    const std::optional<Money> valor = Money::parse(textoValor);
    if (!valor)
        return recusaParcela(QStringLiteral("'%1' não é um valor numérico válido.").arg(textoValor), ColValor);
    if (*valor <= Money())
        return recusaParcela(QStringLiteral("Necessário informar um Valor da Parcela maior que zero."), ColValor);
    bool pagamentoVazio = false;
    const std::optional<QDate> pagamento = dataDigitada(texto(ColPagamento), pagamentoVazio);
    if (!pagamento)
        return recusaParcela(QStringLiteral("'%1' não é uma data válida.").arg(texto(ColPagamento)), ColPagamento);
    for (auto [coluna, limite, nome] : {std::tuple{ColDescricao, 100, "Descrição"}, {ColForma, 200, "Forma"}, {ColObs, 500, "Observações"}})
        if (texto(coluna).size() > limite)
            return recusaParcela(platform::db::textTooLongMessage(QString::fromUtf8(nome), limite, int(texto(coluna).size())), coluna);

    const qint64 id = grdParcelas->item(linha, ColNum)->data(PapelID).toLongLong();
    platform::db::Params valores{{"Descricao", textoOuNulo(texto(ColDescricao))},
                                 {"Valor", valor->toDatabase()},
                                 {"DataVencimento", *vencimento},
                                 {"DataPagamento", pagamentoVazio ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(*pagamento)},
                                 {"FormaPag", textoOuNulo(texto(ColForma))},
                                 {"Obs", textoOuNulo(texto(ColObs))}};
    try {
        auto& db = dm->sqlConnMSSQL();
        platform::db::Transaction t(db);
        if (id == 0) {
            valores.insert(QStringLiteral("EmprestimoID"), m_emprestimoID);
            db.insertReturningId(QStringLiteral("EmprestimoParcela"), QStringLiteral("EmprestimoParcelaID"), valores);
        } else {
            valores.insert(QStringLiteral("id"), id);
            valores.insert(QStringLiteral("EmprestimoID"), m_emprestimoID);
            valores.insert(QStringLiteral("EmpresaID"), dm->EmpresaID);
            db.execute(QStringLiteral("UPDATE EmprestimoParcela SET Descricao = :Descricao, Valor = :Valor, "
                                      "DataVencimento = :DataVencimento, DataPagamento = :DataPagamento, FormaPag = :FormaPag, "
                                      "Obs = :Obs WHERE EmprestimoParcelaID = :id AND EmprestimoID = :EmprestimoID AND EXISTS ("
                                      "SELECT 1 FROM Emprestimo E WHERE E.EmprestimoID = :EmprestimoID AND E.EmpresaID = :EmpresaID)"),
                       valores);
        }
        reestampaEmprestimo(db);
        t.commit();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    const int coluna = std::max(grdParcelas->currentColumn(), 0);
    carregaEmprestimos(m_emprestimoID);
    carregaParcelas();
    mostraInformacoes();
    grdParcelas->setCurrentCell(std::min(linha, grdParcelas->rowCount() - 1), coluna);
    return true;
}

void TfrmGestaoEmprestimo::actCancelarParcelaExecute()
{
    if (m_linhaPendente < 0)
        return;
    carregaParcelas();
}

void TfrmGestaoEmprestimo::actExcluirParcelaExecute()
{
    const int linha = grdParcelas->currentRow();
    if (linha < 0 || !grdParcelas->item(linha, ColNum))
        return;
    const qint64 id = grdParcelas->item(linha, ColNum)->data(PapelID).toLongLong();
    if (id == 0) { // a row not yet saved is only dropped
        carregaParcelas();
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Atenção"), QStringLiteral("Tem certeza que deseja excluir a parcela selecionada?"), this))
        return;
    if (m_editando && !dsSalvarExecute())
        return;
    try {
        auto& db = dm->sqlConnMSSQL();
        platform::db::Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM EmprestimoParcela WHERE EmprestimoParcelaID = :id AND EmprestimoID IN ("
                                  "SELECT EmprestimoID FROM Emprestimo WHERE EmprestimoID = :EmprestimoID AND EmpresaID = :EmpresaID)"),
                   {{"id", id}, {"EmprestimoID", m_emprestimoID}, {"EmpresaID", dm->EmpresaID}});
        reestampaEmprestimo(db);
        t.commit();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    carregaEmprestimos(m_emprestimoID);
    carregaParcelas();
    mostraInformacoes();
}

bool TfrmGestaoEmprestimo::insereParcela(const QDate& vencimento, const QString& valor)
{
    if (!actNovaParcelaExecute())
        return false;
    grdParcelas->item(m_linhaPendente, ColVencimento)->setText(vencimento.toString(kData));
    grdParcelas->item(m_linhaPendente, ColValor)->setText(valor);
    return actSalvarParcelaExecute();
}

void TfrmGestaoEmprestimo::actConfigurarPagExecute()
{
    auto* dialogo = new TfrmEmprestimoConfigParcelas(this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->exec();
}

void TfrmGestaoEmprestimo::reject()
{
    // Esc and the close box close like "Fechar", saving what is pending first.
    if (!postaPendencias())
        return;
    QDialog::reject();
}
