#include "core/acesso/ufrmAlterarSenha.h"

#include "ui_ufrmAlterarSenha.h"

#include "core/acesso/uSenha.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QKeyEvent>

using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmAlterarSenha* frmAlterarSenha = nullptr;

TfrmAlterarSenha::TfrmAlterarSenha(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmAlterarSenha>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmAlterarSenha"));
    for (QLineEdit* e : {ui->edtSenhaAtual, ui->edtNovaSenha, ui->edtConfirmacao}) {
        e->setMaxLength(TamanhoMaximoSenha);
        e->installEventFilter(this);
    }
    if (dm) {
        try {
            ui->lblUsuario->setText(dm->sqlConnMSSQL()
                                        .scalar(QStringLiteral("select Nome from Usuario where UsuarioID = :UsuarioID "
                                                               "and EmpresaID = :EmpresaID"),
                                                {{QStringLiteral("UsuarioID"), dm->UsuarioID},
                                                 {QStringLiteral("EmpresaID"), dm->EmpresaID}})
                                        .toString());
        } catch (const std::exception&) {
            // The name is only shown; the change itself reports any failure.
        }
    }
    connect(ui->btnAlterar, &QPushButton::clicked, this, &TfrmAlterarSenha::btnAlterarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    ui->edtSenhaAtual->setFocus();
}

TfrmAlterarSenha::~TfrmAlterarSenha() = default;

QLabel* TfrmAlterarSenha::lblUsuario() const { return ui->lblUsuario; }
QLineEdit* TfrmAlterarSenha::edtSenhaAtual() const { return ui->edtSenhaAtual; }
QLineEdit* TfrmAlterarSenha::edtNovaSenha() const { return ui->edtNovaSenha; }
QLineEdit* TfrmAlterarSenha::edtConfirmacao() const { return ui->edtConfirmacao; }
QPushButton* TfrmAlterarSenha::btnAlterar() const { return ui->btnAlterar; }
QPushButton* TfrmAlterarSenha::btnCancelar() const { return ui->btnCancelar; }

void TfrmAlterarSenha::btnAlterarClick()
{
    platform::ui::CursorGuard ampulheta;
    ui->btnAlterar->setEnabled(false);
    struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{ui->btnAlterar};

    const auto recusa = [this](const QString& texto, QLineEdit* campo) {
        Mensagem::mostra(QStringLiteral("Aviso"), texto, Icone::Alerta, this);
        campo->setFocus();
    };
    const QString atual = ui->edtSenhaAtual->text().trimmed();
    const QString nova = ui->edtNovaSenha->text().trimmed();
    const QString confirmacao = ui->edtConfirmacao->text().trimmed();
    if (atual.isEmpty())
        return recusa(QStringLiteral("Informe a senha atual."), ui->edtSenhaAtual);
    if (nova.isEmpty())
        return recusa(QStringLiteral("Informe a nova senha."), ui->edtNovaSenha);
    if (confirmacao.isEmpty())
        return recusa(QStringLiteral("Informe a confirmação da nova senha."), ui->edtConfirmacao);
    if (const QString regra = RecusaSenha(nova); !regra.isEmpty())
        return recusa(regra, ui->edtNovaSenha);
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O banco de dados não está aberto."));
        platform::db::Database& db = dm->sqlConnMSSQL();
        if (!ConfereSenhaUsuario(db, dm->EmpresaID, dm->UsuarioID, atual))
            return recusa(QStringLiteral("Senha Atual inválida!"), ui->edtSenhaAtual);
        if (nova != confirmacao)
            return recusa(QStringLiteral("A Nova Senha não confere, digite novamente."), ui->edtNovaSenha);
        GravaSenhaUsuario(db, dm->EmpresaID, dm->UsuarioID, nova);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Senha alterada com sucesso!"), Icone::Informacao, this);
    accept();
}

bool TfrmAlterarSenha::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (watched == ui->edtConfirmacao)
                ui->btnAlterar->click();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
