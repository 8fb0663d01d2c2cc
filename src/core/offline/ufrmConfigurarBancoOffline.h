#pragma once
// "Configurar Banco de Dados Offline ": the local SQLite copy of the session company.
// Page 1 names the file ("Pasta:" its folder, "Arquivo:" its name), connects and
// disconnects, and writes or reads the settings file config.txt; page 2 creates (or drops)
// the file's tables; page 3 copies the company's data table by table. Pages 2 and 3 are
// reached only while connected. A file has no login or password, so the page asks for
// none; config.txt still records the operating system's authentication ("1") that older
// readers of it expect.
#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmConfigurarBancoOffline;
}
class QAction;
class QListWidget;
class TdmOff;

class TfrmConfigurarBancoOffline : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConfigurarBancoOffline(QWidget* owner = nullptr);
    ~TfrmConfigurarBancoOffline() override;

    QAction* actNovoTxt;
    QAction* actUsarTxt;
    QAction* actTestarConexao;
    QAction* actLimpar;
    QAction* actCriarEsquema;
    QAction* actExcluirEsquema;
    QAction* actAtualizar;
    QAction* actFechar;

    // The file chosen for saving (salvar) or opening config.txt; empty cancels. Tests
    // replace the dialog.
    std::function<QString(bool salvar)> escolheArquivo;

    void FormShow();
    void actTestarConexaoExecute();
    void actLimparExecute();
    void actNovoTxtExecute();
    void actUsarTxtExecute();
    void actCriarEsquemaExecute();
    void actExcluirEsquemaExecute();
    void actAtualizarExecute();
    void PreencheListaTabelas();
    bool ValidaCampos();
    // The light's colour: "red", "yellow" or "green".
    QString corLuz() const { return m_cor; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    void AtualizaAcaoConexao();
    // Shows page 1 and "Banco de dados não conectado." when the file is not open.
    bool conectadoOuAvisa();
    void luz(const QString& cor);
    QString escolheArquivoPadrao(bool salvar);

    std::unique_ptr<Ui::TfrmConfigurarBancoOffline> ui;
    std::unique_ptr<TdmOff> m_dmOff;
    QString m_cor;
    bool m_mostrado = false;
};
