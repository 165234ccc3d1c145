#include "model/textcommands/SVChangeDisplayModeCommand.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/textpanes/RecordingViewHost.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/runtime/ManualMainThreadQueue.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedPreferences.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCScriptDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Twenty-four scenes in a script pane over a view of 800 by 600, in page view.
class DisplayModeTest : public GalleyEngineFixture {
protected:
    DisplayModeTest()
    {
        std::vector<ScriptRow> rows;
        for (int scene = 0; scene < 24; ++scene) {
            rows.push_back({"SH", "INT. ROOM " + std::to_string(scene) + " - DAY"});
            rows.push_back({"A", "Somebody walks in and sits down by the window of the room."});
        }
        built = std::make_unique<ScriptBuilder>(rows);
        built->Script().SetScriptLoaded();
        pane = std::make_unique<SCScriptDisplay>(&view);
        pane->Connect(built->Script().GetSharedText());
        pane->StartObserving();
        pane->UpdateViewRect();
        pane->SetDisplayMode(0);
        SVNotificationCenter::GetInstance().AddObserver(&observer, SVChangeDisplayModeCommand::kChangeDisplayMode);
    }
    ~DisplayModeTest() override
    {
        SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());
        pane.reset();
    }

    // Selects the start of a paragraph and scrolls so that it stands `offset` below the top.
    void SelectAt(int paragraph, int offset)
    {
        const int start = built->ParagraphStart(paragraph);
        pane->SetSelection(SVRangeSpec(start, start), false);
        pane->GetScroller()->ScrollRangeIntoView(4, sv::textinterface::range::SELECTION);
        pane->GetScroller()->ScrollByAmount(0, -offset);
    }

    SVScopedPreferences preferences;
    ScopedManualPeriodicActionFactory timers;
    ScopedManualMainThreadQueue queue;
    RecordingViewHost view;
    std::unique_ptr<ScriptBuilder> built;
    std::unique_ptr<SCScriptDisplay> pane;
    SVRecordingObserver::Log notices;
    SVRecordingObserver observer{"mode", &notices};
};

} // namespace

// The correction is the distance the selection moved up, over the text's scale, rounded half away
// from zero.
TEST(ScrollCorrection, TheMoveOverTheScaleRoundedAwayFromZero)
{
    struct Row {
        int before;
        int after;
        int scale;
        int correction;
    };
    for (const Row& row : {Row{200, 50, 1000, 150}, Row{200, 50, 2000, 75}, Row{0, 5, 2000, -3}, Row{5, 0, 2000, 3},
                           Row{50, 200, 500, -300}, Row{80, 80, 1000, 0}})
        EXPECT_EQ(SVChangeDisplayModeCommand::ScrollCorrection(row.before, row.after, row.scale), row.correction)
            << row.before << " " << row.after << " " << row.scale;
}

// Page view to speed view and back: the text is laid out anew for each mode, and the selection
// stays where it stood below the top of the view.
TEST_F(DisplayModeTest, TheSelectionKeepsItsPlaceInTheView)
{
    SelectAt(36, 200);
    const int before = pane->GetCaretOffsetFromTop();
    ASSERT_GT(before, 150);
    ASSERT_GT(pane->GetScroller()->GetScrollPosition().y, 0);

    EXPECT_TRUE(SVChangeDisplayModeCommand(pane.get(), 1).Execute());
    EXPECT_EQ(pane->GetDisplayMode(), 1);
    EXPECT_NEAR(pane->GetCaretOffsetFromTop(), before, 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].sender, static_cast<SVSubject*>(pane.get()));

    EXPECT_TRUE(SVChangeDisplayModeCommand(pane.get(), 0).Execute());
    EXPECT_EQ(pane->GetDisplayMode(), 0);
    EXPECT_NEAR(pane->GetCaretOffsetFromTop(), before, 1);
    EXPECT_EQ(pane->GetScrollPosition(), pane->GetScroller()->GetScrollPosition());
}

// The mode shown already: nothing is posted and nothing scrolls.
TEST_F(DisplayModeTest, TheModeShownDoesNothing)
{
    SelectAt(30, 120);
    const SVGenericPoint<int> position = pane->GetScroller()->GetScrollPosition();
    EXPECT_TRUE(SVChangeDisplayModeCommand(pane.get(), 0).Execute());
    EXPECT_EQ(pane->GetScroller()->GetScrollPosition(), position);
    EXPECT_TRUE(notices.empty());
}

// The items are checked for the mode shown; a read-only script's items are disabled and their
// execution changes nothing.
TEST_F(DisplayModeTest, TheItemsShowTheModeAndTheReadOnlyOnesAreDisabled)
{
    for (int mode : {0, 1, 2}) {
        std::shared_ptr<SVRecordingCommandUIObject> item;
        SVCommandUIObject holder = SVRecordingCommandUIObject::Make(7102, item);
        EXPECT_TRUE(SVChangeDisplayModeCommand(pane.get(), mode).Update(holder));
        EXPECT_EQ(item->enabled, true);
        EXPECT_EQ(item->state, mode == 0 ? 1 : 0);
        EXPECT_TRUE(SVDisabledChangeDisplayModeCommand(pane.get(), mode).Update(holder));
        EXPECT_EQ(item->enabled, false);
        EXPECT_EQ(item->state, mode == 0 ? 1 : 0);
    }
    EXPECT_TRUE(SVDisabledChangeDisplayModeCommand(pane.get(), 1).Execute());
    EXPECT_EQ(pane->GetDisplayMode(), 0);
    EXPECT_TRUE(notices.empty());
}

// While the accessibility service runs, a stored "Other Script Views" becomes true before the
// switch; an entry that is not stored stays absent, and nothing changes while it does not run.
TEST_F(DisplayModeTest, TheAccessibilityEntryIsSetOnlyWhereItIsStored)
{
    struct Row {
        bool running;
        bool stored;
        bool expectStored;
        bool expectValue;
    };
    const char* running = "Accessibility:Is Running";
    const char* otherViews = "Accessibility:Other Script Views";
    int mode = 0;
    for (const Row& row : {Row{true, false, false, false}, Row{true, true, true, true}, Row{false, true, true, false}}) {
        SVPreferences prefs;
        prefs.Remove(otherViews);
        prefs.SetBool(running, row.running);
        if (row.stored)
            prefs.SetBool(otherViews, false);
        mode = mode == 0 ? 2 : 0;
        EXPECT_TRUE(SVChangeDisplayModeCommand(pane.get(), mode).Execute());
        EXPECT_EQ(prefs.HasKey(otherViews), row.expectStored) << row.running << row.stored;
        bool value = false;
        prefs.GetBool(otherViews, value);
        EXPECT_EQ(value, row.expectValue) << row.running << row.stored;
    }
}
