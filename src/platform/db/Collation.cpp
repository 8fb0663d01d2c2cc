#include "platform/db/Collation.h"

#include "platform/db/DataSetInternal.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace platform::db::detail {

const QCollator& portugueseCollator()
{
    thread_local const QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return c;
}

namespace {

// The primary collation weight, as one byte, of each character whose order can be told
// character by character (blank, some punctuation, digits, Latin letters with or without
// the accents of Latin-1); 0 for the others. Texts made only of these compare at the
// first level as their byte strings do, and only texts equal there need the collator.
// The table is taken from the collator itself and checked against it once.
struct PrimaryTable {
    std::array<quint8, 256> code{};
    bool usable = false;
};

const PrimaryTable& primaryTable()
{
    thread_local const PrimaryTable table = [] {
        PrimaryTable t;
        const QCollator& c = portugueseCollator();
        QList<QChar> bases;
        for (const char* p = " -'.,()/0123456789abcdefghijklmnopqrstuvwxyz"; *p; ++p)
            bases << QLatin1Char(*p);
        std::sort(bases.begin(), bases.end(),
                  [&](QChar a, QChar b) { return c.compare(QString(a), QString(b)) < 0; });
        for (int i = 0; i < bases.size(); ++i) {
            if (i > 0 && c.compare(QString(bases[i - 1]), QString(bases[i])) == 0)
                return t; // two of them equal: not usable
            const QChar ch = bases[i];
            // A blank or punctuation the collator would ignore cannot be weighed alone.
            if (!ch.isLetter() && c.compare(QStringLiteral("a") + ch + QStringLiteral("c"), QStringLiteral("ab")) >= 0)
                continue;
            t.code[ch.unicode()] = quint8(i + 1);
        }
        // Capitals and accented letters weigh as their base letter, as long as the collator agrees.
        const char16_t* folds = latin1Folds();
        for (int u = 0x41; u < 0x100; ++u) {
            const QChar ch(u);
            if (!ch.isLetter() || t.code[size_t(u)] != 0 || u == 0xC6 || u == 0xE6 || u == 0xD8 || u == 0xF8
                || u == 0xDF || u == 0xD0 || u == 0xF0 || u == 0xDE || u == 0xFE || u == 0xAA || u == 0xBA || u == 0xB5)
                continue;
            const QChar base(folds[u]);
            if (base.unicode() >= 0x100 || t.code[base.unicode()] == 0 || !base.isLetter())
                continue;
            if (c.compare(QString(ch) + QStringLiteral("b"), QString(base) + QStringLiteral("c")) >= 0
                || c.compare(QString(ch) + QStringLiteral("c"), QString(base) + QStringLiteral("b")) <= 0)
                continue;
            t.code[size_t(u)] = t.code[base.unicode()];
        }
        t.usable = true;
        return t;
    }();
    return table;
}

} // namespace

std::vector<int> collationRanks(const std::vector<TextRef>& refs, const std::vector<QString>& texts)
{
    const size_t n = refs.size();
    auto textOf = [&](size_t i) {
        const TextRef& t = refs[i];
        if (t.latin1)
            return QString::fromLatin1(t.latin1, t.size);
        if (t.utf16)
            return QString(reinterpret_cast<const QChar*>(t.utf16), t.size);
        return texts[i];
    };

    // First level by bytes when every text is made of characters the table weighs.
    const PrimaryTable& table = primaryTable();
    std::vector<quint8> weights;
    std::vector<std::pair<quint32, quint32>> spans(n); // offset and length in weights
    bool byBytes = table.usable;
    for (size_t i = 0; i < n && byBytes; ++i) {
        const TextRef& t = refs[i];
        const qsizetype len = t.latin1 || t.utf16 ? t.size : texts[i].size();
        const char16_t* wide = t.utf16 ? t.utf16 : t.latin1 ? nullptr : reinterpret_cast<const char16_t*>(texts[i].constData());
        spans[i] = {quint32(weights.size()), quint32(len)};
        for (qsizetype k = 0; k < len; ++k) {
            const char16_t u = wide ? wide[k] : char16_t(uchar(t.latin1[k]));
            const quint8 w = u < 0x100 ? table.code[u] : 0;
            if (w == 0) {
                byBytes = false;
                break;
            }
            weights.push_back(w);
        }
    }
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> ranks(n, -1);
    int rank = -1;
    const QCollator& collator = portugueseCollator();
    if (byBytes) {
        auto comparePrimary = [&](int a, int b) {
            const auto [oa, la] = spans[size_t(a)];
            const auto [ob, lb] = spans[size_t(b)];
            const int c = std::memcmp(weights.data() + oa, weights.data() + ob, std::min(la, lb));
            return c != 0 ? c : (la < lb ? -1 : la > lb ? 1 : 0);
        };
        std::sort(order.begin(), order.end(), [&](int a, int b) { return comparePrimary(a, b) < 0; });
        for (size_t start = 0; start < n;) {
            size_t end = start + 1;
            while (end < n && comparePrimary(order[end], order[start]) == 0)
                ++end;
            if (end - start == 1) {
                ranks[size_t(order[start])] = ++rank;
            } else {
                // Equal at the first level: accents, then letter case, as the collator says.
                std::vector<std::pair<QString, int>> group;
                for (size_t k = start; k < end; ++k)
                    group.emplace_back(textOf(size_t(order[k])), order[k]);
                std::stable_sort(group.begin(), group.end(),
                                 [&](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
                for (size_t k = 0; k < group.size(); ++k) {
                    if (k == 0 || collator.compare(group[k - 1].first, group[k].first) != 0)
                        ++rank;
                    ranks[size_t(group[k].second)] = rank;
                }
            }
            start = end;
        }
    } else {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(n);
        for (size_t i = 0; i < n; ++i)
            keys.push_back(collator.sortKey(textOf(i)));
        std::sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
        for (size_t i = 0; i < n; ++i) {
            if (i == 0 || keys[size_t(order[i - 1])].compare(keys[size_t(order[i])]) != 0)
                ++rank;
            ranks[size_t(order[i])] = rank;
        }
    }
    return ranks;
}

} // namespace platform::db::detail
