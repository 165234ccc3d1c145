/*
 * Finds a line in three lookups on the accessor: the inner spec gives an offset, the paragraph
 * there shows whether there is any text, and the line around the offset is then trimmed.
 */
#include "core/text/ranges/SVLineRangeSpec.h"

#include "core/text/ranges/SVRangeSpecAccessor.h"

SVLineRangeSpec::SVLineRangeSpec(const SVRangeSpec& inner) : SVNestedRangeSpec(inner) {}

SVGenericRange<int> SVLineRangeSpec::ImpGetRange(const SVRangeSpecAccessor* accessor) const {
    const SVGenericRange<int> inner = ResolveInner(accessor);
    const SVGenericRange<int> paragraph = accessor->GetParagraphRange(inner.start);
    // This also catches the unresolved range, whose end 0 lies below its start.
    if (paragraph.end <= paragraph.start)
        return paragraph;
    // An offset at (or past) the text end counts as the last character's.
    const int documentEnd = accessor->GetDocumentRange().end;
    // With a document end of 10, an inner start of 10 or more becomes 9.
    const int offset = inner.start > documentEnd - 1 ? documentEnd - 1 : inner.start;
    SVGenericRange<int> line = accessor->GetLineRange(offset);
    if (line.end > line.start) {
        const char16_t last = accessor->GetCharacter(line.end - 1);
        if (last == u'\r' || last == u'\n')
            --line.end;
    }
    return line;
}

std::unique_ptr<SVRangeSpec> SVLineRangeSpec::NewEmpty() const {
    // The default constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SVRangeSpec>(new SVLineRangeSpec());
}
