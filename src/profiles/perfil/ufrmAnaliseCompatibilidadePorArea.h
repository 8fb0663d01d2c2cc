#pragma once
// "Análise de Melhor Colaborador por Função": for one function of the session company, every
// employed, not rejected team member (one row per membership) scored against each ideal
// option, one column per option; filtered by a threshold (any option at 50, 80 or 90 % or
// more) and by one team; sorted by a title click that remembers each column's direction.
// From the selected row, the person-versus-function compatibility report.
//
// The result is an in-memory model (uMelhorCompatibilidade.h): the people, their latest
// analyses and the options are read once per calculation and scored in memory; the threshold,
// the team and the sort work on those rows and never score again.
//
// Opened by the command and, on the job structure's selected function, through the registry
// (RegistraDialogo "TfrmAnaliseCompatibilidadePorArea" with AreaAtividadeID): the function and
// its family come chosen when its family has an approved ideal profile.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "platform/report/Preview.h"
#include "profiles/perfil/uMelhorCompatibilidade.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmAnaliseCompatibilidadePorArea;
}
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace platform::ui {
class EmptyNotice;
}

class TfrmAnaliseCompatibilidadePorArea;
extern TfrmAnaliseCompatibilidadePorArea* frmAnaliseCompatibilidadePorArea;

class TfrmAnaliseCompatibilidadePorArea : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmAnaliseCompatibilidadePorArea> m_global{frmAnaliseCompatibilidadePorArea, this};

public:
    explicit TfrmAnaliseCompatibilidadePorArea(QWidget* owner = nullptr);
    ~TfrmAnaliseCompatibilidadePorArea() override;

    // The function chosen when the form shows (0: none).
    void SelecionaFuncao(int AreaAtividadeID) { m_funcaoInicial = AreaAtividadeID; }

    // --- data ------------------------------------------------------------------------
    platform::db::DataSet cdsEmpresa;       // the session company
    platform::db::DataSet cdsFamilia;       // families with a validated and approved ideal profile
    platform::db::DataSet cdsAreaAtividade; // the family's functions, by Area
    platform::db::DataSet cdsPerfilIdeal;   // the function's ideal options (calcOpcoes)
    platform::db::DataSet cdsEquipe;        // the company's teams, by Nome
    // The result of the last calculation (null before one, or after a choice cleared it).
    platform::db::DataSet* cdsTempTable() const { return m_resultado.get(); }
    // The option fields of the result ("Opcao1" …).
    const QStringList& CamposOpcao() const { return m_campos; }

    // --- components ------------------------------------------------------------------
    QComboBox* cbxEmpresa;
    QComboBox* cbxFamilia;
    QComboBox* cbxAreaAtividade;
    QComboBox* cbxEquipe;
    QComboBox* cbxFiltro;
    QToolButton* btnLimparEquipe;
    platform::ui::Grid* grdPerfilIdeal;
    platform::ui::Grid* grdResultado;
    platform::ui::Grid* grdColaboradorAtivo;
    QTabWidget* pgcResultado;
    QWidget* tabColaboradoresAtivos;
    QWidget* tabNaoMostrar;
    QLabel* lblQtdColaboradores;
    QLabel* lblSemEquipe;
    QPushButton* btnDetalharPerfilIdeal;
    QPushButton* btnCalcular;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;
    // Over the ideal options while the company has no approved ideal profile at all.
    platform::ui::EmptyNotice* lblSemPerfilIdeal;

    // --- handlers --------------------------------------------------------------------
    virtual void FormShow();
    virtual void cbxFamiliaChange();
    virtual void cbxAreaAtividadeChange();
    virtual void btnCalcularClick();
    virtual void btnGerarRelatorioClick();
    virtual void btnDetalharPerfilIdealClick();
    // Threshold and team over the result (hourglass, then the visible count).
    virtual void Filtra();
    bool Grid_Ordena_e_PintaTitulo(platform::ui::Grid* Grade, int Coluna);
    // The preview of the last report; null before one.
    platform::report::PreviewWindow* previa() const { return m_previa; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void abreEmpresa();
    void limpaResultado();
    void preencheCombo(QComboBox* combo, const platform::db::DataSet& ds, const QString& chave, const QString& texto);
    qint64 idDoCombo(const QComboBox* combo) const;
    void atualizaContagem();
    void selecionaFuncaoInicial();

    std::unique_ptr<Ui::TfrmAnaliseCompatibilidadePorArea> ui;
    std::unique_ptr<platform::db::DataSet> m_resultado;
    QStringList m_campos;
    OrdenacaoPorTitulo m_ordenacao;
    QPointer<platform::report::PreviewWindow> m_previa;
    bool m_mostrado = false;
    bool m_preenchendo = false;
    int m_funcaoInicial = 0;
};
