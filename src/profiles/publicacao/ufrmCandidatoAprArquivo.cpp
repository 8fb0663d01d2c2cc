/*
 * Runs the dialog that sends one PDF of an analysis to the repository. The first show checks that
 * the analysis belongs to the person and disables saving if it does not. Saving checks the fields,
 * gathers them in a Pedido and calls Publica, which reports its steps back through a callback
 * while the click handler waits. Success closes the dialog; a failure shows its message and makes
 * the form ready for another attempt.
 */
#include "profiles/publicacao/ufrmCandidatoAprArquivo.h"

#include "ui_ufrmCandidatoAprArquivo.h"

#include "core/udm.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "profiles/publicacao/uPublicaArquivoPerfil.h"

#include <QCoreApplication>
#include <QFileDialog>

using platform::ui::CursorGuard;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmCandidatoAprArquivo* frmCandidatoAprArquivo = nullptr;

TfrmCandidatoAprArquivo::TfrmCandidatoAprArquivo(QWidget* AOwner, int HistoricoAPRID, int ColaboradorID)
    : QDialog(AOwner), fHistoricoAPRID(HistoricoAPRID), fColaboradorID(ColaboradorID),
      ui(std::make_unique<Ui::TfrmCandidatoAprArquivo>())
{
    ui->setupUi(this);
    // The blank first entry keeps a real type from being preselected, and the empty-type check on
    // saving depends on it.
    ui->cbTipo->addItem(QString());
    ui->cbTipo->addItems(publicacao::TiposArquivo());
    connect(ui->btnArquivo, &QToolButton::clicked, this, [this] { btnArquivoClick(); });
    connect(ui->btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmCandidatoAprArquivo::~TfrmCandidatoAprArquivo() = default;

void TfrmCandidatoAprArquivo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_lido) {
        // Set before FormShow so that a later show event does not repeat the check and its
        // message.
        m_lido = true;
        FormShow();
    }
}

void TfrmCandidatoAprArquivo::FormShow()
{
    try {
        CursorGuard ampulheta;
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        if (!publicacao::AnaliseDaPessoa(dm->sqlConnMSSQL(), dm->EmpresaID, fColaboradorID, fHistoricoAPRID)) {
            // Disabled before the throw, because the handler below only shows the message and
            // leaves the dialog open.
            ui->btnSalvar->setEnabled(false);
            throw platform::Error(QStringLiteral("A análise informada não é deste colaborador nesta empresa."));
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmCandidatoAprArquivo::DefineArquivo(const QString& Arquivo)
{
    ui->edtArquivo->setText(Arquivo);
}

void TfrmCandidatoAprArquivo::btnArquivoClick()
{
    // The dialog opens at the path already entered; cancelling returns an empty string, and the
    // earlier choice is then kept.
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo"), ui->edtArquivo->text(),
                                                         QStringLiteral(" Portable Document Format (*.pdf)"));
    if (!arquivo.isEmpty())
        DefineArquivo(arquivo);
}

void TfrmCandidatoAprArquivo::btnSalvarClick()
{
    // Returns nothing, so the void handler can show the message, move the focus and leave in one
    // return statement.
    const auto recusa = [this](QWidget* campo, const QString& texto) {
        Mensagem::mostra(QStringLiteral("Aviso"), texto, Icone::Informacao, this);
        campo->setFocus();
    };
    if (!dm)
        return;
    if (ui->edtArquivo->text().trimmed().isEmpty())
        return recusa(ui->edtArquivo, QStringLiteral("Campo Arquivo deve ser informado."));
    if (ui->cbTipo->currentText().isEmpty())
        return recusa(ui->cbTipo, QStringLiteral("Campo Tipo deve ser informado."));
    try {
        // Asked here ahead of Publica so that a duplicate type puts the focus on the type list and
        // nothing is started.
        if (publicacao::TipoPublicado(dm->sqlConnMSSQL(), fHistoricoAPRID, ui->cbTipo->currentText()))
            return recusa(ui->cbTipo, QStringLiteral("Já existe um arquivo com este tipo publicado."));
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }

    // Stays disabled for the whole attempt, since the progress callback lets events run in the
    // middle of it.
    ui->btnSalvar->setEnabled(false);
    publicacao::Pedido pedido;
    pedido.EmpresaID = dm->EmpresaID;
    pedido.ColaboradorID = fColaboradorID;
    pedido.HistoricoAPRID = fHistoricoAPRID;
    pedido.ArquivoLocal = ui->edtArquivo->text();
    pedido.Tipo = ui->cbTipo->currentText();
    pedido.Liberado = ui->chkLiberado->isChecked();
    try {
        CursorGuard ampulheta;
        // This handler keeps the event loop waiting until Publica ends, so without processEvents
        // the bar and label might not repaint. User input is held back meanwhile, which keeps
        // clicks and keys from re-entering the dialog during the transfer.
        const auto progresso = [this](int passo, const QString& texto) {
            ui->pbProgresso->setValue(passo);
            ui->lblStatus->setText(texto);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        // The account is read inside the try as well, so an error raised there is reported like
        // one from the publication.
        publicacao::Publica(dm->sqlConnMSSQL(), publicacao::ContaRepositorio(), pedido,
                            platform::sys::Clock::local(), progresso);
        accept();
        // The specific handler has to come before the general one, which would otherwise take the
        // exception and lose the step and the detail. A failure while recording gets the
        // application name as its title, the other steps "Aviso".
        return;
    } catch (const publicacao::FalhaPublicacao& e) {
        ui->lblStatus->setText(e.message());
        if (e.etapa == publicacao::Etapa::Registro)
            Mensagem::mostra(QCoreApplication::applicationName(), e.message(), Icone::Informacao, this, e.detail());
        else
            Mensagem::mostra(QStringLiteral("Aviso"), e.message(), Icone::Informacao, this, e.detail());
    } catch (const std::exception& e) {
        ui->lblStatus->setText(platform::errorText(e));
        Mensagem::aviso(e, this);
    }
    // Nothing of the failed attempt is left: the user may try again at once.
    ui->pbProgresso->setValue(0);
    // Reached only after a failure, as success has already returned; the status label keeps the
    // error text while the bar goes back to 0.
    ui->btnSalvar->setEnabled(true);
}
