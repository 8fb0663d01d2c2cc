/*
 * Shows one loan instalment, read once while the dialog is constructed and then only displayed.
 * The instalment is looked up by its id together with the session's company, and a failed lookup
 * throws before any of its data reaches the labels.
 */
#include "core/calendario/ufrmCalendarioDetalhesEmprestimo.h"

#include "ui_ufrmCalendarioDetalhesEmprestimo.h"

#include "core/Utils.h"
#include "core/calendario/uEventosCalendario.h"
#include "core/calendario/uFotoCalendario.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/db/Database.h"

#include <QSqlRecord>

using platform::db::Database;

// vDataControle is const, so it can be set only in the initializer list.
TfrmCalendarioDetalhesEmprestimo::TfrmCalendarioDetalhesEmprestimo(QWidget* AOwner, qint64 EmprestimoParcelaID,
                                                                   const QDate& DataControle)
    : QDialog(AOwner), vDataControle(DataControle), ui(std::make_unique<Ui::TfrmCalendarioDetalhesEmprestimo>())
{
    ui->setupUi(this);
    lblTitulo = ui->lblTitulo;
    lblNome = ui->lblNome;
    lblDescricao = ui->lblDescricao;
    lblValor = ui->lblValor;
    lblPagoDia = ui->lblPagoDia;
    memObs = ui->memObs;
    imgFoto = ui->imgFoto;
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::close);
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblTitulo->setFont(f);

    // The read below dereferences dm, so a missing session has to stop here.
    if (!dm)
        throw platform::Error(QStringLiteral("Nenhuma empresa conectada."));
    const std::optional<DetalheParcelaEmprestimo> d =
        LeDetalheParcelaEmprestimo(dm->sqlConnMSSQL(), dm->EmpresaID, EmprestimoParcelaID);
    if (!d)
        throw platform::Error(QStringLiteral("A parcela não foi encontrada: ela pode ter sido excluída por outro usuário."));
    lblNome->setText(d->Nome);
    MostraFotoCalendario(imgFoto, d->Foto);
    lblTitulo->setText(d->Titulo);
    lblDescricao->setText(d->Descricao);
    lblValor->setText(QStringLiteral("R$ ") + d->Valor.format());
    // An invalid payment date is what marks the instalment as unpaid; there is no separate flag,
    // so the sentence stands in for the date.
    lblPagoDia->setText(d->DataPagamento.isValid() ? RetornaDataPorExtenso(d->DataPagamento) : QStringLiteral("Ainda não foi pago."));
    memObs->setPlainText(d->Obs);
}

// Kept out of the header, where the Ui type is incomplete and the unique_ptr could not delete it.
TfrmCalendarioDetalhesEmprestimo::~TfrmCalendarioDetalhesEmprestimo() = default;
