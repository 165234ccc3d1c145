#pragma once

#include <cstdint>

class PageBreakLineRing;
class SVPageBreakClient;
struct text_block;

// The screenplay rules for one page break, read from a filled ring: each answers the offset
// before which the page must break instead (-1: the rule does not apply) and may name the ring
// position at which a sentence split is tried first (-1: none).
namespace sv::breaks {

std::int64_t KeepSceneHeadingWithNext(const SVPageBreakClient& text, PageBreakLineRing& ring, int* split);
std::int64_t KeepActionLinesTogether(const SVPageBreakClient& text, PageBreakLineRing& ring, int* split);
std::int64_t KeepCharacterWithDialogue(const SVPageBreakClient& text, PageBreakLineRing& ring, int* split);
std::int64_t KeepDialogueBlockTogether(const SVPageBreakClient& text, PageBreakLineRing& ring, int* split);
std::int64_t KeepTransitionWithPrevious(const SVPageBreakClient& text, PageBreakLineRing& ring, int* split);

// The rules in that order: the first that applies wins. A result outside the block is none.
std::int64_t DecidePageBreak(const SVPageBreakClient& text, const text_block& block, PageBreakLineRing& ring, int* split);

} // namespace sv::breaks
