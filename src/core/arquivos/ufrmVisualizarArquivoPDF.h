#pragma once
// The document viewer: a PDF (its pages in a PDF view) or a picture (jpg, jpeg, jpe, bmp,
// gif, png) inside the program; anything else (a web page, a spreadsheet) is handed to the
// desktop's own application. Url is a local file when ArquivoLocal is true; otherwise a
// path in the file repository of the system's web site (setting web/repository, HTTPS
// only), whose document is first downloaded into the private temporary folder. A document
// that cannot be shown (a failed download, an unreadable file) is told in a message and
// the window does not stay open.
//
// Other forms open it through AbreVisualizadorArquivo (below), which passes the access
// gate; a form that makes it itself calls Carrega() before showing it, or just shows it.
#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TfrmVisualizarArquivoPDF;
}
class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QUrl;

class TfrmVisualizarArquivoPDF : public QDialog {
    Q_OBJECT
public:
    TfrmVisualizarArquivoPDF(QWidget* owner, const QString& Url, bool ArquivoLocal);
    ~TfrmVisualizarArquivoPDF() override;

    QString fUrl;
    bool vArquivoLocal = false;

    // Reads the document (hourglass; a remote one is downloaded first, behind a window
    // with "Cancelar"). Answers whether the window has something to show: false when the
    // document went to the desktop or could not be read (already told). Runs once.
    bool Carrega();
    // What the window shows after Carrega.
    enum class Exibicao { Nada, Pdf, Imagem };
    Exibicao exibicao() const { return m_exibicao; }
    // The local file shown (the downloaded copy of a remote document).
    QString ArquivoExibido() const { return m_arquivo; }
    // The full address of a path of the file repository; raises platform::Error when the
    // setting is missing, is not HTTPS, or the path would leave the repository.
    static QUrl EnderecoRemoto(const QString& Url);

    QStackedWidget* Browser = nullptr;
    QPdfView* pdfView = nullptr;
    QPdfDocument* docPdf = nullptr;
    QScrollArea* scrImagem = nullptr;
    QLabel* imgArquivo = nullptr;
    QPushButton* btnFechar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool carregaLocal(const QString& caminho, const QString& nome);
    QString baixa(const QUrl& endereco, const QString& nome);

    std::unique_ptr<Ui::TfrmVisualizarArquivoPDF> ui;
    bool m_carregado = false;
    bool m_exibe = false;
    Exibicao m_exibicao = Exibicao::Nada;
    QString m_arquivo;
    QString m_baixado; // our own copy, removed with the window
};

// Opens the viewer on a document through the access gate. Modal: shown and released
// before it returns. Otherwise shown without waiting (owned by dono, freed when closed).
// Nothing is shown when the document went to the desktop or could not be read.
void AbreVisualizadorArquivo(QWidget* dono, const QString& Url, bool ArquivoLocal, bool Modal = true);
