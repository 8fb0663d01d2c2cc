#pragma once
// "Cadastro do Organograma de Cargos": the company's job-title org chart as a tree on the
// right and, on the left, the titles not yet in it (not hidden, of a family that is
// shown). "Adicionar" (or a double click) puts the chosen title under the selected node,
// "Remover" takes a title out with everything below it; each change is stored at once.
// Tree nodes carry their title's key, so two titles of one name stay apart.
//
// Opened by the application menu's "Organograma".
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmOrganograma;
}
namespace organograma {
struct No;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace platform::ui {
class Grid;
}

class TfrmOrganograma;
extern TfrmOrganograma* frmOrganograma;

class TfrmOrganograma : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmOrganograma> m_global{frmOrganograma, this};

public:
    explicit TfrmOrganograma(QWidget* owner = nullptr);
    ~TfrmOrganograma() override;

    // Role of a tree node's title key.
    static constexpr int TituloIDRole = Qt::UserRole + 1;

    platform::db::DataSet cdsC;   // the titles not in the chart, by name

    QLineEdit* edtBusca;
    QPushButton* btnLimparFiltro;
    platform::ui::Grid* grdCargos;
    QLabel* lblNenhum;
    QLabel* lblFamilia;
    QPushButton* btnAdicionar;
    QPushButton* btnRemover;
    QTreeWidget* tvOrganograma;
    QPushButton* btnFechar;

    virtual void FormCreate();
    virtual void edtBuscaChange();
    virtual void btnAdicionarClick();
    virtual void btnRemoverClick();

private:
    void montaArvore(QTreeWidgetItem* item, const organograma::No& no);
    // Reads the left list again and goes to the title given (when it is there).
    void reabreLista(qint64 TituloID);
    void mostraFamilia();

    std::unique_ptr<Ui::TfrmOrganograma> ui;
};
