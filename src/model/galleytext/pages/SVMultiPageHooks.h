#pragma once

#include "galley/records/gal_engine.h"

class SVMultiPageText;

// The engine procedures of the multi-page text. Each finds its text object through the
// document's host-object field and does only the engine's default work (or the plain text
// object's, for the page hook) when there is none or it is of another kind. They keep no state
// of their own. Main thread only.
//
// The page rectangle handed to the drawing operations is the page's first rectangle moved by the
// page's origin, in the logical units of the document's port graphics (whose scale is the
// document's): the drawing operations scale it themselves.
namespace SVMultiPageHooks {

// The text object of a document as a multi-page text, or null.
SVMultiPageText* GetHostText(const galley_rec* doc);

// Slot 18: the page's decorations before its text (SVMultiPageText::DrawPage); the plain text
// object's page background when the text draws none.
void DrawPageDecorations(galley_rec* doc, const rectangle* rects, int64_t count, int64_t page,
                         const co_ordinate* origin, int16_t drawMode, int64_t lastPage);
// Slot 19: the page's header and footer after its text.
void DrawHeaderAndFooter(galley_rec* doc, const rectangle* rects, int64_t count, int64_t page,
                         const co_ordinate* origin, int16_t drawMode, int64_t lastPage);
// Slot 21: after a document read has finished (verb 4, done = total), the background text
// processors of the text start again over the whole document.
void Progress(galley_rec* doc, int64_t verb, int64_t done, int64_t total);
// Slot 30: every page's top and bottom insets are the top and bottom margin extents.
void PageInsets(galley_rec* doc, int64_t page, rectangle* insets, int64_t flag);

// The line adjuster of the script text: the text object's adjuster, with the extra space a
// multi-page text laid out in its own document asks for above each segment (the space before
// and the space of a dual dialogue open for editing).
void DualDialogueLineAdjuster(galley_rec* doc, gal_measure_state* state, point_start* first, int64_t count,
                              rectangle* lineRect, par_info* par);

} // namespace SVMultiPageHooks

// Replaces the page hook (18), the second page hook (19), the progress hook (21) and the
// page-rectangle hook (30) of the document's hook table with the multi-page text's procedures and
// installs the table again with redrawing.
void InstallMultiPageHooks(memory_ref document);
