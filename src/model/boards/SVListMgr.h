#pragma once

#include "core/kernel/SVUUID.h"
#include "model/boards/ListMgr.h"
#include "model/boards/SVSubscriberList.h"
#include "model/boards/SVListKind.h"
#include "model/boards/SVListItemType.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class SVListItem;
class SVSPScrapText;

// The store of all list items of one script: one store per list-item type (0..7), which holds
// every item of that type whatever list it is in, and the named lists (one per board, the
// selection list and the script's others), each with its kind and the owner that made it. An
// item may sit in several lists at once and stays known through its type's store.
//
// Main thread only. Nothing raises: missing things answer status codes and null results.
class SVListMgr : public ListMgr<SVSubscriberList, SVListItemType, std::shared_ptr<SVListItem>> {
public:
    using ListMap = std::map<SVUUID, std::shared_ptr<SVSubscriberList>>;

    SVListMgr();
    ~SVListMgr() override;

    // A new item of the type with the given id or a new random one, in no store or list yet:
    // Created, or NotCreated (and null) for a type no store takes.
    std::shared_ptr<SVListItem> CreateListItem(SVListItemType type, const SVUUID* id, SVListStatus& status) override;
    // The same with its "Content" holding the scrap from the start (SVListItem's constructor).
    std::shared_ptr<SVListItem> CreateListItem(SVListItemType type, const SVUUID* id,
                                               std::shared_ptr<SVSPScrapText> content, SVListStatus& status);
    // Adds the item to its type's store (when not there yet) and to the list; answers the list's
    // answer. An unknown list answers NotFound and a null item or one of a type without a store
    // NullItem; in both cases nothing is added anywhere.
    SVListStatus AddListItem(const SVUUID& listID, const std::shared_ptr<SVListItem>& item) override;
    // Removes the item from the list (and its board item for that list); when that list is the
    // manager's only one, from its type's store too.
    SVListStatus RemoveListItem(const SVUUID& listID, const SVUUID& itemID) override;
    // Removes the item from every list and from its own type's store.
    SVListStatus RemoveListItemEverywhere(const SVUUID& itemID);

    // The item from the first store (types 0..7) that holds it; type: that store's type, or 7
    // when none holds it.
    std::shared_ptr<SVListItem> GetListItem(const SVUUID& itemID, SVListItemType& type) const;
    std::shared_ptr<SVListItem> GetListItemInList(const SVUUID& listID, const SVUUID& itemID, SVListStatus& status) const;
    std::shared_ptr<SVListItem> GetListItemOfType(const SVUUID& itemID, SVListItemType type, SVListStatus& status) const;
    SVListKind GetListKind(const SVUUID& listID) const;
    // The first list (in id order) of the kind, or nil.
    SVUUID GetFirstListOfKind(SVListKind kind) const;
    std::shared_ptr<SVSubscriberList> GetList(const SVUUID& listID) const;
    // The store of every item of the type, null for a type without one.
    std::shared_ptr<SVSubscriberList> GetStore(SVListItemType type) const;
    // The types that have a store, ascending.
    std::vector<SVListItemType> GetStoreTypes() const;
    const ListMap& GetLists() const { return mLists; }

    // The steps of the script's list creation and removal. CreateList takes the id given or a new
    // one, records the kind under it (replacing one), makes an empty list unless one exists and
    // records the owner; answers the id. ForgetList drops the first owner record naming the id,
    // the list and its kind.
    SVUUID CreateList(const void* owner, SVListKind kind, const SVUUID* id = nullptr);
    void ForgetList(const SVUUID& listID);
    // Gives the list under the old ID the new ID, kind and owner entry (a list made for the new
    // ID when the old one is unknown); the same ID changes nothing.
    void RenameList(const void* owner, SVListKind kind, const SVUUID& oldID, const SVUUID& newID);
    // Enters an item into the store of its type; NullItem for a null item or a type without store.
    SVListStatus AddToStore(const std::shared_ptr<SVListItem>& item);
    const std::multimap<const void*, std::pair<SVListKind, SVUUID>>& GetSubscriptions() const { return mSubscriptions; }

private:
    SVSubscriberList* GetRegistry(SVListItemType type) const;

    std::map<SVListItemType, std::shared_ptr<SVSubscriberList>> mRegistries;
    ListMap mLists;
    std::map<SVUUID, SVListKind> mListKinds;
    std::multimap<const void*, std::pair<SVListKind, SVUUID>> mSubscriptions;
};
