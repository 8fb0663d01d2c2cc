#include "platform/ui/ReconcileDialog.h"

#include "platform/ui/Mensagem.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace platform::ui {

using db::ReconcileAction;
using db::RowStatus;

namespace {
QString shown(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("(vazio)");
    if (v.typeId() == QMetaType::QByteArray)
        return QStringLiteral("(binário)");
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return v.toString();
}
} // namespace

QString ReconcileDialog::kindText(RowStatus kind)
{
    switch (kind) {
    case RowStatus::Inserted: return QStringLiteral("Inclusão");
    case RowStatus::Modified: return QStringLiteral("Alteração");
    case RowStatus::Deleted: return QStringLiteral("Exclusão");
    case RowStatus::Unchanged: break;
    }
    return {};
}

ReconcileDialog::ReconcileDialog(const db::RefusedChange& change, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReconcileDialog"));
    setWindowTitle(QStringLiteral("Erro de atualização"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("%1 recusada pelo banco de dados:").arg(kindText(change.kind)), this);
    title->setObjectName(QStringLiteral("lblTipo"));
    layout->addWidget(title);
    auto* message = new QPlainTextEdit(Mensagem::textoExibido(change.message), this);
    message->setObjectName(QStringLiteral("memMensagem"));
    message->setReadOnly(true);
    message->setMaximumHeight(90);
    layout->addWidget(message);

    auto* table = new QTableWidget(this);
    table->setObjectName(QStringLiteral("grdCampos"));
    table->setColumnCount(3);
    table->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Valor alterado"), QStringLiteral("Valor original")});
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < change.fields.size(); ++i) {
        const QVariant now = change.values.value(i);
        const QVariant before = change.originals.value(i);
        // A modification shows what changed; an insertion or deletion the whole row.
        if (change.kind == RowStatus::Modified && now == before && now.isNull() == before.isNull())
            continue;
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(change.fields[i]));
        table->setItem(row, 1, new QTableWidgetItem(change.kind == RowStatus::Deleted ? QString() : shown(now)));
        table->setItem(row, 2, new QTableWidgetItem(change.kind == RowStatus::Inserted ? QString() : shown(before)));
    }
    table->horizontalHeader()->setStretchLastSection(true);
    table->resizeColumnsToContents();
    layout->addWidget(table);

    auto* box = new QGroupBox(QStringLiteral("O que fazer com esta alteração"), this);
    auto* boxLayout = new QVBoxLayout(box);
    m_keep = new QRadioButton(QStringLiteral("Manter a alteração pendente"), box);
    m_keep->setObjectName(QStringLiteral("rdnManter"));
    m_discard = new QRadioButton(QStringLiteral("Descartar a alteração"), box);
    m_discard->setObjectName(QStringLiteral("rdnDescartar"));
    m_reload = new QRadioButton(QStringLiteral("Recarregar o registro do banco de dados"), box);
    m_reload->setObjectName(QStringLiteral("rdnRecarregar"));
    m_keep->setChecked(true);
    boxLayout->addWidget(m_keep);
    boxLayout->addWidget(m_discard);
    boxLayout->addWidget(m_reload);
    layout->addWidget(box);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(520, 420);
}

ReconcileAction ReconcileDialog::action() const
{
    if (m_discard->isChecked())
        return ReconcileAction::Discard;
    if (m_reload->isChecked())
        return ReconcileAction::Reload;
    return ReconcileAction::Keep;
}

void ReconcileDialog::setAction(ReconcileAction action)
{
    (action == ReconcileAction::Discard ? m_discard : action == ReconcileAction::Reload ? m_reload : m_keep)
        ->setChecked(true);
}

ReconcileAction ReconcileDialog::ask(const db::RefusedChange& change, QWidget* parent)
{
    ReconcileDialog dialog(change, parent);
    // Closing the dialog without choosing keeps the change pending.
    return dialog.exec() == QDialog::Accepted ? dialog.action() : ReconcileAction::Keep;
}

std::function<ReconcileAction(db::DataSet&, const db::RefusedChange&)> ReconcileDialog::handler(QWidget* parent)
{
    QPointer<QWidget> guard(parent);
    return [guard](db::DataSet&, const db::RefusedChange& change) { return ask(change, guard.data()); };
}

} // namespace platform::ui
