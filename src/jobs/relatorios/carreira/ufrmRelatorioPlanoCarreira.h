#pragma once
// "Relatório de Plano de Carreira": the families of the session company that have job titles
// with career-plan levels, the titles of the chosen family to tick (a click on a row ticks
// it), the display options and "Gerar Relatório", which prints the ticked titles shown
// (TfrmRelatorioPlanoCarreiraSelecionados). Ticks made in another family are kept but not
// printed. Opened modally by the ribbon's "&Detalhes dos Cargos".
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmRelatorioPlanoCarreira;
}
class QCheckBox;
class QComboBox;
class QPushButton;
class TfrmRelatorioPlanoCarreiraSelecionados;
namespace platform::ui {
class Grid;
}

class TfrmRelatorioPlanoCarreira : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelatorioPlanoCarreira(QWidget* owner = nullptr);
    ~TfrmRelatorioPlanoCarreira() override;

    platform::db::DataSet cdsCargos; // every title with a level, with the tick; filtered on the family

    QComboBox* cbxFamilia;
    platform::ui::Grid* dbgCargos;
    QPushButton* btnSelecionarTodos;
    QPushButton* btnRemoverSelecao;
    QCheckBox* chkConhecimentos;
    QCheckBox* chkHabilidades;
    QCheckBox* chkResponsabilidades;
    QCheckBox* chkSepararPorPagina;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

    void cbxFamiliaChange();
    void btnGerarRelatorioClick();
    // The printer of the last report, while it lives.
    TfrmRelatorioPlanoCarreiraSelecionados* impressao() const { return m_impressao.get(); }

private:
    void marcaTodos(bool marcado);

    std::unique_ptr<Ui::TfrmRelatorioPlanoCarreira> ui;
    std::unique_ptr<TfrmRelatorioPlanoCarreiraSelecionados> m_impressao;
};
