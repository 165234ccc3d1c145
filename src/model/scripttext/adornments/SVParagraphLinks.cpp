/*
 * Connects an outline paragraph's run with the list items it links to, from drawing through to
 * removal. Drawing enters at DrawLinkAdornments, which flags the marker, registers the scope bar
 * when a linked item is selected and refreshes the run's link scope. LinkAction turns an action
 * number into a Plotwall selection or a notification, and UnlinkListItem takes links away. They
 * share the run's links, its adornment areas and its link scope. Items are resolved anew at each
 * use and not cached between calls.
 */
#include "model/scripttext/adornments/SVParagraphLinks.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/prefs/SVExperimentalPreferences.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptLinks.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/adornments/SVParagraphAdornments.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kScopeBarWidth = 7;
constexpr int kScopeLevelStep = 8;
constexpr int kScopeDeepestLevel = 4;

// Null when the text has no script or its script is of another type, so callers test the result
// before using it.
SVScript* ScriptOf(SVSPText& text)
{
    return dynamic_cast<SVScript*>(text.GetScript());
}

// The ids of the run's linked items that resolve.
std::vector<SVUUID> ResolvableIds(const SVSPParagraphRun& run)
{
    std::vector<SVUUID> ids;
    // The id is read from the resolved item, not from the link's key; with no resolvable link the
    // result is empty, and callers pass that on as it is.
    for (const auto& [id, link] : run.GetLinks())
        if (const SVListItem* item = link.Resolve())
            ids.push_back(item->GetID());
    return ids;
}

bool IsSelectedItem(const SVListItem& item)
{
    // An item that lacks the attribute counts as not selected.
    const SVAttributeValue<bool>* selected = item.FindAttribute(sv::attributes::IsSelected);
    return selected && selected->GetValue();
}

} // namespace

void SVSPParagraphRunLinks::DrawLinkAdornments(SVSPParagraphRun& run, SVSPText& text)
{
    const int start = run.GetRange().start;
    if (text.GetParagraphDesc(SVRangeSpec(start, start)).GetOutlineLevel() <= 0)
        return;
    bool resolved = false;
    for (const auto& [id, link] : run.GetLinks()) {
        const SVListItem* item = link.Resolve();
        if (!item)
            continue;
        // Set before the preference and selection tests, so the marker appears for a resolvable
        // link even when no scope bar is drawn.
        resolved = true;
        if (ResetPreferenceOnce(kScopePresentationKey, kSelectedItemScopePresentation) ==
                kSelectedItemScopePresentation &&
            IsSelectedItem(*item))
            UpdateLinkScopeDrawing(run, text);
    }
    if (!resolved)
        return;
    // The flag is only ever set here; the early returns above leave the area as they found it.
    run.GetAdornmentAreas()[SVSPParagraphRunAdornments::kLinkMarker].drawn = true;
    BuildLinkScope(run);
}

void SVSPParagraphRunLinks::UpdateLinkScopeDrawing(const SVSPParagraphRun& run, SVSPText& text)
{
    if (!text.ShouldDisplayHiddenText())
        return;
    // Colour and level are gathered separately over all resolvable links, and the last one
    // carrying the attribute wins. The two may therefore come from different items; without any,
    // the bar is black at level 0.
    SVColor colour = SVColor::Black();
    int level = 0;
    for (const auto& [id, link] : run.GetLinks()) {
        const SVListItem* item = link.Resolve();
        if (!item)
            continue;
        if (const SVAttributeValue<SVColor>* value = item->FindAttribute(sv::attributes::Color))
            colour = value->GetValue();
        if (const SVAttributeValue<int>* value = item->FindAttribute(sv::attributes::Level))
            level = value->GetValue();
    }
    // Runs live in a growing list: the drawing keeps the run's start, never the run.
    const std::weak_ptr<SVSPParagraphDataOwner> weak = text.GetWeakOwner();
    const int start = run.GetRange().start;
    text.SetLinkScopeDrawer([weak, start, colour, level](SVGraphics& graphics, const SVGenericRect<int>& drawn) {
        // The locked owner keeps the text alive until this drawing ends; once the text is gone the
        // cast yields null and nothing is drawn.
        const std::shared_ptr<SVSPParagraphDataOwner> owner = weak.lock();
        auto* scriptText = dynamic_cast<SVSPText*>(owner.get());
        SVSPParagraphDataMgr* runs = scriptText ? scriptText->GetScriptParagraphDataMgr() : nullptr;
        const SVSPParagraphRun* found = runs ? runs->FindRun(SVPositionSpec(start)) : nullptr;
        // The lookup by position may yield a run that merely contains it, so the start must match
        // exactly before anything is drawn.
        if (!found || found->GetRange().start != start)
            return;
        const std::optional<SVGenericRange<int>> scope = SVScriptUtils::FindStructureRange(*scriptText, start);
        if (!scope)
            return;
        SVGenericRect<int> rect = scriptText->GetRangeRect(*scope);
        if (!rect.Intersects(drawn))
            return;
        // The left edge moves while the right edge stays. At level 2 the shift is (4 - 2) * 8 =
        // 16, so a rectangle at x 100 with width 400 becomes x 116 with width 384, still ending at
        // 500. Level 4 gives no shift.
        const int shift = (kScopeDeepestLevel - level) * kScopeLevelStep;
        rect.x += shift;
        rect.width -= shift;
        rect.height += 2;
        graphics.DrawRect(rect, SVPen(colour, SVPen::kSolid), SVBrush::Transparent());
        graphics.FillRect({rect.x, rect.y, kScopeBarWidth, rect.height}, colour);
    });
}

void SVSPParagraphRunLinks::LinkAction(SVSPParagraphRun& run, SVSPText& text, const int& action)
{
    if (action == 1) {
        SVScript* script = ScriptOf(text);
        const std::shared_ptr<SVDisplayBoard> board = script ? script->GetBoard(kPlotwallBoard, 0) : nullptr;
        // A text without a script ends here too, because the board is then null; action 2 returns
        // quietly in that case.
        if (!board)
            throw std::runtime_error("Board for specified index does not exist!");
        // Clearing first is what makes the final selection exactly the run's items; with no
        // resolvable link the board ends up with nothing selected.
        board->UnSelectAll();
        for (const SVUUID& id : ResolvableIds(run))
            board->SelectItem(id);
        return;
    }
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    if (action == 2) {
        SVScript* script = ScriptOf(text);
        if (!script)
            return;
        // The message is a local passed by address, so a receiver must not keep the pointer after
        // this function returns.
        const SVUpdateBoardShowBoardItem message(ResolvableIds(run), nullptr, &text);
        center.Dispatch(SVNotification(&message, script->GetOwnerSubject()));
        return;
    }
    const SVShowLinkMessage message(&run);
    center.Dispatch(SVNotification(&message, &text));
}

void SVSPParagraphRunLinks::UnlinkListItem(SVSPParagraphRun& run, const SVUUID* id)
{
    // Removing a link refreshes what follows the run's items: collect first, remove after.
    std::vector<SVUUID> removed;
    for (const auto& [key, link] : run.GetLinks()) {
        if (id && !(key == *id))
            continue;
        removed.push_back(key);
        if (!id)
            continue;
        // The local owner keeps the text alive while the ancestors are visited through the raw
        // pointer. The syncs are queued before any link is removed, and a null id skips this step
        // altogether.
        const std::shared_ptr<SVSPParagraphDataOwner> owner = link.GetText().lock();
        auto* text = dynamic_cast<SVSPText*>(owner.get());
        if (!text || !text->HasScript())
            continue;
        SVScriptUtils::VisitOutlineAncestors(*text, run.GetRange().start,
                                             [text](SVSPParagraphRun&, int, int, SVListItem& item) {
                                                 text->ScheduleListItemSync(item.GetID());
                                                 return true;
                                             });
    }
    for (const SVUUID& key : removed)
        run.RemoveLink(key);
    // Dropped even when no link matched the id; a later DrawLinkAdornments builds it again if the
    // remaining links allow it.
    run.SetLinkScope(nullptr);
}

void SVSPParagraphRunLinks::BuildLinkScope(SVSPParagraphRun& run)
{
    if (run.GetLinks().empty())
        return;
    // Only the first link counts: if its item does not resolve, later links are not tried and the
    // present scope stays.
    const SVSPParagraphRun::Link& link = run.GetLinks().begin()->second;
    const SVListItem* item = link.Resolve();
    if (!item)
        return;
    const SVAttributeValue<std::weak_ptr<SVSPText>>* content = item->FindAttribute(sv::attributes::LinkedContent);
    const std::shared_ptr<SVSPText> text = content ? content->GetValue().lock() : nullptr;
    SVScript* script = text ? ScriptOf(*text) : nullptr;
    // A style at outline level 1 stops here, level 2 goes on to build the scope.
    const SVAttributeValue<int>* style = item->FindAttribute(sv::attributes::StyleID);
    if (!script || !style ||
        SVScriptUtils::GetOutlineLevelOfStyleSheet(*script, SVStyleSheetID(style->GetValue())) <= 1)
        return;
    run.SetLinkScope(SVScriptUtils::BuildLinkScopeList(run, *text, link.GetID(), link));
}

std::optional<SVGenericRect<int>> SVSPParagraphRunLinks::GetLinkMarkerRect(const SVSPParagraphRun& run, SVSPText& text)
{
    const int start = run.GetRange().start;
    // At the very end of the text the range collapses to an empty one instead of reaching past it.
    const SVRangeSpec first(start, std::min(start + 1, text.GetTextSize()));
    const int size = static_cast<int>(text.GetFontSpec(first).GetSize());
    // The side is the size less 4, so a size of 4 would leave an empty square.
    if (size <= 4)
        return std::nullopt;
    const SVGenericRect<int> character = text.GetPositionRect(1, 0, SVPositionSpec(start));
    const SVGenericRect<int> line = text.GetLineRect(SVPositionSpec(start));
    // With size 12, a character at x 100 and a line at y 200 of height 16, the square is at (90,
    // 206) with side 8. It thus ends 2 pixels left of the character and 2 above the line's bottom.
    return SVGenericRect<int>{character.x - size + 2, line.y + line.height - size + 2, size - 4, size - 4};
}
