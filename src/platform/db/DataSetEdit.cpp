// DataSet: editing one row at a time (edit, insert, post, cancel, remove).
#include "platform/db/DataSet.h"

#include "platform/db/DataSetInternal.h"

#include <algorithm>

namespace platform::db {

using namespace detail;

// Moves the current row between browsing, editing and inserting, and records in m_changes what a
// row held before its first posted change. An edit writes straight into m_store, with m_editBackup
// kept for cancel(); an insert adds its store row and its entry in m_view at once, and cancel()
// takes them out again. m_view holds store indices in shown order, so m_pos is a place in m_view
// while m_editRow is a store index. Other operations first settle an open edit through
// checkBrowseMode(), which posts it if a value was set and cancels it otherwise.
void DataSet::checkBrowseMode()
{
    if (!isEditing())
        return;
    if (m_modified)
        post();
    else
        cancel();
}

void DataSet::edit()
{
    requireOpen();
    if (isEditing())
        return;
    // With no row to edit, the call becomes an insert, and append() does its own read-only check.
    if (m_view.empty()) {
        append();
        return;
    }
    if (m_readOnly)
        throw Error(QStringLiteral("Os dados estão disponíveis somente para leitura."));
    // Fired before any state changes, so a handler that throws leaves the dataset browsing.
    fire(beforeEdit);
    m_editRow = m_view[size_t(m_pos)];
    m_editBackup = m_store.rowValues(m_editRow);
    m_modified = false;
    m_state = State::Edit;
    emit stateChanged();
    fire(afterEdit);
}

void DataSet::insert()
{
    startInsert(false);
}

void DataSet::append()
{
    startInsert(true);
}

// Runs fill() with this object's signals blocked, so however many rows it adds, the views hear one
// reset.
void DataSet::appendInBulk(const std::function<void()>& fill)
{
    requireOpen();
    checkBrowseMode();
    emit aboutToReset();
    // The earlier blocking state is put back afterwards, so a call made while signals were already
    // blocked does not unblock them.
    const bool wasBlocked = blockSignals(true);
    try {
        fill();
    } catch (...) {
        // The views were told a reset began: they hear its end whatever was added.
        blockSignals(wasBlocked);
        finishReset(-1, false);
        throw;
    }
    blockSignals(wasBlocked);
    finishReset(-1, false);
}

void DataSet::startInsert(bool append)
{
    requireOpen();
    if (m_readOnly)
        throw Error(QStringLiteral("Os dados estão disponíveis somente para leitura."));
    // An open edit is settled before the new row exists; if its post() throws, nothing has been
    // inserted.
    checkBrowseMode();
    fire(beforeInsert);
    fire(beforeScroll);
    // Kept as a store index, because places in m_view shift when the new row goes in.
    m_rowBeforeInsert = m_pos >= 0 ? m_view[size_t(m_pos)] : -1;
    QVariant detailValue;
    int detailSlot = -1;
    if (m_master) {
        const int df = fieldIndex(m_detailField);
        if (df >= 0 && m_slot[df] >= 0 && m_master->m_pos >= 0) {
            detailValue = convertIn(m_fields[size_t(df)], m_master->value(m_masterField));
            detailSlot = m_slot[df];
        }
    }
    const int ri = m_store.appendRow();
    m_store.setStatus(ri, quint8(RowStatus::Inserted));
    // The empty original marks a row without earlier values; its seq is given by post().
    m_changes[ri] = RowChange{};
    if (detailSlot >= 0)
        m_store.setValue(ri, detailSlot, detailValue);
    // insert() takes the current row's place: at m_pos 2 the new row becomes 2 and the old one 3.
    // In an empty view m_pos is -1, raised here to 0.
    const int pos = append ? int(m_view.size()) : std::max(m_pos, 0);
    emit rowAboutToBeInserted(pos);
    m_view.insert(m_view.begin() + pos, ri);
    emit rowInserted(pos);
    m_editRow = ri;
    m_editBackup.clear();
    m_modified = false;
    m_state = State::Insert;
    ++m_version;
    setCurrent(pos, true);
    m_eof = append;
    emit stateChanged();
    try {
        // Runs in the Insert state so that the handler can fill in defaults with setValue().
        fire(onNewRecord);
    } catch (...) {
        dropInserted();
        throw;
    }
    // Defaults do not count as user input: a new row left untouched is then cancelled, not posted,
    // by checkBrowseMode().
    m_modified = false;
    fire(afterInsert);
    fire(afterScroll);
}

void DataSet::dropInserted()
{
    const int ri = m_editRow;
    auto it = std::find(m_view.begin(), m_view.end(), ri);
    if (it != m_view.end()) {
        const int pos = int(it - m_view.begin());
        emit rowAboutToBeRemoved(pos);
        m_view.erase(it);
        emit rowRemoved(pos);
    }
    // Only the last store row can be popped without shifting the indices held in m_view and
    // m_changes; a row in the middle is marked gone and keeps its index.
    if (ri == m_store.rows() - 1) {
        m_store.popRow();
        m_changes.erase(ri);
    } else {
        m_store.setGone(ri);
    }
    m_editRow = -1;
    m_editBackup.clear();
    m_modified = false;
    m_state = State::Browse;
    ++m_version;
    // Back to the row that was current when the insert began.
    int pos = std::min(std::max(m_pos, 0), int(m_view.size()) - 1);
    // If that row is no longer in the view, the clamped m_pos stands, which is -1 for an empty
    // view.
    if (m_rowBeforeInsert >= 0) {
        auto before = std::find(m_view.begin(), m_view.end(), m_rowBeforeInsert);
        if (before != m_view.end())
            pos = int(before - m_view.begin());
    }
    setCurrent(pos, true);
    emit stateChanged();
}

// Compares only Data fields, so a change to an internal field alone does not make a row Modified.
// The values in before are indexed by slot, not by field.
bool DataSet::hasDataChanges(int ri, const QVector<QVariant>& before) const
{
    for (int f = 0; f < fieldCount(); ++f) {
        if (m_fields[size_t(f)].kind != FieldKind::Data)
            continue;
        const int s = m_slot[f];
        if (!sameValue(m_store.value(ri, s), before[s]))
            return true;
    }
    return false;
}

void DataSet::post()
{
    requireOpen();
    if (!isEditing())
        return;
    // Comes before the required-field check, so a handler can still fill in what is missing.
    fire(beforePost);
    const int ri = m_editRow;
    // The empty required field named is the first the user sees: fields shown on screen in
    // the order their editors stand, then the others in the dataset's order.
    int missing = -1;
    int missingPlace = -1;
    for (int f = 0; f < fieldCount(); ++f) {
        const Field& fd = m_fields[size_t(f)];
        if (!fd.required || !fd.held())
            continue;
        const QVariant v = m_store.value(ri, m_slot[f]);
        if (!v.isNull() && !(isTextType(fd.type) && v.toString().isEmpty()))
            continue;
        const int place = fieldPlace(fd.name);
        // With empty fields at places -1, 4 and 2, the first is taken provisionally, 4 replaces it
        // and 2 replaces 4. A field that is not on screen never replaces one already found.
        const bool first = missing < 0 || (place >= 0 && (missingPlace < 0 || place < missingPlace));
        if (first) {
            missing = f;
            missingPlace = place;
        }
    }
    if (missing >= 0)
        throw Error(QStringLiteral("O campo \"%1\" precisa ser preenchido.").arg(fieldTitle(missing)));
    if (m_state == State::Edit) {
        const RowStatus status = statusOf(ri);
        // A row posted with its old values stays Unchanged. The original is saved only on the
        // first change; later posts renew just the sequence number.
        if (status == RowStatus::Unchanged && hasDataChanges(ri, m_editBackup)) {
            m_changes[ri] = RowChange{m_editBackup, ++m_changeSeq};
            m_store.setStatus(ri, quint8(RowStatus::Modified));
        } else if (status == RowStatus::Modified) {
            m_changes[ri].seq = ++m_changeSeq;
        }
    } else {
        m_changes[ri].seq = ++m_changeSeq;
    }
    // The state is back to Browse before the signals go out, so their receivers see a finished
    // post.
    m_state = State::Browse;
    m_editRow = -1;
    m_editBackup.clear();
    m_modified = false;
    ++m_version;
    emit stateChanged();
    emit rowChanged(m_pos);
    fire(afterPost);
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    fire(beforeCancel);
    if (m_state == State::Insert) {
        dropInserted();
    } else {
        m_store.setRowValues(m_editRow, m_editBackup);
        m_editRow = -1;
        m_editBackup.clear();
        m_modified = false;
        m_state = State::Browse;
        ++m_version;
        emit stateChanged();
        emit rowChanged(m_pos);
    }
    fire(afterCancel);
}

void DataSet::remove()
{
    requireOpen();
    // A row still being inserted is only cancelled, without the delete events.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    requireRows();
    if (m_readOnly)
        throw Error(QStringLiteral("Os dados estão disponíveis somente para leitura."));
    fire(beforeDelete);
    fire(beforeScroll);
    const int pos = m_pos;
    const int ri = m_view[size_t(pos)];
    // The open edit is undone first, so its unposted values do not reach the change log.
    if (m_state == State::Edit) {
        m_store.setRowValues(ri, m_editBackup);
        m_editRow = -1;
        m_editBackup.clear();
        m_modified = false;
        m_state = State::Browse;
        emit stateChanged();
    }
    if (statusOf(ri) == RowStatus::Inserted) {
        m_store.setGone(ri);
    } else {
        RowChange& change = m_changes[ri];
        // A deleted row goes back to its original values. An Unchanged row has just been given an
        // empty entry by the lookup above, and its current values become the original.
        if (statusOf(ri) == RowStatus::Modified)
            m_store.setRowValues(ri, change.original);
        if (change.original.isEmpty())
            change.original = m_store.rowValues(ri);
        m_store.setStatus(ri, quint8(RowStatus::Deleted));
        change.seq = ++m_changeSeq;
    }
    emit rowAboutToBeRemoved(pos);
    m_view.erase(m_view.begin() + pos);
    emit rowRemoved(pos);
    ++m_version;
    // The following row moves into the same place. Removing place 4 of 5 rows gives min(4, 3) = 3,
    // and an emptied view gives -1.
    setCurrent(std::min(pos, int(m_view.size()) - 1), true);
    fire(afterDelete);
    if (!m_view.empty())
        fire(afterScroll);
}

} // namespace platform::db
