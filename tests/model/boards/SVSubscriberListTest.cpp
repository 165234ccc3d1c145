/*
 * Checks SVSubscriberList without a manager, through the integer codes of SVList. The list keeps
 * its items and a separate order of ids, and the tests compare both, since an add, removal or
 * replacement must leave them in step. A new list is also checked for its flag and subscriber.
 */
#include "core/kernel/SVKeyedItem.h"
#include "model/boards/SVSubscriberList.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Item : public SVKeyedItem {
public:
    explicit Item(SVUUID id) : mID(id) {}
    const SVUUID& GetID() const override { return mID; }

private:
    // Held by value because GetID returns a reference, which stays valid as long as the item
    // lives.
    SVUUID mID;
};

} // namespace

TEST(SVSubscriberListTest, AddingAnIdAlreadyHeldKeepsTheNewObjectLastAndAnEmptyPointerChangesNothing) {
    SVSubscriberList list;
    const SVUUID id = SVUUID::Generate();
    const auto held = std::make_shared<Item>(id);
    const auto other = std::make_shared<Item>(SVUUID::Generate());
    EXPECT_EQ(list.Add(held), SVList::kAdded);
    EXPECT_EQ(list.Add(other), SVList::kAdded);
    int status = 0;
    EXPECT_EQ(list.GetAt(1, status), other);

    // Same id as held but another object, so Find can tell which of the two the list kept.
    const auto twin = std::make_shared<Item>(id);
    EXPECT_EQ(list.Add(twin), SVList::kAlreadyPresent);
    EXPECT_EQ(list.GetItems().size(), 2u);
    EXPECT_EQ(list.Find(id, status), twin);
    EXPECT_EQ(list.GetOrder().back(), id);
    EXPECT_EQ(list.GetOrder().size(), 2u);

    EXPECT_EQ(list.Add(nullptr), SVList::kNoItem);
    EXPECT_EQ(list.GetItems().size(), 2u);
}

TEST(SVSubscriberListTest, RemovingOrReplacingAnAbsentItemAnswersItsCodeAndAddsNothing) {
    SVSubscriberList list;
    const auto absent = std::make_shared<Item>(SVUUID::Generate());
    EXPECT_EQ(list.Remove(absent->GetID()), SVList::kNothingToRemove);
    // Replace does not fall back to adding: both the items and the order stay empty.
    EXPECT_EQ(list.Replace(absent), SVList::kNothingToReplace);
    EXPECT_TRUE(list.GetItems().empty());
    EXPECT_TRUE(list.GetOrder().empty());
}

TEST(SVSubscriberListTest, BothConstructorsStartWithTheFlagSetAndTheSecondKeepsTheSubscriber) {
    const SVUUID subscriber = SVUUID::Generate();
    const SVSubscriberList plain;
    const SVSubscriberList named(subscriber);
    EXPECT_TRUE(plain.GetFlag());
    EXPECT_EQ(plain.GetSubscriberID(), SVUUID::Nil());
    EXPECT_TRUE(named.GetFlag());
    EXPECT_EQ(named.GetSubscriberID(), subscriber);
}
