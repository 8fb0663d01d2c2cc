/*
 * Lays a grey label over a grid's viewport while there are no rows to show. Signals of the dataset
 * drive its visibility, and resize events of the viewport drive its geometry.
 */
#include "EmptyNotice.h"

#include "platform/db/DataSet.h"
#include "platform/ui/Grid.h"

#include <QEvent>

namespace platform::ui {

EmptyNotice* EmptyNotice::over(Grid* grid, const QString& text)
{
    return new EmptyNotice(grid, text);
}

EmptyNotice::EmptyNotice(Grid* grid, const QString& text) : QLabel(text, grid->viewport()), m_grid(grid)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    // Clicks go to the grid under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    setPalette(p);
    grid->viewport()->installEventFilter(this);
    if (db::DataSet* ds = grid->dataSet()) {
        // The connections are made only here, to the dataset the grid has at this moment, so it
        // must be set before the notice is created.
        for (auto sinal : {&db::DataSet::resetDone, &db::DataSet::stateChanged})
            connect(ds, sinal, this, &EmptyNotice::follow);
        connect(ds, &db::DataSet::rowInserted, this, &EmptyNotice::follow);
        connect(ds, &db::DataSet::rowRemoved, this, &EmptyNotice::follow);
    }
    place();
    follow();
}

void EmptyNotice::follow()
{
    const db::DataSet* ds = m_grid->dataSet();
    // A missing dataset counts as empty, and an unset condition counts as true.
    setVisible((!ds || !ds->isOpen() || ds->isEmpty()) && (!m_condition || m_condition()));
}

void EmptyNotice::showOnlyWhen(std::function<bool()> condition)
{
    m_condition = std::move(condition);
    follow();
}

void EmptyNotice::place()
{
    const QRect area = m_grid->viewport()->rect();
    setGeometry(area.adjusted(8, 8, -8, -8));
}

bool EmptyNotice::eventFilter(QObject* watched, QEvent* event)
{
    // The label is in no layout, so it must copy the viewport's new size itself.
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        place();
    return QLabel::eventFilter(watched, event);
}

} // namespace platform::ui
