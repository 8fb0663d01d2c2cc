#pragma once
// A form that owns a dataset as a member must destroy everything that shows or edits it
// (grid, editors, binders) while the dataset still exists: members die before the
// QObject children would.
#include <QList>
#include <QObject>
#include <QPointer>

namespace platform::ui {

inline void deleteChildrenExcept(QObject* owner, const QObject* keep)
{
    QList<QPointer<QObject>> children;
    for (QObject* child : owner->children())
        if (child != keep)
            children.append(child);
    for (const QPointer<QObject>& child : children)
        delete child.data();
}

} // namespace platform::ui
