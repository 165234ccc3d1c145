#pragma once

#include "core/db/SVDatabaseMgr.h"
#include "support/scoped/SVTempFolder.h"

#include <string>
#include <vector>

struct sqlite3;

// A plain second connection to a database file, for setting up files and checking what the
// managers wrote. Failures fail the running test.
class SVRawDatabase {
public:
    explicit SVRawDatabase(const std::string& path);
    ~SVRawDatabase();
    SVRawDatabase(const SVRawDatabase&) = delete;
    SVRawDatabase& operator=(const SVRawDatabase&) = delete;

    // Runs SQL text; false (and a test failure unless allowed) on an error.
    bool Execute(const std::string& sql, bool failureAllowed = false);
    // Every row as texts ("NULL" for NULL).
    std::vector<std::vector<std::string>> Query(const std::string& sql);
    // The first column of the first row, or "" without a row.
    std::string QueryText(const std::string& sql);
    // The stored CREATE text of a table ("" when it does not exist).
    std::string TableSQL(const std::string& table);
    // The column names of a table, in their order.
    std::vector<std::string> ColumnNames(const std::string& table);

private:
    sqlite3* mDatabase = nullptr;
};

// A manager of one file at a path of the test's choosing; Initialize only opens it.
class SVTestDatabaseMgr : public SVDatabaseMgr {
public:
    explicit SVTestDatabaseMgr(std::string path) : mPath(std::move(path)) {}
    bool Initialize() override { return Open() != nullptr; }
    std::string GetPath() const override { return mPath; }
    std::string GetFileName() const override { return "test.db"; }
    int GetSchemaVersion() const override { return 1; }

private:
    std::string mPath;
};
