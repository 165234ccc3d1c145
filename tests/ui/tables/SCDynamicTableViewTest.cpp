/*
 * Drives the table view, its header and the adapter between view and model with simulated clicks,
 * keys and context menus, and checks the outcome in the model as well as in grabbed pixels. A test
 * builds its table with MakeViewTable, acts through the view or the model, and then compares what
 * the two show. Clicks open editors on a later pass of the event loop, so tests wait with
 * QTRY_VERIFY, or run the posted events before checking that no editor opened. Row numbers can go
 * stale after a sort, filter or commit, so rows are found again by their script heading or key.
 * Small delegates that throw or record calls make visible what the view passes on.
 */
#include "ui/tables/TableViewFixture.h"

#include "model/tables/TestTableDelegate.h"
#include "model/tables/delegates/SVCharactersDynamicTableDelegate.h"
#include "model/tables/delegates/SVTagsDynamicTableDelegate.h"
#include "support/fakes/SVPickingContextMenus.h"
#include "ui/tables/SCDynamicTableImages.h"
#include "core/text/colors/SVColor.h"
#include "platform/convert/SCColorConversion.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include "support/SVQtTry.h"
#include "ui/tables/SCCellTextEditor.h"

namespace {

using Scenes = SVSceneDynamicTableDelegate;

// Holds the one step that follows a commit by Return: without it, the editor that moved on would
// stay open over the checks that come next.
class SCDynamicTableViewTest : public TableViewFixture {
protected:
    // Return commits and moves the cell editor on to the next row; Escape closes that one unwritten.
    void CloseMovedEditor()
    {
        // The editor pointer may already be null, when the commit found no further cell to open,
        // so Escape is sent only to an editor that exists.
        if (QWidget* moved = view->GetEditor())
            QTest::keyClick(moved, Qt::Key_Escape);
        // Closing can finish after the key event returns, so this waits with the event loop
        // running instead of checking once.
        QTRY_VERIFY(view->GetEditor() == nullptr);
    }
};

// The adapter stays a consistent Qt model through every change the table model makes, and it
// shows the model's rows in the model's order.
TEST_F(SCDynamicTableViewTest, TheAdapterFollowsTheModelThroughUpdatesFiltersSortsAndReloads)
{
    SCDynamicTable& shown = MakeViewTable();
    // In Fatal mode the tester aborts the run at the first broken model rule, such as a row count
    // that changes without the matching insert or remove signals. It must exist before the first
    // change, because it checks by listening to the adapter's signals.
    QAbstractItemModelTester tester(&Controller(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Compares the row count first and then the script text row by row, so a wrong order fails
    // even when the number of rows is right.
    const auto matchesModel = [&] {
        EXPECT_EQ(Controller().rowCount(), shown.GetRowCountShown());
        for (int row = 0; row < shown.GetRowCountShown(); ++row)
            EXPECT_EQ(Text(row, Scenes::kScript), shown.GetRowRef(row).GetCellText(Scenes::kScript).GetText());
    };
    // At least three rows are needed for the filter and the sort below to have something to remove
    // and reorder.
    ASSERT_GT(Controller().rowCount(), 2);
    const int all = Controller().rowCount();
    matchesModel();

    // A new filter is followed by Update before the rows are compared, whereas SetSort further
    // down is checked straight away, with no Update between.
    shown.SetFilter({"garden"});
    shown.Update();
    matchesModel();
    EXPECT_LT(Controller().rowCount(), all);

    shown.SetFilter({});
    shown.Update();
    EXPECT_EQ(Controller().rowCount(), all);
    shown.SetSort(Scenes::kScript, false);
    matchesModel();
    // A descending column read backwards must be ascending, hence the reverse iterators; equal
    // neighbours still pass.
    std::vector<std::string> descending = ShownColumn(Scenes::kScript);
    EXPECT_TRUE(std::is_sorted(descending.rbegin(), descending.rend())) << descending.front();
    shown.Resort();
    shown.ReloadRow(0);
    // Rows outside the table, one below zero and one past the end, must pass without upsetting the
    // adapter; the tester and the comparison below would show it.
    shown.ReloadRow(-1);
    shown.ReloadRow(all + 3);
    // Setting the count the table already has must change nothing, while 0 empties the adapter at
    // once. The Update after that rebuilds the rows, and adapter and model must agree again.
    shown.SetNumberOfRows(shown.GetRowCountShown());
    matchesModel();
    shown.SetNumberOfRows(0);
    EXPECT_EQ(Controller().rowCount(), 0);
    shown.Update();
    matchesModel();
}

TEST_F(SCDynamicTableViewTest, DataIsReadInPlaceAndTheColumnsKeepTheirKindsAndWidths)
{
    SCDynamicTable& shown = MakeViewTable();
    // The width table, first match by id.
    for (const auto& [id, width] : std::vector<std::pair<std::string, int>>{
             {"Order", 65}, {"Color", 63}, {"Script", 130}, {"Time", 61}, {"Scene #", 76}, {"Date Modified", 100},
             {"ANNA", 40}})
        EXPECT_EQ(SCDynamicTable::DefaultColumnWidth(id), width) << id;
    // An id with no column reads as -1 for both its width and its index. Setting a width for such
    // an id is tried too, just before a real column's width is set and read back.
    EXPECT_EQ(shown.GetColumnWidth("No such column"), -1);
    EXPECT_EQ(shown.GetColumnIndex(SVTableTypes::Cell("No such column", "", 0)), -1);
    shown.SetColumnWidth("No such column", 99);
    shown.SetColumnWidth(Scenes::kTitle, 123);
    EXPECT_EQ(shown.GetColumnWidth(Scenes::kTitle), 123);
    // The width set on the model reaches the view's own column without an Update.
    EXPECT_EQ(view->columnWidth(Column(Scenes::kTitle)), 123);

    const std::vector<SVTableTypes::Column> columns = shown.GetColumns(true);
    // The loop below indexes the adapter by position in this list, so the counts have to agree
    // before it starts.
    ASSERT_EQ(static_cast<int>(columns.size()), shown.GetColumnCount());
    for (std::size_t index = 0; index < columns.size(); ++index) {
        EXPECT_EQ(Controller().ColumnIdAt(static_cast<int>(index)), columns[index].mName);
        EXPECT_EQ(Controller().index(0, static_cast<int>(index)).data(SCDynamicController::kKindRole).toInt(),
                  shown.GetColumnKind(columns[index].mName));
    }
    // A cell is the model's own, not a copy.
    EXPECT_EQ(Controller().CellAt(0, Scenes::kScript), &shown.GetRowRef(0).GetCell(Scenes::kScript));
    // The two nearest rows outside the table, -1 and the row count itself, give no cell rather
    // than a neighbouring one.
    EXPECT_EQ(Controller().CellAt(-1, Scenes::kScript), nullptr);
    EXPECT_EQ(Controller().CellAt(Controller().rowCount(), Scenes::kScript), nullptr);
    EXPECT_EQ(Index(0, Scenes::kScript).data(SCDynamicController::kRowKeyRole).toString().toStdString(),
              shown.GetRowRef(0).GetIdentifier());

    // Adding a shown column moves it last; renaming and removing keep the sort.
    shown.AddColumn(shown.GetDelegate()->MakeColumn(Scenes::kTitle, 0));
    EXPECT_EQ(Column(Scenes::kTitle), shown.GetColumnCount() - 1);
    // Sorting descending by the column about to be removed makes the fallback visible in both
    // parts: the sort column returns to "Order" and the direction to ascending.
    shown.SetSort(Scenes::kTitle, false);
    shown.RemoveColumn(Scenes::kTitle);
    EXPECT_EQ(Column(Scenes::kTitle), -1);
    EXPECT_EQ(shown.GetSortColumn(), "Order");
    EXPECT_TRUE(shown.IsSortAscending());
    // "Order" is the column the sort falls back to, and a request to remove it leaves it in place.
    shown.RemoveColumn("Order");
    EXPECT_GE(Column("Order"), 0);
    // After a rename the column answers only to its new id; a lookup by the old one gives -1.
    shown.RenameColumn(Scenes::kLocation, "Place");
    EXPECT_EQ(Column(Scenes::kLocation), -1);
    EXPECT_GE(Column("Place"), 0);
}

TEST_F(SCDynamicTableViewTest, AHeaderClickSortsByTheColumnAndASecondClickTurnsTheOrder)
{
    SCDynamicTable& shown = MakeViewTable();
    SCDynamicTableHeaderView& header = view->GetHeader();
    const int section = Column(Scenes::kScript);
    // The section's position is its left edge. Eight pixels in keeps the click away from the
    // border, where a Qt header can take a press as the start of a resize.
    const QPoint at(header.sectionViewportPosition(section) + 8, header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(shown.GetSortColumn(), Scenes::kScript);
    EXPECT_TRUE(shown.IsSortAscending());
    EXPECT_EQ(header.sortIndicatorSection(), section);
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);
    std::vector<std::string> texts = ShownColumn(Scenes::kScript);
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));

    // Sorting reorders rows and not columns, so the same point still hits the same section.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(shown.IsSortAscending());
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::DescendingOrder);
    texts = ShownColumn(Scenes::kScript);
    EXPECT_TRUE(std::is_sorted(texts.rbegin(), texts.rend()));
}

TEST_F(SCDynamicTableViewTest, TheHeadersRightClickShowsTheColumnMenuWithTheShownColumnsChecked)
{
    SCDynamicTable& shown = MakeViewTable();
    // This fake records the menu items instead of showing them and answers with the command id in
    // its choice field, so no real menu blocks the test.
    SVPickingContextMenus menus;
    SCDynamicTableHeaderView& header = view->GetHeader();
    const QPoint at(header.sectionViewportPosition(0) + 5, header.height() / 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, header.viewport()->mapToGlobal(at));
    QApplication::sendEvent(header.viewport(), &click);
    ASSERT_EQ(menus.menusShown, 1);
    // Becomes the first unchecked entry that stands for a column; it is chosen from the second
    // menu below.
    SVContextMenuItem::Ptr hidden;
    for (const SVContextMenuItem::Ptr& item : menus.shown) {
        // Separators and submenus stand for no single column, so the checks on id, tick and
        // enabled state do not apply to them.
        if (item->IsSeparator() || item->HasChildren())
            continue;
        // An entry's user data is the column id when it is set; otherwise the title serves as the
        // id.
        const std::string id = item->GetUserData().empty() ? item->GetTitle().GetText() : item->GetUserData();
        EXPECT_EQ(item->IsChecked(), shown.HasColumn(id)) << id;
        // "Order" cannot be removed from the table, so its entry is the only one here that must be
        // disabled.
        EXPECT_EQ(item->IsEnabled(), id != "Order") << id;
        // Entries ending in "..." run a command (a picker) instead of showing a column.
        if (!item->IsChecked() && !hidden && id.size() > 3 && id.compare(id.size() - 3, 3, "...") != 0)
            hidden = item;
    }
    ASSERT_TRUE(hidden);
    // Choosing an unchecked column shows it, last.
    menus.choice = hidden->GetCommandID();
    // Sending the same click again opens the menu a second time, and now the fake answers with the
    // chosen command.
    QApplication::sendEvent(header.viewport(), &click);
    const std::string id = hidden->GetUserData().empty() ? hidden->GetTitle().GetText() : hidden->GetUserData();
    EXPECT_EQ(Column(id), shown.GetColumnCount() - 1) << id;
}

// The row height, the cells' font and the header follow the zoom scale (75 is scale 1).
TEST_F(SCDynamicTableViewTest, ZoomScalesTheRowsTheFontAndTheHeader)
{
    SCDynamicTable& shown = MakeViewTable();
    struct Case {
        int percent;
        int rowHeight;
        int fontPixels;
        int headerHeight;
    };
    // The scale is the percentage divided by 75. At 100 it is 1.33, so a row of 17 becomes 22.7,
    // rounded to 23, and a font of 11 becomes 14.7, rounded to 15; at 150 both double. The header
    // does not follow in proportion: it stays at 28 for 75 and 100 and reaches 40 at 150.
    for (const Case& zoom : {Case{75, 17, 11, 28}, Case{100, 23, 15, 28}, Case{150, 34, 22, 40}}) {
        shown.SetZoom(zoom.percent);
        EXPECT_EQ(view->rowHeight(0), zoom.rowHeight) << zoom.percent;
        // The distance between two neighbouring rows shows that the layout moved too, not just the
        // reported height of row 0.
        EXPECT_EQ(view->rowViewportPosition(2) - view->rowViewportPosition(1), zoom.rowHeight) << zoom.percent;
        EXPECT_EQ(view->font().pixelSize(), zoom.fontPixels);
        EXPECT_EQ(Controller().GetFont().pixelSize(), zoom.fontPixels);
        EXPECT_EQ(view->GetHeader().font().pixelSize(), zoom.fontPixels);
        EXPECT_EQ(view->GetHeader().height(), zoom.headerHeight) << zoom.percent;
        EXPECT_EQ(shown.GetZoom(), zoom.percent);
    }
    // A rebuild keeps the zoomed rows.
    shown.Update();
    // 34 is the row height of the last zoom in the loop, 150.
    EXPECT_EQ(view->rowHeight(0), 34);
}

// A first click on an unselected row selects it and, on the next pass of the event loop, opens
// the clicked cell's editor; what is typed there lands in the script.
TEST_F(SCDynamicTableViewTest, AClickSelectsTheRowAndThenEditsTheCell)
{
    SCDynamicTable& shown = MakeViewTable();
    const int row = RowWith(Scenes::kScript, "EXT. GARDEN - NIGHT");
    ASSERT_GE(row, 0);
    Click(row, Scenes::kTitle);
    EXPECT_EQ(shown.GetSelectedRow(), row);
    // The click returns before the editor exists, so its opening has to be waited for.
    QTRY_VERIFY(view->GetEditor() != nullptr);
    EXPECT_TRUE(shown.IsEditing());
    EXPECT_EQ(view->GetEditedRow(), row);
    EXPECT_EQ(view->GetEditedColumn(), Column(Scenes::kTitle));
    auto* editor = qobject_cast<SCCellTextEditor*>(view->GetEditor());
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "Rain garden");
    QTest::keyClick(editor, Qt::Key_Return);
    // The row is looked up by heading on each try, because a commit may rebuild the rows and make
    // the earlier number stale.
    QTRY_VERIFY(Text(RowWith(Scenes::kScript, "EXT. GARDEN - NIGHT"), Scenes::kTitle) == "Rain garden");
    CloseMovedEditor();
    EXPECT_EQ(Controller().rowCount(), shown.GetRowCountShown());
}

TEST_F(SCDynamicTableViewTest, ReadOnlyColumnsAndReadOnlyScriptsOpenNoEditor)
{
    SCDynamicTable& shown = MakeViewTable();
    // Each column gets two clicks, since the first may only select the row. The posted events run
    // after both, so an editor that was merely late would still be caught.
    for (const char* id : {"Order", Scenes::kPage, Scenes::kLength}) {
        Click(1, id);
        RunPostedEvents();
        Click(1, id);
        RunPostedEvents();
        EXPECT_EQ(view->GetEditor(), nullptr) << id;
    }
    // The script turns read-only after the table is built, so the view and the adapter have to ask
    // for the current state instead of one remembered from the start.
    built.Text().SetReadOnly(true);
    Click(2, Scenes::kTitle);
    RunPostedEvents();
    Click(2, Scenes::kTitle);
    RunPostedEvents();
    EXPECT_EQ(view->GetEditor(), nullptr);
    // Besides the clicks, the direct ways in are refused as well: opening the editor by index, the
    // editable flag and a row drag. Selecting the row still works.
    EXPECT_FALSE(view->OpenEditor(Index(2, Scenes::kTitle)));
    EXPECT_FALSE(Controller().flags(Index(2, Scenes::kTitle)) & Qt::ItemIsEditable);
    EXPECT_EQ(view->PrepareRowDrag(2, {}, true), nullptr);
    EXPECT_EQ(shown.GetSelectedRow(), 2);
}

// A rebuild while an editor is open never points it at another row: the edit lands on the row
// whose key the editor started on, and an editor whose row is gone closes without writing.
TEST_F(SCDynamicTableViewTest, AnOpenEditorKeepsItsRowThroughARebuild)
{
    SCDynamicTable& shown = MakeViewTable();
    const int kitchen = RowWith(Scenes::kScript, "INT. KITCHEN - DAY");
    ASSERT_GE(kitchen, 0);
    // Starting the edit through the model opens the editor at once, so no wait is needed before
    // the cast.
    shown.StartEditingCell(kitchen, Column(Scenes::kTitle));
    auto* editor = qobject_cast<SCCellTextEditor*>(view->GetEditor());
    ASSERT_TRUE(editor);
    const int rows = Controller().rowCount();
    // The rows turn round under the editor; the editor stays.
    shown.SetSort("Order", false);
    // Comparing pointers shows that the same widget survived, together with any text in it, and
    // not that a new one was opened in its place.
    EXPECT_EQ(view->GetEditor(), editor);
    EXPECT_EQ(Controller().rowCount(), rows);
    // Turned round, row r becomes row count - 1 - r, so the edited row's number must change while
    // its key stays the same. This relies on the kitchen not being the middle row.
    EXPECT_NE(view->GetEditedRow(), kitchen);
    QTest::keyClicks(editor, "Soup first");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(Text(RowWith(Scenes::kScript, "INT. KITCHEN - DAY"), Scenes::kTitle) == "Soup first");
    CloseMovedEditor();
    // An edit written by the old row number would have landed in another scene, so the other
    // titles must still be empty.
    for (const char* other : {"EXT. GARDEN - NIGHT", "INT. HALL - DAY"})
        EXPECT_EQ(Text(RowWith(Scenes::kScript, other), Scenes::kTitle), "") << other;

    // The hall's row filtered away under its editor: the editor closes and writes nothing.
    const int hall = RowWith(Scenes::kScript, "INT. HALL - DAY");
    shown.StartEditingCell(hall, Column(Scenes::kTitle));
    editor = qobject_cast<SCCellTextEditor*>(view->GetEditor());
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "Lost");
    // The "garden" filter leaves out the hall's row while "Lost" is typed but not committed.
    shown.SetFilter({"garden"});
    shown.Update();
    QTRY_VERIFY(view->GetEditor() == nullptr);
    EXPECT_EQ(Controller().rowCount(), shown.GetRowCountShown());
    // The filter has to go before the hall can be looked up again, as it has no row while filtered
    // out.
    shown.SetFilter({});
    shown.Update();
    EXPECT_EQ(Text(RowWith(Scenes::kScript, "INT. HALL - DAY"), Scenes::kTitle), "");
}

TEST_F(SCDynamicTableViewTest, StepToEditableColumnMovesRowWiseAndStopsAfterOneRound)
{
    SCDynamicTable& shown = MakeViewTable();
    // Column and row are passed by reference: they hold the starting cell and receive the cell
    // that was found.
    int column = Column(Scenes::kTitle);
    int row = 0;
    ASSERT_TRUE(shown.StepToEditableColumn(column, row, false));
    EXPECT_TRUE(shown.IsEditableColumn(column));
    EXPECT_GT(column, Column(Scenes::kTitle));
    // Backwards from the first column goes to the last row.
    column = 0;
    // Stepping back from column 0 of row 0 leaves the top of the table and must wrap round to the
    // last row.
    row = 0;
    ASSERT_TRUE(shown.StepToEditableColumn(column, row, true));
    EXPECT_EQ(row, Controller().rowCount() - 1);
    EXPECT_TRUE(shown.IsEditableColumn(column));

    // No editable column at all: the position stays and the search ends.
    shown.SetColumns({shown.GetDelegate()->MakeColumn("Order", 0), shown.GetDelegate()->MakeColumn(Scenes::kPage, 0)});
    // Neither remaining column can be edited, so a search that had no limit of one round would not
    // end. Starting at 1 and 1 rather than 0 shows that a failed search does not reset the
    // position.
    column = 1;
    row = 1;
    EXPECT_FALSE(shown.StepToEditableColumn(column, row, false));
    EXPECT_FALSE(shown.StepToEditableColumn(column, row, true));
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 1);
    // Column -1 stands for no cell, so this click must not open an editor either.
    shown.ClickCell(1, -1);
    RunPostedEvents();
    EXPECT_EQ(view->GetEditor(), nullptr);
}

TEST_F(SCDynamicTableViewTest, RowContextMenusIgnoreRowsOutsideTheTable)
{
    SCDynamicTable& shown = MakeViewTable();
    SVPickingContextMenus menus;
    shown.SelectRow(1);
    // Covers both sides of the valid range; the row count itself is the first number past the last
    // row.
    for (int row : {-1, -7, Controller().rowCount(), Controller().rowCount() + 4})
        shown.ShowRowContextMenu(row, 0, SVGenericPoint<int>(5, 5));
    EXPECT_EQ(shown.GetSelectedRow(), 1);
    // A right click on a row selects it alone.
    const QPoint at = CellCentre(2, Scenes::kScript);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &click);
    EXPECT_EQ(shown.GetSelectedRow(), 2);
    // Below the rows nothing is selected anew.
    const QPoint below(10, view->viewport()->height() - 2);
    // The point lies two pixels above the viewport's bottom, which works only while the rows end
    // higher up.
    QContextMenuEvent outside(QContextMenuEvent::Mouse, below, view->viewport()->mapToGlobal(below));
    QApplication::sendEvent(view->viewport(), &outside);
    EXPECT_EQ(shown.GetSelectedRow(), 2);
}

// A delegate whose clicks throw: the error stays inside the view's handler.
class ThrowingScenes : public SVSceneDynamicTableDelegate {
public:
    // Counts the call before throwing, so the test can tell that the click arrived even though the
    // call never returns normally.
    void CellClicked(SVDynamicTable&, const SVTableTypes::Row&, const SVTableTypes::Column&) override
    {
        ++clicks;
        throw std::runtime_error("clicked");
    }
    int clicks = 0;
};

// Qt does not support exceptions that pass through its event dispatch, so each handler that calls
// into the model must catch them itself.
TEST_F(SCDynamicTableViewTest, AnErrorOfTheModelNeverLeavesAnEventHandler)
{
    ThrowingScenes* delegate = nullptr;
    MakeViewTable<ThrowingScenes>(&delegate);
    Click(1, Scenes::kScript);
    QTest::keyClick(view.get(), Qt::Key_Down);
    RunPostedEvents();
    // The mouse click and the Down key must both reach the delegate. The check is for at least
    // two, since the deferred pass may add further calls.
    EXPECT_GE(delegate->clicks, 2);
    // The selection moved from row 1 to row 2 although the delegate threw in both cases.
    EXPECT_EQ(table->GetSelectedRow(), 2);
}

// The header is drawn in the palette's button colours, whatever the style.
TEST_F(SCDynamicTableViewTest, TheHeaderTakesItsColoursFromThePalette)
{
    MakeViewTable();
    QPalette palette = view->GetHeader().palette();
    palette.setColor(QPalette::Button, QColor(20, 90, 160));
    palette.setColor(QPalette::ButtonText, QColor(250, 240, 10));
    view->GetHeader().setPalette(palette);
    const QImage header = view->GetHeader().grab().toImage();
    const int section = Column(Scenes::kScript);
    // Three pixels inside the right edge of the section, where plain background is expected rather
    // than title text.
    const int right = view->GetHeader().sectionViewportPosition(section) + view->GetHeader().sectionSize(section) - 3;
    EXPECT_EQ(header.pixelColor(right, header.height() / 2), QColor(20, 90, 160));
    bool titled = false;
    const int left = view->GetHeader().sectionViewportPosition(section);
    // Looks for one pixel of the title's colour. The text's (250, 240, 10) meets both limits,
    // while the background's (20, 90, 160) meets neither, so the background cannot pass for text.
    for (int x = left; x < right && !titled; ++x)
        for (int y = 0; y < header.height() && !titled; ++y)
            titled = header.pixelColor(x, y).red() > 200 && header.pixelColor(x, y).blue() < 120;
    EXPECT_TRUE(titled);
}

// Tags and characters tables show in the same view, each with its own columns and sort.
TEST_F(SCDynamicTableViewTest, TagsAndCharactersTablesShowTheirRowsInTheView)
{
    {
        // The block limits the tester's life: the table is dropped while the tester still watches
        // the adapter, and the tester itself is gone before the next table is made.
        SCDynamicTable& shown = MakeViewTable<SVTagsDynamicTableDelegate>(nullptr, nullptr, "Tags");
        QAbstractItemModelTester tester(&Controller(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(Controller().rowCount(), shown.GetRowCountShown());
        EXPECT_EQ(Controller().columnCount(), shown.GetColumnCount());
        shown.Update();
        EXPECT_EQ(Controller().rowCount(), shown.GetRowCountShown());
        table.reset();
    }
    SCDynamicTable& characters = MakeViewTable<SVCharactersDynamicTableDelegate>(nullptr, nullptr, "Char");
    QAbstractItemModelTester tester(&Controller(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(characters.GetSortColumn(), SVCharactersDynamicTableDelegate::kCharacter);
    const std::vector<std::string> names = ShownColumn(SVCharactersDynamicTableDelegate::kCharacter);
    EXPECT_NE(std::find(names.begin(), names.end(), "ANNA"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "BOB"), names.end());
    // The names were read in the table's initial order by character, so after turning the sort the
    // last of them must come first.
    characters.SetSort(SVCharactersDynamicTableDelegate::kCharacter, false);
    EXPECT_EQ(ShownColumn(SVCharactersDynamicTableDelegate::kCharacter).front(), names.back());
    table.reset();
    // The row caches belong to the delegate class and not to one table, so they would otherwise
    // carry over into later tests.
    SVCharactersDynamicTableDelegate::ClearRowCaches();
}

// Icon cells: 0 to 7 draw nothing, 8 to 10 the pictures, any other number nothing.
class IconDelegate : public TestTableDelegate {
public:
    IconDelegate() : TestTableDelegate({{"a", "A", "", 1}, {"b", "B", "", 2}, {"c", "C", "", 3}, {"d", "D", "", 4}}) {}
    int GetColumnKind(const std::string& id) const override { return id == "Icon" ? kIconToggle : kEditableText; }
    std::vector<SVTableTypes::Column> GetDefaultColumns(SVScript*) override
    {
        return {MakeColumn(kOrderColumn, 0), MakeColumn("Title", 0), MakeColumn("Icon", 0)};
    }
    // Adds an icon cell to the base delegate's row. The number is taken by row index without a
    // range check, so the list needs an entry for each of the four rows.
    SVTableTypes::Row GetRow(int index, SVScript* script, SVDynamicTable& table, bool forExport) override
    {
        SVTableTypes::Row row = TestTableDelegate::GetRow(index, script, table, forExport);
        row.emplace("Icon", SVTableTypes::Cell("Icon", "", numbers[static_cast<std::size_t>(index)]));
        return row;
    }
    std::vector<float> numbers = {8.0f, 3.0f, 11.0f, -4.0f};
};

TEST_F(SCDynamicTableViewTest, IconNumbersOutsideTheImagesDrawNothing)
{
    MakeViewTable<IconDelegate>(nullptr, nullptr, "Test");
    EXPECT_FALSE(Controller().GetImages().Get(SCDynamicTableImages::kCheckmark).isNull());
    EXPECT_FALSE(Controller().GetImages().Get(SCDynamicTableImages::kSpeaking).isNull());
    // 7 and 11 are the nearest numbers outside the pictures, 1000 and -1 lie beyond any list.
    for (int number : {-1, 0, 7, 11, 1000})
        EXPECT_TRUE(Controller().GetImages().Get(number).isNull()) << number;
    // Matches the delegate's numbers row by row: 8 has a picture, while 3, 11 and -4 must give no
    // decoration at all rather than an empty one.
    const std::vector<bool> drawn = {true, false, false, false};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Index(row, "Icon").data(Qt::DecorationRole).isValid(), drawn[static_cast<std::size_t>(row)]) << row;
    // The check mark is where a person looks: in its cell.
    const QImage shown = view->viewport()->grab().toImage();
    // The cell's rectangle is in viewport coordinates, which is why the viewport and not the whole
    // view is grabbed.
    const QRect cell = view->visualRect(Index(0, "Icon"));
    // One pixel with a lightness below 80 out of 255 is enough to show that the mark was painted.
    bool dark = false;
    for (int x = cell.left(); x <= cell.right() && !dark; ++x)
        for (int y = cell.top(); y <= cell.bottom() && !dark; ++y)
            dark = shown.pixelColor(x, y).lightness() < 80;
    EXPECT_TRUE(dark);
}

TEST_F(SCDynamicTableViewTest, AnIconCellTogglesOnASecondClickButTheSpeakingIconNever)
{
    IconDelegate* delegate = nullptr;
    // Made by hand so that the numbers are in place before the table first builds its rows.
    auto* made = new IconDelegate();
    made->numbers = {10.0f, 9.0f, 0.0f, 3.0f};
    MakeViewTable<IconDelegate>(&delegate, made, "Test");
    struct Case {
        int row;
        float toggled;
    };
    // Any number but 0 toggles to 0 and 0 toggles to 10: 10 gives 0, 0 gives 10, and 3 gives 0
    // although it draws nothing. Exactly one edit is expected, because the first click only
    // selects the row.
    for (const Case& click : {Case{0, 0.0f}, Case{2, 10.0f}, Case{3, 0.0f}}) {
        delegate->edits.clear();
        Click(click.row, "Icon");
        RunPostedEvents();
        Click(click.row, "Icon");
        RunPostedEvents();
        ASSERT_EQ(delegate->edits.size(), 1u) << click.row;
        EXPECT_EQ(delegate->edits.front().mValue, click.toggled) << click.row;
    }
    delegate->edits.clear();
    // Row 1 holds 9, the one number here that two clicks must leave without an edit.
    Click(1, "Icon");
    RunPostedEvents();
    Click(1, "Icon");
    RunPostedEvents();
    EXPECT_TRUE(delegate->edits.empty());
}

} // namespace

namespace {

// A delegate that records the rows it is asked to delete.
class DeletingDelegate : public TestTableDelegate {
public:
    DeletingDelegate() : TestTableDelegate({{"a", "A", "", 1}, {"b", "B", "", 2}, {"c", "C", "", 3}}) {}
    // Records the range and returns -1 without removing anything, so the table keeps its rows and
    // the same row can be deleted again.
    int DeleteRows(SVDynamicTable&, int first, int last) override
    {
        deleted.emplace_back(first, last);
        return -1;
    }
    std::vector<std::pair<int, int>> deleted;
};

class SCDynamicTableViewKeysTest : public TableViewFixture {};

// Backspace and Delete outside an editor delete the selected row through the delegate; keys with
// Ctrl are left to the window's commands; a read-only script deletes nothing.
TEST_F(SCDynamicTableViewKeysTest, DeletionKeysGoToTheDelegateAndCommandKeysPassOn)
{
    DeletingDelegate* delegate = nullptr;
    SCDynamicTable& shown = MakeViewTable<DeletingDelegate>(&delegate, nullptr, "Test");
    shown.SelectRow(1);
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    // Both keys report the range 1 to 1, first and last row inclusive, as row 1 is still there and
    // selected for the second key.
    EXPECT_EQ(delegate->deleted, (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}}));
    // Built by hand because its accepted state is read afterwards, which a simulated key click
    // does not give back. An ignored event is what lets Qt offer the key to others.
    QKeyEvent command(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
    QApplication::sendEvent(view.get(), &command);
    EXPECT_FALSE(command.isAccepted());
    EXPECT_EQ(shown.GetSelectedRow(), 1);
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(shown.GetSelectedRow(), 2);
    built.Text().SetReadOnly(true);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    // Still the two deletions from before: the read-only script stopped the third key ahead of the
    // delegate.
    EXPECT_EQ(delegate->deleted.size(), 2u);
}

} // namespace

namespace {

class SCDynamicTableViewColorTest : public TableViewFixture {};

// A colour chosen for a scene's row colours the scene, and its pill shows in the row's colour
// cell; choosing the colour the cell already has writes nothing.
TEST_F(SCDynamicTableViewColorTest, AChosenColourIsTheScenesAndItsPillIsDrawnInTheCell)
{
    SCDynamicTable& shown = MakeViewTable();
    const std::vector<SVAttributedString> choices = shown.GetCellChoices(SVDynamicTableDelegate::kColorColumn);
    // CommitChoice takes a position in the list of choices, so the colour's position is searched
    // by its text; -1 would mean it is not offered.
    int red = -1;
    for (std::size_t index = 0; index < choices.size() && red < 0; ++index)
        if (choices[index].GetText() == "Red")
            red = static_cast<int>(index);
    const QColor shade = sv::platform::ToQColor(SVColor::FromName("Red"));
    // Each channel may differ by up to 39, which allows for blended edges: a channel of 200 in the
    // shade accepts 161 to 239.
    const auto isRed = [&](const QColor& colour) {
        return std::abs(colour.red() - shade.red()) < 40 && std::abs(colour.green() - shade.green()) < 40 &&
               std::abs(colour.blue() - shade.blue()) < 40;
    };
    ASSERT_GE(red, 0);
    const int garden = RowWith(Scenes::kScript, "EXT. GARDEN - NIGHT");
    // The key outlives a rebuild of the rows, which the commit may cause, so it is used for the
    // commits and for finding the row again.
    const std::string key = Controller().KeyAt(garden);
    // Counts the reddish pixels in the row's colour cell from a fresh painting, so that the
    // numbers before and after the commit can be compared.
    const auto redsIn = [&](int row) {
        view->viewport()->repaint();
        const QImage image = view->viewport()->grab().toImage();
        const QRect cell = view->visualRect(Index(row, SVDynamicTableDelegate::kColorColumn));
        int reds = 0;
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                reds += isRed(image.pixelColor(x, y));
        return reds;
    };
    // Counted before the commit, since a cell may hold some reddish pixels without any pill.
    const int gardenBefore = redsIn(garden);
    const int hallBefore = redsIn(RowWith(Scenes::kScript, "INT. HALL - DAY"));
    ASSERT_TRUE(Controller().CommitChoice(key, SVDynamicTableDelegate::kColorColumn, red));
    // Taken after the first commit, so its own undo step is not counted against the four refused
    // ones below.
    const std::size_t steps = owner.manager.GetUndoCount();
    EXPECT_FALSE(Controller().CommitChoice(key, SVDynamicTableDelegate::kColorColumn, red));
    // -1 and the number of choices are the nearest positions outside the list.
    EXPECT_FALSE(Controller().CommitChoice(key, SVDynamicTableDelegate::kColorColumn, -1));
    EXPECT_FALSE(Controller().CommitChoice(key, SVDynamicTableDelegate::kColorColumn, static_cast<int>(choices.size())));
    EXPECT_FALSE(Controller().CommitChoice("no such row", SVDynamicTableDelegate::kColorColumn, red));
    EXPECT_EQ(owner.manager.GetUndoCount(), steps);

    const int row = Controller().RowOfKey(key);
    // The cell holds the colour as its hex string and not as the name shown in the choices.
    EXPECT_EQ(Controller().CellAt(row, SVDynamicTableDelegate::kColorColumn)->mText.GetText(),
              SVColor::FromName("Red").ToHexString());
    // The margin of ten pixels keeps a stray edge pixel from passing as a pill.
    EXPECT_GT(redsIn(row), gardenBefore + 10);
    // The other rows keep their look.
    EXPECT_EQ(redsIn(RowWith(Scenes::kScript, "INT. HALL - DAY")), hallBefore);
}

} // namespace
