/*
 * Checks the SQL fragments that SVSQLite builds from lists of parameters, as exact text and
 * without a database. The number passed with a list is that of its first placeholder, which lets
 * two clauses share one statement.
 */
#include "core/db/SVSQLite.h"

#include <gtest/gtest.h>

using sv::db::Column;
using sv::db::Param;
using sv::db::Value;

namespace {

// Values count up from 1 in the order of the names: {"a", "b"} gives a = 1 and b = 2.
std::vector<Param> Named(std::initializer_list<const char*> names) {
    std::vector<Param> params;
    int i = 0;
    for (const char* name : names)
        params.emplace_back(name, Value(++i));
    return params;
}

} // namespace

TEST(SVSQLite, Placeholders) {
    EXPECT_EQ(SVSQLite::MakePlaceholder(3), "?3");
    EXPECT_EQ(SVSQLite::MakePlaceholder(12), "?12");
}

TEST(SVSQLite, UpdateAndWhereClauses) {
    EXPECT_EQ(SVSQLite::SQLiteifyUpdateParams(Named({"a", "b"}), 1), "a = ?1, b = ?2");
    // Starting at 4 leaves ?1 to ?3 free for an earlier clause.
    EXPECT_EQ(SVSQLite::SQLiteifyUpdateParams(Named({"x"}), 4), "x = ?4");
    EXPECT_EQ(SVSQLite::SQLiteifyUpdateParams({}, 1), "");
    EXPECT_EQ(SVSQLite::PrepareWhereAllClause(Named({"a", "b"}), 1), "a = ?1 AND b = ?2");
    EXPECT_EQ(SVSQLite::PrepareWhereAllClause(Named({"c"}), 3), "c = ?3");
    EXPECT_EQ(SVSQLite::PrepareWhereAllClause({}, 1), "");

    const Column column("EndDate", sv::db::kIntegerColumn);
    EXPECT_EQ(SVSQLite::SQLiteifyUpdateParams({Param(column, Value(5))}, 1), "EndDate = ?1");
}

TEST(SVSQLite, InsertListsAreSortedWithTheirOwnPlaceholders) {
    EXPECT_EQ(SVSQLite::PrepareInsertParams(Named({"a", "b"}), 1), " (a,b) VALUES (?1,?2)");
    // Names are sorted but keep the number of their place in the list: z is ?1 and a is ?2, so
    // values bound in list order still match.
    EXPECT_EQ(SVSQLite::PrepareInsertParams(Named({"z", "a"}), 1), " (a,z) VALUES (?2,?1)");
    // From 5 on, the list b, a, b is numbered 5, 6, 7; the later b replaces the earlier one, and
    // ?5 is not used.
    EXPECT_EQ(SVSQLite::PrepareInsertParams(Named({"b", "a", "b"}), 5), " (a,b) VALUES (?6,?7)");
    EXPECT_EQ(SVSQLite::PrepareInsertParams({}, 1), " () VALUES ()");
}

TEST(SVSQLite, JoinParams) {
    const auto params = Named({"a", "b", "c"});
    EXPECT_EQ(SVSQLite::JoinParams(params, "|", [](const Param& p) { return p.GetName(); }), "a|b|c");
    EXPECT_EQ(SVSQLite::JoinParams(std::vector<Param>{}, "|", [](const Param& p) { return p.GetName(); }), "");
}
