/*
 * Declares the clinic register, which adds the clinic's fields to the shared list and detail pages
 * and answers the base class's calls to show, enable, write and delete a row.
 */
#pragma once
// "Cadastro de Clínicas": the clinics that perform the company's exams.
#include "personnel/saude/uCadastroOcupacional.h"
#include "platform/GlobalInstance.h"

class QComboBox;
class QLineEdit;
class QToolButton;

class TfrmCadastroClinica;
extern TfrmCadastroClinica* frmCadastroClinica;

class TfrmCadastroClinica : public TCadastroOcupacional {
    Q_OBJECT
    platform::GlobalInstance<TfrmCadastroClinica> m_global{frmCadastroClinica, this};

public:
    explicit TfrmCadastroClinica(QWidget* owner = nullptr);

    QLineEdit* edtRazaoSocial;
    QLineEdit* edtNomeFantasia;
    QLineEdit* edtCNPJ;
    QLineEdit* edtWebSite;
    QLineEdit* edtTelefone1;
    QLineEdit* edtTelefone2;
    // Created in the constructor together with the row of the phone they clear.
    QToolButton* btnLimpaTelefone1;
    QToolButton* btnLimpaTelefone2;
    QLineEdit* edtEndereco;
    QLineEdit* edtNumero;
    QLineEdit* edtComplemento;
    QLineEdit* edtBairro;
    QLineEdit* edtCEP;
    QComboBox* cmbEstado;
    QComboBox* cmbCidade;

protected:
    void mostraDetalhe(bool novo) override;
    void habilitaCampos(bool editavel) override;
    qint64 grava(qint64 id) override;
    bool exclui(qint64 id) override;
    QString campoChave() const override { return QStringLiteral("ClinicasID"); }

private:
    // A null `cidade` selects the empty choice.
    void carregaCidades(const QVariant& cidade);
    // The inputs that habilitaCampos switches together; a new input must be added here to follow
    // the edit mode.
    QList<QWidget*> campos() const;
};
