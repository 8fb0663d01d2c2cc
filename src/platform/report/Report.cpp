#include "platform/report/Report.h"

namespace platform::report {

Document DrawnReport::generate(const Progress& progress) const
{
    Document doc(m_orientation);
    doc.setTitle(title);
    Canvas canvas(doc);
    canvas.setProgress(progress);
    if (m_draw)
        m_draw(canvas);
    canvas.finish();
    return doc;
}

} // namespace platform::report
