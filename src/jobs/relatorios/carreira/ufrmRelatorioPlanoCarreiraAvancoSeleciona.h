#pragma once
// "Relatório de Avanço de Plano de Carreira": the session company's teams with a member or a
// leader on a career-plan level, or its people on a level with an open employment period to
// tick; "Gerar Relatório" prints the advance of the current team or of the ticked people
// (TfrmRelatorioPlanoCarreiraAvanco). Opened modally by the ribbon's "&Avanço de Plano de
// Carreira".
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmRelatorioPlanoCarreiraAvancoSeleciona;
}
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TfrmRelatorioPlanoCarreiraAvanco;
namespace platform::ui {
class Grid;
}

class TfrmRelatorioPlanoCarreiraAvancoSeleciona : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelatorioPlanoCarreiraAvancoSeleciona(QWidget* owner = nullptr);
    ~TfrmRelatorioPlanoCarreiraAvancoSeleciona() override;

    platform::db::DataSet cdsEquipes;
    platform::db::DataSet cdsColaboradores;

    QRadioButton* rbEquipes;
    QRadioButton* rbColaboradores;
    QStackedWidget* pcSelecao;
    platform::ui::Grid* dbgEquipes;
    platform::ui::Grid* dbgColaboradores;
    QPushButton* btnSelecionarTodos;
    QPushButton* btnRemoverSelecao;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

    void rgTipoSelecaoClick();
    void btnGerarRelatorioClick();
    TfrmRelatorioPlanoCarreiraAvanco* impressao() const { return m_impressao.get(); }

private:
    void marcaTodos(bool marcado);

    std::unique_ptr<Ui::TfrmRelatorioPlanoCarreiraAvancoSeleciona> ui;
    std::unique_ptr<TfrmRelatorioPlanoCarreiraAvanco> m_impressao;
};
