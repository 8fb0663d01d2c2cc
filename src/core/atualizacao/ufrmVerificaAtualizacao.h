#pragma once
// The ribbon's "Verificar Atualização": a window that is never shown. Its creation checks
// for a newer build and tells the user; while the installation's updater downloads it,
// its timer looks for the download's marker every 30 seconds (restarting the updater if it
// stopped) and writes the state into the main window's status panel 2. It releases itself
// when it has nothing more to watch. A new check releases the window of an older one.
#include "core/atualizacao/uAtualizacao.h"
#include "platform/GlobalInstance.h"

#include <QDialog>

class QTimer;

class TfrmVerificaAtualizacao;
extern TfrmVerificaAtualizacao* frmVerificaAtualizacao;

class TfrmVerificaAtualizacao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVerificaAtualizacao(QWidget* owner);
    ~TfrmVerificaAtualizacao() override;

    // 30,000 ms, off until a download is being watched.
    QTimer* Timer = nullptr;
    ModuloAtualizacao Modulo;

    void FormCreate();
    void TimerTimer();

private:
    platform::GlobalInstance<TfrmVerificaAtualizacao> m_global{frmVerificaAtualizacao, this};

    void DefinePainel(const QString& texto);
    void MostraDownloadCompleto();
    // Stops the timer and releases the window once the current event returns.
    void Termina();
};
