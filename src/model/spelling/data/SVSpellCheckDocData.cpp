#include "model/spelling/data/SVSpellCheckDocData.h"

#include <algorithm>

SVSpellCheckDocData::SVSpellCheckDocData() { mIgnoredRanges.SetFlag(true); }

void SVSpellCheckDocData::SetIgnoredRanges(std::vector<SVGenericRange<int>> ranges) {
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const SVGenericRange<int>& a, const SVGenericRange<int>& b) { return a.start < b.start; });
    static_cast<std::vector<SVGenericRange<int>>&>(mIgnoredRanges) = std::move(ranges);
}

bool SVSpellCheckDocData::AddIgnoredRange(const SVGenericRange<int>& range) {
    auto at = std::upper_bound(mIgnoredRanges.begin(), mIgnoredRanges.end(), range,
                               [](const SVGenericRange<int>& a, const SVGenericRange<int>& b) { return a.start < b.start; });
    for (auto it = mIgnoredRanges.begin(); it != at; ++it)
        if (it->start == range.start && it->end == range.end)
            return false;
    mIgnoredRanges.insert(at, range);
    return true;
}

void SVSpellCheckDocData::Clear() {
    mIgnoredRanges.clear();
    mIgnoredWords.clear();
}
