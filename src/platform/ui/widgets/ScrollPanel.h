#pragma once
// A scroll area for a page that may be taller or wider than the screen: it asks for the
// whole size of its page (a plain QScrollArea asks for at most 36×24 lines), so a window
// opens as large as the page when the screen has room, and it can still shrink below the
// page, which then scrolls. Its page is resized with it (widgetResizable), without a frame.
#include <QScrollArea>

namespace platform::ui {

class ScrollPanel : public QScrollArea {
public:
    explicit ScrollPanel(QWidget* parent = nullptr) : QScrollArea(parent)
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
    }

    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int f = 2 * frameWidth();
        return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(f, f);
    }
};

} // namespace platform::ui
