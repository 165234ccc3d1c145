/*
 * Pins down the defaults and lookup rules of the table value types. A row is filled like a map
 * from column identifier to cell, and its getters answer absent keys with shared default objects
 * instead of adding entries. A column group is built by moving a column into it, and copies of a
 * group keep pointing at the same platform data.
 */
#include "core/services/tables/SVTableTypes.h"

#include <gtest/gtest.h>

using SVTableTypes::Cell;
using SVTableTypes::Column;
using SVTableTypes::ColumnGroup;
using SVTableTypes::Row;

TEST(SVTableTypesTest, MissingCellsYieldSharedDefaultsWithoutInserting) {
    Row row;
    row.emplace("Order", Cell("Order", std::string("12"), 0.5f));

    const Cell& missing = row.GetCell("order"); // identifiers are case-sensitive
    EXPECT_EQ(missing.mColumnIdentifier, "");
    EXPECT_EQ(missing.mValue, -1.0f);
    EXPECT_EQ(missing.mIndent, 0);
    EXPECT_EQ(missing.mRowIndex, -1);
    EXPECT_EQ(missing.mRowIdentifier, "");
    // Two different absent keys give the same address, so a caller cannot tell from the returned
    // cell which key was missing.
    EXPECT_EQ(&row.GetCell("other"), &missing);
    EXPECT_EQ(&row.GetCellText("a"), &row.GetCellText("b"));
    EXPECT_EQ(row.GetCellText("a").GetText(), "");
    EXPECT_DOUBLE_EQ(row.GetCellValue("order"), -1.0);
    // Still one entry after the failed lookups: a lookup in the style of operator[] would have
    // added "order", "other" and "a" by now.
    EXPECT_EQ(row.size(), 1u);

    EXPECT_EQ(&row.GetCell("Order"), &row.at("Order"));
    EXPECT_EQ(row.GetCellText("Order").GetText(), "12");
    EXPECT_DOUBLE_EQ(row.GetCellValue("Order"), 0.5);

    EXPECT_EQ(row.GetIdentifier(), "");
    row.SetIdentifier("scene-7");
    EXPECT_EQ(row.GetIdentifier(), "scene-7");
}

TEST(SVTableTypesTest, CellsStartUnplacedAndPlainTextHasNoRuns) {
    const Cell cell("Name", std::string("abc"), 2.0f);
    EXPECT_EQ(cell.mColumnIdentifier, "Name");
    EXPECT_EQ(cell.mText.GetText(), "abc");
    EXPECT_TRUE(cell.mText.GetRuns().empty());
    EXPECT_EQ(cell.mValue, 2.0f);
    EXPECT_EQ(cell.mIndent, 0);
    EXPECT_EQ(cell.mRowIndex, -1);
    EXPECT_EQ(cell.mRowIdentifier, "");
}

TEST(SVTableTypesTest, ColumnsAndGroups) {
    const Column none;
    EXPECT_EQ(none.mName, "");
    EXPECT_EQ(none.mType, -1);
    EXPECT_EQ(none.mAlignment, 0);
    EXPECT_EQ(none.mWidth, 0);

    const ColumnGroup root;
    EXPECT_EQ(root.mType, ColumnGroup::kGroupType);
    EXPECT_EQ(root.mAlignment, 0);
    EXPECT_EQ(root.mWidth, 0);
    EXPECT_TRUE(root.mColumns.empty());
    EXPECT_FALSE(root.mIsEditable);

    // The arguments are name, alignment, type and width, so 2 lands in mAlignment and 3 in mType.
    Column column("Scene", 2, 3, 120);
    ColumnGroup node(std::move(column));
    EXPECT_EQ(node.mName, "Scene");
    EXPECT_EQ(column.mName, ""); // taken over
    EXPECT_EQ(node.mAlignment, 2);
    EXPECT_EQ(node.mType, 3);
    EXPECT_EQ(node.mWidth, 120);
    EXPECT_TRUE(node.mColumns.empty());
    EXPECT_EQ(node.mPlatformData, nullptr);
    EXPECT_FALSE(node.mIsEditable);

    node.mPlatformData = std::make_shared<int>(4);
    const ColumnGroup copy = node;
    EXPECT_EQ(copy.mPlatformData, node.mPlatformData); // copies share the platform's object
}
