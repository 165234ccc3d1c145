#pragma once

#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVSentenceRangeSpec.h"

// The shared specs that code everywhere passes where it means the selection, the whole text, the
// current paragraph and so on. Built once when the program starts, in the order below (later ones
// clone earlier ones), never changed afterwards, so they may be read from any thread. Nothing may
// resolve them during static initialisation of another file.
namespace sv::textinterface::range {

extern const SVSelectionRangeSpec SELECTION;
extern const SVPositionSpec SELECTION_START_POSITION;
extern const SVPositionSpec SELECTION_END_POSITION;
extern const SVPositionSpec ACTIVE_END_POSITION;   // the end of the selection that moves
extern const SVPositionSpec ANCHORED_END_POSITION; // the end at the anchor
extern const SVDocumentRangeSpec DOCUMENT;
extern const SVRangeSpecStartOrEnd DOCUMENT_START;
extern const SVRangeSpecStartOrEnd DOCUMENT_END;
extern const SVParagraphRangeSpec PARAGRAPH; // with the end mark
extern const SVRangeSpecStartOrEnd PARAGRAPH_START;
extern const SVRangeSpecStartOrEnd PARAGRAPH_END;
extern const SVParagraphRangeSpec PARAGRAPH_TEXT; // without the end mark
extern const SVRangeSpecStartOrEnd PARAGRAPH_TEXT_START;
extern const SVRangeSpecStartOrEnd PARAGRAPH_TEXT_END;
extern const SVSentenceRangeSpec SENTENCE;
extern const SVVisibleRangeSpec VISIBLE;

} // namespace sv::textinterface::range
