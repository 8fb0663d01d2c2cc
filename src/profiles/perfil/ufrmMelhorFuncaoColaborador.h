#pragma once
// "Análise de Melhor Função para o Colaborador": one person with a profile analysis
// ("Admitidos" or "Processo de Seleção") scored against every function of the session company
// whose ideal profile the customer validated and approved, the first three ideal options of
// each; filtered by a threshold and sorted by a title click (uMelhorCompatibilidade.h, shared
// with the best-person analysis); the selected function's compatibility report.
//
// Opened by the command and, on the employee record's person, through the registry
// (RegistraDialogo "TfrmMelhorFuncaoColaborador" with ColaboradorID): the person comes chosen,
// among "Admitidos" or else "Processo de Seleção", when he has an analysis.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "platform/report/Preview.h"
#include "profiles/perfil/uMelhorCompatibilidade.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmMelhorFuncaoColaborador;
}
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace platform::ui {
class EmptyNotice;
}

class TfrmMelhorFuncaoColaborador;
extern TfrmMelhorFuncaoColaborador* frmMelhorFuncaoColaborador;

class TfrmMelhorFuncaoColaborador : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmMelhorFuncaoColaborador> m_global{frmMelhorFuncaoColaborador, this};

public:
    explicit TfrmMelhorFuncaoColaborador(QWidget* owner = nullptr);
    ~TfrmMelhorFuncaoColaborador() override;

    // The person chosen when the form shows (0: none).
    void SelecionaColaborador(int ColaboradorID) { m_pessoaInicial = ColaboradorID; }

    platform::db::DataSet cdsEmpresa;
    platform::db::DataSet cdsColaborador; // people to choose from, by Nome
    platform::db::DataSet cdsMPIF;        // validated functions with the person's scores

    QComboBox* cbxEmpresa;
    QLineEdit* edtBuscarNome;
    QToolButton* btnLimparFiltro;
    platform::ui::Grid* grdColaborador;
    QComboBox* cbxFiltroColaboradores;
    QPushButton* btnCalcular;
    platform::ui::Grid* grdAreaAtividade;
    QComboBox* cbxFiltroCompatibilidade;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;
    // Over the people while the list has nobody with an analysis (not after a name search).
    platform::ui::EmptyNotice* lblSemColaboradorMapeado;

    virtual void FormShow();
    virtual void CarregaColaboradores();
    virtual void edtBuscarNomeChange();
    virtual void btnCalcularClick();
    virtual void cbxFiltroCompatibilidadeChange();
    virtual void btnGerarRelatorioClick();
    bool Grid_Ordena_e_PintaTitulox(platform::ui::Grid* Grade, int Coluna);
    platform::report::PreviewWindow* previa() const { return m_previa; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pessoaMudou();
    void selecionaPessoaInicial();

    std::unique_ptr<Ui::TfrmMelhorFuncaoColaborador> ui;
    OrdenacaoPorTitulo m_ordenacao;
    QPointer<platform::report::PreviewWindow> m_previa;
    bool m_mostrado = false;
    int m_pessoaInicial = 0;
};
