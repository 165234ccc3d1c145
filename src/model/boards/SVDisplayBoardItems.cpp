// The board's lookups, its items' entries in the stacking order and the edits of their geometry
// and order.
#include "model/boards/SVDisplayBoard.h"

#include "core/services/logs/SVErrorHandler.h"
#include "model/boards/SVBoardScript.h"
#include "model/boards/base/SVBoardTokens.h"
#include "model/boards/SVDisplayItemFactory.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// The undo step hears the removed list items, and the id of an item before it moves.
constexpr int kUndoRemoveItems = 1052;
constexpr int kUndoMoveItem = 1070;

} // namespace

// ---- lookups ----

std::shared_ptr<SVListItem> SVDisplayBoard::FindListItem(const SVUUID& id) const
{
    // Without a script no list item can be found, so every lookup built on this one comes back
    // null.
    return mScript ? mScript->GetListItemInList(id, mID) : nullptr;
}

std::shared_ptr<SVItem> SVDisplayBoard::FindItem(const SVUUID& id) const
{
    // Goes through the list item, which keeps its linked items by board id; null means either no
    // such list item or none linked for this board.
    const std::shared_ptr<SVListItem> item = FindListItem(id);
    return item ? item->FindLinkedItem(mID) : nullptr;
}

SVDisplayBoard::ItemMap::const_iterator SVDisplayBoard::FindEntry(const SVUUID& id) const
{
    // The index maps an id to its place in the map, which saves a scan. Its iterators stay valid
    // while other entries are inserted or erased.
    const auto found = mEntryIndex.find(id);
    return found == mEntryIndex.end() ? mItems.end() : found->second;
}

SVDisplayBoard::ItemMap::const_iterator SVDisplayBoard::EraseFromMap(ItemMap::const_iterator entry)
{
    // Copied, because the entry and its id are gone after the erase while the twin search still
    // needs the id.
    const SVUUID id = entry->second.id;
    const auto indexed = mEntryIndex.find(id);
    // With two entries for one id the index points at only one of them. Erasing the other must
    // leave the index as it is.
    const bool wasIndexed = indexed != mEntryIndex.end() && indexed->second == entry;
    if (wasIndexed)
        mEntryIndex.erase(indexed);
    // The walk order holds pointers to map entries, so it has to be rebuilt before it is used
    // again.
    mWalkOrderStale = true;
    const ItemMap::const_iterator next = mItems.erase(entry);
    if (wasIndexed && mEntryIndexHasTwins) {
        // The index has just lost this id though another entry may still carry it. That entry
        // takes over, or HasItem would deny an item that is still on the board. The scan is linear
        // and runs only once twins have occurred.
        const auto twin = std::find_if(mItems.cbegin(), mItems.cend(), [&id](const auto& other) { return other.second.id == id; });
        if (twin != mItems.cend())
            mEntryIndex.emplace(id, twin);
    }
    return next;
}

bool SVDisplayBoard::HasItem(const SVUUID& id) const
{
    return FindEntry(id) != mItems.end();
}

std::list<SVUUID> SVDisplayBoard::GetItemIDs() const
{
    // In map order, which is front to back.
    std::list<SVUUID> ids;
    for (const auto& [type, entry] : mItems)
        ids.push_back(entry.id);
    return ids;
}

void SVDisplayBoard::VisitItems(const std::function<void(SVItemType, const SVUUID&)>& visitor, int direction) const
{
    // Checked before the visitor, so a wrong direction throws even when there is nobody to call. 0
    // walks front to back, 1 back to front. The visitor must not remove the entry it is called
    // for, as the loop still has to step on from it.
    if (direction != 0 && direction != 1)
        throw std::runtime_error("unhandled direction");
    if (!visitor)
        return;
    if (direction == 0) {
        for (const auto& [type, entry] : mItems)
            visitor(type, entry.id);
    } else {
        for (auto entry = mItems.rbegin(); entry != mItems.rend(); ++entry)
            visitor(entry->first, entry->second.id);
    }
}

int SVDisplayBoard::CountItems() const
{
    // By the type itself: other types may share the layer of these.
    return static_cast<int>(std::count_if(mItems.begin(), mItems.end(), [](const auto& entry) {
        return entry.first == SVItemType::Item || entry.first == SVItemType::Beat;
    }));
}

// Flattens the map into a list of entries with their rectangles, so that a hit test can reject
// most places without any lookup. It also refreshes the item remembered in an entry when that item
// has gone.
void SVDisplayBoard::MakeWalkOrder() const
{
    mWalkOrder.clear();
    mWalkOrder.reserve(mItems.size());
    for (const auto& [type, entry] : mItems) {
        if (entry.item.expired()) {
            const std::shared_ptr<SVItem> found = FindItem(entry.id);
            entry.item = found;
            entry.shown = found.get();
        }
        // The raw pointer may be used only while the weak one next to it is alive. An entry
        // without an item gets an empty rectangle, which no point can hit.
        const SVItem* item = entry.item.expired() ? nullptr : entry.shown;
        mWalkOrder.push_back({&entry, item ? item->GetRect() : SVGenericRect<int>()});
    }
    mWalkOrderStale = false;
}

// Keeps the cached rectangle in step with a moved item, so that a drag does not force a rebuild on
// every move.
void SVDisplayBoard::DidMoveItem(const SVDisplayData& item)
{
    if (mWalkOrderStale)
        return;
    for (WalkStep& step : mWalkOrder) {
        // The expiry test matters because a new item can be allocated at the address of one that
        // has gone.
        if (step.entry->shown == &item && !step.entry->item.expired()) {
            step.rect = item.GetRect();
            return;
        }
    }
    // An item the walk does not know yet (a new one, or one that takes another's place).
    mWalkOrderStale = true;
}

// Calls the visitor with each visible item under the point, front first, until it returns true.
// The cached rectangle is tested first, the item's own ContainsPoint next, and the list item is
// looked up last. The visitor must not change the stacking order, since the steps point into the
// map.
template <class Visit>
void SVDisplayBoard::WalkItemsAtPoint(const SVGenericPoint<int>& point, Visit&& visit) const
{
    if (mWalkOrderStale)
        MakeWalkOrder();
    for (const WalkStep& step : mWalkOrder) {
        const SVGenericRect<int>& rect = step.rect;
        if (point.x < rect.x || point.y < rect.y || point.x >= rect.Right() || point.y >= rect.Bottom())
            continue;
        const Entry& entry = *step.entry;
        // The board item as last found; looked up again when it has gone or no longer is the list
        // item's item for this board.
        if (entry.item.expired()) {
            const std::shared_ptr<SVItem> found = FindItem(entry.id);
            entry.item = found;
            entry.shown = found.get();
            // Only marks the order for the next walk; rebuilding here would replace the list this
            // loop is running over.
            mWalkOrderStale = true;
        }
        const SVItem* item = entry.item.expired() ? nullptr : entry.shown;
        if (!item || !item->IsVisible() || !item->ContainsPoint(point))
            continue;
        const std::shared_ptr<SVListItem> listItem = FindListItem(entry.id);
        const std::shared_ptr<SVItem> current = listItem ? listItem->FindLinkedItem(mID) : nullptr;
        // The remembered item can still be alive although the list item now links another one for
        // this board. The new one takes its place and must pass the visibility and point tests
        // itself.
        if (current.get() != item) {
            entry.item = current;
            entry.shown = current.get();
            mWalkOrderStale = true;
            if (!current || !current->IsVisible() || !current->ContainsPoint(point))
                continue;
        }
        if (visit(listItem))
            return;
    }
}

std::shared_ptr<SVListItem> SVDisplayBoard::HitTestStack(const SVGenericPoint<int>& point) const
{
    std::shared_ptr<SVListItem> found;
    WalkItemsAtPoint(point, [&found](const std::shared_ptr<SVListItem>& item) {
        found = item;
        // Stops the walk at the first hit, which is the front-most item.
        return true;
    });
    return found;
}

std::list<std::shared_ptr<SVListItem>> SVDisplayBoard::HitTestStackAll(const SVGenericPoint<int>& point) const
{
    std::list<std::shared_ptr<SVListItem>> found;
    WalkItemsAtPoint(point, [&found](const std::shared_ptr<SVListItem>& item) {
        found.push_back(item);
        // Never stops the walk, so all hits are collected, front first.
        return false;
    });
    return found;
}

std::shared_ptr<SVListItem> SVDisplayBoard::FindItemAtPoint(const SVGenericPoint<int>& point)
{
    std::shared_ptr<SVListItem> found;
    ForEachDelegate([this, &found, &point](SVDisplayBoardDelegate& delegate) {
        // The first delegate to find something decides. The active delegate is called last, so its
        // answer counts only when the others found nothing.
        if (!found)
            found = delegate.FindItemAtPoint(*this, point);
    });
    return found;
}

// ---- items on the board ----

SVItemType SVDisplayBoard::TypeOfEntry(const SVUUID& id)
{
    const std::shared_ptr<SVListItem> item = FindListItem(id);
    // An id without a list item is typed as None instead of failing.
    const SVItemType type = GetItemTypeOf(item ? item->GetType() : SVListItemType::None);
    // The insert succeeds only the first time, so each unranked type is logged once and not for
    // every item of it.
    if (!mRanks.IsRanked(type) && mLoggedUnknownTypes.insert(static_cast<std::uint8_t>(type)).second)
        SVErrorHandler().LogError("Unknown board item type",
                                  "Comparing unknown list item type: " + std::to_string(static_cast<int>(type)) +
                                      " (drawn behind every item type the board orders)");
    return type;
}

SVDisplayBoard::ItemMap::iterator SVDisplayBoard::InsertEntry(const SVUUID& id, bool front)
{
    const SVItemType type = TypeOfEntry(id);
    // At the first (last) place of the type's layer: items of other layers keep their places.
    const auto hint = front ? mItems.lower_bound(type) : mItems.upper_bound(type);
    const std::shared_ptr<SVItem> item = FindItem(id);
    mWalkOrderStale = true;
    // The hint decides the place among entries of the same type: the new one goes directly before
    // the hint, hence ahead of its layer or behind it. The weak and the raw pointer are set
    // together, as the walk relies on them matching.
    const ItemMap::iterator entry = mItems.insert(hint, {type, Entry{id, item, item.get()}});
    // When the id is already indexed, the earlier entry keeps the index and the flag tells
    // EraseFromMap to look for a twin.
    if (!mEntryIndex.try_emplace(id, entry).second)
        mEntryIndexHasTwins = true;
    return entry;
}

// Gives the list item its item for this board, making one if needed, and enters it in the stacking
// order. Returns null, with no entry made, when there is no list item, no factory or no item for
// the type.
std::shared_ptr<SVItem> SVDisplayBoard::ShowListItem(const std::shared_ptr<SVListItem>& item,
                                                     const SVGenericRect<int>* rect, bool front)
{
    if (!item || !mItemFactory)
        return nullptr;
    std::shared_ptr<SVItem> shown;
    try {
        shown = item->GetOrCreateLinkedItem(mID, GetItemTypeOf(item->GetType()), this);
    } catch (const std::domain_error&) {
        // The factory makes no item of the type: the board does not show it.
        return nullptr;
    }
    // Set directly on the item: unlike SetItemRect, this asks no token and tells no delegate.
    if (rect)
        shown->SetRect(*rect);
    // An item already on the board keeps its place, and the front argument then has no effect.
    if (!HasItem(item->GetID()))
        InsertEntry(item->GetID(), front);
    return shown;
}

std::shared_ptr<SVItem> SVDisplayBoard::AddListItemToBoard(const std::shared_ptr<SVListItem>&, const SVGenericRect<int>*)
{
    return nullptr;
}

SVUUID SVDisplayBoard::CreateItemAt(const SVGenericPoint<int>&, SVListItemType)
{
    // Makes nothing, and the nil id is what AddNewItemAt takes as a failure.
    return SVUUID::Nil();
}

SVUUID SVDisplayBoard::AddNewItemAt(SVGenericPoint<int> point, SVListItemType type)
{
    if (mSnapToGrid)
        point = SnapToGrid(point);
    // Happens before the creation, so the selection stays cleared even if no item comes of it.
    UnSelectAll();
    const SVUUID id = CreateItemAt(point, type);
    if (id.is_nil() || !HasItem(id))
        return SVUUID::Nil();
    const std::shared_ptr<SVListItem> item = FindListItem(id);
    const std::shared_ptr<SVItem> shown = FindItem(id);
    // An item that is already being edited is left alone; its id is still returned.
    if (item && shown && !shown->IsEditing()) {
        SelectSingleItem(item);
        SetCurrentFocusedItem(id);
    }
    return id;
}

// ---- geometry and order ----

SVDisplayBoard::ItemMap::const_iterator SVDisplayBoard::RemoveItem(ItemMap::const_iterator entry)
{
    // Copied because the entry is erased below, while the delegates still have to be given the id.
    const SVUUID id = entry->second.id;
    UnSelectItem(id);
    const std::shared_ptr<SVItem> shown = FindItem(id);
    // Read while the item is still linked; the delegates receive it after the item has gone.
    const SVGenericRect<int> rect = shown ? shown->GetRect() : SVGenericRect<int>();
    if (const std::shared_ptr<SVListItem> item = FindListItem(id)) {
        std::list<std::shared_ptr<SVListItem>> removed{item};
        // The undo step has to hear of the item before the link to this board is cut.
        NotifyUndoStep(kUndoRemoveItems, &removed);
        item->RemoveLinkedItem(mID);
    }
    const ItemMap::const_iterator next = EraseFromMap(entry);
    ForEachDelegate([this, &id, &rect](SVDisplayBoardDelegate& delegate) { delegate.ItemRemoved(*this, id, rect); });
    return next;
}

SVDisplayBoard::ItemMap::const_iterator SVDisplayBoard::RemoveItem(const SVUUID& id)
{
    const ItemMap::const_iterator entry = FindEntry(id);
    // An unknown id gives the end iterator and changes nothing.
    return entry == mItems.end() ? entry : RemoveItem(entry);
}

void SVDisplayBoard::RemoveSelectedItems()
{
    // A copy is needed: RemoveItem unselects each item, which would change the list under the
    // loop.
    const IDs selected = GetSelectedItemIDs(true);
    for (const SVUUID& id : selected)
        RemoveItem(id);
}

void SVDisplayBoard::SetItemRect(SVItem& item, const SVGenericRect<int>& rect, bool flag)
{
    SVListItem* listItem = item.GetListItem();
    if (!listItem)
        return;
    const SVUUID id = listItem->GetID();
    // During a drag that holds a token no new one is asked for. The pending token only takes the
    // latest rectangle, and only if it is for this same item; the change below goes ahead either
    // way.
    if (mPendingDragToken) {
        auto* pending = dynamic_cast<sv::boards::SetItemRectToken*>(mPendingDragToken.get());
        if (pending && pending->GetName() == "SetItemRect" && pending->GetArgument<0>() == id)
            pending->SetArgument<1>(rect);
    } else {
        // Released before the change: its edit is the change below.
        sv::boards::SetItemRectToken token(this, "SetItemRect", sv::boards::kPublished, id, rect);
        // Items that cannot be selected change without asking; for the others a refusal leaves
        // everything untouched.
        if (item.IsSelectable() && !token.TryAcquire())
            return;
    }
    // Sent while the item still has its old rectangle.
    ForEachDelegate([this, &id](SVDisplayBoardDelegate& delegate) { delegate.RedisplayItemFrame(*this, id); });
    const SVGenericRect<int> before = item.GetRect();
    item.SetRect(rect);
    DidUpdateItem(*listItem, &before, flag);
}

void SVDisplayBoard::MoveItemRect(SVItem& item, int dx, int dy, SVGenericPoint<int> extra, bool flag)
{
    SVListItem* listItem = item.GetListItem();
    if (!listItem)
        return;
    SVUUID id = listItem->GetID();
    // The token carries the distance as asked for, before any snapping, and here it is required
    // whether or not the item is selectable.
    sv::boards::MoveItemRectToken token(this, "MoveItemRect", sv::boards::kPublished, id, dx, dy, extra);
    if (!token.TryAcquire())
        return;
    const SVGenericRect<int> before = item.GetRect();
    NotifyUndoStep(kUndoMoveItem, &id);
    ForEachDelegate([this, &id](SVDisplayBoardDelegate& delegate) { delegate.RedisplayItemFrame(*this, id); });
    if (mSnapToGrid) {
        // The grid applies to the resulting corner, not to the distance. From x 13 with dx 9 the
        // corner would be 22; if that snaps to 20, dx becomes 7.
        const SVGenericPoint<int> snapped = SnapToGrid({before.x + dx, before.y + dy});
        dx = snapped.x - before.x;
        dy = snapped.y - before.y;
    }
    item.MoveBy(dx, dy, extra);
    DidUpdateItem(*listItem, &before, flag);
}

void SVDisplayBoard::PushListItem(const SVUUID& id, bool front)
{
    if (id.is_nil())
        return;
    // An entry cannot change its place within the map, so it is taken out and inserted anew. An id
    // that was not on the board is simply added.
    if (const ItemMap::const_iterator entry = FindEntry(id); entry != mItems.end())
        EraseFromMap(entry);
    InsertEntry(id, front);
    ForEachDelegate([this, &id, front](SVDisplayBoardDelegate& delegate) {
        // Sent for a mere change of order as well, so a delegate must expect it for items it
        // already shows.
        delegate.ItemAdded(*this, id);
        if (front)
            delegate.DidPushItemToFront(*this, id);
        else
            delegate.DidPushItemToBack(*this, id);
    });
}

void SVDisplayBoard::PushListItemToBack(const SVUUID& id)
{
    PushListItem(id, false);
}

void SVDisplayBoard::PushListItemToFront(const SVUUID& id)
{
    PushListItem(id, true);
}

void SVDisplayBoard::SetZOrder(const std::list<SVUUID>&)
{
    ForEachDelegate([this](SVDisplayBoardDelegate& delegate) { delegate.DidChangeZOrder(*this); });
}

// Drops the entries alone: no item is unlinked and no delegate is told. The index holds iterators
// into the map, so the two have to be emptied together.
void SVDisplayBoard::ClearItemMap()
{
    mWalkOrderStale = true;
    mItems.clear();
    mEntryIndex.clear();
    mEntryIndexHasTwins = false;
}

// Takes only the place in the stacking order away. Selection, link, undo step and delegates stay
// untouched, unlike with RemoveItem.
void SVDisplayBoard::EraseEntry(const SVUUID& id)
{
    if (const ItemMap::const_iterator entry = FindEntry(id); entry != mItems.end())
        EraseFromMap(entry);
}
