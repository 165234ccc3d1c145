#pragma once

#include <cstdint>
#include <string>

// One entry of a table's header-menu description: a command, a sub-menu whose entries the
// table's delegate lists under the id, a separator, or (any other kind) a column the writer shows
// or hides, titled with the column's identifier.
struct SVTableMenuEntry {
    static constexpr std::int32_t kColumn = 0;
    static constexpr std::int32_t kCommand = 1;
    static constexpr std::int32_t kSubMenu = 2;
    static constexpr std::int32_t kSeparator = 3;

    std::string title;
    std::int32_t kind = kColumn;
    // The command of a command, the delegate's id of a sub-menu's entries; 0 otherwise.
    std::int32_t id = 0;
};
