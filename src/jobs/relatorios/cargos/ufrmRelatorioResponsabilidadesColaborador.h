#pragma once
// "Responsabilidades do Colaborador": the company's people (all, hired or dismissed, and
// by name), and for the chosen one the report rvpResponsabilidadesColaborador: job title,
// knowledge items with their specialist items, skills, functions with the person's
// responsibilities, and signature lines. "Gerar Relatório" or a double click prints it.
// Opened modally by the ribbon's "&Responsabilidades do Colaborador".
#include "core/base/uDialogoRelatorio.h"
#include "uResponsabilidadesColaborador.h"
#include "platform/db/DataSet.h"
#include "platform/report/Preview.h"

#include <QImage>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmRelatorioResponsabilidadesColaborador;
}
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform::ui {
class Grid;
}

class TfrmRelatorioResponsabilidadesColaborador : public TDialogoRelatorio {
    Q_OBJECT
public:
    explicit TfrmRelatorioResponsabilidadesColaborador(QWidget* owner = nullptr);
    ~TfrmRelatorioResponsabilidadesColaborador() override;

    platform::db::DataSet cdsColaborador;   // ColaboradorID, Nome, Admitido

    QRadioButton* rbTodos;
    QRadioButton* rbAdmitidos;
    QRadioButton* rbDemitidos;
    QLineEdit* edtFiltro;
    QPushButton* btnLimparFiltro;
    platform::ui::Grid* dbgColaboradores;
    QLabel* lblTotal;
    QCheckBox* ckConhecimentos;
    QCheckBox* ckHabilidades;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

    void FormShow();
    void Filtra();
    void btnGerarRelatorioClick();
    platform::report::PreviewWindow* previa() const { return m_previa; }

    static std::unique_ptr<platform::report::Report> rvpResponsabilidadesColaborador(const responsabilidades::Dados& Dados,
                                                                                     const QImage& Logo);

protected:
    void AoMostrar() override { FormShow(); }

private:
    void atualizaTotal();

    std::unique_ptr<Ui::TfrmRelatorioResponsabilidadesColaborador> ui;
    QPointer<platform::report::PreviewWindow> m_previa;
};
