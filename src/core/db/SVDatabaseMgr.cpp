/*
 * Holds one SQLite connection and routes schema changes, transactions and queries through it. Open
 * sets the connection and Close clears it; the other methods answer with a neutral value while it
 * is null, so Open must come first. Text without parameters runs through ExecuteText, which logs
 * errors, while text with parameters becomes a Statement that is prepared, bound from position 1
 * and then stepped. Table descriptions are kept apart from the connection: AddTable registers them
 * and writes the missing ones to the file, and they outlast a Close.
 */
#include "core/db/SVDatabaseMgr.h"

#include "core/db/SVDatabaseLog.h"
#include "core/db/SVSQLite.h"
#include "core/kernel/SVScopeGuard.h"

#include <sqlite3.h>

#include <algorithm>

using sv::db::Column;
using sv::db::ColumnMap;
using sv::db::Param;
using sv::db::RowMap;
using sv::db::Statement;
using sv::db::Table;
using sv::db::Value;

namespace {

// sqlite3_exec stops with SQLITE_ABORT when its callback answers nonzero, so 0 lets the text run
// to its end.
int IgnoreRow(void*, int, char**, char**) { return 0; }

// Runs SQL text without parameters; an error is logged with SQLite's message.
bool ExecuteText(sqlite3* database, const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(database, sql, IgnoreRow, nullptr, &error);
    if (rc == SQLITE_OK) {
        sqlite3_free(error);
        return true;
    }
    // The message is copied before it is freed. It can be null, and then the general text for the
    // result code stands in.
    std::string detail = error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    detail += " (";
    detail += sql;
    detail += ')';
    sv::db::LogError("Statement failed", detail);
    return false;
}

} // namespace

// Closes directly, since a virtual call from this destructor would not reach a derived class's
// Close.
SVDatabaseMgr::~SVDatabaseMgr() {
    if (mDatabase)
        sqlite3_close_v2(mDatabase);
}

bool SVDatabaseMgr::Close() {
    if (!mDatabase)
        return false;
    if (sqlite3_close_v2(mDatabase) == SQLITE_BUSY)
        return false;
    // Cleared so that the next Open makes a new connection; until then FindTable answers null even
    // for registered names.
    mDatabase = nullptr;
    return true;
}

void SVDatabaseMgr::Reset() {}

sqlite3* SVDatabaseMgr::Open() {
    if (mDatabase)
        return mDatabase;
    const std::string path = GetPath();
    if (path.empty())
        return nullptr;

    sqlite3* database = nullptr;
    const int rc = sqlite3_open(path.c_str(), &database);
    if (rc != SQLITE_OK) {
        // SQLite hands out a handle even when it fails; it holds the error and must be released.
        sv::db::LogError("Cannot open database " + path, database ? sqlite3_errmsg(database) : sqlite3_errstr(rc));
        sqlite3_close_v2(database);
        return nullptr;
    }
    // Set before the schema is read below, so that this first read also waits for another
    // connection's lock.
    sqlite3_busy_timeout(database, kBusyTimeoutMs);

    // The file is read lazily: reading its schema tells a database from a file of other bytes.
    char* error = nullptr;
    if (sqlite3_exec(database, "SELECT count(*) FROM sqlite_master;", IgnoreRow, nullptr, &error) != SQLITE_OK) {
        sv::db::LogError("Cannot open database " + path, error ? error : sqlite3_errmsg(database));
        sqlite3_free(error);
        sqlite3_close_v2(database);
        return nullptr;
    }
    // Stored only once the schema could be read. After a failure the member is still null, and the
    // next call tries again from the start.
    mDatabase = database;
    return mDatabase;
}

SVDirectory SVDatabaseMgr::GetDirectory() const { return SVDirectory::GetDataDirectory(); }

std::string SVDatabaseMgr::GetPath() const { return {}; }

// The text may hold several statements separated by semicolons. They run in order up to the first
// that fails, and outside a transaction the earlier ones stay in effect.
bool SVDatabaseMgr::Execute(const std::string& sql) {
    if (!mDatabase)
        return false;
    return ExecuteText(mDatabase, sql.c_str());
}

bool SVDatabaseMgr::RunTransactionStatement(const char* sql) { return ExecuteText(mDatabase, sql); }

bool SVDatabaseMgr::ExecuteTransaction(std::function<bool()>&& function) {
    if (!mDatabase)
        return false;
    // The write lock is taken as the transaction begins, waiting out another connection's (up to
    // the busy timeout). A transaction begun without it that reads before it writes fails at once
    // when another connection writes meanwhile: SQLite cannot let it wait without a deadlock.
    // Inside a transaction already, a second BEGIN fails; running the function then would let its
    // commit end the caller's transaction early.
    if (!RunTransactionStatement("BEGIN IMMEDIATE TRANSACTION;"))
        return false;

    // Rolls back on every way out but a successful commit. Some failures (a full disk, an I/O
    // error) make SQLite roll back by itself; then nothing is left to roll back.
    SVScopeGuard rollback([this] {
        // The connection is null if the function closed it. Autocommit is off only while a
        // transaction is open, so once SQLite has rolled back by itself, or this has already run,
        // no second ROLLBACK is sent to fail and be logged.
        if (mDatabase && !sqlite3_get_autocommit(mDatabase))
            RunTransactionStatement("ROLLBACK TRANSACTION;");
    });

    if (!function()) {
        rollback.Run();
        return false;
    }
    // END is SQLite's other word for COMMIT. A commit can fail and leave the transaction open, for
    // example on a deferred foreign key violation, so it must be rolled back before another can
    // begin.
    if (!RunTransactionStatement("END TRANSACTION;")) {
        rollback.Run();
        return false;
    }
    // Must follow the successful commit: dismissed any earlier, the guard would leave a failed
    // commit's transaction open.
    rollback.Dismiss();
    return true;
}

Statement SVDatabaseMgr::Prepare(const std::string& text) {
    if (!mDatabase)
        return {};
    return Statement::Prepare(mDatabase, text);
}

Statement SVDatabaseMgr::Prepare(const std::ostringstream& text) { return Prepare(text.str()); }

// Each stage that fails gives an empty statement, so the Query methods need no checks of their own
// and read a neutral value from it. A caller that must tell a failure from a missing row has to
// use this method and look at the statement.
Statement SVDatabaseMgr::QueryStatement(const std::string& sql, const std::vector<Param>& params) {
    if (!mDatabase)
        return {};
    Statement statement = Statement::Prepare(mDatabase, sql);
    if (statement.IsEmpty())
        return {};
    if (!params.empty() && !statement.BindAll(params, 1))
        return {};
    if (!statement.Execute())
        return {};
    return statement;
}

std::int64_t SVDatabaseMgr::QueryInt(const std::string& sql, const std::vector<Param>& params) {
    // The statement is held in a local because the value is read from the row it stands on.
    const Statement statement = QueryStatement(sql, params);
    return statement.ReadInteger(0);
}

float SVDatabaseMgr::QueryFloat(const std::string& sql, const std::vector<Param>& params) {
    const Statement statement = QueryStatement(sql, params);
    // Narrowing to float keeps about seven significant digits: a stored 16777217 comes back as
    // 16777216.
    return static_cast<float>(statement.ReadReal(0));
}

std::string SVDatabaseMgr::QueryString(const std::string& sql, const std::vector<Param>& params) {
    const Statement statement = QueryStatement(sql, params);
    return statement.ReadText(0);
}

std::int64_t SVDatabaseMgr::GetColumnInt(const Statement& statement, int column) {
    return statement.ReadInteger(column);
}

double SVDatabaseMgr::GetColumnDouble(const Statement& statement, int column) { return statement.ReadReal(column); }

std::string SVDatabaseMgr::GetColumnText(const Statement& statement, int column) {
    return statement.ReadText(column);
}

// SQLite keeps this number per connection, not per table, so read it before another insert
// replaces it. It is 0 when the connection has not inserted anything yet.
std::int64_t SVDatabaseMgr::GetLastInsertRowId() const {
    return mDatabase ? static_cast<std::int64_t>(sqlite3_last_insert_rowid(mDatabase)) : -1;
}

void SVDatabaseMgr::Select(const std::ostringstream& start, const std::vector<Param>& where,
                           const std::vector<Column>& orderBy, const ColumnMap& columns,
                           const sv::db::RowVisitor& visitor) {
    std::string text = start.str();
    if (!where.empty()) {
        text += " WHERE ";
        // Numbering starts at 1, as does BindAll below; the two must agree. Conditions on a and b
        // give " WHERE a = ?1 AND b = ?2".
        text += SVSQLite::PrepareWhereAllClause(where, 1);
    }
    if (!orderBy.empty()) {
        text += " ORDER BY ";
        // Only names are written, with no direction, so SQLite sorts ascending; the first column
        // leads and later ones break ties.
        text += SVSQLite::JoinParams(orderBy, ", ", [](const Column& column) { return column.GetName(); });
    }
    Statement statement = Prepare(text);
    if (statement.IsEmpty())
        return;
    if (!where.empty() && !statement.BindAll(where, 1))
        return;

    // Result columns keep their names from row to row: find their typing columns once.
    struct ResultColumn {
        std::string name;
        const Column* column;
    };
    std::vector<ResultColumn> resultColumns;
    const int count = statement.GetColumnCount();
    resultColumns.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string name = statement.GetColumnName(i);
        // The lookup must come before the name is moved into its entry. The entry points into the
        // caller's map, and so do the cells built from it, so a row that a visitor keeps is usable
        // only as long as that map lives.
        const auto found = columns.find(name);
        resultColumns.push_back({std::move(name), found == columns.end() ? nullptr : &found->second});
    }

    // An error while stepping ends the loop just as the last row does; the rows delivered before
    // it stand.
    while (statement.Step() == Statement::StepResult::kRow) {
        RowMap row;
        row.reserve(resultColumns.size());
        for (int i = 0; i < count; ++i) {
            const ResultColumn& result = resultColumns[static_cast<std::size_t>(i)];
            if (!result.column)
                continue;
            // The described column type chooses how the cell is read, not the type SQLite stored
            // in that row.
            switch (result.column->GetType()) {
            case sv::db::kIntegerColumn:
                row.emplace(result.name, Param(*result.column, Value(statement.ReadInteger(i))));
                break;
            case sv::db::kTextColumn:
                if (!statement.IsNull(i))
                    row.emplace(result.name, Param(*result.column, Value(statement.ReadText(i))));
                break;
            case sv::db::kRealColumn:
                row.emplace(result.name, Param(*result.column, Value(statement.ReadReal(i))));
                break;
            // A column with another type code gets no cell, so visitors must be ready for a
            // missing name.
            default:
                break;
            }
        }
        // The visitor runs while the statement is still on this row. Stopping here spares SQLite
        // from producing the rest.
        if (visitor(row) == kVisitorStop)
            break;
    }
}

void SVDatabaseMgr::Select(const std::ostringstream& start, const std::vector<Param>& where, const ColumnMap& columns,
                           const sv::db::RowVisitor& visitor) {
    Select(start, where, {}, columns, visitor);
}

bool SVDatabaseMgr::DoesTableExist(const std::string& table) {
    if (!mDatabase)
        return false;
    std::string text;
    text += SVSQLite::kSelect;
    text += " name ";
    text += SVSQLite::kFrom;
    text += " sqlite_master ";
    text += SVSQLite::kWhere;
    // Leaves out indexes and views, which sqlite_master lists as well. The name comparison is
    // case-sensitive.
    text += " type='table' ";
    text += SVSQLite::kAnd;
    text += " name=?1";
    Statement statement = Prepare(text);
    if (statement.IsEmpty())
        return false;
    // SQLITE_STATIC makes SQLite use the string in place without copying it. That holds here
    // because the statement ends with this call, before the caller's string can go away.
    if (sqlite3_bind_text(statement.GetHandle(), 1, table.c_str(), -1, SQLITE_STATIC) != SQLITE_OK)
        return false;
    return statement.Step() == Statement::StepResult::kRow;
}

bool SVDatabaseMgr::DoesColumnExist(const std::string& table, const std::string& column) {
    if (!mDatabase || !sv::db::IsValidIdentifier(table))
        return false;
    std::string text;
    text += SVSQLite::kPragma;
    text += " table_info(";
    text += table;
    text += ");";
    Statement statement = Prepare(text);
    if (statement.IsEmpty())
        return false;
    // Each row describes one column, with its name at index 1. A table that does not exist gives
    // no rows, hence false.
    while (statement.Step() == Statement::StepResult::kRow) {
        if (statement.IsNull(1))
            return false;
        if (statement.ReadText(1) == column)
            return true;
    }
    return false;
}

bool SVDatabaseMgr::AddTable(const Table& table) {
    if (!mDatabase)
        return false;
    // A table stays registered when the database is closed; the file opened again may be a new
    // one (deleted or replaced meanwhile), which gets the table all the same.
    const auto entry = mTables.emplace(table.GetName(), table).first;
    // An existing table is not compared with the description; differing columns are a matter for
    // AddColumn and DropColumn.
    if (DoesTableExist(table.GetName()))
        return false;
    // Uses the registered description. For a name registered before, that is the earlier one,
    // since emplace leaves an existing entry alone.
    return CreateTable(entry->second.GetName(), entry->second.GetColumns());
}

Table* SVDatabaseMgr::FindTable(const std::string& name) {
    if (!mDatabase)
        return nullptr;
    const auto found = mTables.find(name);
    // An unordered_map does not move its elements when it grows, so the pointer stays good across
    // later AddTable calls.
    return found == mTables.end() ? nullptr : &found->second;
}

const Table* SVDatabaseMgr::FindTable(const std::string& name) const {
    if (!mDatabase)
        return nullptr;
    const auto found = mTables.find(name);
    return found == mTables.end() ? nullptr : &found->second;
}

namespace {

// " NOT NULL" and " DEFAULT literal" as a column definition and ADD COLUMN write them.
void AppendConstraints(std::string& text, const Column& column) {
    if (column.HasFlag(Column::kNotNullBit)) {
        text += ' ';
        text += SVSQLite::kNotNull;
    }
    // A default whose text is empty counts as none, and no DEFAULT clause is written.
    if (!column.GetDefault().ToString().empty()) {
        text += ' ';
        text += SVSQLite::kDefault;
        text += ' ';
        text += column.GetDefault().ToSQLLiteral();
    }
}

} // namespace

// Names are checked while the text is being built and the text runs last, so an invalid name
// throws before the file is touched.
bool SVDatabaseMgr::CreateTable(const std::string& name, ColumnMap columns) {
    sv::db::CheckIdentifier(name, "table");
    if (!mDatabase)
        return false;

    // Definitions in name order, so that the same description always writes the same text.
    std::vector<const Column*> ordered;
    ordered.reserve(columns.size());
    for (const auto& entry : columns)
        ordered.push_back(&entry.second);
    std::sort(ordered.begin(), ordered.end(),
              [](const Column* a, const Column* b) { return a->GetName() < b->GetName(); });

    std::string text;
    text += SVSQLite::kCreateTable;
    text += ' ';
    text += name;
    text += '(';
    // SQLite accepts table constraints only after all column definitions, so these are gathered in
    // the loop and written behind it.
    std::vector<std::string> foreignKeys;
    std::vector<std::string> uniqueNames;
    bool first = true;
    for (const Column* column : ordered) {
        sv::db::CheckIdentifier(column->GetName(), "column");
        if (!first)
            text += ", ";
        first = false;
        text += "\n[";
        text += column->GetName();
        text += "] ";
        text += sv::db::GetColumnTypeName(column->GetType());
        AppendConstraints(text, *column);
        // Written with the column itself, so a description may flag one primary key at most;
        // SQLite refuses a second.
        if (column->IsPrimaryKey())
            text += " PRIMARY KEY";
        if (column->HasForeignKey()) {
            const sv::db::ColumnRef& reference = column->GetReference();
            foreignKeys.push_back("FOREIGN KEY(" + column->GetName() + ") REFERENCES " +
                                  reference.table->GetName() + "(" + reference.column->GetName() + ")");
        }
        if (column->HasFlag(Column::kUniqueBit))
            uniqueNames.push_back(column->GetName());
    }
    for (const std::string& clause : foreignKeys) {
        text += ",\n";
        text += clause;
    }
    // The flagged columns share one constraint, so their combination must be unique, not each
    // value. With a and b flagged the clause is UNIQUE(a, b), and the rows (1, 2) and (1, 3) can
    // both be stored.
    if (!uniqueNames.empty()) {
        text += ",\nUNIQUE(";
        for (std::size_t i = 0; i < uniqueNames.size(); ++i) {
            if (i)
                text += ", ";
            text += uniqueNames[i];
        }
        text += ')';
    }
    text += "\n);";
    return Execute(text);
}

bool SVDatabaseMgr::AddColumn(const std::string& table, const Column& column) {
    sv::db::CheckIdentifier(table, "table");
    sv::db::CheckIdentifier(column.GetName(), "column");
    if (!mDatabase || !DoesTableExist(table))
        return false;
    std::string text;
    text += SVSQLite::kAlterTable;
    text += SVSQLite::kSpace;
    text += table;
    text += SVSQLite::kSpace;
    text += SVSQLite::kAddColumn;
    // The bracket begins a new token, so no space is needed after ADD COLUMN.
    text += '[';
    text += column.GetName();
    text += ']';
    text += SVSQLite::kSpace;
    text += sv::db::GetColumnTypeName(column.GetType());
    // SQLite refuses to add a NOT NULL column without a default other than NULL, because existing
    // rows would have no value for it.
    AppendConstraints(text, column);
    // Only the file changes; the description registered under this table name stays as it was.
    return Execute(text);
}

// SQLite refuses to drop a column that is a primary key, unique or indexed; that is logged and
// gives false.
bool SVDatabaseMgr::DropColumn(const std::string& table, const std::string& column) {
    sv::db::CheckIdentifier(table, "table");
    sv::db::CheckIdentifier(column, "column");
    if (!mDatabase || !DoesTableExist(table))
        return false;
    std::string text;
    text += SVSQLite::kAlterTable;
    text += SVSQLite::kSpace;
    text += table;
    text += SVSQLite::kSpace;
    text += SVSQLite::kDropColumn;
    text += SVSQLite::kSpace;
    text += column;
    text += SVSQLite::kSpace;
    return Execute(text);
}
