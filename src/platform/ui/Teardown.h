#pragma once
// A form that owns datasets as members must destroy everything that shows or edits them
// (grids, editors, binders) while the datasets still exist: members die before the
// QObject children would.
#include <QList>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <initializer_list>

namespace platform::ui {

inline void deleteChildrenExcept(QObject* owner, std::initializer_list<const QObject*> keep)
{
    QList<QPointer<QObject>> children;
    for (QObject* child : owner->children())
        if (std::find(keep.begin(), keep.end(), child) == keep.end())
            children.append(child);
    for (const QPointer<QObject>& child : children)
        delete child.data();
}

inline void deleteChildrenExcept(QObject* owner, const QObject* keep)
{
    deleteChildrenExcept(owner, {keep});
}

} // namespace platform::ui
