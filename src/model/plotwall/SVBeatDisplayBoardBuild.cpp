/*
 * Fills the Plotwall's board from the script's list items and keeps the two in step as beats come
 * and go. A list item has a card linked to it under this board's ID, while the board's item map
 * holds the entries on show, so a card can exist without being on the board. Several paths acquire
 * a token before they change anything, and a refusal stops that one change. InitFromScript has to
 * get through before SyncWithScriptBeats does any work, because the latter checks the initialized
 * flag.
 */
#include "model/plotwall/SVBeatDisplayBoard.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/tokens/SVSubscriberDelegateToken.h"
#include "model/boards/SVBoardInitScope.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/SVSubscriberList.h"
#include "model/boards/base/SVBoardTokens.h"
#include "model/plotwall/SVPlotwallTokens.h"
#include "model/script/SVScript.h"

#include <set>

namespace {

// AlreadyThere counts as success, so adding an item that the list already holds is not a failure.
bool IsAdded(SVListStatus status) { return status == SVListStatus::AlreadyThere || status == SVListStatus::Added; }

// The card class a list item gets on the Plotwall.
SVItemType CardTypeOf(SVListItemType type, SVItemType otherwise)
{
    switch (type) {
    case SVListItemType::Beat: return SVItemType::Beat;
    case SVListItemType::StructurePoint: return SVItemType::StructurePoint;
    case SVListItemType::PeerLink: return SVItemType::PeerLink;
    case SVListItemType::Outline: return SVItemType::Outline;
    case SVListItemType::Scene: return SVItemType::Scene;
    default: return otherwise;
    }
}

} // namespace

void SVBeatDisplayBoard::InitFromScript()
{
    // Returning here leaves the board uninitialized, so the call can be repeated once the script
    // has loaded.
    SVScript* script = GetPlotwallScript();
    if (!script || !script->IsScriptLoaded())
        return;
    {
        // The inner block ends this scope before the board is marked as initialized.
        const SVBoardInitScope rebuild(*this, script);
        // The ID of the new list becomes the board's own, and cards are later linked and looked up
        // by it.
        if (GetID().is_nil())
            SetID(script->CreateList(SVListKind::Plotwall));
        for (const SVUUID& id : GetItemIDs())
            ForEachDelegate([this, &id](SVDisplayBoardDelegate& delegate) { delegate.ItemAdded(*this, id); });
    }
    SyncSnapToGridPreference();
    SetInitialized(true);
    SVNotificationCenter::GetInstance().AddObserver(this, "Beat Status Changed", script->GetScriptSubject());
}

// Returns the ids that were really added, in message order. An id that is already shown, unknown
// to the script or refused is skipped and the rest still go through.
std::vector<SVUUID> SVBeatDisplayBoard::AddItemsForListItems(const SVBeatStatusChangedMessage& message)
{
    std::vector<SVUUID> added;
    SVScript* script = GetPlotwallScript();
    if (!script)
        return added;
    for (const SVUUID& id : message.GetIDs()) {
        if (HasItem(id))
            continue;
        SVListItemType type = SVListItemType::None;
        const std::shared_ptr<SVListItem> item = script->GetListItem(id, type);
        if (!item)
            continue;
        // A type without a card class of its own becomes a plain Item here, whereas
        // AddListItemToBoard falls back to Beat.
        const SVItemType card = CardTypeOf(item->GetType(), SVItemType::Item);
        // Worked out before the token is made, because the token carries the rectangle.
        const SVGenericRect<int> rect = GetNewItemRect(item);
        const signed char kind = static_cast<signed char>(card);
        sv::plotwall::AddItemToken token(this, "AddItem", sv::boards::kPublished, id, kind, rect);
        if (!token.TryAcquire())
            continue;
        const std::shared_ptr<SVItem> shown = item->GetOrCreateLinkedItem(GetID(), card, this);
        if (!IsAdded(script->AddListItem(GetID(), item)))
            continue;
        shown->SetRect(rect);
        // Each one is drawn and hit at once.
        PushListItemToBack(id);
        DidUpdateItem(*item, nullptr, false);
        added.push_back(id);
    }
    if (added.empty())
        return added;
    // Only the last added card gets the focus: an editable one is opened and selected, another is
    // just raised above the cards that were pushed to the back.
    const SVUUID& last = added.back();
    const std::shared_ptr<SVItem> shown = FindItem(last);
    if (shown && shown->IsEditable()) {
        shown->ActivateFirstControl();
        SelectSingleItem(FindListItem(last));
    } else {
        PushListItemToFront(last);
    }
    return added;
}

std::vector<SVUUID> SVBeatDisplayBoard::RemoveItemsForListItems(const SVBeatStatusChangedMessage& message)
{
    std::vector<SVUUID> removed;
    for (const SVUUID& id : message.GetIDs()) {
        // Picks entries that are still in the map although FindItem no longer gives a card for
        // them.
        if (!HasItem(id) || IsItemListed(id))
            continue;
        UnSelectItem(id);
        // The qualified call goes round this class's own RemoveItem, so no token is asked for
        // here.
        SVDisplayBoard::RemoveItem(id);
        removed.push_back(id);
    }
    if (removed.empty())
        return removed;
    // One removed item that is not a link is enough to clear the whole selection; if only links
    // went, the other selected cards stay selected.
    for (const SVUUID& id : removed) {
        const std::shared_ptr<SVListItem> item = FindListItem(id);
        if (item && item->GetType() != SVListItemType::PeerLink) {
            UnSelectAll();
            break;
        }
    }
    SetDisplayArea(GetDisplayArea());
    return removed;
}

bool SVBeatDisplayBoard::IsItemListed(const SVUUID& id) const { return FindItem(id) != nullptr; }

void SVBeatDisplayBoard::AddListItem(const std::shared_ptr<SVListItem>& item) { AddListItemInRect(item, nullptr); }

// Places the item at the given rectangle, or at a free cascade position when none is given. Nil
// means that nothing was placed: no item, no script, a refused token, a failed list add or no
// linked card.
SVUUID SVBeatDisplayBoard::AddListItemInRect(const std::shared_ptr<SVListItem>& item, const SVGenericRect<int>* given)
{
    SVScript* script = GetPlotwallScript();
    if (!item || !script)
        return SVUUID::Nil();
    const SVItemType type = GetItemTypeOf(item->GetType());
    const SVGenericRect<int> rect = given ? *given : GetNewItemRect(item);
    const signed char kind = static_cast<signed char>(type);
    sv::plotwall::AddItemToken token(this, "AddItem", sv::boards::kPublished, item->GetID(), kind, rect);
    if (!token.TryAcquire())
        return SVUUID::Nil();
    if (!IsAdded(script->AddListItem(GetID(), item)))
        return SVUUID::Nil();
    const std::shared_ptr<SVItem> shown = item->FindLinkedItem(GetID());
    if (!shown)
        return SVUUID::Nil();
    shown->SetRect(rect);
    PushListItemToBack(item->GetID());
    return item->GetID();
}

// The card is created before AddListItemInRect runs, which only looks for a linked card. It is
// returned even if the placing was refused, so a caller has to check HasItem, as CreateItemInRect
// does.
std::shared_ptr<SVItem> SVBeatDisplayBoard::AddListItemToBoard(const std::shared_ptr<SVListItem>& item,
                                                               const SVGenericRect<int>* rect)
{
    if (!item)
        return nullptr;
    const std::shared_ptr<SVItem> shown =
        item->GetOrCreateLinkedItem(GetID(), CardTypeOf(item->GetType(), SVItemType::Beat), this);
    AddListItemInRect(item, rect);
    return shown;
}

// Asks whether a card is linked for this board, which is a different question from HasItem;
// SyncWithScriptBeats relies on the difference.
bool SVBeatDisplayBoard::HasItemForListItem(const std::shared_ptr<SVListItem>& item) const
{
    return item && item->FindLinkedItem(GetID()) != nullptr;
}

SVGenericRect<int> SVBeatDisplayBoard::GetNewItemRect(const std::shared_ptr<SVListItem>& item) const
{
    if (!item)
        return {};
    // Only exact top-left corners count as taken, so cards may overlap. With a card at (0, 0) the
    // next one goes to (kCascadeStep, kCascadeStep); once the first is moved by a single unit, (0,
    // 0) is free again.
    std::set<std::pair<int, int>> corners;
    for (const SVUUID& id : GetItemIDs())
        if (const std::shared_ptr<SVItem> shown = FindItem(id))
            corners.emplace(shown->GetRect().x, shown->GetRect().y);
    // Down the diagonal from the corner; a cascade that would leave the area starts again at the
    // top, one column to the right.
    const int lastX = kDisplayArea.Right() - kBeatWidth;
    const int lastY = kDisplayArea.Bottom() - kBeatHeight;
    for (int column = 0; column <= lastX; column += kBeatWidth) {
        for (SVGenericPoint<int> point{column, 0}; point.x <= lastX && point.y <= lastY;
             point.x += kCascadeStep, point.y += kCascadeStep)
            if (!corners.contains({point.x, point.y}))
                return {point.x, point.y, kBeatWidth, kBeatHeight};
    }
    // When each cascade position is taken, new cards pile up at the origin.
    return {0, 0, kBeatWidth, kBeatHeight};
}

void SVBeatDisplayBoard::ResetItemRect(const std::shared_ptr<SVListItem>& item)
{
    if (const std::shared_ptr<SVItem> shown = item ? item->FindLinkedItem(GetID()) : nullptr)
        shown->SetRect(GetNewItemRect(item));
}

SVDisplayBoard::ItemMap::const_iterator SVBeatDisplayBoard::RemoveItem(const SVUUID& id)
{
    // Copied because the caller's reference may point into the entry that is about to be erased.
    const SVUUID held = id;
    if (!HasItem(held))
        return GetItemMap().end();
    sv::boards::ItemToken token(this, "RemoveItem", sv::boards::kPublished, held);
    // end() stands for a missing item as well as for a refusal, so RemovePeerLinks tests HasItem
    // afterwards instead of the returned position.
    if (!token.TryAcquire())
        return GetItemMap().end();
    return SVDisplayBoard::RemoveItem(held);
}

SVDisplayBoard::ItemMap::const_iterator SVBeatDisplayBoard::RemoveItem(ItemMap::const_iterator entry)
{
    if (entry == GetItemMap().end())
        return entry;
    // Kept by value, since the entry is gone by the time the script is told. A beat's links have
    // to go first: PeerLinksJoining finds nothing once the beat has no card.
    const SVUUID id = entry->second.id;
    // Erasing other entries of the map leaves this position valid.
    if (IsBeatLike(FindListItem(id)))
        RemovePeerLinks(id, id);
    const ItemMap::const_iterator next = SVDisplayBoard::RemoveItem(entry);
    if (SVScript* script = GetPlotwallScript())
        script->RemoveListItem(id);
    return next;
}

// Brings the board in line with the script's beat list in two passes, first dropping entries the
// list does not hold, then placing beats that have a card but no entry.
void SVBeatDisplayBoard::SyncWithScriptBeats()
{
    SVScript* script = GetPlotwallScript();
    if (!script || !IsInitialized())
        return;
    const std::shared_ptr<SVSubscriberList> beats = script->GetListByType(SVListItemType::Beat);
    if (!beats)
        return;
    // Collected during the walk and erased after it, so the ids are not changed while they are
    // being read.
    std::list<SVUUID> gone;
    for (const SVUUID& id : GetItemIDs()) {
        const std::shared_ptr<SVListItem> item = FindListItem(id);
        if (!item || beats->Holds(id))
            continue;
        UnSelectItem(item);
        if (const std::shared_ptr<SVItem> shown = item->FindLinkedItem(GetID()))
            shown->SetMarkedForRemove(true);
        gone.push_back(id);
    }
    for (const SVUUID& id : gone)
        EraseEntry(id);
    for (const SVUUID& id : beats->GetIDs()) {
        const std::shared_ptr<SVListItem> item = beats->FindItem(id);
        // No card is created here: a beat without one linked to this board is left out.
        if (!item || HasItem(id) || !HasItemForListItem(item))
            continue;
        // The rectangle is set before the item joins the board, so the card has its place when it
        // appears.
        ResetItemRect(item);
        script->AddListItem(GetID(), item);
        PushListItemToFront(id);
    }
}
