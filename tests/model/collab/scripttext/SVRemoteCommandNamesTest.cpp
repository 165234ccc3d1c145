#include "model/collab/scripttext/SVRemoteCommandNames.h"

#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"

#include <gtest/gtest.h>

#include <set>

// The 85 names in order, the two sets, and the four names in neither; the text set is the one
// the script text's own delegate keeps.
TEST(SVRemoteCommandNamesTest, OrderSetsAndTheNamesInNeither)
{
    const auto& names = sv::collab::GetRemoteCommandNames();
    ASSERT_EQ(names.size(), 85u);
    EXPECT_EQ(*names[0], "ChangePanelType");
    EXPECT_EQ(*names[31], "Hide Outline in Script");
    EXPECT_EQ(*names[51], "ResizeImage");
    EXPECT_EQ(*names[84], "DisplayBoardAddImage");
    std::set<std::string> distinct;
    for (const std::string* name : names)
        distinct.insert(*name);
    EXPECT_EQ(distinct.size(), 85u);

    const auto& text = sv::collab::GetTextCommandNameSet();
    const auto& board = sv::collab::GetBoardCommandNameSet();
    EXPECT_EQ(text.size(), 52u);
    EXPECT_EQ(board.size(), 29u);
    for (const std::string& name : text)
        EXPECT_TRUE(SVSPTextCommandDelegate::IsTextCommandName(name)) << name;
    for (const std::string* neither : {&kRemoteCommandCuewisePreCharTyped, &kRemoteCommandCuewisePostCharTyped,
                                       &kRemoteCommandUpdateListItem, &kRemoteCommandSetZoomLevel}) {
        EXPECT_EQ(text.count(*neither), 0u) << *neither;
        EXPECT_EQ(board.count(*neither), 0u) << *neither;
    }
    // Blanks and case are part of a name.
    EXPECT_EQ(text.count("HideOutlineinScript"), 0u);
    EXPECT_EQ(text.count("chartyped"), 0u);
    EXPECT_EQ(board.count(kRemoteCommandAddListItem), 1u);
    EXPECT_EQ(board.count(kRemoteCommandDisplayBoardAddImage), 1u);
}
