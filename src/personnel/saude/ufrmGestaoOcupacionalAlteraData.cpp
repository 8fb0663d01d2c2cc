/*
 * Builds a dialog that renews one exam. The constructor fills the fields from the ExameParaRenovar
 * it receives and keeps a copy in m_exame, which the save step reads later. Saving goes through
 * three gates in order: a valid new date, the check by ocupacional::VerificaRenovacao, and the
 * write by ocupacional::RenovaExame. A stop at any gate shows a message and leaves the dialog open
 * with the typed values, so the user can correct them and try again.
 */
#include "personnel/saude/ufrmGestaoOcupacionalAlteraData.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "personnel/saude/Ocupacional.h"
#include "personnel/saude/uListasOcupacional.h"
#include "platform/ui/Mensagem.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::Mensagem;

TfrmGestaoOcupacionalAlteraData::TfrmGestaoOcupacionalAlteraData(QWidget* owner, const ExameParaRenovar& exame)
    : QDialog(owner), m_exame(exame)
{
    setObjectName(QStringLiteral("frmGestaoOcupacionalAlteraData"));
    setWindowTitle(QStringLiteral("Atualização de Exame"));
    lblExame = new QLabel(exame.Titulo, this);
    lblExame->setObjectName(QStringLiteral("lblExame"));
    QFont negrito = lblExame->font();
    negrito.setBold(true);
    lblExame->setFont(negrito);
    // An exam with no valid date shows "-" here, and the new date then gets no proposal either.
    edtDataAntiga = new QLineEdit(exame.DataRealizado.isValid() ? DataParaTexto(exame.DataRealizado) : QStringLiteral("-"), this);
    edtDataAntiga->setObjectName(QStringLiteral("edtDataAntiga"));
    edtDataAntiga->setReadOnly(true);
    edtNovaData = new QLineEdit(this);
    edtNovaData->setObjectName(QStringLiteral("edtNovaData"));
    // With this mask text() keeps the slashes even when nothing was typed, so an empty check would
    // not detect a blank date; btnSalvarClick tests the parsed date instead.
    edtNovaData->setInputMask(QStringLiteral("99/99/9999;_"));
    cmbClinica = new QComboBox(this);
    cmbClinica->setObjectName(QStringLiteral("cmbClinica"));
    cmbClinica->setMinimumContentsLength(30);
    edtCRM = new QLineEdit(exame.CRM, this);
    edtCRM->setObjectName(QStringLiteral("edtCRM"));
    edtCRM->setMaxLength(15);
    edtNomeMedico = new QLineEdit(exame.NomeMedico, this);
    edtNomeMedico->setObjectName(QStringLiteral("edtNomeMedico"));
    edtNomeMedico->setMaxLength(100);
    lblNovoCargo = new QLabel(QStringLiteral("Novo Cargo:"), this);
    lblNovoCargo->setObjectName(QStringLiteral("lblNovoCargo"));
    cmbCargo = new QComboBox(this);
    cmbCargo->setObjectName(QStringLiteral("cmbCargo"));

    auto* form = new QFormLayout;
    form->addRow(lblExame);
    form->addRow(QStringLiteral("Data Antiga:"), edtDataAntiga);
    form->addRow(QStringLiteral("Nova Data:"), edtNovaData);
    form->addRow(QStringLiteral("Clínica:"), cmbClinica);
    form->addRow(QStringLiteral("CRM:"), edtCRM);
    form->addRow(QStringLiteral("Nome do Médico:"), edtNomeMedico);
    form->addRow(lblNovoCargo, cmbCargo);
    btnSalvar = new QPushButton(QStringLiteral("&Salvar e Fechar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(botoes);

    ocupacional::PreencheClinicas(cmbClinica, dm->EmpresaID);
    // The list must be filled first, since the exam's clinic is looked up among its entries.
    ocupacional::SelecionaChave(cmbClinica, exame.ClinicasID);
    ocupacional::PreencheCargos(cmbCargo, dm->EmpresaID);
    // The admission and dismissal exams require a job title, so the box shows for them too.
    const bool comCargo = exame.MudaCargo || exigeDados();
    lblNovoCargo->setVisible(comCargo);
    cmbCargo->setVisible(comCargo);
    if (comCargo) {
        // The person's current job title wins over the one stored in the exam. A null result
        // converts to 0, so it falls back to exame.TituloID just as a key of 0 does.
        const QVariant atual = ocupacional::CargoColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, exame.ColaboradorID);
        ocupacional::SelecionaChave(cmbCargo, atual.toLongLong() > 0 ? atual : exame.TituloID);
    }
    // The old expiry date is proposed; a type without validity asks for the date.
    if (exame.DiasValidade >= 1 && exame.DataRealizado.isValid())
        edtNovaData->setText(DataParaTexto(exame.DataRealizado.addDays(exame.DiasValidade)));

    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, comCargo ? sizeHint().height() : 290);
}

// The match is on the exam's title text, not on a key, so a type renamed in the database would
// stop counting as admission or dismissal.
bool TfrmGestaoOcupacionalAlteraData::exigeDados() const
{
    return m_exame.Titulo == ocupacional::ExameAdmissional() || m_exame.Titulo == ocupacional::ExameDemissional();
}

// Returns true only after the renewal was written. The date is tested before anything else, so an
// invalid one never reaches the database.
bool TfrmGestaoOcupacionalAlteraData::btnSalvarClick()
{
    const QDate nova = TextoParaData(edtNovaData->text());
    if (!nova.isValid()) {
        // An exam saved without a date would be dropped at the next login.
        Mensagem::atencao(QStringLiteral("Informe uma Nova Data válida."), this);
        edtNovaData->setFocus();
        return false;
    }
    // isHidden() reports the explicit setVisible(false) from the constructor. isVisible() would
    // also be false whenever the dialog itself is not on screen, and the chosen title would be
    // lost.
    ocupacional::DadosExame dados{cmbClinica->currentData(), edtCRM->text().trimmed(), edtNomeMedico->text().trimmed(),
                                  cmbCargo->isHidden() ? QVariant() : cmbCargo->currentData()};
    // A returned value is the refusal text to show; an empty optional lets the renewal go on.
    if (const auto recusa = ocupacional::VerificaRenovacao(m_exame.Titulo, dados)) {
        Mensagem::atencao(*recusa, this);
        edtCRM->setFocus();
        return false;
    }
    if (!exigeDados())
        dados.TituloID = QVariant();
    try {
        ocupacional::RenovaExame(dm->sqlConnMSSQL(), dm->EmpresaID, m_exame.ExameID, nova, dados);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    // Set before accept(), which emits its signals at once, so a slot connected to them already
    // reads the final value.
    Cancel = false;
    accept();
    return true;
}
