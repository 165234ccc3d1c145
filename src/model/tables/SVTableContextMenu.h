#pragma once

#include "core/services/display/SVContextMenu.h"
#include "model/tables/SVTableMenuEntry.h"

#include <cstdint>
#include <limits>
#include <vector>

class SVDynamicTable;

// The context menu over a table's column headers: it turns a menu description into the items
// the platform menu shows. Commands keep their ids and are named "command"; a sub-menu takes its
// entries from the table's delegate (SVDynamicTableDelegate::GetColumnsOfGroup: a separator
// column stands for a separator, every other column for its toggle); a separator is the disabled
// "-" named "seperator"; a column toggle is checked while the table shows the column and gets a
// command id of its own, counted down from the largest 32-bit integer across the whole menu,
// sub-menus included. The table is borrowed. Main thread only.
class SVTableContextMenu : public SVContextMenu {
public:
    static constexpr std::int32_t kFirstColumnCommand = std::numeric_limits<std::int32_t>::max();
    static constexpr char kCommandName[] = "command";

    SVTableContextMenu() = default;
    explicit SVTableContextMenu(SVDynamicTable* table) : mTable(table) {}

    // The items of the entries, in entry order; none without a table.
    SVContextMenuItem::List BuildItems(const std::vector<SVTableMenuEntry>& entries);

private:
    SVDynamicTable* mTable = nullptr;
    std::int32_t mNextColumnCommand = kFirstColumnCommand;
};
