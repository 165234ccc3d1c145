/*
 * Decides which revision a row or a page shows and draws the row's mark. DrawRevisionMark merges
 * the row's run revision with its deletions, tests the result against the revision the display
 * mode asks for, and leaves measuring and placing to DrawRevisionMarkText. Pages and rows of the
 * script text share GetPageRevisionIndex, and dual-dialogue columns reach the same drawing code
 * through an installed drawer. Two numberings run side by side: list indexes, where -1 means none,
 * and revision IDs, where zero or less means none.
 */
#include "model/scripttext/display/SVRevisionMarks.h"

#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVGraphics.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/graphics/SVGalleyGraphics.h"
#include "model/galleytext/pages/SVDrawingTextColor.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "model/galleytext/walk/SVStyleWalker.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/dualdialogue/SVDualDialogueLineGlitterHook.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <algorithm>
#include <climits>
#include <iostream>

namespace {

constexpr std::int64_t kMarksVerbNone = 1;
constexpr std::uint16_t kMarksSegmentHidden = 0x0002;
// The compare change bar stands for this revision of a compare document.
constexpr int kCompareRevision = 5;
constexpr char kChangeBar[] = "|";
// Room between a mark and the margin it ends at.
constexpr int kMarkGap = 5;

// The list index of the highest revision of the text's runs and deletions over its whole text.
int WholeTextRevisionIndex(SVGalleyText& column, const SVRevisionMgr& revisions, const SVDeletionMgr& deletions)
{
    const SVGenericRange<int> whole(0, column.GetTextSize());
    // Both values are list indexes, so the larger one is the later revision.
    return std::max(revisions.GetHighestRevisionIndexInRange(column, whole), deletions.GetLastDeletion(revisions, whole));
}

// Whether a run of the revision ID starts in, or holds the start of, the range.
bool HasRunOfRevision(SVGalleyText& text, const SVGenericRange<int>& range, int id)
{
    if (id <= 0 || range.end <= range.start)
        return false;
    SVStyleWalker walker(text, SVRangeSpec(range.start, range.end));
    while (const SVStyleRun* run = walker.Next()) {
        // A run's user field is compared directly with the revision ID, not with a list index.
        if (run->GetUserField() == id)
            return true;
    }
    return false;
}

// The ID of the highest revision of the runs in the range; -1 when none is revised.
int HighestRunRevisionID(SVGalleyText& text, const SVRevisionMgr& revisions, const SVGenericRange<int>& range)
{
    const int index = revisions.GetHighestRevisionIndexInRange(text, range);
    // The -1 given for unrevised runs is dropped by the m <= 0 test in DrawRevisionMark unless a
    // deletion supplies a revision first.
    return index < 0 ? -1 : revisions.GetRevisionID(index);
}

// The visible pointer refers into the caller's segment array and owns nothing, so a MarkRow must
// not outlive the drawing call it was read for.
struct MarkRow {
    SVGenericRange<int> range;
    const point_start* visible = nullptr;
};

// The row starts at its first segment that is not hidden, or at the first one when all are. Its
// end comes from the entry after last, which must therefore be readable. With a block beginning at
// 100, a hidden segment at offset 0, shown ones at 4 and 9 and the next entry at 15, the range is
// 104 to 115.
MarkRow ReadMarkRow(const text_block* block, const point_start* first, const point_start* last)
{
    MarkRow row;
    row.visible = first;
    for (const point_start* segment = first; segment <= last; ++segment) {
        if (!(segment->flags & kMarksSegmentHidden)) {
            row.visible = segment;
            break;
        }
    }
    row.range = {static_cast<int>(block->begin + row.visible->offset), static_cast<int>(block->begin + (last + 1)->offset)};
    return row;
}

} // namespace

// Returns a list index, not an ID. The range is also an output: reversed ends are swapped in the
// caller's variable, except for the pair INT_MAX and 0, which is left as it came.
int GetPageRevisionIndex(SVSPText& text, const SVRevisionMgr& revisions, const SVDeletionMgr* deletions,
                         const SVLockedPageMgr& locks, SVGenericRange<int>& range, int page)
{
    const bool unresolved = range.start == INT_MAX && range.end == 0;
    if (!unresolved && range.end < range.start)
        std::swap(range.start, range.end);
    int level = -1;
    // The content is measured when no pages are locked or the range begins at a locked page's
    // start; any other page takes the level recorded by the lock manager.
    if (!locks.HasLockedPages() || locks.IsPageStartAt(range.start)) {
        level = revisions.GetHighestRevisionIndexInRange(text, range);
        if (deletions)
            level = std::max(level, deletions->GetLastDeletion(revisions, range));
        if (locks.HasLockedPages())
            level = std::max(level, locks.GetPageRevision(range.start));
    } else {
        level = locks.GetPageRevisionLevel(page);
    }
    // The last full revision is a floor for every page: a measured level of 1 with a full revision
    // at index 3 gives 3.
    return std::max(level, revisions.GetLastFullRevisionIndex());
}

int SVTextHookHelpers::GetLastRevision(const SVSPText* constText, int page)
{
    if (!constText || !constText->HasPage(page))
        return -1;
    SVSPText& text = const_cast<SVSPText&>(*constText);
    const SVRevisionMgr& revisions = text.GetRevisionMgr();
    const SVDeletionMgr* deletions = text.GetScript() ? text.GetScript()->GetDeletionMgr() : nullptr;
    SVGenericRange<int> range = text.GetPageRange(page);
    // This call may put the range's ends in order, and the visit below then uses the same
    // variable.
    int highest = GetPageRevisionIndex(text, revisions, deletions, text.GetLockedPageMgr(), range, page);
    text.VisitEmbeddedRefs(0, range, [&](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() != kEmbeddedDualDialogue)
            return;
        const memory_ref record = text.GetEmbedRecordAt(offset);
        if (!record)
            return;
        SVEmbeddedDualDialogue dual(&text, record);
        for (SVEmbeddedDualDialoguePartition side : {kDualDialogueLeft, kDualDialogueRight}) {
            SVGalleyText* column = dual.GetColumnText(side);
            if (!column)
                continue;
            // Each column counts its own deletion points, pointed at the column's text.
            SVDeletionMgr own;
            if (deletions)
                own = *deletions;
            // With no deletion manager the copy stays default-constructed, but it is pointed at
            // the column all the same.
            own.SetText(column);
            highest = std::max(highest, WholeTextRevisionIndex(*column, revisions, own));
        }
    });
    return highest;
}

void DrawRevisionMarkText(SVRevisionObject& set, const SVSPText& text, const SVRevisionMgr& revisions, int x,
                          const co_ordinate& position, const style_walk* walk, SVGraphics& graphics,
                          const point_start& segment, const std::string& mark)
{
    SVFontSpec font = SVFontSpec::DefaultGuiFont();
    font.SetName(SVFontSpec::GetDefaultFontName());
    const std::int64_t point = walk && walk->style ? walk->style->point : (std::int64_t(12) << 16);
    // The point size is 16.16 fixed point, rounded to the nearest whole: 12.25 becomes 12 and 12.5
    // becomes 13.
    font.SetSize(static_cast<int>((point + 0x8000) >> 16));
    font.SetTextColor(GetDrawingTextColor(text));
    // The measurements live in the revision object, so rows sharing it reuse them until it reports
    // them stale.
    if (set.AreMarkMetricsStale()) {
        // The size of the mark, and its box about the baseline: the font's ascent above it, its
        // height in all.
        const SVGenericDimension<int> size = graphics.MeasureText(mark, font);
        const SVFontMetrics metrics = graphics.GetFontMetrics(font);
        set.SetMarkSize(size);
        set.SetMarkBounds({0, -metrics.GetAscent(), size.width, metrics.GetLineHeight()});
    }
    const int width = set.GetMarkSize().width;
    const SVGenericRect<int>& box = set.GetMarkBounds();
    int left = 0;
    int boxWidth = 0;
    // Zero or less means no edge was given, so the mark ends at the revision location. With a page
    // x of 0, location 500, position 72 and width 10, left is 557 and the box 15 wide; the mark is
    // drawn from 562 to 572.
    if (x <= 0) {
        left = text.GetPageRect().x + revisions.GetLocation() + static_cast<int>(position.h) - width - kMarkGap;
        boxWidth = width + kMarkGap;
    } else {
        // The floor of 1 keeps the division below from dividing by zero. A mark 10 wide gets a box
        // of 10 at scale 1000, starting at x - 5, and a box of 20 at scale 500, starting at x + 5.
        const int scale = std::max(text.GetScale(), 1);
        left = x - kMarkGap;
        boxWidth = width * 1000 / scale;
    }
    // The mark stands on the baseline the engine draws the row's words on: the segment's bottom
    // less its descent, the mark's box reaching its ascent above it.
    const int baseline = static_cast<int>(position.v + segment.bounds.bot_right.v - segment.descent);
    // Drawn from its top left, ending at the box's right edge: a box as short as this line would
    // be moved up by drawing into it.
    graphics.DrawText(mark, {left + boxWidth - width, baseline + box.y}, font, false);
}

// Below, m is the revision the row carries and u the one the mode is looking for. The mark drawn
// is m's, even when the row qualified only through a run or deletion of u.
void DrawRevisionMark(galley_rec* doc, SVSPText& text, SVGalleyText& rowText, const SVDeletionMgr* deletions,
                      int rowRevision, int x, bool compare, const SVRevisionMarkCallback& callback, style_walk* walk,
                      std::int64_t line, text_block* block, point_start* first, point_start* last,
                      const co_ordinate* origin, std::int64_t verb)
{
    if (verb == kMarksVerbNone || !doc || !block || !first || !last || !origin)
        return;
    // A row whose current style is an embedded object gets no mark here.
    if (walk && walk->style && walk->style->embed_object != 0)
        return;
    const MarkRow row = ReadMarkRow(block, first, last);
    SVRevisionMgr& revisions = text.GetRevisionMgr();
    const SVRevisionsShown mode = revisions.GetRevisionsShown();
    int m = rowRevision;
    // Outside the active mode a deletion can only move m to a later revision; in the active mode a
    // deletion made in the active revision replaces m outright.
    if (mode != SVRevisionsShown::kActive) {
        if (deletions) {
            const int index = deletions->GetLastDeletion(revisions, row.range);
            if (index >= 0)
                m = revisions.GetLaterRevision(m, revisions.GetRevisionID(index));
        }
    } else if (deletions && revisions.GetRevisionCount() > 0 &&
               deletions->DeletionForRangeInRevision(revisions, row.range, revisions.GetActiveRevisionIndex())) {
        m = revisions.GetActiveRevision().GetID();
    }
    if (m <= 0)
        return;
    int u = revisions.GetRevisionCount() > 0 ? revisions.GetActiveRevision().GetID() : -1;
    if (mode == SVRevisionsShown::kLast) {
        int index = -1;
        if (&rowText == &text) {
            const int page = text.GetPageIndexAt(SVPositionSpec(row.range.start), 0);
            SVGenericRange<int> pageRange = text.GetPageRange(page);
            index = GetPageRevisionIndex(text, revisions, deletions, text.GetLockedPageMgr(), pageRange, page);
        } else if (deletions) {
            // A dual-dialogue column: its own text is its page's share.
            index = std::max(WholeTextRevisionIndex(rowText, revisions, *deletions), revisions.GetLastFullRevisionIndex());
        }
        u = revisions.GetRevisionID(index);
    } else if (mode == SVRevisionsShown::kLastFull) {
        // A row revised after the last full revision becomes u itself and passes the test below;
        // an earlier one leaves u at the full revision and needs a run or deletion of it.
        u = revisions.GetLaterRevision(revisions.GetRevisionID(revisions.GetLastFullRevisionIndex()), m);
    }
    SVGalleyGraphics graphics(doc->own_ref);
    const auto deletionOfU = [&] {
        const int index = revisions.IndexOfRevisionID(u);
        return deletions && index >= 0 && deletions->DeletionForRangeInRevision(revisions, row.range, index);
    };
    if (mode == SVRevisionsShown::kNone ||
        (m != u && mode != SVRevisionsShown::kAll && !HasRunOfRevision(rowText, row.range, u) && !deletionOfU())) {
        if (compare && m == kCompareRevision) {
            // A temporary object takes the bar's measurements, so those of the real revision's
            // mark are not overwritten.
            SVRevisionObject bar;
            DrawRevisionMarkText(bar, text, revisions, x, *origin, walk, graphics, *row.visible, kChangeBar);
            if (callback)
                callback(line, kChangeBar);
        }
        return;
    }
    SVRevisionObject* set = revisions.FindRevisionByID(m);
    // An unknown ID or an empty mark draws nothing, and the callback is not told of the row.
    if (!set || set->GetMark().empty())
        return;
    const std::string mark = set->GetMark();
    DrawRevisionMarkText(*set, text, revisions, x, *origin, walk, graphics, *row.visible, mark);
    if (callback)
        callback(line, mark);
}

void InstallDualDialogueRevisionMarks()
{
    SVDualDialogueLineDecorations::SetRevisionDrawer([](const SVDualDialogueLine& line, const SVSPText& owner,
                                                        const SVDeletionMgr& deletions, int edge, const co_ordinate& offset) {
        if (!line.block || !line.first || !line.last || !line.origin)
            return;
        // The cast gives null when the document's host is not a galley text, and the row is then
        // left unmarked.
        SVGalleyText* column = dynamic_cast<SVGalleyText*>(SVGalleyWrapper::GetHostWrapper(line.doc));
        if (!column)
            return;
        SVSPText& text = const_cast<SVSPText&>(owner);
        // The column's runs are not gathered while they draw: the row's revision comes from them.
        const MarkRow row = ReadMarkRow(line.block, line.first, line.last);
        const int revision = HighestRunRevisionID(*column, text.GetRevisionMgr(), row.range);
        // The origin is shifted in a local copy, so the engine's own stays unchanged for whatever
        // it draws next.
        const co_ordinate moved{line.origin->v + offset.v, line.origin->h + offset.h};
        // The edge becomes x, so a positive one selects the scaled placement; no callback is
        // passed for column rows.
        DrawRevisionMark(line.doc, text, *column, &deletions, revision, edge, text.GetComparison(), nullptr, line.walk,
                         line.line, line.block, line.first, line.last, &moved, line.verb);
    });
}

void RemoveDualDialogueRevisionMarks()
{
    SVDualDialogueLineDecorations::SetRevisionDrawer(nullptr);
}
