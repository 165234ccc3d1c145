#pragma once

#include "core/kernel/SVList.h"
#include "core/kernel/SVUUID.h"

// A list of shared list items that answers its flag (true from either constructor) and keeps
// a subscriber id, and on which adding an item whose id is already held replaces the held one:
// the new object is kept and its id moves to the end of the order.
class SVSubscriberList : public SVList {
public:
    SVSubscriberList();
    explicit SVSubscriberList(const SVUUID& subscriberID);
    ~SVSubscriberList() override;

    // kNoItem for an empty pointer (nothing changes), kAdded for a new item, kAlreadyPresent
    // after the held item of that id was replaced by this one.
    int Add(const ItemPtr& item) override;
    bool GetFlag() const override { return mFlag; }
    const SVUUID& GetSubscriberID() const { return mSubscriberID; }

private:
    SVUUID mSubscriberID = SVUUID::Nil();
};
