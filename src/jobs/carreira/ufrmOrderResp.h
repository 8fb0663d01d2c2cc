#pragma once
// "Organizar prioridades das responsábilidades": the responsibilities chosen for a link of
// a function to a career-plan level, in their priority (TituloAreaAtividadeAtividade.Ordem,
// empty first, then by text). Opening numbers the never-ordered ones 1, 2, 3, … in text
// order; the up and down buttons exchange a row with its neighbour, at once on screen;
// "&Salvar" writes every order in one transaction and closes; "&Cancelar" writes nothing.
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmOrderResp;
}
class QLabel;
class QPushButton;
class QToolButton;
namespace platform::ui {
class Grid;
}

class TfrmOrderResp : public QDialog {
    Q_OBJECT
public:
    // The argument is the link's TituloAreaAtividadeID.
    TfrmOrderResp(QWidget* owner, qint64 TituloAreaAtividadeAtividadeID, bool SomenteLeitura = false);
    ~TfrmOrderResp() override;

    platform::db::DataSet cdsResp; // the link's chosen responsibilities, with the text; Ordem kept in memory

    platform::ui::Grid* dbgResp;
    QToolButton* spdSobe;
    QToolButton* spdDesce;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;
    QLabel* pnlVazio;

    void FormShow();
    void spdSobeClick();
    void spdDesceClick();
    void btnSalvarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void numeracaoInicial();
    void ordena(qint64 manterID);
    void move(int delta);

    std::unique_ptr<Ui::TfrmOrderResp> ui;
    qint64 m_link;
    bool m_somenteLeitura;
};
