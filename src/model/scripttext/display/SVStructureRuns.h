#pragma once

#include "core/geometry/SVGenericRange.h"

#include <map>

class SVSPText;

// The element ranges of a script text's paragraphs: from a paragraph, the paragraph and those
// that belong to it, to the next paragraph that closes its element (the rule of
// SVElementVisitors::VisitElementRanges).
namespace SVStructureRuns {

// The range of every paragraph that has an element, by its start, found in one walk over the
// paragraphs: each open block closes at the first paragraph that closes its element, a block
// still open at the end reaches the text's end with the flag set. A paragraph whose element has
// no paragraph format gets the caret at its start.
std::map<int, SVGenericRange<int>> Build(const SVSPText& text);

// The range of the paragraph that starts at the offset, resolved now by a walk from there.
SVGenericRange<int> ResolveAt(const SVSPText& text, int start);

} // namespace SVStructureRuns
