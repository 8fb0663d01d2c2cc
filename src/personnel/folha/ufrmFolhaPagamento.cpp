/*
 * Drives the payslip editor around one open payslip held in m_aberta, which the constructor gets
 * from the data module. Adding, deleting and refreshing lines hand m_aberta to that module, and
 * mostraLinhas() then rebuilds the grid and the totals from it, so the grid is never read back as
 * data except for the key and description of the row to delete. Termination costs and the
 * description stay in their widgets until leCustos() copies them into m_aberta just before saving.
 * m_podeFechar starts false and holds the window open until a save or a cancel has gone through.
 */
#include "personnel/folha/ufrmFolhaPagamento.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "personnel/folha/ufrmFolhaPagamentoCodigos.h"
#include "personnel/folha/ufrmFolhaPagamentoLivre.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"
#include "ui_ufrmFolhaPagamento.h"

#include <QCloseEvent>
#include <QRegularExpression>

using folha::LinhaFolha;
using platform::Money;
using platform::db::FieldType;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmFolhaPagamento* frmFolhaPagamento = nullptr;

namespace {

// The text a termination cost was shown with, kept on its editor.
const char* const kTextoMostrado = "kvTextoMostrado";

QString moedaFolhaPagamento(Money valor)
{
    return QStringLiteral("R$ ") + valor.format(2);
}

// A plain number with the decimals it has: 0,08; 0,025; 30; 7,5.
QString numero(Money valor)
{
    // The four fixed decimals guarantee a comma, which stops the zero stripping before it reaches
    // the integer part: "30,0000" becomes "30," and then "30", and "0,0250" becomes "0,025".
    // Formatted without decimals, 30 would be cut to 3.
    QString t = valor.format(4, false);
    t.remove(QRegularExpression(QStringLiteral("0+$")));
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return t;
}

} // namespace

// Builds the grid and the actions first and opens the payslip last, because mostraFolha() needs
// both the dataset fields and m_aberta. Exceptions are not caught here, so a failure to open or
// create leaves the constructor and no form exists.
TfrmFolhaPagamento::TfrmFolhaPagamento(QWidget* owner, qint64 FolhaPagamentoID, int ColaboradorID, const QDate& MesReferencia)
    : QDialog(owner), cdsLinhas(this), ui(std::make_unique<Ui::TfrmFolhaPagamento>())
{
    platform::ui::CursorGuard ampulheta;
    ui->setupUi(this);
    cdsLinhas.setObjectName(QStringLiteral("cdsLinhas"));
    cdsLinhas.addField(QStringLiteral("FolhaPagamentoDetalheID"), FieldType::Integer).visible = false;
    cdsLinhas.addField(QStringLiteral("Codigo"), FieldType::Integer).label = QStringLiteral("Código");
    cdsLinhas.addField(QStringLiteral("Descricao"), FieldType::String).label = QStringLiteral("Descrição");
    // The figures are formatted here (plain reference, two-decimal amounts) and read as numbers.
    const std::pair<const char*, const char*> figuras[] = {
        {"ValorReferencia", "Referência"}, {"Vencimento", "Vencimentos"}, {"Desconto", "Descontos"}};
    for (const auto& [campo, titulo] : figuras) {
        platform::db::Field& figura = cdsLinhas.addField(QString::fromLatin1(campo), FieldType::String);
        // The titles carry accents and need UTF-8 decoding; the field names are plain ASCII, so
        // Latin-1 is enough for them.
        figura.label = QString::fromUtf8(titulo);
        figura.alignRight = true;
    }
    cdsLinhas.createDataSet();
    ui->grdLinhas->setDataSet(&cdsLinhas);
    ui->grdLinhas->setTitleSort(false);

    platform::ui::showAction(ui->btnNovo, ui->actNovo);
    platform::ui::showAction(ui->btnNovoLivre, ui->actNovoLivre);
    platform::ui::showAction(ui->btnExcluir, ui->dsExcluir);
    platform::ui::showAction(ui->btnSalvar, ui->actSalvar);
    platform::ui::showAction(ui->btnCancelar, ui->actCancelar);
    connect(ui->actNovo, &QAction::triggered, this, &TfrmFolhaPagamento::actNovoClick);
    connect(ui->actNovoLivre, &QAction::triggered, this, &TfrmFolhaPagamento::actNovoLivreClick);
    connect(ui->dsExcluir, &QAction::triggered, this, &TfrmFolhaPagamento::dsExcluirClick);
    connect(ui->actSalvar, &QAction::triggered, this, &TfrmFolhaPagamento::actSalvarClick);
    connect(ui->actCancelar, &QAction::triggered, this, &TfrmFolhaPagamento::actCancelarClick);
    // clicked fires for the user's clicks only, not for setChecked(), so filling the form does not
    // write back into m_aberta through this handler.
    connect(ui->dbckDemissao, &QCheckBox::clicked, this, [this](bool marcado) {
        m_aberta.folha.Demissao = marcado;
        dbckDemissaoClick();
    });

    if (FolhaPagamentoID > 0)
        m_aberta = modulo().abreFolha(FolhaPagamentoID, MesReferencia);
    else
        m_aberta = modulo().criaFolha(ColaboradorID, MesReferencia);
    mostraFolha();
}

TfrmFolhaPagamento::~TfrmFolhaPagamento()
{
    // Deletes the child widgets while the members are still alive, so the grid goes before the
    // dataset it shows. cdsLinhas is spared because it is a member and is destroyed with the
    // object; deleting it here too would destroy it twice.
    platform::ui::deleteChildrenExcept(this, {&cdsLinhas});
}

TdmFolhaPagamento& TfrmFolhaPagamento::modulo() const
{
    if (!dmFolhaPagamento)
        throw platform::Error(QStringLiteral("Módulo da folha de pagamento não criado."));
    return *dmFolhaPagamento;
}

// Fills the whole form from m_aberta, overwriting the cost editors and the description, so it
// suits a payslip just opened. After a change to the lines, mostraLinhas() alone is used and what
// the user has typed in those fields survives.
void TfrmFolhaPagamento::mostraFolha()
{
    const DadosFolha& f = m_aberta.folha;
    const folha::CabecalhoFolha cabecalho = folha::LeCabecalhoFolha(dm->sqlConnMSSQL(), dm->EmpresaID, f);
    ui->dbtNome->setText(cabecalho.Nome);
    ui->dbtCargo->setText(cabecalho.Cargo);
    ui->dbtAdmissao->setText(DataParaTexto(cabecalho.Admissao));
    // A payslip without a valid reference date shows the month it was opened for.
    const QDate referencia = f.Referencia.isValid() ? f.Referencia : m_aberta.MesReferencia;
    ui->dbtReferencia->setText(RetornaNomeMes(referencia.month()) + QLatin1Char('/') + QString::number(referencia.year()));
    ui->dbckDemissao->setChecked(f.Demissao);
    const std::pair<QLineEdit*, Money> custos[] = {{ui->edtAvisoPrevio, f.AvisoPrevio},
                                                   {ui->edtMultaFGTS, f.MultaFGTS},
                                                   {ui->edtFeriasProporcional, f.FeriasProporcional},
                                                   {ui->edtDecimoTerceiroProporcional, f.DecimoTerceiroProporcional},
                                                   {ui->edtMulta, f.Multa},
                                                   {ui->edtOutrosEncargos, f.OutrosEncargos}};
    for (const auto& [edit, valor] : custos) {
        edit->setText(valor.format(2));
        // The text is read back from the editor, so leCustos() later compares like with like when
        // it looks for costs the user changed.
        edit->setProperty(kTextoMostrado, edit->text());
    }
    ui->edtDescricao->setPlainText(f.Descricao);
    dbckDemissaoClick();
    mostraLinhas();
}

void TfrmFolhaPagamento::mostraLinhas()
{
    // The position has to be taken before close(), since the rows are rebuilt from nothing.
    const int linhaAtual = cdsLinhas.recNo();
    cdsLinhas.close();
    cdsLinhas.createDataSet();
    for (const LinhaFolha& l : m_aberta.linhas) {
        cdsLinhas.append();
        cdsLinhas.setValue(QStringLiteral("FolhaPagamentoDetalheID"), l.FolhaPagamentoDetalheID);
        cdsLinhas.setValue(QStringLiteral("Codigo"), l.Codigo);
        cdsLinhas.setValue(QStringLiteral("Descricao"), l.Descricao);
        cdsLinhas.setValue(QStringLiteral("ValorReferencia"), numero(l.ValorReferencia));
        cdsLinhas.setValue(QStringLiteral("Vencimento"), l.Vencimento.format(2));
        cdsLinhas.setValue(QStringLiteral("Desconto"), l.Desconto.format(2));
        cdsLinhas.post();
    }
    cdsLinhas.mergeChangeLog();
    // Keeps the cursor near where it was: after deleting row 5 of 5, clamp(5, 1, 4) lands on row
    // 4. The empty check is required, because std::clamp is undefined when the upper bound 0 is
    // below the lower bound 1.
    if (!cdsLinhas.isEmpty())
        cdsLinhas.moveTo(std::clamp(linhaAtual, 1, cdsLinhas.recordCount()));
    ui->grdLinhas->adjustColumnWidths();

    // The totals are shown as they stand in Figuras; nothing is summed here, so they are only as
    // current as the last module call that updated m_aberta.
    const DadosFolha& f = m_aberta.folha;
    ui->dbtSalarioBase->setText(moedaFolhaPagamento(f.SalarioBase));
    ui->dbtBaseINSS->setText(moedaFolhaPagamento(f.Figuras.BaseINSS));
    ui->dbtBaseFGTS->setText(moedaFolhaPagamento(f.Figuras.BaseFGTS));
    ui->dbtFGTS->setText(moedaFolhaPagamento(f.Figuras.FGTS));
    ui->dbtBaseIRRF->setText(moedaFolhaPagamento(f.Figuras.BaseIRRF));
    ui->dbtFaixaIRRF->setText(numero(f.Figuras.FaixaIRRF));
    ui->dbtTotalVencimentos->setText(moedaFolhaPagamento(f.Figuras.TotalVencimento));
    ui->dbtTotalDescontos->setText(moedaFolhaPagamento(f.Figuras.TotalDesconto));
    ui->dbtValorLiquido->setText(moedaFolhaPagamento(f.Figuras.SalarioLiquido));
}

// Sets the model and the layout explicitly, since setChecked() does not emit clicked and the
// checkbox handler will not run.
void TfrmFolhaPagamento::DefineDemissao(bool demissao)
{
    m_aberta.folha.Demissao = demissao;
    ui->dbckDemissao->setChecked(demissao);
    dbckDemissaoClick();
}

// Only adjusts the layout to the checkbox: the window is 100 pixels taller while the termination
// panel shows, and its width is kept. Storing the flag is left to the callers.
void TfrmFolhaPagamento::dbckDemissaoClick()
{
    const bool marcado = ui->dbckDemissao->isChecked();
    ui->pnlDemissao->setVisible(marcado);
    resize(width(), marcado ? 755 : 655);
}

// Applies the panel and the height again each time the window becomes active, for instance on
// return from one of the line dialogs.
void TfrmFolhaPagamento::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        dbckDemissaoClick();
}

// Redraws even when the module call fails, so the grid always reflects what m_aberta holds by
// then. An Abort passes without a message.
void TfrmFolhaPagamento::atualizaFolha()
{
    try {
        modulo().atualizaFolha(m_aberta);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    mostraLinhas();
}

// Runs as the callback of the two line dialogs while they are open. Errors are not caught here and
// go back to the dialog that made the call.
void TfrmFolhaPagamento::insereLinha(const LinhaFolha& linha)
{
    modulo().insereLancamento(m_aberta, linha);
}

void TfrmFolhaPagamento::actNovoClick()
{
    {
        TfrmFolhaPagamentoCodigos lista(this, true, m_aberta.folha.FolhaPagamentoID,
                                        [this](const LinhaFolha& l) { insereLinha(l); });
        lista.exec();
    }
    atualizaFolha();
}

void TfrmFolhaPagamento::actNovoLivreClick()
{
    {
        TfrmFolhaPagamentoLivre livre(this, m_aberta.folha.FolhaPagamentoID, [this](const LinhaFolha& l) { insereLinha(l); });
        livre.exec();
    }
    atualizaFolha();
}

void TfrmFolhaPagamento::dsExcluirClick()
{
    if (cdsLinhas.isEmpty())
        return;
    // Key and description are taken from the current row before the question, so the line deleted
    // is the one named to the user.
    const qint64 linha = cdsLinhas.value(QStringLiteral("FolhaPagamentoDetalheID")).toLongLong();
    const QString descricao = cdsLinhas.value(QStringLiteral("Descricao")).toString();
    if (!Mensagem::pergunta(QStringLiteral("Confirma exclusão do lançamento \"%1\"?").arg(descricao), this))
        return;
    try {
        modulo().excluiLancamento(m_aberta, linha);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    mostraLinhas();
}

// Copies the editors into m_aberta and returns false at the first cost that is not a number, with
// the focus on it, so the caller must not save. Untouched costs are skipped because only two
// decimals are shown: a stored 123,4567 parsed back from its text would lose the rest.
bool TfrmFolhaPagamento::leCustos()
{
    DadosFolha& f = m_aberta.folha;
    const std::pair<QLineEdit*, Money*> custos[] = {{ui->edtAvisoPrevio, &f.AvisoPrevio},
                                                    {ui->edtMultaFGTS, &f.MultaFGTS},
                                                    {ui->edtFeriasProporcional, &f.FeriasProporcional},
                                                    {ui->edtDecimoTerceiroProporcional, &f.DecimoTerceiroProporcional},
                                                    {ui->edtMulta, &f.Multa},
                                                    {ui->edtOutrosEncargos, &f.OutrosEncargos}};
    for (const auto& [edit, destino] : custos) {
        // A cost shown and left as it was keeps its stored value (the text shows cents).
        if (edit->text() == edit->property(kTextoMostrado).toString())
            continue;
        const QString texto = edit->text().trimmed();
        // An emptied field means zero rather than an error.
        const std::optional<Money> valor = texto.isEmpty() ? std::optional<Money>(Money()) : Money::parse(texto);
        if (!valor) {
            Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("'%1' não é um valor numérico válido.").arg(texto),
                             Icone::Erro, this);
            edit->setFocus();
            return false;
        }
        *destino = *valor;
    }
    f.Descricao = ui->edtDescricao->toPlainText();
    f.Demissao = ui->dbckDemissao->isChecked();
    return true;
}

// Asks, reads the editors, then saves. A refusal, a bad cost or a failed save returns with the
// window open and the typed text in place, so the user can try again.
void TfrmFolhaPagamento::actSalvarClick()
{
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja salvar?"), this))
        return;
    if (!leCustos())
        return;
    try {
        modulo().salvaFolha(m_aberta);
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    // Set before accept() so that closeEvent() and reject() no longer hold the window.
    m_podeFechar = true;
    accept();
}

// A payslip already validated closes without a question and is not cancelled in the module;
// unsaved costs and description are simply dropped. Any other is cancelled there first, and if
// that fails the window stays open.
void TfrmFolhaPagamento::actCancelarClick()
{
    if (!m_aberta.folha.Validado) {
        if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja cancelar?"), this))
            return;
        try {
            modulo().cancelaFolha(m_aberta);
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
            return;
        }
    }
    m_podeFechar = true;
    // Calls the base class directly, past the override that leads back to this method.
    QDialog::reject();
}

// Until the flag is set, the window's close button does nothing, not even ask.
void TfrmFolhaPagamento::closeEvent(QCloseEvent* event)
{
    // Only Salvar and Cancelar close the editor.
    if (!m_podeFechar)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TfrmFolhaPagamento::reject()
{
    // Esc is the user's Cancelar: the same question for a new payslip, nothing lost unasked.
    if (m_podeFechar)
        QDialog::reject();
    else
        actCancelarClick();
}
