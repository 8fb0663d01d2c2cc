/*
 * Shows four readings of the analysis currently selected in an employee record. The window listens
 * to the record's analysis data set and calls Atualiza on each change of row or reset, which
 * refills the labels. It does not own the record and drops its pointer when the data set is
 * destroyed.
 */
#include "ufrmHistoricoAprResumoDetalhado.h"

#include "ui_ufrmHistoricoAprResumoDetalhado.h"

#include "core/colaborador/uColaboradores.h"
#include "platform/db/DataSet.h"

TfrmHistoricoAprResumoDetalhado* frmHistoricoAprResumoDetalhado = nullptr;

TfrmHistoricoAprResumoDetalhado::TfrmHistoricoAprResumoDetalhado(QWidget* AOwner, IColaboradores* Ficha)
    : QDialog(AOwner), m_ficha(Ficha), ui(std::make_unique<Ui::TfrmHistoricoAprResumoDetalhado>())
{
    ui->setupUi(this);
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::close);
    if (m_ficha) {
        const platform::db::DataSet* analises = &m_ficha->AnalisesPerfil();
        connect(analises, &platform::db::DataSet::currentChanged, this, [this] { Atualiza(); });
        connect(analises, &platform::db::DataSet::resetDone, this, [this] { Atualiza(); });
        // The record may close first: the window then keeps what it showed.
        connect(analises, &QObject::destroyed, this, [this] { m_ficha = nullptr; });
    }
    // The signals report later changes only, so the first fill is done here.
    Atualiza();
}

TfrmHistoricoAprResumoDetalhado::~TfrmHistoricoAprResumoDetalhado() = default;

void TfrmHistoricoAprResumoDetalhado::Atualiza()
{
    const platform::db::DataSet* ds = m_ficha ? &m_ficha->AnalisesPerfil() : nullptr;
    const bool linha = ds && ds->isOpen() && !ds->isEmpty();
    for (QLabel* rotulo : {ui->calcEnergia, ui->calcMoral, ui->calcAproveitamento, ui->calcDecisao}) {
        // The label's object name is also the field name; renaming a label in the form leaves it
        // blank unless the field follows.
        const QString campo = rotulo->objectName();
        rotulo->setText(linha && ds->hasField(campo) ? ds->value(campo).toString() : QString());
    }
}
