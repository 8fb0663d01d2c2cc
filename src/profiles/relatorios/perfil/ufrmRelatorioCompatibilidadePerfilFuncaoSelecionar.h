#pragma once
// "Compatibilidade Perfil vs Função": the functions of the company whose ideal profile the
// customer has validated; "&Gerar Relatório " (or a double click) prints the person's
// compatibility with the chosen one. The opener fills the two labels:
//   TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar f(this, ColaboradorID, dm->EmpresaID);
//   f.lblColaborador->setText("Colaborador(a): " + nome);
//   f.lblEMpresa->setText("Empresa: " + dm->NomeFantasia);
//   f.exec();
// Another subsystem opens it through the registry (RegistroPerfis.cpp), naming the person
// and the company as NomeColaborador and NomeEmpresa.
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar;
}
class QLabel;
class QPushButton;
namespace platform::ui {
class Grid;
}

class TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar;
extern TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar* frmRelatorioCompatibilidadePerfilFuncaoSelecionar;

class TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar> m_global{
        frmRelatorioCompatibilidadePerfilFuncaoSelecionar, this};

public:
    TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar(QWidget* owner, int ColaboradorID, int EmpresaID);
    ~TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar() override;

    const int vColaboradorID;
    const int vEmpresaID;
    // The company's functions with a validated ideal profile (one line per profile).
    platform::db::DataSet cdsAreaAtividadePerfilIdeal;

    QLabel* lblColaborador;
    QLabel* lblEMpresa;
    QLabel* lblAreas;
    platform::ui::Grid* grdAreas;
    QPushButton* btnGerarRelatorio;

    virtual void FormShow();
    virtual void btnGerarRelatorioClick();
    // The preview of the last report; null before or when it did not print.
    platform::report::PreviewWindow* previa() const { return m_previa; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar> ui;
    QPointer<platform::report::PreviewWindow> m_previa;
    bool m_mostrado = false;
};
