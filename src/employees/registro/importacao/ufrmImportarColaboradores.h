#pragma once
// "Importar Colaboradores": binds the codes of a time clock's file (one person per line:
// code, ";", name) to the people of the session company. Each line is matched by its code,
// else by the name; the user fixes the matches by hand against the hired people on the
// right and "&Salvar" writes every bound code in one transaction.
//
// Opened by the application menu's "&Importar Colaborador" (and the time-sheet form).
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmImportarColaboradores;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform::ui {
class Grid;
}

class TfrmImportarColaboradores;
extern TfrmImportarColaboradores* frmImportarColaboradores;

class TfrmImportarColaboradores : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmImportarColaboradores> m_global{frmImportarColaboradores, this};

public:
    explicit TfrmImportarColaboradores(QWidget* owner = nullptr);
    ~TfrmImportarColaboradores() override;

    // The file's rows (never stored as such): icalcCodigoPonto, icalcNome, icalcNomeDivurave
    // (the person bound), icalcColaboradorID, icalcStatus (bound or not).
    platform::db::DataSet cdsCC;
    // The hired people with their branch (Filial), by name.
    platform::db::DataSet cdsC;

    QPushButton* btnImportar;
    QPushButton* btnAmarrar;
    QPushButton* btnSalvar;
    QPushButton* btnFechar;
    QRadioButton* rbAmbos;
    QRadioButton* rbVinculados;
    QRadioButton* rbPendentes;
    platform::ui::Grid* grdImportados;
    QLabel* lblAtencao;
    QLineEdit* edtBusca;
    QPushButton* btnLimparFiltro;
    platform::ui::Grid* grdColaboradores;

    // The file dialog; tests answer it (an empty answer is a cancel).
    std::function<QString(QWidget*)> EscolheArquivo;

    virtual void FormCreate();
    virtual void btnImportarClick();
    // Reads a file into the list and matches its rows.
    virtual void ImportaArquivo(const QString& Arquivo);
    virtual void btnAmarrarClick();
    virtual void btnSalvarClick();
    virtual void rdgFiltroClick();
    virtual void edtBuscaChange();

private:
    void esvaziaLista();

    std::unique_ptr<Ui::TfrmImportarColaboradores> ui;
    bool m_importou = false;
};
