// DataSet: the change log and applying it to the update table.
#include "platform/db/DataSet.h"

#include "platform/db/DataSetInternal.h"

#include <QSqlError>

#include <algorithm>
#include <optional>

namespace platform::db {

using namespace detail;

namespace {

// Statements that cannot be prepared on every driver (PostgreSQL prepares only DML).
void runDirect(Database& db, const QString& sql)
{
    QSqlQuery q(db.connection());
    if (!q.exec(sql))
        throw DbError(QStringLiteral("O banco de dados recusou a operação."), q.lastError().text());
}

const QString kSavepoint = QStringLiteral("kv_apply");

} // namespace

const QVector<QVariant>* DataSet::originalOf(int ri) const
{
    auto it = m_changes.find(ri);
    return it == m_changes.end() || it->second.original.isEmpty() ? nullptr : &it->second.original;
}

void DataSet::forgetChange(int ri)
{
    m_store.setStatus(ri, quint8(RowStatus::Unchanged));
    m_changes.erase(ri);
}

bool DataSet::hasPendingChanges() const
{
    for (const auto& [ri, change] : m_changes)
        if (statusOf(ri) != RowStatus::Unchanged && !m_store.gone(ri))
            return true;
    return false;
}

int DataSet::changeCount() const
{
    int n = 0;
    for (const auto& [ri, change] : m_changes)
        if (statusOf(ri) != RowStatus::Unchanged && !m_store.gone(ri))
            ++n;
    return n;
}

QSet<QString> DataSet::updateColumns()
{
    if (m_updateColumns.isEmpty()) {
        QSqlQuery q = m_db->query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(m_updateTable));
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            m_updateColumns.insert(rec.fieldName(i).toLower());
    }
    return m_updateColumns;
}

RefusedChange DataSet::describeRefusal(int ri, const QString& message) const
{
    RefusedChange rc;
    rc.kind = statusOf(ri);
    rc.message = message;
    const QVector<QVariant>* original = originalOf(ri);
    const int keyF = fieldIndex(m_keyField);
    if (keyF >= 0)
        rc.key = original ? (*original)[m_slot[keyF]] : m_store.value(ri, m_slot[keyF]);
    for (int f = 0; f < fieldCount(); ++f) {
        if (m_fields[size_t(f)].kind != FieldKind::Data)
            continue;
        rc.fields << m_fields[size_t(f)].name;
        rc.values << m_store.value(ri, m_slot[f]);
        rc.originals << (original ? (*original)[m_slot[f]] : QVariant());
    }
    return rc;
}

ApplyResult DataSet::applyUpdates(int maxErrors)
{
    requireOpen();
    checkBrowseMode();
    ApplyResult result;
    if (!hasPendingChanges())
        return result;
    if (!m_db)
        throw Error(QStringLiteral("O conjunto de dados não tem conexão com o banco de dados."));
    if (m_updateTable.isEmpty() || m_keyField.isEmpty())
        throw Error(QStringLiteral("O conjunto de dados não tem tabela de atualização definida."));
    const int keyF = indexOrThrow(m_keyField);
    const int keySlot = m_slot[keyF];
    const QString keyColumn = m_fields[size_t(keyF)].name;
    fire(beforeApply);
    const QSet<QString> columns = updateColumns();

    std::vector<int> order;
    for (const auto& [ri, change] : m_changes)
        if (statusOf(ri) != RowStatus::Unchanged && !m_store.gone(ri))
            order.push_back(ri);
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return m_changes.at(a).seq < m_changes.at(b).seq; });

    std::vector<std::pair<int, qint64>> newKeys;
    std::vector<int> refusedRows;
    // The first refusal as the database gave it (its kind and detail), for the caller.
    std::optional<DbError> firstRefusal;
    {
        Transaction tx(*m_db);
        for (int ri : order) {
            const RowStatus status = statusOf(ri);
            const QVector<QVariant>* original = originalOf(ri);
            runDirect(*m_db, QStringLiteral("SAVEPOINT ") + kSavepoint);
            try {
                const QVariant key = original ? (*original)[keySlot] : m_store.value(ri, keySlot);
                if (status == RowStatus::Inserted) {
                    Params values;
                    for (int f = 0; f < fieldCount(); ++f) {
                        const Field& fd = m_fields[size_t(f)];
                        if (fd.kind != FieldKind::Data || !columns.contains(fd.name.toLower()))
                            continue;
                        const QVariant v = m_store.value(ri, m_slot[f]);
                        if (!v.isNull())
                            values.insert(fd.name, v);
                    }
                    newKeys.emplace_back(ri, m_db->insertReturningId(m_updateTable, keyColumn, values));
                } else if (status == RowStatus::Modified) {
                    QStringList sets;
                    Params params;
                    for (int f = 0; f < fieldCount(); ++f) {
                        const Field& fd = m_fields[size_t(f)];
                        if (fd.kind != FieldKind::Data || f == keyF || !columns.contains(fd.name.toLower()))
                            continue;
                        const int s = m_slot[f];
                        const QVariant v = m_store.value(ri, s);
                        if (original && sameValue(v, (*original)[s]))
                            continue;
                        const QString mark = QStringLiteral(":p%1").arg(sets.size());
                        sets << fd.name + QStringLiteral(" = ") + mark;
                        params.insert(mark, v);
                    }
                    if (!sets.isEmpty()) {
                        params.insert(QStringLiteral(":kvkey"), key);
                        const int n = m_db->execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :kvkey")
                                                        .arg(m_updateTable, sets.join(QLatin1String(", ")), keyColumn),
                                                    params);
                        if (n == 0)
                            throw DbError(QStringLiteral("O registro não foi encontrado: ele pode ter sido excluído por outro usuário."));
                    }
                } else if (status == RowStatus::Deleted) {
                    const int n = m_db->execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :kvkey").arg(m_updateTable, keyColumn),
                                                {{QStringLiteral(":kvkey"), key}});
                    if (n == 0)
                        throw DbError(QStringLiteral("O registro não foi encontrado: ele pode ter sido excluído por outro usuário."));
                }
                runDirect(*m_db, QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
                ++result.applied;
            } catch (const DbError& e) {
                if (!firstRefusal)
                    firstRefusal = e;
                runDirect(*m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
                runDirect(*m_db, QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
                result.refused.append(describeRefusal(ri, e.message()));
                refusedRows.push_back(ri);
                if (maxErrors >= 0 && result.refused.size() > maxErrors)
                    break;
            }
        }
        if (result.refused.isEmpty())
            tx.commit();
    }

    if (result.refused.isEmpty()) {
        for (const auto& [ri, id] : newKeys)
            m_store.setValue(ri, keySlot, id);
        for (int ri : order) {
            if (statusOf(ri) == RowStatus::Deleted)
                m_store.setGone(ri);
            forgetChange(ri);
        }
        const std::vector<int> map = compactRemoved();
        ++m_version;
        if (!newKeys.empty()) {
            std::vector<int> posOf(size_t(m_store.rows()), -1);
            for (size_t p = 0; p < m_view.size(); ++p)
                posOf[size_t(m_view[p])] = int(p);
            for (const auto& [ri, id] : newKeys) {
                const int moved = map[size_t(ri)];
                if (moved >= 0 && posOf[size_t(moved)] >= 0)
                    emit rowChanged(posOf[size_t(moved)]);
            }
        }
        notifyDetails();
        fire(afterApply);
        return result;
    }

    result.applied = 0;
    fire(afterApply);
    if (!onApplyError)
        throw firstRefusal ? *firstRefusal : DbError(result.refused.first().message);
    for (size_t i = 0; i < refusedRows.size(); ++i) {
        switch (onApplyError(*this, result.refused[int(i)])) {
        case ReconcileAction::Keep: break;
        case ReconcileAction::Discard: discardChange(refusedRows[i]); break;
        case ReconcileAction::Reload: reloadRow(refusedRows[i]); break;
        }
    }
    const int keep = m_pos >= 0 ? m_view[size_t(m_pos)] : -1;
    const std::vector<int> map = compactRemoved();
    resetView(keep >= 0 && keep < int(map.size()) ? map[size_t(keep)] : -1, false);
    return result;
}

void DataSet::discardChange(int ri)
{
    switch (statusOf(ri)) {
    case RowStatus::Inserted: m_store.setGone(ri); break;
    case RowStatus::Modified:
    case RowStatus::Deleted: {
        // Internal fields keep their values; stored ones go back to what was read.
        if (const QVector<QVariant>* original = originalOf(ri)) {
            const QVector<QVariant> values = *original;
            for (int f = 0; f < fieldCount(); ++f)
                if (m_fields[size_t(f)].kind == FieldKind::Data)
                    m_store.setValue(ri, m_slot[f], values[m_slot[f]]);
        }
        break;
    }
    case RowStatus::Unchanged: break;
    }
    forgetChange(ri);
    ++m_version;
}

void DataSet::reloadRow(int ri)
{
    const int keyF = fieldIndex(m_keyField);
    const bool wasInserted = statusOf(ri) == RowStatus::Inserted;
    discardChange(ri);
    if (wasInserted || keyF < 0 || !m_db)
        return;
    const QVariant key = m_store.value(ri, m_slot[keyF]);
    QSqlQuery q = m_db->query(m_command, m_params);
    const QSqlRecord rec = q.record();
    std::vector<int> columnSlots(size_t(rec.count()), -1);
    for (int c = 0; c < rec.count(); ++c) {
        const int f = fieldIndex(rec.fieldName(c));
        if (f >= 0 && m_fields[size_t(f)].kind == FieldKind::Data)
            columnSlots[size_t(c)] = m_slot[f];
    }
    RowStore fresh;
    fresh.reset(m_slots);
    readRows(q, fresh, columnSlots);
    ++m_version;
    for (int r = 0; r < fresh.rows(); ++r) {
        if (sameValue(fresh.value(r, m_slot[keyF]), key)) {
            for (int f = 0; f < fieldCount(); ++f)
                if (m_fields[size_t(f)].kind == FieldKind::Data)
                    m_store.setValue(ri, m_slot[f], fresh.value(r, m_slot[f]));
            return;
        }
    }
    m_store.setGone(ri); // no longer in the database
}

std::vector<int> DataSet::compactRemoved()
{
    const int rows = m_store.rows();
    std::vector<int> map(size_t(rows), -1);
    int n = 0;
    for (int i = 0; i < rows; ++i)
        if (!m_store.gone(i))
            map[size_t(i)] = n++;
    if (n == rows)
        return map;
    m_store.compact(map, n);
    std::unordered_map<int, RowChange> changes;
    for (auto& [ri, change] : m_changes)
        if (map[size_t(ri)] >= 0)
            changes.emplace(map[size_t(ri)], std::move(change));
    m_changes.swap(changes);
    std::vector<int> view;
    view.reserve(m_view.size());
    for (int ri : m_view)
        if (map[size_t(ri)] >= 0)
            view.push_back(map[size_t(ri)]);
    m_view.swap(view);
    if (m_editRow >= 0)
        m_editRow = map[size_t(m_editRow)];
    ++m_version;
    return map;
}

void DataSet::cancelUpdates()
{
    if (!isOpen())
        return;
    if (isEditing())
        cancel();
    const int keep = m_pos >= 0 ? m_view[size_t(m_pos)] : -1;
    std::vector<int> changed;
    for (const auto& [ri, change] : m_changes)
        changed.push_back(ri);
    for (int ri : changed)
        discardChange(ri);
    const std::vector<int> map = compactRemoved();
    resetView(keep >= 0 ? map[size_t(keep)] : -1, true);
}

void DataSet::mergeChangeLog()
{
    if (!isOpen())
        return;
    checkBrowseMode();
    std::vector<int> changed;
    for (const auto& [ri, change] : m_changes)
        changed.push_back(ri);
    for (int ri : changed) {
        if (statusOf(ri) == RowStatus::Deleted)
            m_store.setGone(ri);
        forgetChange(ri);
    }
    compactRemoved();
    resetView(m_pos >= 0 ? m_view[size_t(m_pos)] : -1, false);
}

} // namespace platform::db
