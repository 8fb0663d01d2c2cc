#pragma once
// "Relatório da função": the career-plan levels at which a function is exercised (its links
// to levels of titles not hidden, of the session company), to choose the level whose job
// description prints. "&Gerar Relatório" prints the chosen level's job description;
// "&Fechar" closes.
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmSelectCargoFuncao;
}
class QLabel;
class QPushButton;
namespace platform::ui {
class Grid;
}

class TfrmSelectCargoFuncao : public QDialog {
    Q_OBJECT
public:
    TfrmSelectCargoFuncao(QWidget* AOwner, qint64 FuncaoID);
    ~TfrmSelectCargoFuncao() override;

    // Level id, title name, level name and function name of each link, by the level's Ordem.
    platform::db::DataSet cdsPlano;

    QLabel* lblFuncao;
    QLabel* lblCargo;
    platform::ui::Grid* dbgPlano;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

    // The level chosen (0 when there is none).
    qint64 PlanoSelecionado() const;

private:
    std::unique_ptr<Ui::TfrmSelectCargoFuncao> ui;
};
