#pragma once
// "Ocorrências de Minha Responsabilidade": the occurrences the logged user recorded whose
// reminder date falls in a window of days, and "Editar", which opens the employee record
// on that person's occurrences.
//
// Opened by the dashboard's occurrence box with a window of 30 days:
//   auto* f = new TfrmOcorrencia(this, 30);
//   f->exec();
//   delete f;
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QDialog>

#include <memory>

namespace Ui {
class TfrmOcorrencia;
}
class QDateEdit;
class QPushButton;
namespace platform::ui {
class FieldBinder;
class Grid;
}

class TfrmOcorrencia;
extern TfrmOcorrencia* frmOcorrencia;

class TfrmOcorrencia : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmOcorrencia> m_global{frmOcorrencia, this};

public:
    // FiltroDias: 1 today only, 7 or 30 from today to that many days on; any other
    // positive number the same way, 0 or less today only.
    TfrmOcorrencia(QWidget* owner, int FiltroDias);
    ~TfrmOcorrencia() override;

    platform::db::DataSet cdsCO;   // the user's occurrences with the person's name and the type
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    platform::ui::Grid* grdOcorrencias;
    QAction* actEditarOcorrencia;
    QPushButton* btnFechar;

    virtual void dtpInicioChange();
    virtual void dtpTerminoChange();
    // Opens the employee record on the selected row's person, in occurrence mode, modally.
    virtual void actEditarOcorrenciaExecute();

private:
    void abreLista();
    void aplicaJanela();

    std::unique_ptr<Ui::TfrmOcorrencia> ui;
    platform::ui::FieldBinder* m_aviso = nullptr;
};
