/*
 * Drives the revisions sheet through a real document window: the menu command opens it, the tests
 * work its controls, and the script's SVRevisionMgr is compared with the sheet's own
 * SVRevisionsDialog. Changes stay in the sheet's copy until OK writes them to the script as one
 * undo step; Cancel drops them. Anything a test wants the sheet to start with must therefore be
 * set on the script before the sheet is opened. Clicks that end the sheet are followed by Settle
 * before the window or the script is examined.
 */
#include "model/documents/SVSPDocument.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/revisions/dialog/SVRevisionsDialog.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/convert/SCColorConversion.h"
#include "support/SVDoubleClick.h"
#include "support/recording/SVRecordingFeatureUses.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontSpec.h"
#include "ui/documents/DocumentWindowsTest.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/revisions/SCRevisionsSheet.h"
#include "ui/revisions/SCRevisionsTableModel.h"
#include "ui/revisions/SCRevisionsTableView.h"
#include "ui/revisions/SCRevisionsWindowController.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRevisionsCommand = 2204;

SVRevisionObject Set(const std::string& name, std::int32_t id)
{
    SVRevisionObject set;
    set.SetName(name);
    set.SetID(id);
    return set;
}

std::vector<std::string> Names(const SVRevisionMgr::Revisions& sets)
{
    std::vector<std::string> names;
    for (const SVRevisionObject& set : sets)
        names.push_back(set.GetName());
    return names;
}

// Builds a payload with any type and bytes, so a test can offer drops that a drag of the table
// itself would not produce. The caller owns the result and must keep it alive during the drop.
std::unique_ptr<QMimeData> RowData(const QString& type, const QByteArray& bytes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(type, bytes);
    return data;
}

// A script window whose script has the revision sets A, B and C (A active), and its revisions
// sheet opened from the Script menu.
class SCRevisionsSheetTest : public DocumentWindowsTest {
protected:
    void SetUp() override
    {
        document = OpenScript("sets.svx", "A quiet street.");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use document
        // and text without checking them again.
        ASSERT_NE(document, nullptr);
        SVSPDocument* script = dynamic_cast<SVSPDocument*>(CoreOf(document));
        ASSERT_NE(script, nullptr);
        text = script->GetScript()->GetText();
        SVRevisionMgr& revisions = Revisions();
        revisions.GetRevisions() = {Set("A", 1), Set("B", 2), Set("C", 3)};
        revisions.SetActiveRevisionIndex(0);
        // 558 points are 7.75 inches at 72 points to the inch; the mark location test depends on
        // this value.
        revisions.SetLocation(558);
        revisions.SetRevisionMode(false);
        // Emptying the undo history gives the tests a known start: if CanUndo is true later, the
        // sheet made that step. The sets above are written straight to the manager and stay in
        // place through this loop.
        while (CoreOf(document)->CanUndo())
            CoreOf(document)->Undo();
    }

    SVRevisionMgr& Revisions() const { return text->GetRevisionMgr(); }

    // Script > Revisions... as the writer chooses it: the menu opens, then its item.
    SCRevisionsWindowController* OpenFromMenu()
    {
        // The checks here are EXPECT with an explicit return, because ASSERT cannot be used in a
        // function that returns a value. Each failure gives null, which the callers stop on.
        QMenu* menu = sv::ui::menus::FindMenu(QtWindowOf(document)->menuBar(), sv::ui::menus::kScriptMenu);
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return nullptr;
        // The menu is not really shown, so its signal is sent by hand. Slots tied to the menu's
        // opening run first, and the enabled state read below is the one the writer would meet.
        Q_EMIT menu->aboutToShow();
        QAction* item = road.GetRegistry().Find(kRevisionsCommand);
        EXPECT_NE(item, nullptr);
        EXPECT_TRUE(item && item->isEnabled());
        if (!item || !item->isEnabled())
            return nullptr;
        item->trigger();
        Settle();
        // Null when no sheet is open on the window; the tests use the same lookup to see that a
        // sheet has ended.
        return SCRevisionsSheet::FindOpenOn(QtWindowOf(document));
    }

    SCRevisionsTableView& Table(const SCRevisionsWindowController& sheet) const
    {
        return *sheet.GetRevisionNumberTable();
    }
    // A point of the table's viewport below every row.
    static QPoint BelowRows(const SCRevisionsTableView& table)
    {
        // Two pixels above the bottom edge, which is below the rows as long as the viewport is
        // taller than the few rows the tests use.
        return {10, table.viewport()->height() - 2};
    }
    static QPoint CentreOf(const SCRevisionsTableView& table, int row)
    {
        return table.visualRect(table.model()->index(row, SCRevisionsTableModel::kRevisionColumn)).center();
    }

    // Both are set by SetUp. text points into the document's script, so it must not be used once
    // the document has been closed.
    SCNSDocument* document = nullptr;
    SVSPText* text = nullptr;
};

} // namespace

TEST_F(SCRevisionsSheetTest, OpeningCountsTheDialogAndOkCountsRevisionModeOnlyWhenItWasSwitchedOn)
{
    const std::map<std::string, std::string> category{{"category", "Revision"}};
    const std::map<std::string, std::string> fromDialog{{"category", "Revision"},
                                                        {"trigger.source", "Revision Dialog"}};
    struct Case {
        bool modeBefore;
        bool checkOn;
        SVScopedRecordingFeatureUses::Uses expected;
    };
    // Only the change from off to on adds "Revisions On". Leaving the mode off, or confirming a
    // mode that was already on, reports just the opening of the dialog.
    const Case cases[] = {
        {false, true, {{"Revisions Dialog", category}, {"Revisions On", fromDialog}}},
        {false, false, {{"Revisions Dialog", category}}},
        {true, true, {{"Revisions Dialog", category}}},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the uses of one pass out of the next comparison.
        const SVScopedRecordingFeatureUses uses;
        Revisions().SetRevisionMode(c.modeBefore);
        SCRevisionsWindowController* sheet = OpenFromMenu();
        ASSERT_NE(sheet, nullptr);
        auto* modeCheck = sheet->GetWindow()->findChild<QCheckBox*>();
        ASSERT_NE(modeCheck, nullptr);
        // A search without a name returns the first check box found, so the label is checked
        // before the box is trusted to be the mode switch.
        ASSERT_EQ(modeCheck->text(), QStringLiteral("Revision Mode"));
        // Sets the state outright; a click would toggle it, and the result would then depend on
        // modeBefore.
        modeCheck->setChecked(c.checkOn);
        sheet->GetOkButton()->click();
        Settle();
        // The ended sheet's window goes before the next case opens another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The next pass opens the menu from this window again, so activation and keyboard focus
        // are handed back first. A wait that times out is ignored here and does not fail the test
        // by itself.
        QtWindowOf(document)->activateWindow();
        (void)QTest::qWaitForWindowActive(QtWindowOf(document));
        if (auto* view = QtWindowOf(document)->findChild<SCGalleyTextView*>())
            view->setFocus();
        Settle();
        EXPECT_EQ(uses.GetUses(), c.expected) << "mode before " << c.modeBefore << ", box " << c.checkOn;
    }
}

TEST_F(SCRevisionsSheetTest, TheScriptMenuOpensTheSheetAndOkAppliesTheReorderAndActivationInOneUndoStep)
{
    SCRevisionsWindowController* sheet = OpenFromMenu();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->GetWindow()->isVisible());
    // Window modality blocks the document window the sheet belongs to, not the whole application.
    EXPECT_EQ(sheet->GetWindow()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->GetWindow()->parentWidget(), QtWindowOf(document));
    SCRevisionsTableView& table = Table(*sheet);

    // A is dragged below C, then B is double-clicked.
    const std::unique_ptr<QMimeData> dragged(table.model()->mimeData({table.model()->index(0, 0)}));
    ASSERT_NE(dragged, nullptr);
    // Drop is called directly, with the table named as the source, because a real drag would need
    // its own event loop. The model hands over ownership of the mime data, hence the unique_ptr.
    ASSERT_TRUE(table.Drop(dragged.get(), &table, BelowRows(table)));
    EXPECT_EQ(Names(sheet->GetRevisionsDialog()->GetRevisions()), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(table.SelectedRow(), 2);
    // A double-click's events as the window system gives them: a press and a release, then the
    // second press as a double-click and its release.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, CentreOf(table, 0));
    DoubleClick(table.viewport(), CentreOf(table, 0));
    Settle();
    EXPECT_EQ(table.SelectedRow(), 0);
    // Index 0 was also the starting value, but it now means B: the drag carried the active A down
    // to row 2, and the double-click then activated row 0.
    EXPECT_EQ(sheet->GetRevisionsDialog()->GetActiveRevisionIndex(), 0);
    // Nothing has reached the script yet.
    EXPECT_EQ(Names(Revisions().GetRevisions()), (std::vector<std::string>{"A", "B", "C"}));

    sheet->GetOkButton()->click();
    Settle();
    EXPECT_EQ(SCRevisionsSheet::FindOpenOn(QtWindowOf(document)), nullptr);
    EXPECT_EQ(Names(Revisions().GetRevisions()), (std::vector<std::string>{"B", "C", "A"}));
    // Checked by name, since the index alone would be 0 both before and after the change.
    EXPECT_EQ(Revisions().GetActiveRevision().GetName(), "B");

    // One step takes it all back.
    ASSERT_TRUE(CoreOf(document)->CanUndo());
    CoreOf(document)->Undo();
    // SetUp left no undo steps, so an empty history after a single Undo proves that the reorder
    // and the activation were stored together.
    EXPECT_FALSE(CoreOf(document)->CanUndo());
    EXPECT_EQ(Names(Revisions().GetRevisions()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Revisions().GetActiveRevision().GetName(), "A");
}

TEST_F(SCRevisionsSheetTest, ADropIsTakenOnlyFromThisTableAndOnlyForARowOfTheList)
{
    SCRevisionsWindowController* sheet = OpenFromMenu();
    ASSERT_NE(sheet, nullptr);
    SCRevisionsTableView& table = Table(*sheet);
    const QString rowType = QString::fromLatin1(SCRevisionsTableModel::kRowMimeType);
    // Never shown; it just provides an address that differs from the table's.
    QWidget stranger;

    struct Case {
        const char* what;
        QString type;
        QByteArray bytes;
        const QObject* source;
    };
    // With three sets the valid rows are 0 to 2, so "3" is the first one past the end. "1x" begins
    // with a valid number and must still be refused as a whole, and the huge value does not fit in
    // 64 bits. The first three cases carry a valid row, so it is the source or the type that gets
    // them refused.
    const Case refused[] = {
        {"another widget", rowType, "0", &stranger},
        {"no source", rowType, "0", nullptr},
        {"plain text", QStringLiteral("text/plain"), "0", &table},
        {"past the end", rowType, "3", &table},
        {"negative", rowType, "-1", &table},
        {"not a number", rowType, "1x", &table},
        {"empty", rowType, "", &table},
        {"huge", rowType, "99999999999999999999", &table},
    };
    for (const Case& c : refused) {
        const std::unique_ptr<QMimeData> data = RowData(c.type, c.bytes);
        EXPECT_FALSE(table.Drop(data.get(), c.source, BelowRows(table))) << c.what;
    }

    // A real drop event from outside the program (no drag of this table under way) is refused
    // at the table's viewport, entering as well as dropping.
    const std::unique_ptr<QMimeData> foreign = RowData(rowType, "0");
    // Item views receive drag events at their viewport, so both events are sent there and not to
    // the table.
    QDragEnterEvent enter(BelowRows(table), Qt::MoveAction, foreign.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table.viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(BelowRows(table)), Qt::MoveAction, foreign.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table.viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());

    EXPECT_EQ(Names(sheet->GetRevisionsDialog()->GetRevisions()), (std::vector<std::string>{"A", "B", "C"}));
    // A refused drop must not be counted as a reorder either.
    EXPECT_EQ(sheet->GetAnalytics().GetCodes().count(SVRevDlgAnalytics::kDragReorderSet), 0U);
    sheet->GetCancelButton()->click();
}

TEST_F(SCRevisionsSheetTest, ADropOntoARowLandsAboveItAndTheSameSetStaysActive)
{
    SCRevisionsWindowController* sheet = OpenFromMenu();
    ASSERT_NE(sheet, nullptr);
    SCRevisionsTableView& table = Table(*sheet);
    // C dropped onto the middle of A's row lands above A.
    const std::unique_ptr<QMimeData> dragged(table.model()->mimeData({table.model()->index(2, 0)}));
    // The target is the centre of row 0, so the set from row 2 is inserted before A and the others
    // move down by one.
    ASSERT_TRUE(table.Drop(dragged.get(), &table, CentreOf(table, 0)));
    EXPECT_EQ(Names(sheet->GetRevisionsDialog()->GetRevisions()), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(table.SelectedRow(), 0);
    // Activation belongs to the set and not to the row: A was active at row 0 and is still active
    // at row 1, where the mark is now shown.
    EXPECT_EQ(sheet->GetRevisionsDialog()->GetActiveRevisionIndex(), 1);
    EXPECT_EQ(table.model()->index(1, SCRevisionsTableModel::kNumberColumn).data().toString(),
              QString::fromUtf8(SCRevisionsTableModel::kActiveMark));
    EXPECT_EQ(sheet->GetAnalytics().GetCodes().count(SVRevDlgAnalytics::kDragReorderSet), 1U);
    sheet->GetCancelButton()->click();
}

TEST_F(SCRevisionsSheetTest, TheMarkLocationShowsInchesWithThreeDecimalsAndWritesBackWholePoints)
{
    SCRevisionsWindowController* sheet = OpenFromMenu();
    ASSERT_NE(sheet, nullptr);
    QDoubleSpinBox& field = *sheet->GetMarkLocationField();
    EXPECT_EQ(field.decimals(), 3);
    // 558 / 72 = 7.75, padded to three decimals and followed by the double prime sign.
    EXPECT_EQ(field.text(), QStringLiteral("7.750\u2033"));

    field.setValue(7.755);
    EXPECT_EQ(field.text(), QStringLiteral("7.755\u2033"));
    sheet->GetOkButton()->click();
    Settle();
    // 7.755 inches are 558.36 points, which are cut to 558, the value the script started with.
    EXPECT_EQ(Revisions().GetLocation(), 558);
}

TEST_F(SCRevisionsSheetTest, EveryWholePointShownInTheBoxWritesBackUnchanged)
{
    // The box rounds to three decimals: 557 points show as 7.736 inches, which is a hair under
    // 557 points, and must not come back as 556.
    QDoubleSpinBox box;
    box.setDecimals(SCRevisionsWindowController::kInchDecimals);
    // The largest value tried, 2000 points, is about 27.78 inches. A lower maximum would make the
    // box clamp it and spoil the comparison.
    box.setRange(0, 30);
    for (int points = 0; points <= 2000; ++points) {
        // setValue rounds to the box's decimals, so value() returns the rounded inches. For 557
        // points that is 7.736, or 556.992 points, and a plain cut would lose a point.
        box.setValue(SCRevisionsWindowController::InchValue(points));
        ASSERT_EQ(SCRevisionsWindowController::PointValue(box.value()), points) << points;
    }
    // Values between the shown points are cut to the point below.
    EXPECT_EQ(SCRevisionsWindowController::PointValue(7.755), 558);
    // 7.763 inches are 558.936 points and stay at 558; 7.764 are 559.008 and give 559. Rounding to
    // three decimals can take away at most 0.036 of a point, so any tolerance in PointValue must
    // cover that loss and still be too small to lift 558.936 to 559.
    EXPECT_EQ(SCRevisionsWindowController::PointValue(7.763), 558);
    EXPECT_EQ(SCRevisionsWindowController::PointValue(7.764), 559);
}

TEST_F(SCRevisionsSheetTest, CancelLeavesTheScriptAsItWas)
{
    // A full copy taken before the sheet opens, so that the comparison at the end covers the
    // manager's settings as well as the names.
    const SVRevisionMgr before(Revisions());
    SCRevisionsWindowController* sheet = OpenFromMenu();
    ASSERT_NE(sheet, nullptr);
    SCRevisionsTableView& table = Table(*sheet);
    sheet->GetAddButton()->click();
    // The new set goes to the end of the list and is selected, here at row 3 after A, B and C.
    EXPECT_EQ(table.SelectedRow(), 3);
    const std::unique_ptr<QMimeData> dragged(table.model()->mimeData({table.model()->index(0, 0)}));
    ASSERT_TRUE(table.Drop(dragged.get(), &table, BelowRows(table)));
    sheet->GetNextSetButton()->click();
    sheet->GetRevisionModeCheck()->click();
    sheet->GetShowPageColorCheck()->click();
    sheet->GetMarkLocationField()->setValue(2.0);
    sheet->GetRevisionTypePopUp()->setCurrentIndex(4);

    sheet->GetCancelButton()->click();
    Settle();
    EXPECT_EQ(SCRevisionsSheet::FindOpenOn(QtWindowOf(document)), nullptr);
    EXPECT_TRUE(SVRevisionsDialog::MgrsEqual(Revisions(), before));
    // Cancelling must not leave an empty undo step behind.
    EXPECT_FALSE(CoreOf(document)->CanUndo());
}

TEST_F(SCRevisionsSheetTest, TheButtonsFollowTheSelectionAndTheActiveSet)
{
    SCRevisionsWindowController* sheet = OpenFromMenu();
    ASSERT_NE(sheet, nullptr);
    SCRevisionsTableView& table = Table(*sheet);
    // A (the first) is active and selected.
    EXPECT_EQ(table.SelectedRow(), 0);
    EXPECT_FALSE(sheet->GetPreviousSetButton()->isEnabled());
    EXPECT_TRUE(sheet->GetNextSetButton()->isEnabled());
    EXPECT_TRUE(sheet->GetDeleteButton()->isEnabled());
    // Next moves the active set along with the selection, so two clicks lead from row 0 to row 2.
    // There the button goes off, as there is no wrapping round to the first row.
    sheet->GetNextSetButton()->click();
    sheet->GetNextSetButton()->click();
    EXPECT_EQ(table.SelectedRow(), 2);
    EXPECT_TRUE(sheet->GetPreviousSetButton()->isEnabled());
    EXPECT_FALSE(sheet->GetNextSetButton()->isEnabled());

    // Without a selection, a double-click activates nothing; edit and delete are off.
    table.clearSelection();
    EXPECT_FALSE(sheet->GetDeleteButton()->isEnabled());
    EXPECT_FALSE(sheet->GetEditRevisionButton()->isEnabled());
    // Called directly, because a real double-click on a row would select it first and the case
    // without a selection could not be reached.
    sheet->DoubleClickOnRow();
    // Still 2, where the two Next clicks left it.
    EXPECT_EQ(sheet->GetRevisionsDialog()->GetActiveRevisionIndex(), 2);
    sheet->GetCancelButton()->click();
}

TEST_F(SCRevisionsSheetTest, DeletingAsksFirstRefusesTheActiveSetAndSelectsTheRowThatTakesItsPlace)
{
    SCRevisionsWindowController* sheet = OpenFromMenu();
    ASSERT_NE(sheet, nullptr);
    SCRevisionsTableView& table = Table(*sheet);
    // This is the sheet's copy. The last check of the test reads the script's manager instead,
    // after OK.
    SVRevisionsDialog& dialog = *sheet->GetRevisionsDialog();

    // The active set stays, with the alert.
    sheet->GetDeleteButton()->click();
    // The sheet opens with the active A selected, so this delete is aimed at the active set and
    // the count stays at 3.
    EXPECT_EQ(dialog.GetRevisionCount(), 3);
    ASSERT_EQ(dialogs->alerts.size(), 1U);
    EXPECT_EQ(dialogs->alerts.back().firstTitle, "OK");

    // The last row goes and the new last row is selected; then the middle one goes.
    sheet->GetAddButton()->click();
    table.SelectRow(3);
    sheet->GetDeleteButton()->click();
    EXPECT_EQ(Names(dialog.GetRevisions()), (std::vector<std::string>{"A", "B", "C"}));
    // Row 3 was removed and nothing follows it, so the selection falls back to row 2.
    EXPECT_EQ(table.SelectedRow(), 2);
    table.SelectRow(1);
    sheet->GetDeleteButton()->click();
    EXPECT_EQ(Names(dialog.GetRevisions()), (std::vector<std::string>{"A", "C"}));
    // With B gone from row 1, C moves up into that row and is the one selected.
    EXPECT_EQ(table.SelectedRow(), 1);

    sheet->GetOkButton()->click();
    Settle();
    EXPECT_EQ(Names(Revisions().GetRevisions()), (std::vector<std::string>{"A", "C"}));
}

TEST_F(SCRevisionsSheetTest, TheRowsShowTheActiveMarkThePillTheStyledNameTheMarkAndTheDraft)
{
    // The script's sets are changed before the sheet opens, as the sheet shows the copy it took on
    // opening. A stays plain for comparison, B gets a style and a mark, and C gets a colour and
    // the full draft setting.
    SVRevisionMgr::Revisions& sets = Revisions().GetRevisions();
    sets[1].SetStyle(SVFontSpec::kBold);
    sets[1].SetMark("**");
    sets[2].SetColor(SVColor(0xFFFF, 0, 0));
    sets[2].SetFullRevision(true);
    SCRevisionsWindowController* sheet = OpenFromMenu();
    ASSERT_NE(sheet, nullptr);
    const QAbstractItemModel& rows = *Table(*sheet).model();
    const auto cell = [&rows](int row, int column, int role = Qt::DisplayRole) {
        return rows.index(row, column).data(role);
    };
    using Model = SCRevisionsTableModel;
    EXPECT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(cell(0, Model::kNumberColumn).toString(), QString::fromUtf8("\u2713"));
    EXPECT_EQ(cell(1, Model::kNumberColumn).toString(), QString());
    // The colour column is drawn from an image in the decoration role; the test asks only that
    // there is one, not how it looks.
    EXPECT_FALSE(cell(0, Model::kColorColumn, Qt::DecorationRole).value<QImage>().isNull());

    // A plain name, a bold one, a coloured one.
    EXPECT_EQ(cell(0, Model::kRevisionColumn).toString(), QStringLiteral("A"));
    // An invalid variant means that the model has no font of its own to give, and the view then
    // uses its default. The missing foreground of the bold row works the same way.
    EXPECT_FALSE(cell(0, Model::kRevisionColumn, Qt::FontRole).isValid());
    EXPECT_TRUE(cell(1, Model::kRevisionColumn, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(cell(1, Model::kRevisionColumn, Qt::ForegroundRole).isValid());
    EXPECT_EQ(cell(2, Model::kRevisionColumn, Qt::ForegroundRole).value<QColor>(),
              sv::platform::ToQColor(SVColor(0xFFFF, 0, 0)));

    EXPECT_EQ(cell(1, Model::kMarkColumn).toString(), QStringLiteral("**"));
    EXPECT_EQ(cell(0, Model::kShowingColumn).toString(), QStringLiteral("Revised pages only"));
    EXPECT_EQ(cell(2, Model::kShowingColumn).toString(), QStringLiteral("Full draft"));
    // The identifiers are matched by position, so a column that is moved or added needs its
    // identifier at the same index.
    for (int column = 0; column < Model::kColumnCount; ++column)
        EXPECT_EQ(rows.headerData(column, Qt::Horizontal, Qt::UserRole).toString(),
                  QString::fromLatin1(Model::kColumnIdentifiers[column]));
    sheet->GetCancelButton()->click();
}

TEST_F(SCRevisionsSheetTest, EditRunsTheSetEditorOnTheCopyAndOnlyOkBringsItToTheScript)
{
    // The writer renames the selected set in the editor and confirms it.
    const auto rename = [](const char* name) {
        // The pointer itself is captured and read later, when the editor is up, so name must be a
        // string that lives that long, such as a literal.
        return [name](QDialog& editor) {
            auto* label = editor.findChild<QLineEdit*>(QStringLiteral("revisionSetTextField"));
            auto* ok = editor.findChild<QPushButton*>(QStringLiteral("okButton"));
            ASSERT_NE(label, nullptr);
            ASSERT_NE(ok, nullptr);
            label->setText(QString::fromLatin1(name));
            ok->click();
        };
    };
    SCRevisionsWindowController* sheet = OpenFromMenu();
    ASSERT_NE(sheet, nullptr);
    Table(*sheet).SelectRow(1);
    // The answer has to be queued before the click, because the click runs the editor modally and
    // comes back only after it has closed.
    presenter.Then(rename("Blue"));
    sheet->GetEditRevisionButton()->click();
    EXPECT_EQ(Table(*sheet).model()->index(1, SCRevisionsTableModel::kRevisionColumn).data().toString(),
              QStringLiteral("Blue"));
    EXPECT_EQ(Table(*sheet).SelectedRow(), 1);
    // The table already shows "Blue" while the script still has "B": the editor's OK reaches the
    // sheet's copy and no further.
    EXPECT_EQ(Revisions().GetRevisions()[1].GetName(), "B");
    sheet->GetCancelButton()->click();
    Settle();
    EXPECT_EQ(Revisions().GetRevisions()[1].GetName(), "B");

    // The window system gives the document window back its activation.
    QtWindowOf(document)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(QtWindowOf(document)));
    Settle();
    // The cancelled sheet is finished, so its pointer is replaced. The new sheet copies the script
    // again, and "Blue" must not turn up in the final list.
    sheet = OpenFromMenu();
    ASSERT_NE(sheet, nullptr);
    Table(*sheet).SelectRow(2);
    presenter.Then(rename("Pink"));
    sheet->GetEditRevisionButton()->click();
    sheet->GetOkButton()->click();
    Settle();
    EXPECT_EQ(Names(Revisions().GetRevisions()), (std::vector<std::string>{"A", "B", "Pink"}));
}

TEST_F(SCRevisionsSheetTest, TheDisplayOptionShowsItsDescriptionAndOkStoresIt)
{
    SCRevisionsWindowController* sheet = OpenFromMenu();
    ASSERT_NE(sheet, nullptr);
    QComboBox& options = *sheet->GetRevisionTypePopUp();
    ASSERT_EQ(options.count(), SVRevisionsDialog::kDisplayOptionCount);
    EXPECT_EQ(options.currentIndex(), static_cast<int>(Revisions().GetRevisionsShown()));
    options.setCurrentIndex(3);
    // Qt emits activated when the user picks an item, not when setCurrentIndex is called, so the
    // signal is sent by hand to run the sheet's handler.
    Q_EMIT options.activated(3);
    EXPECT_EQ(sheet->GetRevisionTypeDescription()->text(),
              QString::fromUtf8(SVRevisionsDialog::GetDisplayOptions()[3].description));
    // The option codes follow one another from kTMActiveOnly in menu order, so option 3 is counted
    // under that base plus 3. Reordering the options or the codes alone would break the match.
    EXPECT_EQ(sheet->GetAnalytics().GetCodes().count(SVRevDlgAnalytics::kTMActiveOnly + 3), 1U);
    sheet->GetRevisionModeCheck()->click();
    sheet->GetOkButton()->click();
    Settle();
    EXPECT_EQ(static_cast<int>(Revisions().GetRevisionsShown()), 3);
    // SetUp turned the mode off, so the single click above switched it on.
    EXPECT_TRUE(Revisions().GetRevisionMode());
}

TEST_F(SCRevisionsSheetTest, ClosingTheDocumentWithTheSheetOpenEndsTheSheetWithNothingApplied)
{
    SCRevisionsWindowController* sheet = OpenFromMenu();
    ASSERT_NE(sheet, nullptr);
    sheet->GetAddButton()->click();
    // Watches the window without owning it, so its destruction can be seen after the sheet pointer
    // is no longer usable.
    QPointer<QDialog> window = sheet->GetWindow();
    controller->CloseWithoutSaving(*document);
    // Cleared at once so that nothing later in the test can reach the closed document through the
    // member.
    document = nullptr;
    // Objects passed to deleteLater are normally destroyed when control returns to the event loop.
    // The test body does not return there, so the pending deletions are delivered by hand before
    // the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
    EXPECT_TRUE(window.isNull());
}
