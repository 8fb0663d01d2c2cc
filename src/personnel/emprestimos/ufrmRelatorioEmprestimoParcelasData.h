/*
 * Declares a dialog that keeps its filters in its own widgets and its loans in a public dataset
 * held by value, which therefore lives exactly as long as the dialog. The preview window is only
 * watched, not held by value, and previa() hands it out.
 */
#pragma once
// "Relatório de Parcelas a receber por Data": chooses the period, the loans (all or the
// marked ones) and the paid state of the instalments to print.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

// Forward declarations are enough here, since these types appear just as pointers.
class QCheckBox;
class QDateEdit;
class QRadioButton;
class QWidget;

namespace platform::ui {
class Grid;
}

class TfrmRelatorioEmprestimoParcelasData;
extern TfrmRelatorioEmprestimoParcelasData* frmRelatorioEmprestimoParcelasData;

class TfrmRelatorioEmprestimoParcelasData : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioEmprestimoParcelasData> m_global{frmRelatorioEmprestimoParcelasData, this};

public:
    explicit TfrmRelatorioEmprestimoParcelasData(QWidget* AOwner);
    ~TfrmRelatorioEmprestimoParcelasData() override;

    platform::db::DataSet cdsEmprestimos;

    void btnGerarRelatorioClick();
    void btnSelecionarTodosClick();
    void btnRemoverSelecaoClick();
    void alternaSelecao();
    platform::report::PreviewWindow* previa() const { return m_previa; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The widget pointers start as null and must not be dereferenced before they are assigned.
    QDateEdit* dtpInicio = nullptr;
    QDateEdit* dtpTermino = nullptr;
    QCheckBox* ckIgnorarPeriodo = nullptr;
    QRadioButton* rbTodos = nullptr;
    QRadioButton* rbEspecificos = nullptr;
    QRadioButton* rbAmbas = nullptr;
    QRadioButton* rbAReceber = nullptr;
    QRadioButton* rbJaRecebido = nullptr;
    QWidget* pnlSelecao = nullptr;
    platform::ui::Grid* grdEmprestimos = nullptr;
    // QPointer turns null when the window is destroyed, so previa() can answer null.
    QPointer<platform::report::PreviewWindow> m_previa;
    bool m_aberto = false;

    void ajustaAltura();
    void marcaTodos(bool marcado);
};
