#pragma once
// "Detalhes": one ideal profile of the session company: its family and function, the
// analysts' note, its options (each with its rich-text report), the fundamental and
// preferential factors with their descriptions, and the customer's approval. In validation
// mode the customer approves ("De acordo com a função") or rejects ("Incompatível com a
// função", with a reason) and saves; in view mode the recorded answer is shown read-only.
//   TfrmPerfilIdealFuncaoDetalheCliente f(this, AreaAtividadePerfilIdealID, ModoDetalhePerfilIdeal::Visualizacao);
//   f.exec();
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "profiles/perfil/uPerfilIdeal.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmPerfilIdealFuncaoDetalheCliente;
}
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

enum class ModoDetalhePerfilIdeal { Validacao, Visualizacao };

class TfrmPerfilIdealFuncaoDetalheCliente;
extern TfrmPerfilIdealFuncaoDetalheCliente* frmPerfilIdealFuncaoDetalheCliente;

class TfrmPerfilIdealFuncaoDetalheCliente : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmPerfilIdealFuncaoDetalheCliente> m_global{frmPerfilIdealFuncaoDetalheCliente, this};

public:
    TfrmPerfilIdealFuncaoDetalheCliente(QWidget* owner, int PerfilIdealFuncaoID, ModoDetalhePerfilIdeal Modo);
    ~TfrmPerfilIdealFuncaoDetalheCliente() override;

    const int vPerfilIdealFuncaoID;
    const ModoDetalhePerfilIdeal vModo;
    // The signed code ("+A", "-A", …) whose description each factor button opens.
    QString FatorSelecionadoA, FatorSelecionadoC, FatorSelecionadoE, FatorSelecionadoR;

    // The profile row of the session company, with its family, function and analyst names.
    platform::db::DataSet cdsAreaAtividadePerfilIdeal;
    // Its options, by number, with "Perfil ideal opção - n".
    platform::db::DataSet cdsPerfilIdealCargo;

    QGroupBox* rdgAprovacao;
    QRadioButton* rdnDeAcordo;        // 0: "De acordo com a função"
    QRadioButton* rdnIncompativel;    // 1: "Incompatível com a função"
    QPlainTextEdit* memObsCliente;    // ObsAprovadoCliente
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;
    QPushButton* btnGerarRelatorioCHR;

    // The picture and word shown for a factor (A, C, E, R): for tests and for the heading
    // of its description.
    QLabel* imagemFator(QChar Letra) const;
    QLabel* tipoFator(QChar Letra) const;
    QPushButton* botaoFator(QChar Letra) const;

    virtual void FormShow();
    virtual void btnDetalheFatorClick(QChar Letra);
    virtual void btnVerRelatorioClick();
    virtual void btnGerarRelatorioCHRClick();
    virtual void btnSalvarClick();
    virtual void rdgAprovacaoClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void carregaFatores();
    void modoVisualizacao();

    std::unique_ptr<Ui::TfrmPerfilIdealFuncaoDetalheCliente> ui;
    bool m_mostrado = false;
};
