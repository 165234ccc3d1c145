/*
 * Runs the autosave question with no person at the screen. SCScopedPresenter takes an answer
 * through Then and hands it the window once Run shows it; the answer clicks a button or closes the
 * window, and Run reports the outcome. Each answer therefore has to be given before the Run it is
 * meant for. The check boxes are read back through the dialog object, before or after a run.
 */
#include "platform/dialogs/SCAskBeforeAutosaveDialog.h"

#include "platform/SCAnsweringPresenter.h"
#include "platform/dialogs/SCAskBeforeAutosaveDialogController.h"
#include "platform/dialogs/SCDialogFactory.h"
#include "support/scoped/SVScopedTypingState.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The cast is unchecked: it holds because the dialogs shown in these tests have this controller as
// their window.
SCAskBeforeAutosaveDialogController& Controller(QDialog& dialog) {
    return static_cast<SCAskBeforeAutosaveDialogController&>(dialog);
}

} // namespace

TEST(SCAskBeforeAutosaveDialogTest, ShowsTheTextsAndAnswersSaveOnlyForSave) {
    SVScopedTypingState typing;
    SCScopedPresenter presenter;
    SCDialogFactory factory;
    const std::unique_ptr<SVAskBeforeAutosaveDlgImp> dialog =
        factory.NewAskBeforeAutosaveDialog("Save \"Pilot\" now?", "Autosave", "Save All");
    // The controller exists before Run, so its texts can be read without showing the window.
    auto& platform = static_cast<SCAskBeforeAutosaveDialog&>(*dialog);
    EXPECT_EQ(platform.GetController().windowTitle(), "Autosave");
    EXPECT_EQ(platform.GetController().GetMessageField()->text(), "Save \"Pilot\" now?");
    EXPECT_EQ(platform.GetController().GetSaveButton()->text(), "Save All");
    EXPECT_FALSE(dialog->GetDontAskAgain());
    EXPECT_FALSE(dialog->GetTurnOffAutosave());

    presenter.Then([](QDialog& window) { Controller(window).GetSaveButton()->click(); });
    // One dialog object is run three times, and each run has to report its own answer, not the one
    // before.
    EXPECT_EQ(dialog->Run(), SVAskBeforeAutosaveDlgImp::kSave);
    presenter.Then([](QDialog& window) { Controller(window).GetDontSaveButton()->click(); });
    EXPECT_EQ(dialog->Run(), SVAskBeforeAutosaveDlgImp::kDontSave);
    // Closing the window without a button counts as not saving.
    presenter.Then([](QDialog& window) { window.close(); });
    EXPECT_EQ(dialog->Run(), SVAskBeforeAutosaveDlgImp::kDontSave);
    EXPECT_EQ(presenter->modalWhileShown, (std::vector<bool>{true, true, true}));

    // Without a save-button title the window keeps its own.
    const std::unique_ptr<SVAskBeforeAutosaveDlgImp> plain =
        factory.NewAskBeforeAutosaveDialog("Save?", "Autosave", "");
    EXPECT_EQ(static_cast<SCAskBeforeAutosaveDialog&>(*plain).GetController().GetSaveButton()->text(), "Save");
}

TEST(SCAskBeforeAutosaveDialogTest, TurningAutosaveOffGreysOutTheQuestionBox) {
    SCScopedPresenter presenter;
    SCAskBeforeAutosaveDialog dialog("Save?", "Autosave", "");
    // The reference stays usable after Run, because closing the window does not destroy it.
    SCAskBeforeAutosaveDialogController& window = dialog.GetController();
    presenter.Then([](QDialog& shown) {
        // The question box is ticked first, then greyed out, freed and greyed out again, so the
        // window closes with that box ticked but disabled.
        Controller(shown).GetDoNotAskCheckBox()->click();
        Controller(shown).GetTurnAutosaveOffCheckBox()->click();
        EXPECT_FALSE(Controller(shown).GetDoNotAskCheckBox()->isEnabled());
        Controller(shown).GetTurnAutosaveOffCheckBox()->click();
        EXPECT_TRUE(Controller(shown).GetDoNotAskCheckBox()->isEnabled());
        Controller(shown).GetTurnAutosaveOffCheckBox()->click();
        Controller(shown).GetSaveButton()->click();
    });
    EXPECT_EQ(dialog.Run(), SVAskBeforeAutosaveDlgImp::kSave);
    EXPECT_TRUE(dialog.GetTurnOffAutosave());
    EXPECT_TRUE(dialog.GetDontAskAgain()) << "the greyed-out box keeps its value";
    EXPECT_FALSE(window.GetDoNotAskCheckBox()->isEnabled());
}
