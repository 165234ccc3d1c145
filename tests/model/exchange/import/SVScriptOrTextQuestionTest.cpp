/*
 * Puts the script-or-text question to a dialog factory that answers by itself, then checks both
 * the choice that comes back and the texts the sheet was given. Each row installs its own factory
 * for one pass of the loop, so the recorded list holds that row's question alone.
 */
#include "model/exchange/import/SVScriptOrTextQuestion.h"

#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Message(int index) { return sv::LoadString(SVStringID(sv::strings::kScrivoraSet, index)); }

// Answers every sheet alert with the scripted button and records what it was asked.
class SheetAnswers : public SVRecordingDialogFactory {
public:
    int RunSheetAlert(const std::string&, const std::string& message, const std::string& informative,
                      const std::string& secondTitle, const std::string& firstTitle, const std::string& thirdTitle,
                      bool secondEnabled, bool firstEnabled, bool thirdEnabled, SVWindow* parent,
                      SheetCompletion) override {
        // The titles keep the parameter order, second button before first; the expected list in
        // the test has to follow it.
        asked.push_back({message, informative, secondTitle, firstTitle, thirdTitle});
        EXPECT_TRUE(secondEnabled && firstEnabled && thirdEnabled);
        EXPECT_EQ(parent, nullptr);
        return sheetAnswer;
    }
    std::vector<std::vector<std::string>> asked;
    // An answer of 0 is also tested as a row and has to count as cancel.
    int sheetAnswer = 0;
};

TEST(SVScriptOrTextQuestionTest, TheAnswerChoosesScriptTextOrNothing) {
    struct Row {
        int message;
        int answer;
        sv::exchange::OpenAs expected;
    };
    using sv::exchange::OpenAs;
    const Row rows[] = {
        {sv::exchange::kTextFileQuestion, kSheetSecondButton, OpenAs::kScript},
        {sv::exchange::kTextFileQuestion, kSheetFirstButton, OpenAs::kText},
        {sv::exchange::kTextFileQuestion, kSheetThirdButton, OpenAs::kCancel},
        {sv::exchange::kRTFFileQuestion, 0, OpenAs::kCancel},
        {sv::exchange::kRTFFileQuestion, kSheetSecondButton, OpenAs::kScript},
    };
    for (const Row& row : rows) {
        SVScopedDialogFactory<SheetAnswers> dialogs;
        dialogs->sheetAnswer = row.answer;
        EXPECT_EQ(sv::exchange::AskScriptOrText(row.message), row.expected);
        // Stops the test here if nothing was recorded, since asked[0] is read below.
        ASSERT_EQ(dialogs->asked.size(), 1u);
        const std::vector<std::string> expected = {Message(row.message), "", Message(16), Message(158), Message(75)};
        EXPECT_EQ(dialogs->asked[0], expected);
        // The literals tie the indexes to their wording: the comparison above looks its titles up
        // by index and would not notice a changed string.
        EXPECT_EQ(Message(16), "Script");
        EXPECT_EQ(Message(158), "Text Document");
    }
}

} // namespace
