// The document viewer: local PDFs and pictures shown inside, other documents handed to the
// desktop, remote documents downloaded over HTTPS from the repository setting (the local
// HTTPS test server), and every failure told instead of an empty window.
#include "support/Ambiente.h"
#include "support/TestServices.h"

#include "core/arquivos/ufrmVisualizarArquivoPDF.h"
#include "platform/Error.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QPointer>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

using platform::sys::ShellOpenerScope;
using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

QString criaPdf(const QTemporaryDir& dir, const QString& nome, int paginas)
{
    const QString caminho = dir.filePath(nome);
    QPdfWriter pdf(caminho);
    QPainter p(&pdf);
    for (int i = 0; i < paginas; ++i) {
        if (i > 0)
            pdf.newPage();
        p.drawText(200, 200, QStringLiteral("Página %1").arg(i + 1));
    }
    return caminho;
}

QString criaImagem(const QTemporaryDir& dir, const QString& nome, const char* formato)
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString caminho = dir.filePath(nome);
    img.save(caminho, formato);
    return caminho;
}

QStringList temporarios()
{
    return QDir(platform::sys::Paths::tempDir()).entryList(QDir::Files);
}

TEST(Visualizador, UmPdfLocalMostraSuasPaginas)
{
    QTemporaryDir dir;
    const QString pdf = criaPdf(dir, QStringLiteral("Relatório.pdf"), 3);
    MensagemScript script;
    TfrmVisualizarArquivoPDF v(nullptr, pdf, true);
    ASSERT_TRUE(v.Carrega());
    EXPECT_EQ(v.exibicao(), TfrmVisualizarArquivoPDF::Exibicao::Pdf);
    EXPECT_EQ(v.docPdf->pageCount(), 3);
    EXPECT_EQ(v.pdfView->document(), v.docPdf);
    EXPECT_EQ(v.Browser->currentWidget(), v.pdfView->parentWidget());
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Visualizar Arquivo - Relatório.pdf"));
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    EXPECT_TRUE(v.isVisible());
    // The document area is the viewer's 800 x 600, and the window fits a 1280 x 720 screen.
    EXPECT_GE(v.Browser->width(), 780);
    EXPECT_GE(v.Browser->height(), 580);
    EXPECT_LE(v.frameGeometry().height(), 720);
    EXPECT_TRUE(script.vazio());
    // Esc closes it.
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
}

TEST(Visualizador, FigurasEmQualquerCaixaDeLetraAparecemNaJanela)
{
    QTemporaryDir dir;
    const struct {
        const char* nome;
        const char* formato;
    } casos[] = {{"foto.png", "PNG"}, {"FOTO.JPG", "JPG"}, {"desenho.bmp", "BMP"}, {"figura.jpe", "JPG"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        MensagemScript script;
        TfrmVisualizarArquivoPDF v(nullptr, criaImagem(dir, QString::fromLatin1(c.nome), c.formato), true);
        ASSERT_TRUE(v.Carrega());
        EXPECT_EQ(v.exibicao(), TfrmVisualizarArquivoPDF::Exibicao::Imagem);
        EXPECT_EQ(v.imgArquivo->pixmap().size(), QSize(40, 30));
        EXPECT_EQ(v.Browser->currentWidget(), v.scrImagem);
        EXPECT_TRUE(script.vazio());
    }
}

TEST(Visualizador, OutrosDocumentosVaoParaODesktopEProgramasNunca)
{
    kvtest::Ambiente ambiente;
    ambiente.define("KV_WEB_REPOSITORY", "https://documentos.example/arquivos");
    QTemporaryDir dir;
    QFile(dir.filePath(QStringLiteral("planilha.ods"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("instalar.SH"))).open(QIODevice::WriteOnly);
    MensagemScript script;
    ShellOpenerScope desktop;
    {
        TfrmVisualizarArquivoPDF pagina(nullptr, QStringLiteral("ajuda/pagina.html"), false);
        EXPECT_FALSE(pagina.Carrega());
        TfrmVisualizarArquivoPDF planilha(nullptr, dir.filePath(QStringLiteral("planilha.ods")), true);
        EXPECT_FALSE(planilha.Carrega());
    }
    EXPECT_EQ(desktop.opened(), (QList<QUrl>{QUrl(QStringLiteral("https://documentos.example/arquivos/ajuda/pagina.html")),
                                             QUrl::fromLocalFile(dir.filePath(QStringLiteral("planilha.ods")))}));
    EXPECT_TRUE(script.vazio());

    TfrmVisualizarArquivoPDF programa(nullptr, dir.filePath(QStringLiteral("instalar.SH")), true);
    EXPECT_FALSE(programa.Carrega());
    EXPECT_EQ(desktop.opened().size(), 2);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Este tipo de arquivo não pode ser aberto pelo sistema: \"instalar.SH\"."));
}

TEST(Visualizador, UmArquivoLocalQueNaoAbreEDitoEAJanelaNaoFica)
{
    QTemporaryDir dir;
    QFile quebrado(dir.filePath(QStringLiteral("quebrado.pdf")));
    ASSERT_TRUE(quebrado.open(QIODevice::WriteOnly));
    quebrado.write("isto não é um PDF");
    quebrado.close();
    const struct {
        QString caminho;
        QString mensagem;
    } casos[] = {
        {dir.filePath(QStringLiteral("quebrado.pdf")), QStringLiteral("Não foi possível abrir o documento PDF \"quebrado.pdf\".")},
        {dir.filePath(QStringLiteral("sumiu.png")),
         QStringLiteral("O arquivo \"%1\" não existe.").arg(dir.filePath(QStringLiteral("sumiu.png")))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        MensagemScript script;
        QPointer<TfrmVisualizarArquivoPDF> v = new TfrmVisualizarArquivoPDF(nullptr, c.caminho, true);
        v->setAttribute(Qt::WA_DeleteOnClose);
        v->show();
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().texto, c.mensagem);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !v || !v->isVisible(); }, 2000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(v);
    }
}

TEST(Visualizador, OEnderecoRemotoFicaNoRepositorioEmHttps)
{
    kvtest::Ambiente ambiente;
    ambiente.define("KV_WEB_REPOSITORY", "https://documentos.example/arquivos/");
    const struct {
        const char* url;
        const char* esperado; // null: refused
    } casos[] = {
        {"perfil/123/grafico.pdf", "https://documentos.example/arquivos/perfil/123/grafico.pdf"},
        {"/perfil/a.pdf", "https://documentos.example/arquivos/perfil/a.pdf"},
        {"perfil/../outro/a.pdf", "https://documentos.example/arquivos/perfil/../outro/a.pdf"},
        {"../segredo.pdf", nullptr},
        {"perfil/../../segredo.pdf", nullptr},
        {"", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.url);
        if (c.esperado) {
            EXPECT_EQ(TfrmVisualizarArquivoPDF::EnderecoRemoto(QString::fromLatin1(c.url)), QUrl(QString::fromLatin1(c.esperado)));
        } else {
            EXPECT_THROW(TfrmVisualizarArquivoPDF::EnderecoRemoto(QString::fromLatin1(c.url)), platform::Error);
        }
    }
    // An address that is not HTTPS, or none, is told when the viewer opens.
    const struct {
        const char* base;
        const char* inicio;
    } bases[] = {
        {"http://documentos.example/arquivos/", "O endereço do repositório de arquivos do site precisa usar HTTPS"},
        {"", "O endereço do repositório de arquivos do site não foi configurado"},
    };
    for (const auto& b : bases) {
        SCOPED_TRACE(b.base);
        ambiente.define("KV_WEB_REPOSITORY", b.base);
        MensagemScript script;
        ShellOpenerScope desktop;
        TfrmVisualizarArquivoPDF v(nullptr, QStringLiteral("perfil/a.html"), false);
        EXPECT_FALSE(v.Carrega());
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_TRUE(script.ultima().texto.startsWith(QString::fromUtf8(b.inicio))) << script.ultima().texto.toStdString();
        EXPECT_TRUE(desktop.opened().isEmpty());
    }
}

TEST(Visualizador, AbrePelaPortaDeAcessoEEsperaQuandoModal)
{
    QTemporaryDir dir;
    const QString pdf = criaPdf(dir, QStringLiteral("a.pdf"), 1);
    MensagemScript script;
    QString vista;
    QTimer::singleShot(0, [&] {
        if (auto* v = qobject_cast<TfrmVisualizarArquivoPDF*>(QApplication::activeModalWidget())) {
            vista = v->ArquivoExibido();
            v->close();
        }
    });
    AbreVisualizadorArquivo(nullptr, pdf, true);
    EXPECT_EQ(vista, QFileInfo(pdf).absoluteFilePath());
    // Nothing to show: no window at all.
    AbreVisualizadorArquivo(nullptr, dir.filePath(QStringLiteral("nada.pdf")), true);
    EXPECT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(VisualizadorRemoto, UmPdfDoSiteEBaixadoNaPastaPrivadaEMostrado)
{
    KV_REQUIRE_SERVICE("KV_TEST_HTTPS");
    kvtest::Ambiente ambiente;
    ambiente.define("KV_WEB_REPOSITORY", (kvtest::service("KV_TEST_HTTPS") + QStringLiteral("/documentos/")).toUtf8());
    ambiente.define("KV_WEB_CA_FILE", qgetenv("KV_TEST_HTTPS_CA"));
    MensagemScript script;
    QString copia;
    {
        TfrmVisualizarArquivoPDF v(nullptr, QStringLiteral("exemplo.pdf"), false);
        ASSERT_TRUE(v.Carrega()) << (script.vazio() ? std::string() : script.ultima().texto.toStdString());
        EXPECT_EQ(v.exibicao(), TfrmVisualizarArquivoPDF::Exibicao::Pdf);
        EXPECT_EQ(v.docPdf->pageCount(), 2);
        copia = v.ArquivoExibido();
        EXPECT_TRUE(copia.startsWith(QDir(platform::sys::Paths::tempDir()).absolutePath() + QLatin1Char('/')));
        EXPECT_TRUE(QFile::exists(copia));
    }
    // The copy goes with the window.
    EXPECT_FALSE(QFile::exists(copia));
    EXPECT_TRUE(script.vazio());
}

TEST(VisualizadorRemoto, UmDocumentoQueFaltaNoSiteEDitoSemJanelaVazia)
{
    KV_REQUIRE_SERVICE("KV_TEST_HTTPS");
    kvtest::Ambiente ambiente;
    ambiente.define("KV_WEB_REPOSITORY", (kvtest::service("KV_TEST_HTTPS") + QStringLiteral("/documentos/")).toUtf8());
    ambiente.define("KV_WEB_CA_FILE", qgetenv("KV_TEST_HTTPS_CA"));
    const QStringList antes = temporarios();
    MensagemScript script;
    TfrmVisualizarArquivoPDF v(nullptr, QStringLiteral("faltando.pdf"), false);
    EXPECT_FALSE(v.Carrega());
    EXPECT_EQ(v.exibicao(), TfrmVisualizarArquivoPDF::Exibicao::Nada);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().icone, Icone::Erro);
    EXPECT_TRUE(script.ultima().texto.startsWith(QStringLiteral("Não foi possível baixar o arquivo \"")))
        << script.ultima().texto.toStdString();
    EXPECT_FALSE(script.ultima().detalhe.isEmpty());
    EXPECT_EQ(temporarios(), antes);
}

} // namespace
