// Moving and resizing beats on the Arcway: the drag modes, the stamps that show what a drop
// would move, the resized goal, the snapping to eighths and lanes, and the end of a move.

#include "model/arcway/SVArcwayDisplayBoard.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/events/SVEvent.h"
#include "core/services/tokens/SVSubscriberDelegateToken.h"
#include "model/arcway/SVArcwayDragState.h"
#include "model/arcway/SVArcwayItemValues.h"
#include "model/arcway/items/SVArcwayBeatItem.h"
#include "model/arcway/items/SVOutlineEditorItem.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/base/SVBoardTokens.h"
#include "model/script/SVScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

using sv::arcwayitems::GoalOf;
using sv::arcwayitems::Holds;
using sv::arcwayitems::ItemStyleOf;
using sv::arcwayitems::LengthOf;

namespace {

// The goal a resize drag keeps open until the release: item, page goal and goal length in
// eighths, style id.
using ResizeToken = SVSubscriberDelegateToken<SVDisplayBoard, SVUUID, double, double, int>;
// MouseDrag creates the resize token under this name and ResizeSelectedItem recognises it by the
// same name. If the two differed, the drag would go on while the token kept its first goal and
// length.
constexpr char kPageGoalToken[] = "SetListItemPageGoal";

// Built on first use, so it does not depend on the order in which static objects are set up.
const SVKey& DragSpaceKey()
{
    static const SVKey space = SVKey::FromText(" ");
    return space;
}

// The event of a step that came without one (a drag back over the view from outside it): the
// modifiers held now.
SVMouseEvent DragEventFromKeys(const SVGenericPoint<int>& point)
{
    // The holder may be empty. No modifier then counts as held, and the step is judged as a drag
    // without Option.
    const SVModifierKeys::Holder& keys = SVModifierKeys::GetInstance();
    const SVModifierFlags held = keys ? keys->GetCurrentModifiers() : SVModifierFlags{};
    return SVMouseEvent(held.command, held.option, held.shift, 0, SVMouseEvent::kLeftButton, point, 0);
}

} // namespace

// Steps count up from 0, so -1 can't be taken for the count of a running drag.
int SVArcwayDisplayBoard::GetDragTick() const { return mDragState ? mDragState->tick : -1; }

// Builds a fresh drag state for moving and resizing and drops it for any other mode, even when the
// mode is set again to what it was. The anchor comes from the front of the selection, so the
// selection must be in place first. With nothing selected the state stays, with a nil anchor.
void SVArcwayDisplayBoard::SetDragMode(SVDragMode mode)
{
    SVDisplayBoard::SetDragMode(mode);
    // Cleared on every change of mode, so EndMoveItems has to raise the flag after its own call
    // here, not before.
    mMoveEnded = false;
    std::unique_ptr<DragState> made;
    if (mode == kDragMoving || mode == kDragResizing)
        made = std::make_unique<DragState>();
    // The old state's deferred steps run as it goes.
    std::swap(mDragState, made);
    // Destroyed only after the swap: its deferred steps call back into the board, which by then
    // holds the new state or none.
    made.reset();
    if (!mDragState)
        return;
    const IDs& selected = GetSelectedItemIDs(true);
    if (selected.empty())
        return;
    const std::shared_ptr<SVListItem> listItem = FindListItem(selected.front());
    const std::shared_ptr<SVItem> item = listItem ? listItem->FindLinkedItem(GetID()) : nullptr;
    if (!item)
        return;
    DragState& state = *mDragState;
    if (mode == kDragMoving) {
        VisitHierarchy(*item, [&state](SVItem& member, const LaneInfo&) {
            // The first member visited becomes the anchor, so a drag begun on one item of a
            // hierarchy may be anchored on another.
            if (state.anchorId.is_nil())
                state.anchorId = member.GetID();
            state.hierarchyIds.insert(member.GetID());
        });
        // A structure point sits in no lane and has no hierarchy: it is dragged alone.
        if (state.anchorId.is_nil() && item->GetItemType() == SVItemType::StructurePoint) {
            state.anchorId = item->GetID();
            state.hierarchyIds.insert(item->GetID());
        }
    } else {
        // A resize is anchored on the item it resizes.
        state.anchorId = item->GetID();
        state.hierarchyIds.insert(item->GetID());
    }
}

// The right edge wins when both bits are set, and a part with neither leaves no resize edge. The
// full part is kept as the boundary, which MouseDrag reads when the drag starts.
void SVArcwayDisplayBoard::SetHitPart(int part)
{
    SetBoundary(part);
    SetResizeEdges((part & kRightEdge) ? kRightEdge : (part & kLeftEdge) ? kLeftEdge : 0);
}

void SVArcwayDisplayBoard::MouseDragged(const SVMouseEvent& event, const SVGenericRect<int>& visible)
{
    // Lends the event to MoveStep, which reads its modifiers, for the length of the base call. The
    // destructor puts the earlier pointer back on every way out, exceptions included, so
    // mDragEvent never outlives the event it points to.
    struct Held {
        const SVMouseEvent*& slot;
        const SVMouseEvent* before;
        ~Held() { slot = before; }
    } held{mDragEvent, std::exchange(mDragEvent, &event)};
    SVDisplayBoard::MouseDragged(event, visible);
}

// The first step chooses the mode and sets the drag up, then runs on into the switch, so it
// already moves, resizes or pans. Later steps find a mode set and go straight to the switch.
void SVArcwayDisplayBoard::MouseDrag(const SVGenericPoint<int>& point, const SVGenericRect<int>& visible)
{
    // A default-constructed press point stands for no press, and the step is ignored.
    const SVGenericPoint<int> press = GetMouseDownPoint();
    if (press == SVGenericPoint<int>())
        return;
    if (GetDragMode() == kDragNone) {
        // Tested before any item is looked for, so with space held even a drag that starts on a
        // selected beat pans.
        if (GetCurrentKey().Equals(DragSpaceKey())) {
            SetDragMode(kDragPanning);
        } else {
            // The hit test uses the press, not the current point: a quick first step may already
            // have left the item.
            const std::shared_ptr<SVListItem> hit = FindItemAtPoint(press);
            const std::shared_ptr<SVItem> shown = hit ? hit->FindLinkedItem(GetID()) : nullptr;
            // The item must be selected because SetDragMode and ResizeSelectedItem work on the
            // selection, not on this hit.
            if (!shown || !shown->CanMove() || !shown->IsSelected())
                return;
            const int part = GetBoundary();
            if (part & (kRightEdge | kLeftEdge)) {
                SetResizeEdges((part & kRightEdge) ? kRightEdge : kLeftEdge);
                // Goal and length go in as eighths counted from 0: at eight to a page, a goal of
                // 2.5 pages and a length of 0.5 give 20 and 4.
                auto token = std::make_unique<ResizeToken>(this, kPageGoalToken, sv::boards::kPublished, hit->GetID(),
                                                           kEighthsPerPage * GoalOf(*hit),
                                                           kEighthsPerPage * LengthOf(*hit), ItemStyleOf(*hit));
                // Nothing has been changed yet, so a refused token leaves the mode at none and the
                // next step tries again.
                if (!token->TryAcquire())
                    return;
                SetPendingDragToken(std::move(token));
                SetDragMode(kDragResizing);
                // Recording starts before the switch below makes the first change to the beat.
                StartUndoRecording(this, kUndoPlaceOnPages);
            } else {
                SetDragMode(kDragMoving);
                StartUndoRecording(this, kUndoPlaceOnPages);
                // Has to follow SetDragMode, which creates the state and finds the anchor used
                // here.
                BeginMove(point);
            }
        }
    }
    switch (GetDragMode()) {
    case kDragMoving: MoveStep(point); break;
    case kDragResizing:
        SetViewRect(visible);
        ResizeSelectedItem(point);
        SetLastMousePoint(point);
        break;
    case kDragPanning:
        PanBy(point);
        SetLastMousePoint(point);
        break;
    default: break;
    }
}

// Takes down, once, where the anchor's hierarchy and its neighbours stand. Each later step
// measures against this starting layout. If no anchor is found the range stays empty, and MoveStep
// then stamps nothing.
void SVArcwayDisplayBoard::BeginMove(const SVGenericPoint<int>& point)
{
    if (!mDragState)
        return;
    DragState& state = *mDragState;
    const std::shared_ptr<SVItem> anchor = state.anchorId.is_nil() ? nullptr : FindItem(state.anchorId);
    if (!anchor)
        return;
    state.originX = anchor->GetRect().x;
    LaneInfo* own = LaneOfItem(*anchor);
    const LaneInfo* under = FindLaneAt(point);
    // The lane under the pointer comes first, unless it is a script lane or there is none; then
    // the anchor's own lane serves. If that is null too, the search below matches no lane and
    // yields the end iterator.
    const LaneInfo* from = under && !under->isScriptLane ? under : own;
    const auto first = std::find_if(mLanes.begin(), mLanes.end(), [from](const LaneInfo& lane) { return &lane == from; });
    const SVGenericRange<double> hierarchy = GetHierachyGoalRange(*anchor, {});
    const SVUUID anchorId = state.anchorId;
    // The callback does two jobs: it picks up the anchor's range and entry in passing, and it
    // answers false for a hierarchy that overlaps the anchor's own.
    state.otherHierarchies = GetHierarchyRanges(first, [&state, &hierarchy, &anchorId](const SVItem& root, const HierarchyEntry& entry) {
        if (root.GetID() == anchorId) {
            state.anchorRange = entry.range;
            state.anchorEntry = entry;
        }
        return !Overlap(entry.range, hierarchy);
    });
    // Taken from a lane the anchor's hierarchy does not start in: its range from its own lane.
    if (IsEmptyGoalRange(state.anchorRange) && own && !IsEmptyGoalRange(hierarchy)) {
        // A set, so that items on the same level count once: levels 1, 2 and 2 give 2.
        std::set<int> levels;
        GetHierachyGoalRange(*anchor, [&levels](SVItem&, const LaneInfo& lane) { levels.insert(lane.level); });
        state.anchorRange = hierarchy;
        state.anchorEntry = {hierarchy, anchor, own->level, static_cast<unsigned long>(levels.size())};
    }
}

// One step of a move: settle whether it stays in the lane, raise the count, run what the last step
// deferred, then stamp the beats a drop here would touch. Goals are not changed until
// EndMoveItems.
void SVArcwayDisplayBoard::MoveStep(const SVGenericPoint<int>& point)
{
    SetLastMousePoint(SnapPoint(point));
    if (!mDragState)
        return;
    // Called for its side effect: it refreshes sameLane, which decides the branch below. The
    // returned ids are not needed here.
    GetDraggedItemIDs(&point, mDragEvent ? *mDragEvent : DragEventFromKeys(point));
    DragState& state = *mDragState;
    // Raised before the deferred steps run. Beats stamped in the last step then no longer match
    // the count, so a redraw made there leaves out the shade and queues no further step.
    const int tick = ++state.tick;
    state.RunPendingActions();
    if (IsEmptyGoalRange(state.anchorRange))
        return;
    const SVGenericPoint<int> press = GetMouseDownPoint();
    // Follows the anchor's left edge, not the pointer: an edge at 200, pressed at 230 and dragged
    // to 270, is snapped from 240.
    const SVGenericPoint<int> snapped = SnapPoint({state.originX + point.x - press.x, point.y});
    // Eighths count from 0 and pages from 1: at eight to a page, 20 eighths is page 3.5.
    const double page = EighthsAtX(snapped.x) / static_cast<double>(kEighthsPerPage) + 1.0;
    const double d = page - state.anchorRange.start;
    const SVGenericRange<double> moved{state.anchorRange.start + d, state.anchorRange.end + d, state.anchorRange.flag};
    // In its own lane the hierarchy is stamped together with those it would push along. In another
    // lane, or with Option held, only the beats under the moved range are stamped.
    if (state.sameLane) {
        if (const std::shared_ptr<SVItem> anchor = state.anchorEntry.root.lock())
            StampHierarchy(*anchor, tick);
        MovedRanges records{{moved, state.anchorEntry.level}};
        PushOverlappingHierarchies(records, state.otherHierarchies,
                                   [this, tick](SVItem& root, const SVGenericRange<double>&, const SVGenericRange<double>&, int) {
                                       StampHierarchy(root, tick);
                                   });
    } else if (const LaneInfo* lane = FindLaneAt(snapped)) {
        StampOverlapping(*lane, moved, tick);
    }
}

void SVArcwayDisplayBoard::StampItem(SVItem& item, int tick)
{
    // Only beats carry a stamp. One that already has this step's count is left alone, so a beat
    // reached by several paths is redrawn once per step.
    auto* beat = dynamic_cast<SVArcwayBeatItem*>(&item);
    if (!beat || beat->GetDragTickCount() == tick)
        return;
    beat->SetDragTickCount(tick);
    const SVUUID id = item.GetID();
    ForEachDelegate([this, &id](SVDisplayBoardDelegate& delegate) { delegate.RedisplayItemFrame(*this, id); });
}

void SVArcwayDisplayBoard::StampHierarchy(SVItem& item, int tick)
{
    VisitHierarchy(item, [this, tick](SVItem& member, const LaneInfo&) { StampItem(member, tick); });
}

// Relies on the ranges being ordered by start, so the overlapping ones are taken as one run. For
// 3.0 to 4.0, an entry at 1.0 to 2.0 is skipped, 2.5 to 3.5 and 3.5 to 4.5 are stamped, and 5.0 to
// 6.0 ends the loop.
void SVArcwayDisplayBoard::StampOverlapping(const LaneInfo& lane, const SVGenericRange<double>& range, int tick)
{
    bool inRun = false;
    for (const auto& [key, entry] : lane.occupiedRanges) {
        if (!Overlap(entry.range, range)) {
            if (inRun || entry.range.start >= range.end)
                break;
            continue;
        }
        inRun = true;
        if (const std::shared_ptr<SVItem> item = entry.item.lock())
            StampItem(*item, tick);
    }
}

// Returns the ids a drop would move and, on the way, updates sameLane. If the anchor is no outline
// card or no lane lies under the point, it returns nothing and leaves sameLane as it was.
SVDisplayBoard::IDs SVArcwayDisplayBoard::GetDraggedItemIDs(const SVGenericPoint<int>* point, const SVMouseEvent& event)
{
    if (!mDragState || mDragState->anchorId.is_nil())
        return {};
    DragState& state = *mDragState;
    const std::shared_ptr<SVItem> anchor = FindItem(state.anchorId);
    const auto* card = dynamic_cast<const SVOutlineEditorItem*>(anchor.get());
    if (!card)
        return {};
    const SVGenericRect<int>& rect = anchor->GetRect();
    // Without a point, the middle of the anchor decides the lane.
    const SVGenericPoint<int> at = point ? *point : SVGenericPoint<int>{rect.x + rect.width / 2, rect.y + rect.height / 2};
    const LaneInfo* lane = FindLaneAt(at);
    if (!lane)
        return {};
    // Option is Alt; Shift with Alt counts the same, for window managers that keep Alt-drags.
    state.sameLane = lane->id == card->GetLaneID() && !event.IsOptionDown();
    // The list is kept between steps and its size tells which case it was built for: one id is the
    // anchor alone, two or more the hierarchy. It is rebuilt when the case changes, with the
    // anchor in front.
    if (!state.sameLane) {
        if (state.draggedIds.size() != 1)
            state.draggedIds = {state.anchorId};
    } else if (state.draggedIds.size() < 2) {
        state.draggedIds = {state.anchorId};
        for (const SVUUID& id : state.hierarchyIds)
            if (id != state.anchorId)
                state.draggedIds.push_back(id);
    }
    return state.draggedIds;
}

// A move snaps to the nearest whole eighth and to the top of a lane; a resize does so after its
// edge is clamped. In any other mode, or with nothing selected, y is kept and x is not rounded to
// an eighth here.
SVGenericPoint<int> SVArcwayDisplayBoard::SnapPoint(const SVGenericPoint<int>& point)
{
    const double eighths = XToEighths(point.x);
    const SVGenericPoint<int> plain{EighthsToX(eighths), point.y};
    if (GetSelectedItemIDs(true).empty())
        return plain;
    if (GetDragMode() == kDragMoving) {
        const LaneInfo* lastOutline = nullptr;
        for (const LaneInfo& lane : mLanes) {
            if (lane.isScriptLane)
                continue;
            // Both borders count as inside, so a y shared by two lanes goes to the one listed
            // first. A y in no outline lane falls through to the last of them.
            if (point.y >= lane.rect.y && point.y <= lane.rect.Bottom())
                return {EighthsToX(std::round(eighths)), lane.rect.y};
            lastOutline = &lane;
        }
        return {EighthsToX(std::round(eighths)), lastOutline ? lastOutline->rect.y : point.y};
    }
    if (GetDragMode() == kDragResizing && mDragState) {
        const std::shared_ptr<SVItem> anchor = mDragState->anchorId.is_nil() ? nullptr : FindItem(mDragState->anchorId);
        const LaneInfo* lane = anchor ? LaneOfItem(*anchor) : nullptr;
        if (lane && !lane->isScriptLane) {
            // Clamped as a page number counted from 1, then turned back to eighths and rounded.
            const double page = ClampResizeEdge(*lane, eighths / kEighthsPerPage + 1.0);
            return {EighthsToX(std::round(kEighthsPerPage * (page - 1.0))), lane->rect.y};
        }
    }
    return plain;
}

// Takes and returns a page counted from 1. The right edge is held only by the beat's own start;
// the left edge also by the hierarchy before it.
double SVArcwayDisplayBoard::ClampResizeEdge(const LaneInfo& lane, double page)
{
    if (IsInUndoOrRedo() || lane.occupiedRanges.empty() || GetDragMode() != kDragResizing || !mDragState)
        return page;
    const SVUUID anchorId = mDragState->anchorId;
    const std::shared_ptr<SVListItem> anchor = anchorId.is_nil() ? nullptr : FindListItem(anchorId);
    if (!anchor)
        return page;
    const double s = GoalOf(*anchor) + 1.0;
    const double eighth = 1.0 / kEighthsPerPage;
    // With eight eighths to a page, a beat starting at 3.0 can't end before 3.125.
    if (GetResizeEdges() & kRightEdge)
        return std::max(page, s + eighth);
    if (!(GetResizeEdges() & kLeftEdge))
        return page;
    // A beat from 3.0 to 4.0 can't start after 3.875, so at least one eighth remains.
    const double end = s + LengthOf(*anchor) - eighth;
    if (page > end)
        return end;
    double before = 0.0;
    const auto own = lane.occupiedRanges.find({s, anchorId});
    // The first entry has no predecessor, so std::prev must not be reached for it. The limit then
    // stays 0.0, which lies below the first page.
    if (own != lane.occupiedRanges.end() && own != lane.occupiedRanges.begin())
        before = GetHierarchyRangeAt(lane, std::prev(own)->first.first).end;
    return std::max(page, before);
}

void SVArcwayDisplayBoard::ResizeSelectedItem(const SVGenericPoint<int>& point)
{
    const IDs& selected = GetSelectedItemIDs(true);
    if (selected.empty())
        return;
    const SVUUID id = selected.front();
    const std::shared_ptr<SVItem> item = HasItem(id) ? FindItem(id) : nullptr;
    const std::shared_ptr<SVListItem> listItem = FindListItem(id);
    if (!item || !listItem || listItem->GetType() != SVListItemType::Beat)
        return;
    int left = item->GetRect().x;
    int width = item->GetRect().width;
    const SVGenericPoint<int> snapped = SnapPoint(point);
    if (GetResizeEdges() & kRightEdge) {
        width = snapped.x - left;
    } else if (GetResizeEdges() & kLeftEdge) {
        // Keeps the right edge in place: from left 100 and width 80, a snap to 120 gives width 60
        // and left 120. The width is worked out first because it needs the old left.
        width += left - snapped.x;
        left = snapped.x;
    }
    // At least one eighth wide at the zoom.
    const float least = GetPageCount() > 0 ? static_cast<float>(GetZoomedBaseWidth()) / static_cast<float>(GetPageCount()) : 0.0f;
    if (least > static_cast<float>(std::abs(width)))
        width = static_cast<int>(least);
    // A negative width is read leftwards: left 100 and width -40 give 60 to 100.
    const int x1 = left + std::min(width, 0);
    const double start = XToEighths(x1);
    const double end = XToEighths(x1 + std::abs(width));
    const double length = std::max(1.0, end - start);
    const int style = ItemStyleOf(*listItem);
    // Only the token opened by MouseDrag is updated. Argument 0, the item id, stays as it was; the
    // others must follow the order of ResizeToken.
    if (SVBaseToken* pending = GetPendingDragToken(); pending && pending->GetName() == kPageGoalToken) {
        auto* token = dynamic_cast<ResizeToken*>(pending);
        if (!token)
            throw std::runtime_error("Param index out of bounds");
        token->SetArgument<1>(start);
        token->SetArgument<2>(length);
        token->SetArgument<3>(style);
    }
    // Unlike a move, a resize is applied to the beat on every step, so the next step starts from
    // the new edges.
    UpdateBeatPageGoal(id, &length, &style, start);
    InitBeatLocation(listItem, true);
    SetLastMousePoint(snapped);
}

void SVArcwayDisplayBoard::DragOverFromBoard(const SVGenericPoint<int>& point, const std::list<SVUUID>& ids)
{
    if (GetDragMode() != kDragNone) {
        mDragState.reset();
        return;
    }
    // A drag from outside has no anchor; its state only supplies the step count and the deferred
    // steps.
    if (!mDragState)
        mDragState = std::make_unique<DragState>();
    DragState& state = *mDragState;
    const int tick = ++state.tick;
    state.RunPendingActions();
    const double start = EighthsAtX(SnapPoint(point).x) / static_cast<double>(kEighthsPerPage) + 1.0;
    double length = 0.0;
    if (SVScript* script = GetArcwayScript())
        for (const SVUUID& id : ids)
            if (const std::shared_ptr<SVListItem> item = script->FindListItem(id))
                length += std::max(0.5, LengthOf(*item));
    if (const LaneInfo* lane = FindLaneAt(point))
        StampOverlapping(*lane, {start, start + length, false}, tick);
}

bool SVArcwayDisplayBoard::DropData(const SVBoardTransfer::DropMap& data, const SVGenericPoint<int>& first,
                                    const SVGenericPoint<int>& second, bool sameBoard)
{
    // The drag from outside is over, so its deferred steps run before the drop is handled. A drop
    // from this board keeps the state, as EndMoveItems still needs sameLane.
    if (!sameBoard && GetDragMode() == kDragNone)
        mDragState.reset();
    return SVDisplayBoard::DropData(data, first, second, sameBoard);
}

void SVArcwayDisplayBoard::MoveItems(const std::list<SVUUID>& ids, const SVGenericPoint<int>&, const SVGenericPoint<int>& to)
{
    EndMoveItems(ids, to);
}

// Reached from both MoveItems and MouseUp. Whichever comes first sets the mode back to none, so
// the second returns at the check. A point outside the display area leaves the move under way.
void SVArcwayDisplayBoard::EndMoveItems(const std::list<SVUUID>& ids, const SVGenericPoint<int>& point)
{
    if (!Holds(GetDisplayArea(), point) || GetDragMode() != kDragMoving)
        return;
    int x = point.x;
    const SVGenericPoint<int> press = GetMouseDownPoint();
    for (const SVUUID& id : ids) {
        const std::shared_ptr<SVItem> item = HasItem(id) ? FindItem(id) : nullptr;
        // Shifts x from the pointer to the left edge of the item that was held: edge 200, press
        // 230 and release 270 give 240.
        if (item && Holds(item->GetRect(), press)) {
            x += item->GetRect().x - press.x;
            break;
        }
    }
    // Set first, since DropBeats is handed no point.
    SetLastMousePoint({x, point.y});
    DropBeats(!mDragState || mDragState->sameLane);
    PostDisplayChangeItemMessage({});
    SetDragMode(kDragNone);
    mMoveEnded = true;
}

void SVArcwayDisplayBoard::MouseUp(const SVMouseEvent& event)
{
    // The anchor's own left edge lands where the drag's stamps showed it, wherever it was held.
    if (GetDragMode() == kDragMoving) {
        std::list<SVUUID> anchor;
        if (mDragState && !mDragState->anchorId.is_nil())
            anchor.push_back(mDragState->anchorId);
        EndMoveItems(anchor, event.GetLocation());
    }
    // A release that ended a move is no click: the base sees the move still under way.
    if (std::exchange(mMoveEnded, false) && IsMouseDown())
        SVDisplayBoard::SetDragMode(kDragMoving);
    SVDisplayBoard::MouseUp(event);
}
