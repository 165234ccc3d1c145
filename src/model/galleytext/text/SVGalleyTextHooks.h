#pragma once

#include "galley/records/gal_engine.h"

class SVGalleyText;

// The engine procedures a text object installs in its document when it is set up
// (SVGalleyText::Init): the line adjuster (slot 2), the marks of invisible characters (slot 14),
// the scroll hook (slot 17), the page background (slot 18), the text shift (slot 27) and the
// insert-text hook (slot 35). Each finds its text object through
// the document's host-object field and does only the engine's default work when there is none or
// it is no SVGalleyText. They keep no state of their own. Main thread only.
namespace SVGalleyTextHooks {

// The text object of a document (its host object as an SVGalleyText), or null.
SVGalleyText* GetHostText(const galley_rec* doc);

// The extra space a derived text puts above the segment that starts at the document offset.
using SpaceBeforeProc = int (*)(SVGalleyText& text, int offset);

// The line adjuster: the engine's default adjuster first, then the line grows (or shrinks) by
// the paragraph's negative leading, the extra space the procedure gives for each segment of the
// line (when the procedure is given and the text is laid out in its own document) and the text's
// document leading (loose +1, tight -1, very tight -2): added to the bottom of every segment's
// bounds and of the line rectangle. Without a text object nothing is added.
void AdjustLine(galley_rec* doc, gal_measure_state* state, point_start* first, int64_t count,
                rectangle* lineRect, par_info* par, SpaceBeforeProc spaceBefore);
// Slot 2 of every text object: AdjustLine without extra space per segment.
void LineAdjuster(galley_rec* doc, gal_measure_state* state, point_start* first, int64_t count,
                  rectangle* lineRect, par_info* par);

// Slot 14: the engine's marks of invisible characters, in the text object's invisibles colour.
void DrawMarks(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start, int64_t length,
               draw_points* points, const float* positions);

// Slot 18 of a text object: unless a page is being printed, the visible area outside the page
// (the bounds of the page rectangles, moved by the origin and scaled as the engine draws them) is
// filled with the document's background colour.
void DrawPageBackground(galley_rec* doc, const rectangle* rects, int64_t count, int64_t page,
                        const co_ordinate* origin, int16_t drawMode, int64_t lastPage);

// Slot 27: every insertion (amount > 0) or deletion at the offset goes to the text object
// (OffsetsShifted) and to the text processors bound to it, then to the engine's default.
void TextShifted(galley_rec* doc, int64_t offset, int64_t amount, int64_t extra);

// Slot 35, which the text's typing calls with the characters it is about to insert (the engine
// never does): while changes are tracked, SVGalleyText::TrackTypedKey with the first unit and
// the writer; 1 (insert as usual) without a text object or characters.
int64_t InsertText(galley_rec* doc, const char16_t* chars, int64_t length, int64_t position, int64_t mode,
                   int16_t modifiers, int16_t drawMode, int64_t writer);

// Slot 17, called by the engine before and after it scrolls: the text object's WillScroll.
void Scrolled(galley_rec* doc, memory_ref area, const co_ordinate* origin, int64_t verb);

// Reads the document's hook table, puts the six procedures into the slots that hold the
// engine's own (a text over another text's document keeps that text's procedures) and writes it
// back with invalidation when a slot changed.
void Install(memory_ref doc);

} // namespace SVGalleyTextHooks
