// DataSet: master/detail (a detail shows the rows of its master's current row).
#include "platform/db/DataSet.h"

namespace platform::db {

using namespace detail;

// Links a detail dataset to its master and builds the test that picks the detail rows belonging to
// the master's current row. When the master calls notifyDetails(), each open detail settles its
// own edit and then resets its view. The link is held on both sides, m_master and m_details, and
// setMaster() changes them together.
std::function<bool(int)> DataSet::masterTest() const
{
    if (!m_master)
        return {};
    const QVariant mv = (m_master->isOpen() && m_master->m_pos >= 0) ? m_master->value(m_masterField) : QVariant();
    bool isNumber = false;
    const qlonglong n = mv.toLongLong(&isNumber);
    // A null key or a number below 1 matches no row.
    if (mv.isNull() || (isNumber && n < 1))
        return [](int) { return false; };
    const int df = fieldIndex(m_detailField);
    const int slot = df >= 0 ? m_slot[df] : -1;
    const QString text = mv.toString();
    // Text such as "007" converts to 7 but differs from "7", so it is compared as text.
    const bool integral = isNumber && text == QString::number(n);
    return [this, df, slot, text, integral, n](int ri) {
        if (integral && slot >= 0) {
            // Keys held as integers are compared as numbers, without a text per row.
            const Cell c = m_store.cell(ri, slot);
            if (c.kind == CellKind::LongLong || c.kind == CellKind::Int)
                return (c.kind == CellKind::Int ? qint64(qint32(c.bits)) : qint64(c.bits)) == n;
        }
        const QVariant dv = rowValue(ri, df);
        return !dv.isNull() && dv.toString() == text;
    };
}

void DataSet::notifyDetails()
{
    for (DataSet* d : std::as_const(m_details))
        d->masterMoved();
}

void DataSet::masterMoved()
{
    if (!isOpen())
        return;
    // Must come before the reset, while the edited row still has its place.
    checkBrowseMode();
    resetView(-1, true);
}

void DataSet::setMaster(DataSet* master, const QString& masterField, const QString& detailField)
{
    if (m_master)
        m_master->m_details.removeAll(this);
    m_master = master;
    m_masterField = masterField;
    m_detailField = detailField;
    if (m_master)
        m_master->m_details.append(this);
    if (isOpen())
        resetView(-1, true);
}

} // namespace platform::db
