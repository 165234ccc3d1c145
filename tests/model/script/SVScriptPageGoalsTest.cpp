/*
 * Checks how a beat gets its goal page and goal length through the script when an arcway board
 * exists, and that nothing changes when it cannot. The fixture registers the arcway kind, builds a
 * script, reports the document as opened so that statuses are posted, and makes one beat. The
 * tests then compare the answer of the call, the beat's attributes and the posted status.
 */
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "model/ScriptBuilder.h"
#include "model/boards/SVListItem.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "support/boards/RecordingBoardCmdDelegate.h"
#include "support/boards/TestBoard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace a = sv::attributes;

// The beat statuses the script posts.
class Statuses : public SVObserver {
public:
    Statuses() { SVNotificationCenter::GetInstance().AddObserver(this, "Beat Status Changed", nullptr); }
    // The notification centre was given a bare pointer, so the observer has to leave it before it
    // is destroyed.
    ~Statuses() override { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }
    void Notify(const SVNotification& notification) override
    {
        if (const auto* message = dynamic_cast<const SVBeatStatusChangedMessage*>(notification.GetMessage()))
            sent.push_back(message->GetStatus());
    }
    std::vector<std::string> sent;
};

struct PageGoals : ::testing::Test {
    void SetUp() override
    {
        builder = std::make_unique<ScriptBuilder>(std::vector<ScriptRow>{{"A", "A room."}});
        SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &Script());
        beat = Script().CreateListItemWithID(SVListItemType::Beat, SVUUID::Generate());
    }
    SVScript& Script() const { return builder->Script(); }

    // A member, so the kind is registered before SetUp builds the script.
    TestBoardKind arcway{0, SVListKind::Arcway};
    std::unique_ptr<ScriptBuilder> builder;
    std::shared_ptr<SVListItem> beat;
};

TEST_F(PageGoals, AGoalPlacedThroughTheArcwayIsRoundedAndToldAsAddedOrRemoved)
{
    Statuses statuses;
    struct Case {
        double page;
        const double* length;
        double answer, pageGoal, goalLength;
        const char* status;
    };
    // Twelve eighths of a page, stored as 12 / 8 = 1.5.
    const double oneAndAHalf = 12;
    // Positions and lengths go in as eighths of a page and are stored as pages: 20 gives 20 / 8 =
    // 2.5. 9.4 is rounded to the nearest eighth of its unit, 75 / 8 = 9.375. A negative position
    // takes the goal away, stored and answered as -1. All cases share one beat, so a null length
    // gives 0.5 even after the case that stored 1.5.
    const Case cases[] = {
        {20, nullptr, 20, 2.5, 0.5, "Beat Status Changed: Added"},
        {0, &oneAndAHalf, 0, 0, 1.5, "Beat Status Changed: Added"},
        {9.4, nullptr, 9.375, 9.375 / 8, 0.5, "Beat Status Changed: Added"}, // to a 64th of a page
        {-3, nullptr, -1, -1, 0.5, "Beat Status Changed: Removed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        statuses.sent.clear();
        EXPECT_EQ(Script().SetListItemPageGoal(beat->GetID(), c.length, static_cast<const int*>(nullptr), c.page), c.answer);
        EXPECT_EQ(beat->FindAttribute(a::PageGoal)->GetValue(), c.pageGoal);
        EXPECT_EQ(beat->FindAttribute(a::GoalLength)->GetValue(), c.goalLength);
        EXPECT_EQ(statuses.sent, std::vector<std::string>{c.status});
    }
    // The outline element's style and level, with no style asked for.
    const SVElement* outline = Script().GetElementList().GetOutlineElement();
    ASSERT_TRUE(outline);
    EXPECT_EQ(beat->FindAttribute(a::Level)->GetValue(), outline->GetOutlineLevel());
    // An unknown item is on page 0 here, while setting a goal for one answers -1.
    EXPECT_EQ(Script().GetListItemPage(SVUUID::Generate()), 0.0);
}

TEST_F(PageGoals, WithoutAnArcwayOrWithItsTokenRefusedNothingChanges)
{
    const std::shared_ptr<SVDisplayBoard> board = Script().GetBoard(0, 0);
    ASSERT_TRUE(board);
    {
        // The delegate lasts only for this block, so the refusal does not carry over to the calls
        // after it.
        RecordingBoardCmdDelegate refusing(*board);
        refusing.refused = {"SetListItemPageGoal"};
        EXPECT_EQ(Script().SetListItemPageGoal(beat->GetID(), nullptr, static_cast<const int*>(nullptr), 16), -1.0);
        // The beat has never been placed, and -1 is the value it had from the start.
        EXPECT_EQ(beat->FindAttribute(a::PageGoal)->GetValue(), -1.0);
    }
    // The refusing delegate is gone, so this -1 comes from the unknown ID.
    EXPECT_EQ(Script().SetListItemPageGoal(SVUUID::Generate(), nullptr, static_cast<const int*>(nullptr), 16), -1.0);
    // The local pointer keeps the board object alive, but the script no longer has it, and that is
    // enough to turn down a known beat.
    ASSERT_TRUE(Script().RemoveBoard(0, board->GetID()));
    EXPECT_EQ(Script().SetListItemPageGoal(beat->GetID(), nullptr, static_cast<const int*>(nullptr), 16), -1.0);
    EXPECT_EQ(beat->FindAttribute(a::PageGoal)->GetValue(), -1.0);
}

} // namespace
