/*
 * Checks the dialog functions with and without an installed factory, and the base class of the
 * autosave question. Without a factory an alert shows nothing but still completes, with 0, and
 * input requests come back cancelled. With the recording factory an alert is answered at once and
 * its texts can be read back.
 */
#include "core/services/dialogs/SVDialogFactory.h"

#include "core/services/dialogs/Filter.h"
#include "core/services/dialogs/SVAskBeforeAutosaveDlgImp.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A dialog whose texts reach it through its setters.
class RecordingAskDialog : public SVAskBeforeAutosaveDlgImp {
public:
    // The texts are applied from this constructor body because virtual calls made while the base
    // class is being built would not reach these overrides, and the applied list would not exist
    // yet.
    RecordingAskDialog(const std::string& message, const std::string& title, const std::string& save)
        : SVAskBeforeAutosaveDlgImp(message, title, save) {
        ApplyTexts();
    }
    int Run() override { return kSave; }
    void ApplyTitle(const std::string& text) override { applied.push_back("title " + text); }
    void ApplyMessage(const std::string& text) override { applied.push_back("message " + text); }
    void ApplySaveButtonTitle(const std::string& text) override { applied.push_back("save " + text); }

    std::vector<std::string> applied;
};

} // namespace

TEST(SVDialogFactory, WithoutAFactoryNothingIsShownAndAnswersAreNeutral) {
    SVDialogFactory::Reset();
    // Starts at -1 so that the 0 below proves the completion was called.
    int completed = -1;
    ShowAlertAsync("Gone", "", kAlertOKCancel, nullptr, nullptr, "", "",
                   [&completed](int result) { completed = result; });
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(ShowSheetAlert("", "Sheet", "", "b", "a", "c", true, true, true), 0);
    DismissCurrentAlert();
    const InputDialogResult input = ShowInputDialog("Name:", "Rename", "Act 1", "OK", Filter());
    EXPECT_TRUE(input.IsCancelled());
    // The result is cancelled but still carries the text the dialog was to start with.
    EXPECT_EQ(input.GetText(), "Act 1");
    EXPECT_TRUE(ShowInputPreferenceDialog("Ada", "OK", "Key").IsCancelled());
}

TEST(SVDialogFactory, TheBaseRunsAQueuedAlertAtOnceWithoutItsSuppressionKey) {
    SVScopedDialogFactory<> factory;
    factory->answer = kAlertResultNo;
    int completed = -1;
    ShowAlertAsync("Keep it?", "Details", kAlertYesNo, nullptr, nullptr, "Keep", "Drop",
                   [&completed](int result) { completed = result; });
    // The completion has already run when ShowAlertAsync returns; no event loop is needed.
    EXPECT_EQ(completed, kAlertResultNo);
    ASSERT_EQ(factory->alerts.size(), 1u);
    EXPECT_EQ(factory->alerts[0].firstTitle, "Keep");
    EXPECT_EQ(factory->alerts[0].secondTitle, "Drop");
    EXPECT_EQ(factory->alerts[0].key, "");
    EXPECT_FALSE(factory->IsAlertShowing());
    // The base factory has no autosave dialog of its own, so callers must expect null.
    EXPECT_EQ(factory->NewAskBeforeAutosaveDialog("Save?", "Autosave", ""), nullptr);
}

TEST(SVAskBeforeAutosaveDlgImp, AppliesItsTextsAndStartsWithBothBoxesOff) {
    RecordingAskDialog withTitle("Save \"Pilot\"?", "Autosave", "Save All");
    EXPECT_EQ(withTitle.applied,
              (std::vector<std::string>{"title Autosave", "message Save \"Pilot\"?", "save Save All"}));
    EXPECT_FALSE(withTitle.GetDontAskAgain());
    EXPECT_FALSE(withTitle.GetTurnOffAutosave());
    // An empty save title leaves that setter uncalled, so the button keeps whatever title it has.
    RecordingAskDialog plain("Save?", "Autosave", "");
    EXPECT_EQ(plain.applied, (std::vector<std::string>{"title Autosave", "message Save?"}));
}
