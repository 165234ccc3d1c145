#pragma once

#include "core/geometry/SVGenericRange.h"
#include "galley/records/gal_engine.h"

#include <cstdint>
#include <functional>
#include <string>

class SVDeletionMgr;
class SVGalleyText;
class SVGraphics;
class SVLockedPageMgr;
class SVRevisionMgr;
class SVRevisionObject;
class SVSPText;

// The revision marks in the right margin of a script page and the revision level of a page.

// The list index of the highest revision present on a page range: the revised runs and the
// deletions in it, raised to the revision stored with a locked page starting there; with locked
// pages and none starting at the range, the level the locked pages give the page. Never below
// the last full revision. The range is put in order (unless it is the unresolved one).
int GetPageRevisionIndex(SVSPText& text, const SVRevisionMgr& revisions, const SVDeletionMgr* deletions,
                         const SVLockedPageMgr& locks, SVGenericRange<int>& range, int page);

namespace SVTextHookHelpers {
// The list index of the highest revision on the page, the columns of its dual dialogues
// included (each measured over its whole text with its own deletion points); -1 when none.
int GetLastRevision(const SVSPText* text, int page);
} // namespace SVTextHookHelpers

// Told the line and the mark string of each mark drawn.
using SVRevisionMarkCallback = std::function<void(std::int64_t line, const std::string& mark)>;

// The revision mark of one row: the row's revision (gathered while its runs were drawn) raised by
// the deletions in the row, shown as the revisions-shown mode says; the compare change bar "|"
// for a compare document's revision 5 where no mark is due. x is where the mark ends (0: the
// revision manager's margin). Nothing for verb 1 or a row that starts with an embedded object.
// rowText is the text the row belongs to: the script text, or a column of its dual dialogue.
void DrawRevisionMark(galley_rec* doc, SVSPText& text, SVGalleyText& rowText, const SVDeletionMgr* deletions,
                      int rowRevision, int x,
                      bool compare, const SVRevisionMarkCallback& callback, style_walk* walk, std::int64_t line,
                      text_block* block, point_start* first, point_start* last, const co_ordinate* origin,
                      std::int64_t verb);

// One mark string, right-aligned to x (0: the manager's margin) on the baseline of the segment's
// row, in the default font at the walk's point size and the decoration colour; the set keeps the
// measured size.
void DrawRevisionMarkText(SVRevisionObject& set, const SVSPText& text, const SVRevisionMgr& revisions, int x,
                          const co_ordinate& position, const style_walk* walk, SVGraphics& graphics,
                          const point_start& segment, const std::string& mark);

// The dual-dialogue columns draw their revision marks through this from now on.
void InstallDualDialogueRevisionMarks();
void RemoveDualDialogueRevisionMarks();
