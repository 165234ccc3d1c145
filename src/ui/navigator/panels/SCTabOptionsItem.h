#pragma once

#include "core/services/tables/SVTableTypes.h"

#include <string>

// One row of the tab options: a column of the table's column tree, or (isGroup) a group of them.
// The row lives in its tree node's platform data, so that a changed tree handed over later keeps
// the rows of the nodes it still has.
struct SCTabOptionsItem {
    // False for a required column: its check box is disabled and stays checked.
    bool optional = false;
    // The check box: the column is shown.
    bool value = false;
    // A user-defined column that may be renamed or deleted (for a group: its rows are in edit).
    bool isEditable = false;
    std::string name;
    // The node the row shows; not owned.
    SVTableTypes::ColumnGroup* column = nullptr;
    bool isGroup = false;
    // A group whose user-defined columns are being added, renamed or deleted.
    bool inEditState = false;
};
