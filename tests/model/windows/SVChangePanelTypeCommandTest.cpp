#include "model/windows/SVChangePanelTypeCommand.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/fakes/SVTestCollabSession.h"
#include "support/fakes/SVTestDisplayMgr.h"
#include "support/fakes/SVTestSplitView.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/runtime/ManualMainThreadQueue.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedPreferences.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "model/windows/SVChangePanelUndoObject.h"
#include "model/windows/SVSplitViewCommand.h"
#include "model/windows/SVSwapPanelsCommand.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class UndoOwner : public SVUndoable {
public:
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    mutable SVUndoMgr manager;
};

struct Panel {
    int type;
    int mode;
    bool operator==(const Panel&) const = default;
};

Panel PanelOf(const SVView* view)
{
    return view ? Panel{view->GetPanelType(), view->GetPaneViewMode()} : Panel{0, -9};
}

// A script window in front: its script (recording into the owner's undo history), its split view
// and the notices the split view posts.
class ChangePanelTypeTest : public GalleyEngineFixture {
protected:
    ChangePanelTypeTest()
    {
        displays->frontScript = &built.Script();
        displays->frontSplitView = &splitView;
        SVNotificationCenter::GetInstance().AddObserver(&observer, SVSplitView::kSplitViewChanged);
    }
    ~ChangePanelTypeTest() override { SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string()); }

    SVUndoMgr& Undo() { return owner.manager; }

    UndoOwner owner;
    ScriptBuilder built{{{"SH", "INT. HOUSE - DAY"}, {"A", "He waves|."}}, &owner};
    SVScopedTestDisplayMgr displays;
    SVTestSplitView splitView;
    SVRecordingObserver::Log notices;
    SVRecordingObserver observer{"split", &notices};
};

} // namespace

// Page view to speed view changes only the view mode: no undo step; the change is posted once.
// The same type and mode again changes nothing and posts nothing.
TEST_F(ChangePanelTypeTest, AViewModeChangeOfTheScriptRecordsNoStep)
{
    EXPECT_TRUE(ChangePanelType(splitView, SVView::kScriptPanel, 1));
    EXPECT_EQ(PanelOf(splitView.GetFirstPanel()), (Panel{SVView::kScriptPanel, 1}));
    EXPECT_EQ(splitView.panelsMade, 0);
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].sender, &splitView);

    EXPECT_FALSE(ChangePanelType(splitView, SVView::kScriptPanel, 1));
    EXPECT_EQ(notices.size(), 1u);
}

// The script to the outline is one "Change View" step: undoing it brings the script back in page
// view in the same panel, and redoing it shows the outline again.
TEST_F(ChangePanelTypeTest, TheOutlineIsOneChangeViewStepThatUndoReverts)
{
    splitView.GetFirstPanel()->SetPaneViewMode(2);
    EXPECT_TRUE(ChangePanelType(splitView, SVView::kOutlinePanel, 0));
    EXPECT_EQ(PanelOf(splitView.GetFirstPanel()), (Panel{SVView::kOutlinePanel, 0}));
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetTopUndoObject()->GetName(), "Change View");
    EXPECT_EQ(Undo().GetUndoTitle(), "Undo Change View");

    Undo().Undo();
    EXPECT_EQ(PanelOf(splitView.GetFirstPanel()), (Panel{SVView::kScriptPanel, 2}));
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
    ASSERT_EQ(Undo().GetRedoCount(), 1u);
    Undo().Redo();
    EXPECT_EQ(PanelOf(splitView.GetFirstPanel()), (Panel{SVView::kOutlinePanel, 0}));
    EXPECT_EQ(notices.size(), 3u);
}

// The change works on the active panel: in a split view with the second panel focused, the
// second panel changes and the undo puts it back there.
TEST_F(ChangePanelTypeTest, TheActivePanelChangesAndComesBack)
{
    splitView.SetSplitMode(SVSplitView::kSideBySide);
    splitView.SetActivePanel(splitView.GetSecondPanel());
    EXPECT_TRUE(ChangePanelType(splitView, SVView::kCardsPanel, 1));
    EXPECT_EQ(PanelOf(splitView.GetFirstPanel()), (Panel{SVView::kScriptPanel, 0}));
    EXPECT_EQ(PanelOf(splitView.GetSecondPanel()), (Panel{SVView::kCardsPanel, 1}));

    splitView.SetActivePanel(splitView.GetFirstPanel());
    Undo().Undo();
    EXPECT_EQ(PanelOf(splitView.GetSecondPanel()), (Panel{SVView::kScriptPanel, 0}));
    EXPECT_EQ(splitView.GetActivePanel(), splitView.GetSecondPanel());
}

// A refused token leaves the panel as it was and records nothing; the command still reports that
// it handled the choice. A refused token also keeps the undo from changing anything.
TEST_F(ChangePanelTypeTest, ARefusedTokenChangesNothing)
{
    EXPECT_TRUE(ChangePanelType(splitView, SVView::kPlotwallPanel, 0));
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    notices.clear();
    {
        SVRefusingCommandDelegate refusing(built.Text());
        EXPECT_TRUE(ChangePanelType(splitView, SVView::kOutlinePanel, 0));
        EXPECT_EQ(refusing.refused, 1);
        EXPECT_EQ(PanelOf(splitView.GetFirstPanel()), (Panel{SVView::kPlotwallPanel, 0}));
        EXPECT_EQ(Undo().GetUndoCount(), 1u);
        EXPECT_TRUE(notices.empty());

        Undo().Undo();
        EXPECT_EQ(refusing.refused, 2);
        EXPECT_EQ(PanelOf(splitView.GetFirstPanel()), (Panel{SVView::kPlotwallPanel, 0}));
        EXPECT_EQ(Undo().GetRedoCount(), 0u);
    }
    EXPECT_TRUE(notices.empty());
}

// Without a front script (and no session) nothing changes and no token is asked.
TEST_F(ChangePanelTypeTest, WithoutAScriptNothingChanges)
{
    displays->frontScript = nullptr;
    SVRefusingCommandDelegate refusing(built.Text());
    EXPECT_FALSE(ChangePanelType(splitView, SVView::kOutlinePanel, 0));
    EXPECT_EQ(refusing.refused, 0);
    EXPECT_EQ(PanelOf(splitView.GetFirstPanel()), (Panel{SVView::kScriptPanel, 0}));
}

// The "Change View" step changes nothing while its script is not the front script.
TEST_F(ChangePanelTypeTest, TheStepOfAnotherScriptDoesNothing)
{
    EXPECT_TRUE(ChangePanelType(splitView, SVView::kOutlinePanel, 0));
    ScriptBuilder other(std::vector<ScriptRow>{{"A", "Elsewhere."}});
    displays->frontScript = &other.Script();
    Undo().Undo();
    EXPECT_EQ(PanelOf(splitView.GetFirstPanel()), (Panel{SVView::kOutlinePanel, 0}));
    EXPECT_EQ(Undo().GetRedoCount(), 0u);
}

// Splitting and unsplitting keep the undo and redo history; a "Change View" step recorded in the
// second panel, which is gone after the unsplit, changes the first panel instead.
TEST_F(ChangePanelTypeTest, SplittingKeepsTheHistoryAndTheStepFallsBackToTheFirstPanel)
{
    SVSplitViewCommand(splitView, SVSplitView::kStacked, false).Execute();
    splitView.SetActivePanel(splitView.GetSecondPanel());
    EXPECT_TRUE(ChangePanelType(splitView, SVView::kOutlinePanel, 0));
    EXPECT_TRUE(ChangePanelType(splitView, SVView::kPlotwallPanel, 0));
    Undo().Undo();
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    ASSERT_EQ(Undo().GetRedoCount(), 1u);

    EXPECT_TRUE(SVSplitViewCommand(splitView, SVSplitView::kNotSplit, false).Execute());
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetRedoCount(), 1u);
    EXPECT_EQ(splitView.GetSecondPanel(), nullptr);

    Undo().Undo();
    EXPECT_EQ(PanelOf(splitView.GetFirstPanel()), (Panel{SVView::kScriptPanel, 0}));
    ASSERT_EQ(Undo().GetRedoCount(), 2u);
    auto* redo = dynamic_cast<SVChangePanelUndoObject*>(Undo().GetTopRedoObject());
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(redo->GetSide(), 1);
    EXPECT_EQ(redo->GetPanelType(), SVView::kScriptPanel);
}

// Validation: checked while the active panel shows the command's type and mode; the disabled flag
// only disables. Without an active panel the state is left alone.
TEST_F(ChangePanelTypeTest, TheCommandIsCheckedForTheActivePanelsTypeAndMode)
{
    struct Row {
        short type;
        int mode;
        bool disabled;
        int state;
    };
    for (const Row& row : {Row{SVView::kScriptPanel, 0, false, 1}, Row{SVView::kScriptPanel, 1, false, 0},
                           Row{SVView::kOutlinePanel, 0, true, 0}, Row{SVView::kScriptPanel, 0, true, 1}}) {
        std::shared_ptr<SVRecordingCommandUIObject> item;
        SVCommandUIObject holder = SVRecordingCommandUIObject::Make(7102, item);
        EXPECT_TRUE(SVChangePanelTypeCommand(splitView, row.type, row.mode, row.disabled).Update(holder));
        EXPECT_EQ(item->enabled, !row.disabled);
        EXPECT_EQ(item->state, row.state) << row.type << " " << row.mode;
    }
    EXPECT_TRUE(SVChangePanelTypeCommand(splitView, SVView::kOutlinePanel, 0, false).Execute());
    EXPECT_EQ(PanelOf(splitView.GetFirstPanel()), (Panel{SVView::kOutlinePanel, 0}));
}

// The split command is checked for the mode shown; choosing it again does nothing. The swap is
// enabled only in a split view and exchanges the panels.
TEST_F(ChangePanelTypeTest, SplitAndSwapFollowTheSplitMode)
{
    std::shared_ptr<SVRecordingCommandUIObject> item;
    SVCommandUIObject holder = SVRecordingCommandUIObject::Make(50307, item);
    SVSwapPanelsCommand(splitView, false).Update(holder);
    EXPECT_EQ(item->enabled, false);

    SVSplitViewCommand sideBySide(splitView, SVSplitView::kSideBySide, false);
    EXPECT_TRUE(sideBySide.Execute());
    EXPECT_EQ(splitView.GetSplitMode(), SVSplitView::kSideBySide);
    EXPECT_TRUE(sideBySide.Execute());
    EXPECT_EQ(notices.size(), 1u);
    sideBySide.Update(holder);
    EXPECT_EQ(item->state, 1);
    SVSplitViewCommand(splitView, SVSplitView::kStacked, false).Update(holder);
    EXPECT_EQ(item->state, 0);

    SVSwapPanelsCommand(splitView, false).Update(holder);
    EXPECT_EQ(item->enabled, true);
    SVSwapPanelsCommand(splitView, true).Update(holder);
    EXPECT_EQ(item->enabled, false);
    splitView.SetActivePanel(splitView.GetSecondPanel());
    ChangePanelType(splitView, SVView::kOutlinePanel, 0);
    EXPECT_TRUE(SVSwapPanelsCommand(splitView, false).Execute());
    EXPECT_EQ(PanelOf(splitView.GetFirstPanel()), (Panel{SVView::kOutlinePanel, 0}));
    EXPECT_EQ(PanelOf(splitView.GetSecondPanel()), (Panel{SVView::kScriptPanel, 0}));
}

namespace {

// The window's document is the document of a running session: its script is the session
// document's, whatever script is in front.
class SessionPanelTest : public ChangePanelTypeTest {
protected:
    SessionPanelTest()
    {
        document->SetScript(ScriptBuilder({{"A", "Shared|."}}, &owner).ReleaseScript());
        displays->splitViews[document.get()] = &splitView;
        sessionPane.Connect(SessionScript().GetSharedText());
        displays->textDisplays[document.get()] = &sessionPane;
    }

    SVScript& SessionScript() const { return *document->GetScript(); }

    SVScopedPreferences preferences;
    std::shared_ptr<SVSPDocument> document = std::make_shared<SVSPDocument>();
    SVTestCollabSession session{document};
    ScopedManualPeriodicActionFactory timers;
    ScopedManualMainThreadQueue queue;
    SCScriptDisplay sessionPane;
};

} // namespace

// In a session the panel changes without an undo step, also when a stored experiment asks for one;
// lock 0 no longer names a text pane once the Plotwall is shown, and names the session document's
// pane again once the script is.
TEST_F(SessionPanelTest, ASessionChangeRecordsNoStep)
{
    SVPreferences().SetString("experimental.collab.plotwall.undo", "1");
    session.Lock().textPane = &sessionPane;
    EXPECT_TRUE(ChangePanelType(splitView, SVView::kPlotwallPanel, 0));
    EXPECT_EQ(PanelOf(splitView.GetFirstPanel()), (Panel{SVView::kPlotwallPanel, 0}));
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
    EXPECT_EQ(session.Lock().textPane, nullptr);
    EXPECT_TRUE(ChangePanelType(splitView, SVView::kScriptPanel, 2));
    EXPECT_EQ(session.Lock().textPane, &sessionPane);
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
}

// The session document's script asks the token: its refusing delegate keeps the panel, while the
// front script's text is not asked.
TEST_F(SessionPanelTest, TheSessionScriptsDelegateDecides)
{
    SVRefusingCommandDelegate refusing(*SessionScript().GetText());
    SVRefusingCommandDelegate front(built.Text());
    EXPECT_TRUE(ChangePanelType(splitView, SVView::kOutlinePanel, 0));
    EXPECT_EQ(refusing.refused, 1);
    EXPECT_EQ(front.refused, 0);
    EXPECT_EQ(PanelOf(splitView.GetFirstPanel()), (Panel{SVView::kScriptPanel, 0}));
}

// A lock 0 whose document shows in another split view (or is gone) is no session of this window:
// the change records its step on the front script.
TEST_F(SessionPanelTest, ALockOfAnotherWindowIsNoSession)
{
    SVTestSplitView other;
    displays->splitViews[document.get()] = &other;
    EXPECT_TRUE(ChangePanelType(splitView, SVView::kOutlinePanel, 0));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
}

// The step changes the split view in front when it is performed, not the one it was recorded in
// (the window's panels may have been built anew), and its redo step names that one.
TEST_F(ChangePanelTypeTest, TheStepChangesTheFrontSplitView)
{
    EXPECT_TRUE(ChangePanelType(splitView, SVView::kOutlinePanel, 0));
    SVTestSplitView rebuilt;
    rebuilt.SetPanelType(1, SVView::kOutlinePanel, 0);
    displays->frontSplitView = &rebuilt;
    Undo().Undo();
    EXPECT_EQ(PanelOf(rebuilt.GetFirstPanel()), (Panel{SVView::kScriptPanel, 0}));
    EXPECT_EQ(PanelOf(splitView.GetFirstPanel()), (Panel{SVView::kOutlinePanel, 0}));
    auto* redo = dynamic_cast<SVChangePanelUndoObject*>(Undo().GetTopRedoObject());
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(redo->GetSplitView(), &rebuilt);
}
