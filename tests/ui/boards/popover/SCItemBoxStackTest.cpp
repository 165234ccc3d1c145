#include "ui/boards/popover/SCItemBoxStack.h"

#include "model/boards/SVListMgr.h"
#include "model/plotwall/PlotwallFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

namespace a = sv::attributes;

// The stack of a real Plotwall's list items, built through a data source that answers the ids
// the test names.
class ItemBoxStackTest : public PlotwallFixture {
protected:
    void SetUp() override
    {
        PlotwallFixture::SetUp();
        stack.SetDatasource({board, [this] { return ids; }, [] { return SVGenericRect<int>{100, 40, 240, 100}; }, {}});
    }

    SVUUID Beat(double pageGoal, int width = 240)
    {
        const SVUUID id = AddBeat({40 + 500 * made++, 40, width, 100});
        board->FindListItem(id)->FindAttribute(a::PageGoal)->SetValue(pageGoal);
        return id;
    }
    // A scene of the Plotwall's list that the board shows no card of.
    SVUUID Scene(int sceneIndex, double page)
    {
        const std::shared_ptr<SVListItem> scene = Script().CreateListItemWithID(SVListItemType::Scene, SVUUID::Generate());
        scene->FindAttribute(a::SceneIndex)->SetValue(sceneIndex);
        scene->FindAttribute(a::Page)->SetValue(page);
        EXPECT_EQ(Script().GetListMgr().AddListItem(board->GetSubscriberID(), scene), SVListStatus::Added);
        return scene->GetID();
    }
    std::vector<std::pair<double, SVUUID>> Order() const
    {
        return {stack.GetOrder().begin(), stack.GetOrder().end()};
    }

    std::set<SVUUID> ids;
    int made = 0;
    SCItemBoxStack stack;
};

// Items stack by page key, equal keys by id; items without a key, scenes without a place in the
// script and ids the board does not know are left out; a scene the Plotwall shows no card of is
// stacked with a card made for the stack alone.
TEST_F(ItemBoxStackTest, ItemsStackInPageOrderAndThoseWithoutAPageAreLeftOut)
{
    const SVUUID late = Beat(12.0);
    const SVUUID early = Beat(3.5, 300);
    const SVUUID alsoLate = Beat(12.0);
    const SVUUID unpaged = Beat(-1.0, 400);
    const SVUUID placed = Scene(2, 7.0);
    const SVUUID unplaced = Scene(-1, 1.0);
    ids = {late, early, alsoLate, unpaged, placed, unplaced, SVUUID::Generate()};
    const std::size_t cards = board->GetItemMap().size();

    double width = 10.0;
    ASSERT_TRUE(stack.SortStack(width));
    const auto [first, second] = std::minmax(late, alsoLate);
    EXPECT_EQ(Order(), (std::vector<std::pair<double, SVUUID>>{{3.5, early}, {7.0, placed}, {12.0, first}, {12.0, second}}));
    EXPECT_EQ(width, 300.0) << "as wide as the widest stacked item";
    ASSERT_EQ(stack.GetCachedItems().size(), 4U);
    EXPECT_EQ(stack.GetCachedItems().at(early), board->FindItem(early));
    const std::shared_ptr<SVItem>& card = stack.GetCachedItems().at(placed);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetListItem(), board->FindListItem(placed).get());
    EXPECT_EQ(board->GetItemMap().size(), cards) << "the stack's own card never joins the board";
}

// A sort that finds the stack unchanged answers so and keeps it; once cleared, the same items are
// a change again; an empty stack is no stack.
TEST_F(ItemBoxStackTest, AnUnchangedStackIsNoChange)
{
    const SVUUID one = Beat(2.0);
    const SVUUID two = Beat(5.0);
    ids = {one, two};
    double width = 0.0;
    ASSERT_TRUE(stack.SortStack(width));
    const std::shared_ptr<SVItem> kept = stack.GetCachedItems().at(one);
    EXPECT_FALSE(stack.SortStack(width));
    EXPECT_EQ(stack.GetCachedItems().at(one), kept);

    board->FindListItem(two)->FindAttribute(a::PageGoal)->SetValue(1.0);
    ASSERT_TRUE(stack.SortStack(width));
    EXPECT_EQ(Order().front().second, two);

    stack.Clear();
    EXPECT_TRUE(stack.GetOrder().empty());
    EXPECT_TRUE(stack.SortStack(width));

    ids = {Beat(-1.0)};
    EXPECT_FALSE(stack.SortStack(width));
    EXPECT_TRUE(stack.GetOrder().empty());
}

// The popover points 1 narrower on each side than the clicked item; a neutral data source points
// nowhere and stacks nothing, and one whose board has gone builds no stack.
TEST_F(ItemBoxStackTest, ThePositioningRectIsNarrowedAndANeutralSourceStacksNothing)
{
    EXPECT_EQ(stack.GetPositioningRect(), (SVGenericRect<double>{101.0, 40.0, 238.0, 100.0}));
    EXPECT_EQ(stack.SourceRect(), (SVGenericRect<int>{100, 40, 240, 100}));
    ids = {Beat(4.0)};
    stack.ResetDataSource();
    EXPECT_EQ(stack.SourceRect(), (SVGenericRect<int>{0, 0, 0, 0}));
    double width = 0.0;
    EXPECT_FALSE(stack.SortStack(width));

    SCItemBoxStack unset;
    unset.SetDatasource({board, {}, {}, {}});
    EXPECT_THROW(unset.SortStack(width), std::bad_function_call);
    EXPECT_THROW(unset.GetPositioningRect(), std::bad_function_call);

    SCItemBoxStack orphan;
    orphan.SetDatasource({std::weak_ptr<SVDisplayBoard>(), [this] { return ids; }, {}, {}});
    EXPECT_FALSE(orphan.SortStack(width));
}

} // namespace
