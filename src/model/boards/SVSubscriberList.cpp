#include "model/boards/SVSubscriberList.h"

SVSubscriberList::SVSubscriberList() { mFlag = true; }

SVSubscriberList::SVSubscriberList(const SVUUID& subscriberID) : mSubscriberID(subscriberID) { mFlag = true; }

SVSubscriberList::~SVSubscriberList() = default;

int SVSubscriberList::Add(const ItemPtr& item) {
    if (!item)
        return kNoItem;
    const int status = SVList::Add(item);
    if (status != kAlreadyPresent)
        return status;
    // Replace removes the held item, then adds this one again through Add, which finds its id
    // free by then.
    SVList::Replace(item);
    return kAlreadyPresent;
}
