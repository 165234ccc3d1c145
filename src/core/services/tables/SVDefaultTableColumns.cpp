/*
 * Builds each default layout once, on first use, and hands out a reference to that constant, which
 * callers copy to alter. Entry order and widths count when column lists are compared, so changing
 * either here makes a list stored earlier unequal to the default.
 */
#include "core/services/tables/SVDefaultTableColumns.h"

namespace sv::tables {

const SCTableColumnList& SceneTableAllColumns() {
    static const SCTableColumnList columns = {{"Order", 65, ""},    {"Page", 60, ""},     {"Script", 250, ""},
                                              {"Title", 100, ""},   {"Color", 50, ""},    {"Intro", 60, ""},
                                              {"Location", 100, ""}, {"Time", 61, ""},     {"Scene #", 76, ""},
                                              {"Length", 71, ""}};
    return columns;
}

// "Page" is 48 wide here and 60 in the scenes table, so those two entries compare unequal despite
// the shared name.
const SCTableColumnList& TagsTableDefaultColumns() {
    // The tags table's own widths for "Order" and "Page", the scenes table's for the others.
    static const SCTableColumnList columns = {
        {"Order", 66, ""}, {"Page", 48, ""}, {"Script", 250, ""}, {"Color", 50, ""}, {"Summary", 250, ""}};
    return columns;
}

// Names an entry of TagsTableDefaultColumns, so the two have to be renamed together.
const std::string& TagsTableDefaultSortColumn() {
    static const std::string column = "Order";
    return column;
}

const SCTableColumnList& ScriptNotesTableDefaultColumns() {
    static const SCTableColumnList columns = {{"Order", 65, ""}, {"Page", 0, ""},   {"Title", 250, ""},
                                              {"Note", 250, ""}, {"Color", 63, ""}, {"Type", 90, ""}};
    return columns;
}

} // namespace sv::tables
