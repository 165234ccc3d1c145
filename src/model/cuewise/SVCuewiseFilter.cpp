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
    const int count = lists.GetCount(index);
    for (int entry = 0; entry < count; ++entry) {
        std::string name = lists.GetName(index, entry);
        if (!prefix.empty() && !IsMatchPrefix(prefix, name))
            continue;
        if (capitals)
            sv::ToUpper(name);
        items.emplace_back(std::move(name));
    }
    if (items.size() == 1 && items.front().GetName() == prefix)
        items.clear();
    if (items.size() > 1) {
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
