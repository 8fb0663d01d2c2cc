#pragma once
// "Classificar Feriados": sets the kind of each holiday of one year, national, state
// (with its state) or municipal (with its state and city), by the three kind buttons and
// the state and city tick grids. Every change stays in the dialog until "&Salvar" stores
// them all at once; "&Fechar" (or Esc) discards them.
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmClassFeriados;
}
class QPushButton;
class QSpinBox;
namespace platform::ui {
class Grid;
}

class TfrmClassFeriados : public QDialog {
    Q_OBJECT
public:
    // Ano 0 shows the current year of the local clock.
    explicit TfrmClassFeriados(QWidget* owner = nullptr, int Ano = 0);
    ~TfrmClassFeriados() override;

    platform::db::DataSet cdsF;   // the company's holidays, filtered by the year
    platform::db::DataSet cdsE;   // states, with a tick
    platform::db::DataSet cdsC;   // cities of the current state, with a tick
    QSpinBox* edtAno;
    platform::ui::Grid* grdFeriado;
    platform::ui::Grid* grdEstado;
    platform::ui::Grid* grdCidade;
    QPushButton* btnNacional;
    QPushButton* btnEstadual;
    QPushButton* btnMunicipal;
    QPushButton* btnSalvar;
    QPushButton* btnFechar;

    virtual void edtAnoChange();
    virtual void cdsFAfterScroll(platform::db::DataSet& DataSet);
    virtual void btnNacionalClick();
    virtual void btnEstadualClick();
    virtual void btnMunicipalClick();
    virtual void grdEstadoClick();
    virtual void grdCidadeClick();
    virtual void btnSalvarClick();
    virtual void btnFecharClick();

    // The kind whose button is shown pressed ('N', 'E', 'M'; empty for none).
    QString TipoPressionado() const { return m_pressionado; }

private:
    void declaraCampos();
    void pressiona(const QString& tipo);
    void limpaMarcas();
    void filtraCidades();
    void marcaAtual(platform::db::DataSet& ds);
    // Changes the current holiday in the dialog only (posted into its change log).
    void altera(const std::function<void(platform::db::DataSet&)>& mudanca);
    void executa(const std::function<void()>& comando);

    std::unique_ptr<Ui::TfrmClassFeriados> ui;
    QString m_pressionado;
};
