/*
 * Works the font, elements and paragraph number dialogs with clicks and keys over a script shown
 * in a text view. Each test queues a handler on the presenter before it opens the dialog, because
 * the dialog runs modally and the handler has to answer it from inside. After the dialog returns,
 * the test checks what reached the document or what Cancel left alone. Two tests also compare
 * grabbed pictures of the view, so an Undo must restore the look as well as the data.
 */
#include "ui/dialogs/styles/SCEditElementsDialogController.h"
#include "ui/dialogs/styles/SCFontDialog.h"
#include "ui/dialogs/styles/SCParagraphNumbersDialog.h"

#include "model/dialogs/styles/FontDialogFixture.h"
#include "platform/SCAnsweringPresenter.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/dialogs/styles/SVFontDialogDataSource.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/textview/SCScriptGalleyTextView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace range = sv::textinterface::range;

// A click on a check box's own box (its middle may lie past its label).
void Click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

// The script document of the font dialog fixture in a script view.
class SCStyleDialogsTest : public FontDialogFixture {
protected:
    // The scene list is built and the script marked as loaded before the view is given the text.
    // The view is a child of the window, which deletes it.
    SCStyleDialogsTest()
    {
        document.GetScript()->ForceBuildSceneList();
        document.GetScript()->SetScriptLoaded();
        document.GetScript()->GetSharedText()->SetPageView();
        window.resize(700, 400);
        view = new SCScriptGalleyTextView(&window);
        view->setGeometry(0, 0, 700, 400);
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        view->SetGalleyText(document.GetScript()->GetSharedText());
        Settle();
    }
    // Runs before the members and the base fixture are destroyed, so the view lets go of the text
    // first.
    ~SCStyleDialogsTest() override { view->CloseGalleyText(); }
    static void Settle()
    {
        // Handling one event can post another, as a layout does with a repaint, so a single pass
        // may leave work behind. The fixed number of passes also ends if events keep coming.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The view drawn afresh, as a window shown again draws it.
    QImage Picture()
    {
        Text().Refresh();
        view->update();
        Settle();
        return view->grab().toImage();
    }
    SVFontDesc Selection() { return Text().GetFontDesc(range::SELECTION); }
    std::vector<std::string> ElementNames()
    {
        // Names are kept in list order, so comparing two of these lists also notices an element
        // that came back in another place.
        std::vector<std::string> names;
        for (int i = 0; i < Elements().GetCount(); ++i)
            names.push_back(Elements().GetElement(i)->GetName());
        return names;
    }

    QWidget window;
    SCScriptGalleyTextView* view = nullptr;
    SCScopedPresenter presenter;
};

// On a selection of mixed sizes and mixed italics, the dialog shows both blank or mixed; the
// writer turns Bold on and confirms: the selection is bold, its sizes and italics stay mixed, the
// view shows the change, and one Undo gives back the picture of the start.
TEST_F(SCStyleDialogsTest, BoldOnAMixedSelectionKeepsTheRestMixedAndUndoesToTheStart)
{
    const int from = ParagraphStart(2);
    // The first four characters get size 16 and the first two of them italics. That leaves three
    // kinds of text from this point on: 16 italic, 16 upright, and the rest as it was.
    Text().ApplyFontDesc(SVFontDesc::OnlySize(16), SVRangeSpec(from, from + 4), false);
    Text().ApplyFontDesc(SVFontDesc::StylesOn(2), SVRangeSpec(from, from + 2), false);
    // Runs from the start of paragraph 2 to one position before paragraph 4, so the selection
    // holds the changed characters and untouched text together.
    view->GetDisplayPane()->SetSelection(SVRangeSpec(from, ParagraphStart(4) - 1), true);
    Settle();
    // A mixed selection has no single size to compare, so the first character stands witness that
    // confirming the dialog leaves its size and colours alone.
    const SVFontDesc firstBefore = Text().GetFontDesc(SVRangeSpec(from, from + 1));
    const QImage start = Picture();

    auto source = std::make_shared<SVFontDialogDataSource>(&document, 2, nullptr, view->GetDisplayPane());
    SCFontDialog dialog(source);
    // Set inside the handler and checked after the dialog, so the test also fails if the handler
    // did not run.
    bool sawMixed = false;
    presenter.Then([&](QDialog&) {
        const QModelIndexList selected = dialog.GetTableView()->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.front().data().toString(), "Selected Text");
        EXPECT_EQ(dialog.GetSizeField()->currentText(), "");
        sawMixed = dialog.GetItalicButton()->checkState() == Qt::PartiallyChecked &&
                   dialog.GetBoldButton()->checkState() == Qt::Unchecked;
        Click(dialog.GetBoldButton());
        // A click on a disabled heading keeps the row selected.
        const QRect heading = dialog.GetTableView()->visualRect(dialog.GetDataSource().index(0));
        QTest::mouseClick(dialog.GetTableView()->viewport(), Qt::LeftButton, {}, heading.center());
        EXPECT_EQ(dialog.GetTableView()->selectionModel()->selectedRows().size(), 1);
        QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(dialog.DoFontDialog());
    EXPECT_TRUE(sawMixed);
    const SVFontDesc after = Selection();
    // A style bit counts only where it is also valid, meaning the same over the whole selection.
    // Bold, bit 1, must be both set and valid; italics, bit 2, must stay invalid, which is how a
    // mixture shows.
    EXPECT_TRUE(after.HasStyles(1) && (after.GetValidStyles() & 1));
    EXPECT_FALSE(after.IsSizeValid());
    EXPECT_EQ(after.GetValidStyles() & 2, 0u);
    const SVFontDesc firstAfter = Text().GetFontDesc(SVRangeSpec(from, from + 1));
    EXPECT_EQ(firstAfter.GetSize(), firstBefore.GetSize());
    EXPECT_TRUE(firstAfter.GetBackgroundColor() == firstBefore.GetBackgroundColor());
    EXPECT_TRUE(firstAfter.GetTextColor() == firstBefore.GetTextColor());
    EXPECT_NE(Picture(), start);
    // The count covers the setup too, so the two ApplyFontDesc calls above must have left no step
    // of their own. The single Undo then leads back to the picture taken after them.
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    Undo().Undo();
    EXPECT_EQ(Picture(), start);
}

// Rename and delete an element in the window, OK, Undo: the document is as it was.
TEST_F(SCStyleDialogsTest, ElementsRenamedAndDeletedAreUndoneInOneStep)
{
    const std::vector<std::string> names = ElementNames();
    const int newAct = Elements().IndexOf(*Elements().FindElement("New Act"));
    // An index below kBuiltInCount is a built-in element, for which Delete is disabled, so the
    // element to be deleted has to lie at or above it.
    ASSERT_GE(newAct, SVElementsDialog::kBuiltInCount);
    const QImage start = Picture();

    presenter.Then([&](QDialog& shown) {
        // The cast is unchecked and holds because DoElementsDialog opens the dialog that this
        // handler is queued for.
        auto& dialog = static_cast<SCEditElementsDialogController&>(shown);
        dialog.GetElementView()->setCurrentRow(1);
        EXPECT_FALSE(dialog.GetDeleteButton()->isEnabled()) << "a built-in element";
        dialog.GetElementView()->setCurrentRow(newAct);
        ASSERT_TRUE(dialog.GetElementEditField()->isEnabled());
        dialog.GetElementEditField()->selectAll();
        QTest::keyClicks(dialog.GetElementEditField(), "Prologue");
        // The row follows the field while the name is typed, before OK is pressed.
        EXPECT_EQ(dialog.GetElementView()->item(newAct)->text(), "Prologue");
        QTest::mouseClick(dialog.GetDeleteButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.GetElementView()->count(), static_cast<int>(names.size()) - 1);
        QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(SCEditElementsDialogController::DoElementsDialog(document));
    EXPECT_FALSE(Elements().FindElement("New Act"));
    // The paragraph that used the deleted element is not left without one: it becomes "Action".
    EXPECT_EQ(Text().GetParagraphElementAt(ParagraphStart(4))->GetName(), "Action");
    EXPECT_TRUE(document.IsModified());
    EXPECT_NE(Picture(), start);
    Undo().Undo();
    // One Undo takes back both the new name and the deletion, and gives the paragraph its element
    // again.
    EXPECT_EQ(ElementNames(), names);
    EXPECT_EQ(Text().GetParagraphElementAt(ParagraphStart(4))->GetName(), "New Act");
    EXPECT_EQ(Picture(), start);
}

// Typing a shortcut keeps one character; the second modifier stores "Ctrl+" and shows both keys.
TEST_F(SCStyleDialogsTest, TheShortcutFieldKeepsOneCharacter)
{
    presenter.Then([&](QDialog& shown) {
        auto& dialog = static_cast<SCEditElementsDialogController&>(shown);
        dialog.GetElementView()->setCurrentRow(12);
        // Empties the key and turns the second modifier off, so the checks start from a known
        // state whatever shortcut element 12 has.
        dialog.GetShortcutKey()->clear();
        if (dialog.GetShortcutUseAltCheckbox()->isChecked())
            Click(dialog.GetShortcutUseAltCheckbox());
        ASSERT_FALSE(dialog.GetShortcutUseAltCheckbox()->isChecked());
        QTest::keyClicks(dialog.GetShortcutKey(), "q");
        QTest::keyClicks(dialog.GetShortcutKey(), "w");
        EXPECT_EQ(dialog.GetShortcutKey()->text(), "w");
        EXPECT_EQ(dialog.GetShortcutLabel()->text(), "Ctrl+w");
        Click(dialog.GetShortcutUseAltCheckbox());
        EXPECT_EQ(dialog.GetShortcutLabel()->text(), "Ctrl+Alt+w");
        // The element's text stays "Ctrl+w" while the label reads "Ctrl+Alt+w", so the two cannot
        // be compared with each other. The element is read from the dialog's own model, not from
        // the document.
        EXPECT_EQ(dialog.GetModel().GetElementList().GetElement(12)->GetShortcut(), "Ctrl+w");
        QTest::mouseClick(dialog.GetCancelButton(), Qt::LeftButton);
    });
    const std::string before = Elements().GetElement(12)->GetShortcut();
    EXPECT_FALSE(SCEditElementsDialogController::DoElementsDialog(document));
    // The edits went to the dialog's list, so after Cancel the document's element still has its
    // old shortcut.
    EXPECT_EQ(Elements().GetElement(12)->GetShortcut(), before);
}

// The offsets show in inches (54 and 531 points: 0.750" and 7.375"); 1.1 inches is stored as 79
// points and marks the document modified; the font set through the font dialog goes back with
// Cancel.
TEST_F(SCStyleDialogsTest, ParagraphNumbersStoreOffsetsAndCancelRestoresTheFont)
{
    SVSceneNumberMgr& numbers = Text().GetSceneNumberMgr();
    const SVFontSpec font = numbers.GetFontSpec();
    presenter.Then([&](QDialog& shown) {
        auto& dialog = static_cast<SCParagraphNumbersDialogController&>(shown);
        EXPECT_EQ(dialog.GetLeftOptionLabel()->text(), "0.750\"");
        EXPECT_EQ(dialog.GetRightOptionLabel()->text(), "7.375\"");
        // With this box clicked, the choice of elements and the starting number no longer apply,
        // so both controls are disabled.
        Click(dialog.GetRenumberCheck());
        EXPECT_FALSE(dialog.GetElementsPopup()->isEnabled());
        EXPECT_FALSE(dialog.GetStartingNumberText()->isEnabled());
        dialog.GetLeftOptionStepper()->setValue(1.1);
        QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    });
    SCParagraphNumbersDialog(document).DoModal();
    // 1.1 inches times 72 is 79.2 points, kept as the whole number 79. That is why the dialog
    // opened next shows 79 / 72, or 1.097 inches, and not 1.100.
    EXPECT_EQ(numbers.GetLeftOffset(), 79);
    EXPECT_TRUE(document.IsModified());

    presenter.Then([&](QDialog& shown) {
        auto& dialog = static_cast<SCParagraphNumbersDialogController&>(shown);
        EXPECT_EQ(dialog.GetLeftOptionLabel()->text(), "1.097\"");
        // This click opens the font dialog from inside the first handler, and the handler queued
        // second answers it. Both must be queued before DoModal, in this order. The click returns
        // once the font dialog is closed, so the next line already sees size 20.
        QTest::mouseClick(dialog.GetFontSettingButton(), Qt::LeftButton);
        // The new font is in the document's numbers while the outer dialog is still open, so
        // Cancel has to put the old one back actively.
        EXPECT_EQ(numbers.GetFontSpec().GetSize(), 20);
        EXPECT_TRUE(dialog.GetFontTypeLabel()->text().contains("20"));
        QTest::mouseClick(dialog.GetCancelButton(), Qt::LeftButton);
    });
    presenter.Then([&](QDialog& shown) {
        auto& fonts = static_cast<SCFontDialog&>(shown);
        EXPECT_FALSE(fonts.GetColorWell()->isEnabled());
        fonts.GetSizeField()->setEditText("20");
        QTest::mouseClick(fonts.GetOkButton(), Qt::LeftButton);
    });
    // The first dialog left the document modified; clearing the mark makes the last check speak
    // for the cancelled dialog alone.
    document.SetModified(false);
    SCParagraphNumbersDialog(document).DoModal();
    // The 1.097 inches shown come to 78.98 points, so cutting off the fraction instead of rounding
    // would turn 79 into 78.
    EXPECT_EQ(numbers.GetLeftOffset(), 79) << "a round trip keeps the point";
    EXPECT_TRUE(numbers.GetFontSpec() == font);
    EXPECT_FALSE(document.IsModified());
}

} // namespace
