/*
 * Moves a note's range along with text edits and draws, places and hit-tests its flag. DrawFlag
 * has LayoutFlag store the box in mBox, and HandleClick later tests the point against that same
 * box, so a flag can be hit only after it was laid out; until then the box has no size. The note
 * is looked up through the manager on each use.
 */
#include "model/notes/SVScriptNoteRun.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVDrawPrepMgr.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// The style bits the flag's count is drawn with.
constexpr std::int32_t kFlagTextStyle = static_cast<std::int32_t>(0x80000000u);

SVFontSpec CountFont(bool hover, const SVColor& color)
{
    return SVFontSpec(SVFontSpec::kScriptFontName, hover ? 10 : 8, kFlagTextStyle, color, SVColor(65535, 65535, 65535),
                      0, 0, 0, 0, 0, 0, 0, "");
}

} // namespace

SVScriptNoteRun::SVScriptNoteRun(std::shared_ptr<SVScriptNoteMgr> manager, int noteID, const Range& range)
    : mManager(std::move(manager)), mNoteID(noteID), mRange(range)
{
}

SVScriptNoteRun::~SVScriptNoteRun() = default;

// Asks the manager each time instead of keeping the note, so a run can outlive its note; callers
// have to expect null.
std::shared_ptr<SVScriptNote> SVScriptNoteRun::GetNote() const
{
    return mManager ? mManager->GetScriptNote(mNoteID) : nullptr;
}

void SVScriptNoteRun::MoveTo(int start)
{
    // The length must be taken before the start is overwritten.
    const int length = mRange.end - mRange.start;
    mRange.start = start;
    mRange.end = start + length;
}

void SVScriptNoteRun::TextInserted(int position, int count)
{
    const int s = mRange.start;
    const int e = mRange.end;
    // With the run [5, 10), 3 characters inserted at 10 change nothing, at 7 they give [5, 13) and
    // at 5 they give [8, 13). The second half covers the empty run: [5, 5) stays for an insertion
    // at 5 and moves to [8, 8) for one at 4.
    if ((s < position && position >= e) || (e == s && position >= s))
        return;
    mRange.start = s < position ? s : s + count;
    mRange.end = e + count;
}

void SVScriptNoteRun::TextDeleted(int position, int count)
{
    const int p = position;
    const int q = position + count;
    const int s = mRange.start;
    const int e = mRange.end;
    // Deleted text that begins at or after the end doesn't touch the run. An empty run at the
    // deletion's start is left alone here too.
    if (p >= e)
        return;
    // The end once the whole deletion is taken off; it holds only in the cases where the deletion
    // ends at or before the run's end.
    const int f = e - (q - p);
    if (s >= q) {
        // Deleted wholly before the run: [1, 4) turns [5, 10) into [2, 7).
        mRange.start = s - (q - p);
        mRange.end = f;
    } else if (s >= p && q >= e) {
        // This case must be tested before the next one: deleting exactly [5, 10) from the run [5,
        // 10) fits both, but only this one clears the flag.
        mRange.start = p;
        mRange.end = p;
        mRange.flag = false;
    } else if (p >= s && e >= q) {
        mRange.end = f;
    } else if (s < p) {
        // The deletion starts inside and runs past the end: [8, 12) cuts [5, 10) to [5, 8).
        mRange.end = p;
    } else {
        // The deletion starts before the run and ends inside it: [3, 7) turns [5, 10) into [3, 6),
        // the three characters that are left.
        mRange.start = p;
        mRange.end = f;
    }
}

const SVGenericRect<int>& SVScriptNoteRun::LayoutFlag(const SVGalleyText& text, const SVGenericRect<int>& lineRect)
{
    const SVGenericRect<int> page = text.GetPageRect();
    const int x = page.x + page.width - 26 - text.GetScrollPosition().x;
    // The flag's bottom edge meets the line's: a line at y 100 with height 20 puts it at 107,
    // ending at 120. Lines lower than 12 count as 12.
    const int y = lineRect.y + std::max(lineRect.height, 12) - kFlagSize;
    // Two units more on each side make 13 into 17, so the flag grows around its centre and doesn't
    // jump under the mouse.
    mBox = mHover ? SVGenericRect<int>(x - 2, y - 2, kHoverFlagSize, kHoverFlagSize)
                  : SVGenericRect<int>(x, y, kFlagSize, kFlagSize);
    return mBox;
}

SVGenericRect<int> SVScriptNoteRun::GetFlagRect(const SVGalleyText& text) const
{
    return text.GetCharRect(mBox);
}

void SVScriptNoteRun::DrawFlag(SVGalleyText& text, SVGraphics& graphics, const SVGenericRect<int>& lineRect, int count)
{
    if (!mManager || mManager->AreNotesHidden())
        return;
    const std::shared_ptr<SVScriptNote> note = GetNote();
    if (!note)
        return;
    const SVDrawPrepGuard guard(text.GetDrawPrepMgr(), true);
    const SVGenericRect<int> box = LayoutFlag(text, lineRect);
    SVColor color = note->GetColor();
    // The red channel alone tells whether the note has a colour.
    if (color.GetRed() == SVColor::kNoColorChannel)
        color = text.GetBackgroundColor().GetContrastColor();

    // A pennant on a pole, drawn in the box: the pole down the left quarter, the cloth a band
    // across the upper part, its outline in the contrast colour so a pale flag stays visible.
    const int unit = std::max(1, box.width / 13);
    // The unit is 1 at both sizes, since 17 / 13 truncates to 1. Hovering therefore widens the
    // cloth from 8 to 12 while the pole keeps its width.
    const SVGenericRect<int> pole(box.x + 2 * unit, box.y + unit, unit, box.height - 2 * unit);
    const SVGenericRect<int> cloth(box.x + 3 * unit, box.y + unit, box.width - 5 * unit, box.height / 2);
    const SVColor edge = color.GetContrastColor();
    graphics.DrawRect(pole, SVPen(0, 0, edge, SVPen::kSolid), SVBrush(edge, 0));
    graphics.DrawRect(cloth, SVPen(unit, unit, edge, SVPen::kSolid), SVBrush(color, 0));

    if (count > 1) {
        const std::string label = count >= 100 ? "+" : std::to_string(count);
        const SVFontSpec font = CountFont(mHover, color.GetContrastColor());
        const SVGenericDimension<int> size = graphics.MeasureText(label, font);
        const int offset = mHover ? -1 : 1;
        const int x = box.x + box.width / 2 - size.width / 2;
        const int y = offset + box.y + box.height / 2 - size.height / 2;
        graphics.DrawText(label, {x, y}, font, false);
    }
}

void SVScriptNoteRun::SetHover(SVGalleyText& text, bool hover)
{
    mHover = hover;
    // Requests a redraw on every call, even when the state is the same as before.
    text.InvalidateView();
}

bool SVScriptNoteRun::HandleClick(SVGalleyText& text, const SVGenericPoint<int>& point, int clickCount)
{
    const SVGenericRect<int> rect = GetFlagRect(text);
    // Right and bottom edges are outside, so a flag 13 wide answers to exactly 13 columns.
    const bool inside = point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
                        point.y < rect.y + rect.height;
    if (!inside)
        return false;
    // With a count of 0 this is a pure hit test that changes nothing.
    if (clickCount > 0) {
        mHover = false;
        const SVDrawPrepGuard guard(text.GetDrawPrepMgr(), true);
        if (mManager)
            mManager->OpenNote(mNoteID);
    }
    return true;
}

void SVScriptNoteRun::SelectRange(SVGalleyText& text) const
{
    if (IsUnanchored())
        return;
    text.SetSelection(SVRangeSpec(mRange), true);
    if (const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance())
        display->SyncSelection();
}
