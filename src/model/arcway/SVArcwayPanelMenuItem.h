#pragma once

#include "core/services/display/SVContextMenuItem.h"

#include <cstdint>
#include <memory>
#include <string>

// One entry of a lane menu of the Arcway's strip. The command id is the command's own base
// (52100 Add Lane, 52200 Change Element, 52300 Format..., 52400 Rename ...); the element an entry
// is about is kept beside it, in the entry, as its style id, so that no style id can be read as
// another command. The user data is the entry's image name ("d" indent, "e" outdent, "f" up, "g"
// down, empty for none), the symbol the platform shows beside the title.
class SVArcwayPanelMenuItem : public SVContextMenuItem {
public:
    using SVContextMenuItem::SVContextMenuItem;

    // A command entry (kind "command", "popup" or empty) about the element with the style id.
    static std::shared_ptr<SVArcwayPanelMenuItem> Make(SVAttributedString title, std::int32_t command, bool enabled,
                                                       std::string kind, int styleID, std::string imageName = {});
    static std::shared_ptr<SVArcwayPanelMenuItem> Make(const std::string& title, std::int32_t command, bool enabled,
                                                       std::string kind, int styleID, std::string imageName = {});

    // The style id of a lane-menu entry; 0 for any other entry (and for one about no element).
    static int StyleIDOf(const SVContextMenuItem& item);
    // The image name of any entry (its user data).
    static std::string ImageNameOf(const SVContextMenuItem& item) { return item.GetUserData(); }

    int GetStyleID() const { return mStyleID; }

private:
    int mStyleID = 0;
};
