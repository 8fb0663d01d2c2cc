#pragma once
// Shows a change the database refused and lets the user keep it pending, discard it or
// reload the row. ReconcileDialog::handler(parent) is what a form puts in its dataset's
// onApplyError.
#include "platform/db/DataSet.h"

#include <QDialog>

class QRadioButton;
class QTableWidget;
class QPlainTextEdit;

namespace platform::ui {

class ReconcileDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReconcileDialog(const db::RefusedChange& change, QWidget* parent = nullptr);

    db::ReconcileAction action() const;
    void setAction(db::ReconcileAction action);

    static db::ReconcileAction ask(const db::RefusedChange& change, QWidget* parent = nullptr);
    static std::function<db::ReconcileAction(db::DataSet&, const db::RefusedChange&)> handler(QWidget* parent);

    static QString kindText(db::RowStatus kind);

private:
    QRadioButton* m_keep;
    QRadioButton* m_discard;
    QRadioButton* m_reload;
};

} // namespace platform::ui
