#include "ui/boards/BoardWindowTestSupport.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/arcway/SVArcwayPaneNavigation.h"
#include "model/notes/dialogs/SVScriptNoteDialogFactory.h"
#include "model/panes/SVScenePanesInstall.h"
#include "model/textpanes/SVPaneNavigator.h"
#include "model/windows/SVXMLSplitStateNode.h"
#include "support/SVQtTry.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The program's pane navigators for the life of the object, as the launch installs them; what
// was there before comes back.
class ScopedScenePanes {
public:
    ScopedScenePanes()
        : mMaker(SVPaneNavigator::SetMaker(nullptr)), mFinder(SVArcwayPaneNavigation::SetFinder(nullptr)),
          mHooks(SVScriptNoteDialogFactory::GetPaneHooks())
    {
        sv::InstallScenePanes();
    }
    ~ScopedScenePanes()
    {
        SVPaneNavigator::SetMaker(std::move(mMaker));
        SVArcwayPaneNavigation::SetFinder(std::move(mFinder));
        SVScriptNoteDialogFactory::GetPaneHooks() = mHooks;
        SVXMLSplitStateNode::SetSceneLinesHook(nullptr);
    }
    ScopedScenePanes(const ScopedScenePanes&) = delete;
    ScopedScenePanes& operator=(const ScopedScenePanes&) = delete;

private:
    SVPaneNavigator::Maker mMaker;
    SVArcwayPaneNavigation::Finder mFinder;
    SVScriptNoteDialogFactory::PaneHooks mHooks;
};

using ArcwayStripGestureTest = BoardWindowTest;

// In a script window's Arcway strip the writer drags a beat along the pages by its middle and
// widens it by its right edge, each one step that undoes, and double-clicks a scene card, which
// takes the script view to that scene.
TEST_F(ArcwayStripGestureTest, ABeatIsDraggedAndResizedAndASceneDoubleClickedInTheWindow)
{
    const ScopedScenePanes panes;
    SCNSDocument* document = OpenBoards("gestures.svx");
    ASSERT_NE(document, nullptr);
    SCArcwayStripView* strip = StripViewOf(document);
    ASSERT_NE(strip, nullptr);
    const std::shared_ptr<SVArcwayDisplayBoard> arcway = ArcwayOf(document);
    ASSERT_NE(arcway, nullptr);
    SVScript& script = *ScriptOf(document);
    SVSPText& text = *script.GetText();
    SVUndoMgr* undo = text.GetUndoMgr();
    ASSERT_NE(undo, nullptr);
    QWidget* viewport = strip->viewport();

    const SVUUID beat = FindBeat(*arcway, "Lane beat 1");
    ASSERT_FALSE(beat.is_nil());
    const auto goal = [&] { return arcway->FindListItem(beat)->FindAttribute(sv::attributes::PageGoal)->GetValue(); };
    const auto length = [&] {
        return arcway->FindListItem(beat)->FindAttribute(sv::attributes::GoalLength)->GetValue();
    };
    const auto at = [&](int x, int y) { return strip->toViewportPoint({x, y}).toPoint(); };
    // Hovers at from (the board reads the part of the beat under the pointer), presses, moves in
    // steps with the button held and lets go at to.
    const auto drag = [&](const QPoint& from, const QPoint& to) {
        QTest::mouseMove(viewport, from);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 6; ++i)
            QTest::mouseMove(viewport, from + (to - from) * i / 6);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        Settle();
    };
    // Zoomed in from the window's menu, so that a beat of a page is wide enough to hold by its
    // middle.
    SCCommandRoad* menus = MenusOf(document);
    ASSERT_NE(menus, nullptr);
    ASSERT_TRUE(menus->PerformCommandWithID(SCArcwayStripView::kLastZoomCommand));
    Settle();
    const int page = static_cast<int>(arcway->GetPageWidth());
    ASSERT_GE(page, 48);
    const double startGoal = goal();
    const double startLength = length();

    // By its middle, two pages on.
    SVGenericRect<int> bar = arcway->FindItem(beat)->GetRect();
    const std::size_t steps = undo->GetUndoCount();
    drag(at(bar.x + bar.width / 2, bar.y + bar.height / 2), at(bar.x + bar.width / 2 + 2 * page, bar.y + bar.height / 2));
    EXPECT_NEAR(goal(), startGoal + 2.0, 0.25);
    EXPECT_DOUBLE_EQ(length(), startLength);
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    undo->Undo();
    Settle();
    EXPECT_DOUBLE_EQ(goal(), startGoal);

    // By its right edge, a page wider.
    bar = arcway->FindItem(beat)->GetRect();
    drag(at(bar.Right() - 1, bar.y + bar.height / 2), at(bar.Right() - 1 + page, bar.y + bar.height / 2));
    EXPECT_DOUBLE_EQ(goal(), startGoal);
    EXPECT_NEAR(length(), startLength + 1.0, 0.25);
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    undo->Undo();
    Settle();
    EXPECT_DOUBLE_EQ(length(), startLength);

    // A double click on the third scene's card puts the script view's caret at that scene.
    SVUUID scene = SVUUID::Nil();
    for (const auto& [type, entry] : arcway->GetItemMap()) {
        const std::shared_ptr<SVListItem> item = arcway->FindListItem(entry.id);
        if (type == SVItemType::Scene && item && item->FindAttribute(sv::attributes::SceneIndex)->GetValue() == 2)
            scene = entry.id;
    }
    ASSERT_FALSE(scene.is_nil());
    const SVGenericRect<int> card = arcway->FindItem(scene)->GetRect();
    const int sceneStart = script.GetSceneStart(2);
    ASSERT_GT(sceneStart, 0);
    text.SetSelection(SVRangeSpec(0, 0), false);
    const QPoint onCard = at(card.x + card.width / 2, card.y + card.height / 2);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, onCard);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, onCard);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, onCard);
    QTRY_COMPARE(text.GetRange(sv::textinterface::range::SELECTION).start, sceneStart);
    EXPECT_EQ(undo->GetUndoCount(), steps);
}

} // namespace
