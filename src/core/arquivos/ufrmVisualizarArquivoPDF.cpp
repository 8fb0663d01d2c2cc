#include "core/arquivos/ufrmVisualizarArquivoPDF.h"

#include "ui_ufrmVisualizarArquivoPDF.h"

#include "core/arquivos/uArquivos.h"
#include "core/uRegistro.h"
#include "platform/Error.h"
#include "platform/net/Http.h"
#include "platform/sys/Files.h"
#include "platform/sys/Settings.h"
#include "platform/sys/Shell.h"
#include "platform/ui/CancelableWait.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>

#include <atomic>

namespace sys = platform::sys;
using platform::ui::Mensagem;

namespace {

// Largest document downloaded for the viewer.
constexpr qint64 TamanhoMaximoDocumento = 64LL * 1024 * 1024;

// Downloads behind a progress window whose "Cancelar" ends the wait and the transfer.
void baixaComCancelar(QWidget* pai, const QUrl& endereco, const QString& destino)
{
    platform::net::HttpOptions opcoes;
    opcoes.maxBytes = TamanhoMaximoDocumento;
    opcoes.caFile = sys::Settings::text(QString::fromLatin1(sys::keys::WebCaFile)).trimmed();
    opcoes.cancel = std::make_shared<std::atomic<bool>>(false);
    platform::ui::runCancelable(pai,
                                {QStringLiteral("Baixando o documento..."), QStringLiteral("Visualizar Arquivo"),
                                 QStringLiteral("dlgBaixaDocumento")},
                                opcoes.cancel, [endereco, destino, opcoes] { platform::net::Http::download(endereco, destino, opcoes); });
}

} // namespace

TfrmVisualizarArquivoPDF::TfrmVisualizarArquivoPDF(QWidget* owner, const QString& Url, bool ArquivoLocal)
    : QDialog(owner), fUrl(Url), vArquivoLocal(ArquivoLocal), ui(std::make_unique<Ui::TfrmVisualizarArquivoPDF>())
{
    ui->setupUi(this);
    Browser = ui->Browser;
    scrImagem = ui->scrImagem;
    imgArquivo = ui->imgArquivo;
    btnFechar = ui->btnFechar;
    docPdf = new QPdfDocument(this);
    pdfView = new QPdfView(ui->pagPdf);
    pdfView->setObjectName(QStringLiteral("pdfView"));
    pdfView->setPageMode(QPdfView::PageMode::MultiPage);
    pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    ui->layPdf->addWidget(pdfView);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
}

TfrmVisualizarArquivoPDF::~TfrmVisualizarArquivoPDF()
{
    pdfView->setDocument(nullptr);
    docPdf->close();
    if (!m_baixado.isEmpty())
        QFile::remove(m_baixado);
}

QUrl TfrmVisualizarArquivoPDF::EnderecoRemoto(const QString& Url)
{
    const QString base = sys::Settings::text(QString::fromLatin1(sys::keys::WebRepository)).trimmed();
    if (base.isEmpty())
        throw platform::Error(
            QStringLiteral("O endereço do repositório de arquivos do site não foi configurado (web/repository)."));
    const QUrl raiz(base, QUrl::StrictMode);
    if (!raiz.isValid() || raiz.scheme().toLower() != QLatin1String("https") || raiz.host().isEmpty())
        throw platform::Error(QStringLiteral("O endereço do repositório de arquivos do site precisa usar HTTPS: \"%1\".")
                                  .arg(platform::net::Http::shown(raiz)));
    QString caminho = Url.trimmed();
    while (caminho.startsWith(QLatin1Char('/')) || caminho.startsWith(QLatin1Char('\\')))
        caminho.remove(0, 1);
    QString texto = base;
    if (!texto.endsWith(QLatin1Char('/')))
        texto += QLatin1Char('/');
    const QUrl endereco(texto + caminho, QUrl::TolerantMode);
    // The path must stay a document of that repository: same server, below its folder.
    QString pastaRaiz = QDir::cleanPath(raiz.path().isEmpty() ? QStringLiteral("/") : raiz.path());
    if (!pastaRaiz.endsWith(QLatin1Char('/')))
        pastaRaiz += QLatin1Char('/');
    const QString pasta = QDir::cleanPath(endereco.path());
    if (caminho.isEmpty() || !endereco.isValid() || endereco.scheme() != raiz.scheme() || !endereco.userInfo().isEmpty()
        || endereco.host().compare(raiz.host(), Qt::CaseInsensitive) != 0 || endereco.port(443) != raiz.port(443)
        || !pasta.startsWith(pastaRaiz))
        throw platform::Error(QStringLiteral("Endereço de arquivo inválido: \"%1\".").arg(Url));
    return endereco;
}

bool TfrmVisualizarArquivoPDF::Carrega()
{
    if (m_carregado)
        return m_exibe;
    m_carregado = true;
    try {
        if (vArquivoLocal) {
            QString caminho = fUrl.trimmed();
            const QUrl comoEndereco(caminho, QUrl::StrictMode);
            if (comoEndereco.isLocalFile())
                caminho = comoEndereco.toLocalFile();
            m_exibe = carregaLocal(caminho, QFileInfo(caminho).fileName());
            return m_exibe;
        }
        const QUrl endereco = EnderecoRemoto(fUrl);
        const QString nome = sys::files::fileName(endereco.path());
        if (TipoDocumentoDoNome(nome) == TipoDocumento::Outro) {
            if (ArquivoExecutavel(nome))
                throw platform::Error(QStringLiteral("Este tipo de arquivo não pode ser aberto pelo sistema: \"%1\".").arg(nome));
            // A web page or another document: the user's browser shows it.
            sys::Shell::openUrl(endereco);
            return false;
        }
        m_baixado = baixa(endereco, nome);
        m_exibe = carregaLocal(m_baixado, nome);
    } catch (const platform::Abort&) {
        m_exibe = false;
    } catch (const std::exception& e) {
        m_exibe = false;
        Mensagem::aviso(e, parentWidget() ? parentWidget() : this);
    }
    return m_exibe;
}

QString TfrmVisualizarArquivoPDF::baixa(const QUrl& endereco, const QString& nome)
{
    const QString destino = CaminhoTemporarioArquivo(nome);
    try {
        baixaComCancelar(this, endereco, destino);
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw platform::Error(QStringLiteral("Não foi possível baixar o arquivo \"%1\".").arg(platform::net::Http::shown(endereco)),
                              platform::errorText(e));
    }
    if (QFileInfo(destino).size() <= 0) {
        QFile::remove(destino);
        throw platform::Error(QStringLiteral("O arquivo \"%1\" chegou vazio.").arg(platform::net::Http::shown(endereco)));
    }
    return destino;
}

bool TfrmVisualizarArquivoPDF::carregaLocal(const QString& caminho, const QString& nome)
{
    platform::ui::CursorGuard ampulheta;
    const QFileInfo info(caminho);
    if (!info.isFile())
        throw platform::Error(QStringLiteral("O arquivo \"%1\" não existe.").arg(caminho));
    setWindowTitle(QStringLiteral("Visualizar Arquivo - ") + nome);
    ui->lblArquivo->setText(nome);
    switch (TipoDocumentoDoNome(nome)) {
    case TipoDocumento::Pdf:
        if (docPdf->load(info.absoluteFilePath()) != QPdfDocument::Error::None || docPdf->pageCount() < 1)
            throw platform::Error(QStringLiteral("Não foi possível abrir o documento PDF \"%1\".").arg(nome));
        pdfView->setDocument(docPdf);
        Browser->setCurrentWidget(ui->pagPdf);
        m_exibicao = Exibicao::Pdf;
        break;
    case TipoDocumento::Imagem: {
        QImageReader leitor(info.absoluteFilePath());
        leitor.setAutoTransform(true);
        const QImage imagem = leitor.read();
        if (imagem.isNull())
            throw platform::Error(QStringLiteral("Não foi possível abrir a imagem \"%1\".").arg(nome),
                                  leitor.errorString());
        imgArquivo->setPixmap(QPixmap::fromImage(imagem));
        Browser->setCurrentWidget(scrImagem);
        m_exibicao = Exibicao::Imagem;
        break;
    }
    case TipoDocumento::Outro:
        if (ArquivoExecutavel(nome))
            throw platform::Error(QStringLiteral("Este tipo de arquivo não pode ser aberto pelo sistema: \"%1\".").arg(nome));
        sys::Shell::open(info.absoluteFilePath());
        return false;
    }
    m_arquivo = info.absoluteFilePath();
    return true;
}

void TfrmVisualizarArquivoPDF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shown without Carrega (a caller that made the window itself): load now, and leave at
    // once when there is nothing to show.
    if (!Carrega())
        QTimer::singleShot(0, this, &QDialog::close);
}

void AbreVisualizadorArquivo(QWidget* dono, const QString& Url, bool ArquivoLocal, bool Modal)
{
    QPointer<TfrmVisualizarArquivoPDF> tela = CriaFormulario<TfrmVisualizarArquivoPDF>(dono, Url, ArquivoLocal);
    if (!tela)
        return;
    if (!tela->Carrega()) {
        delete tela.data();
        return;
    }
    if (Modal) {
        tela->exec();
        delete tela.data();
    } else {
        tela->setAttribute(Qt::WA_DeleteOnClose);
        tela->show();
    }
}
