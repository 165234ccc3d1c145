/*
 * Runs inserts, updates, selects and joins on a database file in a temporary folder and reads the
 * rows back to see what was stored. The fixture opens the manager and registers one table, and the
 * tests then work through the pointer that FindTable returns. Rows reach a test through a visitor,
 * which gets a map from column name to param and returns kVisitorContinue to ask for the next row.
 * Failures show up as -1, false or no rows, except that a value of the wrong type given to Insert
 * throws.
 */
#include "core/db/Join.h"
#include "core/db/SVDatabaseMgr.h"
#include "core/db/Table.h"

#include "support/SVDatabaseTestSupport.h"

#include <gtest/gtest.h>

#include <variant>

using sv::db::Column;
using sv::db::Join;
using sv::db::Param;
using sv::db::RowMap;
using sv::db::Table;
using sv::db::Value;

namespace {

class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests may use sprints
        // without a null check.
        ASSERT_TRUE(mgr.Initialize());
        // The tests leave SessionId out of their inserts although it is NOT NULL: as the integer
        // primary key it gets the row id, 1 for the first row and 2 for the second.
        mgr.AddTable(Table(&mgr, "sprints",
                           {{"SessionId", Column("SessionId", sv::db::kIntegerColumn, Column::kPrimaryKey | Column::kNotNull)},
                            {"SecondsGoals", Column("SecondsGoals", sv::db::kIntegerColumn, 0, Value("NULL"))},
                            {"StartDate", Column("StartDate", sv::db::kIntegerColumn, Column::kNotNull)},
                            {"Note", Column("Note", sv::db::kTextColumn)}}));
        sprints = mgr.FindTable("sprints");
        ASSERT_NE(sprints, nullptr);
    }

    // Returns a reference because a Param built from a column keeps the column's address, so it
    // has to point into the table and not at a short-lived copy.
    const Column& C(const char* name) const { return sprints->GetColumn(name); }

    // Collects the rows in SessionId order, the column given as second argument, so rows[0] is the
    // first row inserted.
    std::vector<RowMap> All(Table& table) {
        std::vector<RowMap> rows;
        table.Select({}, {Column("SessionId", sv::db::kIntegerColumn)}, [&](const RowMap& row) {
            rows.push_back(row);
            return kVisitorContinue;
        });
        return rows;
    }

    // Must stay above mgr: members are built in this order and destroyed in reverse, so the folder
    // exists before the database opens and until the manager is gone.
    SVTempFolder folder;
    SVTestDatabaseMgr mgr{folder.File("tables.db")};
    Table* sprints = nullptr;
};

} // namespace

TEST_F(TableTest, UnknownColumnIsTheSharedNullColumn) {
    const Column& missing = sprints->GetColumn("Nope");
    EXPECT_EQ(missing.GetType(), -1);
    EXPECT_EQ(missing.GetName(), "");
    // Comparing addresses shows that two unknown names lead to one object.
    EXPECT_EQ(&missing, &sprints->GetColumn("Other"));
    EXPECT_EQ(sprints->GetQualifiedColumnName("StartDate"), "sprints.StartDate");
    // An unknown column gives an empty text, not "sprints.Nope"; the broken join below depends on
    // that.
    EXPECT_EQ(sprints->GetQualifiedColumnName("Nope"), "");
}

TEST_F(TableTest, InsertAnswersTheRowId) {
    // 1 << 33 is 8589934592, whose low 32 bits are all zero, so a step that narrowed it to 32 bits
    // would read back 0.
    const std::int64_t late = std::int64_t{1} << 33; // a date past 2038
    const std::int64_t first = sprints->Insert({Param(C("StartDate"), Value(late)), Param(C("SecondsGoals"), Value(600))});
    const std::int64_t second = sprints->Insert({Param(C("StartDate"), Value(5))});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);

    const auto rows = All(*sprints);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("StartDate").GetValue().GetInteger(), late);
    EXPECT_EQ(rows[0].at("SecondsGoals").GetValue().GetInteger(), 600);
    EXPECT_EQ(rows[1].at("SecondsGoals").GetValue().GetInteger(), 0); // NULL integer reads 0
    // An unset text column is missing from the row, while the unset integer above is present as 0.
    // Look for the key before calling at.
    EXPECT_EQ(rows[1].count("Note"), 0u);

    // Keeps what the refused inserts print out of the test output; the captured text is dropped
    // unread.
    testing::internal::CaptureStderr();
    EXPECT_EQ(sprints->Insert({}), -1); // " () VALUES ()" is refused
    EXPECT_EQ(sprints->Insert({Param(C("SecondsGoals"), Value(1))}), -1); // StartDate is NOT NULL
    testing::internal::GetCapturedStderr();
    EXPECT_THROW(sprints->Insert({Param(C("StartDate"), Value("soon"))}), std::bad_variant_access);
}

TEST_F(TableTest, Updates) {
    sprints->Insert({Param(C("StartDate"), Value(10))});
    sprints->Insert({Param(C("StartDate"), Value(20))});

    // An empty condition list means every row, so both rows get "both" before the next call
    // changes the second.
    EXPECT_TRUE(sprints->Update({Param(C("Note"), Value("both"))}, {}));
    EXPECT_TRUE(sprints->Update({Param(C("Note"), Value("second")), Param(C("SecondsGoals"), Value(3))},
                                {Param(C("StartDate"), Value(20))}));
    EXPECT_TRUE(sprints->UpdateByRowId(1, {Param(C("SecondsGoals"), Value(1))}));
    auto rows = All(*sprints);
    EXPECT_EQ(rows[0].at("Note").GetValue().GetText(), "both");
    EXPECT_EQ(rows[0].at("SecondsGoals").GetValue().GetInteger(), 1);
    EXPECT_EQ(rows[1].at("Note").GetValue().GetText(), "second");
    EXPECT_EQ(rows[1].at("SecondsGoals").GetValue().GetInteger(), 3);

    EXPECT_TRUE(sprints->UpdateByPrimaryKey(Value(2), {Param(C("Note"), Value("by key"))}));
    // A text key does not match the integer key column and gives false, with no conversion and no
    // exception; the row still reads "by key" below.
    EXPECT_FALSE(sprints->UpdateByPrimaryKey(Value("2"), {Param(C("Note"), Value("text key"))}));
    rows = All(*sprints);
    EXPECT_EQ(rows[1].at("Note").GetValue().GetText(), "by key");

    // No column here carries kPrimaryKey, so there is nothing to match the key against and the
    // update answers false.
    Table keyless(&mgr, "keyless", {{"a", Column("a", sv::db::kTextColumn)}});
    mgr.AddTable(keyless);
    EXPECT_FALSE(mgr.FindTable("keyless")->UpdateByPrimaryKey(Value(1), {Param("a", Value("x"))}));
}

TEST_F(TableTest, SelectWithConditions) {
    // i % 2 gives the rows StartDate 1, 0, 1, 0 with goals 10, 20, 30, 40, so the condition
    // StartDate = 1 leaves 10 and 30.
    for (int i = 1; i <= 4; ++i)
        sprints->Insert({Param(C("StartDate"), Value(i % 2)), Param(C("SecondsGoals"), Value(10 * i))});
    std::vector<std::int64_t> goals;
    sprints->Select({Param(C("StartDate"), Value(1))}, [&](const RowMap& row) {
        goals.push_back(row.at("SecondsGoals").GetValue().GetInteger());
        return kVisitorContinue;
    });
    // The select above names no order, so the values are sorted before they are compared.
    std::sort(goals.begin(), goals.end());
    EXPECT_EQ(goals, (std::vector<std::int64_t>{10, 30}));

    int count = 0;
    sprints->SelectAll([&](const RowMap&) {
        ++count;
        return kVisitorContinue;
    });
    EXPECT_EQ(count, 4);
}

TEST_F(TableTest, JoinsTwoTables) {
    mgr.AddTable(Table(&mgr, "notes",
                       {{"SprintId", Column("SprintId", sv::db::kIntegerColumn)},
                        {"Note", Column("Note", sv::db::kIntegerColumn)}, // shares a name with sprints.Note
                        {"Text", Column("Text", sv::db::kTextColumn)}}));
    Table* notes = mgr.FindTable("notes");
    sprints->Insert({Param(C("StartDate"), Value(100)), Param(C("Note"), Value("sprint note"))});
    sprints->Insert({Param(C("StartDate"), Value(200))});
    // Both notes point at sprint 1, so sprint 2 has no partner in the join.
    notes->Insert({Param(notes->GetColumn("SprintId"), Value(1)), Param(notes->GetColumn("Text"), Value("a"))});
    notes->Insert({Param(notes->GetColumn("SprintId"), Value(1)), Param(notes->GetColumn("Text"), Value("b"))});

    Join join(&mgr, sprints, "SessionId", notes, "SprintId");
    EXPECT_EQ(join.GetColumns().at("Note").GetType(), sv::db::kTextColumn); // the first table's
    std::vector<std::string> texts;
    join.Select({Param(C("StartDate"), Value(100))}, {notes->GetColumn("Text")}, [&](const RowMap& row) {
        // GetText would throw if the integer Note of the second table had replaced the text one
        // under the shared name.
        EXPECT_EQ(row.at("Note").GetValue().GetText(), "sprint note");
        EXPECT_EQ(row.at("SessionId").GetValue().GetInteger(), 1);
        texts.push_back(row.at("Text").GetValue().GetText());
        return kVisitorContinue;
    });
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));

    // A join on a column the table lacks gives an ON clause with an empty side: no row.
    Join broken(&mgr, sprints, "Missing", notes, "SprintId");
    int rows = 0;
    testing::internal::CaptureStderr();
    broken.Select({}, {}, [&](const RowMap&) {
        ++rows;
        return kVisitorContinue;
    });
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(rows, 0);
}
