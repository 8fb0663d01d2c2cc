#include "support/PdfText.h"

#include "platform/Error.h"
#include "platform/report/BandReport.h"
#include "platform/report/Logo.h"
#include "platform/report/Preview.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QPointer>
#include <QApplication>

using namespace platform::report;
using platform::ui::MensagemScript;

namespace {

QByteArray jpeg(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPG");
    return bytes;
}

// A report with a page header that needs the logo, as report forms build them.
class LogoReport : public Report {
public:
    explicit LogoReport(QByteArray logoBytes) : m_bytes(std::move(logoBytes)) {}
    Document generate(const Progress& progress) const override
    {
        const QImage logo = companyLogo(m_bytes);
        BandReport r;
        r.pageHeader = BandReport::logoHeader(logo, QStringLiteral("Relatório Resumo da Empresa"), r.bodyWidth());
        r.pageFooter = BandReport::standardFooter(r.bodyWidth());
        return r.generate(progress);
    }

private:
    QByteArray m_bytes;
};

TEST(LogoTest, MissingLogoAsksNothingAndLeavesTheNoticeUntilALogoIsRead)
{
    MensagemScript script;
    EXPECT_TRUE(companyLogo(QByteArray()).isNull());
    EXPECT_TRUE(script.vazio()) << "no box before the report";
    EXPECT_EQ(missingLogoNotice(), QStringLiteral("Empresa sem logotipo: o relatório sai sem ele (Configurações -> Dados da Empresa)."));
    EXPECT_FALSE(missingLogoNotice().contains(QLatin1Char('\r')) || missingLogoNotice().contains(QLatin1Char('\n')));
    EXPECT_EQ(companyLogo(jpeg(QSize(250, 60))).size(), QSize(250, 60));
    EXPECT_TRUE(missingLogoNotice().isEmpty());
}

TEST(LogoTest, StoredJpegIsDecodedAndGarbageIsAnError)
{
    MensagemScript script;
    const QImage img = companyLogo(jpeg(QSize(250, 60)));
    EXPECT_EQ(img.size(), QSize(250, 60));
    EXPECT_TRUE(script.vazio());
    EXPECT_THROW(companyLogo(QByteArray("not a picture")), platform::Error);
}

PreviewWindow* previewAberta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<PreviewWindow*>(w); p && p->isVisible())
            return p;
    return nullptr;
}

TEST(LogoTest, ReportWithoutLogoOpensItsPreviewWithTheNoticeAndPrintsWithoutThePicture)
{
    MensagemScript script;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empresa.pdf"));
    exportPdf(LogoReport({}), path);
    EXPECT_TRUE(kvtest::pdfPages(path).value(0).contains(QStringLiteral("Relatório Resumo da Empresa")));

    QPointer<PreviewWindow> w = preview(LogoReport({}));
    ASSERT_TRUE(w);
    EXPECT_TRUE(script.vazio()) << "no box before or over the preview";
    EXPECT_EQ(previewAberta(), w.data());
    auto* aviso = w->findChild<QLabel*>(QStringLiteral("lblAviso"));
    ASSERT_TRUE(aviso);
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_EQ(aviso->text(), kMissingLogoNotice);
    EXPECT_EQ(w->statusText(), QStringLiteral("Página 1 de 1"));
    EXPECT_TRUE(w->document().pageText(0).contains(QStringLiteral("Relatório Resumo da Empresa")));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // With a logo, no notice.
    QPointer<PreviewWindow> comLogo = preview(LogoReport(jpeg(QSize(250, 60))));
    ASSERT_TRUE(comLogo);
    EXPECT_TRUE(comLogo->noticeText().isEmpty());
    EXPECT_FALSE(comLogo->findChild<QLabel*>(QStringLiteral("lblAviso"))->isVisible());
    comLogo->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Three pages of numbered lines.
BandReport threePages(RowList& rows)
{
    BandReport r;
    r.title = QStringLiteral("Relatório da Empresa");
    r.pageFooter = BandReport::standardFooter(r.bodyWidth());
    r.body.source = &rows;
    r.body.detail = Band(1.0);
    r.body.detail.field({0, 0, 10, 1.0}, QStringLiteral("Linha"));
    return r;
}

RowList lines(int n)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({QStringLiteral("Linha número %1").arg(i)});
    return RowList({QStringLiteral("Linha")}, rows);
}

// Reads the preview's status while the report lays itself out.
class WatchedReport : public Report {
public:
    WatchedReport(const Report& inner, PreviewWindow*& window, QStringList& seen)
        : m_inner(inner), m_window(window), m_seen(seen) {}
    Document generate(const Progress& progress) const override
    {
        return m_inner.generate([&](int page) {
            progress(page);
            m_seen.append(m_window->statusText());
        });
    }

private:
    const Report& m_inner;
    PreviewWindow*& m_window;
    QStringList& m_seen;
};

// Reads the preview's status at every new printed page.
class WatchingPrinter : public QPrinter {
public:
    WatchingPrinter(PreviewWindow& w, QStringList& seen) : QPrinter(QPrinter::HighResolution), m_w(w), m_seen(seen) {}
    bool newPage() override
    {
        m_seen.append(m_w.statusText());
        return QPrinter::newPage();
    }

private:
    PreviewWindow& m_w;
    QStringList& m_seen;
};

TEST(PreviewTest, OpensMaximisedOnPageOneAndPagesThrough)
{
    RowList rows = lines(60);
    const BandReport r = threePages(rows);
    PreviewWindow* window = nullptr;
    QStringList seen;
    PreviewWindow w;
    window = &w;
    w.showMaximized();
    w.generate(WatchedReport(r, window, seen));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Gerando Página 1"), QStringLiteral("Gerando Página 2"),
                                 QStringLiteral("Gerando Página 3")}));
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblTotalPaginas"))->text().trimmed(), QStringLiteral("de 3"));
    EXPECT_EQ(w.statusText(), QStringLiteral("Página 1 de 3"));

    auto* next = w.findChild<QAction*>(QStringLiteral("actProxima"));
    auto* last = w.findChild<QAction*>(QStringLiteral("actUltima"));
    auto* previous = w.findChild<QAction*>(QStringLiteral("actAnterior"));
    ASSERT_TRUE(next && last && previous);
    EXPECT_FALSE(previous->isEnabled());
    next->trigger();
    EXPECT_EQ(w.currentPage(), 1);
    EXPECT_EQ(w.findChild<QSpinBox*>(QStringLiteral("spnPagina"))->value(), 2);
    last->trigger();
    EXPECT_EQ(w.currentPage(), 2);
    EXPECT_FALSE(next->isEnabled());
    w.findChild<QSpinBox*>(QStringLiteral("spnPagina"))->setValue(1);
    EXPECT_EQ(w.currentPage(), 0);

    // Zoom: 200% shows the page twice as large as 100%.
    auto* label = w.findChild<QLabel*>(QStringLiteral("lblPagina"));
    const int width100 = label->pixmap().width();
    auto* zoom = w.findChild<QComboBox*>(QStringLiteral("cbZoom"));
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("200%")));
    EXPECT_NEAR(label->pixmap().width(), 2 * width100, 2);
}

TEST(PreviewTest, PrintsEveryPageTellingWhichAndSavesPdf)
{
    RowList rows = lines(60);
    const BandReport r = threePages(rows);
    PreviewWindow w;
    w.generate(r);
    QTemporaryDir dir;
    QStringList seen;
    {
        WatchingPrinter printer(w, seen);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
        w.printTo(printer);
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Imprimindo Página 1"), QStringLiteral("Imprimindo Página 2")}));
    const QStringList printed = kvtest::pdfPages(dir.filePath(QStringLiteral("impresso.pdf")));
    ASSERT_EQ(printed.size(), 3);
    EXPECT_TRUE(printed[2].contains(QStringLiteral("Página: 3 / 3")));
    EXPECT_TRUE(printed[2].contains(QStringLiteral("Linha número 60")));

    ASSERT_TRUE(w.savePdf(dir.filePath(QStringLiteral("salvo.pdf"))));
    EXPECT_EQ(kvtest::pdfPages(dir.filePath(QStringLiteral("salvo.pdf"))).size(), 3);

    MensagemScript script;
    EXPECT_FALSE(w.savePdf(dir.filePath(QStringLiteral("nao/existe/salvo.pdf"))));
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
}

} // namespace

// The window closed while its pages are being made (a close from the window manager is no
// input event, so it arrives then): the making stops, nothing runs on a released window and
// the caller gets no window.
TEST(PreviewTest, ClosedWhileBeingMadeStopsAndAnswersNoWindow)
{
    RowList rows = lines(60);
    const BandReport r = threePages(rows);
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<PreviewWindow*>(w) && w->isVisible())
                w->close();
        // Whatever a closed window would release goes now, as a nested event loop may do.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    EXPECT_EQ(preview(r), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<PreviewWindow*>(w)) << "a preview window was left behind";

    // Left open, the same report gives its window, released when closed.
    QPointer<PreviewWindow> aberta = preview(r);
    ASSERT_TRUE(aberta);
    EXPECT_EQ(aberta->statusText(), QStringLiteral("Página 1 de 3"));
    aberta->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(aberta);
}

// Esc closes the preview, whichever of its controls has the focus, and releases it.
TEST(PreviewTest, EscClosesThePreview)
{
    RowList rows = lines(60);
    const BandReport r = threePages(rows);
    for (const char* foco : {"", "spnPagina", "cbZoom", "scrPagina"}) {
        SCOPED_TRACE(foco);
        QPointer<PreviewWindow> w = preview(r);
        ASSERT_TRUE(w);
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QWidget* alvo = w;
        if (*foco) {
            alvo = w->findChild<QWidget*>(QString::fromLatin1(foco));
            ASSERT_TRUE(alvo);
            alvo->setFocus();
        }
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : alvo, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w) << "still open after Esc";
        delete w.data();
    }

    // Opened by a modal report form: Esc closes the preview, and the form stays.
    QDialog form;
    form.setModal(true);
    form.show();
    QPointer<PreviewWindow> w = preview(r, &form);
    ASSERT_TRUE(w);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_TRUE(form.isVisible());
    delete w.data();
}
