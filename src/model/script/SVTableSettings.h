#pragma once

#include "core/kernel/SVUUID.h"
#include "core/services/tables/SCTableColumnInfo.h"

#include <cstdint>
#include <string>

// The stored state of one panel of the navigator's dynamic tables, kept by the script and saved
// with the document: the panel's identity, its table key ("NavDynScenes", "NavDynTags", ...),
// sort column and direction, label, filter, whether the panel's tab is selected, the auxiliary
// pane the tab shows under its table (0 none; carried and compared, not stored in the document)
// and its column list.
struct SVTableSettings {
    SVUUID mID{SVUUID::Nil()};
    std::string mTableKey;
    std::string mSortColumn;
    bool mSortAscending = true;
    std::string mLabel;
    std::string mFilter;
    bool mSelected = false;
    std::uint8_t mAuxView = 0;
    SCTableColumnList mColumns;

    // Every field, the columns entry by entry.
    bool operator==(const SVTableSettings& other) const = default;
};
