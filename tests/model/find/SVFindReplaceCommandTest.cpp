/*
 * Checks that the find commands show the right tab of the application's find window, whether run
 * directly or made by a pane's command factory. The fixture gives the application a recording
 * window and installs a usage counter, so a test runs a command and then reads which tabs were
 * shown and how many events were logged. Id 1400 leads to the Find tab and 1406 to the Go To tab.
 */
#include "model/find/SVFindReplaceCommand.h"

#include "model/ScriptBuilder.h"
#include "model/app/SVTestScrivoraApp.h"
#include "model/find/RecordingFindDialog.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/textpanes/TestTextPane.h"
#include "support/recording/SVRecordingCommandUIObject.h"

#include "core/services/app/SVUsageEvents.h"
#include "model/find/SVFindDialogHolder.h"
#include "model/scripttext/SVSPText.h"
#include "model/textcommands/SVScriptPaneCommandFactory.h"
#include "model/textcommands/SVSecureScriptPaneCommandFactory.h"
#include "model/textpanes/SVTextPaneCommandFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Writes each event's name into a list that belongs to the test. The list is held by reference, so
// it must outlive the counter.
class UsageLog : public SVUsageEventCounter {
public:
    explicit UsageLog(std::vector<std::string>& events) : mEvents(events) {}
    void Record(const std::string& event, const std::string&, const std::string&) override { mEvents.push_back(event); }

private:
    std::vector<std::string>& mEvents;
};

// The application with a recording find window given to it, and a usage counter.
class SVFindReplaceCommandTest : public GalleyEngineFixture {
protected:
    void SetUp() override
    {
        auto dialog = std::make_unique<RecordingFindDialog>();
        // The plain pointer is taken before the move, as the application owns the window
        // afterwards.
        window = dialog.get();
        app.SetFindDialog(std::move(dialog));
        SVUsageEventCounter::GetInstance(std::make_unique<UsageLog>(events));
    }
    void TearDown() override
    {
        app.SetFindDialog(nullptr);
        // Removes the counter while the event list it refers to still exists.
        SVUsageEventCounter::Reset();
    }

    SVTestScrivoraApp app;
    // Owned by the application; not to be used once SetFindDialog has replaced the window.
    RecordingFindDialog* window = nullptr;
    std::vector<std::string> events;
};

TEST_F(SVFindReplaceCommandTest, EachIdShowsItsTabOfTheApplicationsFindWindow)
{
    ASSERT_EQ(app.GetFindDialog(), window);
    EXPECT_TRUE(SVFindReplaceCommand(1400).Execute());
    EXPECT_TRUE(SVFindReplaceCommand(1406).Execute());
    // An id outside the two is refused: it shows no tab and logs no event, hence two entries below
    // after three calls.
    EXPECT_FALSE(SVFindReplaceCommand(1401).Execute());
    EXPECT_EQ(window->shown, (std::vector<int>{SVFindDialog::kFindTab, SVFindDialog::kGotoTab}));
    EXPECT_EQ(events.size(), 2u);

    const SVCommand command = SVFindReplaceCommand::Make(1400);
    EXPECT_TRUE(command.IsAvailable());
    const auto validated = SVRecordingCommandUIObject::Validated(command, 1400);
    // The enabled state is optional, so it is checked for a value before it is read.
    ASSERT_TRUE(validated->enabled.has_value());
    EXPECT_TRUE(*validated->enabled);
}

TEST_F(SVFindReplaceCommandTest, WithoutAFindWindowTheCommandsDoNothing)
{
    app.SetFindDialog(nullptr);
    EXPECT_EQ(app.GetFindDialog(), nullptr);
    // Execute still reports true with no window to show.
    EXPECT_TRUE(SVFindReplaceCommand(1400).Execute());
    EXPECT_TRUE(SVFindReplaceCommand(1406).Execute());
}

// The script panes and every other text pane make the command for both ids; a secured script's
// pane keeps its own rule for the go-to id and shows the Find tab.
TEST_F(SVFindReplaceCommandTest, TheTextAndScriptPaneFactoriesMakeTheCommandForBothIds)
{
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "Start."}});
    TestTextPane pane(script.Text());
    // Has to come before the factories are asked, since it is what makes the command known to the
    // text panes.
    SVFindReplaceCommand::AddToTextPanes();
    SVTextPaneCommandFactory text;
    SVScriptPaneCommandFactory scriptPane;
    // The cast gives both list entries the same pointer type, which the braced list needs.
    for (SVTextPaneCommandFactory* factory : {&text, static_cast<SVTextPaneCommandFactory*>(&scriptPane)}) {
        for (const int id : {1400, 1406}) {
            const SVCommand command = factory->Create(id, pane);
            ASSERT_FALSE(command.IsEmpty()) << id;
            ASSERT_TRUE(command.Execute());
        }
        EXPECT_TRUE(factory->Create(1403, pane).IsEmpty());
    }
    SVSecureScriptPaneCommandFactory secure;
    ASSERT_TRUE(secure.Create(1400, pane).Execute());
    // The text and script pane factories each show 0 and then 1, for ids 1400 and 1406; the
    // secured pane adds the last 0.
    EXPECT_EQ(window->shown, (std::vector<int>{0, 1, 0, 1, 0}));
}

} // namespace
