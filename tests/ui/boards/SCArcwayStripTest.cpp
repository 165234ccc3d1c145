#include "ui/boards/BoardWindowTestSupport.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "model/textcommands/SVDisplayBoardCmdHandler.h"
#include "model/windows/SVShowHideArcwayCommand.h"

#include <gtest/gtest.h>

namespace {

using ArcwayStripTest = BoardWindowTest;

// The strip shows the script's Arcway in a view that never takes the keys, at least the board's
// minimum high; hidden and shown again it has the height it had, and a resized window gives
// all the change to the panels.
TEST_F(ArcwayStripTest, TheStripShowsTheArcwayAndKeepsItsHeightWhenHiddenAndShown)
{
    SCNSDocument* document = OpenBoards("strip.svx");
    ASSERT_NE(document, nullptr);
    SCScriptWindowController* window = ControllerOf(document);
    SCArcwayStripView* strip = StripViewOf(document);
    ASSERT_NE(strip, nullptr);
    const std::shared_ptr<SVArcwayDisplayBoard> arcway = ArcwayOf(document);
    ASSERT_NE(arcway, nullptr);
    EXPECT_EQ(strip->board(), arcway);
    EXPECT_EQ(strip->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(strip->allowsFirstResponder());
    EXPECT_TRUE(window->GetArcwayStrip()->isVisible());
    EXPECT_EQ(window->GetArcwayMinimumHeight(), std::max(1, arcway->GetMinimumHeight()));
    QSplitter* stack = window->GetArcwaySplitView();
    const int shown = stack->sizes().value(0);
    EXPECT_GE(shown, window->GetArcwayMinimumHeight());

    // A click in the strip leaves the keys where they were.
    QWidget* before = QApplication::focusWidget();
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(QApplication::focusWidget(), before);

    const auto showArcway = [](bool show) {
        SVAppPrefs::GetInstance()->SetShowArcway(show);
        SVNotificationCenter::GetInstance().PostNotification(SVShowHideArcwayCommand::kHidingOrShowingOutlineView);
        Settle();
    };
    showArcway(false);
    EXPECT_FALSE(window->GetArcwayStrip()->isVisible());
    EXPECT_EQ(window->GetParkedArcwayContent(), strip);
    showArcway(true);
    EXPECT_TRUE(window->GetArcwayStrip()->isVisible());
    EXPECT_EQ(stack->sizes().value(0), shown);

    QWidget* main = window->GetMainWindow();
    main->resize(main->width(), main->height() + 120);
    Settle();
    EXPECT_EQ(stack->sizes().value(0), shown);

    // The board asks for another height: the strip follows it.
    SVGenericRect<int> area = arcway->GetDisplayArea();
    area.height = shown + 60;
    arcway->SetDisplayArea(area);
    Settle();
    EXPECT_EQ(stack->sizes().value(0), std::max(arcway->GetDisplayArea().height, window->GetArcwayMinimumHeight()));
}

// The Arcway zoom rows are on while the strip is to be shown, the board's level checked, and
// choose the level; Send Arcway to Script from the menu pastes the lane beats into the script
// text as one undo step; the target length row is on.
TEST_F(ArcwayStripTest, TheWindowsArcwayRowsReachTheStripsBoard)
{
    SCNSDocument* document = OpenBoards("rows.svx");
    ASSERT_NE(document, nullptr);
    SCCommandRoad* menus = MenusOf(document);
    ASSERT_NE(menus, nullptr);
    const std::shared_ptr<SVArcwayDisplayBoard> arcway = ArcwayOf(document);
    ASSERT_NE(arcway, nullptr);
    QAction* level200 = menus->GetRegistry().Find(13133);
    ASSERT_NE(level200, nullptr);
    for (int id = SCArcwayStripView::kFirstZoomCommand; id <= SCArcwayStripView::kLastZoomCommand; ++id)
        EXPECT_TRUE(menus->ValidateCommandWithID(id)) << id;
    ASSERT_TRUE(menus->PerformCommandWithID(13133));
    EXPECT_EQ(arcway->GetZoomLevel(), SVDisplayBoardCmdHandler::ArcwayZoomForCommand(13133));
    EXPECT_TRUE(menus->ValidateCommandWithID(13133));
    EXPECT_TRUE(level200->isChecked());
    EXPECT_FALSE(menus->GetRegistry().Find(13130)->isChecked());
    EXPECT_TRUE(menus->ValidateCommandWithID(2900));

    SVAppPrefs::GetInstance()->SetShowArcway(false);
    for (int id = SCArcwayStripView::kFirstZoomCommand; id <= SCArcwayStripView::kLastZoomCommand; ++id)
        EXPECT_FALSE(menus->ValidateCommandWithID(id)) << id;
    SVAppPrefs::GetInstance()->SetShowArcway(true);

    SVSPText& text = *ScriptOf(document)->GetText();
    const int before = text.GetTextSize();
    ASSERT_TRUE(menus->ValidateCommandWithID(52001));
    ASSERT_TRUE(menus->PerformCommandWithID(52001));
    Settle();
    EXPECT_GT(text.GetTextSize(), before);
    SVUndoMgr* undo = text.GetUndoMgr();
    ASSERT_NE(undo, nullptr);
    undo->Undo();
    Settle();
    EXPECT_EQ(text.GetTextSize(), before);
}

} // namespace
