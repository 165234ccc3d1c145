/*
 * Checks a list that keeps shared items under their ids together with a separate order of those
 * ids. The tests call Add, Remove and Replace and then look at both parts, since the two must
 * agree after every change. Results come back as status codes, and Find and GetAt write theirs to
 * a reference argument.
 */
#include "core/kernel/SVKeyedItem.h"
#include "core/kernel/SVList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class Item : public SVKeyedItem {
public:
    // Passing an id makes a second item with the same key, which the duplicate and replace tests
    // need.
    explicit Item(SVUUID id = SVUUID::Generate()) : mID(id) {}
    const SVUUID& GetID() const override { return mID; }

private:
    SVUUID mID;
};

class TestList : public SVList {
public:
    TestList() { mFlag = true; }
    bool GetFlag() const override { return mFlag; }
};

// Copies the order into a vector so that a whole sequence can be compared at once.
std::vector<SVUUID> OrderOf(const SVList& list) { return {list.GetOrder().begin(), list.GetOrder().end()}; }

class SVListTest : public testing::Test {
protected:
    TestList list;
    std::shared_ptr<Item> first = std::make_shared<Item>();
    std::shared_ptr<Item> second = std::make_shared<Item>();
    std::shared_ptr<Item> third = std::make_shared<Item>();
};

} // namespace

TEST_F(SVListTest, AddKeysByTheItemsOwnIdAndKeepsTheOrder) {
    EXPECT_EQ(list.Add(first), SVList::kAdded);
    EXPECT_EQ(list.Add(second), SVList::kAdded);
    EXPECT_EQ(list.Add(third), SVList::kAdded);
    // A different object with a known id is turned away, and neither the stored item nor the order
    // changes.
    EXPECT_EQ(list.Add(std::make_shared<Item>(second->GetID())), SVList::kAlreadyPresent);
    EXPECT_EQ(list.Add(nullptr), SVList::kNoItem);
    EXPECT_EQ(list.GetItems().size(), 3u);
    EXPECT_EQ(OrderOf(list), (std::vector<SVUUID>{first->GetID(), second->GetID(), third->GetID()}));
    EXPECT_EQ(list.GetItems().at(second->GetID()), second); // the first item with that id stays
    // One reference is the fixture's and one the list's.
    EXPECT_EQ(first.use_count(), 2);                         // the list shares ownership
    EXPECT_TRUE(list.GetFlag());
}

TEST_F(SVListTest, FindAndGetAt) {
    list.Add(first);
    list.Add(second);

    int status = 0;
    EXPECT_EQ(list.Find(second->GetID(), status), second);
    EXPECT_EQ(status, SVList::kFound);
    EXPECT_EQ(list.Find(SVUUID::Generate(), status), nullptr);
    EXPECT_EQ(status, SVList::kNotFound);

    status = 0;
    EXPECT_EQ(list.GetAt(0, status), first);
    EXPECT_EQ(status, SVList::kFound);
    EXPECT_EQ(list.GetAt(1, status), second);

    // An odd starting value shows that GetAt leaves the status alone past the end, whereas Find
    // writes kNotFound on a miss. Callers of GetAt must set the status beforehand or test the
    // pointer.
    status = 42;
    EXPECT_EQ(list.GetAt(2, status), nullptr); // one past the end: status untouched
    EXPECT_EQ(status, 42);
}

TEST_F(SVListTest, RemoveKeepsTheOrderOfTheOthers) {
    list.Add(first);
    list.Add(second);
    list.Add(third);
    EXPECT_EQ(list.Remove(second->GetID()), SVList::kRemoved);
    EXPECT_EQ(OrderOf(list), (std::vector<SVUUID>{first->GetID(), third->GetID()}));
    EXPECT_EQ(list.Remove(second->GetID()), SVList::kNothingToRemove);
    EXPECT_EQ(list.GetItems().size(), 2u);

    int status = 0;
    // Positions close up after a removal: third was at 2 and is now at 1.
    EXPECT_EQ(list.GetAt(1, status), third);
    EXPECT_EQ(list.Add(second), SVList::kAdded); // re-added at the end
    EXPECT_EQ(OrderOf(list), (std::vector<SVUUID>{first->GetID(), third->GetID(), second->GetID()}));
    EXPECT_EQ(list.GetAt(2, status), second);
}

TEST_F(SVListTest, ReplaceNeedsAnItemToReplace) {
    list.Add(first);
    list.Add(second);
    list.Add(third);
    auto newer = std::make_shared<Item>(first->GetID());
    // Success is reported as kAdded, the same code that Add gives.
    EXPECT_EQ(list.Replace(newer), SVList::kAdded);
    int status = 0;
    EXPECT_EQ(list.Find(first->GetID(), status), newer);
    // The replaced item moves to the end of the order.
    EXPECT_EQ(OrderOf(list), (std::vector<SVUUID>{second->GetID(), third->GetID(), first->GetID()}));

    auto stranger = std::make_shared<Item>();
    // An unknown id adds nothing, so the items and the order both stay at three.
    EXPECT_EQ(list.Replace(stranger), SVList::kNothingToReplace);
    EXPECT_EQ(list.GetItems().size(), 3u);
    EXPECT_EQ(list.GetOrder().size(), 3u);
    EXPECT_EQ(list.Replace(nullptr), SVList::kNoItem);
}

TEST_F(SVListTest, CopiesAreIndependent) {
    list.Add(first);
    list.Add(second);
    TestList copy(list);
    // Removing from the copy must work on the copy's own items and order; anything shared with the
    // source would show in the source's order below.
    EXPECT_EQ(copy.Remove(first->GetID()), SVList::kRemoved);
    copy.Add(third);
    EXPECT_EQ(OrderOf(copy), (std::vector<SVUUID>{second->GetID(), third->GetID()}));
    EXPECT_EQ(OrderOf(list), (std::vector<SVUUID>{first->GetID(), second->GetID()}));

    TestList assigned;
    assigned = copy;
    EXPECT_EQ(assigned.Remove(third->GetID()), SVList::kRemoved);
    EXPECT_EQ(OrderOf(assigned), std::vector<SVUUID>{second->GetID()});
    EXPECT_EQ(OrderOf(copy).size(), 2u);

    // The moved list holds second and third. Removing second must still find its place in the
    // order that moved along, leaving only third.
    TestList moved(std::move(copy));
    EXPECT_EQ(moved.Remove(second->GetID()), SVList::kRemoved);
    EXPECT_EQ(OrderOf(moved), std::vector<SVUUID>{third->GetID()});
}

TEST(SVListHash, MixesTheSixteenBytesInOrder) {
    const SVUUID id("00112233-4455-6677-8899-aabbccddeeff");
    // Pins the exact 64-bit result, so any change to the mixing or to the order of the bytes shows
    // up here.
    EXPECT_EQ(static_cast<std::uint64_t>(SVUUIDHash()(id)), 0xfea93df10a2cada3ULL);
}
