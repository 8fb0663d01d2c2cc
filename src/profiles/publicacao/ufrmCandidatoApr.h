#pragma once
// "Cadastro de Análise do Perfil": types in, or corrects, the profile analysis of a user of
// the recruitment site (site table apr: the four factors, the date and five texts). The
// opener sets vidUsuario, vEditar (1 = the user's existing analysis, else a new one) and the
// two name labels, then shows it modally; it reads when shown. "&Salvar" checks, in this
// order, the date (given, valid) and each factor A, C, R, E (not 0 nor empty), asks, and
// writes the row on the site database.
#include "platform/GlobalInstance.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmCandidatoApr;
}
class QLabel;

class TfrmCandidatoApr;
extern TfrmCandidatoApr* frmCandidatoApr;

class TfrmCandidatoApr : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmCandidatoApr> m_global{frmCandidatoApr, this};

public:
    explicit TfrmCandidatoApr(QWidget* AOwner);
    ~TfrmCandidatoApr() override;

    int vidUsuario = 0;
    int vEditar = 0;
    QLabel* lblNome;
    QLabel* lblSobreNome;

    virtual void FormShow();
    virtual void btnSalvarClick();
    // The row being edited (0 while it is a new one).
    qint64 idApr() const { return m_idApr; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool valida();
    qint64 m_idApr = 0;
    bool m_lido = false;
    std::unique_ptr<Ui::TfrmCandidatoApr> ui;
};
