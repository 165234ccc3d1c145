#pragma once

#include "core/kernel/SVUUID.h"
#include "model/boards/SVListStatus.h"

// The generic manager of typed items kept in named lists: make an item of a type (with a new or
// given id), add it to a list, remove it from one.
template <class ItemList, class ItemType, class ItemPointer>
class ListMgr {
public:
    using List = ItemList;

    ListMgr() = default;
    ListMgr(const ListMgr&) = delete;
    ListMgr& operator=(const ListMgr&) = delete;
    virtual ~ListMgr() = default;

    virtual ItemPointer CreateListItem(ItemType type, const SVUUID* id, SVListStatus& status) = 0;
    virtual SVListStatus AddListItem(const SVUUID& listID, const ItemPointer& item) = 0;
    virtual SVListStatus RemoveListItem(const SVUUID&, const SVUUID&) { return SVListStatus::Removed; }
};
