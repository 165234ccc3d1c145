// What the Arcway draws itself: lanes, the page ruler and grid, and the empty board's hint.

#include "model/arcway/SVArcwayDisplayBoard.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/arcway/SVArcwayDragState.h"
#include "model/arcway/SVArcwayItemValues.h"
#include "model/arcway/items/SVAntialiasOff.h"
#include "model/arcway/items/SVArcwayBeatItem.h"
#include "model/boards/SVListItem.h"
#include "model/script/SVScript.h"

#include <algorithm>
#include <cmath>

namespace {

// DrawBackground tests these in order: unnumbered, extra, beyond the target. An unnumbered page
// past the target length therefore keeps its own colour.
const SVColor kUnnumberedPage(59881, 44204, 21074);
const SVColor kExtraPage(52000, 52000, 52000);
const SVColor kBeyondTarget(60909, 7967, 9252);
const SVColor kHint(35840, 35840, 35840);

SVColor ThemeColor(const char* role)
{
    // Without themes every role comes out white, and drawing goes on.
    const SVThemes* themes = SVThemes::GetInstance().get();
    return themes ? themes->GetColor(nullptr, role) : SVColor::White();
}

SVFontSpec Font(int size, std::int32_t style, const SVColor& text, const SVColor& background)
{
    return SVFontSpec("Helvetica", size, style, text, background, 0, 0, 0, 0, 0, 0, 0, "");
}

bool Meets(const SVGenericRect<int>& a, const SVGenericRect<int>& b)
{
    // The comparisons are strict: rectangles that merely share an edge do not meet.
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

} // namespace

// Gives how many pages lie between two ruler labels. Each halving of the page width below 72 moves
// one entry along the table: 72 gives 1, 36 gives 2, 18 gives 5 and 9 gives 10. A width of zero,
// below zero or NaN gives the widest step.
int SVArcwayDisplayBoard::LabelStepForPageWidth(double pageWidth)
{
    static constexpr int kSteps[] = {1, 2, 5, 10, 25, 50, 100, 250, 500, 1000, 2500, 5000, 10000};
    if (!(pageWidth > 0.0))
        return kSteps[std::size(kSteps) - 1];
    const double ratio = 72.0 / pageWidth;
    // Capped before rounding, because lround can't return a value that does not fit a long.
    const long a = ratio > 1e9 ? 1000000000L : std::lround(ratio);
    int k = 0;
    if (a > 1) {
        // Counts the halvings down to 0, one more than the base-2 logarithm rounded down: 8 gives
        // four rounds, so k ends at 3.
        for (long halved = a; halved > 0; halved /= 2)
            ++k;
        --k;
    }
    return k < static_cast<int>(std::size(kSteps)) ? kSteps[k] : 5;
}

// Paints back to front: the ruler colour over the whole clip, the lanes on top, then the labels,
// grid lines and ticks of the eighths in view. The last line runs along the bottom of the layout
// area.
void SVArcwayDisplayBoard::DrawBackground(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    const SVAntialiasOff plain(graphics);
    const SVColor numberLine = ThemeColor("OENumberLineBackgroundColor");
    const SVColor laneBackground = ThemeColor("OELaneBackgroundColor");
    const SVColor laneGrid = ThemeColor("OELaneGridColor");
    const SVColor rulerText = ThemeColor("ControlTextColor");
    // An empty clip tells nothing about what to paint, so the given rectangle takes its place.
    SVGenericRect<int> clip = graphics.GetClipBounds();
    if (clip.width <= 0 || clip.height <= 0)
        clip = rect;
    graphics.FillRect({clip.x - 2, clip.y - 2, clip.width + 4, clip.height + 4}, numberLine);
    for (const LaneInfo& lane : mLanes)
        graphics.DrawRect(lane.rect, SVPen(1, 1, laneGrid, SVPen::kSolid), SVBrush(laneBackground, 0));
    const SVScript* script = GetArcwayScript();
    if (script && !mEighths.empty() && !mLanes.empty()) {
        const double pageWidth = GetPageWidth();
        const double eighthWidth = pageWidth / kEighthsPerPage;
        const int step = LabelStepForPageWidth(pageWidth);
        const int target = script->GetTargetScriptLength();
        const SVGenericRect<int> band = GetScriptBandRect();
        const int top = mLanes.front().rect.y;
        const SVFontSpec probe = Font(10, static_cast<std::int32_t>(0x80000000u), rulerText, numberLine);
        // Only the eighths inside the clip, with a page to spare on each side for the labels.
        const double first = eighthWidth > 0.0 ? std::floor((clip.x - mLaneMargin - pageWidth) / eighthWidth) : 0.0;
        const double last = eighthWidth > 0.0 ? std::ceil((clip.Right() - mLaneMargin + pageWidth) / eighthWidth) : 0.0;
        // Clamped while still a double: converting a negative value to size_t is undefined. A
        // first of -12 becomes 0.
        const std::size_t begin = static_cast<std::size_t>(std::clamp(first, 0.0, static_cast<double>(mEighths.size())));
        const std::size_t end = static_cast<std::size_t>(std::clamp(last, 0.0, static_cast<double>(mEighths.size())));
        for (std::size_t i = begin; i < end; ++i) {
            const PageEighth& eighth = mEighths[i];
            const int x = static_cast<int>(eighth.x);
            SVColor colour = rulerText;
            if (eighth.unnumbered)
                colour = kUnnumberedPage;
            else if (eighth.extra)
                colour = kExtraPage;
            else if (eighth.pageNumber > target)
                colour = kBeyondTarget;
            bool labelled = false;
            // Labels the multiples of the step and also page 1, except at step 2. Step 5 gives 1,
            // 5, 10; step 2 gives 2, 4, 6, without a 1 crowding the 2.
            if (!eighth.label.empty() && !eighth.unnumbered && !eighth.extra && eighth.pageNumber >= 0 &&
                (eighth.pageNumber % step == 0 || (eighth.pageNumber == 1 && step != 2))) {
                SVFontSpec font = probe;
                font.SetTextColor(colour);
                const auto size = graphics.MeasureText(eighth.label, font);
                const SVGenericRect<int> label{static_cast<int>(std::lround(x - size.width * 0.5)),
                                               static_cast<int>(std::lround(band.y + 2 + 1.5 - size.height * 0.5)),
                                               size.width + 1, size.height};
                // Kept even if the label lies outside the clip, because the ticks of this and the
                // following eighths are tested against it.
                mLabelRect = label;
                if (Meets(label, clip)) {
                    // The label of page 1 starts at its line; the others are centred on theirs.
                    const SVGenericRect<int> at = eighth.pageNumber == 1 ? SVGenericRect<int>{x, label.y, label.width, label.height} : label;
                    graphics.DrawTextInRect(eighth.label, at, eighth.pageNumber == 1 ? 0 : 1, font, false);
                    labelled = true;
                }
            }
            // From a width of 30 each eighth gets a grid line, below that every fourth.
            if (eighthWidth >= 30.0 || eighth.positionIndex % 4 == 0)
                graphics.DrawLine({x, top}, {x, band.y - 4}, SVPen(1, 1, laneGrid, SVPen::kSolid));
            // Ticks thin out as the ruler shrinks: each eighth from a width of 10, every second
            // from 5, every fourth below that.
            const bool tick = eighthWidth >= 10.0 || (eighthWidth >= 5.0 && eighth.positionIndex % 2 == 0) ||
                              eighth.positionIndex % 4 == 0;
            // The upper end of the tick, which is longer under a label. A tick whose upper end
            // falls inside the last label is left out, so it does not cut through the text.
            const SVGenericPoint<int> from{x, band.y + band.height - (labelled ? 6 : 3)};
            if (tick && !sv::arcwayitems::Holds(mLabelRect, from) && sv::arcwayitems::Holds(clip, from))
                graphics.DrawLine(from, {x, band.y + band.height}, SVPen(1, 1, colour, SVPen::kSolid));
        }
    }
    const SVGenericRect<int> area = GetLayoutArea();
    graphics.DrawLine({area.x, area.Bottom()}, {area.Right(), area.Bottom()}, SVPen(1, 1, laneBackground, SVPen::kSolid));
}

void SVArcwayDisplayBoard::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    if (IsEmpty() && IsPlotwallVisible())
        DrawEmptyState(graphics, rect);
}

void SVArcwayDisplayBoard::DrawEmptyState(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    if (mLanes.empty())
        return;
    const SVFontSpec font = Font(22, 1, kHint, SVColor::White());
    const auto size = graphics.MeasureText(kEmptyBoardText, font);
    const SVGenericRect<int>& first = mLanes.front().rect;
    // The hint is centred between the first lane and the one before the last; a single lane serves
    // as both. Lanes at 0 to 60 and 120 to 180 put its middle at 90.
    const SVGenericRect<int>& beforeLast = mLanes.size() >= 2 ? mLanes[mLanes.size() - 2].rect : mLanes.back().rect;
    const int top = std::min(first.y, beforeLast.y);
    const int bottom = std::max(first.Bottom(), beforeLast.Bottom());
    const int middle = (top + bottom) / 2;
    graphics.DrawTextInRect(kEmptyBoardText,
                            {rect.x + (rect.width - size.width) / 2, middle - size.height / 2, size.width, size.height}, 0,
                            font, false);
}

// Shades the beats that the current step stamped. A beat with an older count is left plain, and
// before the first step nothing is shaded.
void SVArcwayDisplayBoard::DrawItemAdornments(SVGraphics& graphics, const SVUUID& id)
{
    if (!mDragState || mDragState->tick == 0)
        return;
    const std::shared_ptr<SVItem> item = FindItem(id);
    const auto* beat = dynamic_cast<const SVArcwayBeatItem*>(item.get());
    if (!beat || !FindListItem(id) || beat->GetDragTickCount() != mDragState->tick)
        return;
    const SVGenericRect<int> rect = item->GetRect();
    // The next step may leave it out: it is drawn again then.
    mDragState->pendingActions.push_back([this, id, rect] {
        // Looked up again by id, since the item may be gone when this runs on the next step or at
        // the end of the drag. The rectangle is the one shaded now, even if the beat has moved
        // since.
        if (const std::shared_ptr<SVListItem> shown = FindListItem(id))
            DidUpdateItem(*shown, &rect, false);
    });
    SVColor shade(0, 0, 0);
    // Partly transparent, so the beat stays readable under the shade.
    shade.SetAlpha(0.25);
    graphics.FillRect(rect, shade);
}
