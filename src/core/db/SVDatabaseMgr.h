#pragma once

#include "core/db/Column.h"
#include "core/db/Param.h"
#include "core/db/Statement.h"
#include "core/db/Table.h"
#include "core/files/SVDirectory.h"

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;

// One SQLite database file: its connection, a registry of table descriptions, schema checks and
// changes, statements, transactions and small queries. A concrete manager names its file and its
// schema version and supplies the start-up step.
//
// Every value reaches SQLite as a bound parameter; only identifiers checked when their tables and
// columns were defined, and literal column defaults, are written into statement text. SQLite
// failures are answered with neutral values (null, false, -1, 0, empty, no rows) and logged.
class SVDatabaseMgr {
public:
    // How long a statement waits for a lock held by another connection to the same file.
    static constexpr int kBusyTimeoutMs = 2000;

    SVDatabaseMgr() = default;
    virtual ~SVDatabaseMgr();
    SVDatabaseMgr(const SVDatabaseMgr&) = delete;
    SVDatabaseMgr& operator=(const SVDatabaseMgr&) = delete;

    // False without a connection. The connection is released even while statements are still
    // unfinalized: SQLite frees it when the last of them is finalized.
    virtual bool Close();
    // Opens the file and brings its schema up to date; true when that succeeded.
    virtual bool Initialize() = 0;
    // No effect here.
    virtual void Reset();
    // The connection, opened on first call from GetPath (created when missing). Null when the path
    // is empty or the file cannot be opened as a database (for example a file that is not one).
    virtual sqlite3* Open();
    // The folder of the file: here the application data folder.
    virtual SVDirectory GetDirectory() const;
    // The full path of the file; empty here, so a manager must supply it.
    virtual std::string GetPath() const;
    virtual std::string GetFileName() const = 0;
    virtual int GetSchemaVersion() const = 0;
    virtual bool DoesTableExist(const std::string& table);
    // Case-sensitive; false for a table name that is not a valid identifier.
    virtual bool DoesColumnExist(const std::string& table, const std::string& column);

    sqlite3* GetDatabase() const { return mDatabase; }

    // Runs SQL text that needs no parameters (schema changes, seed rows). False on an error, which
    // is logged.
    bool Execute(const std::string& sql);
    // Runs the function inside a transaction that holds the file's write lock from its start (a
    // lock held by another connection is waited for, up to kBusyTimeoutMs), so that what the
    // function reads stays true until it commits. It is committed when the function answers true and
    // the commit succeeds; it is rolled back when the function answers false or throws (the
    // exception passes on) and when the commit fails. False without a connection (the function is
    // not run), when the transaction cannot begin (nor then), and unless it was committed.
    bool ExecuteTransaction(std::function<bool()>&& function);

    sv::db::Statement Prepare(const std::string& text);
    sv::db::Statement Prepare(const std::ostringstream& text);

    // The statement standing on the first result row, or reset when there is none (HasRow false);
    // empty when it could not be prepared, bound or run.
    sv::db::Statement QueryStatement(const std::string& sql, const std::vector<sv::db::Param>& params);
    // The first column of the first row; 0 (or empty) when the query failed or gave no row.
    std::int64_t QueryInt(const std::string& sql, const std::vector<sv::db::Param>& params);
    float QueryFloat(const std::string& sql, const std::vector<sv::db::Param>& params);
    std::string QueryString(const std::string& sql, const std::vector<sv::db::Param>& params);

    // A column of the statement's current row (0-based); neutral values when it stands on none.
    static std::int64_t GetColumnInt(const sv::db::Statement& statement, int column);
    static double GetColumnDouble(const sv::db::Statement& statement, int column);
    static std::string GetColumnText(const sv::db::Statement& statement, int column);

    // The row id of the last successful insert; -1 without a connection.
    std::int64_t GetLastInsertRowId() const;

    // Completes the start of a SELECT with " WHERE " and the conditions and " ORDER BY " and the
    // columns, and hands each row to the visitor, typed by the column map: result columns not in
    // the map and NULL texts are left out, NULL numbers read as 0.
    void Select(const std::ostringstream& start, const std::vector<sv::db::Param>& where,
                const std::vector<sv::db::Column>& orderBy, const sv::db::ColumnMap& columns,
                const sv::db::RowVisitor& visitor);
    void Select(const std::ostringstream& start, const std::vector<sv::db::Param>& where,
                const sv::db::ColumnMap& columns, const sv::db::RowVisitor& visitor);

    // Registers a copy of the table and creates it in the file when missing. True only when it was
    // created; a name already registered changes nothing.
    bool AddTable(const sv::db::Table& table);
    // The registered table; null without a connection or for a name never registered.
    sv::db::Table* FindTable(const std::string& name);
    const sv::db::Table* FindTable(const std::string& name) const;

    // Schema changes; false when not run or refused by SQLite. Names that are not valid identifiers
    // raise std::invalid_argument, a column type without an SQL name std::out_of_range.
    bool CreateTable(const std::string& name, sv::db::ColumnMap columns);
    bool AddColumn(const std::string& table, const sv::db::Column& column);
    bool DropColumn(const std::string& table, const std::string& column);

private:
    bool RunTransactionStatement(const char* sql);

    std::unordered_map<std::string, sv::db::Table> mTables;
    sqlite3* mDatabase = nullptr;
};
