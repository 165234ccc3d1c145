/*
 * Adds replacement and change counting to the base list, and wraps its integer answers as
 * SVListStatus. The typed calls pass through the overridden Add and Remove, so the count follows
 * those edits as well.
 */
#include "model/boards/SVSubscriberList.h"

#include "model/boards/SVListItem.h"

// The flag is inherited, so it is set in the body and not in an initializer list.
SVSubscriberList::SVSubscriberList() { mFlag = true; }

SVSubscriberList::SVSubscriberList(const SVUUID& subscriberID) : mSubscriberID(subscriberID) { mFlag = true; }

std::shared_ptr<SVSubscriberList> SVSubscriberList::MakeOfType(std::uint8_t type)
{
    auto list = std::make_shared<SVSubscriberList>();
    list->mType = type;
    return list;
}

SVSubscriberList::~SVSubscriberList() = default;

// Only a plain addition is counted directly here. A replacement is counted by its nested removal
// and addition, so a count of 5 becomes 7.
int SVSubscriberList::Add(const ItemPtr& item)
{
    if (!item)
        return kNoItem;
    const int status = SVList::Add(item);
    if (status == kAdded)
        ++mChanges;
    if (status != kAlreadyPresent)
        return status;
    // Replace removes the held item, then adds this one again through Add, which finds its id
    // free by then.
    SVList::Replace(item);
    return kAlreadyPresent;
}

int SVSubscriberList::Remove(const SVUUID& id)
{
    const int status = SVList::Remove(id);
    if (status == kRemoved)
        ++mChanges;
    return status;
}

SVListStatus SVSubscriberList::AddItem(const std::shared_ptr<SVListItem>& item)
{
    // The cast works only while the base list's codes and SVListStatus keep the same numbers.
    return static_cast<SVListStatus>(Add(item));
}

SVListStatus SVSubscriberList::RemoveItem(const SVUUID& id)
{
    return static_cast<SVListStatus>(Remove(id));
}

SVListStatus SVSubscriberList::ReplaceItem(const std::shared_ptr<SVListItem>& item)
{
    if (!item)
        return SVListStatus::NotReplaced;
    return static_cast<SVListStatus>(Replace(item));
}

std::shared_ptr<SVListItem> SVSubscriberList::FindItem(const SVUUID& id, SVListStatus& status) const
{
    int found = kNotFound;
    std::shared_ptr<SVListItem> item = std::dynamic_pointer_cast<SVListItem>(Find(id, found));
    // The cast result decides, not the code in found: a held item that is no SVListItem also
    // answers NotInList.
    status = item ? SVListStatus::Found : SVListStatus::NotInList;
    return item;
}

std::shared_ptr<SVListItem> SVSubscriberList::FindItem(const SVUUID& id) const
{
    SVListStatus status = SVListStatus::NotInList;
    return FindItem(id, status);
}
