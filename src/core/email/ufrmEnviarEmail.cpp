#include "core/email/ufrmEnviarEmail.h"

#include "ui_ufrmEnviarEmail.h"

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
        edtCCO->setText(dm->sqlConnMSSQL()
                            .scalar(QStringLiteral("select Email from Empresa where EmpresaID = :EmpresaID"),
                                    {{QStringLiteral("EmpresaID"), dm->EmpresaID}})
                            .toString());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmEnviarEmail::btnEnviarClick()
{
    if (edtPara->text().trimmed().isEmpty()) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Necessario Informar um e-mail para o Destinatario"),
                         Icone::Informacao, this);
        edtPara->setFocus();
        return;
    }
    // Every address is checked before the request is stored (the jobs could only drop it).
    for (QLineEdit* campo : {edtPara, edtCC, edtCCO}) {
        const QStringList invalidos = hosted::EmailsInvalidos(campo->text());
        if (!invalidos.isEmpty()) {
            Mensagem::mostra(QStringLiteral("Aviso"),
                             QStringLiteral("O e-mail \"%1\" não é válido.").arg(invalidos.first()), Icone::Informacao, this);
            campo->setFocus();
            return;
        }
    }
    try {
        auto normaliza = [](const QLineEdit* campo) -> QVariant {
            const QString lista = hosted::SeparaEmails(campo->text()).join(QStringLiteral(", "));
            return lista.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(lista);
        };
        dm->sqlConnMSSQL().execute(
            QStringLiteral("insert into EnviarEmail (EmpresaID, Para, CC, CCO, Enviado, DataPedido) "
                           "values (:EmpresaID, :Para, :CC, :CCO, 0, :DataPedido)"),
            {{QStringLiteral("EmpresaID"), dm->EmpresaID},
             {QStringLiteral("Para"), normaliza(edtPara)},
             {QStringLiteral("CC"), normaliza(edtCC)},
             {QStringLiteral("CCO"), normaliza(edtCCO)},
             {QStringLiteral("DataPedido"), dm->DataHoraServidor()}});
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Registro Realizado com Sucesso.\rE-mail Será Enviado em até 3 Minutos."),
                     Icone::Informacao, this);
    accept();
}
