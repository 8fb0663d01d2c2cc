#pragma once
// "Víncular Area de Atividade ao Plano de Carreira:": the functions of the family, ticked
// where linked to the career-plan level the dialog was opened with. A double click links
// or unlinks a function at once (unlinking takes the link's choices with it); the search
// narrows the list by name. Read-only for a user who may not save in the job structure
// editor.
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QSet>

#include <memory>

namespace Ui {
class TfrmOcupacaoTituloAreaAtividadeAdd;
}
class QLineEdit;
class QPushButton;
class QToolButton;
namespace platform::ui {
class Grid;
}

class TfrmOcupacaoTituloAreaAtividadeAdd : public QDialog {
    Q_OBJECT
public:
    TfrmOcupacaoTituloAreaAtividadeAdd(QWidget* owner, qint64 TituloPlanoCarreiraID, qint64 FamiliaID, qint64 TituloID,
                                       qint64 EmpresaID, bool SomenteLeitura = false);
    ~TfrmOcupacaoTituloAreaAtividadeAdd() override;

    platform::db::DataSet cdsTituloAreaAtividade; // every link of the title (all levels), with Area
    platform::db::DataSet cdsAreaAtividade;       // the family's functions, ticked when linked at the level

    platform::ui::Grid* dbgAreaAtividade;
    QLineEdit* edtBusca;
    QToolButton* spdLimparFiltro;
    QPushButton* btnFechar;

    void dbgAreaAtividadeDblClick();

private:
    void abre();
    void marcaVinculos();

    std::unique_ptr<Ui::TfrmOcupacaoTituloAreaAtividadeAdd> ui;
    qint64 m_nivel, m_familia, m_titulo, m_empresa;
    QSet<qint64> m_ligadas; // functions linked at the level, read with the links
    bool m_somenteLeitura;
};
