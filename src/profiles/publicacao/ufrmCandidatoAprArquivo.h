#pragma once
// "Publicar Arquivos de Mapeamento de Pessoas Físicas": publishes one PDF report of a
// person's profile analysis on the profile-file repository and records it
// (uPublicaArquivoPerfil.h), with the step in the progress bar and the status label.
// Made with the analysis and the person; shown modally. An analysis that is not that
// person's in the session company is refused when shown and when saved.
#include "platform/GlobalInstance.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmCandidatoAprArquivo;
}

class TfrmCandidatoAprArquivo;
extern TfrmCandidatoAprArquivo* frmCandidatoAprArquivo;

class TfrmCandidatoAprArquivo : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmCandidatoAprArquivo> m_global{frmCandidatoAprArquivo, this};

public:
    TfrmCandidatoAprArquivo(QWidget* AOwner, int HistoricoAPRID, int ColaboradorID);
    ~TfrmCandidatoAprArquivo() override;

    const int fHistoricoAPRID;
    const int fColaboradorID;

    virtual void FormShow();
    virtual void btnArquivoClick();
    virtual void btnSalvarClick();
    // The chosen file (the file dialog's answer).
    void DefineArquivo(const QString& Arquivo);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_lido = false;
    std::unique_ptr<Ui::TfrmCandidatoAprArquivo> ui;
};
