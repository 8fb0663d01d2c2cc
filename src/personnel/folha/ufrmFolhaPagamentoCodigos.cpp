/*
 * Lists the pay items, edits the company's own ones and, in pick mode, hands the chosen item to an
 * insertion function as a payslip line. m_modo drives the form: it decides which buttons and
 * fields are enabled, whether the details come from the current row, and whether closing or
 * changing page must save first. A change of m_modo is therefore followed by atualizaBotoes,
 * directly or through carregaLista. Edits reach the database through spdSalvarClick, whose false
 * result keeps the user on the form.
 */
#include "personnel/folha/ufrmFolhaPagamentoCodigos.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "personnel/folha/udmFolhaPagamento.h"
#include "platform/Error.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"
#include "ui_ufrmFolhaPagamentoCodigos.h"

#include <QRegularExpressionValidator>

using platform::Money;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmFolhaPagamentoCodigos* frmFolhaPagamentoCodigos = nullptr;

namespace {
constexpr int PaginaListagemFolhaPagamentoCodigos = 0;
constexpr int PaginaDetalhesFolhaPagamentoCodigos = 1;

// When ValorReferencia can't be read as Money, a default Money is used, so the grid, the details
// and the picked line need no check of their own.
Money valorDe(const Record& r)
{
    return Money::fromDatabase(r.value(QStringLiteral("ValorReferencia"))).value_or(Money());
}
} // namespace

TfrmFolhaPagamentoCodigos::TfrmFolhaPagamentoCodigos(QWidget* owner, bool ModoPesquisa, qint64 FolhaPagamentoID,
                                                     Insercao insere)
    : QDialog(owner), cdsItens(dm->sqlConnMSSQL(), this), ui(std::make_unique<Ui::TfrmFolhaPagamentoCodigos>()),
      m_modoPesquisa(ModoPesquisa), m_folhaPagamentoID(FolhaPagamentoID), m_insere(std::move(insere))
{
    ui->setupUi(this);
    cdsItens.setObjectName(QStringLiteral("cdsItens"));
    // Nine digits, at most 999999999, keep the code within a 32-bit int. An empty text matches
    // too, so the validator doesn't make the code mandatory.
    ui->edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), ui->edtCodigo));
    // Without a function from the caller, the line goes to the payslip m_folhaPagamentoID. The
    // module is checked at the time of insertion, not here, and its absence reaches the user
    // through the catch in grdItensDblClick.
    if (!m_insere)
        m_insere = [this](const folha::LinhaFolha& linha) {
            if (!dmFolhaPagamento)
                throw platform::Error(QStringLiteral("Módulo da folha de pagamento não criado."));
            FolhaAberta aberta = dmFolhaPagamento->abreFolha(m_folhaPagamentoID, {});
            dmFolhaPagamento->insereLancamento(aberta, linha);
        };

    // The company's items and the standard items shared by every company.
    cdsItens.setCommandText(folha::SqlItensFolha());
    // Hidden from the grid: FolhaPagamentoItemID identifies the row to edit or delete, a null
    // EmpresaID marks a shared item, and Codigo feeds the details and the picked line.
    for (const char* oculto : {"FolhaPagamentoItemID", "EmpresaID", "Padrao", "Codigo"})
        cdsItens.addField(QString::fromLatin1(oculto), FieldType::Integer).visible = false;
    cdsItens.addCalculatedField(QStringLiteral("calcBonificacao"), FieldType::String, [](const Record& r) -> QVariant {
        return r.value(QStringLiteral("Bonificacao")).toInt() != 0 ? QStringLiteral("Sim") : QString();
    }).label = QStringLiteral("Bonificação?");
    cdsItens.addField(QStringLiteral("Descricao"), FieldType::String, 100).label = QStringLiteral("Descrição");
    // Only "A" reads as an addition; any other code is shown as a deduction.
    cdsItens.addCalculatedField(QStringLiteral("calcTipoDesconto"), FieldType::String, [](const Record& r) -> QVariant {
        return r.value(QStringLiteral("TipoDesconto")).toString() == QLatin1String("A") ? QStringLiteral("Adicionar ao Salário")
                                                                                         : QStringLiteral("Descontar do Salário");
    }).label = QStringLiteral("Tipo de Desconto");
    cdsItens.addCalculatedField(QStringLiteral("calcTipoValor"), FieldType::String, [](const Record& r) -> QVariant {
        return r.value(QStringLiteral("TipoValor")).toString() == QLatin1String("P") ? QStringLiteral("Porcentagem")
                                                                                      : QStringLiteral("Valor Normal (R$)");
    }).label = QStringLiteral("Tipo de Valor");
    cdsItens.addCalculatedField(QStringLiteral("calcValor"), FieldType::String, [](const Record& r) -> QVariant {
        return valorDe(r).format(2);
    }).label = QStringLiteral("Valor");
    for (const char* oculto : {"TipoValor", "TipoDesconto"})
        cdsItens.addField(QString::fromLatin1(oculto), FieldType::String, 1).visible = false;
    cdsItens.addField(QStringLiteral("ValorReferencia"), FieldType::String).visible = false;
    cdsItens.addField(QStringLiteral("Bonificacao"), FieldType::Integer).visible = false;
    cdsItens.sortBy(QStringLiteral("Descricao"));
    ui->grdItens->setDataSet(&cdsItens);
    ui->grdItens->setTitleSort(false);
    if (m_modoPesquisa)
        ui->grdItens->viewport()->setCursor(Qt::PointingHandCursor);

    connect(ui->spdNovo, &QPushButton::clicked, this, &TfrmFolhaPagamentoCodigos::spdNovoClick);
    connect(ui->spdEditar, &QPushButton::clicked, this, &TfrmFolhaPagamentoCodigos::spdEditarClick);
    connect(ui->spdSalvar, &QPushButton::clicked, this, [this] { spdSalvarClick(); });
    connect(ui->spdCancelar, &QPushButton::clicked, this, &TfrmFolhaPagamentoCodigos::spdCancelarClick);
    connect(ui->spdExcluir, &QPushButton::clicked, this, &TfrmFolhaPagamentoCodigos::spdExcluirClick);
    connect(ui->spdFechar, &QPushButton::clicked, this, &TfrmFolhaPagamentoCodigos::spdFecharClick);
    connect(ui->grdItens, &QAbstractItemView::doubleClicked, this, [this] { grdItensDblClick(); });
    connect(ui->edtFiltro, &QLineEdit::textChanged, this,
            [this](const QString& texto) { FiltraDataSetPorTexto(cdsItens, texto, QStringLiteral("Descricao")); });
    // Clearing the box fires textChanged, which runs the filter again with an empty text.
    connect(ui->btnLimparFiltro, &QToolButton::clicked, this, [this] {
        ui->edtFiltro->clear();
        ui->edtFiltro->setFocus();
    });
    // Moving between an own and a shared item changes what may be edited or deleted.
    connect(&cdsItens, &platform::db::DataSet::currentChanged, this, [this] { atualizaBotoes(); });
    // The page changes only while the list has rows; leaving a page saves an edit in progress.
    platform::ui::onUserTabChange(
        ui->pgcPrincipal,
        [this](int, int) {
            // An edit in progress passes this test even with an empty list, so the first item can
            // be added; its save then decides whether the page changes.
            if (cdsItens.isEmpty() && !editando())
                return false;
            return !editando() || spdSalvarClick();
        },
        [this](int pagina) {
            // During an edit the fields hold typed text, which must not be replaced by the current
            // row.
            if (pagina == PaginaDetalhesFolhaPagamentoCodigos && !editando())
                mostraDetalhe();
        });

    ui->pgcPrincipal->setCurrentIndex(PaginaListagemFolhaPagamentoCodigos);
    carregaLista();
}

// The grid still points at cdsItens, so the widgets are deleted here, while the dataset is alive.
// cdsItens is a member as well as a child, so it must be left out; it is destroyed with the other
// members after this body.
TfrmFolhaPagamentoCodigos::~TfrmFolhaPagamentoCodigos()
{
    platform::ui::deleteChildrenExcept(this, {&cdsItens});
}

void TfrmFolhaPagamentoCodigos::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui->edtFiltro->setFocus();
}

// Reopens the query for the current company and brings the screen back in step: first the filter,
// whose text stays in the box, then the row named by descricao, if given, then the column widths
// and the buttons.
void TfrmFolhaPagamentoCodigos::carregaLista(const QString& descricao)
{
    cdsItens.close();
    cdsItens.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
    cdsItens.open();
    FiltraDataSetPorTexto(cdsItens, ui->edtFiltro->text(), QStringLiteral("Descricao"));
    if (!descricao.isEmpty())
        cdsItens.locate(QStringLiteral("Descricao"), descricao);
    ui->grdItens->adjustColumnWidths();
    atualizaBotoes();
}

// A null EmpresaID means the item belongs to no single company. An empty list gives false, so
// callers test for a row separately.
bool TfrmFolhaPagamentoCodigos::itemCompartilhado() const
{
    return !cdsItens.isEmpty() && cdsItens.value(QStringLiteral("EmpresaID")).isNull();
}

// New, edit and delete are never enabled together with save and cancel, so the buttons can't start
// a second edit or delete a row during one. Outside an edit the detail fields only display.
void TfrmFolhaPagamentoCodigos::atualizaBotoes()
{
    const bool temLinha = !cdsItens.isEmpty();
    ui->spdNovo->setEnabled(!editando());
    ui->spdEditar->setEnabled(!editando() && temLinha && !itemCompartilhado());
    ui->spdExcluir->setEnabled(!editando() && temLinha && !itemCompartilhado());
    ui->spdSalvar->setEnabled(editando());
    ui->spdCancelar->setEnabled(editando());
    for (QWidget* w : std::initializer_list<QWidget*>{ui->edtCodigo, ui->edtDescricao, ui->edtValor, ui->ckBonificacao,
                                                     ui->rdgTipoValor, ui->rdgTipoDesconto})
        w->setEnabled(editando());
}

void TfrmFolhaPagamentoCodigos::mostraPagina(int pagina)
{
    ui->pgcPrincipal->setCurrentIndex(pagina);
}

void TfrmFolhaPagamentoCodigos::mostraDetalhe()
{
    // Qt won't let the checked button of an auto-exclusive group be simply unchecked, so
    // exclusivity is off while both are set. 0 checks a, 1 checks b, and -1 leaves both clear.
    auto marca = [](QRadioButton* a, QRadioButton* b, int qual) {
        for (QRadioButton* r : {a, b})
            r->setAutoExclusive(false);
        a->setChecked(qual == 0);
        b->setChecked(qual == 1);
        for (QRadioButton* r : {a, b})
            r->setAutoExclusive(true);
    };
    // Testing m_modo keeps the current row's data out of a new item, which starts with neither
    // type chosen.
    if (cdsItens.isEmpty() || m_modo == Modo::Inserindo) {
        ui->edtCodigo->clear();
        ui->edtDescricao->clear();
        ui->edtValor->clear();
        ui->ckBonificacao->setChecked(false);
        marca(ui->rbPorcentagem, ui->rbValorNormal, -1);
        marca(ui->rbAdicionar, ui->rbDescontar, -1);
        return;
    }
    const Record r = cdsItens.current();
    ui->edtCodigo->setText(r.value(QStringLiteral("Codigo")).toString());
    ui->edtDescricao->setText(r.value(QStringLiteral("Descricao")).toString());
    // Trims the zeros after the comma: "12,5000" becomes "12,5" and "100,0000" becomes "100". The
    // zeros before the comma stay, because a match must reach the end of the text.
    ui->edtValor->setText(valorDe(r).format(4, false).remove(QRegularExpression(QStringLiteral(",?0+$"))));
    ui->ckBonificacao->setChecked(r.value(QStringLiteral("Bonificacao")).toInt() != 0);
    const QString tipoValor = r.value(QStringLiteral("TipoValor")).toString();
    marca(ui->rbPorcentagem, ui->rbValorNormal, tipoValor == QLatin1String("P") ? 0 : tipoValor == QLatin1String("N") ? 1 : -1);
    const QString tipoDesconto = r.value(QStringLiteral("TipoDesconto")).toString();
    marca(ui->rbAdicionar, ui->rbDescontar, tipoDesconto == QLatin1String("A") ? 0 : tipoDesconto == QLatin1String("D") ? 1 : -1);
}

void TfrmFolhaPagamentoCodigos::spdNovoClick()
{
    // Set before mostraDetalhe, which reads the mode to blank the fields instead of loading the
    // current row.
    m_modo = Modo::Inserindo;
    m_itemEditado = 0;
    mostraDetalhe();
    atualizaBotoes();
    mostraPagina(PaginaDetalhesFolhaPagamentoCodigos);
    ui->edtCodigo->setFocus();
}

void TfrmFolhaPagamentoCodigos::spdEditarClick()
{
    if (cdsItens.isEmpty() || itemCompartilhado())
        return;
    m_modo = Modo::Editando;
    // The key is kept from the start of the edit, so the save doesn't depend on the grid's current
    // row.
    m_itemEditado = cdsItens.value(QStringLiteral("FolhaPagamentoItemID")).toLongLong();
    mostraDetalhe();
    atualizaBotoes();
    mostraPagina(PaginaDetalhesFolhaPagamentoCodigos);
    ui->edtCodigo->setFocus();
}

// Returns true when nothing is left to save, and false when the edit is still open, after telling
// the user why. The tab guard, spdFecharClick and reject go on only when it is true.
bool TfrmFolhaPagamentoCodigos::spdSalvarClick()
{
    if (!editando())
        return true;
    auto recusa = [this](const QString& texto, QWidget* campo) {
        Mensagem::atencao(texto, this);
        mostraPagina(PaginaDetalhesFolhaPagamentoCodigos);
        campo->setFocus();
        return false;
    };
    folha::ItemFolhaDigitado digitado;
    digitado.Codigo = ui->edtCodigo->text();
    digitado.Descricao = ui->edtDescricao->text();
    digitado.TipoValor = ui->rbPorcentagem->isChecked() ? QStringLiteral("P") : ui->rbValorNormal->isChecked() ? QStringLiteral("N") : QString();
    digitado.TipoDesconto = ui->rbAdicionar->isChecked() ? QStringLiteral("A") : ui->rbDescontar->isChecked() ? QStringLiteral("D") : QString();
    digitado.Valor = ui->edtValor->text();
    digitado.Bonificacao = ui->ckBonificacao->isChecked();
    const auto verificado = folha::VerificaItemFolha(digitado);
    // The result holds either a refusal, naming the field to focus, or the checked item. A radio
    // pair gets the focus on its first button; a refusal for none of the four fields named below
    // goes to edtValor.
    if (const auto* r = std::get_if<folha::RecusaItemFolha>(&verificado)) {
        QWidget* campo = r->campo == folha::CampoItemFolha::Codigo         ? static_cast<QWidget*>(ui->edtCodigo)
                         : r->campo == folha::CampoItemFolha::Descricao    ? static_cast<QWidget*>(ui->edtDescricao)
                         : r->campo == folha::CampoItemFolha::TipoValor    ? static_cast<QWidget*>(ui->rbPorcentagem)
                         : r->campo == folha::CampoItemFolha::TipoDesconto ? static_cast<QWidget*>(ui->rbAdicionar)
                                                                           : static_cast<QWidget*>(ui->edtValor);
        if (!r->erro)
            return recusa(r->texto, campo);
        Mensagem::mostra(QStringLiteral("Aviso"), r->texto, Icone::Erro, this);
        mostraPagina(PaginaDetalhesFolhaPagamentoCodigos);
        campo->setFocus();
        return false;
    }
    const folha::ItemFolha& item = std::get<folha::ItemFolha>(verificado);
    // Taken from the checked item rather than the edit box, so carregaLista looks for the text
    // that was handed to SalvaItemFolha.
    const QString descricao = item.Descricao;
    try {
        // Key 0 stands for a new item. On an exception m_modo is unchanged, so the edit stays open
        // with its typed values.
        folha::SalvaItemFolha(dm->sqlConnMSSQL(), dm->EmpresaID, m_modo == Modo::Inserindo ? 0 : m_itemEditado, item);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    // Must come before carregaLista, which ends by setting the buttons from m_modo.
    m_modo = Modo::Navegando;
    carregaLista(descricao);
    return true;
}

// Drops the edit without asking. The typed text stays in the fields until mostraDetalhe next fills
// them.
void TfrmFolhaPagamentoCodigos::spdCancelarClick()
{
    m_modo = Modo::Navegando;
    atualizaBotoes();
    mostraPagina(PaginaListagemFolhaPagamentoCodigos);
}

void TfrmFolhaPagamentoCodigos::spdExcluirClick()
{
    if (cdsItens.isEmpty() || editando() || itemCompartilhado())
        return;
    const qint64 id = cdsItens.value(QStringLiteral("FolhaPagamentoItemID")).toLongLong();
    const QString descricao = cdsItens.value(QStringLiteral("Descricao")).toString();
    try {
        auto& db = dm->sqlConnMSSQL();
        // Use is checked before the question, so the user isn't asked to confirm a deletion that
        // would be refused.
        if (folha::UsosItemFolha(db, id) > 0) {
            Mensagem::atencao(QStringLiteral("O item \"%1\" já foi usado. Não é possível excluír.").arg(descricao), this);
            return;
        }
        if (!Mensagem::pergunta(QStringLiteral("Confirma exclusão?"), this))
            return;
        folha::ExcluiItemFolha(db, dm->EmpresaID, id);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    carregaLista();
    mostraPagina(PaginaListagemFolhaPagamentoCodigos);
}

void TfrmFolhaPagamentoCodigos::spdFecharClick()
{
    if (editando() && !spdSalvarClick())
        return;
    accept();
}

void TfrmFolhaPagamentoCodigos::reject()
{
    // Esc and the close box close like "Fechar".
    if (editando() && !spdSalvarClick())
        return;
    // The dialog result is Rejected even when an edit was just saved, so it doesn't tell a caller
    // that nothing changed.
    QDialog::reject();
}

void TfrmFolhaPagamentoCodigos::grdItensDblClick()
{
    // An open edit blocks the pick, because the accept below would close the dialog without saving
    // it.
    if (!m_modoPesquisa || cdsItens.isEmpty() || editando())
        return;
    const Record r = cdsItens.current();
    const QString descricao = r.value(QStringLiteral("Descricao")).toString();
    if (!Mensagem::pergunta(QStringLiteral("Confirma seleção de \"%1\"?").arg(descricao), this))
        return;
    folha::LinhaFolha linha = folha::linhaDeLancamento(r.value(QStringLiteral("Codigo")).toInt(), descricao,
                                                       r.value(QStringLiteral("TipoValor")).toString(),
                                                       r.value(QStringLiteral("TipoDesconto")).toString(), valorDe(r),
                                                       r.value(QStringLiteral("Bonificacao")).toInt() != 0);
    // Set apart because linhaDeLancamento isn't given the key; it ties the line to its catalogue
    // item.
    linha.FolhaPagamentoItemID = r.value(QStringLiteral("FolhaPagamentoItemID")).toLongLong();
    try {
        // Abort ends quietly and leaves the dialog open for another pick; other exceptions are
        // shown first.
        m_insere(linha);
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    Mensagem::atencao(QStringLiteral("Lançamento adicionado com sucesso."), this);
    accept();
}
