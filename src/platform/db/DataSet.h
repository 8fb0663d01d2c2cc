#pragma once
// The rows of one query held in memory, edited in place and sent back with applyUpdates.
//
//   DataSet ds(db);
//   ds.setCommandText("select * from Colaborador where EmpresaID = :EmpresaID");
//   ds.setParam("EmpresaID", empresaId);
//   ds.setUpdateTable("Colaborador", "ColaboradorID");
//   ds.open();
//   ds.edit(); ds.setValue("Nome", "Ana"); ds.post();   // pending in the change log
//   ds.applyUpdates();                                   // written in one transaction
//
// Field names are matched without letter case (PostgreSQL answers "colaboradorid");
// the names declared in code, or else the query's, are the ones shown.
// Hooks refuse by throwing: platform::Abort silently, anything else with its message
// (the caller shows it). A refused step leaves the dataset as it was.
// Rows are kept compactly (RowStore); the visible order (filter, sort) is a vector of
// row indices, so filtering and sorting never copy rows. Texts sort in Portuguese
// collation, and a sort stays through refresh and reopen until clearSort.
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/RowStore.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::db {

class DataSet;

// A read-only view of one row, for calculated fields, filters and colour rules.
class Record {
public:
    Record(const DataSet& ds, int row) : m_ds(&ds), m_row(row) {}
    QVariant value(const QString& field) const;
    QVariant value(int field) const;
    bool isNull(const QString& field) const { return value(field).isNull(); }
    const DataSet& dataSet() const { return *m_ds; }
    int row() const { return m_row; } // index among all rows held, not the record number

private:
    const DataSet* m_ds;
    int m_row;
};

enum class RowStatus { Unchanged, Modified, Inserted, Deleted };

// What to do with a change the database refused.
enum class ReconcileAction {
    Keep,     // leave it pending (the next apply tries again)
    Discard,  // undo the change
    Reload,   // undo it and read the row again from the database
};

struct RefusedChange {
    RowStatus kind = RowStatus::Modified;
    QString message;        // the database's message
    QVariant key;
    QStringList fields;     // stored fields, in order
    QVariantList values;    // as changed
    QVariantList originals; // as read

    // Changed value of a field, its letter case ignored.
    QVariant value(const QString& field) const
    {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].compare(field, Qt::CaseInsensitive) == 0)
                return values[i];
        return {};
    }
};

struct ApplyResult {
    int applied = 0;                  // changes written (0 when any was refused: nothing is committed)
    QList<RefusedChange> refused;
    bool ok() const { return refused.isEmpty(); }
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;      // text values match as prefixes
    bool accentInsensitive = false;
};

// Lower-case text without accents, for searching ("João" → "joao").
QString foldText(const QString& text);

class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Hook = std::function<void(DataSet&)>;
    using Predicate = std::function<bool(const Record&)>;

    explicit DataSet(Database& db, QObject* parent = nullptr);
    // A dataset of declared fields only, filled in code (createDataSet).
    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    Database* database() const { return m_db; }
    void setDatabase(Database& db) { m_db = &db; }

    // --- command --------------------------------------------------------
    void setCommandText(const QString& sql) { m_command = sql; }
    const QString& commandText() const { return m_command; }
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    const Params& params() const { return m_params; }
    // The table that applyUpdates writes, and its key column (an identity for new rows).
    void setUpdateTable(const QString& table, const QString& keyField);
    const QString& updateTable() const { return m_updateTable; }
    const QString& keyField() const { return m_keyField; }

    // --- fields (declared while closed) -----------------------------------
    Field& addField(const Field& field);
    Field& addField(const QString& name, FieldType type, int size = 0);
    Field& addCalculatedField(const QString& name, FieldType type, std::function<QVariant(const Record&)> calc);
    Field& addInternalField(const QString& name, FieldType type = FieldType::Boolean);
    Field& addLookupField(const QString& name, const QString& keyField, DataSet& lookup,
                          const QString& lookupKeyField, const QString& lookupResultField);
    int fieldCount() const { return int(m_fields.size()); }
    const Field& field(int index) const { return m_fields[size_t(index)]; }
    Field& field(const QString& name);      // throws Error when missing
    int fieldIndex(const QString& name) const; // -1 when missing; letter case ignored
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    QStringList fieldNames() const;

    // --- the fields on screen ----------------------------------------------
    // Whoever shows this dataset's fields in editors (the field binder) tells how each field
    // is captioned on screen and where its editor stands, so that a refusal names the field
    // in the user's words and post checks required fields in the order the user sees them.
    struct FieldScreen {
        std::function<QString(const QString& field)> caption; // empty when no editor shows it
        std::function<int(const QString& field)> place;       // -1 when no editor shows it
    };
    // Forgotten when owner goes.
    void addFieldScreen(QObject* owner, FieldScreen screen);
    // How messages name a field: its label, else the caption of its editor on screen, else
    // its name.
    QString fieldTitle(int field) const;
    QString fieldTitle(const Field& field) const;
    // Where a field's editor stands on screen (smaller first); -1 when none shows it.
    int fieldPlace(const QString& field) const;

    // --- opening --------------------------------------------------------
    void open();
    void close();
    void createDataSet();               // opens empty, with the declared fields
    void reopen() { close(); open(); }
    // Reads the rows again and stays on the same key (or record number). Refused with pending changes.
    void refresh();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on)
    {
        m_readOnly = on;
        emit stateChanged();
    }
    // Bound controls start editing when typed into (off at access level 2).
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on)
    {
        m_autoEdit = on;
        emit stateChanged();
    }

    // --- navigation (record numbers count from 1 over the visible rows) ---
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }
    int recNo() const { return m_pos + 1; }   // 0 when empty
    int currentRow() const { return m_pos; }  // visible row, -1 when empty
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int recNo);
    void moveToRow(int row) { moveTo(row + 1); }

    // --- values ---------------------------------------------------------
    QVariant value(const QString& field) const;         // current row
    QVariant value(int field) const;
    QVariant value(int row, int field) const;           // visible row
    bool isNull(const QString& field) const { return value(field).isNull(); }
    QString displayText(const QString& field) const;
    QString displayText(int row, int field) const;
    QVariant originalValue(const QString& field) const; // as read from the database
    void setValue(const QString& field, const QVariant& value); // in edit or insert
    void setValue(int field, const QVariant& value);
    void clearValue(const QString& field) { setValue(field, QVariant()); }
    Record record(int row) const { return Record(*this, rowIndex(row)); }
    Record current() const;
    RowStatus rowStatus(int row) const;

    // A value the database already holds for the current row (another statement of the
    // caller wrote it): shown at once, with nothing to send. An edit in progress keeps its
    // own change of the field, if any.
    void setStoredValue(const QString& field, const QVariant& value);

    // Internal fields change without editing the record (tick lists).
    void setInternalValue(int row, int field, const QVariant& value);
    void setInternalValueAll(int field, const QVariant& value); // every visible row

    // --- editing --------------------------------------------------------
    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void remove();
    void checkBrowseMode(); // posts an edit in progress
    // Rows added in code by `fill` (append, setValue, post) without views hearing of each
    // one: they are told once, as a reset, at the end (a grid over a long list otherwise
    // moves its current row once per appended row). Hooks still fire per row; the current
    // row afterwards is the first.
    void appendInBulk(const std::function<void()>& fill);

    // --- filter, locate, sort -------------------------------------------
    void setFilter(Predicate predicate);
    // Rows whose fields contain the text, ignoring case and accents; blank text filters nothing.
    void setTextFilter(const QStringList& fields, const QString& text);
    void clearFilter();
    bool filtered() const { return bool(m_filter) || !m_textFilter.isEmpty(); }
    bool locate(const QStringList& fields, const QVariantList& values, LocateOptions options = {});
    bool locate(const QString& field, const QVariant& value, LocateOptions options = {});
    // Orders the rows by a field (texts in Portuguese collation: "Além Paraíba" before
    // "Alvorada de Minas"; empty values first). Callable while closed, with a field the
    // query will bring too; the order is kept through refresh and reopen, so a list whose
    // query cannot order it (SQLite orders by bytes) is sorted here once.
    void sortBy(const QString& field, bool ascending = true);
    void clearSort();
    int sortField() const { return m_sortField; }
    bool sortAscending() const { return m_sortAscending; }

    // Shows only the rows whose detailField equals the master's current masterField
    // (none while the master's value is null or below 1); new rows take that value.
    void setMaster(DataSet* master, const QString& masterField, const QString& detailField);
    DataSet* master() const { return m_master; }

    // --- change log -----------------------------------------------------
    bool hasPendingChanges() const;
    int changeCount() const;
    // Writes every pending change in one transaction: inserts (learning new keys), updates
    // of the changed stored columns by key, deletes by key. Stops after more than maxErrors
    // refusals (-1: no limit). When any is refused nothing is committed, every change stays
    // pending and onApplyError decides each refused one; without onApplyError the first
    // refusal is thrown as DbError.
    ApplyResult applyUpdates(int maxErrors = -1);
    void cancelUpdates();
    // Forgets the change log: every row counts as read from the database (datasets filled in code).
    void mergeChangeLog();

    // --- hooks ----------------------------------------------------------
    Hook beforeOpen, afterOpen, beforeClose, afterClose;
    Hook beforeInsert, afterInsert, onNewRecord;
    Hook beforeEdit, afterEdit, beforePost, afterPost, beforeCancel, afterCancel;
    Hook beforeDelete, afterDelete, beforeScroll, afterScroll;
    Hook beforeApply, afterApply;
    std::function<ReconcileAction(DataSet&, const RefusedChange&)> onApplyError;

    // Row index (among all rows held) of a visible row; used by Record.
    int rowIndex(int row) const { return m_view[size_t(row)]; }
    QVariant rowValue(int rowIndex, int field) const;

signals:
    void aboutToReset();
    void resetDone();                  // opened, closed, filtered, sorted
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);          // values of a visible row changed
    void currentChanged(int row);
    void stateChanged();

private:
    // What a changed row needs besides its values: the values as read (modified and
    // deleted rows) and its place in the change log.
    struct RowChange {
        QVector<QVariant> original;
        quint64 seq = 0;
    };

    void fire(const Hook& hook);
    void requireOpen() const;
    void requireRows() const;
    void requireEditing() const;
    int indexOrThrow(const QString& name) const;
    void rebuildIndex();
    QVariant convertIn(const Field& f, const QVariant& v) const;
    QVariant lookupValue(const Field& f, int rowIndex) const;
    void rebuildView(int keepRowIndex);
    void sortView();
    std::function<bool(int)> masterTest() const; // which rows the master shows; null without one
    void setCurrent(int pos, bool notify);
    void scrollTo(int pos);
    void notifyDetails();
    void masterMoved();
    void readRows(QSqlQuery& q, detail::RowStore& out, const std::vector<int>& columnSlots) const;
    void reloadRow(int rowIndex);
    void discardChange(int rowIndex);
    std::vector<int> compactRemoved(); // old row index → new, -1 for removed rows
    QSet<QString> updateColumns();
    void startInsert(bool append);
    void dropInserted();
    void load();
    void loadOrEmpty();
    void resetView(int keepRowIndex, bool fireScroll);
    void finishReset(int keepRowIndex, bool fireScroll); // after aboutToReset was emitted
    bool hasDataChanges(int rowIndex, const QVector<QVariant>& before) const;
    int findRow(int field, const QVariant& key) const;
    QString formatValue(const Field& f, const QVariant& v) const;
    QString cellText(int rowIndex, int field) const; // the shown text of a row's field
    RefusedChange describeRefusal(int rowIndex, const QString& message) const;
    RowStatus statusOf(int rowIndex) const { return RowStatus(m_store.status(rowIndex)); }
    bool hidden(int rowIndex) const { return m_store.gone(rowIndex) || statusOf(rowIndex) == RowStatus::Deleted; }
    const QVector<QVariant>* originalOf(int rowIndex) const;
    void forgetChange(int rowIndex);
    const std::vector<int>& textRanks(int field) const;

    Database* m_db = nullptr;
    QString m_command;
    Params m_params;
    QString m_updateTable;
    QString m_keyField;
    QSet<QString> m_updateColumns;   // lower-case column names of the update table

    std::deque<Field> m_fields;      // stable addresses for the Field& handed out
    int m_declared = 0;              // fields declared in code; the rest came with the query
    std::vector<std::pair<QPointer<QObject>, FieldScreen>> m_screens;
    QHash<QString, int> m_index;     // lower-case name → field
    QVector<int> m_slot;             // field → slot in the row store, -1 when not held
    int m_slots = 0;

    detail::RowStore m_store;        // values and status of every row held
    std::unordered_map<int, RowChange> m_changes; // row index → change, for changed rows only
    std::vector<int> m_view;
    int m_pos = -1;
    bool m_bof = true;
    bool m_eof = true;
    State m_state = State::Inactive;
    bool m_readOnly = false;
    bool m_autoEdit = true;
    bool m_modified = false;         // a value was set since edit or insert began
    QVector<QVariant> m_editBackup;
    int m_editRow = -1;              // row index being edited or inserted
    int m_rowBeforeInsert = -1;
    quint64 m_changeSeq = 0;

    Predicate m_filter;
    QStringList m_textFilterFields;
    QString m_textFilter;            // folded
    int m_sortField = -1;
    QString m_sortName;              // the sort's field, found again after each open
    bool m_sortAscending = true;

    DataSet* m_master = nullptr;
    QString m_masterField;
    QString m_detailField;
    QList<DataSet*> m_details;

    // Lookup cache: key text → row index, per lookup key field, rebuilt when the rows change.
    mutable QHash<int, QHash<QString, int>> m_lookupCache;
    mutable quint64 m_lookupCacheVersion = 0;
    // Collation ranks of a text field's rows (equal texts share a rank), kept while the rows do not change.
    mutable std::vector<int> m_ranks;
    mutable int m_ranksField = -1;
    mutable quint64 m_ranksVersion = 0;
    quint64 m_version = 1;
};

} // namespace platform::db
