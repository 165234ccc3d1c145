/*
 * Runs the input dialogs through their free functions and answers them as a writer would, by
 * typing into the field and pressing buttons. The presenter's scripted answers get the live
 * dialog, and the values they note are compared after the call returns. When a filter refuses the
 * input, an alert comes up on top of the dialog while its own script is still running, so the
 * answers nest. Other tests cover the digit-only field by itself, the return of activation and
 * focus, and the stored check mark.
 */
#include "platform/dialogs/SCInputDialog.h"

#include "core/services/dialogs/NumberRangeFilter.h"
#include "core/services/dialogs/SVFileNameFilter.h"
#include "core/services/prefs/SVPreferences.h"
#include "platform/QtTestLoop.h"
#include "platform/SCAnsweringPresenter.h"
#include "platform/dialogs/SCDialogFactory.h"
#include "platform/dialogs/SCFilteredTextField.h"
#include "platform/dialogs/SCInputPreference.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedTypingState.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using sv::test::Click;

// Valid just for dialogs opened by ShowInputDialog; the preference dialog is cast to its own type
// in its test.
SCInputDialog& AsInput(QDialog& dialog) { return static_cast<SCInputDialog&>(dialog); }

// Types the text into the dialog's field as the writer would and presses the default button.
SCAnsweringPresenter::Answer TypeAndConfirm(const QString& text) {
    // The text is captured by value because the answer runs later, when the dialog is up.
    return [text](QDialog& dialog) {
        // The dialog has a text field and a number field and shows the one that suits the filter,
        // so the same helper serves both.
        QLineEdit* field = AsInput(dialog).GetVisibleField();
        field->clear();
        QTest::keyClicks(field, text);
        AsInput(dialog).GetDefaultButton()->click();
    };
}

class SCInputDialogTest : public testing::Test {
protected:
    // The factory is needed for refusals too, since they are shown as message boxes.
    SCInputDialogTest() { SVDialogFactory::GetInstance(std::make_unique<SCDialogFactory>()); }
    ~SCInputDialogTest() override { SVDialogFactory::Reset(); }

    SVScopedPreferences preferences;
    SVScopedTypingState typing;
    SCScopedPresenter presenter;
};

} // namespace

TEST_F(SCInputDialogTest, TextEntryComesBackWithTheTitlesItWasAskedWith) {
    const Filter anything;
    QString prompt, button, initial;
    presenter.Then([&](QDialog& dialog) {
        prompt = AsInput(dialog).GetPromptField()->text();
        button = AsInput(dialog).GetDefaultButton()->text();
        initial = AsInput(dialog).GetTextField()->text();
        EXPECT_TRUE(AsInput(dialog).GetTextField()->isVisible());
        EXPECT_FALSE(AsInput(dialog).GetNumberField()->isVisible());
        // TypeAndConfirm returns an answer, which is called here at once on the dialog already
        // being shown.
        TypeAndConfirm("INT. BARN - NIGHT")(dialog);
    });
    const InputDialogResult result = ShowInputDialog("&Scene heading:", "Rename", "EXT. BARN", "Rename", anything);
    EXPECT_FALSE(result.IsCancelled());
    EXPECT_EQ(result.GetText(), "INT. BARN - NIGHT");
    // The ampersand of "&Scene heading:" marks a shortcut and must not show up in the prompt.
    EXPECT_EQ(prompt, "Scene heading:");
    EXPECT_EQ(button, "Rename");
    EXPECT_EQ(initial, "EXT. BARN");
    EXPECT_EQ(presenter->titles, (std::vector<std::string>{"Rename"}));
    EXPECT_EQ(presenter->modalWhileShown, (std::vector<bool>{true}));
}

TEST_F(SCInputDialogTest, CancelAnswersCancelledWithTheFieldsText) {
    presenter.Then([](QDialog& dialog) {
        // The initial text is selected: typing after it keeps it.
        QTest::keyClick(AsInput(dialog).GetVisibleField(), Qt::Key_End);
        QTest::keyClicks(AsInput(dialog).GetVisibleField(), " draft");
        AsInput(dialog).GetCancelButton()->click();
    });
    const InputDialogResult result = ShowInputDialog("Name:", "Title", "Half", "", Filter());
    EXPECT_TRUE(result.IsCancelled());
    // A cancelled result still carries what was in the field, so callers have to test IsCancelled
    // before using the text.
    EXPECT_EQ(result.GetText(), "Half draft");
}

TEST_F(SCInputDialogTest, RefusedNumberKeepsTheDialogOpenWithTheWritersText) {
    // Both ends belong to the range: 201 is refused below and 200 accepted.
    const NumberRangeFilter pages(1, 200);
    std::string refusal;
    presenter.Then([&](QDialog& dialog) {
        EXPECT_TRUE(AsInput(dialog).GetNumberField()->isVisible());
        TypeAndConfirm("201")(dialog); // refused with an alert (answered below)
        // The click returns after the refusal alert has been answered, so this sees the dialog
        // behind it: still open, with 201 left in the field for the writer to correct.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(AsInput(dialog).StringValue(), "201");
        TypeAndConfirm("200")(dialog);
    });
    // Second in the queue although it answers first: the alert comes up while the script above is
    // in the middle of its first TypeAndConfirm.
    presenter.Then([&](QDialog& dialog) {
        refusal = static_cast<QMessageBox&>(dialog).text().toStdString();
        Click("OK")(dialog);
    });
    const InputDialogResult result = ShowInputDialog("Pages:", "Go To Page", "1", "Go", pages);
    EXPECT_FALSE(result.IsCancelled());
    EXPECT_EQ(result.GetInt(), 200);
    EXPECT_EQ(refusal, "Please enter a value between 1 and 200.");
    EXPECT_EQ(presenter->unanswered, 0);
}

TEST_F(SCInputDialogTest, NumberFieldKeepsOnlyDigits) {
    SCFilteredTextField field;
    field.SetCharacterSet(SCFilteredTextField::DecimalDigits());
    field.show();
    QTest::keyClicks(&field, "1x2");
    EXPECT_EQ(field.text(), "12");

    // A paste loses the other characters too, and the caret stays after what was kept.
    field.clear();
    // Of the four pasted characters three are kept, so the caret belongs at 3, behind the last
    // kept digit.
    QGuiApplication::clipboard()->setText(QStringLiteral("12a3"));
    field.paste();
    EXPECT_EQ(field.text(), "123");
    EXPECT_EQ(field.cursorPosition(), 3);

    // Digits of other scripts are not decimal digits of the number field.
    field.clear();
    QTest::keyClicks(&field, "4");
    // The event is built by hand to carry the character U+0664 as its text. Unicode counts it as a
    // decimal digit, so a general digit test would let it through.
    QKeyEvent arabicFour(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x0664)));
    QApplication::sendEvent(&field, &arabicFour);
    EXPECT_EQ(field.text(), "4");
    // Text set by the program stays as it is.
    field.setText(QStringLiteral("7a"));
    EXPECT_EQ(field.text(), "7a");
}

TEST_F(SCInputDialogTest, TheWindowActiveBeforeIsActiveAgainWithItsFocus) {
    QWidget document;
    auto* layout = new QVBoxLayout(&document);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    layout->addWidget(first);
    layout->addWidget(second);
    document.show();
    document.activateWindow();
    // The second field gets the focus so that a return to the window's first field would be
    // noticed.
    second->setFocus();
    // Activation is up to the window system and may arrive later, hence the wait before the dialog
    // opens.
    ASSERT_TRUE(sv::test::SpinUntil([&] { return QApplication::activeWindow() == &document; }));

    presenter.Then([](QDialog& dialog) {
        dialog.activateWindow();
        // The dialog must really have taken the activation; otherwise the document would have
        // stayed active and its return would prove nothing.
        EXPECT_TRUE(sv::test::SpinUntil([&] { return QApplication::activeWindow() == &dialog; }));
        AsInput(dialog).GetCancelButton()->click();
    });
    ShowInputDialog("Name:", "Title", "", "", Filter());
    EXPECT_TRUE(sv::test::SpinUntil([&] { return QApplication::activeWindow() == &document; }));
    EXPECT_EQ(document.focusWidget(), second);
}

TEST_F(SCInputDialogTest, PreferenceDialogStoresItsDontAskAgainState) {
    QString button;
    presenter.Then([&](QDialog& dialog) {
        auto& asked = static_cast<SCInputPreference&>(dialog);
        button = asked.GetCustomButton()->text();
        EXPECT_EQ(asked.GetTextField()->text(), "Ada");
        asked.GetTextField()->setText(QStringLiteral("Ada L."));
        asked.GetCheckMark()->setChecked(true);
        // The custom button is the confirming one here and bears the title passed by the caller.
        asked.GetCustomButton()->click();
    });
    const InputDialogResult result = ShowInputPreferenceDialog("Ada", "Use Name", "Ask For Writer Name");
    EXPECT_FALSE(result.IsCancelled());
    EXPECT_EQ(result.GetText(), "Ada L.");
    EXPECT_EQ(button, "Use Name");
    bool stored = false;
    SVPreferences().GetBool("Ask For Writer Name", stored);
    EXPECT_TRUE(stored);

    // Cancelled, the state is stored all the same.
    presenter.Then([](QDialog& dialog) { static_cast<SCInputPreference&>(dialog).GetCancelButton()->click(); });
    EXPECT_TRUE(ShowInputPreferenceDialog("Ada", "Use Name", "Ask For Writer Name").IsCancelled());
    // The variable still holds true from the first dialog, so the false must come from this read:
    // the box was not ticked this time, and cancelling stored that as well.
    SVPreferences().GetBool("Ask For Writer Name", stored);
    EXPECT_FALSE(stored);
}

TEST_F(SCInputDialogTest, FileNameFilterRefusesWhatNoFileCanBeNamed) {
    // Refuses a missing name, one with a colon, one with quotation marks and "..", but accepts
    // spaces and a dot inside the name.
    const SVFileNameFilter names;
    std::vector<std::string> refusals;
    const auto refuse = [&refusals](QDialog& dialog) {
        refusals.push_back(static_cast<QMessageBox&>(dialog).text().toStdString());
        Click("OK")(dialog);
    };
    presenter.Then([](QDialog& dialog) {
        // Every refusal leaves the same dialog open, so the names can be tried one after the other
        // within a single script.
        for (const char* name : {"", "Act 1: Pilot", "Say \"hi\"", ".."})
            TypeAndConfirm(name)(dialog);
        TypeAndConfirm("Draft 2.final")(dialog);
    });
    // One answer for each of the four refused names, queued behind the dialog's own; with fewer, a
    // refusal alert would find no script.
    for (int i = 0; i < 4; ++i)
        presenter.Then(refuse);
    const InputDialogResult result = ShowInputDialog("Name:", "Export", "", "", names);
    EXPECT_EQ(result.GetText(), "Draft 2.final");
    const std::string invalid = "The file name is invalid. The following characters are not allowed: !?><:\\/|*";
    EXPECT_EQ(refusals, (std::vector<std::string>{"Please provide a file name.", invalid, invalid, invalid}));
}
