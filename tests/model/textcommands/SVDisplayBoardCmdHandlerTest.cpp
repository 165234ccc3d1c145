// The Arcway board's zoom commands: the level of each id, the change, and the items' state while
// the Arcway is shown or hidden.

#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/scoped/SVScopedPreferences.h"

#include "core/kernel/SVUUID.h"
#include "core/services/app/SVAppPrefs.h"
#include "support/boards/TestBoard.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/textcommands/SVDisplayBoardCmdHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// The Arcway's visibility as a test sets it, put back afterwards.
class ArcwayShown {
public:
    explicit ArcwayShown(bool shown) : mWas(SVAppPrefs::GetInstance()->GetShowArcway())
    {
        SVAppPrefs::GetInstance()->SetShowArcway(shown);
    }
    ~ArcwayShown() { SVAppPrefs::GetInstance()->SetShowArcway(mWas); }
    ArcwayShown(const ArcwayShown&) = delete;
    ArcwayShown& operator=(const ArcwayShown&) = delete;

private:
    bool mWas;
};

// The item's (enabled, state) and the answer.
std::pair<std::pair<bool, int>, bool> Validate(SVDisplayBoardCmdHandler& handler, int id)
{
    SVRecordingCommandUIObject item(id);
    const bool answer = handler.UpdateArcwayZoomCommand(&item);
    EXPECT_TRUE(item.enabled.has_value() && item.state.has_value()) << id;
    return {{item.enabled.value_or(false), item.state.value_or(-1)}, answer};
}

} // namespace

TEST(SVDisplayBoardCmdHandler, EachZoomCommandStandsForOneLevel)
{
    const std::pair<int, int> table[] = {{13129, 0},  {13130, 25},  {13131, 50}, {13132, 100},
                                         {13133, 200}, {13134, 300}, {13135, 400}, {13136, 0}};
    for (const auto& [id, level] : table)
        EXPECT_EQ(SVDisplayBoardCmdHandler::ArcwayZoomForCommand(id), level) << id;
}

// Shown, the item of the board's level is on and the others enabled and off; a zoom command moves
// the board to its level, any other id leaves it; hidden, every item is disabled and off.
TEST(SVDisplayBoardCmdHandler, ZoomItemsFollowTheBoardWhileTheArcwayIsShown)
{
    const SVScopedPreferences preferences;
    auto board = std::make_shared<TestBoard>();
    SVDisplayBoardCmdHandler handler(board);
    {
        const ArcwayShown shown(true);
        EXPECT_EQ(Validate(handler, 13132), std::make_pair(std::make_pair(true, 1), true));
        EXPECT_EQ(Validate(handler, 13133), std::make_pair(std::make_pair(true, 0), false));
        handler.ChangeArcwayZoom(13133);
        EXPECT_EQ(board->GetZoomLevel(), 200);
        EXPECT_EQ(Validate(handler, 13133), std::make_pair(std::make_pair(true, 1), true));
        EXPECT_EQ(Validate(handler, 13132), std::make_pair(std::make_pair(true, 0), false));
        handler.ChangeArcwayZoom(13136);
        handler.ChangeArcwayZoom(2900);
        EXPECT_EQ(board->GetZoomLevel(), 200);
    }
    const ArcwayShown hidden(false);
    EXPECT_EQ(Validate(handler, 13133), std::make_pair(std::make_pair(false, 0), false));
}

// Without a board nothing changes and the items are disabled and off.
TEST(SVDisplayBoardCmdHandler, WithoutABoardTheItemsAreDisabled)
{
    const SVScopedPreferences preferences;
    const ArcwayShown shown(true);
    SVDisplayBoardCmdHandler handler(nullptr);
    handler.ChangeArcwayZoom(13130);
    EXPECT_EQ(Validate(handler, 13132), std::make_pair(std::make_pair(false, 0), false));
}
