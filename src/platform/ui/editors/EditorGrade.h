#pragma once
// The cell editor open in a grid that is edited in place: the commands of the form (save,
// cancel, delete, close) first take what was typed into it (FechaEditorGrade(grade, true))
// or drop it (false), as the original's grids did when they lost the focus.
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QMetaObject>

inline void FechaEditorGrade(QAbstractItemView* Grade, bool Grava)
{
    for (QWidget* editor : Grade->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!editor->isVisible())
            continue;
        if (Grava)
            QMetaObject::invokeMethod(Grade, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(Grade, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}
