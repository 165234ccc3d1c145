// The display state of the script text: its three views, the hidden outline paragraphs, the
// redraws it asks for and the clicks on the controls it draws beside paragraphs.

#include "model/scripttext/SVSPText.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/graphics/SVPaintSurface.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/boards/SVListItem.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPTextAdornmentHooks.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

namespace {

constexpr char kPauseTracking[] = "Pause Pagination Productivity Tracking";
constexpr char kResumeTracking[] = "Resume Pagination Productivity Tracking";
constexpr char kShowHideOutline[] = "Show/Hide Outline in Script";
constexpr char kTextChangedName[] = "Text Changed";

// Whether the outline paragraph's run, through the first item it links to, asks for every later
// paragraph to be hidden too.
bool HidesFollowing(const SVSPText& text, int start)
{
    SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr();
    const SVSPParagraphRun* run = runs ? runs->FindRun(SVPositionSpec(start)) : nullptr;
    if (!run || run->GetLinks().empty())
        return false;
    const SVListItem* item = text.FindListItem(run->GetLinks().begin()->first);
    if (!item)
        return false;
    const SVAttributeValue<double>* goal = item->FindAttribute(sv::attributes::PageGoal);
    return goal && goal->GetValue() >= SVSPText::kHideFollowingPageGoal;
}

// Whether the walk over the paragraphs below would restyle nothing: every paragraph-format run
// of the text names an element that is no outline element (none is passed over, none hides), so
// the walk finds one stretch, the whole text, not hidden; and no character of it is hidden.
bool ShowsEveryParagraphAlready(const SVSPText& text)
{
    std::scoped_lock lock(text.GetMutex());
    const int size = text.GetTextSize();
    if (size <= 0)
        return false;
    const SVElementList& elements = text.GetElementList();
    {
        const gal_locked<galley_rec> doc(text.GetGalleyRef());
        const int64_t entries = gal_get_memory_size(doc->par_runs) - 1;
        const int64_t formats = gal_get_memory_size(doc->pars);
        if (entries < 1 || formats < 1)
            return false;
        const gal_locked<style_run> runs(doc->par_runs);
        const gal_locked<par_info> pars(doc->pars);
        // By format record: 1 when its element shows, -1 when there is none or it is an outline one.
        std::vector<signed char> verdicts(static_cast<std::size_t>(formats), 0);
        for (int64_t i = 0; i < entries; ++i) {
            const int64_t format = runs[i].index < formats ? runs[i].index : 0;
            signed char& verdict = verdicts[static_cast<std::size_t>(format)];
            if (verdict == 0) {
                const SVElement* element =
                    elements.FindElement(SVStyleSheetID(static_cast<std::int32_t>(std::llabs(pars[format].par_sheet_id))));
                const SVParagraphSpec* spec = element ? element->GetParagraphSpec() : nullptr;
                verdict = element && !(spec && spec->GetCanHide()) ? 1 : -1;
            }
            if (verdict < 0)
                return false;
        }
    }
    const std::optional<bool> hidden = text.GetCommonStyleBit(SVSPText::kHiddenStyleBit, SVRangeSpec(0, size));
    return hidden && !*hidden;
}

} // namespace

// ---- views ----

void SVSPText::RunViewChange(const std::function<void()>& change, bool speedMayChange)
{
    const SVTextUpdateGuard batch(this, 1);
    // Finding the visible range lays out the text down to it: only a change that may leave or
    // enter speed view needs it.
    const SVGenericRange<int> visible = speedMayChange ? GetVisibleRange() : SVGenericRange<int>();
    const bool speed = IsSpeedView();
    change();
    if (IsSpeedView() != speed)
        ScrollRangeIntoView(0, SVRangeSpec(visible.start, visible.end));
}

void SVSPText::SetPageView()
{
    RunViewChange([this] {
        if (GetPageGap() != GetStandardPageGap())
            SetPageGap(GetStandardPageGap());
        SVMultiPageText::SetPageView();
    }, IsSpeedView() || StaysInSpeedView());
}

void SVSPText::PageSizeChanged()
{
    SVMultiPageText::PageSizeChanged();
    if (!mOwner || GetElementList().GetCount() == 0)
        return;
    ApplyElements(GetElementList());
}

void SVSPText::SetNormalView()
{
    RunViewChange([this] {
        if (GetPageGap() != GetStandardPageGap())
            SetPageGap(GetStandardPageGap());
        SVMultiPageText::SetNormalView();
    }, IsSpeedView() || StaysInSpeedView());
}

void SVSPText::SetSpeedView()
{
    RunViewChange([this] {
        // Setting the page area again lays the text out in it before the pages go.
        const SVGenericRect<int> page = GetPageRect();
        SetPageRect(page);
        SVMultiPageText::SetSpeedView();
    }, !IsSpeedView());
}

// ---- hidden outline text ----

void SVSPText::SetShouldDisplayHiddenText(SVGalleyHiddenText show)
{
    const SVGalleyHiddenText current = ShouldDisplayHiddenText() ? SVGalleyHiddenText::kShow : SVGalleyHiddenText::kHide;
    if (mCommandDelegate && !mCommandDelegate->GetDisplayChangesAllowed())
        show = current;
    // Pagination tracking pauses while the state changes, also when a step below throws.
    std::optional<SVScopeGuard> tracking;
    if (show != current)
        tracking.emplace([this] { PostNotification(kPauseTracking); }, [this] { PostNotification(kResumeTracking); });

    sv::sptext::HideOutlineToken token(this, "Hide Outline in Script", true, show == SVGalleyHiddenText::kShow);
    if (!token.TryAcquire())
        return;

    std::optional<SVTextUpdateGuard> update(std::in_place, this, 1);
    {
        // No notification is delivered while every paragraph is restyled; the scope closes on
        // every way out, so a failure cannot leave the program's notifications blocked.
        const SVNotificationScope quiet;
        // Neighbouring paragraphs with the same decision are restyled as one stretch.
        struct Stretch {
            SVGenericRange<int> range;
            bool hidden;
        };
        std::vector<Stretch> stretches;
        std::vector<int> outlineStarts;
        bool hideFollowing = false;
        // A text whose paragraphs all show, and are shown, has nothing to restyle.
        if (!ShowsEveryParagraphAlready(*this)) {
            VisitElements(SV::kForward, GetDocumentRange(),
                          [&](const SVGenericRange<int>& paragraph, SVElement::ClassType, const SVElement& element) {
                const SVParagraphSpec* spec = element.GetParagraphSpec();
                const bool outline = spec && spec->GetCanHide();
                if (outline && !hideFollowing)
                    hideFollowing = HidesFollowing(*this, paragraph.start);
                const bool hidden = outline || hideFollowing;
                const SVGenericRange<int> range{paragraph.start, paragraph.end, false};
                if (!stretches.empty() && stretches.back().hidden == hidden && stretches.back().range.end == range.start)
                    stretches.back().range.end = range.end;
                else
                    stretches.push_back({range, hidden});
                return kVisitorContinue;
            });
        }
        for (const Stretch& stretch : stretches) {
            // A stretch that carries the decision already is left alone: restyling it would only
            // lay it out again.
            const std::optional<bool> now = GetCommonStyleBit(kHiddenStyleBit, SVRangeSpec(stretch.range.start, stretch.range.end));
            if (now && *now == stretch.hidden)
                continue;
            const SVFontDesc desc =
                stretch.hidden ? SVFontDesc::StylesOn(kHiddenStyleBit) : SVFontDesc::StylesOff(kHiddenStyleBit);
            SVMultiPageText::SetFontDesc(desc, SVRangeSpec(stretch.range.start, stretch.range.end), false, false);
        }
    }
    SVMultiPageText::SetShouldDisplayHiddenText(show);
    if (IsScriptLoaded())
        ScrollRangeIntoView(2, SVSelectionRangeSpec());
    PostNotification(kShowHideOutline);
    PostNotification(kTextChangedName);
    update.reset();
}

// ---- redraws ----

void SVSPText::InvalidateRect(const SVGenericRect<int>& rect)
{
    const SVDrawPrepGuard guard(GetDrawPrepMgr(), true);
    GetPaintSurface().InvalidateRect(rect);
}

void SVSPText::RedrawSpeechBlock()
{
    const int caret = GetSelectionRange().start;
    if (GetEffectiveElementTypeAt(SVRangeSpec(caret)) != SVElement::kCharacter)
        return;
    const SVGenericRange<int> cue = SVParagraphRangeSpec::ParagraphAt(this, caret, 0);
    int end = cue.end;
    VisitElementParagraphs(SV::kForward, {cue.end, GetTextSize(), false},
                           [&end](const SVGenericRange<int>& paragraph, SVElement::ClassType type, const SVElement&) {
        if (type != SVElement::kParenthetical && type != SVElement::kDialogue)
            return kVisitorStop;
        end = paragraph.end;
        return kVisitorContinue;
    });
    if (end <= cue.end)
        return;
    // A repaint of the block's lines as they are laid out: typing in the cue changes what is drawn
    // with them, never their layout.
    const SVGenericRect<int> first = GetLineExtent(SVPositionSpec(cue.end));
    const SVGenericRect<int> last = GetLineExtent(SVPositionSpec(end - 1));
    const SVGenericRect<int> page = GetPageRect();
    const int top = std::min(first.y, last.y);
    const int bottom = std::max(first.y + first.height, last.y + last.height);
    InvalidateRect(GetCharRect({page.x, top, page.width, bottom - top}));
}

// ---- clicks on drawn controls ----

bool SVSPText::IsPointInDrawnControl(const SVGenericPoint<int>& point, int clickCount)
{
    // The click count is handed on: a marker or an adornment that is hit also acts on the click.
    if (mScriptNoteRunsMgr) {
        const SVScriptNoteRunsMgr::Runs runs = mScriptNoteRunsMgr->GetAllRuns();
        for (const SVScriptNoteRunsMgr::RunPtr& run : runs) {
            if (!run)
                continue;
            const int at = SVParagraphRangeSpec::ParagraphAt(this, run->GetRange().start, 0).start;
            run->LayoutFlag(*this, GetLineRect(SVPositionSpec(at)));
            if (run->HandleClick(*this, point, clickCount))
                return true;
        }
    }
    const SVSPTextAdornmentHooks::ClickHandler& handler = SVSPTextAdornmentHooks::GetClickHandler();
    if (!handler || !mParagraphDataMgr)
        return false;
    bool handled = false;
    mParagraphDataMgr->VisitRuns(GetDocumentRange(), [&](SVSPParagraphRun& run) {
        handled = handler(*this, run, point, clickCount);
        return !handled;
    });
    return handled;
}
