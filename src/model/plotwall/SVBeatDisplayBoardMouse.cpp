/*
 * Turns mouse and key input on the Plotwall into edits of the board. MouseDrag settles on a mode
 * at the start of a drag and later calls only carry that mode on, until MouseUp hands over to the
 * base class. Dropping items on another beat joins or parts them instead of moving them, which
 * CanMoveItemBy and MoveItems arrange together. Arrow keys move the selection as one block and
 * scroll the window after it, and new cards from a double click are created through
 * CreateItemInRect.
 */
#include "model/plotwall/SVBeatDisplayBoard.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/events/SVEvent.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/base/SVBoardTokens.h"
#include "model/boards/base/SVBoundaryLocation.h"
#include "model/plotwall/SVPlotwallActions.h"
#include "model/script/SVScript.h"

#include <cstdlib>

using namespace sv::plotwall;

namespace {

// Links are made on a drop unless the preferences exist and say otherwise.
bool DropsMakeLinks()
{
    const SVAppPrefs* prefs = SVAppPrefs::GetInstance().get();
    return !prefs || prefs->GetAutoCreateFlowLines();
}

} // namespace

// A double click on an item asks the delegates to edit it; on empty space it adds a beat at that
// point.
void SVBeatDisplayBoard::MouseDoubleClick(const SVMouseEvent& event, const std::shared_ptr<SVListItem>& item)
{
    if (item) {
        const SVUUID id = item->GetID();
        ForEachDelegate([this, &event, &id](SVDisplayBoardDelegate& delegate) {
            delegate.EditItemAtPoint(*this, event.GetLocation(), id);
        });
        return;
    }
    TrackUsageEvent("DblClkAddBeat");
    AddNewItemAt(event.GetLocation(), SVListItemType::Beat);
}

// Types other than PeerLink and StructurePoint become a Beat card, and the item gets a fresh id.
SVUUID SVBeatDisplayBoard::CreateItemAt(const SVGenericPoint<int>& point, SVListItemType type)
{
    const SVItemType card = type == SVListItemType::PeerLink         ? SVItemType::PeerLink
                            : type == SVListItemType::StructurePoint ? SVItemType::StructurePoint
                                                                     : SVItemType::Beat;
    return CreateItemWithIDAt(point, card, SVUUID::Generate());
}

// The point becomes the top-left corner of a card of standard size. The id comes back as it was
// given, so HasItem is what tells whether the card is on the board.
SVUUID SVBeatDisplayBoard::CreateItemWithIDAt(const SVGenericPoint<int>& point, SVItemType type, const SVUUID& id)
{
    CreateItemInRect({point.x, point.y, kBeatWidth, kBeatHeight}, type, id);
    return id;
}

// Creates the list item, then its card, then brings the card to the front with its first control
// active. Nil means that one of these stages failed.
SVUUID SVBeatDisplayBoard::CreateItemInRect(const SVGenericRect<int>& rect, SVItemType type, const SVUUID& id)
{
    SVScript* script = GetPlotwallScript();
    if (!script)
        return SVUUID::Nil();
    const SVListItemType listType = type == SVItemType::PeerLink         ? SVListItemType::PeerLink
                                    : type == SVItemType::StructurePoint ? SVListItemType::StructurePoint
                                                                         : SVListItemType::Beat;
    const SVUndoRecordingScope step(this, kUndoAddBeat);
    SVListStatus status = SVListStatus::NotCreated;
    const std::shared_ptr<SVListItem> item = script->GetListMgr().CreateListItem(listType, &id, status);
    // Any status but Created ends the call, so an item that was not newly made under this id is
    // not placed.
    if (!item || status != SVListStatus::Created)
        return SVUUID::Nil();
    const std::shared_ptr<SVItem> shown = AddListItemToBoard(item, &rect);
    // A card alone is no proof of success, because AddListItemToBoard returns it even when the
    // placing was refused.
    if (!shown || !HasItem(id))
        return SVUUID::Nil();
    PushListItemToFront(id);
    shown->ActivateFirstControl();
    return id;
}

// The first call with a mouse press behind it picks the mode and then runs straight into the
// switch below, so that first movement is tracked too.
void SVBeatDisplayBoard::MouseDrag(const SVGenericPoint<int>& point, const SVGenericRect<int>& visible)
{
    const SVGenericPoint<int> press = GetMouseDownPoint();
    // A default point stands for no press, so there is nothing to drag.
    if (press == SVGenericPoint<int>())
        return;
    if (GetDragMode() == kDragNone) {
        // Tested before the hit test, so holding the space bar pans even when the press was on a
        // card.
        if (GetCurrentKey().Equals(SVKey(" "))) {
            SetDragMode(kDragPanning);
        } else if (const std::shared_ptr<SVListItem> item = FindItemAtPoint(press); !item) {
            SetDragMode(kDragLasso);
            BeginLasso(press);
        } else {
            const std::shared_ptr<SVItem> shown = FindItem(item->GetID());
            const IDs& selected = GetSelectedItemIDs(true);
            const bool held = shown && std::find(selected.begin(), selected.end(), item->GetID()) != selected.end();
            // An unselected card does not start a drag. The mode stays kDragNone, so the next
            // movement decides again.
            if (!held)
                return;
            // Boundary values below 5 move the selection; the rest resize, and the same value then
            // gives the edges to follow.
            if (GetBoundary() < 5) {
                TrackUsageEvent("MoveBeat");
                SetDragMode(kDragMoving);
                BeginDragSelected();
            } else {
                TrackUsageEvent("ResizeBeat");
                auto token = std::make_unique<sv::boards::SetItemRectToken>(this, "SetItemRect", sv::boards::kPublished,
                                                                           item->GetID(), shown->GetRect());
                // Acquired before the mode changes, so after a refusal the drag has not begun.
                if (!token->TryAcquire())
                    return;
                // Handed to the board because a resize lasts over many calls, and a local token
                // would be destroyed when this one returns.
                SetPendingDragToken(std::move(token));
                SetDragMode(kDragResizing);
                SetResizeEdges(GetBoundary());
                // Started by a plain call rather than a scope object, which would close the step
                // at the end of this call.
                StartUndoRecording(this, kUndoResizeBeat);
                SVUUID id = item->GetID();
                SVUUID board = GetID();
                NotifyUndoStep(kUndoItemOfStep, &id);
                NotifyUndoStep(kUndoBoardOfStep, &board);
                BeginDragSelected();
            }
        }
    }
    switch (GetDragMode()) {
    case kDragLasso:
        TrackLasso(point);
        SetLastMousePoint(point);
        break;
    // Only the pointer is noted here, not a new place for the cards; CanMoveItemBy reads that
    // point to see what lies under it.
    case kDragMoving:
        SetLastMousePoint(point);
        break;
    case kDragResizing:
        // The visible area is stored before the resize is tracked against the new point.
        SetViewRect(visible);
        TrackResize(point);
        SetLastMousePoint(point);
        break;
    case kDragPanning:
        PanBy(point);
        break;
    default:
        break;
    }
}

void SVBeatDisplayBoard::MouseUp(const SVMouseEvent& event)
{
    // Checked before the base class handles the release, while the drag mode can still be read.
    if (GetDragMode() == kDragResizing)
        if (SVDisplayBoardCmdDelegate* delegate = GetCommandDelegate())
            delegate->DidEndItemResize();
    SVDisplayBoard::MouseUp(event);
    // Unselected cards get their frames redrawn, since the drag that just ended may have crossed
    // them.
    for (const SVUUID& id : GetItemIDs()) {
        const std::shared_ptr<SVItem> shown = FindItem(id);
        if (shown && !shown->IsSelected())
            ForEachDelegate([this, &id](SVDisplayBoardDelegate& delegate) { delegate.RedisplayItemFrame(*this, id); });
    }
}

void SVBeatDisplayBoard::ContextMouseDown(const SVMouseEvent& event)
{
    SVDisplayBoard::ContextMouseDown(event);
    const std::shared_ptr<SVListItem> under = FindItemAtPoint(event.GetLocation());
    // A link under the pointer clears the selection, and this comes after the base class has dealt
    // with the press.
    if (under && under->GetType() == SVListItemType::PeerLink)
        UnSelectAll();
}

void SVBeatDisplayBoard::ContextMouseUp(const SVMouseEvent& event)
{
    // A copy, so that the selection from before the base class call can be handed to
    // PostSelectionChanged.
    const IDs before = GetSelectedItemIDs(true);
    SVDisplayBoard::ContextMouseUp(event);
    mContextPoint = event.GetLocation();
    // The last mouse point changes only over an item; mContextPoint is set in either case.
    if (FindItemAtPoint(event.GetLocation()))
        SetLastMousePoint(event.GetLocation());
    PostSelectionChanged(before);
}

// Over another beat-like item the move is allowed whatever the offset, because MoveItems will
// treat it as a drop and leave the cards in place. Otherwise the base class decides.
bool SVBeatDisplayBoard::CanMoveItemBy(const SVUUID& id, const SVGenericPoint<int>& offset)
{
    const std::shared_ptr<SVListItem> under = FindItemAtPoint(GetLastMousePoint());
    if (under && under->GetID() != id && IsBeatLike(under))
        return true;
    return SVDisplayBoard::CanMoveItemBy(id, offset);
}

// Dropping A on B joins them, and dropping A on B again takes the link away. The cards keep their
// places in both cases.
void SVBeatDisplayBoard::MoveItems(const std::list<SVUUID>& ids, const SVGenericPoint<int>& from,
                                   const SVGenericPoint<int>& to)
{
    const std::shared_ptr<SVListItem> target = FindItemAtPoint(to);
    // A target that is itself being dragged is no drop target, so the selection simply moves.
    const bool dragged = target && std::find(ids.begin(), ids.end(), target->GetID()) != ids.end();
    if (!target || dragged || !IsBeatLike(target)) {
        SVDisplayBoard::MoveItems(ids, from, to);
        return;
    }
    const SVUUID onto = target->GetID();
    for (const SVUUID& id : ids) {
        // If the removal is refused this returns false, but ConnectBeats then finds the old link
        // and adds no second one.
        if (RemovePeerLinks(id, onto))
            continue;
        if (DropsMakeLinks()) {
            const SVUndoRecordingScope step(this, kUndoAddPeerLink);
            ConnectBeats(id, onto);
        }
    }
}

void SVBeatDisplayBoard::KeyDown(const SVKeyEvent& event)
{
    SVDisplayBoard::KeyDown(event);
    const SVKey key = event.GetKey();
    if (key.GetCode() == SVKey::kDelete || key.GetCode() == SVKey::kFwdDelete) {
        // Returns before the undo scope opens, so pressing Delete with nothing selected records no
        // step.
        if (GetSelectedItemIDs(true).empty())
            return;
        const SVUndoRecordingScope step(this, kUndoRemoveBeats);
        TrackUsageEvent("DeleteBeat");
        RemoveSelectedItems();
        return;
    }
    // Empty for keys that are not characters, so none of the text comparisons below match them.
    const std::string text = key.IsCharacter() ? key.GetText() : std::string();
    // Zooms by a factor of two without a modifier: from 1, a full stop gives 2 and a comma then
    // goes back to 1. The plus and minus keys need Command.
    if (text == ".") {
        SetZoomLevel(GetZoomLevel() * 2);
    } else if (text == ",") {
        SetZoomLevel(GetZoomLevel() * 0.5);
    } else if (event.IsCommandDown()) {
        if (text == "+")
            ZoomIn();
        else if (text == "-")
            ZoomOut();
    } else if (key.IsArrowKey()) {
        HandleItemArrowMovement(event);
    }
}

// Moves the selection by one step, or not at all if the card furthest ahead would leave the
// display area.
void SVBeatDisplayBoard::HandleItemArrowMovement(const SVKeyEvent& event)
{
    const IDs selected = GetSelectedItemIDs(true);
    if (selected.empty())
        return;
    // With snapping on, a grid of 25 gives a step of 12, as the half is cut off; with it off the
    // step is 1. Shift overrides both with three grid cells, here 75.
    int step = IsSnapToGrid() ? static_cast<int>(GetGridSize() * 0.5f) : 1;
    if (event.IsShiftDown())
        step = 3 * GetGridSize();
    const std::uint32_t code = event.GetKey().GetCode();
    int dx = 0;
    int dy = 0;
    // Whether the candidate lies further in the move's direction than the rectangle so far.
    bool (*further)(const SVGenericRect<int>&, const SVGenericRect<int>&) = nullptr;
    switch (code) {
    case SVKey::kUpArrow:
        dy = -step;
        further = [](const SVGenericRect<int>& c, const SVGenericRect<int>& r) { return c.y < r.y; };
        break;
    case SVKey::kDownArrow:
        dy = step;
        further = [](const SVGenericRect<int>& c, const SVGenericRect<int>& r) { return c.Bottom() > r.Bottom(); };
        break;
    case SVKey::kLeftArrow:
        dx = -step;
        further = [](const SVGenericRect<int>& c, const SVGenericRect<int>& r) { return c.x < r.x; };
        break;
    case SVKey::kRightArrow:
        dx = step;
        further = [](const SVGenericRect<int>& c, const SVGenericRect<int>& r) { return c.Right() > r.Right(); };
        break;
    default:
        return;
    }
    // Finds the card furthest ahead in the direction of the move. For the right arrow, of two
    // cards ending at 200 and 340 the second leads. A rectangle without size means that none has
    // been chosen yet.
    SVGenericRect<int> leading;
    for (const SVUUID& id : selected) {
        const std::shared_ptr<SVItem> shown = FindItem(id);
        if (!shown)
            continue;
        const SVGenericRect<int>& rect = shown->GetRect();
        if (leading.width < 1 || leading.height < 1 || further(rect, leading))
            leading = rect;
    }
    const SVGenericPoint<int> corner = ConstrainPoint({leading.x + dx, leading.y + dy});
    const SVGenericRect<int> target{corner.x, corner.y, leading.width, leading.height};
    const SVGenericRect<int>& area = GetDisplayArea();
    // The leading card stands for the whole selection: if it has room ahead, the cards behind it
    // have room too. There is no shorter move up to the edge.
    if (target.x < area.x || target.y < area.y || target.Right() > area.Right() || target.Bottom() > area.Bottom())
        return;
    MoveSelectedItemsBy(selected, dx, dy, {0, 0});
    // Scrolling comes after the move, so the window follows cards that are already in their new
    // places.
    ScrollToFollowItem(code, leading, target);
}

// One undo step covers the whole selection, so the cards go back together.
void SVBeatDisplayBoard::MoveSelectedItemsBy(const IDs& ids, int dx, int dy, SVGenericPoint<int> extra)
{
    const SVUndoRecordingScope step(this, kUndoMoveBeats);
    SVUUID board = GetID();
    NotifyUndoStep(kUndoBoardOfStep, &board);
    for (const SVUUID& id : ids) {
        const std::shared_ptr<SVItem> shown = FindItem(id);
        if (shown && shown->GetListItem())
            MoveItemRect(*shown, dx, dy, extra, false);
    }
}

// Brings one corner of the moved card into view, a corner on the side it moved towards: the bottom
// left for the down arrow, the top right for the right arrow.
void SVBeatDisplayBoard::ScrollToFollowItem(std::uint32_t key, const SVGenericRect<int>& before,
                                            const SVGenericRect<int>& after)
{
    int x = 0;
    int y = 0;
    int distance = 0;
    switch (key) {
    case SVKey::kUpArrow:
        y = after.y;
        x = after.Right();
        distance = before.y - after.y;
        break;
    case SVKey::kDownArrow:
        y = after.Bottom();
        x = after.x;
        distance = after.Bottom() - before.Bottom();
        break;
    case SVKey::kLeftArrow:
        x = after.x;
        y = after.Bottom();
        distance = before.x - after.x;
        break;
    case SVKey::kRightArrow:
        x = after.Right();
        y = after.y;
        distance = after.Right() - before.Right();
        break;
    default:
        return;
    }
    // The leading edge has not moved, so there is nothing to follow.
    if (distance == 0)
        return;
    const SVGenericRect<int> visible = GetActiveVisibleArea();
    int dx = 0;
    int dy = 0;
    // One axis is scrolled per call, with x tested first. If the corner is at x 900 and the view
    // ends at 850, the view is asked to go 50 to the right, and y is left alone even if it lies
    // outside too.
    if (x > visible.Right())
        dx = ScrollRightBy(visible, x - visible.Right());
    else if (x < visible.x)
        dx = ScrollLeftBy(visible, x - visible.x);
    else if (y > visible.Bottom())
        dy = ScrollDownBy(visible, y - visible.Bottom());
    else if (y < visible.y)
        dy = ScrollUpBy(visible, y - visible.y);
    ScrollWindow(dx, dy, nullptr, true);
}

// The amount is negative here. It is cut so that the view stops at 0: with the view at 10, an
// amount of -30 becomes -10.
int SVBeatDisplayBoard::ScrollLeftBy(const SVGenericRect<int>& visible, int amount)
{
    return visible.x < std::abs(amount) ? -visible.x : amount;
}

// Works on y as ScrollLeftBy does on x, stopping at 0.
int SVBeatDisplayBoard::ScrollUpBy(const SVGenericRect<int>& visible, int amount)
{
    return visible.y < std::abs(amount) ? -visible.y : amount;
}

// Scrolls by the full amount or not at all. With 40 left before the edge of the display area, an
// amount of 40 is kept and one of 50 gives 0.
int SVBeatDisplayBoard::ScrollRightBy(const SVGenericRect<int>& visible, int amount)
{
    const SVGenericRect<int>& area = GetDisplayArea();
    return area.Right() - visible.Right() < std::abs(amount) ? 0 : amount;
}

// The same rule as ScrollRightBy, applied to the bottom edge.
int SVBeatDisplayBoard::ScrollDownBy(const SVGenericRect<int>& visible, int amount)
{
    const SVGenericRect<int>& area = GetDisplayArea();
    return area.Bottom() - visible.Bottom() < std::abs(amount) ? 0 : amount;
}
