#pragma once

#include "core/db/Table.h"

#include <string>
#include <vector>

namespace sv::db {

// The rows of two tables joined on one column of each (INNER JOIN). The result is typed by the
// first table's columns, then by those of the second whose names the first does not have.
class Join {
public:
    Join(SVDatabaseMgr* manager, const Table* first, std::string firstColumn, const Table* second,
         std::string secondColumn);

    const ColumnMap& GetColumns() const { return mColumns; }

    void Select(const std::vector<Param>& where, const std::vector<Column>& orderBy, const RowVisitor& visitor);

private:
    SVDatabaseMgr* mManager;
    const Table* mFirst;
    std::string mFirstColumn;
    const Table* mSecond;
    std::string mSecondColumn;
    ColumnMap mColumns;
};

} // namespace sv::db
