#include "ui/boards/BoardWindowTestSupport.h"

#include "platform/graphics/SCPdfTools.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

using BoardsLongScriptTest = BoardWindowTest;

void SendMouse(QWidget* target, QEvent::Type type, const QPointF& at, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(target, &event);
}

// A script of some 120 pages opens into its window with the Arcway strip shown and the Plotwall
// beside it; on the Plotwall a click selects, Ctrl+click adds, a lasso over three beats selects
// them, an edge drag resizes a beat, Ctrl+= zooms in, and the Plotwall is exported as a PDF by
// its command id.
TEST_F(BoardsLongScriptTest, AHundredAndTwentyPageScriptShowsItsBoardsAndExportsThePlotwall)
{
    // Without outline paragraphs: the Plotwall holds the twelve beats alone.
    SCNSDocument* document = OpenBoards("long.svx", 440, 8, false);
    ASSERT_NE(document, nullptr);
    SCSPWindow* window = SPWindowOf(document);
    SCSplitView& split = *window->GetMacSplitView();
    split.PerformCommand(7102); // page view
    Settle();
    ASSERT_GE(window->GetSPText()->CountPages(0), 120);
    SCScriptWindowController* controller = ControllerOf(document);
    ASSERT_TRUE(controller->GetArcwayStrip()->isVisible());
    EXPECT_GE(controller->GetArcwaySplitView()->sizes().value(0), controller->GetArcwayMinimumHeight());
    SCArcwayStripView* strip = StripViewOf(document);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(HasInk(strip->viewport()->grab().toImage(), strip->viewport()->rect().adjusted(2, 2, -2, -2)));

    SCPlotwallModel* panel = OpenPlotwallPanel(document);
    ASSERT_NE(panel, nullptr);
    SCPlotwallView* view = panel->GetController().GetPlotwallView();
    QWidget* viewport = view->viewport();
    const std::shared_ptr<SVBeatDisplayBoard> plotwall = PlotwallOf(document);
    SCCommandRoad* menus = MenusOf(document);
    ASSERT_TRUE(menus->PerformCommandWithID(13122)); // 25 %: the rows in view
    view->scrollPoint({0, 0});
    Settle();
    const auto at = [view](int x, int y) { return view->toViewportPoint({x, y}); };
    const auto centre = [&](int n) { return at(BeatRect(n).x + 120, BeatRect(n).y + 50); };

    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre(9).toPoint());
    EXPECT_EQ(plotwall->GetSelectedItemIDs(true).size(), 1U);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, centre(10).toPoint());
    EXPECT_EQ(plotwall->GetSelectedItemIDs(true).size(), 2U);

    // The lasso from an empty point over the second row's last three beats.
    const QPointF from = at(350, 240);
    const QPointF to = at(1260, 380);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from.toPoint());
    for (int step = 1; step <= 8; ++step)
        SendMouse(viewport, QEvent::MouseMove, from + (to - from) * step / 8, Qt::LeftButton);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to.toPoint());
    Settle();
    std::set<SVUUID> lassoed;
    for (const SVUUID& id : plotwall->GetSelectedItemIDs(true))
        lassoed.insert(id);
    EXPECT_EQ(lassoed, (std::set<SVUUID>{FindBeat(*plotwall, kTitles[5]), FindBeat(*plotwall, kTitles[6]),
                                         FindBeat(*plotwall, kTitles[7])}));

    // At 100 % an edge drag widens a beat.
    ASSERT_TRUE(menus->PerformCommandWithID(13125));
    view->scrollPoint({0, 0});
    Settle();
    const SVUUID resized = FindBeat(*plotwall, kTitles[4]);
    const SVGenericRect<int> wide = plotwall->FindItem(resized)->GetRect();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at(wide.x + 120, wide.y + 50).toPoint());
    const QPointF edge = at(wide.Right() - 5, wide.y + 50);
    QTest::mouseMove(viewport, edge.toPoint());
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, edge.toPoint());
    for (int step = 1; step <= 6; ++step)
        SendMouse(viewport, QEvent::MouseMove, edge + QPointF(step * 12, 0), Qt::LeftButton);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, (edge + QPointF(72, 0)).toPoint());
    Settle();
    EXPECT_GT(plotwall->FindItem(resized)->GetRect().width, wide.width);

    // Ctrl+= zooms in.
    const double before = plotwall->GetZoomLevel();
    QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier);
    Settle();
    EXPECT_GT(plotwall->GetZoomLevel(), before);

    // Exported by its id: every title of the Plotwall on the page.
    savePanelAnswer = home.Path("long-wall.pdf");
    ASSERT_TRUE(menus->PerformCommandWithID(1007));
    ASSERT_TRUE(std::filesystem::exists(savePanelAnswer));
    const std::vector<sv::test::PdfWord> words = sv::test::PdfWords(savePanelAnswer);
    for (const char* title : kTitles)
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const auto& word) { return word.text == title; }))
            << title;
}

} // namespace
