#pragma once
// What every report is to the outputs (preview, printer, PDF): something that lays
// itself out into a Document. Band reports and pages drawn in code both are.
#include "platform/report/Canvas.h"
#include "platform/report/Document.h"

#include <functional>

namespace platform::report {

class Report {
public:
    virtual ~Report() = default;
    // Shown in the preview's title and in the PDF's properties.
    QString title;
    // Lays the report out; progress is called with each new page's number. A header
    // that stops the report (platform::Abort, any exception) stops it here.
    virtual Document generate(const Progress& progress = {}) const = 0;
};

// A report drawn in code: draw receives a fresh canvas (first page not yet started),
// installs its header and footer routines and draws the body.
class DrawnReport : public Report {
public:
    DrawnReport(Orientation orientation, std::function<void(Canvas&)> draw)
        : m_orientation(orientation), m_draw(std::move(draw)) {}
    Document generate(const Progress& progress = {}) const override;

private:
    Orientation m_orientation;
    std::function<void(Canvas&)> m_draw;
};

} // namespace platform::report
