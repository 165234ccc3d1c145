#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>
#include <vector>

class PageBreakLineRing;
class SVPageBreakClient;

// The two procedures through which a script text teaches the text engine the screenplay page
// breaks: the run-length hook (slot 4) ends lines at locked page starts and at the forced line
// ends of sentence splits, and the post-layout hook (slot 26) applies the rules to every page
// break of a block after the engine placed its lines. Both chain to the procedures they replaced.
namespace sv::breaks {

// Puts the two hooks into the engine document of the text and lays the whole text out anew.
void InstallScriptPageBreakHooks(memory_ref doc, SVPageBreakClient& text);

// The client of an engine document: its host text when that is one, else null.
SVPageBreakClient* GetPageBreakClient(const galley_rec* doc);

std::int64_t ScriptPageLengthHook(galley_rec* doc, gal_measure_state* state, const char16_t* text,
    point_start* segment, std::int64_t offset, std::int64_t length);
void ScriptPageBreakHook(galley_rec* doc, text_block* block, gal_draw_info* info, std::int64_t start,
    std::int64_t end, std::int16_t drawMode);

// One rule pass over the page breaks of a block.
void ApplyScriptPageBreakRules(SVPageBreakClient& text, galley_rec* doc, text_block* block, gal_draw_info* info,
    std::int64_t start, std::int64_t end);
// The rule pass from the break after the line at `from` (-1: the block's first break) with the
// pass's lists as they stand; `journaled` notes it in the pass journal.
void RunScriptPageBreakRules(SVPageBreakClient& text, galley_rec* doc, text_block* block, gal_draw_info* info,
    std::int64_t end, std::int64_t from, bool journaled);
// Tries to split the paragraph that the break before ring position `position` cuts at its last
// sentence end on the page (or to move it whole); true when the layout changed. `splitOffset` is
// the forced line end made, 0 when the paragraph moved or nothing changed.
bool CanSplitParagraphAtBreak(int position, PageBreakLineRing& ring, std::int64_t* splitOffset, SVPageBreakClient& text,
    galley_rec* doc, text_block* block, gal_draw_info* info, std::int64_t end);

// Whether a line of the block starts exactly at the offset on a page of its own.
bool IsAtPageTop(galley_rec* doc, const text_block* block, std::int64_t offset);
// Sends the line that starts at the offset to the top of the next page; `record` appends it to
// the pass's forced breaks.
void ForceBreakBefore(bool record, SVPageBreakClient& text, galley_rec* doc, text_block* block, gal_draw_info* info,
    std::int64_t end, std::int64_t offset);
void ReapplyForcedBreaks(SVPageBreakClient& text, galley_rec* doc, text_block* block, gal_draw_info* info, std::int64_t end);
void RewrapBlockWithForcedLineEnds(SVPageBreakClient& text, galley_rec* doc, text_block* block, std::int64_t offset);

// Locked page starts inside the block go to the tops of their pages.
bool EnforceLockedPageBreaks(galley_rec* doc, text_block* block, gal_draw_info* info, SVPageBreakClient& text,
    std::vector<std::int32_t>& found);
void ForceLockedPageBreak(galley_rec* doc, std::int64_t offset, text_block* block, gal_draw_info* info, SVPageBreakClient& text);
void ReapplyLockedPageBreaks(galley_rec* doc, std::int64_t offset, std::int64_t end, text_block* block, gal_draw_info* info,
    SVPageBreakClient& text, const std::vector<std::int32_t>& found);
// Paragraphs from the offset on whose format asks for a new page go to the tops of their pages
// (a paragraph that starts a page already stays where it is).
void EnforceNewPageBreaks(galley_rec* doc, text_block* block, gal_draw_info* info, std::int64_t from);
// The insertion and deletion path of the top-level script text moves the locked page starts.
void ShiftLockedPagesOnEdit(galley_rec* doc, std::int64_t offset, std::int64_t lengthChange);

// How often one page break is examined again after a change before the engine's break is kept.
inline constexpr int kMaxBreakReexaminations = 4;
// Whether reaching that bound stops a debug build (on by default; tests that reach it on purpose
// turn it off). The count of breaks so kept, since the start or the last reset.
void SetReexaminationAssertEnabled(bool on);
int GetKeptEngineBreakCount();
void ResetKeptEngineBreakCount();

} // namespace sv::breaks
