/*
 * Keeps a sorted list of ranges in the inherited vector. Adding a range ends in Normalize, and an
 * insertion shifts the list in place, normalising through Coalesce only after a collapse.
 */
#include "core/text/regions/SVRangeRegion.h"

#include <algorithm>

SVRangeRegion::SVRangeRegion(const std::vector<SVGenericRange<int>>& ranges) : SVSmartRanges(ranges) {}

void SVRangeRegion::Normalize() {
    // Empty ranges must go first, or one standing apart from its neighbours would be kept by the
    // merge below.
    SVSmartRanges::Normalize();
    std::vector<SVGenericRange<int>> merged;
    for (const SVGenericRange<int>& range : *this) {
        // Touching counts as overlap: {0, 3} and {3, 5} become {0, 5}. Only the last merged range
        // is compared, which is why ascending order is required.
        if (!merged.empty() && range.start <= merged.back().end && range.end >= merged.back().start) {
            SVGenericRange<int>& last = merged.back();
            last = {std::min(last.start, range.start), std::max(last.end, range.end), false};
        } else {
            merged.push_back(range);
        }
    }
    assign(merged.begin(), merged.end());
}

const std::vector<SVGenericRange<int>>& SVRangeRegion::AddRange(const SVGenericRange<int>& range) {
    const bool present = std::any_of(begin(), end(), [&range](const SVGenericRange<int>& x) {
        return x.start == range.start && x.end == range.end;
    });
    if (!present) {
        // Inserting at the sorted place keeps the order that Normalize depends on.
        const auto at = std::find_if(begin(), end(), [&range](const SVGenericRange<int>& x) {
            return x.start > range.start || (x.start == range.start && x.end < range.end);
        });
        insert(at, range);
    }
    Normalize();
    return *this;
}

void SVRangeRegion::AdjustForInsertion(int position, int length) {
    // For 2 units inserted at 5, {0, 3}, {4, 6}, {8, 9} become {0, 3}, {4, 8}, {10, 11}. With the
    // flag set, {4, 6} collapses to {4, 4} and Coalesce drops it.
    auto it = std::find_if(begin(), end(), [position](const SVGenericRange<int>& x) { return x.end >= position; });
    bool collapsed = false;
    if (it != end() && it->start <= position) {
        if (GetFlag()) {
            it->end = it->start;
            collapsed = true;
        } else {
            it->end += length;
        }
        ++it;
    }
    for (; it != end(); ++it) {
        it->start += length;
        it->end += length;
    }
    // This waits until the later ranges have moved, because normalising reassigns the vector and
    // would invalidate the iterator.
    if (collapsed)
        Coalesce(position, length);
}

void SVRangeRegion::Coalesce(int, int) { Normalize(); }

bool SVRangeRegion::Intersects(const SVGenericRange<int>& r) const {
    return std::any_of(begin(), end(), [&r](const SVGenericRange<int>& x) { return x.start < r.end && x.end > r.start; });
}

SVRangeRegion SVRangeRegion::Intersection(const SVGenericRange<int>& r) const {
    SVRangeRegion result;
    for (const SVGenericRange<int>& x : *this) {
        // The strict tests leave out empty overlaps: {0, 5} with {3, 8} gives {3, 5}, while {0, 3}
        // gives nothing.
        if (x.start < r.end && x.end > r.start)
            result.push_back({std::max(x.start, r.start), std::min(x.end, r.end), false});
    }
    return result;
}
