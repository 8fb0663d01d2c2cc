#include "platform/report/Preview.h"

#include "platform/Error.h"
#include "platform/report/Logo.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace platform::report {

namespace {
const QString kGenerating = QStringLiteral("Gerando Página %p");
const QString kPrinting = QStringLiteral("Imprimindo Página %p");

QString withPage(const QString& pattern, int page)
{
    return QString(pattern).replace(QLatin1String("%p"), QString::number(page));
}
} // namespace

PreviewWindow::PreviewWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Visualizar Impressão"));
    resize(900, 700);

    auto* bar = addToolBar(QStringLiteral("Navegação"));
    bar->setObjectName(QStringLiteral("tbPreview"));
    bar->setMovable(false);
    auto action = [&](const QString& name, const QString& text, QStyle::StandardPixmap icon,
                      const QKeySequence& key) {
        auto* a = bar->addAction(style()->standardIcon(icon), text);
        a->setObjectName(name);
        if (!key.isEmpty())
            a->setShortcut(key);
        return a;
    };
    m_first = action(QStringLiteral("actPrimeira"), QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward,
                     QKeySequence(Qt::CTRL | Qt::Key_Home));
    m_previous = action(QStringLiteral("actAnterior"), QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward,
                        QKeySequence(Qt::Key_PageUp));
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(QStringLiteral("spnPagina"));
    m_pageBox->setMinimum(1);
    bar->addWidget(m_pageBox);
    m_pageCount = new QLabel(bar);
    m_pageCount->setObjectName(QStringLiteral("lblTotalPaginas"));
    bar->addWidget(m_pageCount);
    m_next = action(QStringLiteral("actProxima"), QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward,
                    QKeySequence(Qt::Key_PageDown));
    m_last = action(QStringLiteral("actUltima"), QStringLiteral("Última página"), QStyle::SP_MediaSkipForward,
                    QKeySequence(Qt::CTRL | Qt::Key_End));
    bar->addSeparator();
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("cbZoom"));
    for (int z : {50, 75, 100, 125, 150, 200, 300})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    m_zoomBox->addItem(QStringLiteral("Largura da página"), -1.0);
    m_zoomBox->addItem(QStringLiteral("Página inteira"), -2.0);
    m_zoomBox->setCurrentIndex(2);
    bar->addWidget(m_zoomBox);
    bar->addSeparator();
    auto* printAction = action(QStringLiteral("actImprimir"), QStringLiteral("Imprimir"), QStyle::SP_FileDialogDetailedView,
                               QKeySequence::Print);
    auto* pdfAction = action(QStringLiteral("actSalvarPdf"), QStringLiteral("Salvar como PDF"),
                             QStyle::SP_DialogSaveButton, QKeySequence::Save);
    bar->addSeparator();
    auto* closeAction = action(QStringLiteral("actFechar"), QStringLiteral("Fechar"), QStyle::SP_DialogCloseButton,
                               QKeySequence(Qt::Key_Escape));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPagina"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_image = new QLabel(m_scroll);
    m_image->setObjectName(QStringLiteral("lblPagina"));
    m_scroll->setWidget(m_image);
    setCentralWidget(m_scroll);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    statusBar()->addWidget(m_status, 1);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("lblAviso"));
    m_notice->setVisible(false);
    statusBar()->addPermanentWidget(m_notice);

    connect(m_first, &QAction::triggered, this, [this] { showPage(0); });
    connect(m_previous, &QAction::triggered, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QAction::triggered, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QAction::triggered, this, [this] { showPage(m_doc.pageCount() - 1); });
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) {
        if (v - 1 != m_page)
            showPage(v - 1);
    });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        const double z = m_zoomBox->itemData(i).toDouble();
        m_fit = z == -1.0 ? Fit::Width : z == -2.0 ? Fit::Page : Fit::None;
        if (z > 0)
            m_zoom = z;
        refresh();
    });
    connect(printAction, &QAction::triggered, this, &PreviewWindow::print);
    connect(pdfAction, &QAction::triggered, this, &PreviewWindow::savePdfAs);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    refresh();
}

void PreviewWindow::setStatus(const QString& text)
{
    m_status->setText(text);
}

QString PreviewWindow::statusText() const
{
    return m_status->text();
}

void PreviewWindow::setNotice(const QString& text)
{
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
}

QString PreviewWindow::noticeText() const
{
    return m_notice->text();
}

void PreviewWindow::generate(const Report& report)
{
    setWindowTitle(report.title.isEmpty() ? QStringLiteral("Visualizar Impressão") : report.title);
    platform::ui::CursorGuard hourglass;
    const bool shown = isVisible();
    Document doc = report.generate([this, shown](int page) {
        setStatus(withPage(kGenerating, page));
        if (page % 10 == 1) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // Closed meanwhile (the window manager's close is no input event): stop here.
            if (shown && !isVisible())
                throw platform::Abort();
        }
    });
    setDocument(std::move(doc));
}

void PreviewWindow::setDocument(Document document)
{
    m_doc = std::move(document);
    if (!m_doc.title().isEmpty())
        setWindowTitle(m_doc.title());
    m_page = 0;
    refresh();
}

void PreviewWindow::showPage(int index)
{
    if (m_doc.pageCount() == 0)
        return;
    m_page = std::clamp(index, 0, m_doc.pageCount() - 1);
    refresh();
}

void PreviewWindow::setZoom(double zoom)
{
    m_fit = Fit::None;
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    refresh();
}

double PreviewWindow::effectiveZoom() const
{
    const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const double pageW = m_doc.pageWidth() / 2.54 * screenDpi;
    const double pageH = m_doc.pageHeight() / 2.54 * screenDpi;
    const QSize view = m_scroll->viewport()->size();
    switch (m_fit) {
    case Fit::Width:
        return std::max(0.1, (view.width() - 20) / pageW);
    case Fit::Page:
        return std::max(0.1, std::min((view.width() - 20) / pageW, (view.height() - 20) / pageH));
    case Fit::None:
        break;
    }
    return m_zoom;
}

void PreviewWindow::refresh()
{
    const int count = m_doc.pageCount();
    m_pageBox->blockSignals(true);
    m_pageBox->setMaximum(std::max(1, count));
    m_pageBox->setValue(m_page + 1);
    m_pageBox->blockSignals(false);
    m_pageCount->setText(QStringLiteral(" de %1 ").arg(count));
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page < count - 1);
    m_last->setEnabled(m_page < count - 1);
    if (count == 0) {
        m_image->clear();
        return;
    }
    const double dpi = (logicalDpiX() > 0 ? logicalDpiX() : 96) * effectiveZoom();
    const QImage page = m_doc.pageImage(m_page, dpi);
    m_image->setPixmap(QPixmap::fromImage(page));
    m_image->resize(page.size());
    m_scroll->verticalScrollBar()->setValue(0);
    setStatus(QStringLiteral("Página %1 de %2").arg(m_page + 1).arg(count));
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_fit != Fit::None)
        refresh();
}

void PreviewWindow::printTo(QPrinter& printer)
{
    platform::ui::CursorGuard hourglass;
    m_doc.print(printer, [this](int page) {
        setStatus(withPage(kPrinting, page));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    setStatus(QStringLiteral("Página %1 de %2").arg(m_page + 1).arg(m_doc.pageCount()));
}

void PreviewWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_doc.pageLayout());
    printer.setDocName(m_doc.title());
    printer.setFromTo(1, m_doc.pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, m_doc.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        printTo(printer);
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}

bool PreviewWindow::savePdf(const QString& path)
{
    try {
        platform::ui::CursorGuard hourglass;
        m_doc.writePdf(path);
        return true;
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
        return false;
    }
}

void PreviewWindow::savePdfAs()
{
    QString name = m_doc.title().isEmpty() ? QStringLiteral("relatorio") : m_doc.title();
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como PDF"), name + QStringLiteral(".pdf"),
                                                QStringLiteral("Arquivos PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    savePdf(path);
}

PreviewWindow* preview(const Report& report, QWidget* parent)
{
    auto* window = new PreviewWindow(parent);
    window->setWindowFlag(Qt::Window);
    // Released on close only once it is made: closed while the pages are being made, it is
    // only hidden, so the making never runs on a deleted window.
    try {
        window->showMaximized();
        window->generate(report);
    } catch (const platform::Abort&) {
        delete window;
        return nullptr;
    } catch (...) {
        delete window;
        throw;
    }
    if (!window->isVisible()) {
        delete window;
        return nullptr;
    }
    window->setNotice(missingLogoNotice());
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

bool print(const Report& report, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    platform::ui::CursorGuard hourglass;
    const Document doc = report.generate();
    doc.print(printer);
    return true;
}

void exportPdf(const Report& report, const QString& path)
{
    report.generate().writePdf(path);
}

} // namespace platform::report
