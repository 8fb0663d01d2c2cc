#pragma once
// "Importar Feriados": asks the holiday web service (core/feriados/HolidaySoap.h) for
// the national holidays of a year, lists them each with a tick, and imports the ticked
// ones into the session company's holidays as national holidays of their year, skipping
// dates the company already has (ImportaFeriados, core/feriados/uFeriados.h). The list
// lives in the dialog only. The call runs off the window's thread behind a progress window
// ("dlgBuscaFeriados") whose "Cancelar" or Esc ends it at once, keeping the list shown.
#include "core/feriados/HolidaySoap.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmFeriadoWebServiceSeleciona;
}
class QAction;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace platform::ui {
class Grid;
}

class TfrmFeriadoWebServiceSeleciona : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFeriadoWebServiceSeleciona(QWidget* owner = nullptr);
    ~TfrmFeriadoWebServiceSeleciona() override;

    platform::db::DataSet cdsF;   // Feriado, Data, Descricao and the tick
    QLineEdit* edtAno;
    QAction* actProcessar;
    platform::ui::Grid* grdFeriados;
    QPlainTextEdit* mmoDescricao;
    QPushButton* btnSelecionarTodos;
    QPushButton* btnRemoverSelecao;
    QPushButton* btnImportar;
    QPushButton* btnCancelar;

    // Holidays written by the last import (0 before any).
    int Importados() const { return m_importados; }

    virtual void actProcessarExecute();
    virtual void btnSelecionarTodosClick();
    virtual void btnRemoverSelecaoClick();
    virtual void btnImportarClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void atualizaBotoes();
    void marcaTodos(bool marcado);

    std::unique_ptr<Ui::TfrmFeriadoWebServiceSeleciona> ui;
    int m_importados = 0;
};
