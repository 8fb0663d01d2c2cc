#pragma once
// "Relatório de Encontros": the meetings of a package, all ticked at first (a double-click
// flips one); "Gerar Relatório" prints the package report with the ticked ones.
// Opened modally by the package form.
#include "platform/db/DataSet.h"
#include "ufrmRelatorioGestaoEncontro.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmRelatorioGestaoEncontroSelEncontro;
}
class QPushButton;
namespace platform::ui {
class Grid;
}

class TfrmRelatorioGestaoEncontroSelEncontro : public QDialog {
    Q_OBJECT
public:
    TfrmRelatorioGestaoEncontroSelEncontro(QWidget* AOwner, int GestaoEncontroID);
    ~TfrmRelatorioGestaoEncontroSelEncontro() override;

    int vGestaoEncontroID;
    platform::db::DataSet cdsEncontros;
    platform::ui::Grid* dbgEncontros;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnCancelar;

    void dbgEncontrosDblClick();
    void btnGerarRelatorioClick();
    // The printer of the last "Gerar Relatório" (tests read its preview).
    TfrmRelatorioGestaoEncontro* impressao() const { return m_impressao; }

private:
    std::unique_ptr<Ui::TfrmRelatorioGestaoEncontroSelEncontro> ui;
    QPointer<TfrmRelatorioGestaoEncontro> m_impressao;
};
