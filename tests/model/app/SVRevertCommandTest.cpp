/*
 * Checks when the revert command is offered and what it asks before acting. Update sets the state
 * of the menu item from the document, and Execute puts the question through the dialog factory,
 * which is replaced here by one that records alerts and gives a preset answer.
 */
#include "model/app/SVRevertCommand.h"

#include "core/files/SVFileSpec.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Starts enabled, so a false result shows that Update really switched the item off.
class EnabledFlag : public SVCommandUIObjectImp {
public:
    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return {}; }
    void SetEnabled(bool value) override { enabled = value; }
    void SetState(int) override {}
    int GetCommandID() const override { return 7; }
    bool enabled = true;
};

// The flag is shared with the UI object, which lets the test read it after the update. Update must
// return true even when it disables the item.
bool IsEnabled(SVRevertCommand& command) {
    auto flag = std::make_shared<EnabledFlag>();
    SVCommandUIObject object(flag);
    EXPECT_TRUE(command.Update(object));
    return flag->enabled;
}

TEST(SVRevertCommandTest, TheItemIsEnabledOnlyForASavedDocumentWithChanges) {
    struct Row {
        bool hasFile;
        bool modified;
        bool enabled;
    };
    // A file and changes are both needed: without a file there is nothing to go back to, and
    // without changes nothing to undo.
    const Row rows[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Row& row : rows) {
        SVFakePlatformDocument platform(std::make_unique<SVTestDocument>());
        if (row.hasFile)
            platform.fileSpec = SVFileSpec("/tmp/Act One.svx");
        platform.modified = row.modified;
        SVRevertCommand command(platform.GetDocument());
        EXPECT_EQ(IsEnabled(command), row.enabled) << row.hasFile << row.modified;
    }
    // A command without a document must still answer Update, with the item disabled.
    SVRevertCommand none(nullptr);
    EXPECT_FALSE(IsEnabled(none));
}

TEST(SVRevertCommandTest, TheQuestionNamesTheDocumentAndCancelLeavesItAlone) {
    SVScopedDialogFactory<> dialogs;
    SVFakePlatformDocument platform(std::make_unique<SVTestDocument>());
    platform.name = "Act One";
    platform.modified = true;
    SVRevertCommand command(platform.GetDocument());
    dialogs->answer = 1; // Cancel
    // True means that the command was handled, not that the document was reverted, so it is also
    // the result after Cancel.
    EXPECT_TRUE(command.Execute());
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    const SVRecordedAlert& alert = dialogs->alerts[0];
    EXPECT_EQ(alert.message,
              "Do you want to revert to the most recently saved revision of the document \"Act One\"?");
    EXPECT_EQ(alert.informative, "Your current changes will be lost.");
    EXPECT_EQ(alert.buttonSet, 1);
    EXPECT_EQ(alert.firstTitle, "Revert");
    EXPECT_TRUE(alert.hasParent);
    // The changes are still pending and the document was not closed, so the cancelled command
    // stopped at the question.
    EXPECT_TRUE(platform.modified);
    EXPECT_EQ(std::count(platform.calls.begin(), platform.calls.end(), "Close"), 0);
}

} // namespace
