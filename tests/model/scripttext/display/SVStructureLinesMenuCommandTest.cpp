// The structure-lines menu command: its title follows the switch, and running it flips the switch
// and marks the document modified.

#include "model/scripttext/display/DisplayTestSupport.h"
#include "support/recording/SVRecordingObserver.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/display/SVStructureLinesMenuCommand.h"
#include "model/scripttext/undo/SVSPTextUndoMgrDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Holds what the command writes during Update, so the test can read the title and the enabled
// state back as plain fields.
class MenuItem : public SVCommandUIObjectImp {
public:
    void SetTitle(const std::string& t) override { title = t; }
    std::string GetTitle() const override { return title; }
    void SetEnabled(bool e) override { enabled = e; }
    void SetState(int) override {}
    int GetCommandID() const override { return 1; }

    std::string title;
    // Starts as false, so finding it true later shows that Update set it.
    bool enabled = false;
};

} // namespace

TEST(SVStructureLinesMenuCommand, TheTitleFollowsTheSwitchAndRunningItTogglesAndMarksTheDocument)
{
    const std::unique_ptr<ScriptBuilder> script = displaytest::PagedScript({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}});
    SVSPText& text = script->Text();
    // The titles and counts below assume that the lines start hidden.
    ASSERT_FALSE(text.GetShowStructureLines());
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("text", &log);
    // Registered for this one notification from this one text, so the length of the log is the
    // number of times the document was marked modified.
    SVNotificationCenter::GetInstance().AddObserver(&observer, SVSPTextUndoMgrDelegate::kDocModified, &text);

    auto item = std::make_shared<MenuItem>();
    SVCommandUIObject ui(item);
    const SVCommand command(std::make_shared<SVStructureLinesMenuCommand>(text));
    EXPECT_TRUE(command.Update(ui));
    EXPECT_EQ(item->title, "Show Structure Lines");
    EXPECT_TRUE(item->enabled);

    EXPECT_TRUE(command.Execute());
    EXPECT_TRUE(text.GetShowStructureLines());
    // The title is written by Update, so it is refreshed before being read again.
    command.Update(ui);
    EXPECT_EQ(item->title, "Hide Structure Lines");
    // One Execute gives one entry; the two updates add none.
    EXPECT_EQ(log.size(), 1u);

    command.Execute();
    EXPECT_FALSE(text.GetShowStructureLines());
    EXPECT_EQ(log.size(), 2u);
    // The centre is shared and outlives the test, while the observer and its log are locals, so
    // the observer has to be removed before they go.
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
}
