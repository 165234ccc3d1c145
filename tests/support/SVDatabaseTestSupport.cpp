/*
 * Gives tests direct SQL access to a database file through a connection of their own. The
 * constructor opens it and the destructor closes it; Query does the reading, and the other lookups
 * are built on it. SQL errors are reported as test failures rather than thrown.
 */
#include "support/SVDatabaseTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

SVRawDatabase::SVRawDatabase(const std::string& path) {
    // SQLite usually hands out a handle even when opening fails. It carries the message, so it is
    // read first and then closed, and the null keeps the destructor from closing it again.
    if (sqlite3_open(path.c_str(), &mDatabase) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(mDatabase);
        sqlite3_close(mDatabase);
        mDatabase = nullptr;
    }
}

SVRawDatabase::~SVRawDatabase() {
    if (mDatabase)
        sqlite3_close_v2(mDatabase);
}

bool SVRawDatabase::Execute(const std::string& sql, bool failureAllowed) {
    char* error = nullptr;
    const int rc = sqlite3_exec(mDatabase, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK && !failureAllowed)
        ADD_FAILURE() << sql << ": " << (error ? error : "error");
    // The message is allocated by SQLite and must be freed by it; freeing null does nothing.
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

std::vector<std::vector<std::string>> SVRawDatabase::Query(const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in the text is compiled, as the tail is not asked for.
    if (sqlite3_prepare_v2(mDatabase, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(mDatabase);
        sqlite3_finalize(statement);
        return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const unsigned char* text = sqlite3_column_text(statement, i);
            // The text belongs to SQLite and lasts only until the next step, so it is copied. A
            // null pointer stands for SQL NULL.
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    return rows;
}

std::string SVRawDatabase::QueryText(const std::string& sql) {
    const auto rows = Query(sql);
    return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
}

std::string SVRawDatabase::TableSQL(const std::string& table) {
    return QueryText("SELECT sql FROM sqlite_master WHERE type='table' AND name='" + table + "'");
}

std::vector<std::string> SVRawDatabase::ColumnNames(const std::string& table) {
    std::vector<std::string> names;
    // Column 1 of table_info is the name. An unknown table gives no rows and so an empty list.
    for (const auto& row : Query("PRAGMA table_info(" + table + ")"))
        names.push_back(row.at(1));
    return names;
}
