#pragma once
// "Cadastro de Feriado": the session company's holidays of one year, typed in the grid
// (date and name) with their notes below; each post or delete is stored at once. Its
// commands copy the year's holidays to another year (TfrmDuplicarFeriados), classify
// them as national, state or municipal (TfrmClassFeriados) and fetch the official
// national holidays from the web service (TfrmFeriadoWebServiceSeleciona).
// Opened by the ribbon's "&Feriados" (modal, released when closed).
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QHash>

#include <memory>

namespace Ui {
class TfrmFeriado;
}
class QAction;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
namespace platform::ui {
class Grid;
class FieldBinder;
}

class TfrmFeriado : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFeriado(QWidget* owner = nullptr);
    ~TfrmFeriado() override;

    // Colours of the kinds ('N', 'E', 'M'); invalid for a holiday without a kind.
    static QColor CorDoTipo(const QString& Tipo);

    // --- components -------------------------------------------------------------------
    platform::db::DataSet cdsF;   // the company's holidays, shown for the chosen year
    platform::db::DataSet cdsE;   // states and cities, for the calculated columns
    platform::db::DataSet cdsC;
    QSpinBox* edtAno;
    platform::ui::Grid* grdFeriado;
    QLabel* lblObs;
    QPlainTextEdit* mmoObs;
    QAction* actNovo;
    QAction* actSalvar;
    QAction* actCancelar;
    QAction* actExcluir;
    QAction* actFechar;
    QAction* actDuplicar;
    QAction* actClassificar;
    QAction* actBuscarFeriados;

    int AnoSelecionado() const;

    // --- handlers ----------------------------------------------------------------------
    virtual void FormShow();
    virtual void edtAnoChange();
    virtual void actDuplicarExecute();
    virtual void actClassificarExecute();
    virtual void actBuscarFeriadosExecute();
    virtual void cdsFNewRecord(platform::db::DataSet& DataSet);
    virtual void cdsFBeforePost(platform::db::DataSet& DataSet);
    virtual void cdsFAfterPost(platform::db::DataSet& DataSet);
    virtual void cdsFBeforeDelete(platform::db::DataSet& DataSet);
    virtual void cdsFAfterDelete(platform::db::DataSet& DataSet);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void declaraCampos();
    void filtraAno();
    void atualizaObs();
    void atualizaAcoes();
    // Sends what is pending and reads the list again; false (already shown) when refused.
    bool aplica();
    // Reads the holidays again, on the same row when it is still there.
    void reabre();
    // Runs a command of the toolbar: a silent refusal stays silent, others are shown.
    void executa(const std::function<void()>& comando);

    std::unique_ptr<Ui::TfrmFeriado> ui;
    platform::ui::FieldBinder* m_campos = nullptr;
    QHash<qint64, QString> m_siglas;   // EstadoID -> Sigla
    QHash<qint64, QString> m_cidades;  // CidadeID -> Cidade
    bool m_mostrado = false;
};
