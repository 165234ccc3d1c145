/*
 * Runs the target length command against a built script, with a dialog that answers from a preset
 * entry, and checks the stored length, the notices posted and the tokens asked for. The four runs
 * share one script, one dialog and one token log, so each starts from the length and the counts
 * the run before it left.
 */
#include "model/textcommands/SVTargetScriptLengthCommand.h"

#include "core/services/dialogs/Filter.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "model/ScriptBuilder.h"
#include "model/script/SVScript.h"
#include "support/boards/RecordingBoardCmdDelegate.h"
#include "support/boards/TestBoard.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The input dialog: the entry set here, refused (the dialog stays open, here: cancelled) when the
// dialog's filter refuses it.
class LengthDialog : public SVRecordingDialogFactory {
public:
    InputDialogResult RunInputDialog(const std::string& prompt, const std::string& title, const std::string& initial,
                                     const std::string&, const Filter* filter) override
    {
        asked.push_back(prompt + "|" + title + "|" + initial);
        // With no filter, any entry is accepted. The flag is set anew on each run, so it tells
        // about the last dialog only.
        refused = filter && !filter->Validate(std::string(), 0, 0, entry, true);
        return InputDialogResult(refused, refused ? initial : entry);
    }
    std::string entry;
    bool refused = false;
    std::vector<std::string> asked;
};

struct Counter : SVObserver {
    void Notify(const SVNotification&) override { ++count; }
    int count = 0;
};

class TargetScriptLengthTest : public ::testing::Test {
protected:
    TargetScriptLengthTest()
    {
        // The observer is a member, so the destructor body takes it off the centre while it still
        // exists.
        SVNotificationCenter::GetInstance().AddObserver(&changes, "Target Script Length Changed");
        arcway = arcwayKind.Of(builder.Script());
    }
    ~TargetScriptLengthTest() override { SVNotificationCenter::GetInstance().RemoveObserver(&changes, ""); }

    TestBoardKind arcwayKind{0, SVListKind::Arcway};
    ScriptBuilder builder;
    std::shared_ptr<TestBoard> arcway;
    SVScopedDialogFactory<LengthDialog> dialog;
    Counter changes;
};

// The unchanged value passes no token and posts nothing; 10,000 pages pass the Arcway's token and
// change the command's script; 10,001 is refused by the dialog; a refused token changes nothing.
TEST_F(TargetScriptLengthTest, ChangesTheCommandsScriptThroughItsArcway)
{
    // The next line dereferences the board, so a missing one has to end the test here.
    ASSERT_TRUE(arcway);
    RecordingBoardCmdDelegate tokens(*arcway);
    SVScript& script = builder.Script();
    // The entry equals the value the dialog starts from, so the command sees no change.
    dialog->entry = std::to_string(script.GetTargetScriptLength());
    SVTargetScriptLengthCommand(&script).Execute();
    EXPECT_EQ(dialog->asked.back(), "Enter Target Script Length|Target Script Length|" + dialog->entry);
    EXPECT_TRUE(tokens.log.empty());
    EXPECT_EQ(changes.count, 0);

    dialog->entry = "10000";
    SVTargetScriptLengthCommand(&script).Execute();
    EXPECT_EQ(script.GetTargetScriptLength(), 10000);
    EXPECT_EQ(tokens.log.front(), "grant SetTargetScriptLength");
    EXPECT_EQ(changes.count, 1);

    dialog->entry = "10001";
    SVTargetScriptLengthCommand(&script).Execute();
    EXPECT_TRUE(dialog->refused);
    EXPECT_EQ(script.GetTargetScriptLength(), 10000);

    // 90 passes the dialog's filter, so only the refused token can keep the length at 10000 and
    // the notice count at 1.
    tokens.refused = {"SetTargetScriptLength"};
    dialog->entry = "90";
    SVTargetScriptLengthCommand(&script).Execute();
    EXPECT_EQ(script.GetTargetScriptLength(), 10000);
    EXPECT_EQ(changes.count, 1);
}

} // namespace
