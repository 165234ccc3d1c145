/*
 * Cuts a range of a script's text into consecutive elements, building each one at the offset where
 * the one before it ended, and appends them to a sequence. One template serves paragraphs and
 * words alike; the element's constructor decides how far a piece reaches.
 */
#include "model/revisions/compare/SVCompareSequences.h"

#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

namespace sv::compare {

namespace {

template <class Element>
void BuildSequence(SVScript* script, SVSequence<Element>& out, const SVGenericRange<int>& range, int side)
{
    if (range.start >= range.end)
        return;
    const std::size_t before = out.size();
    // The range's end limits where elements start, not where they end: with the range [0, 10), an
    // element built at 8 that ends at 12 is kept whole and ends the loop.
    for (int p = range.start; p < range.end;) {
        out.emplace_back(script, p, side);
        // Each element ends after its start; a range that does not would never finish.
        p = std::max(out.back().GetEnd(), p + 1);
    }
    if (out.size() > before && range.end == script->GetText()->GetTextSize())
        out.back().SetLastOfDocument(true);
}

} // namespace

void BuildParagraphSequence(SVScript* script, SVParagraphSequence& out, const SVGenericRange<int>& range, int side)
{
    BuildSequence(script, out, range, side);
}

void BuildWordSequence(SVScript* script, SVWordSequence& out, const SVGenericRange<int>& range, int side)
{
    BuildSequence(script, out, range, side);
}

} // namespace sv::compare
