#pragma once
// Ties editors to the fields of a DataSet's current row. The editors show the current
// row and follow it; typing into one starts editing the dataset unless the dataset is
// read-only or its automatic editing is off (the editor then refuses the typing).
// A masked edit that shows only its empty mask is an empty (null) value.
#include "platform/db/DataSet.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

namespace platform::ui {

// Telefone: landline or mobile, "(31) 3456-7890" or "(31) 98765-4321" (PhoneValidator).
// Pis: the PIS/PASEP number, "123.45678.90-1".
enum class Mascara { Nenhuma, Cnpj, Cpf, Cep, Telefone, Data, Hora, DataHora, Pis };

class FieldBinder : public QObject {
    Q_OBJECT
public:
    explicit FieldBinder(db::DataSet& ds, QObject* parent = nullptr);

    db::DataSet& dataSet() const { return m_ds; }

    void bindLineEdit(QLineEdit* edit, const QString& field, Mascara mascara = Mascara::Nenhuma);
    // Numbers typed and shown with the decimal comma ("1234,56"); decimals < 0 shows them as they are.
    void bindNumber(QLineEdit* edit, const QString& field, int decimals = 2);
    void bindDateEdit(QDateEdit* edit, const QString& field);
    // Items carry their stored value as item data; items without data store their text.
    void bindComboBox(QComboBox* combo, const QString& field);
    // Items come from another dataset: its textField shown, its keyField stored.
    void bindLookupComboBox(QComboBox* combo, const QString& field, db::DataSet& list, const QString& keyField,
                            const QString& textField);
    void bindCheckBox(QCheckBox* box, const QString& field, const QVariant& checked = 1, const QVariant& unchecked = 0);
    // One button per value, in the same order.
    void bindRadioGroup(const QList<QRadioButton*>& buttons, const QString& field, const QVariantList& values);
    void bindMemo(QPlainTextEdit* memo, const QString& field);
    // A picture stored as JPEG in a blob field.
    void bindImage(QLabel* label, const QString& field);

    // Reads a picture file into the field of the current row (as JPEG), editing it.
    void loadImage(const QString& field, const QString& path);
    void clearImage(const QString& field);

    // Shows the current row again in every editor.
    void refresh();

    // The caption the user reads for an editor: its buddy label, the label beside (or above)
    // it in its layout, a check box's own text, else the title of the group box holding it;
    // '&' and a trailing ':' taken away. Empty when there is none.
    static QString captionOf(const QWidget* editor);
    // Where an editor stands in its window's tab order (0 first); -1 when it is gone.
    static int screenPlace(const QWidget* editor);

    // Puts a mask on an edit, bound or not: every form's masked edits go through here.
    static void applyMask(QLineEdit* edit, Mascara mascara);
    // True when a masked text holds no typed character.
    static bool onlyMask(const QString& text);

private:
    struct Binding {
        QPointer<QWidget> widget;
        QString field;
        std::function<void()> show;
        std::function<void(bool)> setEditable;
    };

    void add(QWidget* widget, const QString& field, std::function<void()> show, std::function<void(bool)> setEditable);
    // Writes a value typed by the user; false when the dataset refused it.
    bool write(const QString& field, const QVariant& value);
    bool canType(const QString& field) const;
    QVariant current(const QString& field) const;
    // The title of a field as the user reads it beside this editor (for limits set at bind time).
    QString titleBeside(int field, const QWidget* editor) const;

    db::DataSet& m_ds;
    std::vector<Binding> m_bindings;
    bool m_showing = false;
    bool m_writing = false;
};

} // namespace platform::ui
