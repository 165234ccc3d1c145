// The structure lines of the script text: the element ranges of its paragraphs, kept from one
// "Script Changed" to the next, the bars drawn beside the blocks in view, and the paragraph
// colours that fill them.

#include "model/scripttext/SVSPText.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/services/display/SVScriptInterface.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/regions/SVRegion.h"
#include "model/elements/SVElementList.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/display/SVParagraphColorUndo.h"
#include "model/scripttext/display/SVStructureRuns.h"

#include <algorithm>
#include <vector>

namespace {

// A tenth of full scale, the step between the page colour and the structure-line colour.
constexpr float kStructureShade = 0.1f;
// The bar: 6 units left of the element's left indent, 3 wide.
constexpr int kBarOffset = 6;
constexpr int kBarWidth = 3;

// A paragraph colour of its own: neither the no-colour value nor an invalid one.
bool IsOwnColor(const SVColor& color)
{
    return color.IsValid() && color.GetRed() != SVColor::kNoColorChannel;
}

bool Contains(const SVGenericRange<int>& range, int offset)
{
    return range.start <= offset && (offset < range.end || (range.flag && offset == range.end));
}

// The top and height of GetRangeRect(range), from the extents of its first and last lines: a bar
// takes only these from the range's rectangle, and they need no character measured.
SVGenericRect<int> RangeExtent(const SVSPText& text, const SVGenericRange<int>& range)
{
    const SVGenericRect<int> first = text.GetLineExtent(SVPositionSpec(range.start));
    if (range.IsEmpty())
        return first;
    const int last = std::max(range.start, range.end - 1 + (range.flag ? 1 : 0));
    const SVGenericRect<int> end = text.GetLineExtent(SVPositionSpec(std::min(last, text.GetTextSize())));
    const int top = std::min(first.y, end.y);
    const int bottom = std::max(first.y + first.height, end.y + end.height);
    return {0, top, 0, bottom - top};
}

// One paragraph whose bar may be drawn, collected during the walk.
struct BarCandidate {
    int start;
    const SVElement* element;
    SVGenericRange<int> block;
    bool resolveNow;
};

} // namespace

void SVSPText::CalculateStructureRuns()
{
    if (mOwner && !mOwner->IsScriptLoaded())
        return;
    if (!mShowStructureLines)
        return;
    StructureRuns runs = SVStructureRuns::Build(*this);
    mStructureRuns.swap(runs);
}

SVColor SVSPText::GetStructureLineColor() const
{
    const auto& themes = SVThemes::GetInstance();
    const SVColor page = themes ? themes->GetColor(this, "PageColor") : SVColor::White();
    // Darken and Lighten keep every channel within range, so a yellow or blue page cannot wrap.
    return page.GetContrastColor() == SVColor::Black() ? page.Darken(kStructureShade) : page.Lighten(kStructureShade);
}

SVGenericRect<int> SVSPText::GetRangeRect(const SVGenericRange<int>& range) const
{
    const SVGenericRect<int> first = GetLineRect(SVPositionSpec(range.start));
    if (range.IsEmpty())
        return first;
    const int last = std::max(range.start, range.end - 1 + (range.flag ? 1 : 0));
    const SVGenericRect<int> end = GetLineRect(SVPositionSpec(std::min(last, GetTextSize())));
    const int left = std::min(first.x, end.x);
    const int top = std::min(first.y, end.y);
    const int right = std::max(first.x + first.width, end.x + end.width);
    const int bottom = std::max(first.y + first.height, end.y + end.height);
    return {left, top, right - left, bottom - top};
}

void SVSPText::DrawStructureLines(SVGraphics& graphics, int lastPage, const SVGenericRect<int>& rect) const
{
    if (!mShowStructureLines || !mOwner)
        return;
    const SVElementList& elements = GetElementList();
    const SVElement* reference = elements.GetSceneHeadingElement();
    if (!reference)
        reference = elements.GetDefaultElement();
    if (!reference)
        return;
    const int referenceLevel = reference->GetOutlineLevel();
    const bool speed = IsSpeedView();
    const int textSize = GetTextSize();

    // Page coordinates to the rectangle's: rect is page lastPage's rectangle (the page area's
    // first rectangle, repeated downward by the page height and the gap).
    const SVGenericRect<int> area = GetPageRect();
    const int step = area.height + GetPageGap();
    const int drawnPage = speed ? 0 : std::max(lastPage, 0);
    const int dy = rect.y - (area.y + drawnPage * step);

    // The walk range: the structure runs from the one that holds the visible start to the one
    // that holds the visible end.
    const SVGenericRange<int> visible = GetVisibleRange();
    SVGenericRange<int> walk{0, textSize, false};
    if (!mStructureRuns.empty()) {
        auto first = std::find_if(mStructureRuns.begin(), mStructureRuns.end(),
                                  [&](const auto& entry) { return Contains(entry.second, visible.start); });
        if (first == mStructureRuns.end())
            first = mStructureRuns.begin();
        auto last = std::find_if(mStructureRuns.rbegin(), mStructureRuns.rend(),
                                 [&](const auto& entry) { return Contains(entry.second, visible.end); });
        if (last == mStructureRuns.rend())
            last = mStructureRuns.rbegin();
        int end = first->second.end;
        for (auto it = first; it != mStructureRuns.end(); ++it) {
            end = std::max(end, it->second.end);
            if (it->first == last->first)
                break;
        }
        walk = {first->second.start, std::max(end, last->second.end), false};
    } else if (!speed) {
        walk = {0, std::min(GetPageRange(drawnPage).end, textSize), false};
    }

    // The page region, over the pages the walk can reach up to the drawn page.
    SVRegion pages;
    if (!speed) {
        // The page region stops at the text's last page.
        for (int page = std::max(GetPageIndexAt(SVPositionSpec(walk.start), 0), 0); page <= drawnPage && HasPage(page);
             ++page)
            pages.AddRect({rect.x, area.y + page * step + dy, rect.width, area.height});
    }

    const SVScriptInterface* script = dynamic_cast<const SVScriptInterface*>(mOwner);
    const bool stale = script && script->IsSceneListStale();
    const bool showHidden = ShouldDisplayHiddenText();
    std::vector<BarCandidate> bars;
    VisitElementParagraphs(SV::kForward, walk,
                           [&](const SVGenericRange<int>& paragraph, SVElement::ClassType, const SVElement& element) {
        if (element.GetOutlineLevel() < referenceLevel)
            return kVisitorContinue;
        const SVParagraphSpec* spec = element.GetParagraphSpec();
        if (!showHidden && spec && spec->GetCanHide())
            return kVisitorContinue;
        const auto run = mStructureRuns.find(paragraph.start);
        const bool resolveNow = stale || run == mStructureRuns.end();
        bars.push_back({paragraph.start, &element, resolveNow ? SVGenericRange<int>{} : run->second, resolveNow});
        return kVisitorContinue;
    });

    const SVColor lineColor = GetStructureLineColor();
    for (BarCandidate& bar : bars) {
        if (bar.resolveNow)
            bar.block = SVStructureRuns::ResolveAt(*this, bar.start);
        if (bar.block.end < visible.start || bar.block.start > visible.end)
            continue;
        SVColor fill = SVColor::NoColor();
        if (mParagraphDataMgr) {
            if (const SVSPParagraphRun* run = mParagraphDataMgr->FindRun(SVPositionSpec(bar.start)))
                fill = run->GetColor();
        }
        SVGenericRect<int> box = RangeExtent(*this, bar.block);
        const SVParagraphSpec* spec = bar.element->GetParagraphSpec();
        box.x = rect.x + (spec ? spec->GetLeftIndent() : 0) - kBarOffset;
        box.width = kBarWidth;
        box.y += dy;
        // A paragraph that does not open its page keeps its space before free of the bar.
        if (!speed && GetPageRange(GetPageIndexAt(SVPositionSpec(bar.start), 0)).start < bar.start) {
            const int space = GetSpacingInLines(SVPositionSpec(bar.start)) *
                              graphics.GetFontMetrics(bar.element->GetFontSpec()).GetLineHeight();
            box.y += space;
            box.height -= space;
        }
        SVRegion region(box);
        if (!speed)
            region.Intersect(pages);
        if (region.GetRectCount() == 0 || region.GetBounds().width <= 0 || region.GetBounds().height <= 0)
            continue;
        if (!IsOwnColor(fill))
            graphics.DrawRegion(region, SVPen(0, 0, lineColor, SVPen::kSolid), SVBrush::Transparent());
        else
            graphics.DrawRegion(region, SVPen(0, 0, fill, SVPen::kSolid), SVBrush(fill, 0));
    }
}

void SVSPText::SetColorForParagraphsInRange(const SVColor& color, const SVRangeSpec& spec)
{
    if (!mParagraphDataMgr || !mOwner)
        return;
    const SVGenericRange<int> asked = GetRange(spec);
    const SVGenericRange<int> range{SVParagraphRangeSpec::ParagraphAt(this, asked.start, 0).start,
                                    SVParagraphRangeSpec::ParagraphAt(this, asked.end, 0).end, false};
    // The starts are collected first: runs are made after the walk, outside its engine lock.
    std::vector<int> starts;
    VisitElementParagraphs(SV::kForward, range,
                           [&](const SVGenericRange<int>& paragraph, SVElement::ClassType, const SVElement& element) {
        if (!range.IsEmpty() && paragraph.start >= range.end)
            return kVisitorStop;
        if (element.GetOutlineLevel() >= 2)
            starts.push_back(paragraph.start);
        return kVisitorContinue;
    });
    if (starts.empty())
        return;
    // The step of action 1020 keeps the runs as they were, so undoing puts the colours back.
    if (!HasUndoMaker(kParagraphColorUndoAction))
        SetUndoMaker(kParagraphColorUndoAction, [](SVSPText& text, int code) -> std::unique_ptr<SVGalleyUndo> {
            return std::make_unique<SVParagraphColorUndo>(code, text);
        });
    SVUndoable* undoable = mOwner->GetOwnerUndoable();
    const SVUndoRecordingScope step(undoable, kParagraphColorUndoAction);
    for (const int start : starts) {
        if (undoable)
            undoable->NotifyUndoDelegate(kParagraphColorUndoAction, start);
        SVSPParagraphRun* run = mParagraphDataMgr->FindRun(SVPositionSpec(start));
        if (!run) {
            run = &mParagraphDataMgr->InsertRunAt(SVPositionSpec(start));
            run->SetRange(SVParagraphRangeSpec::ParagraphAt(this, start, 0));
        }
        run->SetColor(color);
    }
    PostNotification("Text Changed");
}
