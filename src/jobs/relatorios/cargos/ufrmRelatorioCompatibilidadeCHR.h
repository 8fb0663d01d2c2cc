#pragma once
// "Compatibilidade C.H.R": the chooser of the C.H.R compatibility report. Lists the session
// company's employed people with a profile analysis and at least one function that has an
// ideal profile; "Gerar Relatório" (or a double click) prints the current person's report
// through TfrmRelatorioCompatibilidadeCHRGerar, which computes and prints while it is created.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmRelatorioCompatibilidadeCHR;
}
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace platform::ui {
class Grid;
}

class TfrmRelatorioCompatibilidadeCHR;
extern TfrmRelatorioCompatibilidadeCHR* frmRelatorioCompatibilidadeCHR;

class TfrmRelatorioCompatibilidadeCHR : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioCompatibilidadeCHR> m_global{frmRelatorioCompatibilidadeCHR, this};

public:
    explicit TfrmRelatorioCompatibilidadeCHR(QWidget* owner = nullptr);
    ~TfrmRelatorioCompatibilidadeCHR() override;

    platform::db::DataSet cdsColaborador;

    QLineEdit* edtFiltro;
    QToolButton* btnLimparFiltro;
    platform::ui::Grid* grdColaboradores;
    QLabel* lblTotal;
    QCheckBox* chkCursos;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

    virtual void FormShow();
    virtual void edtFiltroChange();
    virtual void btnGerarRelatorioClick();
    platform::report::PreviewWindow* previa() const { return m_previa; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmRelatorioCompatibilidadeCHR> ui;
    QPointer<platform::report::PreviewWindow> m_previa;
    bool m_mostrado = false;
};

// The printer: computes and prints the person's report while it is created, then is released
// unseen. A company without logo gets the report without it (the preview says so).
class TfrmRelatorioCompatibilidadeCHRGerar : public QDialog {
    Q_OBJECT
public:
    TfrmRelatorioCompatibilidadeCHRGerar(QWidget* AOwner, int ColaboradorID, bool Curso);
    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
