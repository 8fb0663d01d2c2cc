#pragma once
// Page "Reporte" of the job structure editor: the titles the selected title reports to,
// read again each time the page is shown. New ones are chosen in TfrmReporte; removing
// deletes the pair at once.
#include "jobs/estrutura/uPaginaOcupacao.h"
#include "platform/db/DataSet.h"

#include <memory>

namespace Ui {
class TfraOcupacaoReporte;
}
class QAction;
class QLabel;
namespace platform::ui {
class Grid;
}

class TfraOcupacaoReporte : public TPaginaOcupacao {
    Q_OBJECT
public:
    explicit TfraOcupacaoReporte(TfrmOcupacao& editor, QWidget* parent = nullptr);
    ~TfraOcupacaoReporte() override;

    platform::db::DataSet cdsReporte; // TituloReporte of the selected title, with the reporting title's name

    QLabel* lblCargoReporte;
    platform::ui::Grid* dbgReporte;
    QAction* actNovoReporte;
    QAction* actExcluirReporte;

    void familiaSelecionada() override;
    void tituloSelecionado() override;
    void mostrada() override;
    void actNovoReporteExecute();
    void actExcluirReporteExecute();

private:
    void releLista();
    void atualizaAcoes();

    std::unique_ptr<Ui::TfraOcupacaoReporte> ui;
};
