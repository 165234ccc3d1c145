/*
 * Keeps a script's list items in two layers that share the same objects: a store per item type,
 * and named lists. AddListItem enters an item into its type's store before the list, so a lookup
 * by id alone can search the stores without walking the lists. A named list is spread over three
 * maps, holding its items, its kind and its owner records, which CreateList, ForgetList and
 * RenameList update together. A list must exist before items can be added to it, while the stores
 * exist from construction on.
 */
#include "model/boards/SVListMgr.h"

#include "model/boards/SVListItem.h"

#include <iterator>

// Makes all eight stores, types 0 to 7, up front. Nothing later adds or drops one, so a null from
// GetRegistry means that the type value lies outside this range.
SVListMgr::SVListMgr()
{
    for (int type = 0; type < kListItemTypeCount; ++type)
        mRegistries.emplace(static_cast<SVListItemType>(type),
                            SVSubscriberList::MakeOfType(static_cast<std::uint8_t>(type)));
}

SVListMgr::~SVListMgr() = default;

// Lends a plain pointer that the map keeps alive; GetStore does the same lookup but shares
// ownership with its caller.
SVSubscriberList* SVListMgr::GetRegistry(SVListItemType type) const
{
    const auto found = mRegistries.find(type);
    return found == mRegistries.end() ? nullptr : found->second.get();
}

std::shared_ptr<SVSubscriberList> SVListMgr::GetStore(SVListItemType type) const
{
    const auto found = mRegistries.find(type);
    return found == mRegistries.end() ? nullptr : found->second;
}

std::vector<SVListItemType> SVListMgr::GetStoreTypes() const
{
    std::vector<SVListItemType> types;
    types.reserve(mRegistries.size());
    for (const auto& [type, store] : mRegistries)
        types.push_back(type);
    return types;
}

std::shared_ptr<SVListItem> SVListMgr::CreateListItem(SVListItemType type, const SVUUID* id, SVListStatus& status)
{
    return CreateListItem(type, id, nullptr, status);
}

std::shared_ptr<SVListItem> SVListMgr::CreateListItem(SVListItemType type, const SVUUID* id,
                                                      std::shared_ptr<SVSPScrapText> content, SVListStatus& status)
{
    // Tested before anything is made: a type value of 9, say, has no store and ends here with
    // NotCreated and null.
    if (!GetRegistry(type)) {
        status = SVListStatus::NotCreated;
        return nullptr;
    }
    status = SVListStatus::Created;
    return std::make_shared<SVListItem>(type, id ? *id : SVUUID::Generate(), std::move(content));
}

SVListStatus SVListMgr::AddListItem(const SVUUID& listID, const std::shared_ptr<SVListItem>& item)
{
    if (!item)
        return SVListStatus::NullItem;
    SVSubscriberList* registry = GetRegistry(item->GetType());
    if (!registry)
        return SVListStatus::NullItem;
    // Both lookups come before the first write, so a failure leaves the store and the list as they
    // were.
    const auto list = mLists.find(listID);
    if (list == mLists.end())
        return SVListStatus::NotFound;
    SVListStatus status = SVListStatus::NotInList;
    // The store is searched first because its AddItem would replace an object already held under
    // this id and move the id to the end of the order.
    registry->FindItem(item->GetID(), status);
    if (status != SVListStatus::Found) {
        const SVListStatus added = registry->AddItem(item);
        if (added != SVListStatus::Added)
            return added;
    }
    return list->second->AddItem(item);
}

SVListStatus SVListMgr::RemoveListItem(const SVUUID& listID, const SVUUID& itemID)
{
    SVListStatus status = SVListStatus::NotRemoved;
    SVListItemType type = SVListItemType::None;
    bool onlyList = true;
    // The walk goes on past the matching list, since another id is what clears onlyList. With
    // lists A and B, removing from A leaves the item in its store; with A alone, the store is
    // emptied of it too and the store's answer becomes the result.
    for (const auto& [id, list] : mLists) {
        if (id != listID) {
            onlyList = false;
            continue;
        }
        SVListStatus found = SVListStatus::NotInList;
        const std::shared_ptr<SVListItem> item = list->FindItem(itemID, found);
        if (found == SVListStatus::Found) {
            // Kept for after the loop, where it picks the store to remove from.
            type = item->GetType();
            item->RemoveLinkedItem(listID);
            status = list->RemoveItem(itemID);
        }
    }
    if (onlyList)
        if (SVSubscriberList* registry = GetRegistry(type))
            status = registry->RemoveItem(itemID);
    return status;
}

SVListStatus SVListMgr::RemoveListItemEverywhere(const SVUUID& itemID)
{
    SVListStatus status = SVListStatus::NotRemoved;
    // The item's own type's store, so that an item in no list leaves its store too.
    SVListItemType type = SVListItemType::None;
    // A miss still sets type to 7, so the returned pointer, not the type, tells whether a store
    // holds the item.
    const bool known = GetListItem(itemID, type) != nullptr;
    for (const auto& [id, list] : mLists) {
        const std::shared_ptr<SVListItem> item = list->FindItem(itemID, status);
        if (status == SVListStatus::Found) {
            item->RemoveLinkedItem(id);
            status = list->RemoveItem(itemID);
        }
    }
    if (!known)
        return SVListStatus::NotRemoved;
    // The type came from the store that held the item, so GetRegistry cannot answer null here. The
    // result is the store's answer, not that of any list.
    return GetRegistry(type)->RemoveItem(itemID);
}

std::shared_ptr<SVListItem> SVListMgr::GetListItem(const SVUUID& itemID, SVListItemType& type) const
{
    type = SVListItemType::None;
    for (const auto& [registryType, registry] : mRegistries) {
        type = registryType;
        SVListStatus status = SVListStatus::NotInList;
        if (std::shared_ptr<SVListItem> item = registry->FindItem(itemID, status))
            return item;
    }
    return nullptr;
}

// An unknown list and an item missing from a known list both answer NotFound; the list's own
// NotInList stays inside.
std::shared_ptr<SVListItem> SVListMgr::GetListItemInList(const SVUUID& listID, const SVUUID& itemID,
                                                         SVListStatus& status) const
{
    const auto list = mLists.find(listID);
    if (list != mLists.end()) {
        SVListStatus found = SVListStatus::NotInList;
        if (std::shared_ptr<SVListItem> item = list->second->FindItem(itemID, found)) {
            status = SVListStatus::Found;
            return item;
        }
    }
    status = SVListStatus::NotFound;
    return nullptr;
}

std::shared_ptr<SVListItem> SVListMgr::GetListItemOfType(const SVUUID& itemID, SVListItemType type,
                                                         SVListStatus& status) const
{
    if (SVSubscriberList* registry = GetRegistry(type)) {
        SVListStatus found = SVListStatus::NotInList;
        if (std::shared_ptr<SVListItem> item = registry->FindItem(itemID, found)) {
            status = SVListStatus::Found;
            return item;
        }
    }
    status = SVListStatus::NotFound;
    return nullptr;
}

SVListKind SVListMgr::GetListKind(const SVUUID& listID) const
{
    const auto found = mListKinds.find(listID);
    return found == mListKinds.end() ? SVListKind::Unknown : found->second;
}

SVUUID SVListMgr::GetFirstListOfKind(SVListKind kind) const
{
    for (const auto& [id, listKind] : mListKinds)
        if (listKind == kind && mLists.contains(id))
            return id;
    return SVUUID::Nil();
}

std::shared_ptr<SVSubscriberList> SVListMgr::GetList(const SVUUID& listID) const
{
    const auto found = mLists.find(listID);
    return found == mLists.end() ? nullptr : found->second;
}

// Calling this again with a known id keeps the list and its items but overwrites the kind and adds
// a further owner record, as the multimap takes duplicates: two equal calls leave one list and two
// records.
SVUUID SVListMgr::CreateList(const void* owner, SVListKind kind, const SVUUID* id)
{
    const SVUUID listID = id ? *id : SVUUID::Generate();
    mListKinds[listID] = kind;
    if (!mLists.contains(listID))
        mLists.emplace(listID, SVSubscriberList::MakeOfType(static_cast<std::uint8_t>(kind)));
    mSubscriptions.emplace(owner, std::make_pair(kind, listID));
    return listID;
}

void SVListMgr::ForgetList(const SVUUID& listID)
{
    for (auto entry = mSubscriptions.begin(); entry != mSubscriptions.end(); ++entry) {
        if (entry->second.second == listID) {
            mSubscriptions.erase(entry);
            // Erasing invalidates the iterator, so the loop has to stop here; one call drops at
            // most one owner record.
            break;
        }
    }
    mLists.erase(listID);
    mListKinds.erase(listID);
}

void SVListMgr::RenameList(const void* owner, SVListKind kind, const SVUUID& oldID, const SVUUID& newID)
{
    if (oldID == newID)
        return;
    std::shared_ptr<SVSubscriberList> list;
    // This second reference keeps the list and its items alive while ForgetList erases the map's
    // own.
    if (const auto found = mLists.find(oldID); found != mLists.end())
        list = found->second;
    if (list) {
        ForgetList(oldID);
        // A list already under the new ID is dropped, not merged: the moved list takes its place
        // with only its own items.
        ForgetList(newID);
        mListKinds[newID] = kind;
        mLists[newID] = std::move(list);
        mSubscriptions.emplace(owner, std::make_pair(kind, newID));
    } else {
        ForgetList(newID);
        CreateList(owner, kind, &newID);
    }
}

// AlreadyThere means that the given object was not taken, unlike the same answer from a list's
// AddItem, which follows a replacement.
SVListStatus SVListMgr::AddToStore(const std::shared_ptr<SVListItem>& item)
{
    SVSubscriberList* registry = item ? GetRegistry(item->GetType()) : nullptr;
    if (!registry)
        return SVListStatus::NullItem;
    // A store keeps the item it knows under an id: what the lists hold stays known by its type.
    if (registry->Holds(item->GetID()))
        return SVListStatus::AlreadyThere;
    return registry->AddItem(item);
}
