/*
 * Checks list items without a script: the attributes of each type, page goals, subordinate
 * records, links to boards and proxies. A change to an attribute value is posted, the list item
 * hears it, and a "Did update ListItem" message goes out for each linked board, which
 * UpdateRecorder stores. MakeBoard gives a board a TestFactory, because linking a list item to a
 * board has the factory make the board item. The small observers register in their constructors
 * and unregister in their destructors, so each hears only what happens while it lives. Tests start
 * the galley engine before they make items, since an item may make a summary text.
 */
#include "support/boards/TestBoard.h"
#include "model/boards/SVListItem.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/text/colors/SVColor.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVDisplayItemFactory.h"
#include "model/boards/SVItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace a = sv::attributes;

// Collects the names into a set, so the order in which the item visits its attributes plays no
// part in a comparison.
std::set<std::string> KeyNames(const SVListItem& item)
{
    std::set<std::string> names;
    item.ForEachAttribute([&names](const SVKeyBase& key, SVValueBase&) { names.insert(key.GetName()); });
    return names;
}

// Records the "Did update ListItem" messages: (item id, board id).
class UpdateRecorder : public SVObserver {
public:
    UpdateRecorder() { SVNotificationCenter::GetInstance().AddObserver(this, "Did update ListItem"); }
    // The centre was given a plain pointer to this observer, so it has to be taken out before the
    // object goes.
    ~UpdateRecorder() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    void Notify(const SVNotification& notification) override
    {
        const auto* message = dynamic_cast<const SVDidUpdateItem*>(notification.GetMessage());
        // A failed assertion also returns from Notify, so the null message is not read on the next
        // line.
        ASSERT_NE(message, nullptr);
        updates.emplace_back(message->GetFirstID(), message->GetSecondID());
    }
    std::vector<std::pair<SVUUID, SVUUID>> updates;
};

// Makes plain board items of any kind; counts its finishing steps.
class TestFactory : public SVDisplayItemFactory {
public:
    // When set, MakeItem returns null, which is how a test reaches the failure of a factory that
    // is present.
    bool makesNothing = false;
    int finished = 0;
    std::shared_ptr<SVItem> MakeItem(SVItemType kind) override
    {
        return makesNothing ? nullptr : std::make_shared<SVItem>(kind);
    }
    void FinishItem(SVItem&, SVDisplayBoard&) override { ++finished; }
    // Every list item type gives a Beat, so the tests need no table of types.
    SVItemType GetItemType(SVListItemType) const override { return SVItemType::Beat; }
};

// Counts the change posts of one value.
class ChangeCounter : public SVObserver {
public:
    // Registers with the value as sender, so changes to other values are not counted.
    explicit ChangeCounter(SVSubject* value)
    {
        SVNotificationCenter::GetInstance().AddObserver(this, kAttributeValueChangeNotification, value);
    }
    ~ChangeCounter() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    void Notify(const SVNotification&) override { ++count; }
    int count = 0;
};

// The caller gets a plain pointer to the factory, taken before ownership moves to the board. It is
// valid only as long as the board lives and keeps that factory.
std::shared_ptr<SVDisplayBoard> MakeBoard(TestFactory** factory = nullptr)
{
    auto board = TestBoard::Make(SVUUID::Generate());
    auto made = std::make_unique<TestFactory>();
    if (factory)
        *factory = made.get();
    board->SetItemFactory(std::move(made));
    return board;
}

// Compares the whole key set of each type, so an extra key fails as well as a missing one. None
// and the cast value 8 have no attributes at all.
TEST(SVListItem, EachTypeHasItsKeySetAndFixedValues)
{
    GalleyEngineTestStartUp::Ensure(); // scene and outline cards make a summary text
    const std::set<std::string> beat = {"Title", "Content", "PageGoal", "Color", "StyleID", "Paragraphs", "Page",
                                        "PageEnd", "IsSelected", "PageString", "LinkedContent", "GoalLength", "Level"};
    const std::set<std::string> card = {"Color", "SceneIndex", "Title", "Summary", "Content", "Page"};
    const struct {
        SVListItemType type;
        std::set<std::string> keys;
    } cases[] = {
        {SVListItemType::None, {}},
        {SVListItemType::Beat, beat},
        {SVListItemType::StructurePoint, beat},
        {SVListItemType::Outline, card},
        {SVListItemType::Scene, card},
        {SVListItemType::Proxy, {"Principal"}},
        {SVListItemType::ScriptLocation, {"PageGoal"}},
        {SVListItemType::PeerLink, {"PeerLinks", "Color", "FrontCap", "EndCap"}},
        {static_cast<SVListItemType>(8), {}},
    };
    // The trace adds the type's number to a failure, since the rows share the same checks.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const SVListItem item(c.type);
        EXPECT_EQ(KeyNames(item), c.keys);
        // Asking for a single key must agree with walking all of them, so the expected answer is
        // derived from the same set.
        EXPECT_EQ(item.HasAttribute(a::Title), c.keys.contains("Title"));
    }

    const SVListItem newBeat(SVListItemType::Beat);
    // A new beat has no goal, and -1.0 stands for that, because 0.0 is a goal that can be set.
    EXPECT_EQ(newBeat.FindAttribute(a::StyleID)->value, 0);
    EXPECT_EQ(newBeat.FindAttribute(a::Level)->value, 1);
    EXPECT_EQ(newBeat.FindAttribute(a::PageGoal)->value, -1.0);
    EXPECT_EQ(newBeat.FindAttribute(a::GoalLength)->value, -1.0);
    const SVListItem connector(SVListItemType::PeerLink);
    EXPECT_EQ(connector.FindAttribute(a::FrontCap)->value, "None");
    EXPECT_EQ(connector.FindAttribute(a::EndCap)->value, "None");
    EXPECT_EQ(connector.FindAttribute(a::Color)->value, SVColor::NoColor());
    EXPECT_TRUE(connector.FindAttribute(a::PeerLinks)->value.empty());
    EXPECT_EQ(SVListItem(SVListItemType::Scene).FindAttribute(a::SceneIndex)->value, 0);
    // A key the type does not have gives null from both getters, not an exception, so a caller has
    // to test the result.
    EXPECT_EQ(connector.FindAttribute(a::Title), nullptr);
    EXPECT_EQ(connector.GetAttribute(a::Title), nullptr);
    EXPECT_THROW(connector.ForEachAttribute(nullptr), std::bad_function_call);
    // A list of links has no text form, and asking for one throws instead of returning an empty
    // text.
    EXPECT_THROW(connector.FindAttribute(a::PeerLinks)->ToString(), std::domain_error);
}

// Covers the identity of an item and its subordinate record, both as made and after they are set.
TEST(SVListItem, IdsCreationTimeAndSubordinateRecord)
{
    GalleyEngineTestStartUp::Ensure(); // an item may make its summary text
    SVListItem item(SVListItemType::Beat);
    const SVUUID id = SVUUID::Generate();
    item.SetID(id.ToString());
    EXPECT_EQ(item.GetID(), id);
    // Text that is no id gives the item a new id: neither the old one is kept nor a nil one
    // stored.
    item.SetID(std::string("not an id"));
    EXPECT_NE(item.GetID(), id);
    EXPECT_NE(item.GetID(), SVUUID::Nil());
    EXPECT_GT(item.GetCreationTime(), 1'600'000'000'000'000'000LL);
    // The last three digits are zero, so the time moves in steps of a thousand of its units.
    EXPECT_EQ(item.GetCreationTime() % 1000, 0);

    // A record made without arguments means no link: type -1, number -1.0 and order 0. A new item
    // has an equal one.
    const SVSubordinateTo none;
    EXPECT_EQ(none.GetType(), -1);
    EXPECT_EQ(none.GetNumber(), -1.0);
    EXPECT_EQ(none.GetOrder(), 0);
    EXPECT_EQ(item.GetSubordinateTo(), none);
    // The result equals a record built from 2, 3 and 2.5, so kStructurePoint has the value 2.
    item.SetSubordinate(SVSubordinateTo::kStructurePoint, 3, 2.5);
    EXPECT_EQ(item.GetSubordinateTo(), SVSubordinateTo(2, 3, 2.5));
}

TEST(SVListItem, SetPageGoalRoundsToEighthsAndRefusesValuesOutOfRange)
{
    GalleyEngineTestStartUp::Ensure(); // an item may make its summary text
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double goal;
        double returned;
        double pageGoal;
        int type;
    } cases[] = {
        {2.06, 2.0, 0.25, 1},       {2.07, 2.125, 0.265625, 1}, {0.0, 0.0, 0.0, 1},
        {-0.5, -1.0, -1.0, -1},     {nan, -1.0, -1.0, -1},      {inf, -1.0, -1.0, -1},
        {1e12, -1.0, -1.0, -1},     {10000.0, 10000.0, 1250.0, 1},
        // Goals are in eighths: every page up to the last of 10,000 is a goal, one beyond is none.
        {20000.0, 20000.0, 2500.0, 1}, {80000.0, 80000.0, 10000.0, 1}, {80001.0, -1.0, -1.0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goal);
        SVListItem beat(SVListItemType::Beat);
        EXPECT_EQ(beat.SetPageGoal(c.goal), c.returned);
        EXPECT_EQ(beat.FindAttribute(a::PageGoal)->value, c.pageGoal);
        EXPECT_EQ(beat.GetSubordinateTo().GetType(), c.type);
        if (c.type == 1) {
            // The record holds the rounded goal, not the page value: 2.125 in the second row, not
            // 0.265625.
            EXPECT_EQ(beat.GetSubordinateNumber(), c.returned);
        }
    }

    SVListItem beat(SVListItemType::Beat);
    // The length is rounded the same way: 3.3 * 8 = 26.4 becomes 26, so 3.25, stored as 3.25 / 8 =
    // 0.40625.
    const double length = 3.3;
    beat.SetPageGoal(1.0, &length);
    EXPECT_EQ(beat.FindAttribute(a::GoalLength)->value, 3.25 / 8);
    const double longest = 80000.0;
    beat.SetPageGoal(1.0, &longest);
    EXPECT_EQ(beat.FindAttribute(a::GoalLength)->value, 10000.0);
    // A length out of range does not leave the earlier 10000.0 in place; it is replaced by -1.0,
    // the value for no length.
    const double huge = 1e300;
    beat.SetPageGoal(1.0, &huge);
    EXPECT_EQ(beat.FindAttribute(a::GoalLength)->value, -1.0);
}

// Follows the messages as an item goes from no board to two and back to one.
TEST(SVListItem, ChangesReachTheBoardsThatShowTheItem)
{
    GalleyEngineTestStartUp::Ensure(); // an item may make its summary text
    UpdateRecorder recorder;
    SVListItem beat(SVListItemType::Beat);
    // No board is linked yet, so the change has nobody to tell and no message is sent.
    beat.FindAttribute(a::Title)->SetValue("Nobody shows it");
    EXPECT_TRUE(recorder.updates.empty());

    TestFactory* factory = nullptr;
    const auto board = MakeBoard(&factory);
    const auto other = MakeBoard();
    const std::shared_ptr<SVItem> item =
        beat.GetOrCreateLinkedItem(board->GetSubscriberID(), SVItemType::Beat, board.get());
    // The item for this board id exists already and is returned, so no board is needed. Passing
    // null would throw if one had to be made.
    EXPECT_EQ(beat.GetOrCreateLinkedItem(board->GetSubscriberID(), SVItemType::Beat, nullptr), item);
    EXPECT_EQ(item->GetListItem(), &beat);
    EXPECT_EQ(item->GetBoard(), board);
    EXPECT_EQ(item->GetListItemID(), beat.GetID());
    // Two calls for the same board finished one item, so the second call did not go through the
    // factory.
    EXPECT_EQ(factory->finished, 1);
    beat.GetOrCreateLinkedItem(other->GetSubscriberID(), SVItemType::Beat, other.get());
    EXPECT_EQ(beat.GetLinkedItemCount(), 2u);

    // The same colour again still tells each board.
    beat.SetColor(SVColor::NoColor());
    ASSERT_EQ(recorder.updates.size(), 2u);
    // Either board may be told first, so the check accepts both ids and does not rely on the
    // order.
    for (const auto& [itemID, boardID] : recorder.updates) {
        EXPECT_EQ(itemID, beat.GetID());
        EXPECT_TRUE(boardID == board->GetSubscriberID() || boardID == other->GetSubscriberID());
    }

    // Without a goal length the length is set again, and so announced.
    recorder.updates.clear();
    // With one board left, each message stands for one value that changed, and the two updates
    // below cannot come from two boards.
    beat.RemoveLinkedItem(other->GetSubscriberID());
    beat.SetPageGoal(2.0);
    EXPECT_EQ(recorder.updates.size(), 2u) << "PageGoal, then GoalLength set again";
}

// Links the item to the board when the observed value posts its change.
class LinkOnChange : public SVObserver {
public:
    // Hears the value directly and links the item in the middle of the post, while the change is
    // still being handed out. The item, the board and the value must outlive it.
    LinkOnChange(SVListItem& item, SVDisplayBoard& board, SVSubject* value) : mItem(item), mBoard(board)
    {
        SVNotificationCenter::GetInstance().AddObserver(this, kAttributeValueChangeNotification, value);
    }
    ~LinkOnChange() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    void Notify(const SVNotification&) override
    {
        mItem.GetOrCreateLinkedItem(mBoard.GetSubscriberID(), SVItemType::Beat, &mBoard);
    }

private:
    SVListItem& mItem;
    SVDisplayBoard& mBoard;
};

// The item has no board when its title changes and gains one before the post is over. The board
// must hear of that change exactly once: neither missed because the link came late, nor told
// twice.
TEST(SVListItem, AnItemShownWhileItsOwnChangeIsPostedTellsTheBoardOfThatChange)
{
    GalleyEngineTestStartUp::Ensure(); // an item may make its summary text
    UpdateRecorder recorder;
    const auto board = MakeBoard();
    for (int round = 0; round < 8; ++round) {
        // Items at other addresses each round: the order of the observers plays no part.
        SVListItem beat(SVListItemType::Beat);
        beat.FindAttribute(a::Color)->SetValue(SVColor::NoColor());
        // Declared after the beat, so it is destroyed first and unregisters while the title it
        // watches still exists.
        LinkOnChange linker(beat, *board, beat.FindAttribute(a::Title));
        recorder.updates.clear();
        beat.FindAttribute(a::Title)->SetValue("Shown now");
        ASSERT_EQ(recorder.updates.size(), 1u) << round;
        EXPECT_EQ(recorder.updates[0], std::make_pair(beat.GetID(), board->GetSubscriberID()));
        // Every value is heard from then on, the first change after showing included.
        recorder.updates.clear();
        // Neither of these values took part in the change that made the link, yet each must now be
        // heard: two changes and one board give two messages.
        beat.FindAttribute(a::PageString)->SetValue("2");
        beat.FindAttribute(a::Color)->SetValue(SVColor(1, 2, 3));
        EXPECT_EQ(recorder.updates.size(), 2u) << round;
    }
}

// A value can outlive its item through the shared pointer. It still posts its changes, and the
// destroyed item must no longer be listening.
TEST(SVListItem, AHolderKeptPastItsItemStillPostsItsChanges)
{
    GalleyEngineTestStartUp::Ensure(); // an item may make its summary text
    std::shared_ptr<SVValueBase> title;
    {
        // The item ends with this block; the pointer taken from it keeps the title alive.
        SVListItem beat(SVListItemType::Beat);
        title = beat.GetAttribute(a::Title);
    }
    UpdateRecorder recorder;
    ChangeCounter changes(title.get());
    title->FromString("After the item");
    EXPECT_EQ(changes.count, 1);
    // The post reached the counter, but no item is left to pass it on to a board.
    EXPECT_TRUE(recorder.updates.empty());
}

// Goes through the three ways in which making a board item fails: no board, a board without a
// factory, and a factory that returns null.
TEST(SVListItem, ABoardItemCannotBeMadeWithoutABoardAFactoryOrAnItem)
{
    GalleyEngineTestStartUp::Ensure(); // an item may make its summary text
    SVListItem beat(SVListItemType::Beat);
    const SVUUID boardID = SVUUID::Generate();
    EXPECT_THROW(beat.GetOrCreateLinkedItem(boardID, SVItemType::Beat, nullptr), std::domain_error);
    TestBoard bare;
    bare.SetItemFactory(nullptr);
    EXPECT_THROW(beat.GetOrCreateLinkedItem(boardID, SVItemType::Beat, &bare), std::domain_error);
    TestFactory* factory = nullptr;
    const auto board = MakeBoard(&factory);
    factory->makesNothing = true;
    // Caught by hand because the exact text of the error is checked too; FAIL reports the case in
    // which nothing is thrown.
    try {
        beat.GetOrCreateLinkedItem(boardID, SVItemType::Beat, board.get());
        FAIL() << "no item was made";
    } catch (const std::domain_error& error) {
        EXPECT_STREQ(error.what(), "DEPRECATED");
    }
    // All three attempts used the same item and board id, so an empty entry left behind by one of
    // them would show up here.
    EXPECT_EQ(beat.GetLinkedItemCount(), 0u);
    EXPECT_EQ(beat.FindLinkedItem(boardID), nullptr);
}

// Clearing treats the two kinds of link differently: one made by SetPageGoal goes back to the
// empty record, one to a structure point stays.
TEST(SVListItem, ClearPageGoalKeepsAStructurePointLink)
{
    GalleyEngineTestStartUp::Ensure(); // an item may make its summary text
    SVListItem beat(SVListItemType::StructurePoint);
    beat.SetPageGoal(3.0);
    beat.ClearPageGoal();
    EXPECT_EQ(beat.GetSubordinateTo(), SVSubordinateTo());
    beat.SetSubordinate(SVSubordinateTo::kStructurePoint, 1, 4.0);
    // The page string and the paragraphs get values first, so that finding them empty afterwards
    // shows that they were cleared.
    beat.FindAttribute(a::PageString)->SetValue("4");
    beat.FindAttribute(a::Paragraphs)->SetValue({SVUUID::Generate()});
    beat.ClearPageGoal();
    EXPECT_EQ(beat.GetSubordinateTo().GetType(), SVSubordinateTo::kStructurePoint);
    EXPECT_EQ(beat.FindAttribute(a::PageGoal)->value, -1.0);
    // The goal length ends at 0.5 and not at the -1.0 that PageGoal and Page go back to.
    EXPECT_EQ(beat.FindAttribute(a::GoalLength)->value, 0.5);
    EXPECT_EQ(beat.FindAttribute(a::Page)->value, -1.0);
    EXPECT_EQ(beat.FindAttribute(a::PageString)->value, "");
    EXPECT_TRUE(beat.FindAttribute(a::Paragraphs)->value.empty());
}

// A proxy looks up every key but Principal in its principal, so reading and writing act on the
// principal's own values.
TEST(SVListItem, AProxyReadsAndWritesItsPrincipalAndRefusesACycle)
{
    GalleyEngineTestStartUp::Ensure(); // an item may make its summary text
    UpdateRecorder recorder;
    const auto beat = std::make_shared<SVListItem>(SVListItemType::Beat);
    const auto board = MakeBoard();
    beat->GetOrCreateLinkedItem(board->GetSubscriberID(), SVItemType::Beat, board.get());
    const auto proxy = std::make_shared<SVListItem>(SVListItemType::Proxy);
    EXPECT_FALSE(proxy->HasAttribute(a::Title)) << "an empty principal resolves only Principal";
    EXPECT_TRUE(proxy->HasAttribute(a::Principal));

    ASSERT_TRUE(proxy->SetPrincipal(beat));
    EXPECT_EQ(proxy->GetPrincipal(), beat);
    // The pointers are equal: the proxy hands out the beat's value itself, not a copy.
    EXPECT_EQ(proxy->FindAttribute(a::Title), beat->FindAttribute(a::Title));
    EXPECT_TRUE(proxy->HasAttribute(a::Level));
    recorder.updates.clear();
    proxy->FindAttribute(a::Title)->SetValue("Written through the proxy");
    EXPECT_EQ(beat->FindAttribute(a::Title)->value, "Written through the proxy");
    // Only the beat is linked to a board. The write through the proxy gives one message, and it
    // carries the beat's id.
    ASSERT_EQ(recorder.updates.size(), 1u);
    EXPECT_EQ(recorder.updates[0].first, beat->GetID()) << "the principal's boards are told";

    // A chain through a second proxy is followed; one that leads back is refused.
    const auto outer = std::make_shared<SVListItem>(SVListItemType::Proxy);
    ASSERT_TRUE(outer->SetPrincipal(proxy));
    EXPECT_EQ(outer->FindAttribute(a::Title), beat->FindAttribute(a::Title));
    // The outer proxy already leads to this one, so accepting it would close a ring; a proxy as
    // its own principal is the shortest such ring. A refusal leaves the old principal in place.
    EXPECT_FALSE(proxy->SetPrincipal(outer));
    EXPECT_FALSE(proxy->SetPrincipal(proxy));
    EXPECT_EQ(proxy->GetPrincipal(), beat);
    EXPECT_FALSE(beat->SetPrincipal(proxy)) << "a beat has no principal";

    // A cycle stored behind the guard's back still resolves in bounded steps.
    proxy->FindAttribute(a::Principal)->value = outer;
    // The lookup goes from outer to proxy and back to outer without meeting a title, and has to
    // end with no instead of running on.
    EXPECT_FALSE(outer->HasAttribute(a::Title));
    // The two proxies now own each other through shared pointers. Clearing one side lets both be
    // freed.
    proxy->FindAttribute(a::Principal)->value = nullptr;
}

} // namespace
