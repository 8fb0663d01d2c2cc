/*
 * Draws a label's text shortened to the width it has. The cut is worked out afresh from the full
 * text at each paint and each tool tip, so nothing needs updating on a resize.
 */
#include "ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace platform::ui {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    // Markup would be measured and cut as ordinary characters, so the text is taken literally.
    setTextFormat(Qt::PlainText);
}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : ElidedLabel(parent)
{
    setText(text);
}

QString ElidedLabel::displayedText() const
{
    // This must be the width of the rectangle paintEvent draws in, or the text would be cut too
    // early or too late.
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width() - 2 * margin());
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QSize hint = QLabel::minimumSizeHint();
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(QChar(0x2026)) + m.left() + m.right() + 2 * margin(), hint.height()};
}

bool ElidedLabel::event(QEvent* event)
{
    // A label with a tool tip of its own keeps it; otherwise a cut text shows in full.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (isElided())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&p, r, int(alignment()), palette(), isEnabled(), displayedText(), foregroundRole());
}

} // namespace platform::ui
