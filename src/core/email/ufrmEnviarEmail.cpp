#include "core/email/ufrmEnviarEmail.h"

#include "ui_ufrmEnviarEmail.h"

#include "core/email/uEmail.h"
#include "core/udm.h"
#include "hosted/ListaEmails.h"
#include "platform/ui/Mensagem.h"

#include <QPointer>
#include <QShowEvent>

using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmEnviarEmail::TfrmEnviarEmail(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TfrmEnviarEmail>())
{
    ui->setupUi(this);
    edtPara = ui->edtPara;
    edtCC = ui->edtCC;
    edtCCO = ui->edtCCO;
    btnEnviar = ui->btnEnviar;
    btnCancelar = ui->btnCancelar;
    connect(btnEnviar, &QPushButton::clicked, this, [this] { btnEnviarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmEnviarEmail::~TfrmEnviarEmail() = default;

bool TfrmEnviarEmail::Executa(QWidget* dono)
{
    QPointer<TfrmEnviarEmail> f = new TfrmEnviarEmail(dono);
    const bool enviado = f->exec() == QDialog::Accepted;
    delete f.data();
    return enviado;
}

void TfrmEnviarEmail::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_mostrado && !event->spontaneous()) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmEnviarEmail::FormShow()
{
    if (!dm)
        return;
    try {
        edtCCO->setText(EmailEmpresa(dm->sqlConnMSSQL(), dm->EmpresaID));
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmEnviarEmail::btnEnviarClick()
{
    if (const auto r = ConfereEnvioEmail(edtPara->text(), edtCC->text(), edtCCO->text())) {
        Mensagem::mostra(QStringLiteral("Aviso"), r->Motivo, Icone::Informacao, this);
        (r->Campo == CampoEnvioEmail::Para ? edtPara : r->Campo == CampoEnvioEmail::CC ? edtCC : edtCCO)->setFocus();
        return;
    }
    try {
        PedeEnvioEmail(dm->sqlConnMSSQL(), dm->EmpresaID, edtPara->text(), edtCC->text(), edtCCO->text(), dm->DataHoraServidor());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Registro Realizado com Sucesso.\rE-mail Será Enviado em até 3 Minutos."),
                     Icone::Informacao, this);
    accept();
}
