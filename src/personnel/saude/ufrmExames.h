#pragma once
// "Cadastro de Exames": the company's exam types. The default types (admission, dismissal,
// periodic) are protected by their titles.
#include "personnel/saude/uCadastroOcupacional.h"
#include "platform/GlobalInstance.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

class TfrmExames;
extern TfrmExames* frmExames;

class TfrmExames : public TCadastroOcupacional {
    Q_OBJECT
    platform::GlobalInstance<TfrmExames> m_global{frmExames, this};

public:
    explicit TfrmExames(QWidget* owner = nullptr);

    QLineEdit* edtTitulo;
    QPlainTextEdit* memObs;
    QLineEdit* edtDias;
    QCheckBox* chkMudaCargo;
    QLabel* lblSemValidade;
    QLabel* lblPadrao;

protected:
    void mostraDetalhe(bool novo) override;
    void habilitaCampos(bool editavel) override;
    qint64 grava(qint64 id) override;
    bool exclui(qint64 id) override;
    QString campoChave() const override { return QStringLiteral("MedicinaOcupacionalID"); }

private:
    bool padraoProtegido() const;
};
