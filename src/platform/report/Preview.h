#pragma once
// Outputs of a report: the preview window, the printer (system dialog) and a PDF file.
//
// The preview opens maximised with the first page; it pages, zooms, prints and saves
// as PDF. While it lays the report out its status bar reads "Gerando Página n", and
// while it prints "Imprimindo Página n". A notice about the report (a company without a
// logo) sits at the right of the status bar. Esc and "Fechar" close it.
#include "platform/report/Document.h"
#include "platform/report/Report.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;

namespace platform::report {

class PreviewWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    // Lays the report out (status "Gerando Página n") and shows its first page.
    // Exceptions of the report pass to the caller.
    void generate(const Report& report);
    void setDocument(Document document);
    const Document& document() const { return m_doc; }

    int currentPage() const { return m_page; }   // from 0
    void showPage(int index);
    // 1.0 is the paper's real size on the screen.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    QString statusText() const;
    // The notice at the right of the status bar; empty hides it.
    void setNotice(const QString& text);
    QString noticeText() const;

    // Prints on a printer already set up (status "Imprimindo Página n").
    void printTo(QPrinter& printer);
    // Asks for a printer with the system dialog, then prints.
    void print();
    // Writes the PDF; errors are shown to the user.
    bool savePdf(const QString& path);
    // Asks for a file name, then writes the PDF.
    void savePdfAs();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setStatus(const QString& text);
    void refresh();
    double effectiveZoom() const;

    Document m_doc;
    int m_page = 0;
    double m_zoom = 1.0;
    enum class Fit { None, Width, Page } m_fit = Fit::None;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_image = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCount = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_notice = nullptr;
    QAction* m_first = nullptr;
    QAction* m_previous = nullptr;
    QAction* m_next = nullptr;
    QAction* m_last = nullptr;
};

// Lays the report out and shows it in a maximised preview that deletes itself when
// closed, with the missing-logo notice when the company has no logo (Logo.h). Returns the window, or nullptr when the report stopped (platform::Abort) or the
// window was closed while its pages were being made;
// other exceptions pass to the caller.
PreviewWindow* preview(const Report& report, QWidget* parent = nullptr);
// System print dialog, then the printer. False when the user cancelled.
bool print(const Report& report, QWidget* parent = nullptr);
// A PDF file at path, nothing shown. platform::Error when it cannot be written.
void exportPdf(const Report& report, const QString& path);

} // namespace platform::report
