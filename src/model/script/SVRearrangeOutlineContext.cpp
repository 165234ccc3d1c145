/*
 * Cuts the listed outline blocks out of a script text as scraps and works out where they are to be
 * pasted. CutScraps walks the paragraphs once, copies each block with BuildScrap while the text is
 * still whole, then deletes the blocks from the last to the first. During a deletion the delegate
 * made in the constructor may widen the range and flag runs through AdjustDeleteRange.
 * InitializePasteState is to follow CutScraps, because it reads the page goal flag set there and
 * takes its offsets from the text as cut.
 */
#include "model/script/SVRearrangeOutlineContext.h"

#include "core/kernel/SVVisitorStatus.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyTextDelegate.h"
#include "model/boards/SVListItem.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSPScrapParagraphDataMgr.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVElementVisitors.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <unordered_set>

namespace svscript {

namespace {

// Without a paragraph spec the level is 0, so such a paragraph stays inside an open block of level
// 1 or more.
int OutlineLevelOf(const SVElement& element)
{
    const SVParagraphSpec* spec = element.GetParagraphSpec();
    return spec ? spec->GetOutlineLevel() : 0;
}

// The list item of the run's first link, or null.
SVListItem* FirstLinkedItem(SVSPParagraphRun* run)
{
    if (!run || run->GetLinks().empty())
        return nullptr;
    return run->GetLinks().begin()->second.Resolve();
}

double PageGoalOf(const SVListItem& item)
{
    const SVAttributeValue<double>* goal = item.FindAttribute(sv::attributes::PageGoal);
    return goal ? goal->GetValue() : 0.0;
}

} // namespace

// Defined here because the header only forward-declares the scrap and element classes that the
// unique_ptr members must be able to delete.
SVOutlineScrap::SVOutlineScrap() = default;
SVOutlineScrap::SVOutlineScrap(SVOutlineScrap&&) noexcept = default;
SVOutlineScrap& SVOutlineScrap::operator=(SVOutlineScrap&&) noexcept = default;
SVOutlineScrap::~SVOutlineScrap() = default;

// The ids, position and callback are held by reference, so they must outlive the context, and a
// new position lands in the caller's own pointer.
SVRearrangeOutlineContext::SVRearrangeOutlineContext(SVSPText& text, const std::list<SVUUID>& ids,
                                                     std::unique_ptr<SVPositionSpec>& position,
                                                     RangeCallback& callback, double pageGoal)
    : mText(text), mPosition(position), mIds(ids), mCallback(callback), mPageGoal(pageGoal)
{
    mDelegate = std::make_shared<SVGalleyTextDelegate>(
        [this](SVGalleyText&, SVGenericRange<int>& range) { AdjustDeleteRange(mText, range); },
        [](const SVAbstractParagraphRun& run, int, const SVGenericRange<int>& range) {
            // A run qualifies only when it lies wholly in the range and AdjustDeleteRange has not
            // flagged it: with a range of 5 to 10, a run at 5 to 9 passes and one at 4 to 9 does
            // not.
            const SVGenericRange<int>& own = run.GetRange();
            return !run.GetStateFlag() && own.start >= range.start && own.end <= range.end;
        },
        [](const SVAbstractParagraphRun& placed, int, const SVGenericRange<int>&) {
            // A moved paragraph takes its links along: links to those items elsewhere in their
            // linked texts go, so that each item keeps one paragraph.
            auto* run = dynamic_cast<SVSPParagraphRun*>(const_cast<SVAbstractParagraphRun*>(&placed));
            if (!run)
                return;
            // Items are gathered first, one entry per ID, and the shared pointers keep the linked
            // texts alive while links are removed from their runs.
            std::vector<std::pair<SVUUID, std::shared_ptr<SVSPText>>> items;
            run->ForEachLink([&](SVSPParagraphRun::Link& link) {
                SVListItem* item = link.Resolve();
                if (!item)
                    return;
                const auto* content = item->FindAttribute(sv::attributes::LinkedContent);
                std::shared_ptr<SVSPText> linked = content ? content->GetValue().lock() : nullptr;
                if (!linked)
                    return;
                const bool seen = std::any_of(items.begin(), items.end(),
                                              [&](const auto& entry) { return entry.first == item->GetID(); });
                if (!seen)
                    items.emplace_back(item->GetID(), linked);
            });
            for (const auto& entry : items) {
                const auto& id = entry.first;
                SVSPParagraphDataMgr* runs = entry.second->GetScriptParagraphDataMgr();
                if (!runs)
                    continue;
                runs->VisitRuns(SVGenericRange<int>(0, entry.second->GetTextSize()), [&](SVSPParagraphRun& other) {
                    // The placed run may lie in the linked text itself, so it is told apart by
                    // address and keeps its link.
                    if (&other != run)
                        other.RemoveLink(id);
                    return true;
                });
            }
        });
    InstallDelegate();
}

SVRearrangeOutlineContext::~SVRearrangeOutlineContext() = default;

void SVRearrangeOutlineContext::InstallDelegate() { mText.SetDelegate(mDelegate); }

bool SVRearrangeOutlineContext::IsEmptyParagraph(const SVSPText& text, int offset)
{
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, offset, 1);
    return paragraph.end <= paragraph.start;
}

int SVRearrangeOutlineContext::DeleteBreakAtEnd(SVSPText& text)
{
    // The size test comes first, since an empty text would otherwise be asked for the range -1 to
    // 0.
    const int size = text.GetTextSize();
    if (size == 0 || text.GetText(SVRangeSpec(size - 1, size), 0, 0, 0, 0) != "\r")
        return 0;
    return text.DeleteText(SVRangeSpec(size - 1, size), 0);
}

// Only a range that begins at a paragraph start is treated, and only one that reaches the text's
// end can be widened: in "A\rB" the deletion of B, 2 to 3, becomes 1 to 3 and leaves "A".
void SVRearrangeOutlineContext::AdjustDeleteRange(SVSPText& text, SVGenericRange<int>& range) const
{
    SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr();
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, range.start, 1);
    if (range.start != paragraph.start)
        return;
    // A flagged run makes the delegate's second callback answer false.
    auto flagRunAt = [&](int offset) {
        if (!runs)
            return;
        if (SVSPParagraphRun* run = runs->FindRun(SVPositionSpec(offset)))
            run->SetStateFlag(1);
    };
    if (range.end < paragraph.end) {
        flagRunAt(paragraph.start);
        return;
    }
    const int size = text.GetTextSize();
    if (range.end != size)
        return;
    const SVGenericRange<int> last = SVParagraphRangeSpec::ParagraphAt(&text, size, 1);
    // The text ends in an empty paragraph here; unless the range carries its own flag, that
    // paragraph's run is flagged and the range is not widened.
    if (!range.flag && last.end <= last.start) {
        flagRunAt(last.start);
        return;
    }
    // The break before a block that reaches the end goes with it, so that no empty paragraph
    // stays behind at the end.
    const bool selectedParagraph = paragraph.end > paragraph.start && text.GetSelectionRange().flag;
    if (size > 0 && range.start != 0 && !selectedParagraph)
        range.start -= 1;
    // When the start has moved back, this offset lies in the paragraph before the block, so that
    // paragraph's run gets the flag.
    flagRunAt(SVParagraphRangeSpec::ParagraphAt(&text, range.start, 1).start);
}

SVOutlineScrap SVRearrangeOutlineContext::BuildScrap(int start, int end, bool reachesEnd) const
{
    SVOutlineScrap block;
    block.reachesDocumentEnd = reachesEnd;
    int elementAt;
    if (reachesEnd) {
        end = mText.GetTextSize();
        block.lastParagraphEmpty = IsEmptyParagraph(mText, end);
        elementAt = end;
    } else {
        // The end is the start of the next paragraph, so the last one is found from the character
        // before it: in "A\rB" the block 0 to 2 is looked up at 1, which still belongs to A. An
        // empty range has no such character and uses its own offset.
        const int last = start == end ? end : end - 1;
        block.lastParagraphEmpty = IsEmptyParagraph(mText, last);
        elementAt = SVParagraphRangeSpec::ParagraphAt(&mText, last, 1).start;
    }
    block.endParagraphEmpty = IsEmptyParagraph(mText, end);
    if (const SVElement* element = mText.GetElementPtrAt(SVRangeSpec(elementAt)))
        block.element = std::make_unique<SVElement>(*element);
    mText.CopyRangeToScrap(block.scrap, SVRangeSpec(start, end), 0);
    if (block.scrap) {
        SVSmartCopyPasteState state = block.scrap->GetState();
        state.SmartParagraphs = false;
        block.scrap->SetSmartState(state);
        block.scrap->SetOrigin(SVGalleyScrapText::kOriginOutlineMove);
        if (auto* scriptScrap = dynamic_cast<SVSPScrapText*>(block.scrap.get())) {
            if (block.element)
                scriptScrap->SetTrailingStyleFromElement(*block.element);
            // The run of the empty paragraph that ends a block inside the text stays there.
            if (block.endParagraphEmpty && !reachesEnd) {
                // Scrap offsets count from 0, so end - start is the scrap's end: for a block 10 to
                // 25, a last run that starts at 15 and spans at most one character belongs to the
                // paragraph after the block.
                SVSPScrapParagraphDataMgr& runs = scriptScrap->GetParagraphDataMgr();
                const int last = runs.GetRunCount() - 1;
                if (last >= 0) {
                    const SVSPParagraphRun* run = runs.GetRunAt(last).first;
                    if (run && run->GetRange().start == end - start && run->GetRange().end <= run->GetRange().start + 1) {
                        std::vector<SVSPParagraphRun> kept;
                        for (int i = 0; i < last; ++i)
                            kept.push_back(runs.GetRunAt(i).first->Clone());
                        runs.RestoreRuns(std::move(kept));
                    }
                }
            }
        }
    }
    block.atDocumentStart = start == 0;
    block.firstParagraphEmpty = IsEmptyParagraph(mText, start);
    block.previousParagraphEmpty = start != 0 && IsEmptyParagraph(mText, start - 1);
    block.range = SVGenericRange<int>(start, end, false);
    return block;
}

SVOutlineScrapMap SVRearrangeOutlineContext::CutScraps()
{
    // An ID leaves this set when its block opens, so an item linked to several paragraphs is cut
    // only at the first that qualifies.
    std::unordered_set<SVUUID, SVUUIDHash> remaining(mIds.begin(), mIds.end());
    SVOutlineScrapMap scraps;
    std::vector<SVUUID> order;
    SVSPParagraphDataMgr* runs = mText.GetScriptParagraphDataMgr();

    struct OpenBlock {
        int start = 0;
        int level = 0;
        SVListItem* item = nullptr;
    };
    std::optional<OpenBlock> open;
    auto close = [&](int end, bool reachesEnd) {
        // One block with a goal of 9999 or more is enough: the flag is never cleared, and without
        // a given position InitializePasteState then takes the text's end without a scan.
        if (PageGoalOf(*open->item) >= 9999.0)
            mPageGoalSentinel = true;
        const SVUUID id = open->item->GetID();
        if (scraps.emplace(id, BuildScrap(open->start, end, reachesEnd)).second)
            order.push_back(id);
        open.reset();
    };
    const int size = mText.GetTextSize();
    int lastEnd = 0;
    mText.VisitElements(SV::kForward, SVGenericRange<int>(0, size),
                        [&](const SVGenericRange<int>& paragraph, SVElement::ClassType, const SVElement& element) {
                            const int level = OutlineLevelOf(element);
                            lastEnd = paragraph.end;
                            // A lower level continues the block: one opened at level 3 runs on
                            // through levels 2, 1 and 0, and the next paragraph of level 3 ends it
                            // and may open a block itself.
                            if (open && level < open->level) {
                                if (paragraph.end >= size)
                                    close(paragraph.end, true);
                                return kVisitorContinue;
                            }
                            if (open) {
                                const int blockLevel = open->level;
                                close(paragraph.start, false);
                                if (level > blockLevel)
                                    return kVisitorContinue;
                            }
                            if (remaining.empty() || !runs)
                                return kVisitorContinue;
                            SVListItem* item = FirstLinkedItem(runs->FindRun(SVPositionSpec(paragraph.start)));
                            // The erase stands last, so an ID is used up only by a paragraph that
                            // really opens its block.
                            if (!item || item->GetPrincipal() || remaining.erase(item->GetID()) == 0)
                                return kVisitorContinue;
                            open = OpenBlock{paragraph.start, level, item};
                            if (paragraph.end >= size)
                                close(paragraph.end, true);
                            return kVisitorContinue;
                        });
    // Still open here when the last visited paragraph ended short of the text size.
    if (open)
        close(lastEnd, lastEnd >= size);

    // Last block first, so that the offsets of the earlier ones stay valid.
    for (auto id = order.rbegin(); id != order.rend(); ++id) {
        SVOutlineScrap& block = scraps.at(*id);
        std::unique_ptr<SVElement> before;
        if (block.reachesDocumentEnd && block.previousParagraphEmpty) {
            const int at = block.atDocumentStart ? block.range.start : block.range.start - 1;
            before = std::make_unique<SVElement>(mText.GetElementAt(SVRangeSpec(at)));
        }
        InstallDelegate();
        const int removed = mText.DeleteText(SVRangeSpec(block.range.start, block.range.end), 0);
        if (before) {
            DeleteBreakAtEnd(mText);
            mText.ApplyElement(before.get(), SVRangeSpec(mText.GetTextSize()), false, true, false);
        }
        if (mCallback)
            mCallback(block.range, true);
        if (mPosition) {
            // A position inside the block moves to the block's start and one after it shifts back:
            // with a block 2 to 6 and 4 characters removed, 4 becomes 2, 10 becomes 6 and 1 stays.
            const int q = mText.GetPosition(*mPosition);
            int moved = q;
            if (q >= block.range.start && q <= block.range.end)
                moved = block.range.start;
            else if (q > block.range.end)
                moved = q - removed; // the count the deletion answers, widened or not
            mPosition = std::make_unique<SVPositionSpec>(moved);
        }
    }
    return scraps;
}

SVOutlinePasteState SVRearrangeOutlineContext::ComputeState(bool placedAtStart, bool placedAfterLast) const
{
    SVOutlinePasteState state;
    const SVGenericRange<int> selection = mText.GetSelectionRange();
    const int p = std::min(selection.start, selection.end);
    const int size = mText.GetTextSize();
    state.placedAtStart = placedAtStart;
    state.placedAfterLast = placedAfterLast;
    state.atStart = !placedAtStart && p == 0;
    state.atDocumentEnd = p == size;
    state.atEnd = !placedAfterLast && state.atDocumentEnd;
    if (state.atEnd) {
        const SVGenericRange<int> last = SVParagraphRangeSpec::ParagraphAt(&mText, size, 0);
        state.hereEmpty = last.end <= last.start;
    } else {
        state.hereEmpty = IsEmptyParagraph(mText, p);
    }
    // A place chosen by the page goal scan lies on the break before the next paragraph, which
    // therefore begins one further on: in "A\rB" position 1 looks at 2. With atStart or atEnd set,
    // the position itself is looked at.
    const int u = !state.atEnd && !state.atStart ? 1 : 0;
    state.nextEmpty = IsEmptyParagraph(mText, std::min(p + u, size));
    return state;
}

SVOutlinePasteState SVRearrangeOutlineContext::InitializePasteState(SVScript&)
{
    // A given position wins over the page goal; CutScraps has already adjusted it for the cuts.
    if (mPosition) {
        mText.SetSelection(SVRangeSpec(mText.GetPosition(*mPosition)), false);
        return ComputeState(false, false);
    }
    const int size = mText.GetTextSize();
    mPosition = std::make_unique<SVPositionSpec>(size);
    if (mPageGoalSentinel) {
        mText.SetSelection(SVRangeSpec(size), false);
        return ComputeState(false, false);
    }
    bool placedAtStart = false;
    bool placedAfterLast = false;
    int at = size;
    SVSPParagraphDataMgr* runs = mText.GetScriptParagraphDataMgr();
    if (runs) {
        mText.VisitElements(SV::kForward, SVGenericRange<int>(0, size),
                            [&](const SVGenericRange<int>& paragraph, SVElement::ClassType, const SVElement&) {
                                SVListItem* item = FirstLinkedItem(runs->FindRun(SVPositionSpec(paragraph.start)));
                                // The first greater goal stops the scan and equal goals are
                                // passed: among goals 10, 20 and 30, a wanted goal of 20 goes
                                // before the 30. When none is greater, the place stays at the
                                // text's end.
                                if (!item || PageGoalOf(*item) <= mPageGoal)
                                    return kVisitorContinue;
                                const int s = paragraph.start;
                                if (s < 1) {
                                    at = 0;
                                } else {
                                    at = s - 1;
                                    // Offset 0 can mean two places. With s = 0 it is before the
                                    // first paragraph; with s = 1 it is the break of an empty
                                    // first paragraph, and placedAtStart then keeps ComputeState
                                    // from reporting atStart.
                                    if (s - 1 == 0)
                                        placedAtStart = true;
                                    else if (s == size)
                                        placedAfterLast = true;
                                }
                                return kVisitorStop;
                            });
    }
    mPosition = std::make_unique<SVPositionSpec>(at);
    mText.SetSelection(SVRangeSpec(at), false);
    return ComputeState(placedAtStart, placedAfterLast);
}

} // namespace svscript
