#pragma once
// "Selecionar a Filial": the session company (head office, first) and its branches, with a
// tick per row. Tipo 1 picks one branch (a click ticks only that row), Tipo 2 several (a
// double click toggles a row); "&Confirmar" hands the choice to the opener through
// IDestinoFilial, "&Fechar" hands nothing. The name filter is a plain substring match.
//
//   TfrmSelectFilial picker(this, TfrmSelectFilial::Varias, *this);   // the calendar
//   if (picker.exec() == QDialog::Accepted) Atualiza();
// The employee record: SelecionaFilialColaborador(this, *frmColaboradores).
#include "core/empresa/uSelecaoFilial.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmSelectFilial;
}
class IColaboradores;
class QLabel;
class QLineEdit;
namespace platform::ui {
class Grid;
}

class TfrmSelectFilial : public QDialog {
    Q_OBJECT
public:
    enum Tipo { Uma = 1, Varias = 2 };

    TfrmSelectFilial(QWidget* AOwner, int Tipo, IDestinoFilial& Destino);
    ~TfrmSelectFilial() override;

    const int vTipo;
    platform::db::DataSet cds;
    platform::ui::Grid* grdFilial;
    QLineEdit* edtFiltro;
    QLabel* lblTotal;

    // Ticked rows among those shown, in list order.
    QList<FilialEscolhida> Selecionadas() const;
    // Tipo 1: the row becomes the only ticked one; Tipo 2: its tick is toggled.
    void MarcaLinha(int Linha);

    virtual void FormCreate();
    virtual void edtFiltroChange();
    virtual void btnConfirmarClick();

private:
    void preMarca();

    IDestinoFilial& m_destino;
    std::unique_ptr<Ui::TfrmSelectFilial> ui;
    int m_tick = -1;
};

// The picker with Tipo 1 for the person shown in the employee record: a different branch
// is written into the record (which saves it by its own rules). True when confirmed.
bool SelecionaFilialColaborador(QWidget* Dono, IColaboradores& Colaboradores);
