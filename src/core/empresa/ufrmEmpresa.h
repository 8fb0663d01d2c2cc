#pragma once
// "Dados da Empresa": the session company's own row of Empresa (registration, address,
// contact, logo) and its bank accounts, with the company test report. Opened by the
// ribbon's "Dados da empresa" (modal, released when closed). The row is in edit for the
// whole life of the form; "&Salvar" checks and stores it and closes, "&Fechar" and the
// window's close box discard what was not saved. Bank accounts are stored one by one as
// they are posted or deleted (core/empresa/ufraEmpresaBanco.h).
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmEmpresa;
}
class QAction;
class QLabel;
class TfraEmpresaBanco;
struct DadosRelatorioEmpresa;
namespace platform::ui {
class FieldBinder;
}

// Largest logo file, in bytes (100 KB).
constexpr qint64 TamanhoMaximoLogotipo = 102400;

class TfrmEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEmpresa(QWidget* owner = nullptr);
    ~TfrmEmpresa() override;

    platform::db::DataSet cdsEmpresa;
    platform::db::DataSet cdsEmpresaBanco;
    platform::db::DataSet cdsBanco;
    platform::db::DataSet cdsCidade;   // the cities of the state chosen in the row

    QAction* actSalvar;
    QAction* actCancelar;
    QAction* actRelatorioTeste;
    QAction* actEnviarEmail;
    QLabel* imgLogotipo;
    TfraEmpresaBanco* fraBanco;

    virtual void FormShow();
    // Checks and stores the row, then closes; a refusal leaves it in edit and the form open.
    virtual void actSalvarExecute();
    // The test report in the maximised preview; the row stays in edit.
    virtual void actRelatorioTesteExecute();
    // The open-picture dialog of a double click on the logo, then CarregaLogotipo.
    virtual void imgLogotipoDblClick();
    // Takes a JPEG file of at most TamanhoMaximoLogotipo bytes unchanged as the logo; a
    // larger file (or one that is no JPEG picture) is refused with a message and the old
    // logo stays. False when refused.
    bool CarregaLogotipo(const QString& Arquivo);
    // What the test report prints: the edited row (logo included) and its bank accounts.
    DadosRelatorioEmpresa DadosRelatorio() const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void declaraCampos();
    void ValidaDados(platform::db::DataSet& DataSet);
    void abreCidades();
    void descarta();

    std::unique_ptr<Ui::TfrmEmpresa> ui;
    platform::ui::FieldBinder* m_campos = nullptr;
    bool m_mostrado = false;
};
