/*
 * Drives the cast list dialog on a small script by clicks, keys, drag payloads and direct calls,
 * then compares the names in its table, the option and custom order stored in the script, and the
 * notices posted. The fixture registers one observer for three notices and hands out dialogs
 * through Make(), which empties the log so that later checks see what the test itself caused.
 * Changes stay in the dialog's table until OK writes them to the script. Some tests build a table
 * controller without a dialog, to check columns, drag payloads and the variant that does not drag.
 */
#include "ui/dialogs/SCScriptCastListDlgController.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/ScriptBuilder.h"
#include "model/cast/SVCastList.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListRenamer.h"
#include "model/scripttext/SVSPText.h"
#include "platform/SCAnsweringPresenter.h"
#include "support/recording/SVRecordingObserver.h"
#include "ui/dialogs/SCCastListTableView.h"
#include "ui/dialogs/SCCastListTableViewController.h"
#include "ui/dialogs/SCCastListTableViewNoDragController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A script of four speakers: JOHN and MARY in the first scene, BOB and ANNA in the second. Its
// cast list, under the alphabetical option it starts with, is ANNA, BOB, JOHN, MARY.
const std::vector<ScriptRow> kRows{
    {"SH", "INT. HOUSE - DAY"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Hello."},
    {"SH", "EXT. YARD - NIGHT"}, {"C", "BOB"}, {"D", "Who?"}, {"C", "ANNA"}, {"D", "Me."},
};

Names NamesOf(const SVCastList& list)
{
    Names names;
    for (const SVCastMember& member : list)
        names.push_back(member.GetName());
    return names;
}

// Reads the controller's own list, so the result does not depend on column titles or on what is
// painted.
Names NamesOf(const SCCastListTableViewController& table)
{
    return NamesOf(table.GetCastList());
}

// Takes raw bytes and not row numbers, so a test can also hand over payloads that EncodeRows would
// not produce, such as ones cut short. The caller owns the result and must keep it until the drop
// call returns.
std::unique_ptr<QMimeData> RowsData(const QByteArray& bytes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(SCCastListTableViewController::kRowsMimeType), bytes);
    return data;
}

// Notes each request and renames nothing, which lets a test tell a request passed on from a row
// changed by the table itself.
class RecordingRenamer : public SVCastListRenamer {
public:
    void RenameCharacter(const std::string& oldName, const std::string& newName) override
    {
        renames.emplace_back(oldName, newName);
    }
    std::vector<std::pair<std::string, std::string>> renames;
};

// The script, its observer and the log live as long as one test. Registration and removal sit in
// the constructor and destructor, so a test body has no clean-up of its own to do.
class SCScriptCastListDlgTest : public GalleyEngineFixture {
protected:
    // Registering and removing loop over this same array, so a notice added here is also removed
    // again.
    static constexpr std::array kNotices{"castlist sort order changed", "Text Changed", "Doc Modified"};

    SCScriptCastListDlgTest()
    {
        for (const char* name : kNotices)
            SVNotificationCenter::GetInstance().AddObserver(&observer, name);
    }
    // The center is shared by all tests and outlives this one. The body runs before the members
    // are destroyed, so the observer is still whole when it is taken off the list.
    ~SCScriptCastListDlgTest() override
    {
        for (const char* name : kNotices)
            SVNotificationCenter::GetInstance().RemoveObserver(&observer, name);
    }

    SVScript& Script() { return script.Script(); }
    // The notices since the dialog was made, with whether each came from the script (s), its
    // text (t) or elsewhere (?).
    std::vector<std::string> Notices() const
    {
        std::vector<std::string> out;
        for (const SVDelivery& delivery : log) {
            // The text is compared through its SVSubject base, because the address of a base can
            // differ from the address of the whole object.
            const char* from = delivery.sender == &script.Script() ? "s"
                               : delivery.sender == static_cast<SVSubject*>(&script.Text()) ? "t"
                                                                                              : "?";
            out.push_back(delivery.name + "/" + from);
        }
        return out;
    }
    // A dialog on the script, the notices of making it forgotten.
    std::unique_ptr<SCScriptCastListDlgController> Make(SVCastListRenamer* renamer = nullptr)
    {
        auto controller = std::make_unique<SCScriptCastListDlgController>(Script(), renamer);
        controller->GetDialog().show();
        // Notices from setters a test called before Make() are dropped here as well, so script
        // options can be prepared first without upsetting the counts.
        log.clear();
        return controller;
    }

    ScriptBuilder script{kRows};
    SCScopedPresenter presenter;
    // Declared before the observer, which holds its address: the log is built first and destroyed
    // last.
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"o", &log};
};

TEST_F(SCScriptCastListDlgTest, TheDialogShowsTheScriptsOptionAndItsCastInTheCustomOrder)
{
    Script().SetCastListSortOption(SVCastList::kCustomOrder);
    // Two of the four speakers are placed. The others follow in the order they first speak, JOHN
    // then ANNA, and not alphabetically, which gives BOB, MARY, JOHN, ANNA.
    Script().SetCustomCastOrder({"BOB", "MARY"});
    const auto dialog = Make();
    EXPECT_EQ(NamesOf(dialog->GetTableController()), (Names{"BOB", "MARY", "JOHN", "ANNA"}));
    // The button ids are the option values, so button 2 stands for the custom order.
    EXPECT_TRUE(dialog->GetSortOrderMatrix()->button(2)->isChecked());
    EXPECT_TRUE(dialog->GetCastListTable()->isEnabled());

    // The table follows the option: enabled only for the custom order.
    for (int option : {0, 1, 2}) {
        // The dialog opens on option 2, so the loop first sees the table switched off and at the
        // end switched on again.
        dialog->GetSortOrderMatrix()->button(option)->click();
        EXPECT_EQ(dialog->GetSortOrder(), option);
        EXPECT_EQ(dialog->GetCastListTable()->isEnabled(), option == 2) << option;
    }
}

// OK without a change, and Cancel after changes, store nothing and post nothing.
TEST_F(SCScriptCastListDlgTest, UntouchedOKAndCancelLeaveTheScriptAlone)
{
    const struct {
        const char* name;
        bool change;
        bool confirm;
        int code;
    } cases[] = {
        {"untouched OK", false, true, SCScriptCastListDlgController::kConfirmed},
        {"Cancel after changes", true, false, SCScriptCastListDlgController::kCancelled},
    };
    for (const auto& c : cases) {
        // Each case sets both values afresh, so nothing a former case left behind can hide a wrong
        // store.
        Script().SetCastListSortOption(SVCastList::kAlphabetical);
        Script().SetCustomCastOrder({"MARY"});
        // The answer is queued before the dialog runs, since DoScriptCastListDlg returns only with
        // the result code. Capturing the case by reference works because the call comes within the
        // same loop pass.
        presenter.Then([&c](QDialog& dialog) {
            if (c.change) {
                // A failed ASSERT leaves this lambda, not the whole test.
                ASSERT_TRUE(sv::test::ClickButtonTitled(dialog, QStringLiteral("Custom order")));
                auto* table = dialog.findChild<SCCastListTableView*>();
                auto* model = static_cast<SCCastListTableViewController*>(table->model());
                // Moves the last of the four rows to the top, so Cancel has a real change of order
                // to throw away besides the changed option.
                model->MoveDraggedRows(*RowsData(SCCastListTableViewController::EncodeRows({3})), 0);
            }
            EXPECT_TRUE(sv::test::ClickButtonTitled(dialog, QString::fromLatin1(c.confirm ? "OK" : "Cancel")));
        });
        // Clears the notices of the two setters above; otherwise the check for an empty log would
        // count them.
        log.clear();
        EXPECT_EQ(SCScriptCastListDlgController::DoScriptCastListDlg(Script()), c.code) << c.name;
        EXPECT_EQ(Script().GetCastListSortOption(), SVCastList::kAlphabetical) << c.name;
        EXPECT_EQ(Script().GetCustomCastOrder(), Names{"MARY"}) << c.name;
        EXPECT_TRUE(log.empty()) << c.name;
    }
    // Zero here means that neither dialog came up without a queued answer.
    EXPECT_EQ(presenter->unanswered, 0);
}

// Custom order, the third name dragged above the first, OK: the order is stored and the script,
// its text and the document hear of it.
TEST_F(SCScriptCastListDlgTest, ACustomOrderByDragIsStoredAndAnnouncedOnOK)
{
    const auto dialog = Make();
    // No custom order is stored yet, so the table keeps the alphabetical names as its starting
    // point: ANNA, BOB, JOHN, MARY. Row 2 is therefore JOHN.
    dialog->GetSortOrderMatrix()->button(2)->click();
    SCCastListTableViewController& table = dialog->GetTableController();
    const auto third = RowsData(SCCastListTableViewController::EncodeRows({2}));
    // Asked in the order Qt's views use, first whether the drop is possible and then the drop. Row
    // 0 with an invalid parent means the gap above the first row.
    ASSERT_TRUE(table.canDropMimeData(third.get(), Qt::MoveAction, 0, 0, {}));
    ASSERT_TRUE(table.dropMimeData(third.get(), Qt::MoveAction, 0, 0, {}));
    EXPECT_EQ(NamesOf(table), (Names{"JOHN", "ANNA", "BOB", "MARY"}));
    // The drop has changed the dialog's table alone; the script hears of it at OK.
    EXPECT_TRUE(log.empty());
    dialog->GetOkButton()->click();
    EXPECT_EQ(dialog->GetDialog().result(), SCScriptCastListDlgController::kConfirmed);
    EXPECT_EQ(Script().GetCastListSortOption(), SVCastList::kCustomOrder);
    EXPECT_EQ(Script().GetCustomCastOrder(), (Names{"JOHN", "ANNA", "BOB", "MARY"}));
    // The whole list is compared, so the order counts, as does the absence of repeated notices:
    // first the script's, then the two from its text.
    EXPECT_EQ(Notices(), (std::vector<std::string>{"castlist sort order changed/s", "Text Changed/t", "Doc Modified/t"}));
}

// The selected name moves with Move Up and Move Down, by click and by Ctrl+Up and Ctrl+Down on
// the table, stays selected, stops at either end, and OK stores the order.
TEST_F(SCScriptCastListDlgTest, MoveUpAndMoveDownStepTheSelectedName)
{
    const auto dialog = Make();
    (void)QTest::qWaitForWindowExposed(&dialog->GetDialog());
    SCCastListTableView* table = dialog->GetCastListTable();
    QPushButton* up = dialog->GetMoveUpButton();
    QPushButton* down = dialog->GetMoveDownButton();
    // Not in the alphabetical order, nor without a selection.
    EXPECT_FALSE(up->isEnabled() || down->isEnabled());
    dialog->GetSortOrderMatrix()->button(2)->click();
    EXPECT_FALSE(up->isEnabled() || down->isEnabled());
    // Clicks the viewport because that is the widget which receives a table's mouse events, and
    // visualRect is given in its coordinates. Column 1 holds the names.
    const auto selectName = [&](int row) {
        const QRect cell = table->visualRect(table->model()->index(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    };
    selectName(1); // BOB
    // BOB is at row 1 of 0 to 3, with a neighbour on either side, so both buttons are on.
    EXPECT_TRUE(up->isEnabled() && down->isEnabled());
    QTest::mouseClick(down, Qt::LeftButton);
    // BOB has traded places with JOHN. The next key press names no row, so it moves BOB again only
    // if the selection went along with the name.
    EXPECT_EQ(NamesOf(dialog->GetTableController()), (Names{"ANNA", "JOHN", "BOB", "MARY"}));
    // The click before was on a button, so the table is given the focus for the keys that follow.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(NamesOf(dialog->GetTableController()), (Names{"ANNA", "JOHN", "MARY", "BOB"}));
    EXPECT_FALSE(down->isEnabled()) << "the last name goes no lower";
    QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(NamesOf(dialog->GetTableController()), (Names{"ANNA", "JOHN", "MARY", "BOB"}));
    // BOB needs three steps from row 3 to row 0. The fourth press comes at the top and must change
    // nothing.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(table, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(NamesOf(dialog->GetTableController()), (Names{"BOB", "ANNA", "JOHN", "MARY"}));
    EXPECT_FALSE(up->isEnabled());
    EXPECT_TRUE(log.empty()) << "nothing is stored before OK";
    dialog->GetOkButton()->click();
    EXPECT_EQ(Script().GetCustomCastOrder(), (Names{"BOB", "ANNA", "JOHN", "MARY"}));
}

// The table shows a dozen names without scrolling.
TEST_F(SCScriptCastListDlgTest, TheTableShowsADozenNames)
{
    const auto dialog = Make();
    (void)QTest::qWaitForWindowExposed(&dialog->GetDialog());
    SCCastListTableView* table = dialog->GetCastListTable();
    // The viewport leaves out the header, so its height is compared with twelve rows alone. The
    // window has to be shown first for the layout to have given the table its size.
    EXPECT_GE(table->viewport()->height(), 12 * table->verticalHeader()->defaultSectionSize());
}

// Under another option OK stores the option and leaves the custom order as it was.
TEST_F(SCScriptCastListDlgTest, AnotherOptionKeepsTheStoredCustomOrder)
{
    Script().SetCastListSortOption(SVCastList::kCustomOrder);
    Script().SetCustomCastOrder({"MARY", "JOHN"});
    const auto dialog = Make();
    dialog->GetSortOrderMatrix()->button(1)->click();
    // Calls Ok() directly; the click on the OK button is covered by the tests that move names.
    dialog->Ok();
    EXPECT_EQ(Script().GetCastListSortOption(), SVCastList::kSpeakingFirst);
    EXPECT_EQ(Script().GetCustomCastOrder(), (Names{"MARY", "JOHN"}));
    // A changed option alone posts three notices, as many as a changed order does. The setters
    // above do not count, because Make() cleared the log after them.
    EXPECT_EQ(log.size(), 3U);
}

// Drops that change nothing, and the one that moves only the first of several rows.
TEST_F(SCScriptCastListDlgTest, DropsMoveOnlyTheFirstDraggedRowBetweenRows)
{
    const auto dialog = Make();
    SCCastListTableViewController& table = dialog->GetTableController();
    // Put back into the table before each case, so the cases do not build on each other. The rows
    // are JOHN 0, MARY 1, BOB 2, ANNA 3.
    const Names start{"JOHN", "MARY", "BOB", "ANNA"};
    QByteArray countTooHigh = SCCastListTableViewController::EncodeRows({1});
    // The payload begins with its row count in four bytes, the lowest last. Setting byte 3 to 2
    // announces two rows while one follows.
    countTooHigh[3] = 2;
    // The row is the gap to drop into: 0 above the first name, 4 below the last of four. A row of
    // -1 is Qt's way of saying no gap, which means the empty area when there is no parent and the
    // row itself when there is one. In the first case rows 3 and 1 are dragged and MARY moves: the
    // first is the topmost in the table, not the first in the list passed in.
    const struct {
        const char* name;
        QByteArray bytes;
        int row;
        bool ontoRow;
        Names after;
    } cases[] = {
        {"several rows: the first moves", SCCastListTableViewController::EncodeRows({3, 1}), 0, false,
         {"MARY", "JOHN", "BOB", "ANNA"}},
        {"to the end", SCCastListTableViewController::EncodeRows({0}), 4, false, {"MARY", "BOB", "ANNA", "JOHN"}},
        {"below the last row", SCCastListTableViewController::EncodeRows({0}), -1, false,
         {"MARY", "BOB", "ANNA", "JOHN"}},
        {"onto a row", SCCastListTableViewController::EncodeRows({2}), -1, true, start},
        {"a row past the end", SCCastListTableViewController::EncodeRows({4}), 0, false, start},
        {"a place past the end", SCCastListTableViewController::EncodeRows({1}), 5, false, start},
        {"no rows", SCCastListTableViewController::EncodeRows({}), 0, false, start},
        {"a count beyond the rows given", countTooHigh, 0, false, start},
        {"bytes cut short", QByteArray("\0\0\0\1\0", 5), 0, false, start},
        {"an empty payload", QByteArray(), 0, false, start},
    };
    for (const auto& c : cases) {
        table.SetData(SVCastList(start, true), nullptr);
        const auto data = RowsData(c.bytes);
        const QModelIndex parent = c.ontoRow ? table.index(1, 0) : QModelIndex();
        const bool moved = table.dropMimeData(data.get(), Qt::MoveAction, c.row, 0, parent);
        // The return value has to agree with the outcome: true when the order changed, false when
        // the names stay as they were.
        EXPECT_EQ(moved, c.after != start) << c.name;
        EXPECT_EQ(NamesOf(table), c.after) << c.name;
    }
}

// What another widget or program drags onto the table is never read: the events are refused and
// the rows stay.
TEST_F(SCScriptCastListDlgTest, TheTableRefusesDropsFromAnotherWidget)
{
    const auto dialog = Make();
    dialog->GetSortOrderMatrix()->button(2)->click();
    SCCastListTableView& view = *dialog->GetCastListTable();
    // A well-formed payload naming an existing row, so the refusal cannot be put down to its
    // contents.
    const auto data = RowsData(SCCastListTableViewController::EncodeRows({3}));
    // One pixel below the top edge of the first row and a little to the right, so the point is
    // surely inside the viewport.
    const QPoint at = view.visualRect(view.model()->index(0, 1)).topLeft() + QPoint(4, 1);
    // The event is sent by hand with no drag under way, so Qt reports no source widget and the
    // view cannot take it for a drag of its own.
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(view.viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(view.viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(NamesOf(dialog->GetTableController()), (Names{"ANNA", "BOB", "JOHN", "MARY"}));
    dialog->Ok();
    // OK under the custom order stores the names as shown, so a drop that had slipped through
    // would turn up here too.
    EXPECT_EQ(Script().GetCustomCastOrder(), (Names{"ANNA", "BOB", "JOHN", "MARY"}));
}

TEST_F(SCScriptCastListDlgTest, TheTableShowsNamesByTitleAndIconsElsewhere)
{
    // The title decides what a column shows. Columns 1 and 2 carry titles the controller knows as
    // name columns; the other two do not and show icons, even the one that reads much like a name
    // title.
    SCCastListTableViewController table({QStringLiteral("Icon"),
                                         QString::fromLatin1(SCCastListTableViewController::kSpeakingTitle),
                                         QString::fromLatin1(SCCastListTableViewController::kNonSpeakingTitle),
                                         QStringLiteral("Speaking Characters")});
    SVCastList list(Names{"JOHN"}, true);
    list.Append(SVCastMember("GUARD", {}, false));
    table.SetData(list, nullptr);
    for (int column : {1, 2})
        EXPECT_EQ(table.data(table.index(1, column), Qt::DisplayRole).toString(), QStringLiteral("GUARD")) << column;
    for (int column : {0, 3}) {
        EXPECT_FALSE(table.data(table.index(0, column), Qt::DisplayRole).isValid()) << column;
        const QImage speaking = table.data(table.index(0, column), Qt::DecorationRole).value<QImage>();
        const QImage silent = table.data(table.index(1, column), Qt::DecorationRole).value<QImage>();
        EXPECT_FALSE(speaking.isNull()) << column;
        EXPECT_FALSE(silent.isNull()) << column;
        // JOHN speaks and GUARD does not, so the two rows must be told apart by their pictures.
        EXPECT_NE(speaking, silent) << column;
    }
    EXPECT_EQ(table.FindRowWithName("GUARD"), 1);
    // The search minds upper and lower case, and -1 means not found.
    EXPECT_EQ(table.FindRowWithName("guard"), -1);
    EXPECT_EQ(table.NameAtRow(0), "JOHN");
}

// A typed name goes to the renamer, and the row waits for the pane's refresh; without a renamer
// the names cannot be edited.
TEST_F(SCScriptCastListDlgTest, RenamesGoToTheRenamerOnly)
{
    // Declared before the dialog and therefore destroyed after it, so the pointer given to Make()
    // stays good for the dialog's whole life.
    RecordingRenamer renamer;
    const auto dialog = Make(&renamer);
    SCCastListTableViewController& table = dialog->GetTableController();
    EXPECT_TRUE(table.flags(table.index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(table.flags(table.index(1, 0)) & Qt::ItemIsEditable);
    table.setData(table.index(1, 1), QStringLiteral("MARIE"), Qt::EditRole);
    // The table has four rows, so row 9 does not exist. The list compared next holds just one
    // pair, which shows that this call was not passed on.
    table.setData(table.index(9, 1), QStringLiteral("NOBODY"), Qt::EditRole);
    EXPECT_EQ(renamer.renames, (std::vector<std::pair<std::string, std::string>>{{"BOB", "MARIE"}}));
    EXPECT_EQ(table.NameAtRow(1), "BOB");

    // The same names are set again without a renamer, which is enough to take the editing away.
    table.SetData(table.GetCastList(), nullptr);
    EXPECT_FALSE(table.flags(table.index(1, 1)) & Qt::ItemIsEditable);
}

TEST_F(SCScriptCastListDlgTest, TheNoDragTableOffersNoDragAndTakesNoDrop)
{
    SCCastListTableViewNoDragController table({QString::fromLatin1(SCCastListTableViewController::kCharacterTitle)});
    table.SetData(SVCastList(Names{"JOHN", "MARY"}, true), nullptr);
    EXPECT_FALSE(table.flags(table.index(0, 0)) & Qt::ItemIsDragEnabled);
    EXPECT_EQ(table.mimeData({table.index(0, 0)}), nullptr);
    // A payload the ordinary table would act on, moving MARY above JOHN; here the drop reports
    // false and the order stays.
    const auto data = RowsData(SCCastListTableViewController::EncodeRows({1}));
    EXPECT_FALSE(table.dropMimeData(data.get(), Qt::MoveAction, 0, 0, {}));
    EXPECT_EQ(NamesOf(table), (Names{"JOHN", "MARY"}));
}

// The drag's payload names each dragged row once, whichever cells were picked.
TEST_F(SCScriptCastListDlgTest, TheDragPayloadRoundTrips)
{
    SCCastListTableViewController table({QStringLiteral(" "), QString::fromLatin1(SCCastListTableViewController::kCharacterTitle)});
    table.SetData(SVCastList(Names{"A", "B", "C"}, true), nullptr);
    // mimeData hands its object over to the caller, hence the unique_ptr. Row 2 is picked by two
    // cells and row 0 by one, and the rows come back in ascending order as 0, 2.
    std::unique_ptr<QMimeData> data(table.mimeData({table.index(2, 0), table.index(2, 1), table.index(0, 1)}));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), QStringList{QString::fromLatin1(SCCastListTableViewController::kRowsMimeType)});
    EXPECT_EQ(SCCastListTableViewController::DecodeRows(data->data(data->formats().front()), 3), (std::vector<int>{0, 2}));
    // The second argument is the number of rows in the table. With two rows, row 2 is out of
    // range, and the whole payload is refused rather than cut down to row 0.
    EXPECT_EQ(SCCastListTableViewController::DecodeRows(data->data(data->formats().front()), 2), std::nullopt);
}

} // namespace
