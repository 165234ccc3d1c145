/*
 * Drives the Replace Character window and the character picker the way a writer would, over a
 * short script with two speakers. Each test queues its answer with the presenter first, then runs
 * the dialog, whose callback picks from the cast, types and clicks. What the run returned, the
 * titles the presenter recorded and the script's dump are checked afterwards. The dialog factories
 * are shared by the whole program, so whatever a test installs is reset when it is done.
 */
#include "ui/dialogs/SCCharacterPicker.h"
#include "ui/dialogs/SCReplaceCharacterDlg.h"
#include "ui/dialogs/SCReplaceCharacterDlgController.h"

#include "model/ScriptBuilder.h"
#include "model/dialogs/SVReplaceCharacterRun.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "platform/SCAnsweringPresenter.h"
#include "platform/dialogs/SCDialogFactory.h"
#include "support/textcommands/SVTextCommandDisplayMgr.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::vector<ScriptRow> kTwoSpeakers{
    {"SH", "INT. HOUSE - DAY"}, {"C", "MARY"}, {"D", "Hi, John."}, {"C", "JOHN"}, {"D", "Hello."}};

class SCCharacterDialogsTest : public GalleyEngineFixture {
protected:
    // Members are initialised before this body runs, so the script already exists when its scene
    // list is built.
    SCCharacterDialogsTest()
    {
        script.Script().ForceBuildSceneList();
        SVDialogFactory::GetInstance(std::make_unique<SCDialogFactory>());
    }
    ~SCCharacterDialogsTest() override { SVDialogFactory::Reset(); }

    static std::vector<std::string> Items(const QComboBox& popUp)
    {
        std::vector<std::string> items;
        for (int index = 0; index < popUp.count(); ++index)
            items.push_back(popUp.itemText(index).toStdString());
        return items;
    }

    ScriptBuilder script{kTwoSpeakers};
    // Then queues a callback that receives a dialog when it comes up. It must be called before the
    // code that opens the dialog.
    SCScopedPresenter presenter;
};

} // namespace

// The writer picks JOHN and types a new name: OK renames him throughout the script.
TEST_F(SCCharacterDialogsTest, ReplaceCharacterRenamesThePickedCharacter)
{
    std::vector<std::string> offered;
    // The callback runs inside Run below, while the locals it captures by reference are still
    // alive.
    presenter.Then([&](QDialog& dialog) {
        auto& window = static_cast<SCReplaceCharacterDlgController&>(dialog);
        offered = Items(*window.GetCastListPopUpButton());
        // The cast is offered in alphabetical order, not in order of speaking: JOHN is index 0
        // although MARY speaks first.
        window.GetCastListPopUpButton()->setCurrentIndex(0);
        QTest::keyClicks(window.GetNewNameTextField(), " Jack ");
        QTest::mouseClick(window.GetOkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(SCReplaceCharacterDlgFactory::GetInstance()->Run(script.Script()), 1);
    EXPECT_EQ(offered, (std::vector<std::string>{"JOHN", "MARY"}));
    EXPECT_EQ(presenter->titles.front(), SCReplaceCharacterDlgController::kTitle);
    // The typed spaces are trimmed. The cue takes the name in capitals, while the mention in
    // MARY's speech becomes Jack.
    EXPECT_EQ(script.Dump(), "SH|INT. HOUSE - DAY / C|MARY / D|Hi, Jack. / C|JACK / D|Hello.");
}

// Another member's name brings the alert: Cancel there leaves the window up with the typed name.
TEST_F(SCCharacterDialogsTest, CancellingTheNameExistsAlertKeepsTheWindowAndItsName)
{
    const std::string before = script.Dump();
    bool stillShown = false;
    std::string kept;
    std::string alert;
    presenter.Then([&](QDialog& dialog) {
        auto& window = static_cast<SCReplaceCharacterDlgController&>(dialog);
        QTest::keyClicks(window.GetNewNameTextField(), "Mary");
        // The alert comes up during the OK click, so its answer has to be queued before that
        // click. The click returns once the alert is closed, and the window's state can then be
        // read.
        presenter.Then([&](QDialog& box) {
            alert = static_cast<QMessageBox&>(box).text().toStdString();
            sv::test::ClickButtonTitled(box, "Cancel");
        });
        QTest::mouseClick(window.GetOkButton(), Qt::LeftButton);
        stillShown = window.isVisible();
        kept = window.GetNewNameTextField()->text().toStdString();
        // Ends the window itself, so that Run comes back with 0, its answer for a cancelled
        // replacement.
        QTest::mouseClick(window.GetCancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(SCReplaceCharacterDlgFactory::GetInstance()->Run(script.Script()), 0);
    EXPECT_EQ(alert, SVReplaceCharacterRun::kNameExistsMessage);
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(kept, "Mary");
    EXPECT_EQ(script.Dump(), before);
}

// A script without characters offers an empty pop-up and no OK, in both windows.
TEST_F(SCCharacterDialogsTest, AnEmptyCastLeavesOnlyCancel)
{
    // A single action paragraph has no cue, so there is no cast to offer.
    ScriptBuilder empty(std::vector<ScriptRow>{{"A", "Rain."}});
    SCReplaceCharacterDlg replace(empty.Script(), nullptr);
    EXPECT_EQ(replace.GetController().GetCastListPopUpButton()->count(), 0);
    EXPECT_FALSE(replace.GetController().GetOkButton()->isEnabled());
    SCCharacterPicker picker(empty.Script());
    EXPECT_EQ(picker.GetCastListPopUpButton()->count(), 0);
    EXPECT_FALSE(picker.GetOkButton()->isEnabled());
}

// The picker answers the chosen name of the front script's cast under its title; with no script
// in front it answers nothing and shows no window.
TEST_F(SCCharacterDialogsTest, ThePickerAnswersTheChosenNameOfTheFrontScript)
{
    sv::ui::InstallCharacterPickerDlgFactory();
    SVScopedTextCommandDisplayMgr display;
    // The display has no front script yet. The empty title list tells this answer apart from a
    // cancelled picker, which also gives an empty string.
    EXPECT_EQ(SVCharacterPickerDlgFactory::PickCharacter("Show Character"), "");
    EXPECT_TRUE(presenter->titles.empty());

    display->frontScript = &script.Script();
    presenter.Then([](QDialog& dialog) {
        auto& picker = static_cast<SCCharacterPicker&>(dialog);
        // Index 1 of JOHN, MARY.
        picker.GetCastListPopUpButton()->setCurrentIndex(1);
        QTest::mouseClick(picker.GetOkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(SVCharacterPickerDlgFactory::PickCharacter("Show Character"), "MARY");
    presenter.Then([](QDialog& dialog) { sv::test::ClickButtonTitled(dialog, "Cancel"); });
    EXPECT_EQ(SVCharacterPickerDlgFactory::PickCharacter("Show Character"), "");
    // Two titles for three calls: the first call opened nothing.
    EXPECT_EQ(presenter->titles, (std::vector<std::string>{"Show Character", "Show Character"}));
    SVCharacterPickerDlgFactory::Reset();
}
