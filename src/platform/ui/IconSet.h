#pragma once
// Icons drawn in code: a pictogram in a colour, with an optional badge in the lower
// right corner, drawn on a 32-unit grid and scaled, so the same drawing is sharp at 16
// and at 32 pixels. IconSet is an image list: icons by index at one size, shared by the
// forms that use the main window's lists.
#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QVector>

namespace platform::ui {

enum class Glyph {
    None,
    Person, People, Team, Document, Report, Chart, Calendar, Money, Gear, Key, Medical,
    Box, Clock, Question, Info, Star, Building, Flag, Target, Pencil, Lock, Shield, Shirt,
    Refresh, Book, OrgChart, Check, Plus, Heart, Cake, Card, Mail, Database, Link, Truck,
    Warning, ArrowUp, Search, Import, Stethoscope, Scales, Gift, Map,
};

// The colours of the program's icons: adding and confirming in green, editing and opening
// in blue, deleting and warning in red, the neutral drawing in grey.
inline const QColor iconGreen{0x2e, 0x7d, 0x32};
inline const QColor iconBlue{0x1e, 0x63, 0xb0};
inline const QColor iconRed{0xc6, 0x28, 0x28};
inline const QColor iconGrey{0x60, 0x60, 0x60};

struct IconSpec {
    IconSpec() = default;
    IconSpec(Glyph g, QColor c, Glyph b = Glyph::None, QColor bc = {})
        : glyph(g), color(c), badge(b), badgeColor(bc) {}

    Glyph glyph = Glyph::None;
    QColor color;
    Glyph badge = Glyph::None;
    QColor badgeColor;
};

// Draws one icon at size × size pixels (device pixel ratio dpr).
QPixmap renderIcon(const IconSpec& spec, int size, qreal dpr = 1.0);
// An icon holding both the 16- and the 32-pixel drawings.
QIcon makeIcon(const IconSpec& spec);
// The drawing as PNG bytes, for the picture columns of grids.
QByteArray renderIconPng(const IconSpec& spec, int size);

class IconSet : public QObject {
    Q_OBJECT
public:
    IconSet(int size, QObject* parent = nullptr);

    int size() const { return m_size; }
    int count() const { return int(m_specs.size()); }
    // Adds an icon and answers its index.
    int add(const IconSpec& spec);
    // The icon at this list's size (a null icon for an index out of range).
    QIcon icon(int index) const;
    QPixmap pixmap(int index) const;
    const IconSpec& spec(int index) const { return m_specs.at(index); }

private:
    int m_size;
    QVector<IconSpec> m_specs;
    QVector<QPixmap> m_pixmaps;
};

} // namespace platform::ui
