#pragma once
// Helpers shared by the files of the dataset layer (not for use outside it).
#include "platform/db/Field.h"

#include <QLocale>
#include <QSqlField>
#include <QVariant>

namespace platform::db::detail {

inline const QLocale& brLocale()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

inline bool isTextType(FieldType t)
{
    return t == FieldType::String || t == FieldType::Memo;
}

// Types whose values are ordered as numbers (the others as texts).
inline bool isOrderedAsNumber(FieldType t)
{
    switch (t) {
    case FieldType::Integer: case FieldType::Float: case FieldType::Currency: case FieldType::Boolean:
    case FieldType::Date: case FieldType::DateTime: case FieldType::Time:
        return true;
    default: return false;
    }
}

FieldType typeOf(const QSqlField& f);

// Values as the drivers give them become the field's type where they differ by backend
// (SQLite answers dates as text and flags as integers).
inline bool needsReadConversion(FieldType t)
{
    return t == FieldType::Date || t == FieldType::DateTime || t == FieldType::Time || t == FieldType::Boolean;
}
QVariant readConvert(FieldType t, const QVariant& v);

inline bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

QString formatNumber(double v, const QString& fmt);

// Lower case without accents, one UTF-16 unit at a time (see foldText).
char16_t foldUnit(char16_t c);
// The same for every Latin-1 character, as a table.
const char16_t* latin1Folds();

} // namespace platform::db::detail
