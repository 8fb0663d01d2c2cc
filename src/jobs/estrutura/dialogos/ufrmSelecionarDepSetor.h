#pragma once
// "Seleção do departamento/setor": the company's teams not yet linked to a job title, to
// tick the ones in which the title is exercised. "&Confirmar" links every ticked team in
// one transaction and closes. "Adicionar equipe" opens the team register (when its subsystem
// registered it) and reads the list again, keeping the ticks.
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmSelecionarDepSetor;
}
class QLabel;
class QPushButton;
namespace platform::ui {
class Grid;
}

class TfrmSelecionarDepSetor : public QDialog {
    Q_OBJECT
public:
    TfrmSelecionarDepSetor(QWidget* owner, qint64 TituloID, const QString& Cargo);
    ~TfrmSelecionarDepSetor() override;

    platform::db::DataSet cdsEquipe; // teams of the company not linked to the title, with the tick

    QLabel* pnlCargo;
    platform::ui::Grid* dbgEquipe;
    QPushButton* btnAdicionarEquipe;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

    void btnConfirmarClick();
    void btnAdicionarEquipeClick();

private:
    std::unique_ptr<Ui::TfrmSelecionarDepSetor> ui;
    qint64 m_titulo;
};
