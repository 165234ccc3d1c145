// The navigator window's core with a platform window that records, over windowless script
// documents; the preferences are fresh for each test.
#include "model/navigator/NavigatorTestSupport.h"

#include "core/services/notify/SVMessageDispatcher.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/messages/SVTextMessages.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/app/SVLaunchSteps.h"
#include "model/navigator/SVColorMessage.h"
#include "model/navigator/SVNavigator.h"
#include "model/navigator/SVNavigatorPalette.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

namespace {

using namespace navigatortest;

// A bottom pane whose message handler is attached to a field of its own.
class FieldPane : public RecordingBottomPane {
public:
    // The pane's handler listens on the test's own dispatcher, so a message dispatched on field
    // arrives as if a key had been pressed in one of the pane's fields.
    void RegisterMessageHandler(SVMessageHandler* handler) override { handler->SetDispatcher(&field); }
    SVMessageDispatcher field;
};

// The script window is fronted before any navigator window exists, so Shown() has a script to show
// the navigator over.
class SVNavigatorWindowTest : public NavigatorFixture {
protected:
    SVNavigatorWindowTest() : window(ThreeScenes()) { Front(&window); }
    // The live window, shown over the front script pane, with the bottom pane.
    FakeNavWindow& Shown()
    {
        FakeNavWindow& live = InstallWindow();
        live.bottomPane = &pane;
        live.Show();
        live.Register(&pane);
        // Showing and registering may already have written to the pane's log. Emptying it here
        // lets a test compare the whole log with what its own messages caused.
        pane.log.clear();
        return live;
    }
    static bool Stored()
    {
        bool visible = false;
        SVPreferences().GetBool("Navigator Visible", visible);
        return visible;
    }

    ScriptWindow window;
    FieldPane pane;
};

// Escape both hides the window and stores the hidden state. The second half checks the stored part
// alone, with a new window that has nothing but the preference to go by.
TEST_F(SVNavigatorWindowTest, EscapeInAFieldHidesTheNavigatorAndTheNextLaunchKeepsItHidden)
{
    FakeNavWindow& live = Shown();
    ASSERT_TRUE(live.IsVisible());
    ASSERT_TRUE(Stored());
    pane.field.Dispatch(SVGenericMessage("Edit Escape Key Pressed"));
    EXPECT_FALSE(live.IsVisible());
    EXPECT_FALSE(Stored());

    // The next launch: a new window, restored from the preference.
    SVNavigatorPalette::GetInstance(std::make_unique<FakeNavWindow>(navigator));
    SVNavigatorPalette::RestoreAtLaunch();
    // The window is fetched again because live refers to the one from before the relaunch.
    auto* relaunched = dynamic_cast<FakeNavWindow*>(SVNavigatorPalette::GetExisting());
    ASSERT_NE(relaunched, nullptr);
    EXPECT_FALSE(relaunched->IsVisible());
    // A hidden navigator costs nothing at launch: the platform palette is not even created.
    EXPECT_EQ(relaunched->paletteMade, 0);

    SVPreferences().SetBool("Navigator Visible", true);
    SVNavigatorPalette::RestoreAtLaunch();
    EXPECT_TRUE(relaunched->IsVisible());
}

// The preference says visible from the start, so the launch mode alone decides: a conversion run
// leaves the navigator hidden and an interactive run of the same steps shows it.
TEST_F(SVNavigatorWindowTest, TheInteractiveLaunchRestoresAVisibleNavigator)
{
    FakeNavWindow& live = InstallWindow();
    SVPreferences().SetBool("Navigator Visible", true);
    SVLaunchSteps steps;
    steps.Append({"windows", true, [] {}});
    SVNavigatorPalette::AddRestoreStep(steps, "windows");
    steps.Run(SVLaunchSteps::Mode::kConversion);
    EXPECT_FALSE(live.IsVisible());
    steps.Run(SVLaunchSteps::Mode::kInteractive);
    EXPECT_TRUE(live.IsVisible());
}

TEST_F(SVNavigatorWindowTest, TheFieldsOtherKeysSavePendingEditsAndMoveBetweenFields)
{
    Shown();
    pane.field.Dispatch(SVGenericMessage("Edit Lose Focus"));
    pane.field.Dispatch(SVTabKeyMessage(true));
    // The last log entry must still be the one from the shift tab before it. A tab key is
    // recognised by its message type, which carries the shift state, and not by the name alone.
    pane.field.Dispatch(SVGenericMessage("Tab Key Received"));
    EXPECT_EQ(pane.log, (std::vector<std::string>{"SavePending"}));
    auto* live = dynamic_cast<FakeNavWindow*>(SVNavigatorPalette::GetExisting());
    EXPECT_EQ(live->log.back(), "Tab shift") << "a plain message of the name is not a tab key";
}

// Each of these three notifications makes a shown navigator act on its bottom pane, so an empty
// log proves that hiding stopped them.
TEST_F(SVNavigatorWindowTest, AHiddenNavigatorTakesNoNotification)
{
    FakeNavWindow& live = Shown();
    live.Hide();
    Post("Buffered Script Changed Message", &window.Script());
    Post("Undo Occurred");
    Post("document closed");
    EXPECT_TRUE(pane.log.empty());
}

// The order inside each expected log matters. When a document window is activated, for instance,
// the edits are saved before the pane is attached anew, since afterwards they could no longer be
// matched with their old pane.
TEST_F(SVNavigatorWindowTest, TheWindowFollowsTheScriptPanesAndSaves)
{
    struct Case {
        const char* name;
        bool fromScript;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"Buffered Script Changed Message", true, {"UpdateFromActivePane", "RefreshData"}},
        {"Buffered Script Changed Message", false, {}},
        {"scene properties changed", true, {"RefreshData"}},
        {"Pane Activated", false, {"Attach none", "RefreshData"}},
        {"document window activated", false, {"SaveEverything", "Attach none", "RefreshData"}},
        {"Pane Deactivated", false, {"SaveForPane", "RefreshData"}},
        {"Undo Occurred", false, {"RefreshData"}},
        {"document is being saved", false, {"SaveEverything"}},
        {"document closed", false, {"Attach none"}},
    };
    Shown();
    for (const Case& c : cases) {
        pane.log.clear();
        // A case not marked as from the script is posted without a sender. That is why the same
        // script change appears twice in the table, once acted on and once ignored.
        Post(c.name, c.fromScript ? &window.Script() : nullptr);
        EXPECT_EQ(pane.log, c.log) << c.name << (c.fromScript ? " from the script" : "");
    }
}

// While a field is being edited, each change of selection or text first saves the pane and then
// refreshes it; a refresh done first would overwrite what was typed.
TEST_F(SVNavigatorWindowTest, PendingEditsAreSavedBeforeThePaneFollowsANewSelection)
{
    FakeNavWindow& live = Shown();
    Post("Text begin editing");
    ASSERT_TRUE(live.IsEditing());
    Post("Buffered Selection Change Message", window.pane.get());
    EXPECT_EQ(pane.log, (std::vector<std::string>{"SaveEverything", "UpdateFromActivePane", "RefreshData"}));

    pane.log.clear();
    // The edit state outlives the first save, so this second change saves again.
    Post("Buffered Text Changed Message", window.Script().GetText());
    EXPECT_EQ(pane.log, (std::vector<std::string>{"SaveEverything", "UpdateFromActivePane", "RefreshData"}));

    // Closing the document ends the edit state, and the next selection change refreshes without a
    // save.
    Post("document closed");
    EXPECT_FALSE(live.IsEditing());
    pane.log.clear();
    Post("Buffered Selection Change Message", window.pane.get());
    EXPECT_EQ(pane.log, (std::vector<std::string>{"UpdateFromActivePane", "RefreshData"}));
}

// Until its first show the window answers "document opened" by following the preference. After
// that it ignores the message, and the user's own show or hide stands.
TEST_F(SVNavigatorWindowTest, DocumentOpenedShowsOrHidesTheNavigatorUntilTheFirstShow)
{
    FakeNavWindow& live = InstallWindow();
    live.bottomPane = &pane;
    Post("document opened");
    EXPECT_FALSE(live.IsVisible());
    EXPECT_EQ(live.paletteMade, 0);

    SVPreferences().SetBool("Navigator Visible", true);
    Post("document opened");
    ASSERT_TRUE(live.IsVisible());
    EXPECT_EQ(live.log.back(), "DidShow");

    // Registered now: the window no longer answers "document opened".
    live.Imp().visible = false;
    SVPreferences().SetBool("Navigator Visible", false);
    Post("document opened");
    EXPECT_FALSE(live.IsVisible());
    EXPECT_TRUE(live.WasVisible() == false);
    live.Imp().visible = true;
    Post("document opened");
    EXPECT_TRUE(live.IsVisible());
}

// There is one navigator window: the older navigator object's window is the live palette, so the
// edit-save flag and the colour reach the pane the writer sees.
TEST_F(SVNavigatorWindowTest, TheOlderNavigatorReachesTheLiveWindow)
{
    FakeNavWindow& live = Shown();
    ::SVNavigator* older = ::SVNavigator::GetInstance();
    EXPECT_EQ(older->GetWindow(), &live);
    EXPECT_TRUE(older->IsEditSaveEnabled());

    // This post has no sender, so the flag stays on; the same message sent by the front script
    // turns it off.
    Post("Edit Save Disabled");
    EXPECT_TRUE(older->IsEditSaveEnabled()) << "only the front script switches it";
    Post("Edit Save Disabled", &window.Script());
    EXPECT_FALSE(older->IsEditSaveEnabled());
    Post("Edit Save Enabled", &window.Script());
    EXPECT_TRUE(older->IsEditSaveEnabled());

    // A pane takes the colours picked for itself only.
    struct ColourTaker : SVObserver {
        explicit ColourTaker(const SVNavBottomPaneController& own) : pane(own) {}
        void Notify(const SVNotification& notification) override
        {
            // TakeFor gives null for a colour addressed to another pane, so the observer hears
            // each colour message but keeps just its own.
            if (const SVColor* colour = SVColorMessage::TakeFor(notification, pane))
                taken.push_back(*colour);
        }
        const SVNavBottomPaneController& pane;
        std::vector<SVColor> taken;
    } taker(pane);
    SVNotificationCenter::GetInstance().AddObserver(&taker, "SVColorMessage");
    // The return value is the pane the colour was sent to, or null when the window has no bottom
    // pane.
    EXPECT_EQ(SVColorMessage::SendToNavigator(SVColor(0xFFFF, 0, 0)), &pane);
    RecordingBottomPane another;
    const SVColorMessage elsewhere(SVColor(0, 0xFFFF, 0));
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&elsewhere, &another));
    live.bottomPane = nullptr;
    EXPECT_EQ(SVColorMessage::SendToNavigator(SVColor(0, 0, 0xFFFF)), nullptr);
    SVNotificationCenter::GetInstance().RemoveObserver(&taker, std::string());
    // Of the three colours just the red one was addressed to this pane: green went to another pane
    // and blue had no pane to go to.
    EXPECT_EQ(taker.taken, (std::vector<SVColor>{SVColor(0xFFFF, 0, 0)}));
}

TEST_F(SVNavigatorWindowTest, TheStateIsKeptInThePreferences)
{
    // With fresh preferences the reads fall back to -1 for the splitter and "Scenes" for the tab.
    EXPECT_EQ(SVNavigatorWindow::ReadSplitterPosition(), -1);
    EXPECT_EQ(SVNavigatorWindow::ReadOpenTab(), "Scenes");
    FakeNavWindow& live = Shown();
    live.SelectTab("Characters");
    // The splitter is set here as a plain field, so 240 reaches the preferences through
    // SaveVisible.
    live.splitter = 240;
    live.SaveVisible();
    EXPECT_EQ(SVNavigatorWindow::ReadSplitterPosition(), 240);
    EXPECT_EQ(SVNavigatorWindow::ReadOpenTab(), "Characters");
    EXPECT_TRUE(Stored());
}

} // namespace
