// The Cuewise settings dialog on a script's window, driven through its controls: edits, list
// switches, Cancel and OK, deletions, reordering, the separators and the options.
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/cuewise/manager/SVCuewiseMgrImp.h"
#include "model/scripttext/SVSPText.h"
#include "platform/convert/SCColorConversion.h"
#include "ui/cuewise/SCCuewiseListWidget.h"
#include "ui/cuewise/SCCuewiseSettingsDialog.h"
#include "ui/cuewise/SCCuewiseSettingsDialogController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Gives the names as the lists store them, in list order. The table shows capitals, so a stored
// "Marie" is "Marie" here and "MARIE" in Rows().
std::vector<std::string> NamesOf(const std::vector<SVNameObject>& list)
{
    std::vector<std::string> names;
    for (const SVNameObject& entry : list)
        names.push_back(entry.GetName());
    return names;
}

std::vector<std::string> NamesOf(const std::vector<SVCharacter>& list)
{
    std::vector<std::string> names;
    for (const SVCharacter& entry : list)
        names.push_back(entry.GetName());
    return names;
}

// A real script with seeded lists, shown in a window of its own, and the real Cuewise manager.
class SCCuewiseSettingsDialogTest : public GalleyEngineFixture {
protected:
    SCCuewiseSettingsDialogTest() : built({{"SH", "INT. HOUSE - DAY"}, {"C", "JOSÉ"}, {"D", "Hello."}})
    {
        SVCuewiseMgr::GetInstance(std::make_unique<SVCuewiseMgrImp>());
        SVCuewiseMgr::GetInstance()->Initialize();
        SVCuewiseLists& lists = Lists();
        // The names are out of alphabetical order, so keeping, moving and sorting them give
        // results that can be told apart. Each test starts from these four, and row numbers in the
        // tests count from JOSÉ as 0.
        lists.Characters() = {SVCharacter("JOSÉ"), SVCharacter("ÆON"), SVCharacter("MARY"), SVCharacter("MARTHA")};
        lists.Names(SVCuewiseListIndex::kSceneIntros) = {SVNameObject("INT"), SVNameObject("EXT")};
        lists.Names(SVCuewiseListIndex::kLocations) = {SVNameObject("HOUSE"), SVNameObject("KITCHEN")};
        lists.SetSceneIntroSeparator(". ");
        lists.SetTimeOfDaySeparator(" - ");
        window.resize(900, 700);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
    // The dialog is let go and pending events are run while the Cuewise manager still exists; only
    // then is the manager reset.
    ~SCCuewiseSettingsDialogTest() override
    {
        dialog.reset();
        Settle();
        SVAbstractSingleton<SVCuewiseMgr>::Reset();
    }

    // The script's own lists, not a copy: a test sees an edit the dialog makes at once, and can
    // seed or repair the lists through the same reference.
    SVCuewiseLists& Lists() const { return built.Text().GetCuewiseLists(); }
    // Valid only after Open() and until the dialog pointer is reset, since the pointer is not
    // checked.
    SCCuewiseSettingsDialogController& Controller() const { return dialog->GetController(); }
    void Open() { dialog = SCCuewiseSettingsDialog::Open(window, built.Text()); }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // Reads the text shown in the table, which can differ from the stored lists in case, in order
    // and in rows deleted but not yet confirmed.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int row = 0; row < Controller().GetTable()->count(); ++row)
            rows.push_back(Controller().GetTable()->item(row)->text().toStdString());
        return rows;
    }
    void SelectRow(int row) const { Controller().GetTable()->setCurrentRow(row); }
    // Selecting everything first makes the typed text replace the old name. Real key presses are
    // used because QLineEdit reports textEdited for typing but not for setText.
    void TypeInEditField(const QString& text) const
    {
        QLineEdit& field = *Controller().GetEditField();
        field.selectAll();
        QTest::keyClicks(&field, text);
    }
    void Press(QPushButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }
    // Calls the confirming step directly instead of clicking a button, just as PressCancel rejects
    // the dialog directly.
    void PressOK() const { Controller().Confirm(); }
    void PressCancel() const { Controller().GetDialog()->reject(); }

    SVTempHome home;
    SVScopedPreferences preferences;
    SVScopedDialogFactory<> alerts;
    ScriptBuilder built;
    QWidget window;
    // Declared last and so destroyed first, before the window and the script the dialog was opened
    // on.
    std::shared_ptr<SCCuewiseSettingsDialog> dialog;
};

// The dialog starts on the Characters list with its first row chosen and that row's name in the
// edit field; the other tests count on this starting state.
TEST_F(SCCuewiseSettingsDialogTest, OpensWindowModalOnTheScriptWindowWithTheCharacters)
{
    Open();
    QDialog& shown = *Controller().GetDialog();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(shown.parentWidget(), &window);
    EXPECT_EQ(shown.windowModality(), Qt::WindowModal);
    // The limit is 15 less than the window each way: 900 by 700 gives 885 by 685.
    EXPECT_EQ(shown.maximumSize(), QSize(885, 685));
    EXPECT_EQ(Controller().GetTabs()->tabText(SCCuewiseSettingsDialogController::kListsTab), QStringLiteral("Lists"));
    EXPECT_EQ(SCCuewiseSettingsDialog::GetOpenDialog(), dialog.get());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"JOSÉ", "ÆON", "MARY", "MARTHA"}));
    EXPECT_EQ(Controller().GetTable()->currentRow(), 0);
    EXPECT_EQ(Controller().GetEditField()->text(), QStringLiteral("JOSÉ"));
    // A second opening answers the open dialog.
    EXPECT_EQ(SCCuewiseSettingsDialog::Open(window, built.Text()), dialog);
}

// An entry renamed, another list chosen, Cancel: every list is as it was when the dialog opened.
TEST_F(SCCuewiseSettingsDialogTest, AnEditKeptOverASwitchIsUndoneByCancel)
{
    Open();
    SelectRow(2);
    TypeInEditField("Marie");
    EXPECT_EQ(Rows()[2], "MARIE");
    // Typing reaches the script's list at once, without OK, and keeps its case; only the table
    // shows capitals. Cancel therefore has to put names back, not merely discard them.
    EXPECT_EQ(Lists().Characters()[2].GetName(), "Marie");
    // Entry 3 of the pop-up is the locations list. Switching must keep the renamed character,
    // which is checked again after the second edit.
    Controller().GetListPopUp()->setCurrentIndex(3);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"HOUSE", "KITCHEN"}));
    SelectRow(1);
    TypeInEditField("Garden");
    EXPECT_EQ(NamesOf(Lists().Names(SVCuewiseListIndex::kLocations)), (std::vector<std::string>{"HOUSE", "Garden"}));
    EXPECT_EQ(Lists().Characters()[2].GetName(), "Marie");

    // The weak pointer watches the dialog without keeping it alive. After the reset the fixture no
    // longer holds it, yet it must still be open for the next line to reach it.
    const std::weak_ptr<SCCuewiseSettingsDialog> held = dialog;
    dialog.reset();
    SCCuewiseSettingsDialog::GetOpenDialog()->GetController().GetDialog()->reject();
    EXPECT_EQ(NamesOf(Lists().Characters()), (std::vector<std::string>{"JOSÉ", "ÆON", "MARY", "MARTHA"}));
    EXPECT_EQ(NamesOf(Lists().Names(SVCuewiseListIndex::kLocations)), (std::vector<std::string>{"HOUSE", "KITCHEN"}));
    EXPECT_EQ(SCCuewiseSettingsDialog::GetOpenDialog(), nullptr);
    // The open dialog is forgotten as soon as it is rejected, but the object itself is only
    // required to be gone once pending events have run.
    Settle();
    EXPECT_TRUE(held.expired());
}

// A deletion takes the row out of the table only; the script's list still has all four names until
// OK. Both ways of closing run on the same fixture, so the first round must leave the lists as it
// found them.
TEST_F(SCCuewiseSettingsDialogTest, ADeletedRowLeavesTheListOnOKAndStaysOnCancel)
{
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "OK" : "Cancel");
        Open();
        SelectRow(1);
        Press(Controller().GetDeleteButton());
        EXPECT_EQ(Rows(), (std::vector<std::string>{"JOSÉ", "MARY", "MARTHA"}));
        EXPECT_EQ(Lists().Characters().size(), 4U);
        if (confirm)
            PressOK();
        else
            PressCancel();
        // The controller can still be asked after closing because the fixture's pointer keeps the
        // dialog alive; it is released below so that the next round opens a new one.
        EXPECT_FALSE(Controller().GetDialog()->isVisible());
        EXPECT_EQ(NamesOf(Lists().Characters()),
                  confirm ? (std::vector<std::string>{"JOSÉ", "MARY", "MARTHA"})
                          : (std::vector<std::string>{"JOSÉ", "ÆON", "MARY", "MARTHA"}));
        dialog.reset();
        Settle();
        // OK really removed ÆON, so it goes back in at index 1 and the Cancel round starts from
        // the same four names.
        if (confirm)
            Lists().Characters().insert(Lists().Characters().begin() + 1, SVCharacter("ÆON"));
    }
}

// The last row dragged to the top: OK keeps the order the table shows.
TEST_F(SCCuewiseSettingsDialogTest, ARowMovedByDraggingKeepsItsPlaceOnOK)
{
    Open();
    SCCuewiseListWidget& table = *Controller().GetTable();
    EXPECT_EQ(table.dragDropMode(), QAbstractItemView::InternalMove);
    // The destination is the row to insert before, counted before the move. Row 3 moved to 0 puts
    // MARTHA first; row 1 moved to 3 then puts JOSÉ before MARY, so it ends at index 2.
    ASSERT_TRUE(table.model()->moveRows(QModelIndex(), 3, 1, QModelIndex(), 0));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"MARTHA", "JOSÉ", "ÆON", "MARY"}));
    ASSERT_TRUE(table.model()->moveRows(QModelIndex(), 1, 1, QModelIndex(), 3));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"MARTHA", "ÆON", "JOSÉ", "MARY"}));
    PressOK();
    EXPECT_EQ(NamesOf(Lists().Characters()), (std::vector<std::string>{"MARTHA", "ÆON", "JOSÉ", "MARY"}));
}

// Only the table's own rows may be dropped on it: what another program drags in is never read.
TEST_F(SCCuewiseSettingsDialogTest, TheTableRefusesDropsFromElsewhere)
{
    Open();
    SCCuewiseListWidget& table = *Controller().GetTable();
    QMimeData data;
    // This is the format in which Qt's item views drag their own rows, so the format alone cannot
    // tell a foreign drop from the table's own. The plain text offers a second way in, which must
    // be refused as well.
    data.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray("\xff\xff\xff\x7f garbage"));
    data.setText(QStringLiteral("INTRUDER"));
    const QPoint at = table.visualItemRect(table.item(0)).center();
    // The events are built by hand and sent to the viewport, where an item view receives drops. No
    // drag is running, so they have no source widget.
    QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(table.viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(table.viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"JOSÉ", "ÆON", "MARY", "MARTHA"}));
    // Confirming afterwards shows that the refused drop also left nothing behind for OK to store.
    PressOK();
    EXPECT_EQ(NamesOf(Lists().Characters()), (std::vector<std::string>{"JOSÉ", "ÆON", "MARY", "MARTHA"}));
}

// Which list is chosen decides whether a separator can be edited. Characters has none, so its box
// is hidden and an edit only raises an alert; the scene intros have one, and it is stored on OK.
TEST_F(SCCuewiseSettingsDialogTest, ASeparatorGoesToItsListAndAnyOtherListAlerts)
{
    Open();
    EXPECT_FALSE(Controller().GetSeparatorBox()->isVisibleTo(Controller().GetDialog()));
    // The field is hidden and cannot be typed into here, so its signal is emitted directly to
    // reach the handler.
    Controller().GetSeparatorField()->textEdited(QStringLiteral(": "));
    ASSERT_EQ(alerts->alerts.size(), 1U);
    EXPECT_EQ(alerts->alerts.front().message, "This Cuewise list does not have a separator");

    Controller().GetListPopUp()->setCurrentIndex(2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"INT", "EXT"}));
    EXPECT_TRUE(Controller().GetSeparatorBox()->isVisibleTo(Controller().GetDialog()));
    EXPECT_EQ(Controller().GetSeparatorField()->text(), QStringLiteral(". "));
    QLineEdit& field = *Controller().GetSeparatorField();
    field.selectAll();
    QTest::keyClicks(&field, "/ ");
    EXPECT_EQ(alerts->alerts.size(), 1U);
    // Unlike a typed name, a separator waits for OK: the list keeps ". " while the field already
    // reads "/ ". The alert count staying at 1 shows that this edit was accepted.
    EXPECT_EQ(Lists().GetSceneIntroSeparator(), ". ");
    PressOK();
    EXPECT_EQ(Lists().GetSceneIntroSeparator(), "/ ");
    EXPECT_EQ(Lists().GetTimeOfDaySeparator(), " - ");
}

// Two pairs of controls are checked for independence: the character box governs the guess box, and
// the use-window box governs the auto-position box. The options themselves stay in the dialog
// until OK.
TEST_F(SCCuewiseSettingsDialogTest, CheckBoxesFollowTheirSwitchesAndOKSavesTheOptions)
{
    Open();
    SCCuewiseSettingsDialogController& controls = Controller();
    controls.GetTabs()->setCurrentIndex(SCCuewiseSettingsDialogController::kOptionsTab);
    EXPECT_TRUE(controls.GetGuessBox()->isEnabled());
    controls.GetCharacterBox()->setChecked(false);
    EXPECT_FALSE(controls.GetGuessBox()->isEnabled());
    EXPECT_TRUE(controls.GetAutoPositionBox()->isEnabled());
    controls.GetUseWindowBox()->setChecked(false);
    EXPECT_FALSE(controls.GetAutoPositionBox()->isEnabled());
    controls.GetUseWindowBox()->setChecked(true);
    EXPECT_TRUE(controls.GetAutoPositionBox()->isEnabled());
    controls.GetSortOrderPopUp()->setCurrentIndex(0);
    controls.SetMatchColor(QColor(0x20, 0x40, 0x80));
    // The button's text is the colour in hexadecimal: 0x20, 0x40 and 0x80 give "#204080".
    EXPECT_EQ(controls.GetColorButton()->text(), QStringLiteral("#204080"));

    SVCuewiseMgr& cuewise = *SVCuewiseMgr::GetInstance();
    // Unchecking the box has not touched the manager yet; only OK carries the change over.
    EXPECT_TRUE(cuewise.characterOn);
    PressOK();
    EXPECT_FALSE(cuewise.characterOn);
    EXPECT_EQ(cuewise.listSortOrder, 0);
    EXPECT_EQ(cuewise.matchColor, sv::platform::ToSVColor(QColor(0x20, 0x40, 0x80)));
    // Written to the preferences: a manager reading them sees the same.
    SVCuewiseMgrImp reread;
    // This second manager is never installed as the shared one, so the values it shows can only
    // have come from the preferences.
    reread.ReadPreferences();
    EXPECT_FALSE(reread.characterOn);
    EXPECT_EQ(reread.listSortOrder, 0);
}

// A new entry is named in the edit field; Alphabetize sorts the table and drops the rows deleted
// from it.
TEST_F(SCCuewiseSettingsDialogTest, NewAddsAnEntryToNameAndAlphabetizeDropsTheDeletedRows)
{
    Open();
    SelectRow(1);
    Press(Controller().GetDeleteButton());
    Controller().AddEntry();
    // Deleting one of four rows leaves rows 0 to 2, so the new entry is row 3. It is also made
    // current, which lets the typing below rename it without selecting it first.
    EXPECT_EQ(Controller().GetTable()->currentRow(), 3);
    EXPECT_EQ(Rows().back(), "NEW ENTRY");
    TypeInEditField("Abel");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"JOSÉ", "MARY", "MARTHA", "ABEL"}));
    Controller().AlphabetizeList();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"ABEL", "JOSÉ", "MARTHA", "MARY"}));
    // Alphabetizing writes to the script's list without waiting for OK: ÆON is gone and the order
    // is the sorted one, while "Abel" keeps its typed case.
    EXPECT_EQ(NamesOf(Lists().Characters()), (std::vector<std::string>{"Abel", "JOSÉ", "MARTHA", "MARY"}));
    PressOK();
    // OK stores the names as the table shows them, so "Abel" becomes "ABEL".
    EXPECT_EQ(NamesOf(Lists().Characters()), (std::vector<std::string>{"ABEL", "JOSÉ", "MARTHA", "MARY"}));
}

} // namespace
