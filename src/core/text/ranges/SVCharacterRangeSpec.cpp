/*
 * Resolves the inner spec through the accessor and keeps only its start, so an inner range of 5 to
 * 9 gives 5 to 6.
 */
#include "core/text/ranges/SVCharacterRangeSpec.h"

#include "core/text/ranges/SVRangeSpecAccessor.h"

SVCharacterRangeSpec::SVCharacterRangeSpec() : SVNestedRangeSpec(SVSelectionRangeSpec()) {}

SVCharacterRangeSpec::SVCharacterRangeSpec(const SVRangeSpec& inner) : SVNestedRangeSpec(inner) {}

SVGenericRange<int> SVCharacterRangeSpec::ImpGetRange(const SVRangeSpecAccessor* accessor) const {
    const SVGenericRange<int> inner = ResolveInner(accessor);
    // The unresolved start is 0x7fffffff, so adding 1 to it below would overflow int.
    if (inner.start == kUnresolvedRangeStart)
        return {kUnresolvedRangeStart, 0, false}; // no character after "no range"
    return {inner.start, inner.start + 1, false};
}

std::unique_ptr<SVRangeSpec> SVCharacterRangeSpec::NewEmpty() const {
    return std::make_unique<SVCharacterRangeSpec>();
}
