#pragma once

#include "core/services/tables/SCTableColumnInfo.h"

#include <functional>
#include <string>

class SVDynamicTable;
class SVScript;

// Where a table delegate keeps its table's sort: the settings object it owns. The document-kept
// form (SVDynamicTableDelegateXMLPrefs) is re-applied when another document becomes active and
// marks the document modified when the settings change.
class SVDynamicTableDelegatePrefs {
public:
    SVDynamicTableDelegatePrefs() = default;
    virtual ~SVDynamicTableDelegatePrefs() = default;
    SVDynamicTableDelegatePrefs(const SVDynamicTableDelegatePrefs&) = delete;
    SVDynamicTableDelegatePrefs& operator=(const SVDynamicTableDelegatePrefs&) = delete;

    virtual bool AppliesPerDocument() const = 0;
    virtual bool MarksDocumentModified() const = 0;
    virtual void SaveSort(SVDynamicTable& table, SVScript* script, const std::string& column, bool ascending) = 0;
    // The stored sort column; empty when none is stored.
    virtual std::string GetStoredSortColumn(SVDynamicTable& table, SVScript* script) = 0;
    // The stored direction; ascending when none is stored.
    virtual bool GetStoredSortAscending(SVDynamicTable& table, SVScript* script) = 0;
};

// The settings kept in the document: in the table's settings record (found by the table's
// identity) and under the kind's own key of the script. Each kind says where.
class SVDynamicTableDelegateXMLPrefs : public SVDynamicTableDelegatePrefs {
public:
    bool AppliesPerDocument() const override { return true; }
    bool MarksDocumentModified() const override { return true; }
};

// The column layout and sort kept in a table's settings record of the script (found by the
// table's identity): the helpers the document-kept settings share. Each answers whether the
// record exists; a change stored back posts "Doc Modified" (SVDynamicTableDelegate::
// PostSettingsModified) when the record changed.
namespace sv::tables {

// The record's column list; false, the list untouched, without a script or a record.
bool ReadRecordColumns(SVDynamicTable& table, SVScript* script, SCTableColumnList& columns);
bool WriteRecordColumns(SVDynamicTable& table, SVScript* script, const SCTableColumnList& columns);
// The record's sort column and direction.
bool ReadRecordSort(SVDynamicTable& table, SVScript* script, std::string& column, bool& ascending);
bool WriteRecordSort(SVDynamicTable& table, SVScript* script, const std::string& column, bool ascending);
// The record's sort column (direction), else the one the script keeps elsewhere; empty (true)
// without a script.
std::string RecordSortColumnOr(SVDynamicTable& table, SVScript* script,
                               const std::function<std::string(const SVScript&)>& kept);
bool RecordSortAscendingOr(SVDynamicTable& table, SVScript* script, const std::function<bool(const SVScript&)>& kept);

} // namespace sv::tables
