/*
 * Asks for an instalment amount, a count, a first date and an optional down payment, and turns
 * them into one list of dates and amounts. Aplicar has the typed texts checked by VerificaSerie,
 * puts the down payment first, adds the monthly dates from VencimentosMensais and hands the list
 * to the loan form through frmGestaoEmprestimo. The saving is done there, and Aplicar closes the
 * dialog only when insereSerie returns true.
 */
#include "personnel/emprestimos/ufrmEmprestimoConfigParcelas.h"

#include "personnel/emprestimos/Emprestimos.h"
#include "personnel/emprestimos/ufrmGestaoEmprestimo.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Mensagem.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using platform::ui::Mensagem;

namespace {
// Takes up to nine digits and no sign or decimal comma, so amounts typed here are whole. Nine
// digits also keep the count within an int, at most 999999999. An empty field is possible and is
// left for VerificaSerie to judge.
QLineEdit* campoDigitos(QWidget* dono, const char* nome)
{
    auto* e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), e));
    return e;
}

// Starts at the day given by the platform clock and shows the long Brazilian date whatever the
// system's locale.
QDateEdit* campoData(QWidget* dono, const char* nome)
{
    auto* d = new QDateEdit(platform::sys::Clock::today(), dono);
    d->setObjectName(QString::fromLatin1(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QLocale(QLocale::Portuguese, QLocale::Brazil).dateFormat(QLocale::LongFormat));
    d->setMinimumWidth(260);
    return d;
}
} // namespace

TfrmEmprestimoConfigParcelas::TfrmEmprestimoConfigParcelas(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmEmprestimoConfigParcelas"));
    setWindowTitle(QStringLiteral("Configuração de Parcelas"));
    auto* lay = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    edtValorParcela = campoDigitos(this, "edtValorParcela");
    edtQtdParcelas = campoDigitos(this, "edtQtdParcelas");
    edtQtdParcelas->setText(QStringLiteral("10"));
    dtpInicio = campoData(this, "dtpInicio");
    campos->addRow(QStringLiteral("Valor da Parcela:"), edtValorParcela);
    campos->addRow(QStringLiteral("Qtd. Parcelas:"), edtQtdParcelas);
    campos->addRow(QStringLiteral("Iniciar em:"), dtpInicio);
    lay->addLayout(campos);
    ckEntrada = new QCheckBox(QStringLiteral("Considerar Valor de Entrada?"), this);
    ckEntrada->setObjectName(QStringLiteral("ckEntrada"));
    lay->addWidget(ckEntrada);
    grpEntrada = new QGroupBox(QStringLiteral("Entrada:"), this);
    grpEntrada->setObjectName(QStringLiteral("grpEntrada"));
    auto* camposEntrada = new QFormLayout(grpEntrada);
    dtpEntrada = campoData(grpEntrada, "dtpEntrada");
    edtValorEntrada = campoDigitos(grpEntrada, "edtValorEntrada");
    camposEntrada->addRow(QStringLiteral("Data da Entrada:"), dtpEntrada);
    camposEntrada->addRow(QStringLiteral("Valor da Entrada:"), edtValorEntrada);
    // Matches ckEntrada, which starts unchecked. The toggled signal comes only with a change, so
    // the first state has to be set by hand.
    grpEntrada->setEnabled(false);
    lay->addWidget(grpEntrada);
    connect(ckEntrada, &QCheckBox::toggled, grpEntrada, &QWidget::setEnabled);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* btnAplicar = new QPushButton(QStringLiteral("&Aplicar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    auto* btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter could
    // press Cancelar.
    btnCancelar->setAutoDefault(false);
    botoes->addWidget(btnAplicar);
    botoes->addWidget(btnCancelar);
    lay->addLayout(botoes);
    connect(btnAplicar, &QPushButton::clicked, this, &TfrmEmprestimoConfigParcelas::btnAplicarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmEmprestimoConfigParcelas::btnAplicarClick()
{
    // An empty result means the texts passed. Otherwise the focus goes to the refused field, and
    // any campo other than the two tested here leads to the quantity.
    if (const auto r = emprestimo::VerificaSerie(ckEntrada->isChecked(), edtValorEntrada->text(), edtValorParcela->text(),
                                                 edtQtdParcelas->text())) {
        Mensagem::atencao(r->texto, this);
        QLineEdit* campo = r->campo == emprestimo::CampoSerie::ValorEntrada   ? edtValorEntrada
                           : r->campo == emprestimo::CampoSerie::ValorParcela ? edtValorParcela
                                                                              : edtQtdParcelas;
        campo->setFocus();
        return;
    }
    if (!frmGestaoEmprestimo)
        return;
    // The down payment and the monthly instalments go to the loan form as one series,
    // written whole or not at all.
    QList<QPair<QDate, QString>> serie;
    // With a down payment of 500 and three instalments of 200, the list holds four entries, the
    // 500 first.
    if (ckEntrada->isChecked())
        serie.append({dtpEntrada->date(), edtValorEntrada->text()});
    for (const QDate& vencimento : VencimentosMensais(dtpInicio->date(), edtQtdParcelas->text().toInt()))
        serie.append({vencimento, edtValorParcela->text()});
    // False covers a refusal, a failed write and a cancelled progress window alike. The dialog
    // stays open with its values, so they can be changed and applied again.
    if (!frmGestaoEmprestimo->insereSerie(serie, this))
        return;
    accept();
}
