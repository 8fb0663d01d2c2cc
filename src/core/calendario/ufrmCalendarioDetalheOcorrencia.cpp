/*
 * Fills the occurrence dialog once, in its constructor: widget pointers are taken from the form,
 * the record is read by its id within the session's company, and its values go into the labels.
 * Without a session or a record it throws, so no empty dialog appears. Nothing is written back.
 */
#include "core/calendario/ufrmCalendarioDetalheOcorrencia.h"

#include "ui_ufrmCalendarioDetalheOcorrencia.h"

#include "core/Utils.h"
#include "core/calendario/uEventosCalendario.h"
#include "core/calendario/uFotoCalendario.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/Database.h"

#include <QSqlRecord>

using platform::db::Database;

TfrmCalendarioDetalheOcorrencia::TfrmCalendarioDetalheOcorrencia(QWidget* AOwner, qint64 OcorrenciaID)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmCalendarioDetalheOcorrencia>())
{
    ui->setupUi(this);
    lblTitulo = ui->lblTitulo;
    lblNome = ui->lblNome;
    lblTipo = ui->lblTipo;
    lblData = ui->lblData;
    lblResponsavel = ui->lblResponsavel;
    imgValidado = ui->imgValidado;
    imgAviseMe = ui->imgAviseMe;
    pnAviso = ui->pnAviso;
    lblEmailAviso = ui->lblEmailAviso;
    lblDataAviso = ui->lblDataAviso;
    memObs = ui->memObs;
    imgFoto = ui->imgFoto;
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::close);
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblTitulo->setFont(f);

    if (!dm)
        throw platform::Error(QStringLiteral("Nenhuma empresa conectada."));
    const std::optional<DetalheOcorrencia> d = LeDetalheOcorrencia(dm->sqlConnMSSQL(), dm->EmpresaID, OcorrenciaID);
    if (!d)
        throw platform::Error(QStringLiteral("A ocorrência não foi encontrada: ela pode ter sido excluída por outro usuário."));
    lblTitulo->setText(d->Ocorrencia);
    lblNome->setText(d->Nome);
    MostraFotoCalendario(imgFoto, d->Foto);
    lblTipo->setText(d->Tipo);
    lblData->setText(DataParaTexto(d->DataOcorrencia));
    // The flags stay in public members, so they can be read without going by the pictures drawn
    // from them.
    Validado = d->Validado;
    AviseMe = d->AviseMe;
    imgValidado->setPixmap(CaixaSimNao(Validado));
    imgAviseMe->setPixmap(CaixaSimNao(AviseMe));
    // Only the panel's visibility follows the flag; its two labels below are filled either way.
    pnAviso->setVisible(AviseMe);
    lblEmailAviso->setText(d->EmailAviso);
    lblDataAviso->setText(DataParaTexto(d->DataAviso));
    memObs->setPlainText(d->Obs);
    // The responsible user is optional: without one the label keeps the text the form gave it.
    if (d->Responsavel)
        lblResponsavel->setText(*d->Responsavel);
}

// The Ui type is complete only here, and the unique_ptr needs that to delete it.
TfrmCalendarioDetalheOcorrencia::~TfrmCalendarioDetalheOcorrencia() = default;
