#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/text/ranges/SVSmartRanges.h"

#include <vector>

// A set of text ranges kept in ascending order of start, whose normal form has no empty ranges
// and no ranges that overlap or touch: the parts of a text still to be processed.
class SVRangeRegion : public SVSmartRanges<SVGenericRange<int>> {
public:
    SVRangeRegion() = default;
    explicit SVRangeRegion(const std::vector<SVGenericRange<int>>& ranges);

    // Drops empty ranges, then merges ranges that overlap or touch ({smaller start, larger end}).
    // The ranges must be in ascending order of start.
    void Normalize() override;

    // Inserts the range before the first range with a larger start (or the same start and a
    // smaller end), unless an equal range is there, and normalises.
    const std::vector<SVGenericRange<int>>& AddRange(const SVGenericRange<int>& range);

    // Moves the ranges for an insertion of length units at the position. The first range that
    // does not end before the position and holds it ({s, e}, s <= position <= e) collapses to
    // {s, s} when the region's flag (its collapse flag) is set, else grows to {s, e + length};
    // every range after it moves by length. After a collapse, Coalesce(position, length) runs.
    void AdjustForInsertion(int position, int length);
    // After AdjustForInsertion collapsed a range: the region is normalised (the collapsed range
    // goes). Derived regions may merge otherwise.
    virtual void Coalesce(int position, int length);

    // True when some range overlaps r; ranges that only touch do not intersect.
    bool Intersects(const SVGenericRange<int>& r) const;
    // The overlaps of the ranges with r.
    SVRangeRegion Intersection(const SVGenericRange<int>& r) const;
};
