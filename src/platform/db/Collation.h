#pragma once
// Portuguese collation for the dataset layer's sorts (not used elsewhere).
#include "platform/db/RowStore.h"

#include <QCollator>

#include <vector>

namespace platform::db::detail {

// pt_BR: accents and letter case decide only between texts otherwise equal.
const QCollator& portugueseCollator();

// The rank of each text in that order (equal texts share one; 0 is the first). Text i is
// refs[i] when it points into a row store, else texts[i].
std::vector<int> collationRanks(const std::vector<TextRef>& refs, const std::vector<QString>& texts);

} // namespace platform::db::detail
