#pragma once
// "Enviar Email ao Colaborador": mails report files of one profile analysis of a person:
// the two reports produced on the spot ("TR - Tratativa Comportamental", "RP - Resumo do
// Perfil") and every released file of the analysis in the profile-file repository. The
// chosen files are made in the private temporary folder (the reports by the treatment
// report's PDF mode, the repository files downloaded over HTTPS), attached to an HTML
// message and queued as one mail request with its attachments, in one transaction; the
// mail runner sends it with the installation's account (no mail password on the desktop).
// The local files are removed once queued. A download that fails refuses the sending.
#include "platform/GlobalInstance.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class TfrmColaboradorEmail;
}
class QListWidget;
class QLineEdit;
class QPushButton;

class TfrmColaboradorEmail;
extern TfrmColaboradorEmail* frmColaboradorEmail;

class TfrmColaboradorEmail : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmColaboradorEmail> m_global{frmColaboradorEmail, this};

public:
    TfrmColaboradorEmail(QWidget* AOwner, int HistoricoAPRID, int EmpresaID, int ColaboradorID, const QString& Nome,
                         const QString& Referencia);
    ~TfrmColaboradorEmail() override;

    // The item objects of the produced reports.
    static constexpr int kTratativa = -500;
    static constexpr int kResumo = -1000;

    const int vHistoricoAPRID;
    const int vEmpresaID;
    const int vColaboradorID;
    const QString vNomeColaborador;
    const QString vReferencia;
    int Qtd = 0;

    QListWidget* clbArquivos;
    QLineEdit* edtPara;
    QLineEdit* edtCC;
    QLineEdit* edtCCO;
    QPushButton* btnEnviarEmail;

    virtual void FormShow();
    virtual void actEnviarEmailExecute();

    // The employee record's command: the session company's analysis with its person and key.
    static TfrmColaboradorEmail* DaAnalise(QWidget* dono, int HistoricoAPRID);

    // "Arquivo da Análise do Perfil Real de " / "Arquivos da …" by the number of files.
    static QString Assunto(const QString& Nome, int Quantidade);
    // The HTML part: greeting by the first name, the list of the ticked items, the
    // signature; every text escaped.
    static QString ConfiguraCorpoMensagem(const QString& Nome, const QStringList& Itens);
    // The local file of a repository file: the private temporary folder, the type's two
    // letters, "-", the name made safe, ".pdf".
    static QString NomeArquivoLocal(const QString& Tipo, const QString& Nome);
    // The local files made for the last sending still on disk (a failed one removes them).
    QStringList ArquivosLocais() const { return m_locais; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The file of one ticked item in the temporary folder; raises when it cannot be made.
    QString SalvarEmDiscoTratativa(bool Resumo);
    QString SalvarEmDisco(int HistoricoAprArquivoID);
    void removeLocais();

    bool m_lido = false;
    QStringList m_locais;
    std::unique_ptr<Ui::TfrmColaboradorEmail> ui;
};
