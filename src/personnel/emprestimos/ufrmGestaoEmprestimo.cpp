/*
 * Runs the loan form, with the list of loans on one tab and one loan with its instalments on the
 * other. Two edits can be pending at the same time: the loan's own fields (m_editando) and one
 * grid row (m_linhaPendente). Saving a row saves the loan first, because the row needs the loan's
 * key. After a successful write the totals and the list are read again, in that order. While code
 * fills the widgets, m_preenchendo is raised so that their change signals aren't taken for typing.
 */
#include "personnel/emprestimos/ufrmGestaoEmprestimo.h"

#include "core/udm.h"
#include "personnel/emprestimos/Emprestimos.h"
#include "personnel/emprestimos/RelatorioEmprestimo.h"
#include "personnel/emprestimos/ufrmEmprestimoConfigParcelas.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"
#include "platform/ui/editors/DateDelegate.h"
#include "platform/ui/editors/NumberDelegate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using platform::Money;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::Icone;
using platform::ui::Mensagem;

// The series dialog reaches the loan form through this pointer and tests it for null before
// calling insereSerie.
TfrmGestaoEmprestimo* frmGestaoEmprestimo = nullptr;

namespace {
// These follow the order in which montaTela adds the tabs and must change along with it.
constexpr int PaginaListagem = 0;
constexpr int PaginaDetalhes = 1;

// The order is that of the header labels in montaTela. NumColunas must stay last, as it gives the
// grid its column count and ends the loop that fills a new row.
enum Coluna { ColNum, ColDescricao, ColValor, ColVencimento, ColPagamento, ColForma, ColObs, NumColunas };
// The role under which the ColNum cell keeps the instalment's key. The value 0 marks a row that
// isn't stored yet.
constexpr int PapelID = Qt::UserRole + 1;

// Dates are written to the grid in this form and go back to VerificaParcela as text, as do the
// dates of a series, so a change here must also suit that check.
const QString kDataGestaoEmprestimo = QStringLiteral("dd/MM/yyyy");

// A series longer than this shows a progress window while it is written.
constexpr int kSerieComProgresso = 60;

// Drops the milliseconds, so 10:15:30.482 becomes 10:15:30.000.
QDateTime agoraEmSegundos()
{
    const QDateTime agora = platform::sys::Clock::local();
    return agora.addMSecs(-agora.time().msec());
}

QString textoDataHora(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

// Turns the field named by a refusal into the grid column where the cursor should go. The return
// after the switch serves values that match no case.
int colunaDe(emprestimo::CampoParcela campo)
{
    using emprestimo::CampoParcela;
    switch (campo) {
    case CampoParcela::Descricao: return ColDescricao;
    case CampoParcela::Valor: return ColValor;
    case CampoParcela::DataVencimento: return ColVencimento;
    case CampoParcela::DataPagamento: return ColPagamento;
    case CampoParcela::FormaPag: return ColForma;
    case CampoParcela::Obs: return ColObs;
    }
    return ColDescricao;
}

QString textoData(const QDate& d)
{
    return d.isValid() ? d.toString(kDataGestaoEmprestimo) : QString();
}
} // namespace

// The two calculated fields take their figures from m_totais, not from the query, so the map must
// be filled before the rows are shown. A loan missing from it gets the values of a default Totais.
TfrmGestaoEmprestimo::TfrmGestaoEmprestimo(QWidget* AOwner)
    : QDialog(AOwner), cdsEmprestimo(dm->sqlConnMSSQL(), this)
{
    setObjectName(QStringLiteral("frmGestaoEmprestimo"));
    setWindowTitle(QStringLiteral("Gestão de Empréstimo"));
    cdsEmprestimo.setObjectName(QStringLiteral("cdsEmprestimo"));
    cdsEmprestimo.setCommandText(emprestimo::SqlEmprestimos());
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

// Members are destroyed before the base class deletes the child widgets, so the grid would
// otherwise outlive the data set it shows. The children are deleted here first, and cdsEmprestimo
// is spared because it is a member and not a heap object.
TfrmGestaoEmprestimo::~TfrmGestaoEmprestimo()
{
    platform::ui::deleteChildrenExcept(this, {&cdsEmprestimo});
}

// The signals are connected after all the widgets exist, since the handlers reach buttons, grid
// and tabs through the members set here. Setting up the tabs and fields therefore starts no edit
// and no load.
void TfrmGestaoEmprestimo::montaTela()
{
    resize(900, 600);
    auto* layPrincipal = new QVBoxLayout(this);
    auto* layBarra = new QHBoxLayout;
    auto botao = [this, layBarra](const char* nome, const QString& texto, const QString& dica) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        // Keeps Enter in a field from pressing a toolbar button, which auto-default buttons in a
        // QDialog would allow.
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
    // The same limit as the Titulo field declared in the constructor; keep the two equal.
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
    // Typed as every grid's dates and amounts: whole dates only, digits and the decimal comma.
    for (const int coluna : {int(ColVencimento), int(ColPagamento)}) {
        auto* data = new platform::ui::DateDelegate(grdParcelas);
        // An invalid day becomes an empty text, which leaves the cell blank. A changed text raises
        // itemChanged, so the row becomes pending just as if it had been typed.
        data->storeDate = [this](const QModelIndex& i, const QDate& dia) {
            if (QTableWidgetItem* item = grdParcelas->item(i.row(), i.column()))
                item->setText(textoData(dia));
        };
        grdParcelas->setItemDelegateForColumn(coluna, data);
    }
    grdParcelas->setItemDelegateForColumn(ColValor, new platform::ui::NumberDelegate(grdParcelas, platform::ui::NumberDelegate::Decimais));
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
    // With an empty list there is no loan to open, so the double click does nothing.
    connect(grdEmprestimo, &QAbstractItemView::doubleClicked, this, [this] {
        if (!cdsEmprestimo.isEmpty()) {
            pgcPrincipal->setCurrentIndex(PaginaDetalhes);
            mostraEmprestimo();
        }
    });

    connect(edtTitulo, &QLineEdit::textEdited, this, [this] { marcaEdicao(); });
    connect(cbColaborador, &QComboBox::currentIndexChanged, this, [this] { marcaEdicao(); });
    connect(memObs, &QPlainTextEdit::textChanged, this, [this] { marcaEdicao(); });
    // A change made by the user marks its row as pending. ColNum is left out because it holds only
    // the place and the key, and rows filled by code are kept out by m_preenchendo.
    connect(grdParcelas, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_preenchendo && item->column() != ColNum)
            m_linhaPendente = item->row();
        atualizaBotoes();
    });

    // Leaving an instalment row with changes saves them, as a data grid does.
    connect(grdParcelas, &QTableWidget::currentCellChanged, this, [this](int linha, int coluna) {
        // Only a move to another existing row saves. Moving between cells of the pending row keeps
        // it open, and linha is -1 when the grid has no current cell, as when its rows are
        // removed.
        if (m_preenchendo || m_linhaPendente < 0 || linha < 0 || linha == m_linhaPendente)
            return;
        // Saving rebuilds the grid, so it waits for the event loop instead of removing rows in the
        // middle of the grid's own signal. The row may have been saved or cancelled by then, hence
        // the second test of m_linhaPendente. The cursor then goes to the row the user was heading
        // for, if the rebuilt grid still has it.
        QTimer::singleShot(0, this, [this, linha, coluna] {
            if (m_linhaPendente >= 0 && actSalvarParcelaExecute() && linha < grdParcelas->rowCount())
                grdParcelas->setCurrentCell(linha, coluna);
        });
    });

    // Details only with a loan; leaving the details (or closing) saves what is pending.
    platform::ui::onUserTabChange(
        pgcPrincipal,
        [this](int de, int para) {
            // A new loan isn't in the list until it is saved, so m_editando lets the details open
            // even when the list is empty.
            if (para == PaginaDetalhes)
                return !cdsEmprestimo.isEmpty() || m_editando;
            if (de == PaginaDetalhes)
                return postaPendencias();
            return true;
        },
        [this](int pagina) {
            // During an edit the fields are not filled again, as that would overwrite what was
            // typed.
            if (pagina == PaginaDetalhes && !m_editando)
                mostraEmprestimo();
            atualizaBotoes();
        });
    pgcPrincipal->setCurrentIndex(PaginaListagem);
    atualizaBotoes();
}

// Loads the data at the first showing only; events sent by the window system, such as a restore,
// are passed over. The flag is set before loading, so a load that fails shows its message and is
// not repeated at the next showing.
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
    m_usuarios = emprestimo::Usuarios(db, dm->EmpresaID);
    const auto pessoas = emprestimo::ColaboradoresAtivos(db, dm->EmpresaID);
    // Adding the first item to an empty combo box makes it the current one, which would count as
    // an edit without this flag. The index is then set to -1 so that nobody is chosen beforehand.
    m_preenchendo = true;
    cbColaborador->clear();
    for (const auto& [id, nome] : pessoas)
        cbColaborador->addItem(nome, id);
    cbColaborador->setCurrentIndex(-1);
    m_preenchendo = false;
    carregaEmprestimos(0);
    pgcPrincipal->setCurrentIndex(PaginaListagem);
    atualizaBotoes();
}

void TfrmGestaoEmprestimo::carregaTotais()
{
    m_totais = emprestimo::CarregaTotais(dm->sqlConnMSSQL(), dm->EmpresaID);
}

// The totals come first because the calculated fields of the data set read them. A positive key
// puts the cursor back on that loan after the reopening; 0 leaves it where open() puts it.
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
    // Everything is cleared before the read, so a loan that is no longer found shows empty fields
    // and not those of the loan shown before.
    m_colaboradorGuardado = 0;
    m_dataCadastro = {};
    m_ultimaAlteracao = {};
    m_usuarioAlteracao = 0;
    edtTitulo->clear();
    memObs->clear();
    cbColaborador->setCurrentIndex(-1);
    if (m_emprestimoID > 0) {
        if (const auto e = emprestimo::LeEmprestimo(dm->sqlConnMSSQL(), dm->EmpresaID, m_emprestimoID)) {
            edtTitulo->setText(e->Titulo);
            m_colaboradorGuardado = e->ColaboradorID;
            // For a person who is not among those offered, findData gives -1 and the box stays
            // empty. The key remains in m_colaboradorGuardado, so a later save does not lose it.
            cbColaborador->setCurrentIndex(cbColaborador->findData(m_colaboradorGuardado));
            memObs->setPlainText(e->Obs);
            m_dataCadastro = e->DataCadastro;
            m_ultimaAlteracao = e->UltimaAlteracao;
            m_usuarioAlteracao = e->UsuarioIDAlteracao;
        }
    }
    m_preenchendo = false;
    mostraInformacoes();
    carregaParcelas();
    atualizaBotoes();
}

void TfrmGestaoEmprestimo::mostraInformacoes()
{
    // The first ten characters are the date alone: 05/03/2024 14:20 becomes 05/03/2024. An invalid
    // date gives an empty text and so an empty label.
    lblDataCadastro->setText(textoDataHora(m_dataCadastro).left(10));
    lblUltimaAlteracao->setText(textoDataHora(m_ultimaAlteracao));
    lblPor->setText(m_usuarios.value(m_usuarioAlteracao));
}

// Rebuilds the grid from the database and forgets the pending row, along with whatever was typed
// in it. A cancel relies on this, and so does dropping a row that was never stored. With
// m_emprestimoID at 0 the grid is left empty.
void TfrmGestaoEmprestimo::carregaParcelas()
{
    m_preenchendo = true;
    m_linhaPendente = -1;
    grdParcelas->setRowCount(0);
    if (m_emprestimoID > 0) {
        for (const emprestimo::ParcelaLida& p : emprestimo::Parcelas(dm->sqlConnMSSQL(), dm->EmpresaID, m_emprestimoID)) {
            const int linha = grdParcelas->rowCount();
            grdParcelas->insertRow(linha);
            // The number shown is only the row's place, counted from 1. The key used for saving
            // and deleting is the one kept under PapelID, and the cell can't be edited.
            auto* num = new QTableWidgetItem(QString::number(linha + 1));
            num->setFlags(num->flags() & ~Qt::ItemIsEditable);
            num->setData(PapelID, p.EmprestimoParcelaID);
            grdParcelas->setItem(linha, ColNum, num);
            grdParcelas->setItem(linha, ColDescricao, new QTableWidgetItem(p.Descricao));
            // An instalment without an amount shows a blank cell, not a zero.
            auto* itemValor = new QTableWidgetItem(p.Valor ? p.Valor->format() : QString());
            itemValor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdParcelas->setItem(linha, ColValor, itemValor);
            grdParcelas->setItem(linha, ColVencimento, new QTableWidgetItem(textoData(p.DataVencimento)));
            grdParcelas->setItem(linha, ColPagamento, new QTableWidgetItem(textoData(p.DataPagamento)));
            grdParcelas->setItem(linha, ColForma, new QTableWidgetItem(p.FormaPag));
            grdParcelas->setItem(linha, ColObs, new QTableWidgetItem(p.Obs));
        }
    }
    m_preenchendo = false;
    mostraTotais();
}

// Uses the totals already in memory, so after a write carregaEmprestimos must run before this or
// the old figures would show. A loan not stored yet shows zero.
void TfrmGestaoEmprestimo::mostraTotais()
{
    const emprestimo::Totais t = m_totais.value(m_emprestimoID);
    lblNumParcelas->setText(QString::number(m_emprestimoID > 0 ? t.quantidade : 0));
    lblValorTotal->setText(emprestimo::Moeda(m_emprestimoID > 0 ? t.valor : Money()));
}

// Only the loan's own edit decides these buttons; a pending grid row has buttons of its own.
// Deleting a loan has to wait until its edit is saved or cancelled.
void TfrmGestaoEmprestimo::atualizaBotoes()
{
    const bool temEmprestimo = !cdsEmprestimo.isEmpty();
    btnSalvar->setEnabled(m_editando);
    btnCancelar->setEnabled(m_editando);
    btnExcluir->setEnabled(temEmprestimo && !m_editando);
}

// Opens the edit at the first change and ignores the later ones. A successful save, a cancel or
// the loading of a loan closes it again.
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
    // For the current cell, indexWidget gives the open editor, or null when nothing is being
    // typed. The commit must come before the close, since it is what moves the text into the grid.
    // That raises itemChanged, which can set m_linhaPendente, so callers run this before they test
    // it.
    QWidget* editor = grdParcelas->indexWidget(grdParcelas->currentIndex());
    if (!editor)
        return;
    QAbstractItemDelegate* d = grdParcelas->itemDelegateForIndex(grdParcelas->currentIndex());
    emit d->commitData(editor);
    emit d->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// The loan goes first because a row can only be stored under a loan that has a key. True means
// that nothing is left pending. On false the callers stop, so a new loan, a tab change or a close
// does not go ahead over unsaved typing.
bool TfrmGestaoEmprestimo::postaPendencias()
{
    confirmaCelula();
    if (m_editando && !dsSalvarExecute())
        return false;
    if (m_linhaPendente >= 0 && !actSalvarParcelaExecute())
        return false;
    return true;
}

// Returns false so that a failed check can be answered in one return statement. The details tab is
// brought up first, because a field on a hidden page can't take the focus.
bool TfrmGestaoEmprestimo::recusa(const QString& texto, QWidget* campo)
{
    pgcPrincipal->setCurrentIndex(PaginaDetalhes);
    Mensagem::atencao(texto, this);
    campo->setFocus();
    return false;
}

void TfrmGestaoEmprestimo::actInsertExecute()
{
    // What is pending on the loan now shown is saved before its fields are cleared. If that fails,
    // the loan stays on the screen.
    if (!postaPendencias())
        return;
    m_preenchendo = true;
    // Key 0 stands for a loan not stored yet. It makes carregaParcelas show an empty grid, and
    // dsSalvarExecute replaces it with the key that SalvaEmprestimo returns.
    m_emprestimoID = 0;
    m_colaboradorGuardado = 0;
    edtTitulo->clear();
    memObs->clear();
    cbColaborador->setCurrentIndex(-1);
    // These three fill the information box before anything is stored. The registration date is
    // saved later as it stands here, while the last change and its user are set again by each
    // save.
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

// True means the loan has no open edit any more, also when there was none to begin with, so
// callers can simply go on. m_editando is lowered only after the write, so a refusal or an error
// leaves the fields open for another try.
bool TfrmGestaoEmprestimo::dsSalvarExecute()
{
    if (!m_editando)
        return true;
    emprestimo::Emprestimo dados;
    dados.Titulo = edtTitulo->text();
    // A person no longer offered (dismissed since) keeps the loan's stored person.
    dados.ColaboradorID = cbColaborador->currentIndex() >= 0 ? cbColaborador->currentData().toInt() : m_colaboradorGuardado;
    dados.Obs = memObs->toPlainText();
    dados.DataCadastro = m_dataCadastro;
    if (const auto r = emprestimo::VerificaEmprestimo(dados.Titulo, dados.ColaboradorID))
        return recusa(r->texto, r->campo == emprestimo::CampoEmprestimo::Titulo ? static_cast<QWidget*>(edtTitulo) : cbColaborador);
    const int colaborador = dados.ColaboradorID;
    const QDateTime agora = agoraEmSegundos();
    try {
        // A new loan goes in with key 0 and gets its key from the result. If the call throws,
        // nothing is assigned and the loan still counts as new.
        m_emprestimoID = emprestimo::SalvaEmprestimo(dm->sqlConnMSSQL(), dm->EmpresaID, m_emprestimoID, dados, dm->UsuarioID, agora);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    m_editando = false;
    m_colaboradorGuardado = colaborador;
    // The time given to the write is also the one shown, so the label needs no second read.
    m_ultimaAlteracao = agora;
    m_usuarioAlteracao = dm->UsuarioID;
    // The key brings the list back to the loan just saved. The instalment grid is deliberately not
    // reloaded in this method: actSalvarParcelaExecute calls it while a row is still pending, and
    // a reload would lose the typed texts and the row number.
    carregaEmprestimos(m_emprestimoID);
    mostraInformacoes();
    mostraTotais();
    atualizaBotoes();
    return true;
}

void TfrmGestaoEmprestimo::dsCancelarExecute()
{
    // The pending row is dropped first, even when the loan's own fields have no open edit.
    if (m_linhaPendente >= 0)
        actCancelarParcelaExecute();
    if (!m_editando)
        return;
    const bool novo = m_emprestimoID == 0;
    m_editando = false;
    // A new loan has nothing stored to go back to, so the form returns to the list. A stored one
    // is read again by mostraEmprestimo, which undoes the typing.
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
    // On the details tab the loan shown is the one deleted; on the list it is the selected one. If
    // loan 12 was opened earlier and the list now stands on 15, deleting from the list removes 15.
    const qint64 id = pgcPrincipal->currentIndex() == PaginaDetalhes && m_emprestimoID > 0
                          ? m_emprestimoID
                          : cdsEmprestimo.value(QStringLiteral("EmprestimoID")).toLongLong();
    if (!Mensagem::pergunta(QStringLiteral("Atenção"), QStringLiteral("Tem certeza que deseja excluir?"), this))
        return;
    try {
        emprestimo::ExcluiEmprestimo(dm->sqlConnMSSQL(), dm->EmpresaID, id);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    // Forgets the deleted loan and its pending row, so that no later save is aimed at them.
    m_emprestimoID = 0;
    m_linhaPendente = -1;
    carregaEmprestimos(0);
    pgcPrincipal->setCurrentIndex(PaginaListagem);
    atualizaBotoes();
}

// Only one row can be pending, and an instalment needs a stored loan, so both are saved before a
// row is added. Returns false when either save fails or when there is no loan to add to.
bool TfrmGestaoEmprestimo::actNovaParcelaExecute()
{
    confirmaCelula();
    if (m_linhaPendente >= 0 && !actSalvarParcelaExecute())
        return false;
    if (m_editando && !dsSalvarExecute())
        return false;
    if (m_emprestimoID == 0)
        return false;
    // Every column gets its item now, because the date delegate writes nothing into a cell that
    // has none. The flag keeps this filling from counting as typing.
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
    // The new row is pending from the start, so leaving it runs the checks even when nothing was
    // typed. This must be set before the cursor moves: currentCellChanged then finds the target
    // equal to the pending row and starts no save.
    m_linhaPendente = linha;
    pgcPrincipal->setCurrentIndex(PaginaDetalhes);
    grdParcelas->setCurrentCell(linha, ColDescricao);
    grdParcelas->setFocus();
    return true;
}

// Takes the cursor back to the refused cell. The row stays pending, and because the target is that
// same row, the move does not set off another save.
bool TfrmGestaoEmprestimo::recusaParcela(const QString& texto, int coluna)
{
    pgcPrincipal->setCurrentIndex(PaginaDetalhes);
    Mensagem::atencao(texto, this);
    grdParcelas->setCurrentCell(m_linhaPendente, coluna);
    grdParcelas->setFocus();
    return false;
}

// Saves the pending row and rebuilds the grid from the database. True means no row is pending any
// more, also when there was none. On false the typed texts stay in the grid and the row stays
// pending.
bool TfrmGestaoEmprestimo::actSalvarParcelaExecute()
{
    confirmaCelula();
    if (m_linhaPendente < 0)
        return true;
    // The loan is posted first, with its checks, as each instalment change re-stamps it.
    if (m_editando && !dsSalvarExecute())
        return false;
    const int linha = m_linhaPendente;
    // A cell without an item counts as empty, and spaces around a text are dropped before the
    // check.
    auto texto = [this, linha](int coluna) {
        QTableWidgetItem* item = grdParcelas->item(linha, coluna);
        return item ? item->text().trimmed() : QString();
    };
    // The texts go in by position, so this order must follow the fields of ParcelaDigitada.
    // insereSerie fills the same type and has to change with it.
    emprestimo::ParcelaDigitada digitada{texto(ColDescricao), texto(ColValor), texto(ColVencimento),
                                        texto(ColPagamento),  texto(ColForma), texto(ColObs)};
    // The result holds either a refusal, with its text and field, or the checked instalment. Only
    // the checked form goes on to SalvaParcela, never the raw texts.
    const auto verificada = emprestimo::VerificaParcela(digitada);
    if (const auto* r = std::get_if<emprestimo::RecusaParcela>(&verificada)) {
        return recusaParcela(r->texto, colunaDe(r->campo));
    }
    const qint64 id = grdParcelas->item(linha, ColNum)->data(PapelID).toLongLong();
    const QDateTime agora = agoraEmSegundos();
    try {
        emprestimo::SalvaParcela(dm->sqlConnMSSQL(), dm->EmpresaID, m_emprestimoID, id, std::get<emprestimo::Parcela>(verificada),
                                 dm->UsuarioID, agora);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    m_ultimaAlteracao = agora;
    m_usuarioAlteracao = dm->UsuarioID;
    // Read before the reload, which removes the rows and with them the current cell. With no
    // current column, -1 becomes 0.
    const int coluna = std::max(grdParcelas->currentColumn(), 0);
    // The totals must be fresh before carregaParcelas runs, as it ends by showing them.
    carregaEmprestimos(m_emprestimoID);
    carregaParcelas();
    mostraInformacoes();
    // The cursor returns by row number and not by key. The limit keeps it inside the grid: for row
    // 4, if only four rows come back, it goes to row 3.
    grdParcelas->setCurrentCell(std::min(linha, grdParcelas->rowCount() - 1), coluna);
    return true;
}

void TfrmGestaoEmprestimo::actCancelarParcelaExecute()
{
    if (m_linhaPendente < 0)
        return;
    // Since only one row can be pending, reading the whole grid again loses no other row's typing.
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
    // The loan's open edit is saved before the delete. If its checks refuse it, the instalment
    // stays, although the user has already confirmed.
    if (m_editando && !dsSalvarExecute())
        return;
    const QDateTime agora = agoraEmSegundos();
    try {
        emprestimo::ExcluiParcela(dm->sqlConnMSSQL(), dm->EmpresaID, m_emprestimoID, id, dm->UsuarioID, agora);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    m_ultimaAlteracao = agora;
    m_usuarioAlteracao = dm->UsuarioID;
    carregaEmprestimos(m_emprestimoID);
    carregaParcelas();
    mostraInformacoes();
}

// Adds a whole series to the open loan. Every entry is checked before the first write, so one
// refused entry stops the series with no row written. Returns true only after the write and the
// reload; janela, when given, becomes the parent of the progress window.
bool TfrmGestaoEmprestimo::insereSerie(const QList<QPair<QDate, QString>>& parcelas, QWidget* janela)
{
    // Posted first, as a new instalment would be: the cell being typed, the pending row,
    // the loan with its checks.
    confirmaCelula();
    if (m_linhaPendente >= 0 && !actSalvarParcelaExecute())
        return false;
    if (m_editando && !dsSalvarExecute())
        return false;
    if (m_emprestimoID == 0)
        return false;
    QList<emprestimo::Parcela> verificadas;
    verificadas.reserve(parcelas.size());
    for (const auto& [vencimento, valor] : parcelas) {
        // Each entry passes the same check as a typed row, which takes texts, so the date is
        // turned into one first. The empty texts are the description, payment date, way of payment
        // and remarks.
        const auto v = emprestimo::VerificaParcela({QString(), valor, vencimento.toString(kDataGestaoEmprestimo), QString(),
                                                    QString(), QString()});
        if (const auto* r = std::get_if<emprestimo::RecusaParcela>(&v)) {
            pgcPrincipal->setCurrentIndex(PaginaDetalhes);
            Mensagem::atencao(r->texto, this);
            return false;
        }
        verificadas.append(std::get<emprestimo::Parcela>(v));
    }
    const QDateTime agora = agoraEmSegundos();
    try {
        platform::ui::CursorGuard ampulheta;
        // A long series shows how far it got; "Cancelar" undoes all of it.
        std::unique_ptr<QProgressDialog> progresso;
        // The window appears from 61 entries on. For shorter series progresso stays null and the
        // callback below simply answers true.
        if (verificadas.size() > kSerieComProgresso) {
            progresso = std::make_unique<QProgressDialog>(QStringLiteral("Gravando parcelas..."), QStringLiteral("Cancelar"), 0,
                                                          int(verificadas.size()), janela ? janela : this);
            progresso->setObjectName(QStringLiteral("dlgGravaParcelas"));
            progresso->setWindowTitle(QStringLiteral("Configuração de Parcelas"));
            progresso->setWindowModality(Qt::WindowModal);
            // With 0 the window comes up at once and not after the usual delay. It doesn't close
            // itself at the last row; it goes away when progresso is destroyed, after the write or
            // when an exception leaves the block.
            progresso->setMinimumDuration(0);
            progresso->setAutoClose(false);
            progresso->setValue(0);
        }
        emprestimo::InsereSerie(dm->sqlConnMSSQL(), dm->EmpresaID, m_emprestimoID, verificadas, dm->UsuarioID, agora,
                                [&progresso](int feitas, int total) {
                                    // Every twentieth row is enough to show it moving (each
                                    // update lets the window's events run).
                                    if (!progresso || (feitas % 20 != 0 && feitas != total))
                                        return true;
                                    // Of the counts 1 to 70, only 20, 40, 60 and 70 get this far.
                                    // The value must be set before the test, since the events it
                                    // runs are what let a click on Cancelar be noticed.
                                    progresso->setValue(feitas);
                                    return !progresso->wasCanceled();
                                });
    } catch (const platform::Abort&) {
        // A cancelled series ends without a message. The handler stands before the general one,
        // which would show one.
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    m_ultimaAlteracao = agora;
    m_usuarioAlteracao = dm->UsuarioID;
    carregaEmprestimos(m_emprestimoID);
    carregaParcelas();
    mostraInformacoes();
    // Leaves the cursor on the last row of the reloaded grid; an empty grid has no row to go to.
    if (grdParcelas->rowCount() > 0)
        grdParcelas->setCurrentCell(grdParcelas->rowCount() - 1, ColDescricao);
    return true;
}

void TfrmGestaoEmprestimo::actConfigurarPagExecute()
{
    auto* dialogo = new TfrmEmprestimoConfigParcelas(this);
    // The dialog deletes itself once it closes, so the pointer must not be used after exec().
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->exec();
}

void TfrmGestaoEmprestimo::reject()
{
    // Esc and the close box close like "Fechar", saving what is pending first.
    if (!postaPendencias())
        return;
    // Not reached when a save is refused or fails, so the form stays open with what was typed.
    QDialog::reject();
}
