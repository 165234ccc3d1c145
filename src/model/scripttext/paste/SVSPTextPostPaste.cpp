/*
 * Completes a scrap paste once the text is in: gives the pasted paragraphs their elements, then
 * brings over run data, alternates, dual dialogues, notes and deletion marks. FinishScrapPaste
 * drives it all from mPasteState, which PrepareScrapPaste must have created, and releases that
 * state at the end. Elements are settled first, while notifications are still blocked; the block
 * is lifted before the change notifications go out. Offsets in the scrap become offsets in the
 * text by adding p, the start of the paste.
 */
#include "model/scripttext/SVSPText.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVDeletionRun.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPPasteState.h"
#include "model/scripttext/SVSPTextNoteHooks.h"
#include "model/scripttext/SVSPTextOwner.h"

#include <iostream>
#include <vector>

namespace {

// The paragraphs of the text in [start, end], as ranges with their marks, first to last.
std::vector<SVGenericRange<int>> ParagraphsOf(const SVGalleyText& text, int start, int end)
{
    std::vector<SVGenericRange<int>> paragraphs;
    int at = start;
    while (true) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, at, 0);
        paragraphs.push_back(paragraph);
        // The second test stops the walk when a paragraph brings no progress. The list has at
        // least one entry, even for an empty text, but "ab" with its mark gives only {0, 3}: the
        // empty paragraph behind the final mark is not listed.
        if (paragraph.end >= end || paragraph.end <= at)
            break;
        at = paragraph.end;
    }
    return paragraphs;
}


} // namespace

// Gives each pasted paragraph the element it had in the scrap, for scraps taken from this same
// script.
void SVSPText::KeepPastedElements(SVGalleyScrapText& scrap, int p, int length)
{
    // The cast tests nothing; it relies on FinishScrapPaste having found the scrap to be an
    // SVSPScrapText before calling.
    auto& scriptScrap = static_cast<SVSPScrapText&>(scrap);
    const SVGalleyText& source = *scrap.GetText();
    const SVElementList& elements = GetElementList();
    const int origin = scrap.GetOrigin();
    const bool atTextEnd = p + length >= GetTextSize();
    std::vector<SVGenericRange<int>> paragraphs = ParagraphsOf(source, 0, source.GetTextSize());
    // Going from last to first means that a change of length in one paragraph would not shift the
    // offsets of those still to come.
    for (auto paragraph = paragraphs.rbegin(); paragraph != paragraphs.rend(); ++paragraph) {
        const bool last = paragraph == paragraphs.rbegin();
        const bool empty = paragraph->end <= paragraph->start ||
                           (paragraph->end == paragraph->start + 1 && source.GetCharacterAt(paragraph->start) == u'\r');
        // With text behind the paste, the empty paragraph at the end of a scrap that ends in a
        // break is left with the element it has there.
        if (last && !atTextEnd && empty && scrap.EndsWithBreak())
            continue;
        // Other empty paragraphs are passed over too. The last one is passed over only when an
        // outline move placed whole paragraphs.
        if (empty && ((origin == SVGalleyScrapText::kOriginOutlineMove && mPasteState->paragraphPlacement) || !last))
            continue;
        const SVStyleSheetID style = source.GetStyleSheetID(SVRangeSpec(paragraph->start));
        const SVElement* element = elements.FindElement(style);
        if (!element)
            element = last ? scriptScrap.GetTrailingElement() : nullptr;
        // The element may come from the scrap's side, so it is exchanged for the one of that name
        // in this script's list. The pointer comparison below depends on this.
        if (element)
            element = elements.FindElement(element->GetName());
        if (!element)
            element = elements.GetGeneralElement();
        const int at = p + paragraph->start;
        // A paragraph that already has the right element is not formatted again; only the scrap's
        // paste hook runs for it.
        if (const SVElement* current = GetElementPtrAt(SVRangeSpec(at)); current && current == element) {
            scriptScrap.RunPasteHook(style.GetParagraphStyleID(), this, {at, p + paragraph->end, false});
            continue;
        }
        DoApplyElement(element, SVRangeSpec(at), true, true, false, false);
    }
}

// Walks the paragraphs of this text, not the scrap's, and finds for each the style it had in the
// scrap, translated through the element map where there is an entry.
void SVSPText::MapPastedElements(SVGalleyScrapText& scrap, int p, int length)
{
    auto* scriptScrap = dynamic_cast<SVSPScrapText*>(&scrap);
    const SVGalleyText& source = *scrap.GetText();
    const SVElementList& elements = GetElementList();
    // Read before the loop, because applying the first element can change the style at p.
    const SVStyleSheetID defaultStyle = GetStyleSheetID(SVRangeSpec(p));
    const int end = p + length;
    for (const SVGenericRange<int>& paragraph : ParagraphsOf(*this, p, end)) {
        // The first paragraph may begin before the paste: with p = 100, one starting at 95 gives
        // 0, and one starting at 130 gives 30.
        const int o = std::max(0, paragraph.start - p);
        SVStyleSheetID style = defaultStyle;
        if (scrap.GetOrigin() == SVGalleyScrapText::kOriginRichText) {
            style = source.GetStyleSheetID(SVRangeSpec(std::min(o, source.GetTextSize())));
        } else if (mPasteState->paragraphPlacement) {
            // A paragraph that ends beyond the paste has merged with the text behind it. With p =
            // 100 and a length of 30, {120, 135} is such a one, and its style comes from the
            // scrap's trailing style or, for older streams and other kinds of scrap, from the end
            // of the scrap's text.
            if (paragraph.end <= end)
                style = source.GetStyleSheetID(SVRangeSpec(std::min(o, source.GetTextSize())));
            else if (scrap.GetStreamVersion() <= 11 || !scriptScrap)
                style = source.GetStyleSheetID(SVRangeSpec(source.GetTextSize()));
            else
                style = scriptScrap->GetTrailingStyle();
        }
        if (style.IsNull()) {
            ApplyElement(elements.GetGeneralElement(), SVRangeSpec(paragraph.start), true, true, false);
            continue;
        }
        // For a scrap from this same script the map was never filled, so its styles are looked up
        // directly in the branch below.
        const auto mapped = mPasteState->elementMap.find(style.GetParagraphStyleID());
        if (mapped != mPasteState->elementMap.end()) {
            const SVElement* element = elements.FindElement(SVStyleSheetID(mapped->second));
            if (!element)
                element = elements.GetActionElement();
            // The element's format is this script's even when the other script numbers its
            // style alike: its indents and view are not this one's.
            DoApplyElement(element, SVRangeSpec(paragraph.start), true, true, true, false);
        } else {
            const SVElement* element = elements.FindElement(style);
            if (!element)
                element = elements.GetActionElement();
            DoApplyElement(element, SVRangeSpec(paragraph.start), true, true, true, false);
        }
    }
}

void SVSPText::FinishScrapPaste(SVGalleyScrapText& scrap, int& offset, bool flag)
{
    if (!mPasteState || !scrap.GetText())
        return;
    // The state goes however the step ends; the notification scope is closed once.
    const SVScopeGuard release([this] {
        if (mPasteState && mPasteState->notificationsBlocked) {
            mPasteState->notificationsBlocked = false;
            SVNotificationCenter::GetInstance().PopScope();
        }
        mPasteState.reset();
    });
    SVSPPasteState& state = *mPasteState;
    auto* scriptScrap = dynamic_cast<SVSPScrapText*>(&scrap);
    const int p = offset;
    // The range the insertion filled: the scrap's text as it was pasted, with any blank the smart
    // paste added.
    const int length = scrap.GetText()->GetTextSize();
    const SVGenericRange<int> pasted(p, p + length, false);
    const int origin = scrap.GetOrigin();
    const bool sameSource = scrap.GetUUID() && *scrap.GetUUID() == GetUUID();

    // Board outline text gets no elements here, and board items are left to the base class. A
    // fragment from this same script that was not placed as paragraphs goes through the mapping
    // like a foreign scrap, unless it is a dual dialogue column or an outline move.
    if (origin != SVGalleyScrapText::kOriginBoardOutline) {
        if (sameSource && scriptScrap &&
            (state.paragraphPlacement || origin == SVGalleyScrapText::kOriginDualDialogueColumn ||
             origin == SVGalleyScrapText::kOriginOutlineMove))
            KeepPastedElements(scrap, p, length);
        else if (origin == SVGalleyScrapText::kOriginBoardItem)
            SVMultiPageText::FinishScrapPaste(scrap, offset, flag);
        else
            MapPastedElements(scrap, p, length);
    }

    // The scope is closed here so that the notifications posted below get through. Clearing the
    // flag first keeps the release guard from closing it a second time.
    if (state.notificationsBlocked) {
        state.notificationsBlocked = false;
        SVNotificationCenter::GetInstance().PopScope();
    }
    state.elementMap.clear();
    // A scrap that is no script scrap ends here, without the notifications below.
    if (!scriptScrap)
        return;

    scriptScrap->ApplyStoredRunData(p, *this);
    // A dual dialogue column from this same script is the one case in which the target's alternate
    // ids are left alone.
    const bool recreateAlternates = origin != SVGalleyScrapText::kOriginDualDialogueColumn || !sameSource;
    scriptScrap->SetParagraphData(p, mParagraphDataMgr.get(), [&](SVAbstractParagraphRun& from, SVAbstractParagraphRun& to) {
        auto* source = dynamic_cast<SVSPParagraphRun*>(&from);
        auto* target = dynamic_cast<SVSPParagraphRun*>(&to);
        if (!source || !target || !recreateAlternates)
            return;
        std::vector<std::int32_t> ids = AddPastedAlternates(source->GetAltIds(), {scriptScrap});
        target->SwapAltIds(ids);
        // The new ids keep the source's order, so its index still fits: index 2 of three
        // alternates stays 2. Without alternates the limit is -1.
        target->SetCurrentAltIndex(std::min(source->GetCurrentAltIndex(), int(target->GetAltIds().size()) - 1));
    });

    if (scrap.GetStreamVersion() > 11 && GetDualDialogueScrapHooks().pasted) {
        SVFontDesc revision;
        if (mRevisionMgr->GetRevisionMode()) {
            revision.SetCustomStyle(mRevisionMgr->GetActiveRevision().GetID());
            revision.SetCustomStyleValid(true);
        }
        // The offsets are gathered before a hook runs, so that a hook which changes an object does
        // not do so in the middle of the visit.
        std::vector<int> objects;
        VisitEmbeddedRefs(SV::kForward, pasted, [&](SVEmbeddedRef& object, int at) {
            if (object.GetKind() == kEmbeddedDualDialogue)
                objects.push_back(at);
        });
        for (const int at : objects) {
            SVEmbeddedRef object = GetEmbeddedRef(at);
            GetDualDialogueScrapHooks().pasted(*this, scrap, object, at, revision);
        }
    }

    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    center.PostNotification("Text Changed", this);
    center.PostNotification("Check to see if max scroll changed", this);
    center.PostNotification("Element Changed", mOwner ? mOwner->GetOwnerSubject() : nullptr);
    center.PostNotification("Font Changed", nullptr);
    center.PostNotification("Script Changed", mOwner ? mOwner->GetOwnerSubject() : nullptr);
    // Both edges count as inside: an open dual dialogue at {40, 60} is updated for a paste at 40
    // as well as at 60.
    if (HasDDInEdit() && p >= mDDInEdit.range.start && p <= mDDInEdit.range.end)
        UpdateDDInEditRange(mDDInEdit.range.start, 0);
    center.PostNotification("Selection Changed", this);

    if (mNoteHooks)
        mNoteHooks->PasteNotesFromScrap(scrap, p, flag);

    // The actions are swapped out first, so one that adds to state.deferred cannot disturb the
    // loop; what it adds is dropped with the state.
    std::vector<SVSPPasteState::DeferredAction> deferred;
    deferred.swap(state.deferred);
    for (SVSPPasteState::DeferredAction& action : deferred)
        action(state, scrap);

    // An outline paragraph just after the paste gets a run, linked to a new list item when it
    // had none.
    const int size = GetTextSize();
    const int after = pasted.end < size ? pasted.end + 1 : pasted.end;
    const SVElement* next = GetElementPtrAt(SVRangeSpec(std::min(after, size)));
    if (next && next->GetEffectiveClassType() == SVElement::kOutline && mParagraphDataMgr && mOwner) {
        const int start = SVParagraphRangeSpec::ParagraphAt(this, std::min(after, size), 0).start;
        // A paragraph that already has a run is left as it is; only a run made here is linked to a
        // new item.
        if (!mParagraphDataMgr->FindRun(SVPositionSpec(start))) {
            SVSPParagraphRun& run = mParagraphDataMgr->InsertRunAt(SVPositionSpec(start));
            run.SetRange(SVParagraphRangeSpec::ParagraphAt(this, start, 0));
            mOwner->LinkNewOutlineItem(run);
        }
    }

    if (SVDeletionMgr* deletions = mOwner ? mOwner->GetDeletionMgr() : nullptr) {
        // Deletion positions count from the start of the scrap: one at 7 in a paste at 100 is
        // recorded at 107.
        for (const SVDeletionRun& run : scriptScrap->GetDeletions().GetRuns())
            deletions->AddDeletion(run.GetRevisionID(), p + run.GetPosition());
    }
}

// Returns one new id for each id given, in the same order. The first scrap that holds an id
// supplies its text, which is copied so that the script's alternate is an object apart from the
// scrap's.
std::vector<std::int32_t> SVSPText::AddPastedAlternates(const std::vector<std::int32_t>& ids,
                                                        std::initializer_list<const SVSPScrapText*> scraps)
{
    std::vector<std::int32_t> added;
    added.reserve(ids.size());
    for (const std::int32_t id : ids) {
        std::shared_ptr<SVGalleyText> copy;
        for (const SVSPScrapText* scrap : scraps) {
            if (!scrap)
                continue;
            const auto found = scrap->GetAlternates().find(id);
            if (found != scrap->GetAlternates().end() && found->second) {
                copy = std::make_shared<SVGalleyText>(*found->second);
                break;
            }
        }
        // An empty text stands in for a missing alternate, because leaving it out would shift the
        // later ids against the source's current index.
        if (!copy) {
            copy = std::make_shared<SVGalleyText>();
            std::cerr << "Missing Alt" << std::endl;
        }
        added.push_back(mAltManager.AddAlt(copy));
    }
    return added;
}
