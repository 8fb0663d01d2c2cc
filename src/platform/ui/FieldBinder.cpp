#include "platform/ui/FieldBinder.h"

#include "platform/ui/ImageLimits.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/editors/PhoneValidator.h"
#include "platform/ui/editors/TextLimit.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

namespace platform::ui {

using db::DataSet;
using db::FieldType;

namespace {
const QLocale& brLocale()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

QDate emptyDate()
{
    return QDate(1900, 1, 1);
}

// Puts the cursor on the mask's first place when an edit showing only its empty mask is
// clicked or entered. Qt leaves it where the click fell, after the place-holders, and
// every key typed there is refused: the field would be saved empty.
class InicioDaMascara final : public QObject {
public:
    explicit InicioDaMascara(QLineEdit* edit) : QObject(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* edit = static_cast<QLineEdit*>(objeto);
        if (edit->inputMask().isEmpty() || edit->isReadOnly() || !FieldBinder::onlyMask(edit->text()))
            return false;
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton)
                return false;
            if (!edit->hasFocus())
                edit->setFocus(Qt::MouseFocusReason);
            edit->setCursorPosition(0);
            return true;
        case QEvent::MouseMove:
            // No selection dragged over an empty mask.
            return static_cast<QMouseEvent*>(evento)->buttons() & Qt::LeftButton;
        case QEvent::FocusIn:
            // After the edit's own handling of the focus, which may move the cursor.
            QTimer::singleShot(0, edit, [edit] {
                if (edit->hasFocus() && FieldBinder::onlyMask(edit->text()))
                    edit->setCursorPosition(0);
            });
            return false;
        default:
            return false;
        }
    }
};
} // namespace

namespace {
QString cleanCaption(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')))
        text = text.left(text.size() - 1).trimmed();
    return text;
}

QString labelText(QWidget* w)
{
    auto* label = qobject_cast<QLabel*>(w);
    return label && !label->text().trimmed().isEmpty() && label->pixmap().isNull() ? label->text() : QString();
}

QString labelText(QLayoutItem* item)
{
    return item ? labelText(item->widget()) : QString();
}

// The layout that holds item (a widget or a layout) directly, searched from top down.
QLayout* holderOf(QLayout* top, const QObject* item, int& index)
{
    if (!top)
        return nullptr;
    for (int i = 0; i < top->count(); ++i) {
        QLayoutItem* it = top->itemAt(i);
        if (!it)
            continue;
        if (it->widget() == item || it->layout() == item) {
            index = i;
            return top;
        }
        if (QLayout* inner = it->layout())
            if (QLayout* found = holderOf(inner, item, index))
                return found;
    }
    return nullptr;
}

// The label beside item in its layout: a form row's label, the cell to its left (or above)
// in a grid, the item before it in a box; else the same for the layout that holds it.
QString labelInLayout(const QWidget* editor)
{
    QWidget* parent = editor->parentWidget();
    if (!parent || !parent->layout())
        return {};
    const QObject* item = editor;
    for (int depth = 0; depth < 8; ++depth) {
        int index = -1;
        QLayout* holder = holderOf(parent->layout(), item, index);
        if (!holder)
            return {};
        if (auto* form = qobject_cast<QFormLayout*>(holder)) {
            int row = -1;
            QFormLayout::ItemRole role{};
            form->getItemPosition(index, &row, &role);
            if (row >= 0 && role == QFormLayout::FieldRole) {
                const QString t = labelText(form->itemAt(row, QFormLayout::LabelRole));
                if (!t.isEmpty())
                    return t;
            }
        } else if (auto* grid = qobject_cast<QGridLayout*>(holder)) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            if (column > 0) {
                const QString t = labelText(grid->itemAtPosition(row, column - 1));
                if (!t.isEmpty())
                    return t;
            }
            if (row > 0) {
                const QString t = labelText(grid->itemAtPosition(row - 1, column));
                if (!t.isEmpty())
                    return t;
            }
        } else if (index > 0) {
            const QString t = labelText(holder->itemAt(index - 1));
            if (!t.isEmpty())
                return t;
        }
        if (holder == parent->layout())
            return {};
        item = holder;
    }
    return {};
}
} // namespace

QString FieldBinder::captionOf(const QWidget* editor)
{
    if (!editor)
        return {};
    if (auto* box = qobject_cast<const QCheckBox*>(editor); box && !box->text().trimmed().isEmpty())
        return cleanCaption(box->text());
    // (A radio button's own text is one of the values, never the field's caption.)
    if (const QWidget* window = editor->window())
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy() == editor && !label->text().trimmed().isEmpty())
                return cleanCaption(label->text());
    const QString beside = labelInLayout(editor);
    if (!beside.isEmpty())
        return cleanCaption(beside);
    for (const QWidget* w = editor->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* group = qobject_cast<const QGroupBox*>(w); group && !group->title().trimmed().isEmpty())
            return cleanCaption(group->title());
    return {};
}

int FieldBinder::screenPlace(const QWidget* editor)
{
    if (!editor)
        return -1;
    const QWidget* window = editor->window();
    int place = 0;
    for (const QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain(), ++place)
        if (w == editor)
            return place;
    return -1;
}

QString FieldBinder::titleBeside(int field, const QWidget* editor) const
{
    const db::Field& f = m_ds.field(field);
    if (!f.label.isEmpty())
        return f.label;
    const QString caption = captionOf(editor);
    return caption.isEmpty() ? f.name : caption;
}

FieldBinder::FieldBinder(DataSet& ds, QObject* parent)
    : QObject(parent), m_ds(ds)
{
    auto editorOf = [this](const QString& field) -> QWidget* {
        for (const Binding& b : m_bindings)
            if (b.widget && b.field.compare(field, Qt::CaseInsensitive) == 0)
                return b.widget;
        return nullptr;
    };
    ds.addFieldScreen(this, DataSet::FieldScreen{
                                [editorOf](const QString& field) { return captionOf(editorOf(field)); },
                                [editorOf](const QString& field) { return screenPlace(editorOf(field)); }});
    connect(&ds, &DataSet::resetDone, this, &FieldBinder::refresh);
    connect(&ds, &DataSet::currentChanged, this, &FieldBinder::refresh);
    connect(&ds, &DataSet::stateChanged, this, &FieldBinder::refresh);
    connect(&ds, &DataSet::rowChanged, this, [this](int row) {
        if (!m_writing && row == m_ds.currentRow())
            refresh();
    });
}

void FieldBinder::applyMask(QLineEdit* edit, Mascara mascara)
{
    QString mask;
    switch (mascara) {
    case Mascara::Nenhuma: break;
    case Mascara::Cnpj: mask = QStringLiteral("00.000.000/0000-00;_"); break;
    case Mascara::Cpf: mask = QStringLiteral("000.000.000-00;_"); break;
    case Mascara::Pis: mask = QStringLiteral("000.00000.00-0;_"); break;
    case Mascara::Cep: mask = QStringLiteral("00000-000;_"); break;
    // "9": a digit required, so that a date or time is written only once it is whole.
    case Mascara::Data: mask = QStringLiteral("99/99/9999;_"); break;
    case Mascara::Hora: mask = QStringLiteral("99:99;_"); break;
    case Mascara::DataHora: mask = QStringLiteral("99/99/9999 99:99;_"); break;
    case Mascara::Telefone:
        // Eight or nine digits after the area code: no fixed mask fits both.
        edit->setInputMask(QString());
        // No length limit: the validator limits the digits, and a stored number of another
        // form (with a country code) is shown whole rather than cut.
        edit->setValidator(new PhoneValidator(edit));
        if (edit->placeholderText().isEmpty())
            edit->setPlaceholderText(QStringLiteral("(__) _____-____"));
        return;
    }
    edit->setInputMask(mask);
    if (!mask.isEmpty() && !edit->property("kvInicioDaMascara").toBool()) {
        edit->setProperty("kvInicioDaMascara", true);
        new InicioDaMascara(edit);
    }
}

bool FieldBinder::onlyMask(const QString& text)
{
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

QVariant FieldBinder::current(const QString& field) const
{
    if (!m_ds.isOpen() || m_ds.currentRow() < 0)
        return {};
    return m_ds.value(field);
}

bool FieldBinder::canType(const QString& field) const
{
    if (!m_ds.isOpen() || m_ds.readOnly())
        return false;
    const int f = m_ds.fieldIndex(field);
    if (f < 0 || m_ds.field(f).readOnly || !m_ds.field(f).held())
        return false;
    return m_ds.isEditing() || m_ds.autoEdit();
}

void FieldBinder::add(QWidget* widget, const QString& field, std::function<void()> show,
                      std::function<void(bool)> setEditable)
{
    m_bindings.push_back(Binding{widget, field, std::move(show), std::move(setEditable)});
    m_showing = true;
    m_bindings.back().show();
    m_bindings.back().setEditable(canType(field));
    m_showing = false;
}

void FieldBinder::refresh()
{
    // While a typed value is written, the editor being typed into keeps its text and cursor.
    if (m_showing || m_writing)
        return;
    m_showing = true;
    for (Binding& b : m_bindings) {
        if (!b.widget)
            continue;
        b.show();
        b.setEditable(canType(b.field));
    }
    m_showing = false;
}

bool FieldBinder::write(const QString& field, const QVariant& value)
{
    if (m_showing)
        return true;
    bool ok = false;
    try {
        if (!m_ds.isEditing() && !canType(field)) {
            refresh();
            return false;
        }
        m_writing = true;
        if (!m_ds.isEditing())
            m_ds.edit();
        m_ds.setValue(field, value);
        m_writing = false;
        ok = true;
        // Editors of other fields follow the new state (editable once editing).
        m_showing = true;
        for (Binding& b : m_bindings)
            if (b.widget)
                b.setEditable(canType(b.field));
        m_showing = false;
    } catch (const platform::Abort&) {
        m_writing = false;
        refresh();
    } catch (const std::exception& e) {
        m_writing = false;
        Mensagem::aviso(e);
        refresh();
    }
    return ok;
}

void FieldBinder::bindLineEdit(QLineEdit* edit, const QString& field, Mascara mascara)
{
    const int f = m_ds.fieldIndex(field);
    const FieldType type = f >= 0 ? m_ds.field(f).type : FieldType::String;
    if (mascara != Mascara::Nenhuma)
        applyMask(edit, mascara);
    const bool isText = type == FieldType::String || type == FieldType::Memo;
    if (f >= 0 && m_ds.field(f).size > 0 && mascara == Mascara::Nenhuma && isText)
        limitTextLength(edit, m_ds.field(f).size, titleBeside(f, edit));
    auto show = [this, edit, field, isText]() {
        const QVariant v = current(field);
        edit->setText(isText ? v.toString() : (v.isNull() ? QString() : m_ds.displayText(field)));
    };
    add(edit, field, show, [edit](bool on) { edit->setReadOnly(!on); });
    connect(edit, &QLineEdit::textEdited, this, [this, edit, field, isText, mascara](const QString& text) {
        if (mascara != Mascara::Nenhuma && onlyMask(text)) {
            write(field, QVariant());
            return;
        }
        // Dates and times are written once complete; text is written as typed.
        if (!isText && mascara != Mascara::Nenhuma && !edit->hasAcceptableInput())
            return;
        write(field, text);
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, show] {
        m_showing = true;
        show();
        m_showing = false;
    });
}

void FieldBinder::bindNumber(QLineEdit* edit, const QString& field, int decimals)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?[0-9.]*,?[0-9]*$")), edit));
    edit->setAlignment(Qt::AlignRight);
    auto show = [this, edit, field, decimals]() {
        const QVariant v = current(field);
        if (v.isNull()) {
            edit->clear();
            return;
        }
        QLocale l = brLocale();
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        edit->setText(decimals >= 0 ? l.toString(v.toDouble(), 'f', decimals) : l.toString(v.toDouble(), 'g', 15));
    };
    add(edit, field, show, [edit](bool on) { edit->setReadOnly(!on); });
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        const QString t = text.trimmed();
        if (t.isEmpty() || t == QLatin1String("-")) {
            write(field, QVariant());
            return;
        }
        bool ok = false;
        const double d = brLocale().toDouble(QString(t).remove(QLatin1Char('.')), &ok);
        if (ok)
            write(field, d);
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, show] {
        m_showing = true;
        show();
        m_showing = false;
    });
}

void FieldBinder::bindDateEdit(QDateEdit* edit, const QString& field)
{
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setMinimumDate(emptyDate());
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setCalendarPopup(true);
    add(edit, field,
        [this, edit, field]() {
            const QDate d = db::Database::toDate(current(field));
            edit->setDate(d.isValid() ? d : emptyDate());
        },
        [edit](bool on) { edit->setReadOnly(!on); });
    connect(edit, &QDateEdit::dateChanged, this, [this, field](const QDate& d) {
        if (!m_showing)
            write(field, d == emptyDate() ? QVariant() : QVariant(d));
    });
}

void FieldBinder::bindComboBox(QComboBox* combo, const QString& field)
{
    add(combo, field,
        [this, combo, field]() {
            const QVariant v = current(field);
            int i = -1;
            if (!v.isNull()) {
                for (int k = 0; k < combo->count() && i < 0; ++k) {
                    const QVariant data = combo->itemData(k);
                    if (data.isValid() ? data.toString() == v.toString() : combo->itemText(k) == v.toString())
                        i = k;
                }
            }
            combo->setCurrentIndex(i);
        },
        [combo](bool on) { combo->setEnabled(on); });
    connect(combo, &QComboBox::activated, this, [this, combo, field](int i) {
        const QVariant data = combo->itemData(i);
        write(field, data.isValid() ? data : QVariant(combo->itemText(i)));
    });
}

void FieldBinder::bindLookupComboBox(QComboBox* combo, const QString& field, DataSet& list, const QString& keyField,
                                     const QString& textField)
{
    // A list of long texts (bank names) would make the window as wide as its longest one:
    // the field asks room for some 30 characters and its open list widens to show every
    // text whole.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(30);
    auto fill = [this, combo, &list, keyField, textField]() {
        const bool was = m_showing;
        m_showing = true;
        combo->clear();
        int largura = 0;
        if (list.isOpen()) {
            const int k = list.fieldIndex(keyField);
            const int t = list.fieldIndex(textField);
            const QFontMetrics fm(combo->view()->font());
            for (int r = 0; r < list.recordCount(); ++r) {
                const QString texto = list.displayText(r, t);
                largura = std::max(largura, fm.horizontalAdvance(texto));
                combo->addItem(texto, list.value(r, k));
            }
        }
        combo->view()->setMinimumWidth(std::min(largura + 40, 900));
        m_showing = was;
    };
    fill();
    // A list read again (opened late, filtered) changes this combo's items only: its value
    // is shown again, and the other editors keep their state (a lock a form put on one).
    connect(&list, &DataSet::resetDone, this, [this, fill, combo] {
        fill();
        if (m_showing || m_writing)
            return;
        m_showing = true;
        for (Binding& b : m_bindings)
            if (b.widget == combo)
                b.show();
        m_showing = false;
    });
    bindComboBox(combo, field);
}

namespace {
// A flag reads as 1/0, true/false or "true"/"false" depending on the backend and the
// field's type: all of them are the same two values.
QString textoDeMarca(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    const QString t = v.toString();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("1");
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("0");
    return t;
}
} // namespace

void FieldBinder::bindCheckBox(QCheckBox* box, const QString& field, const QVariant& checked, const QVariant& unchecked)
{
    add(box, field,
        [this, box, field, checked]() {
            const QVariant v = current(field);
            box->setChecked(!v.isNull() && textoDeMarca(v) == textoDeMarca(checked));
        },
        [box](bool on) { box->setEnabled(on); });
    connect(box, &QCheckBox::clicked, this, [this, field, checked, unchecked](bool on) {
        write(field, on ? checked : unchecked);
    });
}

void FieldBinder::bindRadioGroup(const QList<QRadioButton*>& buttons, const QString& field, const QVariantList& values)
{
    if (buttons.isEmpty())
        return;
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < buttons.size(); ++i)
        group->addButton(buttons[i], i);
    add(buttons.first(), field,
        [this, buttons, group, field, values]() {
            const QVariant v = current(field);
            group->setExclusive(false);
            for (int i = 0; i < buttons.size(); ++i)
                buttons[i]->setChecked(!v.isNull() && i < values.size() && values[i].toString() == v.toString());
            group->setExclusive(true);
        },
        [buttons](bool on) {
            for (QRadioButton* b : buttons)
                b->setEnabled(on);
        });
    connect(group, &QButtonGroup::idClicked, this, [this, field, values](int id) {
        if (id >= 0 && id < values.size())
            write(field, values[id]);
    });
}

void FieldBinder::bindMemo(QPlainTextEdit* memo, const QString& field)
{
    add(memo, field, [this, memo, field]() { memo->setPlainText(current(field).toString()); },
        [memo](bool on) { memo->setReadOnly(!on); });
    const int f = m_ds.fieldIndex(field);
    const int tamanho = f >= 0 && m_ds.field(f).type == FieldType::String ? m_ds.field(f).size : 0;
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, field, tamanho] {
        if (m_showing)
            return;
        const QString texto = memo->toPlainText();
        const QString antes = current(field).toString();
        if (tamanho > 0 && texto.size() > tamanho && texto.size() > antes.size()) {
            // Past the field's size: the field keeps its text, typing stops there and a
            // longer paste is refused whole.
            const int posicao = std::clamp(int(memo->textCursor().position() - (texto.size() - antes.size())), 0, int(antes.size()));
            {
                const QScopedValueRollback<bool> mostrando(m_showing, true);
                memo->setPlainText(antes);
            }
            QTextCursor cursor = memo->textCursor();
            cursor.setPosition(posicao);
            memo->setTextCursor(cursor);
            if (texto.size() - antes.size() > 1)
                reportTextTooLong(memo, m_ds.fieldTitle(m_ds.fieldIndex(field)), tamanho, int(texto.size()));
            return;
        }
        write(field, texto);
    });
}

void FieldBinder::bindImage(QLabel* label, const QString& field)
{
    label->setAlignment(Qt::AlignCenter);
    add(label, field,
        [this, label, field]() {
            QPixmap pm;
            pm.loadFromData(current(field).toByteArray());
            if (!pm.isNull() && label->width() > 1 && label->height() > 1)
                pm = pm.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            label->setPixmap(pm);
        },
        [](bool) {});
}

void FieldBinder::loadImage(const QString& field, const QString& path)
{
    QImageReader reader(path);
    // The declared pixels first: a small file may ask for a huge picture.
    const QSize pixels = reader.size();
    if (pixels.isValid() && (pixels.width() > MaxImageSide || pixels.height() > MaxImageSide))
        throw platform::Error(imageTooLargeMessage(pixels));
    const QImage image = reader.read();
    if (image.isNull())
        throw platform::Error(QStringLiteral("Não foi possível ler a imagem \"%1\".").arg(path));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    if (!m_ds.isEditing())
        m_ds.edit();
    m_ds.setValue(field, jpeg);
    refresh();
}

void FieldBinder::clearImage(const QString& field)
{
    if (!m_ds.isEditing())
        m_ds.edit();
    m_ds.setValue(field, QVariant());
    refresh();
}

} // namespace platform::ui
