/*
 * Collects the data of a new exam for the person given to the constructor and stores it through
 * ocupacional::RegistraExame. The chosen exam type drives the form: each change asks the database
 * whether that type changes the job title, and the job title row appears only if it does. Saving
 * requires a chosen type. On success the new key stays in ExameGravado for the caller and the
 * dialog is accepted; on an exception it stays open with its fields intact.
 */
#include "personnel/saude/ufrmGestaoOcupacionalInserir.h"

#include "core/udm.h"
#include "personnel/saude/Ocupacional.h"
#include "personnel/saude/uListasOcupacional.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Mensagem.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::Mensagem;

TfrmGestaoOcupacionalInserir* frmGestaoOcupacionalInserir = nullptr;

// The steps after the layout depend on their order: the lists are filled, the exam selection is
// cleared, the signal is connected, and tipoMudou() then sets the first state of the job title
// row.
TfrmGestaoOcupacionalInserir::TfrmGestaoOcupacionalInserir(QWidget* owner, qint64 ColaboradorID)
    : QDialog(owner), vColaboradorID(ColaboradorID)
{
    setObjectName(QStringLiteral("frmGestaoOcupacionalInserir"));
    setWindowTitle(QStringLiteral("Inserir Exame"));
    auto* form = new QFormLayout;
    cmbExame = new QComboBox(this);
    cmbExame->setObjectName(QStringLiteral("cmbExame"));
    cmbExame->setMinimumContentsLength(30);
    dtpData = new QDateEdit(this);
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpData->setDate(platform::sys::Clock::today());
    edtCRM = new QLineEdit(this);
    edtCRM->setObjectName(QStringLiteral("edtCRM"));
    edtCRM->setMaxLength(15);
    edtNomeMedico = new QLineEdit(this);
    edtNomeMedico->setObjectName(QStringLiteral("edtNomeMedico"));
    edtNomeMedico->setMaxLength(100);
    cmbClinica = new QComboBox(this);
    cmbClinica->setObjectName(QStringLiteral("cmbClinica"));
    cmbCargo = new QComboBox(this);
    cmbCargo->setObjectName(QStringLiteral("cmbCargo"));
    lblCargo = new QLabel(QStringLiteral("Cargo:"), this);
    lblCargo->setObjectName(QStringLiteral("lblCargo"));
    form->addRow(QStringLiteral("Exame:"), cmbExame);
    form->addRow(QStringLiteral("Data que foi Realizado:"), dtpData);
    form->addRow(QStringLiteral("CRM:"), edtCRM);
    form->addRow(QStringLiteral("Nome do Médico:"), edtNomeMedico);
    form->addRow(QStringLiteral("Clínica:"), cmbClinica);
    form->addRow(lblCargo, cmbCargo);

    btnSalvar = new QPushButton(QStringLiteral("&Salvar e sair"), this);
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

    // The periodic exam is recorded only with an admission exam.
    ocupacional::PreencheTiposExame(cmbExame, dm->EmpresaID, ocupacional::ExamePeriodico());
    // A combo box selects its first entry when it is filled. Clearing that makes the user pick a
    // type, and btnSalvarClick relies on the index being below 0 when none was picked.
    cmbExame->setCurrentIndex(-1);
    ocupacional::PreencheClinicas(cmbClinica, dm->EmpresaID);
    ocupacional::PreencheCargos(cmbCargo, dm->EmpresaID);
    const QVariant cargo = ocupacional::CargoColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, vColaboradorID);
    // Only a key above 0 counts as a current job title; null or 0 is passed on as an empty
    // QVariant.
    ocupacional::SelecionaChave(cmbCargo, cargo.toLongLong() > 0 ? cargo : QVariant());

    // Connected only now, so that filling and clearing the list above does not run a database
    // lookup.
    connect(cmbExame, &QComboBox::currentIndexChanged, this, [this] { tipoMudou(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    // No signal has fired yet, so the row is hidden by hand. This comes before resize() so that
    // the size hint leaves the hidden row out.
    tipoMudou();
    resize(520, sizeHint().height());
}

// With no type chosen the lookup is skipped and the row is hidden. Label and box are switched
// together, and btnSalvarClick later reads the box's hidden state to decide whether a title is
// sent.
void TfrmGestaoOcupacionalInserir::tipoMudou()
{
    bool mudaCargo = false;
    if (cmbExame->currentIndex() >= 0)
        mudaCargo = ocupacional::TipoMudaCargo(dm->sqlConnMSSQL(), dm->EmpresaID, cmbExame->currentData());
    lblCargo->setVisible(mudaCargo);
    cmbCargo->setVisible(mudaCargo);
}

bool TfrmGestaoOcupacionalInserir::btnSalvarClick()
{
    if (cmbExame->currentIndex() < 0) {
        Mensagem::atencao(QStringLiteral("Necessário informar o Exame."), this);
        cmbExame->setFocus();
        return false;
    }
    // A title is sent only while its box is shown; for example, picking a type that changes the
    // title and then one that does not sends an empty QVariant, although the box still holds a
    // selection.
    ocupacional::DadosExame dados{cmbClinica->currentData(), edtCRM->text(), edtNomeMedico->text(),
                                  !cmbCargo->isHidden() ? cmbCargo->currentData() : QVariant()};
    try {
        // If this throws, the assignment does not happen and ExameGravado keeps its earlier value,
        // 0 on a first attempt.
        ExameGravado = ocupacional::RegistraExame(dm->sqlConnMSSQL(), dm->EmpresaID, vColaboradorID,
                                                  cmbExame->currentData().toLongLong(), dtpData->date(), dados);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    accept();
    return true;
}

// Answering no leaves the dialog open with everything typed so far.
void TfrmGestaoOcupacionalInserir::btnCancelarClick()
{
    if (Mensagem::pergunta(QStringLiteral("Tem certez que deseja cancelar?"), this))
        reject();
}
