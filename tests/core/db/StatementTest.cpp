/*
 * Exercises the prepared-statement wrapper on a small table that SetUp creates in a temporary
 * file. The usual path is prepare, bind from placeholder 1, execute, then read columns counted
 * from 0. A statement that returned a row stays on it until Reset, while one that is finished or
 * failed can be bound again straight away.
 */
#include "core/db/Statement.h"

#include "support/SVDatabaseTestSupport.h"

#include <gtest/gtest.h>

#include <variant>

using sv::db::Column;
using sv::db::Param;
using sv::db::Statement;
using sv::db::Value;

namespace {

class StatementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mgr.Initialize());
        // The UNIQUE text gives the error test a constraint to break; SQLite still allows several
        // rows whose s is NULL.
        ASSERT_TRUE(mgr.Execute("CREATE TABLE t(id INTEGER PRIMARY KEY, n INTEGER, r REAL, s TEXT UNIQUE)"));
    }

    SVTempFolder folder;
    SVTestDatabaseMgr mgr{folder.File("statements.db")};
};

} // namespace

TEST_F(StatementTest, EmptyStatementAnswersNeutrally) {
    // A default statement has no SQLite statement behind it, so each call must answer without
    // passing a null handle on.
    Statement empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.Execute());
    EXPECT_FALSE(empty.Bind(Param("a", Value(1)), 1));
    EXPECT_FALSE(empty.HasRow());
    EXPECT_EQ(empty.ReadInteger(0), 0);
    EXPECT_EQ(empty.ReadText(0), "");
    EXPECT_TRUE(Statement::Prepare(nullptr, std::string("SELECT 1")).IsEmpty());
}

TEST_F(StatementTest, PrepareErrorGivesEmptyStatementAndIsLogged) {
    testing::internal::CaptureStderr();
    const Statement bad = mgr.Prepare("SELEC nothing");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(bad.IsEmpty());
    EXPECT_NE(log.find("Failed to prepare statement"), std::string::npos) << log;
}

TEST_F(StatementTest, ExecuteWithoutRowFunctionStandsOnTheFirstRow) {
    ASSERT_TRUE(mgr.Execute("INSERT INTO t(n, s) VALUES (7, 'seven'), (8, NULL)"));
    Statement rows = mgr.Prepare("SELECT n, s FROM t ORDER BY n");
    ASSERT_TRUE(rows.Execute());
    ASSERT_TRUE(rows.HasRow());
    EXPECT_EQ(rows.ReadInteger(0), 7);
    EXPECT_EQ(rows.ReadText(1), "seven");
    EXPECT_EQ(rows.GetColumnName(1), "s");
    // The query has columns 0 and 1; an index past the end gives an empty name.
    EXPECT_EQ(rows.GetColumnName(2), "");

    // No rows: reset, and reads answer neutral values without touching SQLite.
    Statement none = mgr.Prepare("SELECT n, s FROM t WHERE n = 99");
    // Finding no row is still success, so test HasRow and not the result of Execute before relying
    // on a value.
    ASSERT_TRUE(none.Execute());
    EXPECT_FALSE(none.HasRow());
    EXPECT_EQ(none.ReadInteger(0), 0);
    EXPECT_EQ(none.ReadReal(0), 0.0);
    EXPECT_EQ(none.ReadText(1), "");
    EXPECT_TRUE(none.IsNull(0));
}

TEST_F(StatementTest, RowFunctionSeesEveryRow) {
    ASSERT_TRUE(mgr.Execute("INSERT INTO t(n) VALUES (1), (2), (3)"));
    Statement rows = mgr.Prepare("SELECT n FROM t ORDER BY n");
    std::int64_t sum = 0;
    // The function gets no arguments and reads the current row from the statement itself: 1 + 2 +
    // 3 = 6. Afterwards the statement stands on no row.
    ASSERT_TRUE(rows.Execute([&] { sum += rows.ReadInteger(0); }));
    EXPECT_EQ(sum, 6);
    EXPECT_FALSE(rows.HasRow());
}

TEST_F(StatementTest, PreparedOnceBoundAndRunManyTimes) {
    Statement insert = mgr.Prepare("INSERT INTO t(n, r, s) VALUES (?1, ?2, ?3)");
    for (int i = 0; i < 5; ++i) {
        // Binds anew without a Reset: SQLite refuses to bind while a statement is in the middle of
        // a run, so this works only because Execute resets one that has finished.
        ASSERT_TRUE(insert.BindAll({Param("n", Value(i)), Param("r", Value(i * 0.5)),
                                    Param("s", Value("row " + std::to_string(i)))},
                                   1));
        ASSERT_TRUE(insert.Execute());
    }
    Statement read = mgr.Prepare("SELECT r, s FROM t WHERE n = ?1");
    // Read in the opposite order to the inserts, so a binding that did not change would return the
    // wrong row.
    for (int i = 4; i >= 0; --i) {
        ASSERT_TRUE(read.Bind(Param("n", Value(i)), 1));
        ASSERT_TRUE(read.Execute());
        ASSERT_TRUE(read.HasRow());
        EXPECT_EQ(read.ReadReal(0), i * 0.5);
        EXPECT_EQ(read.ReadText(1), "row " + std::to_string(i));
        // The SELECT still stands on its row here, and without the reset the next Bind would be
        // refused.
        read.Reset();
    }
}

TEST_F(StatementTest, IntegersAreSixtyFourBit) {
    // Cut to 32 bits this would become 5, and its negative -5.
    const std::int64_t big = (std::int64_t{1} << 40) + 5; // a time or row id past 32 bits
    Statement insert = mgr.Prepare("INSERT INTO t(id, n) VALUES (?1, ?2)");
    ASSERT_TRUE(insert.BindAll({Param("id", Value(big)), Param("n", Value(-big))}, 1));
    ASSERT_TRUE(insert.Execute());
    EXPECT_EQ(mgr.GetLastInsertRowId(), big);
    Statement read = mgr.Prepare("SELECT n FROM t");
    ASSERT_TRUE(read.Execute());
    EXPECT_EQ(read.ReadInteger(0), -big);
}

TEST_F(StatementTest, BindingFollowsTheParameterType) {
    Statement insert = mgr.Prepare("INSERT INTO t(n, s) VALUES (?1, ?2)");
    const Column integer("n", sv::db::kIntegerColumn);
    const Column text("s", sv::db::kTextColumn);
    // The column's type decides how the value is read. A real in an integer column, or a number in
    // a text column, throws and is not converted.
    EXPECT_THROW(insert.Bind(Param(integer, Value(1.5)), 1), std::bad_variant_access);
    EXPECT_THROW(insert.Bind(Param(text, Value(3)), 2), std::bad_variant_access);
    EXPECT_FALSE(insert.Bind(Param("n", Value()), 1)); // no type: nothing bound

    // A text is bound up to its first zero byte.
    ASSERT_TRUE(insert.BindAll({Param(integer, Value(1)), Param(text, Value(std::string("ab\0cd", 5)))}, 1));
    ASSERT_TRUE(insert.Execute());
    EXPECT_EQ(mgr.QueryString("SELECT s FROM t WHERE n = 1", {}), "ab");
    EXPECT_EQ(mgr.QueryInt("SELECT length(s) FROM t WHERE n = 1", {}), 2);

    // Valid UTF-8 is stored as it is.
    ASSERT_TRUE(insert.BindAll({Param(integer, Value(2)), Param(text, Value("caf\xc3\xa9"))}, 1));
    ASSERT_TRUE(insert.Execute());
    EXPECT_EQ(mgr.QueryString("SELECT s FROM t WHERE n = 2", {}), "caf\xc3\xa9");
}

TEST_F(StatementTest, StepErrorsAreReportedAndLogged) {
    Statement insert = mgr.Prepare("INSERT INTO t(s) VALUES (?1)");
    ASSERT_TRUE(insert.Bind(Param("s", Value("same")), 1));
    ASSERT_TRUE(insert.Execute());
    // The same text breaks the UNIQUE constraint when the statement runs, not when it is bound, so
    // Bind still succeeds.
    ASSERT_TRUE(insert.Bind(Param("s", Value("same")), 1));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(insert.Execute());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("UNIQUE constraint failed"), std::string::npos) << log;
    // Reset after the error: the statement can run again.
    ASSERT_TRUE(insert.Bind(Param("s", Value("other")), 1));
    EXPECT_TRUE(insert.Execute());
}

TEST_F(StatementTest, MovingHandsOverTheStatement) {
    Statement first = mgr.Prepare("SELECT 1");
    sqlite3_stmt* handle = first.GetHandle();
    Statement second = std::move(first);
    EXPECT_TRUE(first.IsEmpty()); // NOLINT: checking the moved-from state
    // The same handle shows that the statement was moved and not prepared a second time.
    EXPECT_EQ(second.GetHandle(), handle);
    second = mgr.Prepare("SELECT 2"); // the earlier statement is finalized
    ASSERT_TRUE(second.Execute());
    EXPECT_EQ(second.ReadInteger(0), 2);
}
