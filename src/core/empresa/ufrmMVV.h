#pragma once
// "Missão, Visão e Valores": the three free texts of the session company (Empresa.Missao,
// Visao, Valores), one page each. "&Salvar" stores them and closes; "&Cancelar" and the
// window's close box discard the edits. Opened by the ribbon (modal, released when closed).
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmMVV;
}
class QAction;
class QTabWidget;

class TfrmMVV : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMVV(QWidget* owner = nullptr);
    ~TfrmMVV() override;

    platform::db::DataSet cdsEmpresa;
    QAction* actSalvar;
    QAction* actCancelar;
    QTabWidget* pgcMVV;

    virtual void FormShow();
    virtual void actSalvarExecute();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    std::unique_ptr<Ui::TfrmMVV> ui;
    bool m_mostrado = false;
};
