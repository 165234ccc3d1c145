#pragma once

#include "core/kernel/SVUUID.h"
#include "core/services/tables/SCTableColumnInfo.h"

#include <cstdint>
#include <string>

namespace sv::navigator::v2 {

// One tab of the navigator, field by field the table-settings record the script keeps for it:
// the record's identity, panel type ("NavDynScenes", "NavDynScriptNotes", "NavDynCharacters",
// "NavDynTags"), title, selected flag, auxiliary pane (0 none), columns and the tab's own filter.
struct SVNavigatorPanel {
    SVUUID id{SVUUID::Nil()};
    std::string type;
    std::string title;
    bool selected = false;
    std::uint8_t auxView = 0;
    SCTableColumnList columns;
    std::string filter;

    bool operator==(const SVNavigatorPanel&) const = default;
};

} // namespace sv::navigator::v2
