#pragma once
// "Relatório de Aniversário por Equipe": a birthday sheet per team of the month chosen,
// each person with photo, time in the company, birthday, job title and the leader's mark,
// followed by the message. All teams, or the one chosen in the grid.
//
// Opened by the ribbon's "Equipe" of the birthday reports (actRelAniversarioEquipe).
#include "Aniversarios.h"
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <vector>

namespace Ui {
class TfrmRelAniversarioEquipe;
}
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
namespace platform::ui {
class Grid;
}

class TfrmRelAniversarioEquipe;
extern TfrmRelAniversarioEquipe* frmRelAniversarioEquipe;

class TfrmRelAniversarioEquipe : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelAniversarioEquipe> m_global{frmRelAniversarioEquipe, this};

public:
    explicit TfrmRelAniversarioEquipe(QWidget* owner = nullptr);
    ~TfrmRelAniversarioEquipe() override;

    platform::db::DataSet cdsE;                 // teams with "Membros", by name
    std::vector<aniversarios::Membro> cdsM;     // members and leaders of every team

    QRadioButton* rbTodas;
    QRadioButton* rbUma;
    QComboBox* cbM;
    QPlainTextEdit* mmM;
    platform::ui::Grid* dbgE;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

    virtual void rgEClick();
    virtual void btnGerarClick();

    platform::report::PreviewWindow* previa() const { return m_previa; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmRelAniversarioEquipe> ui;
    QTimer* m_timer = nullptr;
    QPointer<platform::report::PreviewWindow> m_previa;
};
