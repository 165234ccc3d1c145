// The page axis of the Arcway, the script lane's cards, the caret's marker, and the beats that
// come and go with the script.

#include "model/arcway/SVArcwayDisplayBoard.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/tokens/SVSubscriberDelegateToken.h"
#include "core/services/undo/SVGroupedUndoObject.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "model/galleytext/undo/SVGalleyUndo.h"
#include "model/arcway/items/SVArcwayBeatItem.h"
#include "model/arcway/items/SVArcwaySceneItem.h"
#include "model/arcway/items/SVOutlineEditorItem.h"
#include "model/boards/SVBoardKind.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/SVSubscriberList.h"
#include "model/boards/base/SVBoardTokens.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/script/SVScript.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/SVSPText.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/kernel/SVVisitorStatus.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace a = sv::attributes;

namespace {

// The text's part of a drop that enters the text: the step of board items dropped on the text.
constexpr int kUndoDropIntoText = 14;

// An item that was in the list before the call counts as success too, so callers need not tell the
// two apart.
bool IsAdded(SVListStatus status) { return status == SVListStatus::Added || status == SVListStatus::AlreadyThere; }

// A page count the axis may hold: finite, 0 to the cap.
double Bounded(double pages)
{
    // Infinity is turned into 0 here, not into the cap: 12.5 stays 12.5, while -3, NaN and
    // infinity all become 0. Callers can therefore take the maximum or the ceiling of the result
    // without further checks.
    if (!std::isfinite(pages) || pages < 0.0)
        return 0.0;
    return std::min(pages, SVArcwayDisplayBoard::kMaxPages);
}

// The fallback is returned only when the item lacks the attribute; a stored value comes back as it
// is, even a negative one.
template <class V>
V ValueOf(const SVListItem& item, const SVAttributeKey<V>& key, V otherwise)
{
    const SVAttributeValue<V>* held = item.FindAttribute(key);
    return held ? held->GetValue() : otherwise;
}

using AddItemsToken = SVSubscriberDelegateToken<SVDisplayBoard, const SVGenericPoint<int>&, const std::list<SVUUID>&>;

} // namespace

int SVArcwayDisplayBoard::GetZoomedBaseWidth() const
{
    // The zoom level is a percentage: a base width of 1200 at zoom 150 gives 1800.
    return static_cast<int>(std::lround(GetZoomLevel() * mBaseWidth / 100.0));
}

double SVArcwayDisplayBoard::GetPageWidth() const
{
    if (mEighths.empty())
        return 0.0;
    // The whole axis shares the zoomed width, so more pages make each page narrower. With a width
    // of 1600 and 80 eighths, an eighth is 20 wide and a page 160. The result depends on mEighths,
    // so it is 0 until CalculatePages has filled it.
    return 8.0 * (static_cast<double>(GetZoomedBaseWidth()) / static_cast<double>(mEighths.size()));
}

// Finds how far the beats reach, so that CalculatePages makes the axis long enough for them. One
// page is added after the furthest end: a beat at page 12 with length 2 asks for 15 pages. A beat
// without a goal or a length counts those as 0.
double SVArcwayDisplayBoard::GetPageExtent() const
{
    double extent = 0.0;
    for (const auto& [type, entry] : GetItemMap()) {
        if (type != SVItemType::Beat)
            continue;
        const std::shared_ptr<SVListItem> item = FindListItem(entry.id);
        if (!item)
            continue;
        const double goal = Bounded(ValueOf(*item, a::PageGoal, 0.0));
        const double length = Bounded(ValueOf(*item, a::GoalLength, 0.0));
        extent = std::max(extent, goal + length + 1.0);
    }
    return extent;
}

double SVArcwayDisplayBoard::LockedExtraPagesBefore(int offset) const
{
    const SVScript* script = GetArcwayScript();
    if (!script || !script->GetText() || !script->GetText()->HasLockedPages())
        return 0.0;
    double extra = 0.0;
    for (const SVPageRun& run : script->GetText()->GetLockedPageMgr().GetRuns()) {
        // A run that starts exactly at the offset is not counted, since its merged pages come
        // after that point. Stopping here relies on the runs being ordered by their start.
        if (run.GetStart() >= offset)
            break;
        // The clamp keeps a negative count from shortening the sum and one large count from
        // swamping it. CalculatePages applies the same bounds, so the positions and the axis
        // agree.
        extra += static_cast<double>(std::clamp<std::int64_t>(run.GetMergedPages(), 0, 1000));
    }
    return extra;
}

namespace {

// The laid-out page length of the text from its start to an offset, as
// SVScriptUtils::CalcPageLengthOfRange measures the range, with what the start contributes found
// once: the lines of the offsets are found by their extent, without measuring their characters.
class PageLengths {
public:
    // Keeps a reference to the text, so an instance must not outlive it, and must be built anew
    // after a change to the layout, because the start values are read once here.
    explicit PageLengths(const SVSPText& text) : mText(text)
    {
        // The page height comes from the text that this one is linked under, if there is one,
        // while the margins are those of the text itself.
        const SVMultiPageText& root = text.GetLinkedUnder() ? *text.GetLinkedUnder() : text;
        mTop = text.GetTopMargin();
        mBottom = text.GetBottomMargin();
        mPrintable = root.GetPageRect().height - mTop - mBottom;
        // Margins that leave no printable height end the set-up here; To then returns 0 and does
        // not divide by it.
        if (mPrintable < 1)
            return;
        mGap = text.GetPageGap();
        mStartPage = text.GetPageIndexAt(SVPositionSpec(0), 0);
        mStartY = text.GetLineExtent(SVPositionSpec(0)).y;
    }
    float To(int offset) const
    {
        if (mPrintable < 1)
            return 0.0f;
        const int endPage = mText.GetPageIndexAt(SVPositionSpec(offset), 0);
        const SVGenericRect<int> endLine = mText.GetLineExtent(SVPositionSpec(offset));
        // The sum is done in 64 bits, so that a long script's coordinates do not overflow on the
        // way.
        const long long distance = static_cast<long long>(endLine.y) + endLine.height - mStartY -
                                   static_cast<long long>(endPage - mStartPage) * (mTop + mBottom + mGap);
        return static_cast<float>(distance) / static_cast<float>(mPrintable);
    }

private:
    const SVSPText& mText;
    int mTop = 0;
    int mBottom = 0;
    int mPrintable = 0;
    int mGap = 0;
    int mStartPage = 0;
    int mStartY = 0;
};

} // namespace

double SVArcwayDisplayBoard::PagePositionOf(int offset) const
{
    return PagePositionsOf({offset}).front();
}

void SVArcwayDisplayBoard::AddPage(int pageIndex, bool unnumbered, bool extra, int mark, const std::string* label,
                                   int& counter)
{
    // The counter belongs to the caller and runs on from page to page. An unnumbered page does not
    // advance it, and its eighths repeat the number of the page before.
    if (mark == 0 && !unnumbered)
        ++counter;
    for (int i = 0; i < kEighthsPerPage; ++i) {
        PageEighth eighth;
        eighth.pageIndex = pageIndex;
        eighth.pageNumber = mark == 0 ? counter : -1;
        eighth.unnumbered = unnumbered;
        eighth.extra = extra;
        // The label goes on the first eighth alone, so it appears once per page.
        if (i == 0 && label)
            eighth.label = *label;
        mEighths.push_back(std::move(eighth));
    }
}

void SVArcwayDisplayBoard::CalculatePages(int)
{
    // A call that arrives while another is still running returns at once, without waiting or
    // queuing. The guard below lowers the flag on every way out, early returns included.
    if (mCalculatingPages.exchange(true))
        return;
    struct Clear {
        std::atomic<bool>& flag;
        ~Clear() { flag = false; }
    } clear{mCalculatingPages};
    SVScript* script = GetArcwayScript();
    if (!IsInitialized() || !HasLoadedScript())
        return;
    SVSPText& text = *script->GetText();
    const int laidOut = std::max(0, text.CountPages(0));
    const double target = Bounded(script->GetTargetScriptLength());
    const double extent = Bounded(GetPageExtent());
    // The axis covers whichever is longest, rounded up to whole pages: 95 laid-out pages, a target
    // of 110 and beats reaching 97.5 give 110.
    const int pages = static_cast<int>(std::ceil(std::max({static_cast<double>(laidOut), target, extent})));
    mEighths.clear();
    mEighths.reserve(static_cast<std::size_t>(kEighthsPerPage) * static_cast<std::size_t>(pages + 1));
    int counter = 0;
    if (text.HasLockedPages()) {
        const SVLockedPageMgr& locks = text.GetLockedPageMgr();
        // This is the next locked page number still to be placed. It moves on by one for each
        // locked page and by one more for each page merged into it, so the loop after the laid-out
        // pages knows where to continue.
        int next = 1;
        // Even a text with no laid-out pages goes through once, so the axis gets at least one
        // page.
        for (int i = 0; i < std::max(1, laidOut); ++i) {
            const int start = text.GetPageRange(i).start;
            const SVPageRun* run = start >= 0 ? locks.FindRunAt(start) : nullptr;
            // Only a page that starts exactly where a run starts carries a locked number. A page
            // that begins in the middle of a run has overflowed from the one before, and is added
            // as unnumbered with the layout's own label.
            if (run && run->GetStart() == start) {
                const std::string label = run->GetLabel();
                const int extra = static_cast<int>(std::clamp<std::int64_t>(run->GetMergedPages(), 0, 1000));
                AddPage(i, false, false, 0, &label, counter);
                // Pages merged into this one get their own place on the axis, with a number but no
                // label. LockedExtraPagesBefore adds the same pages to the text positions, which
                // keeps the cards in line with the ruler.
                for (int k = 0; k < extra; ++k)
                    AddPage(i, false, true, 0, nullptr, counter);
                next += extra + 1;
            } else {
                const std::string label = text.GetPageLabel(i, 0);
                AddPage(i, true, false, 0, &label, counter);
            }
        }
        // Fills the axis up to the target. Three runs of which one holds 2 merged pages leave next
        // at 6, so a target of 8 adds pages 6, 7 and 8.
        for (int m = next; m <= static_cast<int>(target); ++m) {
            const std::string label = std::to_string(m);
            AddPage(m, false, false, 0, &label, counter);
        }
    } else {
        for (int i = 0; i < pages; ++i) {
            const std::string label = text.GetPageLabel(i, 0);
            AddPage(i, false, false, 0, &label, counter);
        }
    }
    const float step = mEighths.empty() ? 0.0f
                                        : static_cast<float>(GetZoomedBaseWidth()) / static_cast<float>(mEighths.size());
    mNumberedEighths.clear();
    for (std::size_t k = 0; k < mEighths.size(); ++k) {
        PageEighth& eighth = mEighths[k];
        eighth.positionIndex = static_cast<long>(k);
        eighth.x = mLaneMargin + static_cast<double>(k) * static_cast<double>(step);
        // The copy is taken after the position and x are set, because later changes to mEighths do
        // not reach it.
        if (!eighth.unnumbered && eighth.pageNumber >= 0)
            mNumberedEighths.push_back(eighth);
    }
    // The occupied ranges were worked out on the old axis, so they are emptied before
    // UpdateSceneLocations goes through the items again.
    for (LaneInfo& lane : mLanes)
        lane.occupiedRanges.clear();
    UpdateSceneLocations();
}

double SVArcwayDisplayBoard::XToEighths(int x) const
{
    const int right = mLaneMargin + mContentWidth + mInsetLeft;
    const double most = EighthsAtX(right);
    // Points outside the content land on its nearest end. The inner maximum keeps the upper bound
    // from falling below the lower one, which std::clamp does not allow.
    return std::clamp(static_cast<double>(EighthsAtX(x)), 0.0, std::max(0.0, most));
}

// Gives one position for each offset, in the order given, duplicates included; callers pair them
// up by index. Without a script or a text all of them are 0.
std::vector<double> SVArcwayDisplayBoard::PagePositionsOf(const std::vector<int>& offsets) const
{
    const SVScript* script = GetArcwayScript();
    if (!script || !script->GetText())
        return std::vector<double>(offsets.size(), 0.0);
    const SVSPText& text = *script->GetText();
    const PageLengths lengths(text);
    // A scene ends where the next begins: each offset is measured once.
    std::vector<double> positions;
    positions.reserve(offsets.size());
    std::unordered_map<int, double> measured;
    measured.reserve(offsets.size());
    for (const int offset : offsets) {
        // An offset past the text is measured at its end, so a stale one still gives a usable
        // position. Clamping first also lets all such offsets share one entry.
        const int end = std::clamp(offset, 0, text.GetTextSize());
        const auto [entry, fresh] = measured.try_emplace(end, 0.0);
        // Only a new entry is measured. The locked pages are added on top because the layout knows
        // just the pages that hold text.
        if (fresh)
            entry->second = lengths.To(end) + LockedExtraPagesBefore(end);
        positions.push_back(entry->second);
    }
    return positions;
}

void SVArcwayDisplayBoard::UpdateSceneLocations()
{
    // While frozen, one pass is still let through: FreezeSceneLocations lowers the done flag, the
    // next call lays the items out, and those after it return here.
    if (mSceneLocationsFrozen && mSceneLocationsDone)
        return;
    mSceneLocationsDone = true;
    mContentRight = 0;
    if (!HasLoadedScript()) {
        SetDisplayArea(GetDisplayArea());
        return;
    }
    SVScript* script = GetArcwayScript();
    // The page width comes from mEighths, so CalculatePages must have built the axis before this
    // is of use.
    const double pageWidth = GetPageWidth();
    const SVGenericRect<int> laneRect = mLanes.empty() ? SVGenericRect<int>{} : mLanes.back().rect;
    // Both list calls do more than read: they reuse, create and remove cards until the lane
    // matches the script. The rectangles below are set on the cards that remain, scenes first and
    // then outline paragraphs.
    std::list<SVUUID> ids = GetSceneItemIdList();
    ids.splice(ids.end(), GetScriptItemIDList());
    // The page marks of the ruler, for the cards to tint under them.
    std::vector<double> marks;
    for (std::size_t k = 0; k < mEighths.size(); k += kEighthsPerPage)
        marks.push_back(mEighths[k].x);
    const int textSize = script->GetText()->GetTextSize();
    struct Span {
        SVUUID id;
        int start;
        int end;
    };
    std::vector<Span> spans;
    std::vector<int> offsets;
    for (const SVUUID& id : ids) {
        const std::shared_ptr<SVItem> item = FindItem(id);
        const std::shared_ptr<SVListItem> listItem = FindListItem(id);
        if (!item || !listItem)
            continue;
        const int index = ValueOf(*listItem, a::SceneIndex, -1);
        // A card that fits none of the cases below keeps this empty range at the start of the
        // text.
        SVGenericRange<int> range{0, 0};
        if (item->GetItemType() == SVItemType::Scene && index >= 0 && index < script->GetSceneCount()) {
            range = script->GetSceneRange(index);
        } else if (index == -1) {
            // Index -1 stands for the text ahead of the first scene, or for the whole text when it
            // has no scenes. Such a card is given a fixed grey.
            range = {0, script->GetSceneCount() > 0 ? script->GetSceneStart(0) : textSize};
            if (SVAttributeValue<SVColor>* colour = listItem->FindAttribute(a::Color))
                colour->value = SVColor(52428, 52428, 52428);
        } else if (item->GetItemType() == SVItemType::Outline && index >= 0 && index <= textSize) {
            // An outline card's index is a text offset, so the paragraph is looked up by it.
            range = script->GetText()->GetParagraphRange(index);
        }
        spans.push_back({id, range.start, range.end});
        // Each span adds exactly two offsets, start and then end, so span i finds its positions at
        // 2i and 2i + 1. A skipped id must add neither a span nor offsets, or all later cards
        // would shift.
        offsets.push_back(range.start);
        offsets.push_back(range.end);
    }
    const std::vector<double> positions = PagePositionsOf(offsets);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const std::shared_ptr<SVItem> item = FindItem(spans[i].id);
        // Each edge is rounded by itself and the width taken from the difference, so two scenes
        // that meet at one offset meet at one x: position 2.51 on pages 160 wide gives 402 for
        // both. Rounding the widths would let gaps or overlaps creep in.
        int x1 = static_cast<int>(std::lround(positions[2 * i] * pageWidth));
        int x2 = static_cast<int>(std::lround(positions[2 * i + 1] * pageWidth));
        if (item->GetItemType() == SVItemType::Proxy) {
            x1 -= static_cast<int>(std::lround(mProxyWidth / 2.0));
            x2 = x1 + mProxyWidth;
        }
        item->SetRect({x1, laneRect.y, x2 - x1, laneRect.height});
        if (auto* card = dynamic_cast<SVArcwaySceneItem*>(item.get())) {
            std::vector<double> inside;
            for (const double mark : marks)
                if (mark >= x1 && mark <= x2)
                    inside.push_back(mark);
            card->SetMarkPositions(std::move(inside));
            card->SetMarkWidth(pageWidth / kEighthsPerPage);
            // The card's own layout was made for the old rectangle and marks, so it is dropped
            // after both have changed.
            card->InvalidateLayout();
        }
        mContentRight = item->GetRect().Right() - mInsetLeft - mLaneMargin;
        mContentWidth = std::max(GetZoomedBaseWidth(), mContentRight);
    }
    UpdateScriptLocation();
    // The content is at least as wide as the zoomed axis, so a short script still shows all its
    // pages.
    mContentWidth = std::max(GetZoomedBaseWidth(), mContentRight);
    // Scene and outline cards got their rectangles above. The other items follow once
    // mContentWidth is settled, because XToEighths takes its right limit from it.
    for (const auto& [type, entry] : GetItemMap())
        if (type != SVItemType::Outline && type != SVItemType::Scene)
            UpdateItemLocation(FindListItem(entry.id));
    SVGenericRect<int> area = GetDisplayArea();
    area.width = mContentWidth;
    SetDisplayArea(area);
}

void SVArcwayDisplayBoard::UpdateScriptLocation()
{
    SVScript* script = GetArcwayScript();
    if (!HasLoadedScript() || !IsInitialized())
        return;
    bool has = false;
    for (const auto& [type, entry] : GetItemMap())
        has = has || type == SVItemType::ScriptLocation;
    // The marker is made when first needed and put at the back, behind the cards. The search above
    // runs to its end first, so that nothing is added while the map is being walked.
    if (!has) {
        const auto made = CreateNewItem(SVItemType::ScriptLocation, -1);
        if (made.first)
            PushListItemToBack(made.first->GetID());
    }
    const int height = GetDisplayArea().height - kRulerHeight;
    const SVGenericRange<int> selection = script->GetText()->GetSelectionRange();
    const double pageWidth = GetPageWidth();
    // The position of offset 0 includes the height of the first line, so it is taken off both
    // ends; a caret at the start of the text then stands at x 0.
    const double base = PagePositionOf(0);
    const int x1 = static_cast<int>(std::lround((PagePositionOf(selection.start) - base) * pageWidth));
    const int x2 = static_cast<int>(std::lround((PagePositionOf(selection.end) - base) * pageWidth));
    for (const auto& [type, entry] : GetItemMap()) {
        if (type != SVItemType::ScriptLocation)
            continue;
        if (const std::shared_ptr<SVItem> marker = FindItem(entry.id))
            marker->SetRect({x1, 0, x2 - x1 + 1, height});
    }
}

std::vector<SVUUID> SVArcwayDisplayBoard::AddBeats(const SVBeatStatusChangedMessage& message)
{
    std::vector<SVUUID> added;
    SVScript* script = GetArcwayScript();
    if (!script)
        return added;
    for (const SVUUID& id : message.GetIDs()) {
        SVListItemType type = SVListItemType::None;
        const std::shared_ptr<SVListItem> item = script->GetListItem(id, type);
        // A beat with no page goal reads as -1 and is left out, as are unknown ids and items
        // already on the board. A goal of 0 is a valid place at the start of the axis.
        if (!item || HasItem(id) || ValueOf(*item, a::PageGoal, -1.0) < 0.0)
            continue;
        // Only beats and structure points have places on the pages.
        SVItemType card = SVItemType::Beat;
        if (item->GetType() == SVListItemType::StructurePoint)
            card = SVItemType::StructurePoint;
        else if (item->GetType() != SVListItemType::Beat)
            continue;
        // The card is linked and given its rectangle before the item joins the board's list, so it
        // has a place by the time it is listed.
        const std::shared_ptr<SVItem> shown = item->GetOrCreateLinkedItem(GetID(), card, this);
        shown->SetRect(GetDefaultItemRect(card, item->GetSubordinateNumber()));
        if (!IsAdded(script->AddListItem(GetID(), item)))
            continue;
        PushListItemToFront(id);
        added.push_back(id);
    }
    // The display area is set again once for the whole batch, and only when something was added.
    if (!added.empty())
        SetDisplayArea(GetDisplayArea());
    return added;
}

std::vector<SVUUID> SVArcwayDisplayBoard::RemoveBeats(const SVBeatStatusChangedMessage& message)
{
    std::vector<SVUUID> removed;
    for (const SVUUID& id : message.GetIDs()) {
        const std::shared_ptr<SVItem> item = FindItem(id);
        // The message only names candidates. A beat that still has a page goal or paragraphs in
        // the text stays on the board.
        if (!item || !HasItem(id) || ShouldShowItem(*item))
            continue;
        RemoveFromLaneOccupancy(id);
        // The base version is called directly because this class's RemoveItem would release the
        // lane again.
        SVDisplayBoard::RemoveItem(id);
        UnSelectItem(id);
        removed.push_back(id);
    }
    if (!removed.empty())
        SetDisplayArea(GetDisplayArea());
    return removed;
}

// Brings the board into line with the script's beats and structure points. Each item falls into
// one of four cases: on the board and still wanted, so placed again; on the board but no longer
// wanted, so removed; missing but wanted, so added; missing and not wanted, so left alone.
SVArcwayDisplayBoard::SubordinationResult SVArcwayDisplayBoard::UpdateSubordination()
{
    SubordinationResult result;
    SVScript* script = GetArcwayScript();
    if (!script)
        return result;
    SVUndoMgr* manager = GetUndoMgr();
    std::unique_ptr<SVNotificationScope> quiet;
    // The scope exists only while the undo manager is busy, and then lasts until the function
    // returns, so it covers every change made in the loops.
    if (manager && manager->GetState() != SVUndoMgr::kIdle)
        quiet = std::make_unique<SVNotificationScope>(SVNotificationCenter::GetInstance(), true);
    for (const SVListItemType type : {SVListItemType::Beat, SVListItemType::StructurePoint}) {
        const std::shared_ptr<SVSubscriberList> store = script->GetListByType(type);
        if (!store)
            continue;
        // The ids are copied first, so that adding or removing items cannot disturb the list being
        // walked.
        const std::list<SVUUID> order = store->GetIDs();
        for (const SVUUID& listed : order) {
            const std::shared_ptr<SVListItem> item = store->FindItem(listed);
            if (!item)
                continue;
            const SVUUID id = item->GetID();
            if (HasItem(id)) {
                if (ShouldShowListItem(item)) {
                    UpdateItemLocation(item);
                    result.updated.push_back(id);
                } else {
                    UnSelectItem(id);
                    RemoveFromLaneOccupancy(id);
                    SVDisplayBoard::RemoveItem(id);
                    result.removed.push_back(id);
                }
            } else if (ShouldShowListItem(item)) {
                if (!AddItemForListItem(item).is_nil())
                    result.added.push_back(id);
            }
        }
    }
    // Items that were merely placed again count as a change as well, so the flag is set whenever a
    // wanted item is on the board.
    result.changed = !result.added.empty() || !result.removed.empty() || !result.updated.empty();
    return result;
}

SVUUID SVArcwayDisplayBoard::AddItemForListItem(const std::shared_ptr<SVListItem>& item)
{
    SVScript* script = GetArcwayScript();
    if (!script || !item)
        return SVUUID::Nil();
    const SVItemType card = GetItemTypeOf(item->GetType());
    item->GetOrCreateLinkedItem(GetID(), card, this);
    // A status other than Added is accepted only if the board already holds the item. A nil id
    // tells UpdateSubordination that nothing was added.
    if (script->AddListItem(GetID(), item) != SVListStatus::Added && !HasItem(item->GetID()))
        return SVUUID::Nil();
    PushListItemToFront(item->GetID());
    return item->GetID();
}

bool SVArcwayDisplayBoard::ShouldShowListItem(const std::shared_ptr<SVListItem>& item) const
{
    if (!item)
        return false;
    const double number = item->GetSubordinateNumber();
    switch (item->GetType()) {
    case SVListItemType::Beat:
    case SVListItemType::StructurePoint: {
        // A number of 0 or more counts only when it is a page goal: a beat with number 3 under
        // some other kind of parent needs paragraphs in the text to be shown.
        if (item->GetSubordinateTo().GetType() == SVSubordinateTo::kPageGoal && number >= 0.0)
            return true;
        const SVAttributeValue<std::list<SVUUID>>* paragraphs = item->FindAttribute(a::Paragraphs);
        return paragraphs && !paragraphs->GetValue().empty();
    }
    case SVListItemType::Outline:
    case SVListItemType::Scene: return true;
    default: return number >= 0.0;
    }
}

bool SVArcwayDisplayBoard::ShouldShowItem(const SVItem& item) const
{
    SVListItem* listItem = item.GetListItem();
    // The item is looked up again by its id on the board, so a card whose list item cannot be
    // found there is not shown.
    return listItem && ShouldShowListItem(FindListItem(listItem->GetID()));
}

// Makes a list item with its card and enters it in the board's list. On failure both halves of the
// pair are null, so callers test the first. The front or back order is left to them.
std::pair<std::shared_ptr<SVListItem>, std::shared_ptr<SVItem>> SVArcwayDisplayBoard::CreateNewItem(SVItemType type,
                                                                                                   int level)
{
    SVScript* script = GetArcwayScript();
    if (!script)
        return {};
    SVListItemType listType = SVListItemType::Scene;
    SVItemType made = SVItemType::Scene;
    switch (type) {
    case SVItemType::Beat:
    case SVItemType::Outline:
    case SVItemType::Proxy:
    case SVItemType::StructurePoint:
    case SVItemType::ScriptLocation:
        // The two enumerations must keep the same order with list types one lower, since the list
        // type is the card type's value minus 1. Inserting a value in just one of them would
        // create items of the wrong type.
        listType = static_cast<SVListItemType>(static_cast<int>(type) - 1);
        made = type;
        break;
    // Any type not named above gets a scene card.
    default: break;
    }
    SVListStatus status = SVListStatus::NotCreated;
    const std::shared_ptr<SVListItem> item = script->CreateListItem(listType, status);
    if (!item || status != SVListStatus::Created)
        return {};
    const std::shared_ptr<SVItem> shown = item->GetOrCreateLinkedItem(GetID(), made, this);
    // A negative level means that the item keeps the level it was created with. Beats, structure
    // points and the marker take no level from here.
    if (level >= 0 && (made == SVItemType::Outline || made == SVItemType::Proxy || made == SVItemType::Scene))
        if (SVAttributeValue<int>* held = item->FindAttribute(a::Level))
            held->value = level;
    script->AddListItem(GetID(), item);
    return {item, shown};
}

std::shared_ptr<SVItem> SVArcwayDisplayBoard::AddListItemToBoard(const std::shared_ptr<SVListItem>& item,
                                                                 const SVGenericRect<int>*)
{
    if (!item)
        return nullptr;
    const SVItemType card = GetItemTypeOf(item->GetType());
    std::shared_ptr<SVItem> shown;
    try {
        // A domain_error ends the call with null before the item has been entered in the board's
        // list, so nothing needs to be taken back.
        shown = item->GetOrCreateLinkedItem(GetID(), card, this);
    } catch (const std::domain_error&) {
        return nullptr;
    }
    if (SVScript* script = GetArcwayScript())
        script->AddListItem(GetID(), item);
    // Behind the items already there, so that items read in order keep it.
    if (!HasItem(item->GetID()))
        InsertEntry(item->GetID(), false);
    // The entry must be on the board before it is placed. An item that was already there keeps its
    // order and is only placed again.
    UpdateItemLocation(item);
    return shown;
}

SVUUID SVArcwayDisplayBoard::CreateItemAt(const SVGenericPoint<int>& point, SVListItemType type)
{
    const SVItemType card = GetItemTypeOf(type);
    const auto made = CreateNewItem(card, -1);
    if (!made.first)
        return SVUUID::Nil();
    const SVUUID id = made.first->GetID();
    AddItems(point, {id});
    // CreateNewItem has already entered the item in the board's list, so outside the scene level
    // AddItems treats it as a moved card and posts no message that it was added. That message is
    // sent here.
    if (SVScript* script = GetArcwayScript())
        script->PostBeatStatus(SVBeatAddedMessage(id));
    return id;
}

bool SVArcwayDisplayBoard::AddItems(const SVGenericPoint<int>& point, const std::list<SVUUID>& ids)
{
    SVScript* script = GetArcwayScript();
    LaneInfo* lane = FindLaneAt(point);
    // The script lane mirrors the text, so nothing can be dropped on it; a point outside the lanes
    // is refused as well.
    if (!script || !lane || lane->id.is_nil() || lane->isScriptLane)
        return false;
    // A drop on a lane of the scene level also enters the text: the board's step and a step of
    // the text record side by side in one grouped step, so that undoing the drop takes back both.
    // Without a board step in the script's table the text's step records alone.
    std::unique_ptr<SVUndoObject> group;
    // Declared after the group, and so destroyed before it: the recording scope closes while the
    // variable it was given still exists.
    std::unique_ptr<SVUndoRecordingScope> grouped;
    if (lane->level == 2) {
        if (std::unique_ptr<SVUndoObject> boardStep = script->CreateScriptUndoObject(kUndoPlaceOnPages, true)) {
            auto parts = std::make_unique<SVGroupedUndoObject>(boardStep->GetName());
            parts->AddStep(std::move(boardStep));
            parts->AddStep(script->GetText()->CreateUndo(kUndoDropIntoText));
            group = std::move(parts);
            grouped = std::make_unique<SVUndoRecordingScope>(this, group);
        }
    }
    const SVUndoRecordingScope step(this, kUndoPlaceOnPages);
    const std::list<SVUUID> dropped = ids;
    AddItemsToken token(this, "AddItems", sv::boards::kPublished, point, dropped);
    // Nothing has been placed at this point, so a refusal leaves the dropped items as they were.
    if (!token.TryAcquire())
        return false;
    // The lane's values are copied because the calls in the loop can lay out the lanes again;
    // nothing below reads through the pointer.
    const SVUUID laneID = lane->id;
    const int style = lane->styleID;
    const int level = lane->level;
    std::vector<SVUUID> added;
    std::vector<SVUUID> moved;
    for (const SVUUID& id : ids) {
        SVListItemType type = SVListItemType::None;
        const std::shared_ptr<SVListItem> item = script->GetListItem(id, type);
        if (!item)
            continue;
        SVItemType card = SVItemType::Beat;
        if (item->GetType() == SVListItemType::StructurePoint)
            card = SVItemType::StructurePoint;
        else if (item->GetType() != SVListItemType::Beat)
            continue;
        const std::shared_ptr<SVItem> shown = item->GetOrCreateLinkedItem(GetID(), card, this);
        const SVListStatus status = script->AddListItem(GetID(), item);
        const double eighths = XToEighths(point.x);
        const double length = ValueOf(*item, a::GoalLength, -1.0);
        // Lengths are held in pages and passed on in eighths: 1.5 pages become 12. An item without
        // a length gets 4 eighths, half a page, while a length of 0 stays 0.
        const double lengthEighths = length < 0.0 ? 4.0 : kEighthsPerPage * Bounded(length);
        UpdateBeatPageGoal(id, &lengthEighths, &style, eighths);
        if (auto* card = dynamic_cast<SVOutlineEditorItem*>(shown.get()))
            card->SetLaneID(laneID);
        if (level == 2) {
            // A beat of the scene level also enters the text, before or after the scene under
            // the point, in the same step.
            SVSPText& text = *script->GetText();
            const int destination = CalculateSceneDestination(point, id);
            // A destination of -1 means the end of the text. Other offsets are kept within it.
            const int at = destination == -1 ? text.GetTextSize() : std::clamp(destination, 0, text.GetTextSize());
            text.SetSelection(SVRangeSpec(at, at), false);
            // The return makes a new paragraph for the item. Ahead of existing text the selection
            // then goes back to the insertion point, so that DropItem fills the new empty
            // paragraph and not the scene after it.
            text.SetText("\r", SVRangeSpec(at, at), false, false);
            if (destination != -1)
                text.SetSelection(SVRangeSpec(at, at), false);
            text.DropItem(id);
            added.push_back(id);
        } else if (status == SVListStatus::Added) {
            PushListItemToFront(id, true);
            added.push_back(id);
        } else {
            BringItemToFront(id);
            moved.push_back(id);
        }
    }
    SetDisplayArea(GetDisplayArea());
    // The messages go out after the loop, so whoever receives them finds every dropped item in its
    // final place.
    if (!moved.empty()) {
        script->PostBeatStatus(SVBeatSubToMessage(moved));
        PostDisplayChangeItemMessage(moved);
    }
    if (!added.empty()) {
        script->PostBeatStatus(SVBeatAddedMessage(added));
        PostAddItemMessage(added);
    }
    // A drop that only moved cards already on the board also gives false.
    return !added.empty();
}

// Returns the text offset at which a dropped beat enters, or -1 for the end of the text. The scene
// under the point decides; a point on no scene card falls to one end of the text.
int SVArcwayDisplayBoard::CalculateSceneDestination(const SVGenericPoint<int>& point, const SVUUID&)
{
    SVScript* script = GetArcwayScript();
    if (!script)
        return -1;
    SVUUID first = SVUUID::Nil();
    for (const auto& [type, entry] : GetItemMap()) {
        if (type != SVItemType::Scene)
            continue;
        const std::shared_ptr<SVItem> item = FindItem(entry.id);
        if (!item)
            continue;
        if (first.is_nil())
            first = entry.id;
        const SVGenericRect<int>& rect = item->GetRect();
        if (point.x < rect.x || point.x >= rect.Right() || point.y < rect.y || point.y >= rect.Bottom())
            continue;
        const std::shared_ptr<SVListItem> listItem = FindListItem(entry.id);
        const int index = listItem ? ValueOf(*listItem, a::SceneIndex, -1) : -1;
        // A card whose index no longer names a scene cannot give a range, so the drop goes to the
        // start of the text.
        if (index < 0 || index >= script->GetSceneCount())
            return 0;
        const SVGenericRange<int> range = script->GetSceneRange(index);
        // The left half means before the scene, the right half after it: on a card at x 100 with
        // width 80, a drop at 139 takes its start and one at 140 its end.
        return point.x < rect.x + rect.width / 2 ? range.start : range.end;
    }
    if (first.is_nil())
        return -1;
    const std::shared_ptr<SVItem> item = FindItem(first);
    // Beside the cards only the first scene card matters. A point to the right of its left edge
    // goes to the end of the text, any other to the start.
    return item && item->GetRect().x < point.x ? -1 : 0;
}

bool SVArcwayDisplayBoard::RemoveItemWithID(const SVUUID& id)
{
    sv::boards::ItemToken token(this, "RemoveItem", sv::boards::kPublished, id);
    if (!token.TryAcquire())
        return false;
    // The list item is held here, so it is still alive for the steps below even after its goal has
    // been cleared.
    const std::shared_ptr<SVListItem> item = FindListItem(id);
    // A goal of -1 takes the item off the pages. Without this step ShouldShowListItem would still
    // find a page goal, and the next UpdateSubordination would bring the card back.
    UpdateBeatPageGoal(id, nullptr, nullptr, -1.0);
    UpdateItemLocation(item);
    RemoveFromLaneOccupancy(id);
    SVDisplayBoard::RemoveItem(id);
    return true;
}

SVDisplayBoard::ItemMap::const_iterator SVArcwayDisplayBoard::RemoveItem(const SVUUID& id)
{
    // The lane's range is released along with the item; otherwise the lane would go on treating
    // its place as taken.
    RemoveFromLaneOccupancy(id);
    return SVDisplayBoard::RemoveItem(id);
}

double SVArcwayDisplayBoard::UpdateBeatPageGoal(const SVUUID& id, const double* lengthEighths, const int* styleID,
                                                double eighths)
{
    SVScript* script = GetArcwayScript();
    if (!script)
        return -1.0;
    // The old range is given up before the new goal is stored, so the item does not stand in its
    // own way when it is placed again.
    RemoveFromLaneOccupancy(id);
    // A goal that is no number, or beyond the axis, leaves the pages.
    const double maxEighths = kEighthsPerPage * kMaxPages;
    // Infinity and NaN would otherwise reach the script as goals. A value equal to the maximum is
    // still allowed.
    if (!std::isfinite(eighths) || eighths > maxEighths)
        eighths = -1.0;
    double length = 0.0;
    const double* given = nullptr;
    if (lengthEighths) {
        // A length is corrected, not refused: below 0 becomes 0, above the axis becomes the
        // maximum. A null length is passed on as null, which keeps it distinct from a length of 0.
        length = std::isfinite(*lengthEighths) ? std::clamp(*lengthEighths, 0.0, maxEighths) : 0.0;
        given = &length;
    }
    return script->SetListItemPageGoal(id, given, styleID, eighths);
}

bool SVArcwayDisplayBoard::IsPlotwallVisible()
{
    SVScript* script = GetArcwayScript();
    const std::shared_ptr<SVDisplayBoard> plotwall =
        script ? script->GetBoard(static_cast<std::uint8_t>(SVBoardKind::Plotwall), 0) : nullptr;
    if (!plotwall)
        return false;
    // The plotwall counts as visible only if its active area has both width and height.
    const SVGenericRect<int> visible = plotwall->GetActiveVisibleArea();
    return visible.width > 0 && visible.height > 0;
}

int SVArcwayDisplayBoard::CountPlacedItems() const
{
    int count = 0;
    for (const auto& [type, entry] : GetItemMap()) {
        if (type != SVItemType::Item && type != SVItemType::Beat)
            continue;
        const std::shared_ptr<SVListItem> item = FindListItem(entry.id);
        // An item that cannot be found gets -1 and so falls outside the range, whose two limits
        // are themselves excluded.
        const double number = item ? item->GetSubordinateNumber() : -1.0;
        count += number > -1.0 && number < 9999.0 ? 1 : 0;
    }
    return count;
}

bool SVArcwayDisplayBoard::IsItemListed(const SVUUID& id) const { return FindItem(id) != nullptr; }

void SVArcwayDisplayBoard::UpdateItemLocation(const std::shared_ptr<SVListItem>& item)
{
    InitBeatLocation(item, false);
}

// Matches the lane's scene cards to the script by position, not by identity: the first card takes
// scene 0, the next scene 1, and so on. After a scene is inserted, the cards behind it simply take
// on new indexes.
std::list<SVUUID> SVArcwayDisplayBoard::GetSceneItemIdList()
{
    std::list<SVUUID> result;
    SVScript* script = GetArcwayScript();
    if (!HasLoadedScript())
        return result;
    const SVNotificationScope quiet(SVNotificationCenter::GetInstance(), true);
    // The ids are gathered before anything changes, because making and removing cards alters the
    // map.
    std::vector<SVUUID> existing;
    for (const auto& [type, entry] : GetItemMap())
        if (type == SVItemType::Scene)
            existing.push_back(entry.id);
    std::size_t cursor = 0;
    const auto emit = [&](int index) {
        const std::shared_ptr<SVListItem> item = ReuseOrMakeScriptLaneItem(existing, cursor, SVItemType::Scene);
        if (!item)
            return;
        // The index is written both to the list item, where the layout and navigation read it, and
        // to the card. The two must agree.
        if (SVAttributeValue<int>* held = item->FindAttribute(a::SceneIndex))
            held->value = index;
        if (const std::shared_ptr<SVItem> shown = item->GetOrCreateLinkedItem(GetID(), SVItemType::Scene, this))
            shown->SetScriptIndex(index);
        result.push_back(item->GetID());
    };
    for (int index = 0; index < script->GetSceneCount(); ++index)
        emit(index);
    // Cards left over after the last scene are removed: 5 cards for 3 scenes lose the last 2.
    for (std::size_t i = cursor; i < existing.size(); ++i)
        SVDisplayBoard::RemoveItem(existing[i]);
    return result;
}

// The script lane's next card: the next of the cards it already has, or a new one at the back.
std::shared_ptr<SVListItem> SVArcwayDisplayBoard::ReuseOrMakeScriptLaneItem(const std::vector<SVUUID>& existing,
                                                                           std::size_t& cursor, SVItemType type)
{
    // The cursor moves on even when the id no longer finds an item. The result is then null, and
    // callers skip that turn.
    if (cursor < existing.size())
        return FindListItem(existing[cursor++]);
    std::shared_ptr<SVListItem> item = CreateNewItem(type, -1).first;
    if (item)
        PushListItemToBack(item->GetID());
    return item;
}

std::list<SVUUID> SVArcwayDisplayBoard::GetScriptItemIDList()
{
    std::list<SVUUID> result;
    std::vector<SVUUID> existing;
    for (const auto& [type, entry] : GetItemMap())
        if (type == SVItemType::Outline)
            existing.push_back(entry.id);
    std::size_t cursor = 0;
    SVScript* script = GetArcwayScript();
    // Outline paragraphs show in the script lane only while the text shows hidden text.
    if (HasLoadedScript() && script->GetText()->ShouldDisplayHiddenText()) {
        const SVNotificationScope quiet(SVNotificationCenter::GetInstance(), true);
        SVSPText& text = *script->GetText();
        std::vector<int> starts;
        text.VisitElementParagraphs(SV::kForward, {0, text.GetTextSize()},
                                    [&starts](const SVGenericRange<int>& paragraph, SVElement::ClassType type,
                                              const SVElement& element) {
                                        // Outline paragraphs of level 1 and below get no card in
                                        // the lane.
                                        if (type == SVElement::kOutline && element.GetOutlineLevel() > 1)
                                            starts.push_back(paragraph.start);
                                        return kVisitorContinue;
                                    });
        // All starts are measured in one call, and pages[i] belongs to starts[i].
        const std::vector<double> pages = PagePositionsOf(starts);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const std::shared_ptr<SVListItem> item = ReuseOrMakeScriptLaneItem(existing, cursor, SVItemType::Outline);
            if (!item)
                continue;
            // For outline cards the index is the paragraph's text offset.
            if (SVAttributeValue<int>* held = item->FindAttribute(a::SceneIndex))
                held->value = starts[i];
            // The page is stored next to the offset, so the card's place in pages can be read
            // without measuring the text again.
            if (SVAttributeValue<double>* page = item->FindAttribute(a::Page))
                page->value = pages[i];
            if (const std::shared_ptr<SVItem> shown = item->GetOrCreateLinkedItem(GetID(), SVItemType::Outline, this))
                shown->SetScriptIndex(starts[i]);
            result.push_back(item->GetID());
        }
    }
    // When hidden text is off the cursor is still 0, so this loop removes every outline card;
    // otherwise it removes only the surplus.
    for (std::size_t i = cursor; i < existing.size(); ++i)
        SVDisplayBoard::RemoveItem(existing[i]);
    return result;
}

SVGenericRect<int> SVArcwayDisplayBoard::GetDefaultItemRect(SVItemType type, double eighths) const
{
    const int x = EighthsToX(eighths);
    if (type == SVItemType::Beat) {
        // A new beat is one eighth wide, so its width follows the zoom and the number of pages.
        // The check for an empty axis avoids a division by zero.
        const int width = mEighths.empty() ? 0 : static_cast<int>(std::lround(static_cast<double>(GetZoomedBaseWidth()) / mEighths.size()));
        return {x, mBeatItemTop, width, mBeatItemHeight};
    }
    if (type == SVItemType::StructurePoint)
        return {x - mStructurePointWidth / 2, mStructurePointTop, mStructurePointWidth, mStructurePointHeight};
    return {};
}

bool SVArcwayDisplayBoard::FreezeSceneLocations(bool freeze)
{
    const bool before = mSceneLocationsFrozen;
    mSceneLocationsFrozen = freeze;
    // Lowering the flag lets the next UpdateSceneLocations run once even when frozen. The earlier
    // state is returned so that a caller can put it back afterwards.
    mSceneLocationsDone = false;
    return before;
}
