#pragma once
// "Resumo Detalhado": a small modeless window with the four situational readings (energy,
// morale, use of potential, decision style) of the analysis selected in the employee
// record; it follows the record's selection while open. "&Fechar" closes it.
#include "platform/GlobalInstance.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmHistoricoAprResumoDetalhado;
}
class IColaboradores;

class TfrmHistoricoAprResumoDetalhado;
extern TfrmHistoricoAprResumoDetalhado* frmHistoricoAprResumoDetalhado;

class TfrmHistoricoAprResumoDetalhado : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmHistoricoAprResumoDetalhado> m_global{frmHistoricoAprResumoDetalhado, this};

public:
    // Ficha: the employee record whose analyses are shown.
    TfrmHistoricoAprResumoDetalhado(QWidget* AOwner, IColaboradores* Ficha);
    ~TfrmHistoricoAprResumoDetalhado() override;

    // Shows the readings of the record's current analysis.
    void Atualiza();

private:
    IColaboradores* m_ficha;
    std::unique_ptr<Ui::TfrmHistoricoAprResumoDetalhado> ui;
};
