/*
 * Builds small column-group trees, feeds them to the options data source through SwapColumns,
 * SelectColumns and UpdateColumns, and checks the rows that come out. SwapColumns comes first in
 * each test, because selecting, merging and checking boxes all work on the rows it makes. Expected
 * widths can be worked out by hand, since the source measures names with a function passed in by
 * the test. The first two tests also attach Qt's model tester in fatal mode, so a broken index or
 * signal stops the run at once.
 */
#include "ui/navigator/panels/SCTabOptionsDataSource.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SVTableTypes::Column;
using SVTableTypes::ColumnGroup;

ColumnGroup Leaf(const std::string& name, bool editable = false)
{
    ColumnGroup node(Column(name, 0, 1, 40));
    node.mIsEditable = editable;
    return node;
}

ColumnGroup Group(const std::string& name, std::vector<ColumnGroup> children)
{
    ColumnGroup node;
    node.mName = name;
    node.mColumns = std::move(children);
    return node;
}

// Order, Title, then the group "Traits" with Age and Eyes.
ColumnGroup Tree(std::vector<ColumnGroup> traits = {Leaf("Age", true), Leaf("Eyes", true)})
{
    ColumnGroup root;
    root.mColumns = {Leaf("Order"), Leaf("Title"), Group("Traits", std::move(traits))};
    return root;
}

// Every name is 10 points a character wide.
double TenPerCharacter(const std::string& text)
{
    return 10.0 * static_cast<double>(text.size());
}

// The source looks up a whole node, not a name, so the name is tried as type 1 first and then as a
// group; a column wins over a group of the same name. The answer is null when neither matches, so
// dereference it only for names known to be in the tree.
const SCTabOptionsItem* Row(SCTabOptionsDataSource& source, const std::string& name)
{
    ColumnGroup wanted;
    wanted.mName = name;
    for (int type : {1, ColumnGroup::kGroupType}) {
        wanted.mType = type;
        if (ColumnGroup* node = source.FindMatchingColumnGroup(wanted))
            return SCTabOptionsDataSource::ItemFromColumnGroup(*node);
    }
    return nullptr;
}

} // namespace

TEST(SCTabOptionsDataSourceTest, RequiredColumnsAreCheckedAndFixedAndTheWidthsFollowTheNames)
{
    SCTabOptionsDataSource source(TenPerCharacter);
    // These are the values before any tree is loaded.
    EXPECT_EQ(source.GetMinWidth(), 200);
    EXPECT_EQ(source.GetMaxWidth(), 0);
    EXPECT_EQ(source.GetDepth(), 1);
    QAbstractItemModelTester tester(&source, QAbstractItemModelTester::FailureReportingMode::Fatal);

    source.SwapColumns(Tree(), {"Order"});
    // At 10 points a character Order and Title take 50, Traits 60, Age 30 and Eyes 40.
    EXPECT_EQ(source.GetMaxWidth(), 60) << "Traits, the widest name";
    EXPECT_EQ(source.GetMinWidth(), 60) << "widest top-level name; the 200 is reset";
    EXPECT_EQ(source.GetDepth(), 2) << "the last row sits in the group";
    const SCTabOptionsItem* order = Row(source, "Order");
    ASSERT_NE(order, nullptr);
    EXPECT_FALSE(order->optional);
    EXPECT_TRUE(order->value);
    EXPECT_FALSE(source.flags(source.IndexOf(*order)) & Qt::ItemIsEnabled) << "its check box is disabled";
    EXPECT_TRUE(Row(source, "Title")->optional);
    EXPECT_FALSE(Row(source, "Title")->value);
    EXPECT_TRUE(Row(source, "Traits")->isGroup);
    EXPECT_EQ(source.rowCount(source.IndexOf(*Row(source, "Traits"))), 2);

    // Selecting replaces the checks of all rows, even that of the required Order, which setData
    // refuses to uncheck in the last test.
    source.SelectColumns({Column("Title", 0, 1, 0), Column("Eyes", 0, 1, 0)});
    EXPECT_FALSE(Row(source, "Order")->value) << "only the columns named";
    EXPECT_TRUE(Row(source, "Title")->value);
    EXPECT_TRUE(Row(source, "Eyes")->value);
    EXPECT_EQ(source.data(source.IndexOf(*Row(source, "Eyes")), Qt::CheckStateRole), QVariant())
        << "an editable row shows no check box";
    EXPECT_EQ(source.data(source.IndexOf(*Row(source, "Title")), Qt::CheckStateRole).toInt(), Qt::Checked);
}

// The merge keeps the rows (and their checks) of the columns still there, adds unchecked
// optional rows for new ones and answers the first new row.
TEST(SCTabOptionsDataSourceTest, AChangedTreeKeepsTheRowsOfItsColumnsAndAddsNewOnes)
{
    SCTabOptionsDataSource source(TenPerCharacter);
    QAbstractItemModelTester tester(&source, QAbstractItemModelTester::FailureReportingMode::Fatal);
    source.SwapColumns(Tree(), {"Order"});
    source.SelectColumns({Column("Order", 0, 1, 0), Column("Age", 0, 1, 0)});
    // Held across the merge so that the address can be compared afterwards.
    const SCTabOptionsItem* age = Row(source, "Age");

    // Eyes renamed to "New Trait 2", and a very long trait added.
    SCTabOptionsItem* first =
        source.UpdateColumns(Tree({Leaf("Age", false), Leaf("New Trait 2", true), Leaf("Favourite colour", true)}), true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "New Trait 2");
    EXPECT_TRUE(first->optional);
    EXPECT_FALSE(first->value);
    EXPECT_TRUE(first->isEditable) << "new rows take the flag";
    EXPECT_EQ(Row(source, "Age"), age) << "the same row object";
    EXPECT_TRUE(age->value);
    // The check comes from the old row and the editable flag from the new tree: Age was editable
    // in the default tree and is not in this one.
    EXPECT_FALSE(age->isEditable) << "taken from the new node";
    EXPECT_EQ(age->column, source.FindMatchingColumnGroup(Leaf("Age")));
    EXPECT_EQ(Row(source, "Eyes"), nullptr);
    // "Favourite colour" has 16 characters, hence 160. It lies inside the group, so the minimum,
    // taken from top-level names, stays at 60.
    EXPECT_EQ(source.GetMaxWidth(), 160) << "the widths grow, they are not reset";
    EXPECT_EQ(source.GetMinWidth(), 60);
    EXPECT_EQ(source.rowCount(source.IndexOf(*Row(source, "Traits"))), 3);

    EXPECT_EQ(source.UpdateColumns(source.GetRootColumnGroup(), false), nullptr) << "nothing new";
}

TEST(SCTabOptionsDataSourceTest, CheckedColumnsApplyAfterTheShownOnesAndTheSortFallsBackWhenItsColumnGoes)
{
    SCTabOptionsDataSource source(TenPerCharacter);
    // The leaves are not editable here, because an editable row carries no check box and this test
    // works through the check state.
    source.SwapColumns(Tree({Leaf("Age"), Leaf("Eyes")}), {"Order"});
    // Shown: Title, Order, Age; the writer unchecks Age and checks Eyes.
    const std::vector<Column> shown = {Column("Title", 0, 1, 0), Column("Order", 0, 1, 0), Column("Age", 0, 1, 0)};
    source.SelectColumns(shown);
    std::vector<std::string> applied;
    // The handler runs within each accepted setData, so the refused change to Order leaves no
    // entry in the list.
    source.SetApplyHandler([&](SCTabOptionsItem& item) { applied.push_back(item.name); });
    ASSERT_TRUE(source.setData(source.IndexOf(*Row(source, "Age")), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_TRUE(source.setData(source.IndexOf(*Row(source, "Eyes")), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(source.setData(source.IndexOf(*Row(source, "Order")), Qt::Unchecked, Qt::CheckStateRole))
        << "a required column stays";
    EXPECT_EQ(applied, (std::vector<std::string>{"Age", "Eyes"}));

    std::vector<std::string> names;
    // Shown columns keep their shown order, so Title stays before Order although the tree has them
    // the other way round. Age drops out and the newly checked Eyes goes to the end.
    const std::vector<Column> columns = SCTabOptionsDataSource::AppliedColumns(source.GetRootColumnGroup(), shown);
    for (const Column& column : columns)
        names.push_back(column.mName);
    EXPECT_EQ(names, (std::vector<std::string>{"Title", "Order", "Eyes"}));

    struct Case {
        const char* remembered;
        const char* kept;
    };
    // Title is still among the applied columns and is kept; Age has gone and the empty name
    // matches none, so both fall back to Order.
    for (const Case& row : {Case{"Title", "Title"}, Case{"Age", "Order"}, Case{"", "Order"}}) {
        SCOPED_TRACE(row.remembered);
        EXPECT_EQ(SCTabOptionsDataSource::SortColumnAfterApply(row.remembered, columns, "Order"), row.kept);
    }
}
