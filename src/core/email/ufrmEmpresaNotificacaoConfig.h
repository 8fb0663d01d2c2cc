#pragma once
// "Configuração de Notificações": the session company's one row of
// EmpresaNotificacaoConfig — which e-mail reminders the mail jobs send (vacations, driving
// licences, company anniversaries, birthdays, trial-period windows), how many days ahead
// and to whom. The row is created with its defaults the first time the form opens.
//
// Opened by the ribbon's "Notificações" (modal, released when closed).
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmEmpresaNotificacaoConfig;
}
class QPushButton;
namespace platform::ui {
class FieldBinder;
}

class TfrmEmpresaNotificacaoConfig : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEmpresaNotificacaoConfig(QWidget* owner = nullptr);
    ~TfrmEmpresaNotificacaoConfig() override;

    platform::db::DataSet cdsENC;
    QPushButton* btnSalvar;
    QPushButton* btnFechar;

    virtual void FormShow();
    // Posts the row (its checks apply) and closes; a refusal keeps the form open.
    virtual void btnSalvarClick();
    virtual void cdsENCBeforePost(platform::db::DataSet& DataSet);
    // Keeps each trial-period window ordered after a change of its start or its end.
    void ordenaJanelas();

    // The widget of a field (tests and focus): "cbFerias", "edtFeriasDiasAntes", "memFeriasEmails", …
    QWidget* campo(const QString& nome) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void abre();

    std::unique_ptr<Ui::TfrmEmpresaNotificacaoConfig> ui;
    platform::ui::FieldBinder* m_campos = nullptr;
    bool m_mostrado = false;
    bool m_ordenando = false;
    // Each window's start and end as last seen, to tell which one the user changed.
    QHash<QString, QPair<int, int>> m_janelas;
};
