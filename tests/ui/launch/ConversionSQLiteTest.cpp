// The conversion's library reaches SQLite through calls that load it when first made
// (src/ui/app/SCConversionSQLite.cpp). This executable links the same calls (tests/CMakeLists.txt),
// so that its launches' databases go through them too; here every call is made once on a file.
#include "support/scoped/SVTempFolder.h"

#include <sqlite3.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ConversionSQLiteTest, EveryCallReachesSQLiteThroughItsForward)
{
    // With RTLD_NOLOAD dlopen gives a handle only if the library is already in the process, so
    // this line never loads SQLite itself.
    void* const library = ::dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    // The address this executable calls must differ from the library's own symbol; if they were
    // equal, the calls would go straight to SQLite and the forwards would stay untested.
    EXPECT_NE(reinterpret_cast<void*>(&sqlite3_open), ::dlsym(library, "sqlite3_open"));

    SVTempFolder folder;
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(folder.File("forwarded.db").c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_busy_timeout(database, 100), SQLITE_OK);
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(database, "CREATE TABLE t (a TEXT, b INTEGER, c REAL, d TEXT)", nullptr, nullptr, &error),
              SQLITE_OK);
    // The failing statement fills error with memory that SQLite allocated, so it must be given
    // back through sqlite3_free.
    EXPECT_EQ(sqlite3_exec(database, "NOT SQL", nullptr, nullptr, &error), SQLITE_ERROR);
    ASSERT_NE(error, nullptr);
    EXPECT_NE(std::string(error).find("syntax error"), std::string::npos);
    sqlite3_free(error);
    // The connection keeps its own message, which stays readable after the copy above was freed.
    EXPECT_NE(std::string(sqlite3_errmsg(database)).find("syntax error"), std::string::npos);
    EXPECT_EQ(std::string(sqlite3_errstr(SQLITE_BUSY)), "database is locked");

    sqlite3_stmt* insert = nullptr;
    const char* sql = "INSERT INTO t VALUES (?, ?, ?, ?)";
    ASSERT_EQ(sqlite3_prepare_v2(database, sql, -1, &insert, nullptr), SQLITE_OK);
    EXPECT_EQ(std::string(sqlite3_sql(insert)), sql);
    EXPECT_EQ(sqlite3_db_handle(insert), database);
    // SQLITE_TRANSIENT makes SQLite copy the text during the call.
    EXPECT_EQ(sqlite3_bind_text(insert, 1, "é\tx", -1, SQLITE_TRANSIENT), SQLITE_OK);
    // Needs more than 32 bits, so a forward that narrowed the argument would be noticed when the
    // row is read back.
    EXPECT_EQ(sqlite3_bind_int64(insert, 2, 1LL << 40), SQLITE_OK);
    EXPECT_EQ(sqlite3_bind_double(insert, 3, 2.5), SQLITE_OK);
    EXPECT_EQ(sqlite3_bind_null(insert, 4), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    EXPECT_EQ(sqlite3_last_insert_rowid(database), 1);
    // A reset keeps the bound values. Clearing them as well makes the second row all NULL, which
    // the select below checks.
    EXPECT_EQ(sqlite3_reset(insert), SQLITE_OK);
    EXPECT_EQ(sqlite3_clear_bindings(insert), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    EXPECT_EQ(sqlite3_finalize(insert), SQLITE_OK);
    // Counts the two inserted rows; creating the table adds nothing.
    EXPECT_EQ(sqlite3_total_changes64(database), 2);
    EXPECT_EQ(sqlite3_get_autocommit(database), 1);

    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(database, "SELECT a, b, c, d FROM t ORDER BY rowid", -1, &select, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_column_count(select), 4);
    EXPECT_EQ(std::string(sqlite3_column_name(select, 2)), "c");
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_type(select, 0), SQLITE_TEXT);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 0))), "é\tx");
    // Bytes, not characters: "é" takes two in UTF-8, the tab and "x" one each, and the terminator
    // is not counted.
    EXPECT_EQ(sqlite3_column_bytes(select, 0), 4);
    EXPECT_EQ(sqlite3_column_int64(select, 1), 1LL << 40);
    EXPECT_EQ(sqlite3_column_double(select, 2), 2.5);
    EXPECT_EQ(sqlite3_column_type(select, 3), SQLITE_NULL);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_type(select, 0), SQLITE_NULL);
    EXPECT_EQ(sqlite3_step(select), SQLITE_DONE);
    // Both statements are finalized before the close, as sqlite3_close_v2 would otherwise put off
    // the real closing until the last one is gone.
    EXPECT_EQ(sqlite3_finalize(select), SQLITE_OK);
    EXPECT_EQ(sqlite3_close_v2(database), SQLITE_OK);
}

} // namespace
