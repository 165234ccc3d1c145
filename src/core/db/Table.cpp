/*
 * Builds INSERT, UPDATE and SELECT text for one table and runs it through the manager. The table
 * name becomes part of the SQL while values are bound, so the constructor checks identifiers
 * before any statement is built. Insert and Update prepare, bind and execute in that order, and
 * the positions given to the SVSQLite helpers must match those given to BindAll. All Select
 * overloads end in the manager's Select.
 */
#include "core/db/Table.h"

#include "core/db/SVDatabaseMgr.h"
#include "core/db/SVSQLite.h"
#include "core/db/Statement.h"

#include <sstream>

namespace sv::db {

Table::Table(SVDatabaseMgr* manager, std::string name, ColumnMap columns)
    : mManager(manager), mName(std::move(name)), mColumns(std::move(columns)) {
    CheckIdentifier(mName, "table");
    for (const auto& entry : mColumns)
        CheckIdentifier(entry.first, "column");
}

const Column& Table::GetColumn(const std::string& name) const {
    // Static, because the method returns a reference that has to outlive the call.
    static const Column nullColumn;
    const auto found = mColumns.find(name);
    return found == mColumns.end() ? nullColumn : found->second;
}

std::int64_t Table::Insert(const std::vector<Param>& params) {
    if (!mManager)
        return -1;
    std::string text;
    text += SVSQLite::kInsertInto;
    text += SVSQLite::kSpace;
    text += mName;
    text += SVSQLite::kSpace;
    text += SVSQLite::PrepareInsertParams(params, 1);
    Statement statement = mManager->Prepare(text);
    // The order matters: binding needs a prepared statement, and a row is stored only once all its
    // parameters are bound.
    if (statement.IsEmpty() || !statement.BindAll(params, 1) || !statement.Execute())
        return -1;
    return mManager->GetLastInsertRowId();
}

bool Table::Update(const std::vector<Param>& set, const std::vector<Param>& where) {
    if (!mManager)
        return false;
    std::string text;
    text += SVSQLite::kUpdate;
    text += SVSQLite::kSpace;
    text += mName;
    text += SVSQLite::kSpace;
    text += SVSQLite::kSet;
    text += SVSQLite::kSpace;
    text += SVSQLite::SQLiteifyUpdateParams(set, 1);
    // WHERE positions continue after those of SET: with three set parameters, SET uses 1 to 3 and
    // WHERE starts at 4.
    const int whereFirst = static_cast<int>(set.size()) + 1;
    if (!where.empty()) {
        text += SVSQLite::kSpace;
        text += SVSQLite::kWhere;
        text += SVSQLite::kSpace;
        text += SVSQLite::PrepareWhereAllClause(where, whereFirst);
    }
    Statement statement = mManager->Prepare(text);
    if (statement.IsEmpty() || !statement.BindAll(set, 1) || !statement.BindAll(where, whereFirst))
        return false;
    // True means SQLite ran the statement without an error, even if no row matched.
    return statement.Execute();
}

bool Table::UpdateByRowId(std::int64_t rowId, const std::vector<Param>& set) {
    return Update(set, {Param(std::string(SVSQLite::kRowId), Value(rowId))});
}

bool Table::UpdateByPrimaryKey(const Value& key, const std::vector<Param>& set) {
    for (const auto& [name, column] : mColumns) {
        if (!column.IsPrimaryKey())
            continue;
        // An empty or unsigned key has type -1, so it never matches an INTEGER, TEXT or REAL key
        // column.
        if (column.GetType() != key.GetColumnType())
            return false;
        return Update(set, {Param(column, key)});
    }
    return false;
}

namespace {

// The text stops right after the table name, with no trailing space; the manager receives it
// together with the conditions and the order.
std::ostringstream SelectStart(const std::string& table) {
    std::ostringstream start;
    start << SVSQLite::kSelect << SVSQLite::kSpace << "*" << SVSQLite::kSpace << SVSQLite::kFrom
          << SVSQLite::kSpace << table;
    return start;
}

} // namespace

void Table::SelectAll(const RowVisitor& visitor) { Select({}, {}, visitor); }

void Table::Select(const std::vector<Param>& where, const RowVisitor& visitor) { Select(where, {}, visitor); }

void Table::Select(const std::vector<Param>& where, const std::vector<Column>& orderBy, const RowVisitor& visitor) {
    // Without a manager the visitor is not called and nothing reports it.
    if (mManager)
        mManager->Select(SelectStart(mName), where, orderBy, mColumns, visitor);
}

std::string Table::GetQualifiedColumnName(const std::string& column) const {
    if (mColumns.find(column) == mColumns.end())
        return {};
    std::string text = mName;
    text += SVSQLite::kDot;
    text += column;
    return text;
}

} // namespace sv::db
