/*
 * Measures a range against the paragraphs, separators and sentences of its text and keeps the
 * answers as booleans that can be compared and streamed. The measuring constructor resolves and
 * clamps the range, then fills the flags under the text's lock; a null text or an unresolved range
 * leaves the defaults. Read and Write use one fixed field order, so the two must change together.
 */
#include "model/galleytext/scrap/SVSmartCopyPasteState.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVSentence.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/GalleyTextRanges.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <mutex>

SVSmartCopyPasteState::SVSmartCopyPasteState(SVGalleyText* text, const SVRangeSpec& range)
{
    if (!text)
        return;
    std::scoped_lock lock(text->GetMutex());
    const SVGenericRange<int> resolved = text->ResolveRange(range);
    // Tested before clamping: a start of INT_MAX with an end of 0 would otherwise be ordered and
    // clamped into the whole text.
    if (resolved.start == kUnresolvedRangeStart)
        return;
    const int size = text->GetTextSize();
    const SVGenericRange<int> clamped = OrderedClampedRange(resolved, size);
    const int start = clamped.start;
    const int end = clamped.end;

    const SVGenericRange<int> first = text->GetRange(SVParagraphRangeSpec(0, SVRangeSpec(start, end)));
    const SVGenericRange<int> last = SVParagraphRangeSpec::ParagraphAt(text, end, 1);
    StartsAtParagraphStart = start == first.start;
    EndsAtParagraphEnd = end == first.end || end == last.end;

    // The end is exclusive, so the last character is at end - 1; the bounds tests here and below
    // keep both reads inside the text, even an empty one.
    EndsWithBreak = end > 0 && text->GetCharacterAt(end - 1) == kGalleyParagraphBreak;
    StartsWithBreak = start < size && text->GetCharacterAt(start) == kGalleyParagraphBreak;

    // The edges of the text count as separators, and the short circuit keeps IsSeparator from
    // being asked about -1 or size.
    SeparatorBefore = start == 0 || text->IsSeparator(start - 1);
    SeparatorAfter = end >= size || text->IsSeparator(end);

    // A range that starts a paragraph and holds all of it holds the paragraph's first sentence,
    // which starts where the paragraph starts and ends at or before its end: no sentence decides.
    if (StartsAtParagraphStart && end >= first.end) {
        WholeSentences = true;
        // Set here too, because the return skips the same assignment at the end.
        PartialDocument = start != 0 || end != size;
        return;
    }
    // The sentence at the end decides only for a range that starts inside its first sentence.
    const SVSentence around = text->GetSentence(SVPositionSpec(start));
    const SVGenericRange<int> aroundRange = around.GetRange();
    if (aroundRange.start == start) {
        // Reaching the trimmed end is enough: for a sentence over 10 to 17 trimmed to 16, a range
        // of 10 to 16 is whole and 10 to 15 is not.
        WholeSentences = end >= around.GetTrimmedRange().end;
    } else {
        const SVSentence atEnd = text->GetSentence(SVPositionSpec(end));
        const SVGenericRange<int> atEndRange = atEnd.GetRange();
        const SVGenericRange<int> atEndTrimmed = atEnd.GetTrimmedRange();
        // With sentences 0 to 10 and 10 to 20, the second trimmed to 19, a range of 4 to 19 passes
        // because 10 >= 4. A range of 4 to 8 takes the other branch and fails, as 10 <= 0 is
        // false.
        if (end == atEndTrimmed.end && !atEndTrimmed.IsEmpty())
            WholeSentences = atEndRange.start >= start;
        else
            WholeSentences = aroundRange.end <= atEndRange.start;
    }

    PartialDocument = start != 0 || end != size;
}

SVSmartCopyPasteState::SVSmartCopyPasteState(const SVGalleyScrapText& scrap) : SVSmartCopyPasteState(scrap.mState) {}

void SVSmartCopyPasteState::Read(SVIStream& stream)
{
    stream.ReadBool(StartsAtParagraphStart);
    stream.ReadBool(EndsAtParagraphEnd);
    stream.ReadBool(SeparatorBefore);
    stream.ReadBool(SeparatorAfter);
    stream.ReadBool(WholeSentences);
    stream.ReadBool(StartsWithBreak);
    stream.ReadBool(EndsWithBreak);
    stream.ReadBool(SmartParagraphs);
    stream.ReadBool(PartialDocument);
}

void SVSmartCopyPasteState::Write(SVOStream& stream) const
{
    stream.WriteBool(StartsAtParagraphStart);
    stream.WriteBool(EndsAtParagraphEnd);
    stream.WriteBool(SeparatorBefore);
    stream.WriteBool(SeparatorAfter);
    stream.WriteBool(WholeSentences);
    stream.WriteBool(StartsWithBreak);
    stream.WriteBool(EndsWithBreak);
    stream.WriteBool(SmartParagraphs);
    stream.WriteBool(PartialDocument);
}

bool SVSmartCopyPasteState::operator==(const SVSmartCopyPasteState& other) const
{
    // A new flag must be added here as well, or states that differ in it compare equal.
    return StartsAtParagraphStart == other.StartsAtParagraphStart && EndsAtParagraphEnd == other.EndsAtParagraphEnd
        && SeparatorBefore == other.SeparatorBefore && SeparatorAfter == other.SeparatorAfter
        && StartsWithBreak == other.StartsWithBreak && EndsWithBreak == other.EndsWithBreak
        && WholeSentences == other.WholeSentences && SmartParagraphs == other.SmartParagraphs
        && PartialDocument == other.PartialDocument;
}
