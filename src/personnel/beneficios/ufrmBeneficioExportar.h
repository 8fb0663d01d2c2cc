#pragma once
// "Exportar Tipo de Benefício": copies standard benefit types (EmpresaID null) into a chosen
// company, only the type rows (title and notes). Opened by the benefits register in admin
// mode; no command opens that mode.
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmBeneficioExportar;
}
class QComboBox;
class QListWidget;
class QPushButton;

class TfrmBeneficioExportar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBeneficioExportar(QWidget* owner = nullptr);
    ~TfrmBeneficioExportar() override;

    // Lists the companies and the standard types; false (after saying so) when there is no type.
    bool prepara();

    QComboBox* dblkEmpresa;      // "Exportando para:"
    QListWidget* chklTipos;      // "Exportar Tipo(s):"
    QPushButton* btnSelecionarTodos;
    QPushButton* btnRemoverSelecao;
    QPushButton* btnExportar;
    QPushButton* btnFechar;

    void btnExportarClick();

private:
    std::unique_ptr<Ui::TfrmBeneficioExportar> ui;
    platform::db::DataSet cdsEmpresa;
    platform::db::DataSet cdsTipos;
};
