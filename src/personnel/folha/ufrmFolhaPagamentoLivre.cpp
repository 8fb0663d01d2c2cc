/*
 * Builds one payslip line from typed fields and passes it to m_insere, which is the caller's
 * function or a default that opens the payslip through dmFolhaPagamento. The handler checks the
 * input, asks for confirmation, inserts and then closes; a refusal or failure along the way leaves
 * the dialog open with what was typed.
 */
#include "personnel/folha/ufrmFolhaPagamentoLivre.h"

#include "personnel/folha/udmFolhaPagamento.h"
#include "platform/Error.h"
#include "platform/ui/Mensagem.h"
#include "ui_ufrmFolhaPagamentoLivre.h"

#include <QRegularExpressionValidator>

using platform::Money;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmFolhaPagamentoLivre* frmFolhaPagamentoLivre = nullptr;

TfrmFolhaPagamentoLivre::TfrmFolhaPagamentoLivre(QWidget* owner, qint64 FolhaPagamentoID, Insercao insere)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmFolhaPagamentoLivre>()), m_folhaPagamentoID(FolhaPagamentoID),
      m_insere(std::move(insere))
{
    ui->setupUi(this);
    // Nine digits keep the code within a 32-bit int, so toInt can't overflow. Empty text passes
    // the validator and is refused in btnAdicionarClick.
    ui->edtCodigo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), ui->edtCodigo));
    // The default looks at dmFolhaPagamento only when a line is inserted; a missing module becomes
    // an exception that btnAdicionarClick shows.
    if (!m_insere)
        m_insere = [this](const folha::LinhaFolha& linha) {
            if (!dmFolhaPagamento)
                throw platform::Error(QStringLiteral("Módulo da folha de pagamento não criado."));
            FolhaAberta aberta = dmFolhaPagamento->abreFolha(m_folhaPagamentoID, {});
            dmFolhaPagamento->insereLancamento(aberta, linha);
        };
    connect(ui->btnAdicionar, &QPushButton::clicked, this, &TfrmFolhaPagamentoLivre::btnAdicionarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because unique_ptr needs the full Ui type to delete it, and the header only
// declares that type.
TfrmFolhaPagamentoLivre::~TfrmFolhaPagamentoLivre() = default;

void TfrmFolhaPagamentoLivre::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui->edtCodigo->setFocus();
}

void TfrmFolhaPagamentoLivre::btnAdicionarClick()
{
    const QString textoValor = ui->edtValorReferencia->text().trimmed();
    std::optional<Money> valor;
    // A malformed number is reported first, ahead of any missing field. An empty one leaves valor
    // unset and is reported last, after the other fields.
    if (!textoValor.isEmpty()) {
        valor = Money::parse(textoValor);
        if (!valor) {
            Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("'%1' não é um valor numérico válido.").arg(textoValor),
                             Icone::Erro, this);
            ui->edtValorReferencia->setFocus();
            return;
        }
    }
    auto falta = [this](const QString& texto, QWidget* campo) {
        Mensagem::atencao(texto, this);
        campo->setFocus();
    };
    if (ui->edtCodigo->text().trimmed().isEmpty())
        return falta(QStringLiteral("Necessário informar uma Código de Referência."), ui->edtCodigo);
    if (ui->edtDescricao->text().trimmed().isEmpty())
        return falta(QStringLiteral("Necessário informar uma Descrição."), ui->edtDescricao);
    if (!ui->rbPorcentagem->isChecked() && !ui->rbValorNormal->isChecked())
        return falta(QStringLiteral("Necessário informar um Tipo de Valor."), ui->rbPorcentagem);
    if (!ui->rbAdicionar->isChecked() && !ui->rbDescontar->isChecked())
        return falta(QStringLiteral("Necessário informar um Tipo de Desconto."), ui->rbAdicionar);
    if (!valor)
        return falta(QStringLiteral("Necessário informar um Valor."), ui->edtValorReferencia);
    if (!Mensagem::pergunta(QStringLiteral("Confirma lançamento?"), this))
        return;

    // The checks above guarantee that valor is set and that one button of each pair is checked, so
    // testing one of them is enough.
    const folha::LinhaFolha linha = folha::linhaDeLancamento(
        ui->edtCodigo->text().toInt(), ui->edtDescricao->text().trimmed(),
        ui->rbPorcentagem->isChecked() ? QStringLiteral("P") : QStringLiteral("N"),
        ui->rbDescontar->isChecked() ? QStringLiteral("D") : QStringLiteral("A"), *valor, ui->ckBonificacao->isChecked());
    try {
        // Abort ends the attempt without a message; other exceptions are shown with their detail.
        m_insere(linha);
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        Mensagem::mostra(QStringLiteral("Aviso"),
                         QStringLiteral("Erro ao inserir lançamento.\r\rDetalhe: ") + platform::errorText(e), Icone::Erro,
                         this, platform::errorDetail(e));
        return;
    }
    Mensagem::atencao(QStringLiteral("Lançamento adicionado com sucesso."), this);
    accept();
}
