/*
 * Widens the inner range by at most one unit, on one side, judging by the units just outside it.
 * The cases are tried in order: the whole document stays as it is, then whole paragraphs, then
 * following white space, then a preceding space or tab.
 */
#include "core/text/ranges/SVSmartExtendRangeSpec.h"

#include "core/kernel/SVException.h"
#include "core/text/ranges/SVCharacterClass.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpecAccessor.h"

SVSmartExtendRangeSpec::SVSmartExtendRangeSpec(const SVRangeSpec& inner, bool wholeParagraphs)
    : SVNestedRangeSpec(inner), mWholeParagraphs(wholeParagraphs) {}

SVSmartExtendRangeSpec::SVSmartExtendRangeSpec() : SVNestedRangeSpec(SVSelectionRangeSpec()) {}

SVGenericRange<int> SVSmartExtendRangeSpec::ImpGetRange(const SVRangeSpecAccessor* accessor) const {
    const SVGenericRange<int> r = ResolveInner(accessor);
    const SVGenericRange<int> document = accessor->GetDocumentRange();
    if (r.start == document.start && r.end == document.end)
        return r;

    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(accessor, r.start, 1);
    int paragraphEnd = paragraph.end;
    // An end equal to paragraph.end still belongs to the first paragraph, so only a range reaching
    // further needs the second lookup.
    if (r.end > paragraph.end)
        paragraphEnd = SVParagraphRangeSpec::ParagraphAt(accessor, r.end, 1).end;
    const bool notLast = paragraphEnd < document.end;

    auto widened = [&r](int start, int end) { return SVGenericRange<int>(start, end, r.flag); };

    // With paragraph {0, 5} in a document of 12, the range {0, 5} becomes {0, 6}; notLast keeps
    // the added unit inside the document.
    if (mWholeParagraphs && notLast && r.start == paragraph.start && paragraphEnd == r.end)
        return widened(r.start, r.end + 1);

    const char16_t before = r.start > 0 ? accessor->GetCharacter(r.start - 1) : u'\0';
    const char16_t after = accessor->GetCharacter(r.end);
    if (r.start == 0 || sv::IsPunctuationUnit(before) || sv::IsWhiteSpaceUnit(before)) {
        // In "one two six" the range {4, 7} becomes {4, 8}, leaving "one six". A range that stops
        // at the paragraph end takes nothing after it.
        if (sv::IsWhiteSpaceUnit(after) && r.end != paragraphEnd)
            return widened(r.start, r.end + 1);
        if (r.start == 0)
            return r;
    }
    // In "one two." the range {4, 7} becomes {3, 7}, leaving "one."; a tab before the range is
    // taken whatever follows.
    if (r.start > 0 && ((sv::IsPunctuationUnit(after) && before == u' ') || before == u'\t'))
        return widened(r.start - 1, r.end);
    return r;
}

std::unique_ptr<SVRangeSpec> SVSmartExtendRangeSpec::NewEmpty() const {
    return std::make_unique<SVSmartExtendRangeSpec>();
}

void SVSmartExtendRangeSpec::CopyInto(SVRangeSpec* target) const {
    SVNestedRangeSpec::CopyInto(target);
    auto* extend = dynamic_cast<SVSmartExtendRangeSpec*>(target);
    SV_ASSERT(extend != nullptr);
    extend->mWholeParagraphs = mWholeParagraphs;
}
