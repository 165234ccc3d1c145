#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/tags/display/SVTagListEntry.h"

// A tag that covers part of a selection: its definition (looked up on read) and the stretch of
// text that carries it. Ordered by the definition's text, its category's name (both ignoring
// case), then the start of the stretch.
struct SVTagDefRangeSortable {
    SVTagListEntry entry;
    SVGenericRange<int> range;

    bool operator<(const SVTagDefRangeSortable& other) const
    {
        if (entry < other.entry)
            return true;
        if (other.entry < entry)
            return false;
        return range.start < other.range.start;
    }
};
