#include "model/script/SVScript.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/boards/SVListItem.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVRearrangeOutlineContext.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <optional>

namespace {

using svscript::SVOutlinePasteState;
using svscript::SVOutlineScrap;
using svscript::SVRearrangeOutlineContext;

constexpr int kUnresolved = 0x7fffffff;

int SelectionStart(const SVSPText& text)
{
    const SVGenericRange<int> selection = text.GetSelectionRange();
    return std::min(selection.start, selection.end);
}

void MoveCaret(SVSPText& text, int offset)
{
    text.SetSelection(SVRangeSpec(std::clamp(offset, 0, text.GetTextSize())), false);
}

// A paragraph break at the selection through the text's guarded insertion ("SetText" token), so
// that the insertion reaches a session's peers and the undo step like any other edit.
void InsertBreak(SVSPText& text)
{
    const SVGenericRange<int> selection = text.GetSelectionRange();
    text.SetSVText(u"\r", SVRangeSpec(std::min(selection.start, selection.end), std::max(selection.start, selection.end)),
                   false, false);
}

// Whether a paragraph of the text links to the item.
bool IsLinkedInText(SVSPText& text, const SVUUID& id)
{
    SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr();
    if (!runs)
        return false;
    bool linked = false;
    runs->VisitRuns(SVGenericRange<int>(0, text.GetTextSize()), [&](SVSPParagraphRun& run) {
        linked = run.GetLinks().count(id) != 0;
        return !linked;
    });
    return linked;
}

void Widen(SVGenericRange<int>& result, const SVGenericRange<int>& range)
{
    if (range.start == kUnresolved)
        return;
    result.start = std::min(result.start, range.start);
    result.end = std::max(result.end, range.end);
}

// Inserts the item that had no block in the text as new paragraphs at the selection.
SVGenericRange<int> InsertItem(SVSPText& text, const SVUUID& id, const SVOutlinePasteState& state)
{
    const int g = SelectionStart(text);
    const SVGenericRange<int> here = SVParagraphRangeSpec::ParagraphAt(&text, g, 1);
    bool followUp = false;
    if (text.GetTextSize() == 0) {
        SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr();
        const SVSPParagraphRun* run = runs ? runs->FindRun(SVPositionSpec(0)) : nullptr;
        if (run && !run->IsEmpty())
            InsertBreak(text);
    } else if (!(state.hereEmpty && !state.atStart)) {
        if (g == 0 || g != here.end) {
            if (g == here.start) {
                InsertBreak(text);
                MoveCaret(text, g);
            } else {
                InsertBreak(text);
                InsertBreak(text);
                MoveCaret(text, g + 1);
            }
        } else {
            MoveCaret(text, g + 1);
            InsertBreak(text);
            MoveCaret(text, g + 1);
        }
    } else {
        MoveCaret(text, g + 1);
        InsertBreak(text);
        if (state.placedAfterLast) {
            MoveCaret(text, g + 1);
            InsertBreak(text);
            followUp = true;
        }
        MoveCaret(text, g + 1);
    }
    const SVGenericRange<int> dropped = text.DropItem(id);
    if (dropped.start != kUnresolved)
        MoveCaret(text, dropped.end);
    if (followUp)
        SVRearrangeOutlineContext::DeleteBreakAtEnd(text);
    return dropped;
}

// Pastes a cut block at the selection.
SVGenericRange<int> PasteBlock(SVSPText& text, SVOutlineScrap& block, const SVOutlinePasteState& state,
                               SVRearrangeOutlineContext& context)
{
    SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr();
    std::optional<SVSPParagraphRun> endRun;
    if (state.placedAfterLast && runs) {
        if (const SVSPParagraphRun* run = runs->FindRun(SVPositionSpec(text.GetTextSize())))
            endRun.emplace(*run);
    }
    if (state.hereEmpty && !state.atStart)
        MoveCaret(text, SelectionStart(text) + 1);
    if (state.atEnd)
        InsertBreak(text);
    SVGalleyText* scrapText = block.scrap->GetText();
    if (!(state.atEnd && state.atStart)) {
        const bool addBreak = block.reachesDocumentEnd &&
                              (block.lastParagraphEmpty || (block.previousParagraphEmpty && state.hereEmpty));
        if (addBreak && scrapText)
            scrapText->InsertText("\r", SVRangeSpec(scrapText->GetTextSize()), false, false);
    } else {
        MoveCaret(text, 0);
    }
    context.InstallDelegate();
    const SVGenericRange<int> pasted = text.ScrapPaste(*block.scrap, SVRangeSpec(SelectionStart(text)), false, true);
    if (pasted.start == kUnresolved)
        return pasted;
    if (endRun && runs) {
        const int d = text.GetTextSize();
        endRun->SetRange(SVGenericRange<int>(d, d, false));
        runs->SetRunData(*endRun, d);
    }
    const int e = state.atEnd && state.atStart ? pasted.end : pasted.end - 1;
    if (state.atEnd) {
        if (runs) {
            if (SVSPParagraphRun* run = runs->FindRun(SVPositionSpec(e)))
                run->SetStateFlag(1);
        }
        SVRearrangeOutlineContext::DeleteBreakAtEnd(text);
        if (block.element)
            text.DoApplyElement(block.element.get(), SVRangeSpec(text.GetTextSize()), true, true, false, false);
    }
    MoveCaret(text, e);
    return SVGenericRange<int>(pasted.start, std::max(pasted.start, e), false);
}

} // namespace

SVGenericRange<int> SVScript::RearrangeOutlines(std::list<SVUUID> ids, std::unique_ptr<SVPositionSpec> position,
                                                std::function<void(const SVGenericRange<int>&, bool)> callback)
{
    const SVGenericRange<int> nothing(kUnresolved, 0, false);
    if (ids.empty() || !mText || !mText->GetParagraphDataMgr())
        return nothing;
    const std::shared_ptr<SVListItem> first = FindListItem(ids.front());
    if (!first)
        return nothing;
    SVSPText& text = *mText;

    // Every notification waits for the end; then one "Script Changed", and "Doc Modified" so
    // that the document counts the steps made meanwhile as changes.
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    const SVScopeGuard quiet([&center] { center.PushScope(true, {}); },
                             [this, &center] {
                                 center.PopScope();
                                 center.PostNotification("Script Changed", this);
                                 PostDocModified();
                             });

    const SVAttributeValue<double>* goal = first->FindAttribute(sv::attributes::PageGoal);
    SVRearrangeOutlineContext context(text, ids, position, callback, goal ? goal->GetValue() : 0.0);
    svscript::SVOutlineScrapMap scraps = context.CutScraps();
    const SVOutlinePasteState state = context.InitializePasteState(*this);

    const int p = SelectionStart(text);
    SVGenericRange<int> result(p, p, false);
    for (const SVUUID& id : ids) {
        const std::shared_ptr<SVListItem> item = FindListItem(id);
        if (!item || item->GetPrincipal())
            continue;
        const auto block = scraps.find(id);
        if (block == scraps.end() || !block->second.scrap) {
            // An item whose paragraph is still in the text (a block the walk did not collect)
            // stays where it is: it is never inserted a second time.
            if (IsLinkedInText(text, id))
                continue;
            Widen(result, InsertItem(text, id, state));
        } else {
            Widen(result, PasteBlock(text, block->second, state, context));
        }
    }
    mSceneListStale = true;
    BuildSceneListImp();
    return result;
}

SVGenericRange<int> SVScript::RearrangeOutlinesAt(const std::list<SVUUID>& ids, int offset)
{
    std::unique_ptr<SVPositionSpec> position;
    if (offset >= 0)
        position = std::make_unique<SVPositionSpec>(offset);
    return RearrangeOutlines(ids, std::move(position), nullptr);
}

void SVScript::LinkNewOutlineItem(SVSPParagraphRun& run)
{
    SVListStatus status = SVListStatus::Added;
    const std::shared_ptr<SVListItem> item = CreateListItem(SVListItemType::Outline, status);
    if (item && mText)
        run.AddLink(item->GetID(), mText->GetWeakOwner(), 0);
}
