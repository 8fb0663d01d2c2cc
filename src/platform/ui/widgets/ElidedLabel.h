#pragma once
// A one-line label that never spills out of its width: a text too long for the label is
// shown cut with "…", and resting the mouse on it shows the whole text.
#include <QLabel>

namespace platform::ui {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    // The text as drawn at the label's present width.
    QString displayedText() const;
    bool isElided() const { return displayedText() != text(); }

    // As narrow as "…": the layout decides the width, the text adapts.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform::ui
