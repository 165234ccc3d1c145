#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVRangeSpecAccessor.h"

#include <unicode/uchar.h>

#include <memory>

// Range specs for the end of a display line, as the line-end keys put the caret there.
namespace sv::textinterface::range {

// The inner kind (built around a spec) without the white space at its end.
template <class Inner>
class TRIM_END : public SVNestedRangeSpec {
public:
    explicit TRIM_END(const SVRangeSpec& around) : SVNestedRangeSpec(std::unique_ptr<SVRangeSpec>(std::make_unique<Inner>(around))) {}

    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override
    {
        SVGenericRange<int> range = ResolveInner(accessor);
        if (range.start == kUnresolvedRangeStart)
            return range;
        while (range.end > range.start && IsWhite(accessor->GetCharacter(range.end - 1)))
            --range.end;
        return range;
    }
    std::unique_ptr<SVRangeSpec> NewEmpty() const override { return std::unique_ptr<SVRangeSpec>(new TRIM_END()); }

private:
    TRIM_END() = default;
    // Unicode white space (ICU's), never the process locale's.
    static bool IsWhite(char16_t c) { return u_isUWhiteSpace(c) != 0; }
};

// A caret at the end E of the inner kind (built around a spec), moved back by one when the
// character at E is none of line feed, carriage return and blank and E is not the document end:
// so the caret stays on a display line that wrapped in the middle of a word.
template <class Inner>
class END_OF : public SVNestedRangeSpec {
public:
    explicit END_OF(const SVRangeSpec& around) : SVNestedRangeSpec(std::unique_ptr<SVRangeSpec>(std::make_unique<Inner>(around))) {}

    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override
    {
        const SVGenericRange<int> inner = ResolveInner(accessor);
        if (inner.start == kUnresolvedRangeStart)
            return inner;
        int end = inner.end;
        const char16_t c = accessor->GetCharacter(end);
        if (c != 10 && c != 13 && c != 32 && end != accessor->GetDocumentRange().end && end > inner.start)
            --end;
        return SVGenericRange<int>(end, end);
    }
    std::unique_ptr<SVRangeSpec> NewEmpty() const override { return std::unique_ptr<SVRangeSpec>(new END_OF()); }

private:
    END_OF() = default;
};

} // namespace sv::textinterface::range
