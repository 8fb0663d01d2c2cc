#pragma once
// Page "Cargos" of the job structure editor: the titles of the selected family in an
// editable grid (plan indicator, code, name, revision and the date it was applied), the
// filter "Habilitados" / "Ocultos", new, save and cancel, hide or enable a title and
// "Atualizar Revisão". The list itself and its rules (checks, sending, catalogue titles
// read-only) are the editor's (TfrmOcupacao::cdsTitulo).
#include "jobs/estrutura/uPaginaOcupacao.h"

#include <QByteArray>
#include <QHash>

#include <memory>

namespace Ui {
class TfraOcupacaoCargos;
}
class QAction;
class QGroupBox;
class QRadioButton;
namespace platform::ui {
class Grid;
}

class TfraOcupacaoCargos : public TPaginaOcupacao {
    Q_OBJECT
public:
    explicit TfraOcupacaoCargos(TfrmOcupacao& editor, QWidget* parent = nullptr);
    ~TfraOcupacaoCargos() override;

    platform::ui::Grid* dbgTitulo;
    QGroupBox* gbFiltro;
    QRadioButton* rdbHabilitados;
    QRadioButton* rdbOcultos;
    QAction* actExcluirCargo;
    QAction* actCancelarCargo;
    QAction* actSalvarCargo;
    QAction* actNovoCargo;
    QAction* actOcultarCargo;
    QAction* actAtualizarRevisao;
    QAction* actImprimirPesquisa;

    // The picture of the plan indicator: a configured plan has more than one level.
    static QByteArray MarcaPlano(bool configurado);
    bool PlanoConfigurado(qint64 TituloID) const { return m_niveis.value(TituloID) > 1; }
    // "Habilitados": Ocultar 0 or null; "Ocultos": Ocultar 1.
    void AplicaFiltro();
    // Puts the cursor on a field of the current title, in the grid.
    void FocaCampo(const QString& campo);

    void tituloSelecionado() override;
    void actNovoCargoExecute();
    void actOcultarCargoExecute();
    void actAtualizarRevisaoExecute();

private:
    void contaNiveis();
    void atualizaAcoes();

    std::unique_ptr<Ui::TfraOcupacaoCargos> ui;
    QHash<qint64, int> m_niveis; // career-plan levels per title of the family
};
