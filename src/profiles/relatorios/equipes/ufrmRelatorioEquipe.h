#pragma once
// "Relatório de Equipe": all teams, or the teams ticked in the list of the company's teams
// with members, and whether the people without team close the report; "&Gerar Relatório"
// prints the team report (TfrmRelatorioEquipeRelatorio). Opened modally by the ribbon's
// "Equipe e &Membros".
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmRelatorioEquipe;
}
class QCheckBox;
class QPushButton;
class QShowEvent;
namespace platform::ui {
class Grid;
}

class TfrmRelatorioEquipe;
extern TfrmRelatorioEquipe* frmRelatorioEquipe;

class TfrmRelatorioEquipe : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelatorioEquipe(QWidget* owner = nullptr);
    ~TfrmRelatorioEquipe() override;

private:
    platform::GlobalInstance<TfrmRelatorioEquipe> m_global{frmRelatorioEquipe, this};

public:
    platform::db::DataSet cdsE;   // the company's teams with members, by name, with their tick
    QCheckBox* ckTodasEquipes;
    QCheckBox* ckSemEquipe;
    QWidget* pnlSelecao;
    platform::ui::Grid* dbgEquipe;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

    void FormShow();
    void ckTodasEquipesClick();
    void btnGerarRelatorioClick();
    // The preview of the last report, while it is open.
    platform::report::PreviewWindow* previa() const { return m_previa; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmRelatorioEquipe> ui;
    QPointer<platform::report::PreviewWindow> m_previa;
};
