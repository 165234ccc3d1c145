/*
 * Drives the alerts and sheets of SCDialogFactory from the outside, through the free functions
 * that callers use, and checks the answers that come back. A modal alert blocks its caller, so its
 * answer is scripted beforehand with presenter.Then and runs while the box is up. A sheet on a
 * window and a queued alert return at once and answer through a completion, so those tests press
 * the buttons themselves or spin the event loop. In between, the factory's stack of shown alerts
 * tells what is up.
 */
#include "platform/dialogs/SCDialogFactory.h"

#include "core/services/dialogs/SVDialogTypeImp.h"
#include "core/services/prefs/SVPreferences.h"
#include "platform/QtTestLoop.h"
#include "platform/SCAnsweringPresenter.h"
#include "platform/dialogs/SCAlert.h"
#include "platform/windows/SCWindow.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedTypingState.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using sv::test::Click;
using sv::test::SpinUntil;

// The texts of the box's buttons, sorted (the box orders them by role).
std::vector<std::string> ButtonTexts(const QMessageBox& box) {
    std::vector<std::string> texts;
    for (const QAbstractButton* button : box.buttons())
        texts.push_back(button->text().toStdString());
    // Expected lists have to be written in this sorted order, not in the order on screen: the
    // three-button alert compares as Cancel, No, OK.
    std::sort(texts.begin(), texts.end());
    return texts;
}

using sv::test::ButtonTitled;

// Gives each test a factory of its own. Members are built before the constructor body and
// destroyed after the destructor body, so the preferences, the typing state and the presenter are
// in place for as long as the factory is installed.
class SCDialogFactoryTest : public testing::Test {
protected:
    // Ownership passes to the singleton; the later GetInstance() without an argument returns this
    // same factory.
    SCDialogFactoryTest() { SVDialogFactory::GetInstance(std::make_unique<SCDialogFactory>()); }
    ~SCDialogFactoryTest() override { SVDialogFactory::Reset(); }

    // The cast holds because the constructor installed an SCDialogFactory; with another kind of
    // factory in place it would be undefined.
    SCDialogFactory& Factory() { return static_cast<SCDialogFactory&>(*SVDialogFactory::GetInstance()); }

    SVScopedPreferences preferences;
    SVScopedTypingState typing;
    // Scripted answers are used up in the order of the Then calls, one for each dialog that comes
    // up, so a test queues them in the order its dialogs appear.
    SCScopedPresenter presenter;
};

} // namespace

// The same platform answer can mean different results depending on the alert's kind: 1001 is
// Cancel for the OK kinds but No for the Yes/No kinds, while 1002 and 0 are Cancel for all four.
TEST(SCAlertAnswers, PlatformAnswersMapByKind) {
    struct Case {
        int answer;
        int okKinds;  // kinds 0 and 1
        int yesKinds; // kinds 2 and 3
    };
    // Reading one row: 1000 gives OK for kinds with an OK button and Yes for the question kinds.
    // The answer 1 is OK even for a question, and 7 falls through to Other.
    const Case cases[] = {{1000, kAlertResultOK, kAlertResultYes}, {1001, kAlertResultCancel, kAlertResultNo},
                          {1002, kAlertResultCancel, kAlertResultCancel}, {0, kAlertResultCancel, kAlertResultCancel},
                          {1, kAlertResultOK, kAlertResultOK},           {7, kAlertResultOther, kAlertResultOther}};
    for (const Case& c : cases) {
        for (int kind : {kAlertOK, kAlertOKCancel})
            EXPECT_EQ(sv::platform::ToAlertResult(c.answer, kind), c.okKinds) << c.answer << " kind " << kind;
        for (int kind : {kAlertYesNo, kAlertYesNoCancel})
            EXPECT_EQ(sv::platform::ToAlertResult(c.answer, kind), c.yesKinds) << c.answer << " kind " << kind;
    }
    EXPECT_EQ(sv::platform::ToSheetResult(1000), kSheetFirstButton);
    EXPECT_EQ(sv::platform::ToSheetResult(1001), kSheetSecondButton);
    EXPECT_EQ(sv::platform::ToSheetResult(1002), kSheetThirdButton);
    // Zero passes through as zero, which is also what a rejected modal sheet returns further down.
    EXPECT_EQ(sv::platform::ToSheetResult(0), 0);
}

TEST_F(SCDialogFactoryTest, DefaultButtonsFollowTheKindAndAnswersMapToResults) {
    std::vector<std::vector<std::string>> shown;
    // Builds an answer that notes the button titles and then clicks. The title to click is copied
    // into the inner function, since that runs after this call has returned; the texts are read
    // first because the click ends the alert.
    const auto record = [&shown](const QString& click) {
        return [&shown, click](QDialog& dialog) {
            shown.push_back(ButtonTexts(static_cast<QMessageBox&>(dialog)));
            Click(click)(dialog);
        };
    };
    presenter.Then(record("OK"));
    EXPECT_EQ(ShowAlert("Saved.", "", kAlertOK), kAlertResultOK);
    presenter.Then(record("Cancel"));
    EXPECT_EQ(ShowAlert("Replace?", "", kAlertOKCancel), kAlertResultCancel);
    presenter.Then(record("No"));
    EXPECT_EQ(ShowAlert("Keep?", "", kAlertYesNo), kAlertResultNo);
    // The three-button kind offers "OK" first, which answers as Yes.
    presenter.Then(record("OK"));
    EXPECT_EQ(ShowAlert("Save changes?", "", kAlertYesNoCancel), kAlertResultYes);
    presenter.Then(record("No"));
    EXPECT_EQ(ShowAlert("Save changes?", "", kAlertYesNoCancel), kAlertResultNo);
    presenter.Then(record("Cancel"));
    EXPECT_EQ(ShowAlert("Save changes?", "", kAlertYesNoCancel), kAlertResultCancel);
    // Custom titles change what is shown, not what is answered: Sort takes the place of OK and
    // still yields the OK result.
    presenter.Then(record("Sort"));
    EXPECT_EQ(ShowAlert("Sort the list?", "", kAlertOKCancel, kQuestionDialogType, nullptr, "Sort", "Leave"),
              kAlertResultOK);

    using Texts = std::vector<std::string>;
    // Asserted rather than expected, because the lines below index up to shown[6] and would read
    // past the end if an alert had been missed.
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[0], (Texts{"OK"}));
    EXPECT_EQ(shown[1], (Texts{"Cancel", "OK"}));
    EXPECT_EQ(shown[2], (Texts{"No", "Yes"}));
    EXPECT_EQ(shown[3], (Texts{"Cancel", "No", "OK"}));
    // Entries 4 and 5 come from the same three-button kind as entry 3, so the next new set of
    // titles is at index 6.
    EXPECT_EQ(shown[6], (Texts{"Leave", "Sort"}));
    EXPECT_EQ(Factory().GetAlertCount(), 0u);
}

TEST_F(SCDialogFactoryTest, AlertShowsItsTextsAndStyleWhileTheTypingStateIsModal) {
    QString text, informative;
    std::vector<QMessageBox::Icon> icons;
    // The factory's state is checked inside the answer, the one moment when the alert is up; after
    // ShowAlert returns it has already left the stack.
    const auto look = [&](QDialog& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        text = box.text();
        informative = box.informativeText();
        icons.push_back(box.icon());
        EXPECT_TRUE(Factory().IsAlertShowing());
        EXPECT_EQ(Factory().GetTopAlert(), &box);
        Click("OK")(dialog);
    };
    presenter.Then(look);
    ShowAlert("The file is locked.", "Unlock it in the Finder.", kAlertOK, kCriticalDialogType);
    presenter.Then(look);
    ShowAlert("Note", "", kAlertOK, kInformationalDialogType);
    presenter.Then(look);
    // No style is passed here, and the Warning icon expected below is what the default gives.
    ShowAlert("Note", "", kAlertOK);

    // Each look overwrites the text, so this is the third alert's; the icons are collected for all
    // three.
    EXPECT_EQ(text, "Note");
    EXPECT_EQ(icons, (std::vector<QMessageBox::Icon>{QMessageBox::Critical, QMessageBox::Information,
                                                      QMessageBox::Warning}));
    EXPECT_EQ(presenter->modalWhileShown, (std::vector<bool>{true, true, true}));
    // The modal state must end with the alert, or the application would go on treating typing as
    // blocked.
    EXPECT_FALSE(typing->IsModal());
    EXPECT_FALSE(Factory().IsAlertShowing());
}

TEST_F(SCDialogFactoryTest, AlertTextsAreNeverMarkup) {
    std::vector<Qt::TextFormat> formats;
    presenter.Then([&](QDialog& dialog) {
        // The message and the informative text are shown by labels inside the box. Searching for
        // the tag picks out these two and passes over other labels, hence exactly two formats
        // below.
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().contains("<b>"))
                formats.push_back(label->textFormat());
        }
        Click("OK")(dialog);
    });
    // Both texts carry a tag because each label has its own format; with Qt's automatic detection
    // either could be rendered as rich text.
    ShowAlert("Command malformed: <b>open</b>", "<b>from a link</b>", kAlertOK);
    EXPECT_EQ(formats, (std::vector<Qt::TextFormat>{Qt::PlainText, Qt::PlainText}));
}

TEST_F(SCDialogFactoryTest, ReturnAnswersTheFirstButton) {
    // The key goes to the dialog, not to a button, so it is the box's default button that answers:
    // Yes for this kind.
    presenter.Then([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
    EXPECT_EQ(ShowAlert("Keep the changes?", "", kAlertYesNo), kAlertResultYes);
}

TEST_F(SCDialogFactoryTest, DontShowAgainIsStoredAndThenAnswersForTheAlert) {
    const std::string key = "Warn Before Reformat";
    presenter.Then([](QDialog& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        // A failed assertion leaves just this function, not the test, but it keeps a null check
        // box from being used below.
        ASSERT_NE(box.checkBox(), nullptr);
        // The apostrophe is the typographic one, so a plain ASCII apostrophe in the title would
        // not match.
        EXPECT_EQ(box.checkBox()->text().toStdString(), "Don\u2019t show again");
        box.checkBox()->setChecked(true);
        Click("Yes")(dialog);
    });
    EXPECT_EQ(ShowAlert("Reformat the script?", "", kAlertYesNo, nullptr, nullptr, "", "", key), kAlertResultYes);
    // Starts as the opposite of what is expected, so the true below must have been written by
    // GetBool.
    bool stored = false;
    SVPreferences().GetBool(key, stored);
    EXPECT_TRUE(stored);

    // Suppressed: nothing is shown, and a question answers as its first button (Yes), which is
    // what its callers test for.
    EXPECT_EQ(ShowAlert("Reformat the script?", "", kAlertYesNo, nullptr, nullptr, "", "", key), kAlertResultYes);
    // The stored answer hangs on the key, not on the alert's text or kind: the same key silences
    // this OK alert too, and its first button is OK.
    EXPECT_EQ(ShowAlert("Reformatted.", "", kAlertOK, nullptr, nullptr, "", "", key), kAlertResultOK);
    // One title for three calls: the presenter saw the first alert and neither of the suppressed
    // ones.
    EXPECT_EQ(presenter->titles.size(), 1u);

    // Left unticked, the preference is stored as false.
    presenter.Then(Click("OK"));
    ShowAlert("Hello", "", kAlertOK, nullptr, nullptr, "", "", "Another Key");
    stored = true;
    SVPreferences().GetBool("Another Key", stored);
    EXPECT_FALSE(stored);
}

TEST_F(SCDialogFactoryTest, QueuedAlertRunsLaterAndAnswersThroughItsCompletion) {
    // Stands for "not answered yet"; the wait below ends as soon as the completion overwrites it.
    int answered = -1;
    ShowAlertAsync("Collaboration ended.", "", kAlertOKCancel, nullptr, nullptr, "", "",
                   [&answered](int result) { answered = result; });
    // A queued alert counts as showing from the moment it is queued, before its box is on screen.
    EXPECT_TRUE(Factory().IsAlertShowing());
    EXPECT_EQ(presenter->titles.size(), 0u) << "returns before the alert is shown";

    // Scripting the answer this late is in time, because the alert does not run until SpinUntil
    // lets the event loop turn.
    presenter.Then(Click("Cancel"));
    ASSERT_TRUE(SpinUntil([&] { return answered != -1; }));
    EXPECT_EQ(answered, kAlertResultCancel);
    EXPECT_FALSE(Factory().IsAlertShowing());

    // Without a completion nothing more happens.
    ShowAlertAsync("Again.", "", kAlertOK);
    presenter.Then(Click("OK"));
    // With no completion to report an answer, the end of the alert is read from the factory
    // instead.
    ASSERT_TRUE(SpinUntil([&] { return !Factory().IsAlertShowing(); }));
}

TEST_F(SCDialogFactoryTest, DismissTakesAModalAlertDownAsCancelled) {
    DismissCurrentAlert(); // nothing is up: nothing happens
    sv::test::Spin(10);

    // Dismisses the alert from within its own modal loop, then spins until the box is hidden, so
    // the check does not depend on the dismissal taking effect at once.
    presenter.Then([](QDialog& dialog) {
        DismissCurrentAlert();
        EXPECT_TRUE(SpinUntil([&] { return !dialog.isVisible(); }));
    });
    // Cancelled is the result even though this kind has no Cancel button, which lets a caller tell
    // a dismissal from a No.
    EXPECT_EQ(ShowAlert("Waiting for the host.", "", kAlertYesNo), kAlertResultCancel);
    EXPECT_EQ(presenter->unanswered, 0);
}

TEST_F(SCDialogFactoryTest, SheetOnADocumentWindowAnswersThroughItsCompletion) {
    QWidget document;
    document.show();
    SCWindow window(&document);
    int answer = -1;
    // The titles come in the order second, first, third button, and the three flags follow the
    // same order: Cancel is disabled here, Revert and Keep Both are enabled.
    const int returned = ShowSheetAlert("Caption", "Revert to the saved version?", "", "&Cancel", "&Revert",
                                        "Keep &Both", false, true, true, &window,
                                        [&answer](int result) { answer = result; });
    // With a window the call returns before anyone has answered, so callers must take the result
    // from the completion and not from here.
    EXPECT_EQ(returned, 0);
    EXPECT_EQ(presenter->titles.size(), 0u) << "a sheet runs no modal loop";
    QMessageBox* box = Factory().GetTopAlert();
    ASSERT_NE(box, nullptr);
    // Being a child of the document's widget ties the sheet to that window's lifetime, and window
    // modality blocks that window rather than the whole application.
    EXPECT_EQ(box->parentWidget(), &document);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    // Ampersands removed; each button enabled by its flag.
    EXPECT_EQ(ButtonTexts(*box), (std::vector<std::string>{"Cancel", "Keep Both", "Revert"}));
    EXPECT_TRUE(ButtonTitled(*box, "Revert")->isEnabled());
    EXPECT_FALSE(ButtonTitled(*box, "Cancel")->isEnabled());

    // The click is handled synchronously, so the completion has run by the next line without any
    // spinning.
    ButtonTitled(*box, "Keep Both")->click();
    EXPECT_EQ(answer, kSheetThirdButton);
    EXPECT_FALSE(Factory().IsAlertShowing());
}

TEST_F(SCDialogFactoryTest, SheetWithOnlyTheSecondButtonEnabledTakesReturnThere) {
    QWidget document;
    document.show();
    SCWindow window(&document);
    int answer = -1;
    // The flags disable Stay, the first button, and leave Close and Later enabled. Return
    // therefore cannot go to the first button and falls to Close, the second.
    ShowSheetAlert("", "Close the session?", "", "Close", "Stay", "Later", true, false, true, &window,
                   [&answer](int result) { answer = result; });
    QMessageBox* box = Factory().GetTopAlert();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(answer, kSheetSecondButton);

    // A sheet without completion is answered all the same.
    ShowSheetAlert("", "Close the session?", "", "Close", "Stay", "Later", true, true, true, &window, nullptr);
    ASSERT_NE(Factory().GetTopAlert(), nullptr);
    ButtonTitled(*Factory().GetTopAlert(), "Stay")->click();
    EXPECT_FALSE(Factory().IsAlertShowing());
}

// Closing the box or pressing Escape must give the result of the button titled Cancel, whichever
// position it has. The "&Cancel" row shows that the ampersand does not hide it from that search.
TEST_F(SCDialogFactoryTest, ClosingOrEscapingAModalSheetAnswersAsItsCancelButtonWhereverItStands) {
    struct Case {
        // Same order as the parameters of ShowSheetAlert: the second button's title comes before
        // the first's.
        std::string second, first, third;
        bool byEscape;
        int expected;
    };
    // The template question offers Cancel third, the save question second; a sheet without one
    // is left to the box (its second button).
    const std::vector<Case> cases{
        {"Save...", "Add to My Templates...", "Cancel", false, kSheetThirdButton},
        {"Save...", "Add to My Templates...", "Cancel", true, kSheetThirdButton},
        {"Cancel", "Save", "Don't Save", false, kSheetSecondButton},
        {"Reject All", "Accept All", "&Cancel", true, kSheetThirdButton},
        {"Close", "Stay", "Later", true, kSheetSecondButton},
    };
    for (const Case& c : cases) {
        presenter.Then([&c](QDialog& dialog) {
            if (c.byEscape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
        });
        // No window is passed, so the sheet runs modally and its answer is the return value.
        EXPECT_EQ(ShowSheetAlert("", "Create a custom Scrivora template?", "", c.second, c.first, c.third, true, true,
                                 true),
                  c.expected)
            << c.second << " / " << c.third << (c.byEscape ? " by Escape" : " closed");
    }
}

TEST_F(SCDialogFactoryTest, SheetWithoutAWindowRunsModally) {
    int completions = 0;
    presenter.Then(Click("Replace"));
    EXPECT_EQ(ShowSheetAlert("", "A file of that name exists.", "", "Cancel", "Replace", "Rename", true, true, true,
                             nullptr, [&completions](int) { ++completions; }),
              kSheetFirstButton);
    presenter.Then(Click("Rename"));
    EXPECT_EQ(ShowSheetAlert("", "Again.", "", "Cancel", "Replace", "Rename", true, true, true), kSheetThirdButton);
    // A plain reject() presses no button and gives 0, unlike closing or Escape in the test above,
    // which answer as a button.
    presenter.Then([](QDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(ShowSheetAlert("", "Again.", "", "Cancel", "Replace", "Rename", true, true, true), 0);
    // The first call passed a completion and it was not run: a modal sheet reports through its
    // return value alone.
    EXPECT_EQ(completions, 0);
}

TEST_F(SCDialogFactoryTest, AnsweredAlertsLeaveTheStackByIdentity) {
    QWidget document;
    document.show();
    SCWindow window(&document);
    int sheetAnswer = -1;
    ShowSheetAlert("", "Sheet", "", "Two", "One", "Three", true, true, true, &window,
                   [&sheetAnswer](int result) { sheetAnswer = result; });
    // Kept to compare by pointer later, since the count alone could not tell which box was left.
    QMessageBox* sheet = Factory().GetTopAlert();

    // A modal alert above the sheet: answering it leaves the sheet where it was.
    presenter.Then(Click("OK"));
    // While this alert is up it lies on top of the sheet. Removal goes by which box was answered,
    // so one entry remains and it is the sheet.
    ShowAlert("Modal", "", kAlertOK);
    EXPECT_EQ(Factory().GetAlertCount(), 1u);
    EXPECT_EQ(Factory().GetTopAlert(), sheet);

    ButtonTitled(*sheet, "Two")->click();
    EXPECT_EQ(sheetAnswer, kSheetSecondButton);
    EXPECT_EQ(Factory().GetAlertCount(), 0u);
}

TEST_F(SCDialogFactoryTest, SheetGoesWithItsWindow) {
    auto document = std::make_unique<QWidget>();
    document->show();
    SCWindow window(document.get());
    bool answered = false;
    ShowSheetAlert("", "Sheet", "", "Two", "One", "Three", true, true, true, &window,
                   [&answered](int) { answered = true; });
    EXPECT_TRUE(Factory().IsAlertShowing());
    // Destroying the widget destroys the sheet with it, so the factory must drop its entry or
    // GetTopAlert would return a dangling pointer.
    document.reset();
    EXPECT_FALSE(Factory().IsAlertShowing());
    // The window's end is not an answer: the completion stays uncalled, and callers cannot count
    // on it for cleanup.
    EXPECT_FALSE(answered);
}
