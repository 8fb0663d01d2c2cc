#pragma once
// Dates and times read from the database's ISO texts ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss.zzz")
// and written as the Brazilian texts the grids show, by hand: QDateTime::fromString tries
// its formats one by one and builds a local date-time each time, which asks the C library
// for the time zone, and that costs more than the rest of reading a row.
#include <QDate>
#include <QString>
#include <QStringView>

namespace platform::db::iso {

constexpr qint64 kMsecsPerDay = 86400000;

inline bool isLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The Julian day of a date of the Gregorian calendar, as QDate counts it (year > 0).
inline qint64 julianDay(int y, int m, int d)
{
    y -= m <= 2;
    const qint64 era = y / 400;
    const int yoe = int(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 2440588;
}

// Two digits at p as a number; -1 when either is not a digit.
inline int twoDigits(const QChar* p)
{
    const unsigned a = unsigned(p[0].unicode()) - u'0', b = unsigned(p[1].unicode()) - u'0';
    return a > 9 || b > 9 ? -1 : int(a * 10 + b);
}

// "yyyy-MM-dd…" (whatever follows is not looked at) as a Julian day; false when it is not
// such a date or names no real day.
inline bool parseJulianDay(QStringView t, qint64& jd)
{
    if (t.size() < 10)
        return false;
    const QChar* p = t.data();
    if (p[4] != u'-' || p[7] != u'-')
        return false;
    const int hi = twoDigits(p), lo = twoDigits(p + 2), m = twoDigits(p + 5), d = twoDigits(p + 8);
    if (hi < 0 || lo < 0 || m < 1 || m > 12 || d < 1)
        return false;
    const int y = hi * 100 + lo;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || d > kDays[m - 1] + (m == 2 && isLeapYear(y) ? 1 : 0))
        return false;
    jd = julianDay(y, m, d);
    return true;
}

inline QDate parseDate(QStringView t)
{
    qint64 jd = 0;
    return parseJulianDay(t, jd) ? QDate::fromJulianDay(jd) : QDate();
}

// "yyyy-MM-dd", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss" and "…:ss.zzz" (a "T" in place of
// the space too; blanks around ignored; anything after them, such as a zone, ignored). A time
// part that does not read leaves what did (the minutes, else midnight). False when the text
// does not start with a real date.
inline bool parseDateTime(QStringView t, qint64& jd, int& msecsOfDay)
{
    if (!t.isEmpty() && (t.front().isSpace() || t.back().isSpace()))
        t = t.trimmed();
    msecsOfDay = 0;
    if (!parseJulianDay(t, jd))
        return false;
    const QChar* p = t.data();
    if (t.size() < 16 || (p[10] != u' ' && p[10] != u'T') || p[13] != u':')
        return true;
    const int h = twoDigits(p + 11), mi = twoDigits(p + 14);
    if (h < 0 || mi < 0 || h > 23 || mi > 59)
        return true;
    msecsOfDay = (h * 60 + mi) * 60000;
    if (t.size() < 19 || p[16] != u':')
        return true;
    const int s = twoDigits(p + 17);
    if (s < 0 || s > 59)
        return true;
    msecsOfDay += s * 1000;
    if (t.size() > 20 && p[19] == u'.') {
        // The fraction's first three digits are the milliseconds (".5" is 500).
        int scale = 100;
        for (qsizetype i = 20; i < t.size() && i < 23; ++i) {
            const char16_t c = p[i].unicode();
            if (c < u'0' || c > u'9')
                break;
            msecsOfDay += (c - u'0') * scale;
            scale /= 10;
        }
    }
    return true;
}

inline bool parseDateTime(QStringView t, QDate& date, int& msecsOfDay)
{
    qint64 jd = 0;
    const bool ok = parseDateTime(t, jd, msecsOfDay);
    date = ok ? QDate::fromJulianDay(jd) : QDate();
    return ok;
}

// Two digits at out[0..1].
inline void put2(char16_t* out, int n)
{
    out[0] = char16_t(u'0' + n / 10);
    out[1] = char16_t(u'0' + n % 10);
}

// "dd/MM/yyyy" into out (10 characters); false for years outside 1000..9999, which the
// caller formats the slow way.
inline bool writeDate(char16_t* out, QDate d)
{
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    if (y < 1000 || y > 9999)
        return false;
    put2(out, day);
    out[2] = u'/';
    put2(out + 3, m);
    out[5] = u'/';
    put2(out + 6, y / 100);
    put2(out + 8, y % 100);
    return true;
}

// "HH:mm:ss" into out (8 characters).
inline void writeTime(char16_t* out, int msecsOfDay)
{
    const int secs = msecsOfDay / 1000;
    put2(out, secs / 3600);
    out[2] = u':';
    put2(out + 3, secs / 60 % 60);
    out[5] = u':';
    put2(out + 6, secs % 60);
}

} // namespace platform::db::iso
