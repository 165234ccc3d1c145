// The board's selection (kept in three places: the item's selected bit, the script's selection
// list and the list item's "IsSelected"), its focused item and the lasso.
#include "model/boards/SVDisplayBoard.h"

#include "core/services/app/SVCollabSendHold.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/notify/SVNotificationScope.h"
#include "model/boards/SVBoardScript.h"
#include "model/boards/base/SVBoardTokens.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVSubscriberList.h"
#include "model/boards/SVListItem.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// ---- the cache of the selected ids ----

SVUUID SVDisplayBoard::GetSelectionListID() const
{
    return mScript ? mScript->GetListUUID(SVListKind::Selection) : SVUUID::Nil();
}

// The cached ids hold only while both lists still have the change counts noted when the cache was
// last filled or adjusted. Without a script, a selection list or a board list the answer is false,
// so a fresh read then builds the ids again.
bool SVDisplayBoard::IsSelectionCacheCurrent() const
{
    const std::shared_ptr<SVSubscriberList> selection = mScript ? mScript->GetList(GetSelectionListID()) : nullptr;
    if (!selection || !mList)
        return false;
    return selection->GetChangeCount() == mSelectionListChanges && mList->GetChangeCount() == mBoardListChanges;
}

// Marks the cache as stale by noting counts that no list reaches in practice.
void SVDisplayBoard::NoteSelectionChange()
{
    mSelectionListChanges = UINT64_MAX;
    mBoardListChanges = UINT64_MAX;
}

// With fresh false the cached ids are answered as they are, even if stale. The reference is to the
// member itself, so a caller that changes the selection while it still needs the ids has to take a
// copy.
const SVDisplayBoard::IDs& SVDisplayBoard::GetSelectedItemIDs(bool fresh)
{
    if (!fresh || IsSelectionCacheCurrent())
        return mSelectedIDs;
    mSelectedIDs.clear();
    // The cache is marked stale before the list is looked up, so the early return below leaves it
    // empty and due for another build.
    NoteSelectionChange();
    const std::shared_ptr<SVSubscriberList> selection = mScript ? mScript->GetList(GetSelectionListID()) : nullptr;
    if (!selection)
        return mSelectedIDs;
    for (const SVUUID& id : selection->GetIDs()) {
        // Ids without a list item are left out. Adding at the front reverses the order: a, b, c in
        // the list becomes c, b, a here.
        if (FindListItem(id))
            mSelectedIDs.push_front(id);
    }
    // Without a board list the noted counts stay stale, and the next fresh read builds the ids
    // again.
    if (mList) {
        mSelectionListChanges = selection->GetChangeCount();
        mBoardListChanges = mList->GetChangeCount();
    }
    return mSelectedIDs;
}

// Call this only after the script's list has changed, and only if the cache was current before
// that change; otherwise the counts noted here would pass off old ids as current.
void SVDisplayBoard::TrackSelected(const SVUUID& id, bool selected)
{
    // Kept in step by hand while nothing else changed the lists since the cache was made; else
    // the next fresh read makes it again.
    const std::shared_ptr<SVSubscriberList> selection = mScript ? mScript->GetList(GetSelectionListID()) : nullptr;
    if (!selection || !mList)
        return;
    if (selected)
        mSelectedIDs.push_front(id);
    else if (const auto found = std::find(mSelectedIDs.begin(), mSelectedIDs.end(), id); found != mSelectedIDs.end())
        mSelectedIDs.erase(found);
    mSelectionListChanges = selection->GetChangeCount();
    mBoardListChanges = mList->GetChangeCount();
}

void SVDisplayBoard::SetSelectedAttribute(SVListItem& item, bool selected)
{
    // An item for which no such attribute is found is left as it is.
    if (SVAttributeValue<bool>* attribute = item.FindAttribute(sv::attributes::IsSelected)) {
        const SVNotificationScope quiet;
        attribute->SetValue(selected);
    }
}

// ---- reading the selection ----

bool SVDisplayBoard::IsSingleSelectionEditing()
{
    const IDs& selected = GetSelectedItemIDs(true);
    if (selected.size() != 1)
        return false;
    const std::shared_ptr<SVItem> item = FindItem(selected.front());
    return item && item->IsControlActive();
}

// Works on the cached ids without refreshing them, so it is as current as the last fresh read.
// With no ids, or none that the board finds, the default rectangle is answered.
SVGenericRect<int> SVDisplayBoard::GetSelectionBounds() const
{
    SVGenericRect<int> bounds;
    for (const SVUUID& id : mSelectedIDs) {
        const std::shared_ptr<SVItem> item = FindItem(id);
        if (!item)
            continue;
        const SVGenericRect<int>& rect = item->GetRect();
        // While the bounds are still empty the item's rectangle replaces them, so the default
        // origin does not stretch the result.
        if (bounds.width < 1 || bounds.height < 1) {
            bounds = rect;
            continue;
        }
        const int left = std::min(bounds.x, rect.x);
        const int top = std::min(bounds.y, rect.y);
        const int right = std::max(bounds.Right(), rect.Right());
        const int bottom = std::max(bounds.Bottom(), rect.Bottom());
        // For example (10, 10, 50, 20) and (100, 40, 30, 30) give left 10, top 10, right 130 and
        // bottom 70, stored as (10, 10, 120, 60).
        bounds = {left, top, right - left, bottom - top};
    }
    return bounds;
}

// ---- changing the selection ----

void SVDisplayBoard::SelectItem(const std::shared_ptr<SVListItem>& item)
{
    if (!item || !mScript)
        return;
    SVUUID id = item->GetID();
    const std::shared_ptr<SVItem> shown = item->FindLinkedItem(mID);
    if (!shown || !shown->IsEditable())
        return;
    // The select command and everything it causes leave together.
    const SVCollabSendHold hold;
    sv::boards::ItemToken token(this, "SelectItem", sv::boards::kPublished, id);
    // A refusal comes before any of the three records of the selection has changed.
    if (!token.TryAcquire())
        return;
    shown->SetSelected(true);
    // Has to be read before the script's list is changed, since the change alters the count it
    // compares.
    const bool current = IsSelectionCacheCurrent();
    const SVListStatus status = mScript->AddListItem(GetSelectionListID(), item);
    // Only a real addition is tracked, so an item already in the list does not appear twice in the
    // cached ids.
    if (current && status == SVListStatus::Added)
        TrackSelected(id, true);
    SetSelectedAttribute(*item, true);
    // The first selected item gets the focus; as soon as a second one joins, no item has it.
    if (GetSelectedItemIDs(true).size() == 1)
        SetCurrentFocusedItem(id);
    else
        ClearFocusedItem();
    ForEachDelegate([this, &id](SVDisplayBoardDelegate& delegate) { delegate.DidSelectItem(*this, id); });
}

void SVDisplayBoard::SelectItem(const SVUUID& id)
{
    if (const std::shared_ptr<SVListItem> item = FindListItem(id))
        SelectItem(item);
}

void SVDisplayBoard::UnSelectItem(const SVUUID& itemID)
{
    if (!mScript)
        return;
    const std::shared_ptr<SVListItem> item = mScript->FindListItem(itemID);
    if (!item)
        return;
    // A copy stays valid even if itemID refers to an entry of the cached list, which TrackSelected
    // erases.
    SVUUID id = itemID;
    const std::shared_ptr<SVItem> shown = item->FindLinkedItem(mID);
    if (shown) {
        // Editing ends before the token is asked for, so a refusal leaves the selection and the
        // focus as they were but the control already closed.
        if (shown->IsControlActive())
            shown->EndEditing();
        sv::boards::ItemToken token(this, "UnSelectItem", sv::boards::kPublished, id);
        if (!token.TryAcquire())
            return;
        shown->SetSelected(false);
        const bool current = IsSelectionCacheCurrent();
        const std::shared_ptr<SVSubscriberList> selection = mScript->GetList(GetSelectionListID());
        // The change count before and after the removal shows whether the id was really taken out;
        // if not, the cached ids are left alone.
        const std::uint64_t before = selection ? selection->GetChangeCount() : 0;
        mScript->RemoveListItemFromList(GetSelectionListID(), id);
        if (current && selection && selection->GetChangeCount() != before)
            TrackSelected(id, false);
        SetSelectedAttribute(*item, false);
        shown->SetPressed(false);
        ForEachDelegate([this, &id](SVDisplayBoardDelegate& delegate) { delegate.DidUnselectItem(*this, id); });
    }
    // Also runs for an item that has no linked item on this board, so the focus does not stay on
    // it.
    if (mFocusedID == id) {
        if (shown) {
            if (shown->IsControlActive())
                shown->EndEditing();
            shown->ClearLastValidSelection();
        }
        ClearFocusedItem();
    }
}

void SVDisplayBoard::UnSelectItem(const std::shared_ptr<SVListItem>& item)
{
    if (item)
        UnSelectItem(item->GetID());
}

void SVDisplayBoard::ToggleItemSelection(const std::shared_ptr<SVListItem>& item)
{
    const std::shared_ptr<SVItem> shown = item ? item->FindLinkedItem(mID) : nullptr;
    if (!shown)
        return;
    // The item's own selected bit decides, not the script's list.
    if (shown->IsSelected())
        UnSelectItem(item->GetID());
    else
        SelectItem(item);
}

void SVDisplayBoard::UnSelectAll()
{
    if (mCommandDelegate)
        mCommandDelegate->BeginSelectionChange();
    // A copy, because each UnSelectItem below can erase from the cached ids while the loop runs.
    // It also serves as the old selection for the notification, which is posted before the command
    // delegate is told of the end.
    const IDs before = GetSelectedItemIDs(true);
    for (const SVUUID& id : before)
        UnSelectItem(id);
    PostSelectionChanged(before);
    if (mCommandDelegate)
        mCommandDelegate->EndSelectionChange();
}

// Answers false for an item that is not on this board or not editable, and for one that is already
// the whole selection; that last one still gets the focus.
bool SVDisplayBoard::SelectSingleItem(const std::shared_ptr<SVListItem>& item)
{
    const std::shared_ptr<SVItem> shown = item ? item->FindLinkedItem(mID) : nullptr;
    if (!shown || !shown->IsEditable())
        return false;
    const SVUUID id = item->GetID();
    const IDs before = GetSelectedItemIDs(true);
    if (before.size() == 1 && before.front() == id) {
        SetCurrentFocusedItem(id);
        return false;
    }
    for (const SVUUID& other : before) {
        // An item that was part of a larger selection stays selected here, so SelectItem finds its
        // bit set and SetSelected turns on its focus mark. TrackMouse reads that mark to pass the
        // click on into the item.
        if (other == id)
            continue;
        const SVNotificationScope quiet;
        UnSelectItem(other);
    }
    PushListItemToFront(id);
    SelectItem(id);
    // Posted once, with the ids from before the first change, so the whole switch counts as one
    // change.
    PostSelectionChanged(before);
    return true;
}

void SVDisplayBoard::SelectItemForEditing(const std::shared_ptr<SVListItem>& item)
{
    // The control is activated before the selection, and so also when the item is already the only
    // one selected.
    if (const std::shared_ptr<SVItem> shown = item ? item->FindLinkedItem(mID) : nullptr)
        shown->ActivateFirstControl();
    SelectSingleItem(item);
}

void SVDisplayBoard::DetachSelectedItems()
{
    ClearFocusedItem();
    const IDs selected = GetSelectedItemIDs(true);
    for (const SVUUID& id : selected) {
        const std::shared_ptr<SVItem> shown = FindItem(id);
        if (!shown)
            continue;
        shown->SetSelected(false);
        shown->SetPressed(false);
        // The removal is from the list with the board's own id, not from the selection list. The
        // loop runs over a copy of the ids for that reason too.
        if (mScript)
            mScript->RemoveListItemFromList(mID, id);
    }
}

bool SVDisplayBoard::CanSelectItem(const SVItem&) const
{
    return true;
}

// ---- focus and text selection ----

void SVDisplayBoard::SetCurrentFocusedItem(const SVUUID& id)
{
    // A nil id takes the focus away; with no focus to take there is nothing to tell the delegates.
    if (mFocusedID.is_nil() && id.is_nil())
        return;
    const SVUUID previous = mFocusedID;
    ForEachDelegate([&](SVDisplayBoardDelegate& delegate) { delegate.WillChangeFocusedItem(*this, previous, id); });
    // Giving the focus to the item that already has it does not end its editing, though the
    // delegates are still called.
    if (!previous.is_nil() && previous != id) {
        if (const std::shared_ptr<SVItem> old = FindItem(previous)) {
            old->SetEditing(false);
            old->EndEditing();
        }
    }
    if (!id.is_nil()) {
        if (const std::shared_ptr<SVItem> next = FindItem(id))
            next->SetEditing(true);
    }
    mFocusedID = id;
    // The delegates get the new id first and the old one second, the reverse of
    // WillChangeFocusedItem. The copy in previous is needed because mFocusedID has been
    // overwritten by now.
    ForEachDelegate([&](SVDisplayBoardDelegate& delegate) { delegate.DidChangeFocusedItem(*this, id, previous); });
}

void SVDisplayBoard::SelectItemText()
{
    ForEachDelegate([this](SVDisplayBoardDelegate& delegate) { delegate.DidSelectItemText(*this); });
}

void SVDisplayBoard::SetItemSelection(const std::shared_ptr<SVListItem>& item, const SVGenericRange<int>& range)
{
    if (!item)
        return;
    const SVUUID id = item->GetID();
    ForEachDelegate([&](SVDisplayBoardDelegate& delegate) { delegate.SetItemSelection(*this, id, range); });
}

void SVDisplayBoard::DidUpdateItem(const SVListItem& item, const SVGenericRect<int>* rect, bool flag)
{
    // Updates that arrive before the script is loaded are dropped.
    if (!mScript || !mScript->IsScriptLoaded())
        return;
    const SVUUID id = item.GetID();
    // Without a rectangle nothing is invalidated, but the editor is still synced.
    if (rect) {
        const SVGenericRect<int> area = *rect;
        ForEachDelegate([&](SVDisplayBoardDelegate& delegate) { delegate.InvalidateRect(*this, area); });
    }
    ForEachDelegate([&](SVDisplayBoardDelegate& delegate) { delegate.SyncItemEditor(*this, id, flag); });
}

void SVDisplayBoard::BringItemToFront(const SVUUID& id)
{
    PushListItemToFront(id);
}

void SVDisplayBoard::BeginDragSelected()
{
    const IDs& selected = GetSelectedItemIDs(true);
    if (selected.empty())
        return;
    if (selected.size() == 1) {
        BringItemToFront(selected.front());
        return;
    }
    std::vector<SVUUID> taken;
    // The selected items are first collected and taken out of the map; bringing them forward
    // restacks items, so it waits until the loop is done. EraseFromMap answers the iterator to go
    // on with.
    for (auto entry = mItems.cbegin(); entry != mItems.cend();) {
        const std::shared_ptr<SVItem> item = FindItem(entry->second.id);
        if (item && item->IsSelected()) {
            taken.push_back(entry->second.id);
            entry = EraseFromMap(entry);
        } else {
            ++entry;
        }
    }
    // Brought forward in reverse, so the items keep their order among themselves: with A and C
    // taken, C goes first and then A.
    for (auto id = taken.rbegin(); id != taken.rend(); ++id)
        BringItemToFront(*id);
}

// ---- lasso ----

void SVDisplayBoard::BeginLasso(const SVGenericPoint<int>& point)
{
    // Ids left from an earlier lasso would count as already taken and not be toggled.
    mLassoItems.clear();
    mLassoRect = {point.x, point.y, 0, 0};
    mLassoAnchor = point;
    mLassoActive = true;
}

void SVDisplayBoard::TrackLasso(const SVGenericPoint<int>& point)
{
    // The rectangle runs from the smaller corner whichever way the pointer went, and is at least 2
    // wide and high. Anchor (100, 80) and pointer (60, 81) give (60, 80, 40, 2).
    mLassoRect = {std::min(mLassoAnchor.x, point.x), std::min(mLassoAnchor.y, point.y),
                  std::max(std::abs(point.x - mLassoAnchor.x), 2), std::max(std::abs(point.y - mLassoAnchor.y), 2)};
    const IDs before = GetSelectedItemIDs(true);
    // Copied first: toggling restacks the items it selects.
    std::vector<SVUUID> ids;
    ids.reserve(mItems.size());
    for (const auto& [type, entry] : mItems)
        ids.push_back(entry.id);
    for (const SVUUID& id : ids) {
        const std::shared_ptr<SVItem> item = FindItem(id);
        if (!item)
            continue;
        // Only a crossing counts: an item is toggled when the lasso first meets it and toggled
        // again when the lasso leaves it. One that stays inside is not touched on later steps.
        const bool meets = item->GetRect().Intersects(mLassoRect);
        const bool taken = IsItemInLasso(id);
        if (meets && !taken && item->CanEditInPlace())
            AddItemToLasso(id);
        else if (!meets && taken)
            RemoveItemFromLasso(id);
    }
    PostSelectionChanged(before);
}

void SVDisplayBoard::AddItemToLasso(const SVUUID& id)
{
    const std::shared_ptr<SVItem> item = FindItem(id);
    if (!item)
        return;
    // Noted before the toggle, so the next step does not try again even if the selection change
    // was refused.
    mLassoItems.insert(id);
    if (item->IsSelected())
        UnSelectItem(id);
    else
        SelectItem(id);
}

void SVDisplayBoard::RemoveItemFromLasso(const SVUUID& id)
{
    mLassoItems.erase(id);
    const std::shared_ptr<SVItem> item = FindItem(id);
    if (!item)
        return;
    // Toggles back what AddItemToLasso did: an item selected before the lasso was unselected when
    // it was met and is selected again here.
    if (item->IsSelected())
        UnSelectItem(id);
    else
        SelectItem(id);
}
