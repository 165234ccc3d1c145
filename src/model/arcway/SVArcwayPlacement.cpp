// Where beats, structure points and the caret's marker sit on the pages, and the goal hierarchies
// that move together.

#include "model/arcway/SVArcwayDisplayBoard.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/arcway/SVArcwayItemValues.h"
#include "model/arcway/items/SVOutlineEditorItem.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace a = sv::attributes;

using sv::arcwayitems::GoalOf;
using sv::arcwayitems::ItemStyleOf;
using sv::arcwayitems::LengthOf;

// False without an undo manager. Beat placement asks this so that undo and redo put a beat back
// without pushing its neighbours.
bool SVArcwayDisplayBoard::IsInUndoOrRedo() const
{
    const SVUndoMgr* manager = GetUndoMgr();
    return manager && manager->GetState() != SVUndoMgr::kIdle;
}

// Stops at the first eighth whose floored x lies beyond the point, so mNumberedEighths has to be
// ordered by x. With eighths at 0, 10.6 and 21, x = 10 gives index 1. An extra eighth is passed
// over in favour of the last regular one before it; left of everything the answer is 0.
int SVArcwayDisplayBoard::EighthsAtX(int x) const
{
    // One index space with EighthsToX: the index among the numbered eighths.
    int result = 0;
    for (std::size_t i = 0; i < mNumberedEighths.size(); ++i) {
        const PageEighth& eighth = mNumberedEighths[i];
        if (std::floor(eighth.x) > x)
            break;
        if (!eighth.extra)
            result = static_cast<int>(i);
    }
    return result;
}

int SVArcwayDisplayBoard::EighthsToX(double eighths) const
{
    // The negated comparison turns away NaN along with negative values.
    if (!(eighths >= 0.0))
        return -1;
    const double index = std::floor(eighths);
    // The bound is checked while the index is still a double, so a value too large for size_t is
    // not cast. Fractions fall back to their eighth: 2.9 uses index 2.
    if (index < static_cast<double>(mNumberedEighths.size()))
        return static_cast<int>(std::floor(mNumberedEighths[static_cast<std::size_t>(index)].x));
    return GetZoomedBaseWidth();
}

SVArcwayDisplayBoard::LaneInfo* SVArcwayDisplayBoard::LaneOfItem(const SVItem& item)
{
    const auto* card = dynamic_cast<const SVOutlineEditorItem*>(&item);
    if (!card || card->GetLaneID().is_nil())
        return nullptr;
    return FindLane(card->GetLaneID());
}

// Puts the item linked to this board where its list item's data says: structure points centred on
// their goal, beats in the lane of their style through PlaceBeatInLane. Script locations get their
// present rectangle set again, and other types are left alone.
void SVArcwayDisplayBoard::InitBeatLocation(const std::shared_ptr<SVListItem>& listItem, bool shiftOthers)
{
    if (!listItem)
        return;
    const std::shared_ptr<SVItem> item = listItem->FindLinkedItem(GetID());
    if (!item || !HasItem(listItem->GetID()))
        return;
    const bool shift = shiftOthers && !IsInUndoOrRedo();
    switch (item->GetItemType()) {
    case SVItemType::ScriptLocation: SetItemRect(*item, item->GetRect(), true); return;
    case SVItemType::StructurePoint: {
        const int x = EighthsToX(kEighthsPerPage * GoalOf(*listItem));
        const int width = mStructurePointWidth;
        SetItemRect(*item, {x - width / 2, mStructurePointTop, width, mStructurePointHeight}, true);
        return;
    }
    case SVItemType::Beat: break;
    default: return;
    }
    SVScript* script = GetArcwayScript();
    if (!script)
        return;
    const int style = ItemStyleOf(*listItem);
    const SVElement* element = script->GetElementList().FindElement(SVStyleSheetID(style));
    // A style without an element falls back to the level 2 outline element. The style is stored
    // before the call repeats, because the repeat reads it afresh; the comparison ends the retry
    // when the beat already has the fallback style.
    if (!element) {
        const SVElement* outline = GetOutlineElementForLevel(2);
        const int outlineStyle = outline && outline->GetParagraphSpec()
                                     ? outline->GetParagraphSpec()->GetStyleSheetID().GetParagraphStyleID()
                                     : style;
        if (outline && outlineStyle != style) {
            if (SVAttributeValue<int>* held = listItem->FindAttribute(a::StyleID))
                held->value = outlineStyle;
            InitBeatLocation(listItem, shift);
        }
        return;
    }
    LaneInfo* lane = FindLane(SVUUID::Nil(), &style);
    if (!lane)
        return;
    PlaceBeatInLane(*item, *listItem, *lane, shift);
}

// Outside goal mode the beat spans its Page and PageEnd attributes and the occupancy stays
// untouched. In goal mode it spans its goal and length, is recorded in occupiedRanges and, with
// shift set, pushes the beats it runs into. Goals count pages from 0 and occupied ranges from 1,
// hence the + 1.0 and - 1.0 here and in the methods below.
void SVArcwayDisplayBoard::PlaceBeatInLane(SVItem& item, SVListItem& listItem, LaneInfo& lane, bool shift)
{
    if (auto* card = dynamic_cast<SVOutlineEditorItem*>(&item); card && card->GetLaneID() != lane.id)
        card->SetLaneID(lane.id);
    if (!IsGoalMode(kGoalMode)) {
        const SVAttributeValue<double>* page = listItem.FindAttribute(a::Page);
        const SVAttributeValue<double>* pageEnd = listItem.FindAttribute(a::PageEnd);
        const int x1 = EighthsToX(kEighthsPerPage * (page ? page->GetValue() : 0.0));
        const int x2 = EighthsToX(kEighthsPerPage * (pageEnd ? pageEnd->GetValue() : 0.0));
        SetItemRect(item, {x1, lane.rect.y, x2 - x1, lane.rect.height - 1}, true);
        return;
    }
    const double start = GoalOf(listItem);
    // A beat takes up at least an eighth of a page: goal 2 with length 0 ends at 2.125, so its
    // range is not empty and overlaps can be found.
    const double end = start + std::max(0.125, LengthOf(listItem));
    const int x1 = EighthsToX(kEighthsPerPage * start);
    const int x2 = EighthsToX(kEighthsPerPage * end);
    const SVUUID id = listItem.GetID();
    // The old entry has to go first, or the loop below would find the beat in its own way.
    RemoveFromLaneOccupancy(id, &lane);
    const SVUUID laneID = lane.id;
    // The beat takes its place however the pushing below ends.
    struct Place {
        SVArcwayDisplayBoard& board;
        SVItem& item;
        SVUUID id;
        SVUUID laneID;
        double start;
        double end;
        SVGenericRect<int> rect;
        // Runs on every return below, after the pushed beats have moved. The lane is looked up
        // again by id; if it is gone, only the rectangle is set.
        ~Place()
        {
            if (LaneInfo* lane = board.FindLane(laneID)) {
                LaneInfo::Occupant entry{{start + 1.0, end + 1.0, false}, std::weak_ptr<SVItem>()};
                if (const std::shared_ptr<SVItem> shared = board.FindItem(id))
                    entry.item = shared;
                lane->occupiedRanges[{start + 1.0, id}] = std::move(entry);
            }
            board.SetItemRect(item, rect, true);
        }
    } place{*this, item, id, laneID, start, end, {x1, lane.rect.y, x2 - x1, lane.rect.height - 1}};
    if (!shift || IsInUndoOrRedo())
        return;
    SVGenericRange<double> grown{start + 1.0, end + 1.0, false};
    struct Push {
        SVUUID id;
        double goalEighths;
        double lengthEighths;
    };
    // Pushes are only collected at first, since carrying them out changes the occupiedRanges the
    // loop is walking.
    std::vector<Push> pushes;
    for (const auto& [key, entry] : lane.occupiedRanges) {
        if (!(entry.range.start < grown.end && entry.range.end > grown.start))
            continue;
        const std::shared_ptr<SVItem> other = entry.item.lock();
        if (!other || !FindListItem(key.second))
            break;
        const double before = grown.end;
        // The beat in the way is moved to where the grown range ends. A beat placed at [3, 4)
        // pushes one at [3.5, 4.5) by 4 - 3.5 = 0.5, giving it the goal 4 - 1 = 3. Its new range
        // joins grown, so that it can push the next beat in turn.
        const double d = before - entry.range.start;
        GrowGoalRange(grown, {entry.range.start + d, entry.range.end + d, false});
        const std::shared_ptr<SVListItem> pushed = FindListItem(key.second);
        pushes.push_back({key.second, std::round(kEighthsPerPage * (before - 1.0)), kEighthsPerPage * LengthOf(*pushed)});
    }
    const int styleID = lane.styleID;
    // The last beat pushed moves first, leaving its room before the one behind it arrives. Passing
    // false below keeps a pushed beat from pushing again.
    for (auto push = pushes.rbegin(); push != pushes.rend(); ++push) {
        UpdateBeatPageGoal(push->id, &push->lengthEighths, &styleID, push->goalEighths);
        InitBeatLocation(FindListItem(push->id), false);
    }
}

// Visits the item, then the beats under it in the following lanes of lower level. A beat belongs
// when its start lies in a range collected so far; its end does not matter. Under a parent at [3,
// 5), a beat at [4.5, 6.5) belongs and its own range then takes in one starting at 6, but not one
// at 7. The visitor must not change the lanes or their occupancy, which are being walked.
void SVArcwayDisplayBoard::VisitHierarchy(SVItem& item, const HierarchyVisit& visit)
{
    SVListItem* listItem = item.GetListItem();
    if (!visit || !listItem)
        return;
    LaneInfo* start = LaneOfItem(item);
    if (!start)
        return;
    // The key is rebuilt from the current goal, so after a goal change the beat has to be placed
    // again before its hierarchy can be found.
    const auto own = start->occupiedRanges.find({GoalOf(*listItem) + 1.0, listItem->GetID()});
    if (own == start->occupiedRanges.end())
        return;
    std::map<int, std::vector<SVGenericRange<double>>> collected;
    collected[start->level].push_back(own->second.range);
    visit(item, *start);
    auto lane = std::find_if(mLanes.begin(), mLanes.end(), [start](const LaneInfo& l) { return &l == start; });
    int previous = start->level;
    for (++lane; lane != mLanes.end() && lane->isScriptLane == start->isScriptLane && lane->level < start->level; ++lane) {
        // A lane that is not lower than the one before starts a new branch, so ranges of its level
        // and below are dropped. With levels 4, 3, 2, 3 the second 3 is matched against 4 alone.
        if (lane->level >= previous)
            collected.erase(collected.begin(), collected.upper_bound(lane->level));
        for (const auto& [key, entry] : lane->occupiedRanges) {
            bool matched = false;
            for (const auto& [level, ranges] : collected) {
                for (const SVGenericRange<double>& range : ranges) {
                    if (key.first >= range.start && key.first < range.end) {
                        matched = true;
                        break;
                    }
                }
                if (matched)
                    break;
            }
            if (!matched)
                continue;
            if (const std::shared_ptr<SVItem> member = entry.item.lock()) {
                collected[lane->level].push_back(entry.range);
                visit(*member, *lane);
            }
        }
        previous = lane->level;
    }
}

// Joins the ranges of all members, computed from their goals and not from the occupancy. The range
// stays empty when VisitHierarchy finds no entry for the item.
SVGenericRange<double> SVArcwayDisplayBoard::GetHierachyGoalRange(SVItem& item, const HierarchyVisit& visit)
{
    SVGenericRange<double> range = EmptyGoalRange();
    VisitHierarchy(item, [&range, &visit](SVItem& member, const LaneInfo& lane) {
        if (SVListItem* listItem = member.GetListItem()) {
            const double s = GoalOf(*listItem) + 1.0;
            GrowGoalRange(range, {s, s + std::max(0.125, LengthOf(*listItem)), false});
        }
        if (visit)
            visit(member, lane);
    });
    return range;
}

// Collects the hierarchies rooted in the first lane or the lower lanes after it. Lanes are taken
// from the top, and a beat already met as a member is not taken as a root again.
SVArcwayDisplayBoard::HierarchyRanges SVArcwayDisplayBoard::GetHierarchyRanges(Lanes::iterator first, HierarchyKeep&& keep)
{
    HierarchyRanges result;
    if (first == mLanes.end())
        return result;
    std::set<SVUUID> visited;
    const int topLevel = first->level;
    for (auto lane = first; lane != mLanes.end() && (lane == first || lane->level < topLevel); ++lane) {
        for (const auto& [key, entry] : lane->occupiedRanges) {
            const std::shared_ptr<SVItem> item = entry.item.lock();
            if (!item || visited.contains(key.second))
                continue;
            std::set<int> levels;
            const SVGenericRange<double> range = GetHierachyGoalRange(*item, [&visited, &levels](SVItem& member, const LaneInfo& in) {
                visited.insert(member.GetID());
                levels.insert(in.level);
            });
            visited.insert(key.second);
            if (IsEmptyGoalRange(range))
                continue;
            HierarchyEntry found{range, item, lane->level, static_cast<unsigned long>(levels.size())};
            // Root and members are marked as visited before keep is asked, so a hierarchy it turns
            // down does not come back in pieces from the lower lanes.
            if (!keep || keep(*item, found))
                result.emplace(range.start, std::move(found));
        }
    }
    return result;
}

// Works out the new starts but moves nothing; the moves come back as actions. Running them at once
// would change the occupancy VisitHierarchy is walking.
SVArcwayDisplayBoard::ShiftQueue SVArcwayDisplayBoard::PrepareHierarchyShift(SVItem& item, double pages)
{
    ShiftQueue queue;
    SVScript* script = GetArcwayScript();
    VisitHierarchy(item, [this, &queue, pages, script](SVItem& member, const LaneInfo&) {
        SVListItem* listItem = member.GetListItem();
        if (!listItem || !script)
            return;
        const double newStart = GoalOf(*listItem) + 1.0 + pages;
        const SVUUID id = listItem->GetID();
        // The action finds the beat again by id when it runs and answers the id even if the beat
        // is gone. It holds a plain pointer to this board, so the queue must not outlive it.
        queue.push_back([this, id, newStart]() {
            const std::shared_ptr<SVListItem> beat = FindListItem(id);
            if (!beat)
                return id;
            const double goalEighths = std::round(kEighthsPerPage * (newStart - 1.0));
            const double lengthEighths = kEighthsPerPage * LengthOf(*beat);
            const int styleID = ItemStyleOf(*beat);
            UpdateBeatPageGoal(id, &lengthEighths, &styleID, goalEighths);
            InitBeatLocation(beat, false);
            return id;
        });
    });
    return queue;
}

// Moves the item's hierarchy and pushes those it lands on. Everything is measured on the old
// positions first; only the last loop moves beats, and the ids come back in the order moved.
std::list<SVUUID> SVArcwayDisplayBoard::ShiftHierarchies(SVItem& item, double pages)
{
    std::list<SVUUID> moved;
    LaneInfo* lane = LaneOfItem(item);
    if (!lane)
        return moved;
    std::set<SVUUID> dragged;
    const SVGenericRange<double> r0 =
        GetHierachyGoalRange(item, [&dragged](SVItem& member, const LaneInfo&) { dragged.insert(member.GetID()); });
    const auto first = std::find_if(mLanes.begin(), mLanes.end(), [lane](const LaneInfo& l) { return &l == lane; });
    // Only hierarchies clear of the dragged one before the move can be pushed; those that already
    // overlapped it stay put.
    const HierarchyRanges ranges = GetHierarchyRanges(first, [&dragged, r0](const SVItem& root, const HierarchyEntry& entry) {
        return !dragged.contains(root.GetID()) && (entry.range.start >= r0.end || entry.range.end <= r0.start);
    });
    std::vector<ShiftQueue> queues;
    queues.push_back(PrepareHierarchyShift(item, pages));
    MovedRanges movedRanges{{{r0.start + pages, r0.end + pages, r0.flag}, lane->level}};
    PushOverlappingHierarchies(movedRanges, ranges,
                               [this, &queues, &movedRanges](SVItem& root, const SVGenericRange<double>& m,
                                                             const SVGenericRange<double>& r, int level) {
                                   // The ranges overlap, so d is positive and pushes go to later
                                   // pages whichever way the drag went. Landing on [5, 7), the
                                   // item pushes [6, 8) by 1 to [7, 9), which then pushes [8.5,
                                   // 9.5) by 0.5.
                                   const double d = m.end - r.start;
                                   queues.push_back(PrepareHierarchyShift(root, d));
                                   movedRanges.push_back({{r.start + d, r.end + d, r.flag}, level});
                               });
    // Runs backwards, so the last hierarchy pushed makes room first and the dragged one moves
    // last.
    for (auto queue = queues.rbegin(); queue != queues.rend(); ++queue)
        for (const ShiftAction& action : *queue)
            moved.push_back(action());
    return moved;
}

// Tests each hierarchy against the moved ranges, newest first, and pushes it at most once. The
// visitor appends to moved, which is how one push leads to the next.
void SVArcwayDisplayBoard::PushOverlappingHierarchies(MovedRanges& moved, const HierarchyRanges& ranges,
                                                      const PushVisit& push)
{
    if (!push)
        return;
    for (const auto& [start, entry] : ranges) {
        const std::shared_ptr<SVItem> root = entry.root.lock();
        if (!root)
            continue;
        for (auto record = moved.rbegin(); record != moved.rend(); ++record) {
            // A hierarchy on a single level does not give way to a moved range of a lower level: a
            // lone level 3 beat stays put for a level 2 one, but not if it has members in lower
            // lanes.
            if (entry.levels == 1 && record->level < entry.level)
                continue;
            if (record->range.end > entry.range.start && entry.range.end > record->range.start) {
                // Copied because the visitor's append may reallocate moved; for the same reason
                // the loop has to end right after the push.
                const SVGenericRange<double> against = record->range;
                push(*root, against, entry.range, entry.level);
                break;
            }
        }
    }
}

// Settles one overlap per call, since the shift changes the occupancy being walked. With
// neighbours at [1, 3) and [2.5, 4), the later one's hierarchy moves by 3 - 2.5 = 0.5 pages.
void SVArcwayDisplayBoard::ResolveFirstOverlap()
{
    for (LaneInfo& lane : mLanes) {
        const LaneInfo::Occupant* earlier = nullptr;
        for (const auto& [key, entry] : lane.occupiedRanges) {
            if (earlier && entry.range.end > earlier->range.start && earlier->range.end > entry.range.start) {
                if (const std::shared_ptr<SVItem> later = entry.item.lock())
                    ShiftHierarchies(*later, earlier->range.end - entry.range.start);
                return;
            }
            earlier = &entry;
        }
    }
}

// Drops the selected beats and structure points at the snapped mouse point. With sameLane their
// hierarchies move along; otherwise each moves without its members and takes the style of the lane
// under the point, and nothing moves over the script lane or outside the lanes.
std::list<SVUUID> SVArcwayDisplayBoard::DropBeats(bool sameLane)
{
    std::list<SVUUID> moved;
    SVScript* script = GetArcwayScript();
    if (!script)
        return moved;
    const SVUndoRecordingScope step(this, kUndoPlaceOnPages);
    const IDs selected = GetSelectedItemIDs(true);
    // While a move runs the point sits on an eighth at the top of the outline lane under it.
    const SVGenericPoint<int> point = SnapPoint(GetLastMousePoint());
    const double eighths = XToEighths(point.x);
    const LaneInfo* lane = FindLaneAt(point);
    const double extentBefore = GetPageExtent();
    {
        // The enclosing block ends this scope before the messages at the end are posted.
        const SVNotificationScope quiet(SVNotificationCenter::GetInstance(), true);
        for (const SVUUID& id : selected) {
            const std::shared_ptr<SVListItem> listItem = FindListItem(id);
            const std::shared_ptr<SVItem> item = FindItem(id);
            if (!listItem || !item)
                continue;
            if (listItem->GetType() != SVListItemType::Beat && listItem->GetType() != SVListItemType::StructurePoint)
                continue;
            if (eighths < 0.0)
                continue;
            // The distance from the item's own goal to the point: dropped at page 2.5, a goal of
            // 1.5 shifts by 1.
            const double pages = eighths / kEighthsPerPage - GoalOf(*listItem);
            if (sameLane) {
                moved.splice(moved.end(), ShiftHierarchies(*item, pages));
            } else if (lane && !lane->isScriptLane) {
                const double lengthEighths = kEighthsPerPage * LengthOf(*listItem);
                const int styleID = lane->styleID;
                UpdateBeatPageGoal(id, &lengthEighths, &styleID, eighths);
                InitBeatLocation(listItem, true);
                moved.push_back(id);
            }
        }
        // Done once after the loop, and only if the drop changed how far the pages reach.
        if (GetPageExtent() != extentBefore)
            CalculatePages(-1);
        SetZOrder(GetItemIDs());
    }
    std::vector<SVUUID> ids(moved.begin(), moved.end());
    script->PostBeatStatus(SVBeatAddedMessage(ids));
    PostAddItemMessage(ids);
    return moved;
}

// Entries come in order of their start, so the last one at or before the page is the candidate.
// For page 4.2 and beats starting at 3 and 5 it is the one at 3; if its hierarchy ends at 4, the
// answer is the empty range {4.2, 4.2}.
SVGenericRange<double> SVArcwayDisplayBoard::GetHierarchyRangeAt(const LaneInfo& lane, double page)
{
    const LaneInfo::Occupant* found = nullptr;
    for (const auto& [key, entry] : lane.occupiedRanges) {
        if (key.first > page)
            break;
        found = &entry;
    }
    if (found)
        if (const std::shared_ptr<SVItem> item = found->item.lock()) {
            const SVGenericRange<double> range = GetHierachyGoalRange(*item, {});
            if (page >= range.start && page < range.end)
                return range;
        }
    return {page, page, false};
}

SVGenericRange<double> SVArcwayDisplayBoard::GetHierarchyRangeAtPoint(const SVGenericPoint<int>& point)
{
    const LaneInfo* lane = FindLaneAt(point);
    if (!lane)
        return EmptyGoalRange();
    // The + 1.0 turns the position into a page counted from 1, as the occupancy keys are.
    return GetHierarchyRangeAt(*lane, XToEighths(point.x) / kEighthsPerPage + 1.0);
}
