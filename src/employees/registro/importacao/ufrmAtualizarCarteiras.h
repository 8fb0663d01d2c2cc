#pragma once
// "Atualizando Carteiras": the hired people of the session company with the date of their
// latest work-card update; the user types a new date (and a reason) for any of them and
// "&Confirmar" writes an update for each dated row the list shows, all in one
// transaction. A row left without a date is not updated; a date typed for a person the
// search hides is not written.
//
// Opened by the employee record's "Atualizar Carteiras".
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QDialog>
#include <QHash>

#include <memory>

namespace Ui {
class TfrmAtualizarCarteiras;
}
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace platform::ui {
class Grid;
}

class TfrmAtualizarCarteiras;
extern TfrmAtualizarCarteiras* frmAtualizarCarteiras;

class TfrmAtualizarCarteiras : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmAtualizarCarteiras> m_global{frmAtualizarCarteiras, this};

public:
    explicit TfrmAtualizarCarteiras(QWidget* owner = nullptr);
    ~TfrmAtualizarCarteiras() override;

    // The hired people by name, with icalcData / icalcMotivo typed here (never stored
    // as such) and Atualizado, calcDataAtualizacao from their updates.
    platform::db::DataSet cdsC;

    QLineEdit* edtBusca;
    QPushButton* btnLimparFiltro;
    QRadioButton* rbTodos;
    QRadioButton* rbAtualizados;
    QRadioButton* rbNuncaAtualizados;
    platform::ui::Grid* grdC;
    QPlainTextEdit* memoMotivo;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

    virtual void FormCreate();
    // Any change of the search text or of the choice.
    virtual void AplicaFiltro();
    virtual void btnConfirmarClick();

private:
    std::unique_ptr<Ui::TfrmAtualizarCarteiras> ui;
    QHash<qint64, QDate> m_ultimas;
};
