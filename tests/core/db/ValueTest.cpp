/*
 * Pins down how values, columns, identifiers and params behave with no database behind them; the
 * tables here get a null manager. A Value holds one alternative at a time: ToString gives its
 * plain text, ToSQLLiteral the form for a statement. Values, columns and params share the type
 * numbers 0 for integer, 1 for text, 2 for real and -1 for none. Names are checked in the
 * constructors, which throw std::invalid_argument on a bad one. Params and foreign keys refer to
 * columns by address, so those columns have to outlive them.
 */
#include "core/db/Column.h"
#include "core/db/Param.h"
#include "core/db/Table.h"
#include "core/db/Value.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <variant>

using namespace sv::db;

TEST(DatabaseValue, EmptyValueIsNeutralAndCannotBeStreamed) {
    const Value value;
    EXPECT_FALSE(value.IsSet());
    EXPECT_EQ(value.ToString(), "");
    EXPECT_EQ(value.ToSQLLiteral(), "");
    EXPECT_EQ(value.GetColumnType(), -1);
    std::ostringstream out;
    // Written out instead of EXPECT_THROW because the message is compared too.
    try {
        out << value;
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "undefined");
    }
}

TEST(DatabaseValue, TextsAndTypesOfEveryAlternative) {
    struct Case {
        Value value;
        int type;
        std::string text;
        std::string literal;
    };
    // The two texts differ on purpose. 2.0 prints as "2" but needs the literal "2.0" to stay a
    // real in SQL, and 1234567.0 prints with six digits while its literal keeps them all.
    // Apostrophes are doubled, and the text NULL comes out as the bare keyword. The largest
    // unsigned number does not fit a signed 64-bit integer and has no column type.
    const Case cases[] = {
        {Value(42), 0, "42", "42"},
        {Value(std::int64_t{1} << 40), 0, "1099511627776", "1099511627776"},
        {Value(-7), 0, "-7", "-7"},
        {Value(2.0), 2, "2", "2.0"},
        {Value(0.5), 2, "0.5", "0.5"},
        {Value(1234567.0), 2, "1.23457e+06", "1234567.0"},
        {Value(0.1), 2, "0.1", "0.1"},
        {Value("NULL"), 1, "NULL", "NULL"},
        {Value("abc"), 1, "abc", "'abc'"},
        {Value("it's"), 1, "it's", "'it''s'"},
        {Value::Unsigned(18446744073709551615ull), -1, "18446744073709551615", "18446744073709551615"},
    };
    for (const Case& c : cases) {
        // Names the failing case in the output, since all cases share the lines below.
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(c.value.IsSet());
        EXPECT_EQ(c.value.GetColumnType(), c.type);
        EXPECT_EQ(c.value.ToString(), c.text);
        EXPECT_EQ(c.value.ToSQLLiteral(), c.literal);
    }
}

TEST(DatabaseValue, RealLiteralsReadBackToTheSameDouble) {
    for (const double d : {1.0 / 3.0, 123456789.123456789, 1e-300, -2.5e17, 6.02214076e23}) {
        const std::string literal = Value(d).ToSQLLiteral();
        // None of the inputs is 0, so a literal that cannot be parsed leaves 0 here and fails the
        // comparison. With six digits 1.0 / 3.0 would come back as 0.333333, another double.
        double back = 0;
        std::from_chars(literal.data(), literal.data() + literal.size(), back);
        EXPECT_EQ(back, d) << literal;
    }
    EXPECT_EQ(Value(std::numeric_limits<double>::infinity()).ToSQLLiteral(), "9e999");
    EXPECT_EQ(Value(std::numeric_limits<double>::quiet_NaN()).ToSQLLiteral(), "NULL");
}

// Unsigned numbers and flags have no implicit form: they would lose their SQL type.
static_assert(!std::is_constructible_v<Value, unsigned>);
// Value::Unsigned, used in the table of cases above, is the explicit way in for such numbers.
static_assert(!std::is_constructible_v<Value, std::size_t>);
static_assert(!std::is_constructible_v<Value, bool>);
static_assert(std::is_constructible_v<Value, short>);

// The getters do not convert: asking for another alternative than the one held throws, even where
// a conversion would be possible.
TEST(DatabaseValue, WrongAlternativeRaises) {
    EXPECT_THROW(Value(1.5).GetInteger(), std::bad_variant_access);
    EXPECT_THROW(Value(3).GetText(), std::bad_variant_access);
    EXPECT_EQ(Value(3).GetInteger(), 3);
    EXPECT_EQ(Value("x").GetText(), "x");
}

TEST(DatabaseColumn, TypeNames) {
    EXPECT_EQ(GetColumnTypeName(0), "INTEGER");
    EXPECT_EQ(GetColumnTypeName(1), "TEXT");
    EXPECT_EQ(GetColumnTypeName(2), "REAL");
    // The two numbers just outside the valid range 0 to 2. A default column reports -1, so its
    // type has no name to look up.
    for (const int bad : {-1, 3}) {
        try {
            GetColumnTypeName(bad);
            FAIL() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "unordered_map::at: key not found");
        }
    }
}

TEST(DatabaseColumn, FlagsAndEquality) {
    const Column key("Id", kIntegerColumn, Column::kPrimaryKey | Column::kNotNull);
    EXPECT_TRUE(key.IsPrimaryKey());
    EXPECT_FALSE(key.IsNullable());
    // HasFlag takes a bit position, not a mask: the two flags set above fill positions 0 and 1.
    EXPECT_TRUE(key.HasFlag(0));
    EXPECT_TRUE(key.HasFlag(1));
    EXPECT_FALSE(key.HasFlag(2));
    EXPECT_FALSE(key.HasFlag(3));
    try {
        // The set has four bits, at positions 0 to 3, so 4 throws instead of answering false.
        key.HasFlag(4);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "bitset test argument out of range");
    }

    EXPECT_TRUE(Column("Id", kIntegerColumn) == key); // name and type only
    EXPECT_FALSE(Column("Id", kTextColumn) == key);
    EXPECT_FALSE(Column("id", kIntegerColumn) == key);

    const Column null;
    EXPECT_EQ(null.GetName(), "");
    EXPECT_EQ(null.GetType(), -1);
    EXPECT_TRUE(null.IsNullable());
    EXPECT_FALSE(null.GetDefault().IsSet());
}

TEST(DatabaseColumn, ForeignKeyNeedsTheReferencedColumnObject) {
    // referenced points into this table, so the table must live as long as the columns that refer
    // to it.
    const Table target(nullptr, "documents", {{"DocumentId", Column("DocumentId", kTextColumn)}});
    const Column& referenced = target.GetColumn("DocumentId");
    const Column lookalike("DocumentId", kTextColumn); // same name, another object

    // Needs the flag, the table and a column that is the table's own object; each of the next
    // three lines spoils one part, namely the object, the column pointer and the flag.
    EXPECT_TRUE(Column("Doc", kTextColumn, Column::kForeignKey, {}, {&target, &referenced}).HasForeignKey());
    EXPECT_FALSE(Column("Doc", kTextColumn, Column::kForeignKey, {}, {&target, &lookalike}).HasForeignKey());
    EXPECT_FALSE(Column("Doc", kTextColumn, Column::kForeignKey, {}, {&target, nullptr}).HasForeignKey());
    EXPECT_FALSE(Column("Doc", kTextColumn, 0, {}, {&target, &referenced}).HasForeignKey());
}

TEST(DatabaseIdentifiers, OnlyPlainNamesAreAccepted) {
    for (const char* good : {"a", "_", "db_version", "SessionId", "T2", "_x9"})
        EXPECT_TRUE(IsValidIdentifier(good)) << good;
    // The dot is refused too, so a qualified name such as sprints.Note cannot pass as a plain one.
    // The last entry catches a check that overlooks a trailing line break.
    for (const char* bad : {"", "2a", "a b", "a-b", "a;DROP TABLE t", "[a]", "a'", "a\"", "é", "a.b", "a\n"})
        EXPECT_FALSE(IsValidIdentifier(bad)) << bad;

    EXPECT_THROW(Column("x); DROP TABLE t; --", kTextColumn), std::invalid_argument);
    EXPECT_THROW(Table(nullptr, "t t", {}), std::invalid_argument);
    // The map key is checked as well as the column's own name, which is valid here.
    EXPECT_THROW(Table(nullptr, "t", {{"bad key", Column("ok", kTextColumn)}}), std::invalid_argument);
    EXPECT_THROW(Param("1=1 OR x", Value(1)), std::invalid_argument);
    // A name needs no declared column behind it, just the right form.
    EXPECT_NO_THROW(Param("rowid", Value(1)));
}

TEST(DatabaseParam, NamesAndTypes) {
    EXPECT_EQ(Param("a", Value()).GetType(), -1);
    EXPECT_EQ(Param("a", Value(1)).GetType(), 0);
    EXPECT_EQ(Param("a", Value("t")).GetType(), 1);
    EXPECT_EQ(Param("a", Value(1.5)).GetType(), 2);
    EXPECT_EQ(Param("a", Value(1)).GetColumn(), nullptr);

    // Has to outlive param, which keeps its address and not a copy.
    const Column column("Words", kRealColumn);
    const Param param(column, Value(3)); // typed by the column, whatever the value holds
    EXPECT_EQ(param.GetColumn(), &column);
    EXPECT_EQ(param.GetName(), "Words");
    EXPECT_EQ(param.GetType(), 2);
}
