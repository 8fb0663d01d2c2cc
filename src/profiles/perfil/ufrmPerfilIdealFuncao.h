#pragma once
// "Mapeamento do Pefil Ideal da Função": the session company's ideal profiles released for
// its validation, in three lists ("Abertos", "Aprovados", "Reprovados", in-memory views of
// one read). An open profile is approved or rejected in the detail form; validated ones
// can only be viewed. Opened modally by the ribbon's "&Perfil Ideal Função".
//   TfrmPerfilIdealFuncao f(this); f.exec();
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "profiles/perfil/uPerfilIdeal.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmPerfilIdealFuncao;
}
class QAction;
class QButtonGroup;
class QPlainTextEdit;
enum class ModoDetalhePerfilIdeal;
namespace platform::ui {
class Grid;
}

class TfrmPerfilIdealFuncao;
extern TfrmPerfilIdealFuncao* frmPerfilIdealFuncao;

class TfrmPerfilIdealFuncao : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmPerfilIdealFuncao> m_global{frmPerfilIdealFuncao, this};

public:
    explicit TfrmPerfilIdealFuncao(QWidget* owner = nullptr);
    ~TfrmPerfilIdealFuncao() override;

    // Every ideal profile of the session company with its family, function and analyst
    // names (of the company's own rows); the chosen view is a filter over it.
    platform::db::DataSet cdsAreaAtividadePerfilIdeal;

    QButtonGroup* rdgSelecionar;     // ids: VisaoPerfilIdeal
    platform::ui::Grid* grdPerfilIdeal;
    QPlainTextEdit* memObservacao;   // ObsParaCliente of the selected row
    QAction* actConfirmar;           // "Confirmar Mapeamento Selecionado" (tag 5)
    QAction* actVisualizar;          // "Vizualizar Mapeamento Selecionado" (never taken away)

    VisaoPerfilIdeal VisaoSelecionada() const;
    // Applies the chosen view's filter and enables its commands.
    virtual void rdgSelecionarClick();
    virtual void FormShow();
    virtual void actConfirmarExecute();
    virtual void actVisualizarExecute();
    virtual void grdPerfilIdealDblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void atualizaComandos();
    void mostraObservacao();
    // Reads the list again and stays on the profile shown, when it is still listed.
    void atualizaLista();
    // Opens the selected profile's detail modally, then reads the list again.
    void abreDetalhe(ModoDetalhePerfilIdeal Modo);

    std::unique_ptr<Ui::TfrmPerfilIdealFuncao> ui;
    bool m_mostrado = false;
};
