#pragma once
// "Extrato do Colaborador": the statement of chosen people (hired, dismissed, in selection,
// or the members of one team), with the sections the user ticks, sequential or one person
// per page.
//
// Opened by the ribbon's "&Extrato do Colaborador" (actExtrato).
#include "ExtratoColaborador.h"
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmExtratoColaborador;
}
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
namespace platform::ui {
class Grid;
}

class TfrmExtratoColaborador;
extern TfrmExtratoColaborador* frmExtratoColaborador;

class TfrmExtratoColaborador : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmExtratoColaborador> m_global{frmExtratoColaborador, this};

public:
    explicit TfrmExtratoColaborador(QWidget* owner = nullptr);
    ~TfrmExtratoColaborador() override;

    platform::db::DataSet cdsC;    // people of the status chosen, with the tick
    platform::db::DataSet cdsCE;   // members of the chosen team and its leader (EquipeID -1)

    QCheckBox* cbEquipe;
    QComboBox* dblkEquipe;         // item data: EquipeID
    QPushButton* btnFiltrar;
    QLineEdit* edtFiltro;
    QPushButton* btnLimpar;
    QRadioButton* rbContratados;
    QRadioButton* rbDemitidos;
    QRadioButton* rbProcesso;
    QRadioButton* rbSequencial;
    QRadioButton* rbUmPorFolha;
    QStackedWidget* pgcC;
    platform::ui::Grid* dbgC;
    platform::ui::Grid* dbgCE;
    QLabel* pnAvisoE;
    QLabel* pnNenhum;
    QCheckBox* ckFoto;
    QPushButton* btnOK;
    QPushButton* btnFechar;

    virtual void FormShow();
    virtual void rgFiltroClick();
    virtual void actFiltrarExecute();
    virtual void btnOKClick();

    // The sections ticked on the form.
    extrato::Opcoes opcoes() const;
    // The people ticked in the list shown.
    QList<qint64> RetornaIDsSelecionados() const;

    platform::report::PreviewWindow* previa() const { return m_previa; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void atualizaAvisoLista();
    std::unique_ptr<Ui::TfrmExtratoColaborador> ui;
    QImage m_logo;
    bool m_mostrado = false;
    QPointer<platform::report::PreviewWindow> m_previa;
};
