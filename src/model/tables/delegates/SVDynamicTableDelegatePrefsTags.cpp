/*
 * Keeps the tags table's sort in two places: saving writes the column and direction to the
 * script's settings and to the table's record, and reading goes through helpers that get the
 * table, the script and a getter for the script's own setting.
 */
#include "model/tables/delegates/SVDynamicTableDelegatePrefsTags.h"

#include "model/script/SVScript.h"

void SVDynamicTableDelegatePrefsTags::SaveSort(SVDynamicTable& table, SVScript* script, const std::string& column,
                                               bool ascending)
{
    // Without a script neither place is written.
    if (!script)
        return;
    script->SetTagsTableSortColumn(column);
    script->SetTagsTableSortAscending(ascending);
    sv::tables::WriteRecordSort(table, script, column, ascending);
}

std::string SVDynamicTableDelegatePrefsTags::GetStoredSortColumn(SVDynamicTable& table, SVScript* script)
{
    return sv::tables::RecordSortColumnOr(table, script,
                                          [](const SVScript& kept) { return kept.GetTagsTableSortColumn(); });
}

bool SVDynamicTableDelegatePrefsTags::GetStoredSortAscending(SVDynamicTable& table, SVScript* script)
{
    return sv::tables::RecordSortAscendingOr(table, script,
                                             [](const SVScript& kept) { return kept.IsTagsTableSortAscending(); });
}
