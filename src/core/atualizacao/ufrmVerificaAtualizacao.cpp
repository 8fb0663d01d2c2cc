#include "core/atualizacao/ufrmVerificaAtualizacao.h"

#include "core/uPrincipal.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/Mensagem.h"

#include <QFile>
#include <QTimer>

using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmVerificaAtualizacao* frmVerificaAtualizacao = nullptr;

namespace {

void MostraAviso(const QString& texto, QWidget* dono)
{
    Mensagem::mostra(QStringLiteral("Aviso"), texto, Icone::Informacao, dono);
}

} // namespace

TfrmVerificaAtualizacao::TfrmVerificaAtualizacao(QWidget* owner)
    : QDialog(owner), Timer(new QTimer(this)), Modulo(ModuloAtualizacaoDoSistema())
{
    setObjectName(QStringLiteral("frmVerificaAtualizacao"));
    setWindowTitle(QStringLiteral("Verificar Atualização"));
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(30000);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
    // One watcher at a time: an older check's window goes.
    if (owner)
        for (TfrmVerificaAtualizacao* outro : owner->findChildren<TfrmVerificaAtualizacao*>(Qt::FindDirectChildrenOnly))
            if (outro != this)
                outro->Termina();
    FormCreate();
}

TfrmVerificaAtualizacao::~TfrmVerificaAtualizacao() = default;

void TfrmVerificaAtualizacao::FormCreate()
{
    QWidget* dono = parentWidget();
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        if (!ExisteVersaoNova(LeVersaoPublicada(dm->sqlConnMSSQL(), Modulo), Modulo)) {
            DefinePainel(TextoAtualizacaoNenhuma);
            MostraAviso(QStringLiteral("O seu computador esta com a versão mais atual do sistema."), dono);
            Termina();
            return;
        }
        if (ProgramaAtualizador().isEmpty()) {
            // An installation from packages updates through its package tool.
            DefinePainel(TextoAtualizacaoDisponivel);
            MostraAviso(QStringLiteral("Uma nova versão foi publicada.\r\rPara instalá-la, atualize o pacote do Kavelta com a "
                                       "ferramenta de pacotes da sua distribuição (por exemplo, \"apt\") ou peça ao "
                                       "administrador do computador."),
                        dono);
            Termina();
            return;
        }
        MostraAviso(QStringLiteral("Uma nova versão foi publicada.\r\rContinue trabalhando, assim que terminar o download "
                                   "você será avisado(a)."),
                    dono);
        if (QFile::exists(ArquivoMarcadorAtualizacao(Modulo))) {
            MostraDownloadCompleto();
            Termina();
            return;
        }
        Timer->start();
        DefinePainel(TextoAtualizacaoBaixando);
        IniciaAtualizador(QLatin1Char('d'), Modulo, dm->UsuarioID, dm->EmpresaID);
    } catch (const std::exception& e) {
        Termina();
        Mensagem::aviso(e, dono);
    }
}

void TfrmVerificaAtualizacao::TimerTimer()
{
    if (QFile::exists(ArquivoMarcadorAtualizacao(Modulo))) {
        Timer->stop();
        MostraDownloadCompleto();
        Termina();
        return;
    }
    DefinePainel(TextoAtualizacaoBaixando);
    try {
        if (dm)
            IniciaAtualizador(QLatin1Char('d'), Modulo, dm->UsuarioID, dm->EmpresaID);
    } catch (const std::exception& e) {
        // Told once: the watch ends rather than failing again every 30 seconds.
        Termina();
        Mensagem::aviso(e, parentWidget());
    }
}

void TfrmVerificaAtualizacao::MostraDownloadCompleto()
{
    MostraAviso(QStringLiteral("Download Completo.\r\rPara completar a atualização é necessário fechar o sistema e abri-lo "
                               "novamente."),
                parentWidget());
    DefinePainel(TextoAtualizacaoConcluida);
}

void TfrmVerificaAtualizacao::DefinePainel(const QString& texto)
{
    if (janelaPrincipal)
        janelaPrincipal->DefineTextoPainel(2, texto);
}

void TfrmVerificaAtualizacao::Termina()
{
    Timer->stop();
    deleteLater();
}
