#pragma once

#include "core/db/Column.h"
#include "core/db/Param.h"
#include "core/db/Value.h"
#include "core/kernel/SVVisitorStatus.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class SVDatabaseMgr;

namespace sv::db {

using ColumnMap = std::unordered_map<std::string, Column>;
// A result row: result column name to the typed cell.
using RowMap = std::unordered_map<std::string, Param>;
// Receives each result row; kVisitorStop ends the query.
using RowVisitor = std::function<SVVisitorStatus(const RowMap&)>;

// The description of one table (its name and columns) and the object through which rows are
// inserted, updated and read. The manager's registry holds copies; parameters made from the
// registered copy's columns stay valid for the manager's life.
class Table {
public:
    // The table name and every column name must be valid identifiers (std::invalid_argument).
    Table(SVDatabaseMgr* manager, std::string name, ColumnMap columns);
    virtual ~Table() = default;
    Table(const Table&) = default;
    Table& operator=(const Table&) = default;

    SVDatabaseMgr* GetManager() const { return mManager; }
    const std::string& GetName() const { return mName; }
    const ColumnMap& GetColumns() const { return mColumns; }
    // The column of that name, or the shared null column (type -1) when the table has none.
    const Column& GetColumn(const std::string& name) const;

    // The row id of the new row, or -1 when it could not be prepared, bound or stored.
    std::int64_t Insert(const std::vector<Param>& params);
    // Without WHERE parameters every row is updated.
    bool Update(const std::vector<Param>& set, const std::vector<Param>& where);
    bool UpdateByRowId(std::int64_t rowId, const std::vector<Param>& set);
    // By the first primary-key column; false when there is none or the key has another type.
    bool UpdateByPrimaryKey(const Value& key, const std::vector<Param>& set);

    void SelectAll(const RowVisitor& visitor);
    void Select(const std::vector<Param>& where, const RowVisitor& visitor);
    void Select(const std::vector<Param>& where, const std::vector<Column>& orderBy, const RowVisitor& visitor);

    // "table.column" when the table has the column, else empty.
    std::string GetQualifiedColumnName(const std::string& column) const;

private:
    SVDatabaseMgr* mManager;
    std::string mName;
    ColumnMap mColumns;
};

} // namespace sv::db
