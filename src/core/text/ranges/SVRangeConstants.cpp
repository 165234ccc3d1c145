/*
 * Defines the shared specs, each of which clones the spec passed to it, so that one must already
 * be constructed. Moving a definition above one it names, such as PARAGRAPH above SELECTION, would
 * clone an object that does not exist yet.
 */
#include "core/text/ranges/SVRangeConstants.h"

// Definition order is initialisation order within this file.
namespace sv::textinterface::range {

const SVSelectionRangeSpec SELECTION;
const SVPositionSpec SELECTION_START_POSITION(SVRangeSpecStartOrEnd(0, SELECTION));
const SVPositionSpec SELECTION_END_POSITION(SVRangeSpecStartOrEnd(1, SELECTION));
// An anchored spec resolves to a caret, whose start and end are equal, so the 0 has no effect on
// the result; the argument of SVAnchoredRangeSpec picks the end of the selection.
const SVPositionSpec ACTIVE_END_POSITION(SVRangeSpecStartOrEnd(0, SVAnchoredRangeSpec(1)));
const SVPositionSpec ANCHORED_END_POSITION(SVRangeSpecStartOrEnd(0, SVAnchoredRangeSpec(0)));
const SVDocumentRangeSpec DOCUMENT;
const SVRangeSpecStartOrEnd DOCUMENT_START(0, DOCUMENT);
const SVRangeSpecStartOrEnd DOCUMENT_END(1, DOCUMENT);
const SVParagraphRangeSpec PARAGRAPH(0, SELECTION);
const SVRangeSpecStartOrEnd PARAGRAPH_START(0, PARAGRAPH);
const SVRangeSpecStartOrEnd PARAGRAPH_END(1, PARAGRAPH);
const SVParagraphRangeSpec PARAGRAPH_TEXT(1, SELECTION);
const SVRangeSpecStartOrEnd PARAGRAPH_TEXT_START(0, PARAGRAPH_TEXT);
const SVRangeSpecStartOrEnd PARAGRAPH_TEXT_END(1, PARAGRAPH_TEXT);
const SVSentenceRangeSpec SENTENCE(SELECTION);
const SVVisibleRangeSpec VISIBLE;

} // namespace sv::textinterface::range
