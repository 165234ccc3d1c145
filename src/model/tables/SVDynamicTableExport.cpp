/*
 * Picks the rows an export writes and hands them to the delegate's exporter.
 */
#include "model/tables/SVDynamicTable.h"

#include "model/tables/SVDynamicTableDelegate.h"

#include <memory>

SVDynamicTableRows SVDynamicTable::BuildExportRows()
{
    SyncScript();
    // Other kinds export a copy of the rows the table already holds.
    if (!mDelegate || (mKind != "Sc" && mKind != "Tags"))
        return mRows;
    SVDynamicTableRows rows;
    if (!mScript)
        return rows;
    const int count = mDelegate->GetRowCount(mScript);
    for (int index = 0; index < count; ++index)
        rows.Add(mDelegate->GetRow(index, mScript, *this, true));
    // Add dropped the rows without cells and repeated keys but kept index order, so the sort comes
    // last.
    mDelegate->SortRows(rows, GetSortColumn());
    return rows;
}

SVDynamicTableExportResult SVDynamicTable::Export(const std::string& title)
{
    // The locked pointer keeps the exporter alive until Export returns.
    const std::shared_ptr<SVDynamicTableExporter> exporter =
        mDelegate ? mDelegate->GetExporter().lock() : nullptr;
    if (!exporter)
        return {false, SVDynamicTableExporter::kNoExportHandler};
    return exporter->Export(*this, BuildExportRows(), title);
}
