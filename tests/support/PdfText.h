#pragma once
// Reads a PDF back: the text of each page, as the reports under test wrote it.
#include <QPdfDocument>
#include <QPdfSelection>
#include <QStringList>

namespace kvtest {

inline QStringList pdfPages(const QString& path)
{
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None)
        return {};
    QStringList pages;
    for (int i = 0; i < pdf.pageCount(); ++i)
        pages.append(pdf.getAllText(i).text());
    return pages;
}

} // namespace kvtest
