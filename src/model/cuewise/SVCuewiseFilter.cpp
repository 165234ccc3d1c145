/*
 * Builds the choices for a typed prefix in three stages: matching entries are gathered, a lone
 * entry that would change nothing is removed, and what remains is ordered. The prefix is turned
 * into match keys once, so the loop only compares those keys with each cached name.
 */
#include "model/cuewise/SVCuewiseFilter.h"

#include "core/strings/SVCase.h"
#include "model/cuewise/SVCharacterDataMgr.h"
#include "model/cuewise/base/SVCuewiseCase.h"
#include "model/cuewise/base/SVCuewiseListItem.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/cuewise/base/SVCuewisePreferences.h"

#include <algorithm>

namespace sv::cuewise {

std::vector<SVCuewiseListItem> FilterList(const SVCuewiseLists& lists, SVCuewiseListIndex index,
                                          const std::string& prefix, bool capitals, std::int32_t listSortOrder,
                                          SVCharacterDataMgr* tally) {
    std::vector<SVCuewiseListItem> items;
    // The entries are tested in their cached UTF-16 form; only those offered are copied.
    const std::vector<std::u16string>& names = lists.GetNames16(index);
    const std::u32string keys = MatchKeysOfText(prefix);
    const int count = static_cast<int>(names.size());
    for (int entry = 0; entry < count; ++entry) {
        if (!prefix.empty() && !IsMatchKeysPrefix(keys, names[static_cast<std::size_t>(entry)]))
            continue;
        std::string name = lists.GetName(index, entry);
        items.emplace_back(capitals ? UpperCased(std::move(name)) : std::move(name));
    }
    // This compares the name as offered, after any upper-casing. With stored "Anna" and prefix
    // "ANNA", capitals on gives "ANNA" and an empty result; capitals off still offers "Anna".
    if (items.size() == 1 && items.front().GetName() == prefix)
        items.clear();
    if (items.size() > 1) {
        // A tally takes precedence over the sort order, which is then not looked at.
        if (tally)
            tally->OrderItems(items);
        else if (listSortOrder == SVCuewisePreferences::kSortByName)
            std::stable_sort(items.begin(), items.end(), [](const SVCuewiseListItem& a, const SVCuewiseListItem& b) {
                return a.GetName() < b.GetName();
            });
    }
    return items;
}

} // namespace sv::cuewise
