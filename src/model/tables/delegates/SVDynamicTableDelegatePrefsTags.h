#pragma once

#include "model/tables/SVDynamicTableDelegatePrefs.h"

// The tags table's sort, kept in the table's settings record and in the script's tags-table
// settings.
class SVDynamicTableDelegatePrefsTags : public SVDynamicTableDelegateXMLPrefs {
public:
    void SaveSort(SVDynamicTable& table, SVScript* script, const std::string& column, bool ascending) override;
    std::string GetStoredSortColumn(SVDynamicTable& table, SVScript* script) override;
    bool GetStoredSortAscending(SVDynamicTable& table, SVScript* script) override;
};
