/*
 * Hands the runs of a range to a handler while one running position counts across nested texts.
 * The first overload sets the position to the range's start, the second loops over a walker, and
 * DiveRun either dives into an embedded record's columns or calls the handler. Nested dives share
 * the position by reference, so units counted in a column carry on into the outer text.
 */
#include "model/galleytext/walk/SVStyleDiver.h"

#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/walk/SVStyleWalker.h"

#include <stdexcept>

namespace {

bool IsUnresolvedOrEmpty(const SVGenericRange<int>& range)
{
    return range.start == kUnresolvedRangeStart || range.IsEmpty();
}

} // namespace

SVDiverStatus SVStyleDiver::PerformDive(SVGalleyText* text, const SVRangeSpec& range, const Handler& handler)
{
    if (!text)
        return kDiveFoundNothing;
    const SVGenericRange<int> resolved = text->ResolveRange(range);
    if (IsUnresolvedOrEmpty(resolved))
        return kDiveFoundNothing;
    int position = resolved.start;
    const Handler copy = handler;
    return PerformDive(text, SVRangeSpec(resolved), copy, &position);
}

SVDiverStatus SVStyleDiver::PerformDive(SVGalleyText* text, const SVRangeSpec& range, const Handler& handler,
                                        int* position)
{
    if (!text)
        return kDiveFoundNothing;
    if (!position)
        throw std::invalid_argument("A dive needs a running position.");
    if (IsUnresolvedOrEmpty(text->ResolveRange(range)))
        return kDiveFoundNothing;
    SVStyleWalker walker(*text, range);
    SVDiverStatus result = kDiveContinue;
    while (SVStyleRun* run = walker.Next()) {
        if (run->GetLength() <= 0)
            continue;
        result = DiveRun(*run, *text, handler, *position);
        if (result != kDiveContinue)
            break;
    }
    return result;
}

SVDiverStatus SVStyleDiver::DiveRun(SVStyleRun& run, SVGalleyText& text, const Handler& handler, int& position)
{
    if (const memory_ref record = run.GetEmbedRecord()) {
        // A dual dialogue's columns are dived in place, as if they were part of the outer text.
        SVDiverStatus result = kDiveContinue;
        int column = 0;
        const bool passed = text.VisitEmbeddedColumns(record, run.GetStart(), [&](SVGalleyText& columnText) {
            result = PerformDive(&columnText, SVRangeSpec(0, columnText.GetTextSize()), handler, &position);
            // The adjustment follows the column's own dive: a first column of 5 units entered at
            // position 10 leaves it at 15, and its mark makes it 16 before the second column
            // starts.
            const SVGenericRange<int> firstText = SVParagraphRangeSpec::ParagraphAt(&columnText, 0, 1);
            const SVGenericRange<int> firstWhole = SVParagraphRangeSpec::ParagraphAt(&columnText, 0, 0);
            // The paragraph marks between the outer text and the columns.
            if (column == 0 && !firstText.IsEmpty())
                position += 1;
            else if (column == 1 && firstWhole.IsEmpty())
                position -= 1;
            ++column;
            return result == kDiveContinue || result == kDiveFoundNothing ? kVisitorContinue : kVisitorStop;
        });
        // An empty column must not end the outer dive, so its kDiveFoundNothing becomes
        // kDiveContinue. When the visit answers false, the run goes to the handler itself.
        if (passed)
            return result == kDiveFoundNothing ? kDiveContinue : result;
    }
    const SVDiverStatus result = handler(&run, &text, position);
    // When the handler stops the dive, the position stays at the start of that run for the caller
    // to read.
    if (result == kDiveContinue)
        position += run.GetLength();
    return result;
}
