/*
 * Checks two controllers that act as the model of a QTableView: one shows a list of strings, the
 * other rows of values keyed by column name. The tests attach a controller with SetTableView, fill
 * it with SetData, and read cells through the table's model and the selection through the
 * controller. The last test destroys controller and table in either order and expects the survivor
 * to let go of the other.
 */
#include "platform/views/SCMultiColumnStringTableViewController.h"
#include "platform/views/SCStringVectorTableViewController.h"

#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A string table counting the selection changes it is told of.
class SelectionCountingRows : public SCStringVectorTableViewController {
public:
    using SCStringVectorTableViewController::SCStringVectorTableViewController;
    void SelectionChanged() override { ++changes; }
    int changes = 0;
};

QString Cell(QTableView& table, int row, int column) {
    return table.model()->index(row, column).data().toString();
}

} // namespace

TEST(SCTableViewControllers, AStringTableFindsTheFirstEqualRowAndAnswersTheSelectedText) {
    QTableView table;
    SelectionCountingRows rows(nullptr, 2);
    rows.SetTableView(&table);
    rows.SetData({"MARY", "JOHN", "MARY", "mary"});
    EXPECT_EQ(table.model(), &rows);
    EXPECT_EQ(Cell(table, 1, 0), "JOHN");
    EXPECT_EQ(Cell(table, 1, 1), "JOHN") << "the same text in every column";
    // "MARY" stands in rows 0 and 2 and the first wins; "mary" finds row 3, so case counts; "MAR"
    // finds nothing, so a prefix is no match.
    const struct {
        std::string text;
        int row;
    } finds[] = {{"MARY", 0}, {"mary", 3}, {"JOHN", 1}, {"ANNE", -1}, {"MAR", -1}};
    for (const auto& find : finds)
        EXPECT_EQ(rows.FindRowWithString(find.text), find.row) << find.text;

    EXPECT_EQ(rows.SelectedRow(), -1);
    EXPECT_EQ(rows.SelectedItem(), "");
    table.show();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(table.model()->index(1, 0)).center());
    EXPECT_EQ(rows.SelectedRow(), 1);
    EXPECT_EQ(rows.SelectedItem(), "JOHN");
    // At least one, as the number of calls for a single click is left open.
    EXPECT_GE(rows.changes, 1);
    // Past the four rows the answer is an empty text.
    EXPECT_EQ(rows.StringAtRow(7), "");

    // Cleared while row 1 is selected: the selected text must go with the data.
    rows.ClearData();
    EXPECT_EQ(table.model()->rowCount(), 0);
    EXPECT_EQ(rows.SelectedItem(), "");
}

TEST(SCTableViewControllers, AMultiColumnRowWithoutAColumnsKeyShowsAnEmptyCellAndKeepsTheRow) {
    QTableView table;
    SCMultiColumnStringTableViewController rows({"Name", "Scenes"});
    rows.SetTableView(&table);
    rows.SetData({{{"Name", "MARY"}, {"Scenes", "4"}}, {{"Name", "JOHN"}}});
    EXPECT_EQ(table.model()->headerData(1, Qt::Horizontal).toString(), "Scenes");
    EXPECT_EQ(Cell(table, 0, 1), "4");
    EXPECT_EQ(Cell(table, 1, 0), "JOHN");
    EXPECT_EQ(Cell(table, 1, 1), "");
    // Showing the empty cell must not add a "Scenes" key to the stored row.
    EXPECT_EQ(rows.GetData()[1], (SCMultiColumnStringTableViewController::Row{{"Name", "JOHN"}}));
}

TEST(SCTableViewControllers, AControllerThatGoesFirstTakesItselfOffItsTable) {
    QTableView table;
    {
        SCStringVectorTableViewController rows;
        rows.SetTableView(&table);
        rows.SetData({"A"});
        EXPECT_EQ(table.model()->rowCount(), 1);
    }
    EXPECT_EQ(table.model(), nullptr);
    // A table that goes first leaves the controller without one.
    SCStringVectorTableViewController rows;
    {
        QTableView gone;
        rows.SetTableView(&gone);
    }
    EXPECT_EQ(rows.GetTableView(), nullptr);
    // Without a table there is no selection to ask, and the answer is -1 as for none selected.
    EXPECT_EQ(rows.SelectedRow(), -1);
}
