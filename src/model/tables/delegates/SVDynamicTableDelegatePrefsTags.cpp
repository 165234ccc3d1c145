#include "model/tables/delegates/SVDynamicTableDelegatePrefsTags.h"

#include "model/script/SVScript.h"

void SVDynamicTableDelegatePrefsTags::SaveSort(SVDynamicTable& table, SVScript* script, const std::string& column,
                                               bool ascending)
{
    if (!script)
        return;
    script->SetTagsTableSortColumn(column);
    script->SetTagsTableSortAscending(ascending);
    sv::tables::WriteRecordSort(table, script, column, ascending);
}

std::string SVDynamicTableDelegatePrefsTags::GetStoredSortColumn(SVDynamicTable& table, SVScript* script)
{
    if (!script)
        return {};
    std::string column;
    bool ascending = true;
    if (sv::tables::ReadRecordSort(table, script, column, ascending))
        return column;
    return script->GetTagsTableSortColumn();
}

bool SVDynamicTableDelegatePrefsTags::GetStoredSortAscending(SVDynamicTable& table, SVScript* script)
{
    if (!script)
        return true;
    std::string column;
    bool ascending = true;
    if (sv::tables::ReadRecordSort(table, script, column, ascending))
        return ascending;
    return script->IsTagsTableSortAscending();
}
