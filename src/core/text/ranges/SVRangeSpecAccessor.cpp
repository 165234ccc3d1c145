/*
 * Resolving is a double dispatch: the accessor passes itself to the spec, and the spec asks its
 * questions back through the accessor's public members.
 */
#include "core/text/ranges/SVRangeSpecAccessor.h"

#include "core/text/ranges/SVRangeSpec.h"

SVRangeSpecAccessor::~SVRangeSpecAccessor() = default;

SVGenericRange<int> SVRangeSpecAccessor::GetRange(const SVRangeSpec& spec) const { return spec.ImpGetRange(this); }

void SVRangeSpecAccessor::GetRangeBounds(const SVRangeSpec& spec, int& start, int& end) const {
    const SVGenericRange<int> range = GetRange(spec);
    start = range.start;
    end = range.end;
}

int SVRangeSpecAccessor::ImpGetAnchor() const { return -1; }
