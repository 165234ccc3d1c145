/*
 * Reads and writes the column layout and sort that a script keeps in a table's settings record,
 * found by the table's id. Both writers go through ChangeRecord, and the readers copy fields out,
 * leaving their output arguments alone when there is no record. The two fallback functions build
 * on ReadRecordSort and ask the caller's function only when no record exists.
 */
#include "model/tables/SVDynamicTableDelegatePrefs.h"

#include "model/script/SVScript.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/SVDynamicTableDelegate.h"

namespace sv::tables {

namespace {

// A copy of the table's record, changed and stored back; posts "Doc Modified" when it changed.
template <class Change>
bool ChangeRecord(SVDynamicTable& table, SVScript* script, const Change& change)
{
    const SVTableSettings* found = script ? script->FindTableSettings(table.GetId()) : nullptr;
    if (!found)
        return false;
    // The whole record is stored back, so starting from a copy keeps the fields the change does
    // not touch: saving a sort leaves the columns as they were.
    SVTableSettings record = *found;
    change(record);
    if (script->SetTableSettings(table.GetId(), std::move(record)))
        SVDynamicTableDelegate::PostSettingsModified(table, script);
    // True means that the record exists, even if the change left it equal and nothing was posted.
    return true;
}

} // namespace

bool ReadRecordColumns(SVDynamicTable& table, SVScript* script, SCTableColumnList& columns)
{
    const SVTableSettings* found = script ? script->FindTableSettings(table.GetId()) : nullptr;
    if (!found)
        return false;
    columns = found->mColumns;
    return true;
}

bool WriteRecordColumns(SVDynamicTable& table, SVScript* script, const SCTableColumnList& columns)
{
    return ChangeRecord(table, script, [&](SVTableSettings& record) { record.mColumns = columns; });
}

bool ReadRecordSort(SVDynamicTable& table, SVScript* script, std::string& column, bool& ascending)
{
    const SVTableSettings* found = script ? script->FindTableSettings(table.GetId()) : nullptr;
    if (!found)
        return false;
    column = found->mSortColumn;
    ascending = found->mSortAscending;
    return true;
}

bool WriteRecordSort(SVDynamicTable& table, SVScript* script, const std::string& column, bool ascending)
{
    return ChangeRecord(table, script, [&](SVTableSettings& record) {
        record.mSortColumn = column;
        record.mSortAscending = ascending;
    });
}

std::string RecordSortColumnOr(SVDynamicTable& table, SVScript* script,
                               const std::function<std::string(const SVScript&)>& kept)
{
    if (!script)
        return {};
    std::string column;
    bool ascending = true;
    // An existing record wins even when its sort column is empty; kept is asked only when there is
    // no record.
    return ReadRecordSort(table, script, column, ascending) ? column : kept(*script);
}

bool RecordSortAscendingOr(SVDynamicTable& table, SVScript* script, const std::function<bool(const SVScript&)>& kept)
{
    if (!script)
        return true;
    std::string column;
    bool ascending = true;
    return ReadRecordSort(table, script, column, ascending) ? ascending : kept(*script);
}

} // namespace sv::tables
