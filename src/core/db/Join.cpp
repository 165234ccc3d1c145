/*
 * Builds an inner join of two tables and runs it through the database manager. The constructor
 * merges the columns of both tables, and Select passes that merged set along with the statement.
 */
#include "core/db/Join.h"

#include "core/db/SVDatabaseMgr.h"
#include "core/db/SVSQLite.h"

#include <sstream>

namespace sv::db {

Join::Join(SVDatabaseMgr* manager, const Table* first, std::string firstColumn, const Table* second,
           std::string secondColumn)
    : mManager(manager), mFirst(first), mFirstColumn(std::move(firstColumn)), mSecond(second),
      mSecondColumn(std::move(secondColumn)) {
    if (mFirst)
        mColumns = mFirst->GetColumns();
    if (mSecond) {
        // Inserting never replaces an entry, so if both tables have a column "id", the first
        // table's description stays.
        for (const auto& entry : mSecond->GetColumns())
            mColumns.insert(entry);
    }
}

void Join::Select(const std::vector<Param>& where, const std::vector<Column>& orderBy, const RowVisitor& visitor) {
    // With a manager or table missing, the visitor is never called and no error is raised.
    if (!mManager || !mFirst || !mSecond)
        return;
    std::ostringstream start;
    start << SVSQLite::kSelect << SVSQLite::kSpace << "*" << SVSQLite::kSpace << SVSQLite::kFrom << SVSQLite::kSpace
          << mFirst->GetName() << SVSQLite::kSpace << SVSQLite::kInnerJoin << SVSQLite::kSpace << mSecond->GetName()
          << SVSQLite::kSpace << SVSQLite::kOn << SVSQLite::kSpace << mSecond->GetQualifiedColumnName(mSecondColumn)
          << SVSQLite::kSpace << SVSQLite::kEquals << SVSQLite::kSpace << mFirst->GetQualifiedColumnName(mFirstColumn);
    // The stream holds the statement only up to the join condition; filters and order are passed
    // separately.
    mManager->Select(start, where, orderBy, mColumns, visitor);
}

} // namespace sv::db
