/*
 * Pins down how SVListMgr answers when items are added, looked up and removed, and how the lists
 * it hands out and two links behave. An item can be held in two places: in lists found by SVUUID
 * and in one store per item type. Creating an item puts it in neither, while a successful
 * AddListItem leaves it in both, so the tests ask list and store separately after a change.
 */
#include "model/boards/SVListMgr.h"

#include "model/boards/LinkBase.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/boards/SVListItem.h"
#include "model/boards/SVSubscriberList.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using S = SVListStatus;

// Passes null for the id, so the manager chooses one, and returns an item that no list or store
// holds yet. The status check is an EXPECT because gtest's ASSERT macros cannot be used in a
// function that returns a value.
std::shared_ptr<SVListItem> NewItem(SVListMgr& manager, SVListItemType type)
{
    // Items hold texts, so the text engine must run whichever test comes first.
    GalleyEngineTestStartUp::Ensure();
    SVListStatus status = S::NotCreated;
    std::shared_ptr<SVListItem> item = manager.CreateListItem(type, nullptr, status);
    EXPECT_EQ(status, S::Created);
    return item;
}

TEST(SVListMgr, ANewManagerKnowsNoListButHoldsEightEmptyTypeStores)
{
    SVListMgr manager;
    EXPECT_EQ(manager.GetListKind(SVUUID::Generate()), SVListKind::Unknown);
    EXPECT_EQ(manager.GetFirstListOfKind(SVListKind::Plotwall), SVUUID::Nil());
    EXPECT_TRUE(manager.GetLists().empty());
    for (int type = 0; type < kListItemTypeCount; ++type) {
        SVListStatus status = S::Found;
        EXPECT_EQ(manager.GetListItemOfType(SVUUID::Generate(), static_cast<SVListItemType>(type), status), nullptr);
        EXPECT_EQ(status, S::NotFound);
    }
    // The codes as numbers, as peers and files know them.
    EXPECT_EQ(static_cast<int>(S::AlreadyThere), 1);
    EXPECT_EQ(static_cast<int>(S::Added), 10);
    EXPECT_EQ(static_cast<int>(S::Removed), 12);
}

TEST(SVListMgr, StatusCodesOfAddFindAndRemoveOverTwoListsOneListAndEverywhere)
{
    SVListMgr manager;
    // An owner is known by its address alone: subscriptions are counted by &owner further down, so
    // a plain int will do.
    int owner = 0;
    const SVUUID plotwall = manager.CreateList(&owner, SVListKind::Plotwall);
    const SVUUID arcway = manager.CreateList(&owner, SVListKind::Arcway);
    EXPECT_EQ(manager.GetListKind(arcway), SVListKind::Arcway);
    EXPECT_EQ(manager.GetFirstListOfKind(SVListKind::Plotwall), plotwall);
    const std::shared_ptr<SVListItem> beat = NewItem(manager, SVListItemType::Beat);

    // Two lists.
    EXPECT_EQ(manager.AddListItem(plotwall, beat), S::Added);
    // The beat entered its store with the first add, yet this answers Added too: the code speaks
    // of the named list, not of the store.
    EXPECT_EQ(manager.AddListItem(arcway, beat), S::Added);
    EXPECT_EQ(manager.AddListItem(plotwall, beat), S::AlreadyThere);
    EXPECT_EQ(manager.AddListItem(plotwall, nullptr), S::NullItem);
    SVListStatus status = S::NotFound;
    EXPECT_EQ(manager.GetListItemInList(arcway, beat->GetID(), status), beat);
    EXPECT_EQ(status, S::Found);
    EXPECT_EQ(manager.GetListItemInList(SVUUID::Generate(), beat->GetID(), status), nullptr);
    EXPECT_EQ(status, S::NotFound);

    EXPECT_EQ(manager.RemoveListItem(arcway, beat->GetID()), S::Removed);
    EXPECT_EQ(manager.RemoveListItem(arcway, beat->GetID()), S::NotRemoved);
    SVListItemType type = SVListItemType::None;
    EXPECT_EQ(manager.GetListItem(beat->GetID(), type), beat) << "still in its store";
    EXPECT_EQ(type, SVListItemType::Beat);
    EXPECT_EQ(manager.GetListItemInList(plotwall, beat->GetID(), status), beat);

    // One list: removing from the manager's only list removes it from its store too.
    manager.ForgetList(arcway);
    EXPECT_EQ(manager.GetListKind(arcway), SVListKind::Unknown);
    EXPECT_EQ(manager.RemoveListItem(plotwall, beat->GetID()), S::Removed);
    // A miss still writes type: the search goes from store to store and leaves the last one asked,
    // so the Beat of the earlier lookup becomes PeerLink. Judge by the returned pointer, not by
    // type.
    EXPECT_EQ(manager.GetListItem(beat->GetID(), type), nullptr);
    EXPECT_EQ(type, SVListItemType::PeerLink) << "the last store asked";

    // Everywhere: three lists, then the store.
    const SVUUID selection = manager.CreateList(&owner, SVListKind::Selection);
    const SVUUID navigator = manager.CreateList(&owner, SVListKind::Navigator);
    const std::shared_ptr<SVListItem> link = NewItem(manager, SVListItemType::PeerLink);
    for (const SVUUID& list : {plotwall, selection, navigator})
        EXPECT_EQ(manager.AddListItem(list, link), S::Added);
    EXPECT_EQ(manager.RemoveListItemEverywhere(link->GetID()), S::Removed);
    for (const SVUUID& list : {plotwall, selection, navigator})
        EXPECT_EQ(manager.GetList(list)->GetCount(), 0u);
    EXPECT_EQ(manager.GetListItem(link->GetID(), type), nullptr);
    EXPECT_EQ(manager.RemoveListItemEverywhere(link->GetID()), S::NotRemoved);
}

TEST(SVListMgr, ItemsNoStoreTakesAndUnknownListsAreRefusedWhole)
{
    SVListMgr manager;
    int owner = 0;
    const SVUUID list = manager.CreateList(&owner, SVListKind::Plotwall);
    // Eight stores cover the types 0 to 7, so 8 is the first value without one and 255 lies well
    // past it.
    for (const int type : {8, 255}) {
        SVListStatus status = S::Created;
        EXPECT_EQ(manager.CreateListItem(static_cast<SVListItemType>(type), nullptr, status), nullptr);
        EXPECT_EQ(status, S::NotCreated);
        // Made directly (a stream or a peer): refused, and nothing is added.
        const auto stray = std::make_shared<SVListItem>(static_cast<SVListItemType>(type));
        // A real item without a store gets the same code as an empty pointer, so NullItem does not
        // prove that the pointer was empty.
        EXPECT_EQ(manager.AddListItem(list, stray), S::NullItem);
        EXPECT_EQ(manager.GetList(list)->GetCount(), 0u);
    }
    const std::shared_ptr<SVListItem> beat = NewItem(manager, SVListItemType::Beat);
    // The list has to be known before the store is filled; in the other order the lookup below
    // would find the beat.
    EXPECT_EQ(manager.AddListItem(SVUUID::Generate(), beat), S::NotFound);
    SVListItemType type = SVListItemType::None;
    EXPECT_EQ(manager.GetListItem(beat->GetID(), type), nullptr) << "not half-added";

    // An item whose lists are all gone still leaves its own store when removed everywhere.
    EXPECT_EQ(manager.AddListItem(list, beat), S::Added);
    manager.ForgetList(list);
    // No list is left to answer for the beat, so Removed comes from the store alone.
    EXPECT_EQ(manager.RemoveListItemEverywhere(beat->GetID()), S::Removed);
    EXPECT_EQ(manager.GetListItem(beat->GetID(), type), nullptr);
}

TEST(SVListMgr, CreatingAListTwiceKeepsItsItemsAndAGivenIDIsUsed)
{
    SVListMgr manager;
    int owner = 0;
    const SVUUID id = SVUUID::Generate();
    EXPECT_EQ(manager.CreateList(&owner, SVListKind::Plotwall, &id), id);
    const std::shared_ptr<SVListItem> beat = NewItem(manager, SVListItemType::Beat);
    manager.AddListItem(id, beat);
    // Creating under a held id changes the kind but keeps the list and its beat. Each call also
    // adds a subscription for the owner: two calls give 2, and one ForgetList brings it down to 1.
    manager.CreateList(&owner, SVListKind::Navigator, &id);
    EXPECT_EQ(manager.GetListKind(id), SVListKind::Navigator);
    EXPECT_EQ(manager.GetList(id)->GetCount(), 1u);
    EXPECT_EQ(manager.GetSubscriptions().count(&owner), 2u);
    manager.ForgetList(id);
    EXPECT_EQ(manager.GetSubscriptions().count(&owner), 1u);

    SVListStatus status = S::NotCreated;
    const SVUUID given = SVUUID::Generate();
    EXPECT_EQ(manager.CreateListItem(SVListItemType::Beat, &given, status)->GetID(), given);
}

TEST(SVListMgr, EachListIsASubscriberListThatReplacesAnItemAddedAgain)
{
    SVListMgr manager;
    int owner = 0;
    const SVUUID plotwall = manager.CreateList(&owner, SVListKind::Plotwall);
    const std::shared_ptr<SVSubscriberList> list = manager.GetList(plotwall);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->GetFlag());
    EXPECT_EQ(list->GetSubscriberID(), SVUUID::Nil());
    EXPECT_EQ(list->GetType(), static_cast<std::uint8_t>(SVListKind::Plotwall));
    EXPECT_EQ(manager.CreateList(&owner, SVListKind::Plotwall, &plotwall), plotwall);
    EXPECT_EQ(manager.GetList(plotwall), list) << "one shared list per id";

    const std::shared_ptr<SVListItem> a = NewItem(manager, SVListItemType::Beat);
    const std::shared_ptr<SVListItem> b = NewItem(manager, SVListItemType::Beat);
    EXPECT_EQ(manager.AddListItem(plotwall, a), S::Added);
    EXPECT_EQ(manager.AddListItem(plotwall, b), S::Added);
    int found = 0;
    EXPECT_EQ(list->GetAt(1, found), b) << "a new item is appended";
    // Taken after both adds, so a higher count later can only come from the twin.
    const std::uint64_t changes = list->GetChangeCount();

    // Another object under a held id: the list keeps the new one, its id last, the size kept.
    const auto twin = std::make_shared<SVListItem>(SVListItemType::Beat, a->GetID());
    // AlreadyThere does not mean that nothing happened: the id was held, but the list now points
    // to the twin.
    EXPECT_EQ(manager.AddListItem(plotwall, twin), S::AlreadyThere);
    SVListStatus status = S::NotFound;
    EXPECT_EQ(manager.GetListItemInList(plotwall, a->GetID(), status), twin);
    // The order was a, b; the held id leaves its place and goes to the end, giving b, a with the
    // count still 2.
    EXPECT_EQ(list->GetIDs(), (std::list<SVUUID>{b->GetID(), a->GetID()}));
    EXPECT_EQ(list->GetCount(), 2u);
    EXPECT_GT(list->GetChangeCount(), changes) << "boards caching the list see it changed";
    SVListItemType type = SVListItemType::None;
    // List and store settle a shared id in opposite ways: the list takes the newest object, the
    // store keeps the first. After this add they hold different objects under one id.
    EXPECT_EQ(manager.GetListItem(a->GetID(), type), a) << "the type store keeps the item it knew";
    EXPECT_EQ(manager.AddToStore(twin), S::AlreadyThere);
    EXPECT_EQ(manager.GetListItem(a->GetID(), type), a);

    // An empty pointer changes nothing; an absent id is neither removed nor replaced.
    EXPECT_EQ(list->AddItem(nullptr), S::NullItem);
    const auto stranger = std::make_shared<SVListItem>(SVListItemType::Beat);
    EXPECT_EQ(list->RemoveItem(stranger->GetID()), S::NotRemoved);
    EXPECT_EQ(list->ReplaceItem(stranger), S::NotReplaced);
    EXPECT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->FindItem(stranger->GetID(), status), nullptr);
    // The list has its own code for a miss, NotInList, where the manager answered NotFound for an
    // unknown list.
    EXPECT_EQ(status, S::NotInList);
}

// Adds nothing to LinkBase but its constructors, so the test sees the base class's own comparison.
class ParagraphLink : public sv::link::LinkBase {
public:
    using LinkBase::LinkBase;
};

TEST(LinkBase, LinksAreEqualWhenTheyNameOneItem)
{
    const SVUUID id = SVUUID::Generate();
    ParagraphLink a(id);
    ParagraphLink b(id);
    // The values now differ, 0 against 3, and the links must still be equal: the value takes no
    // part in the comparison.
    b.SetValue(3);
    EXPECT_EQ(a.GetValue(), 0);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == ParagraphLink(SVUUID::Generate()));
}

} // namespace
