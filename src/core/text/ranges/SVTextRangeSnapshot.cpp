/*
 * Fixes the offsets in the constructor, but asks the text again for paragraphs, size and
 * characters on each call. After an edit the answers therefore combine old offsets with the new
 * text.
 */
#include "core/text/ranges/SVTextRangeSnapshot.h"

#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"

SVTextRangeSnapshot::SVTextRangeSnapshot(SVTextInterface& text)
    : mRange(text.GetRange(sv::textinterface::range::SELECTION)), mText(&text)
{
}

SVTextRangeSnapshot::SVTextRangeSnapshot(SVTextInterface& text, const SVRangeSpec& spec)
    : mRange(text.GetRange(spec)), mText(&text)
{
}

SVGenericRange<int> SVTextRangeSnapshot::ParagraphAt(int offset) const
{
    return mText->GetRange(SVParagraphRangeSpec(0, SVRangeSpec(offset)));
}

SVGenericRange<int> SVTextRangeSnapshot::GetStartParagraph() const { return ParagraphAt(mRange.start); }

SVGenericRange<int> SVTextRangeSnapshot::GetEndParagraph() const { return ParagraphAt(mRange.end); }

bool SVTextRangeSnapshot::EndsAtTextEnd() const { return mRange.end == mText->GetTextSize(); }

// With the end at 5 in a last paragraph {3, 9} of a 9-unit text this is true, although
// EndsAtTextEnd is false.
bool SVTextRangeSnapshot::EndParagraphIsLast() const { return GetEndParagraph().end == mText->GetTextSize(); }

// Exactly one unit, and that unit the paragraph mark.
bool SVTextRangeSnapshot::IsParagraphMarkAt(int offset) const
{
    // Comparing the whole string makes an empty result count as no mark.
    return mText->GetText16(SVRangeSpec(offset, offset + 1), 0, 0, 0, 0) == u"\r";
}

bool SVTextRangeSnapshot::EndsWithParagraphBreak() const
{
    // The end is exclusive, so {3, 8} looks at unit 7; without the length test an empty range
    // would look at the unit before it.
    return mRange.start < mRange.end && IsParagraphMarkAt(mRange.end - 1);
}

bool SVTextRangeSnapshot::StartsWithParagraphBreak() const
{
    return mRange.start < mRange.end && IsParagraphMarkAt(mRange.start);
}
