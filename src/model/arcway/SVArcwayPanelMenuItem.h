#pragma once

#include "core/services/display/SVContextMenuItem.h"

#include <cstdint>
#include <memory>
#include <string>

// One entry of a lane menu of the Arcway's strip. The command id is the command's own base
// (52100 Add Lane, 52200 Change Element, 52300 Format..., 52400 Rename ...); the element an entry
// is about travels beside it as its style id, so that no style id can be read as another
// command. The style id is also the entry's user data (its decimal text), which a chosen entry
// hands back through SVContextMenu::Track; an entry about no element has empty user data. The
// image name ("d" indent, "e" outdent, "f" up, "g" down, empty for none) names the symbol the
// platform shows beside the title.
class SVArcwayPanelMenuItem : public SVContextMenuItem {
public:
    using SVContextMenuItem::SVContextMenuItem;

    // A command entry (kind "command", "popup" or empty) about the element with the style id.
    static std::shared_ptr<SVArcwayPanelMenuItem> Make(SVAttributedString title, std::int32_t command, bool enabled,
                                                       std::string kind, int styleID, std::string imageName = {});
    static std::shared_ptr<SVArcwayPanelMenuItem> Make(const std::string& title, std::int32_t command, bool enabled,
                                                       std::string kind, int styleID, std::string imageName = {});

    // The style id of any entry, from its user data: 0 when it carries none.
    static int StyleIDOf(const SVContextMenuItem& item);
    // The image name of a lane-menu entry; empty for any other entry.
    static std::string ImageNameOf(const SVContextMenuItem& item);

    int GetStyleID() const { return StyleIDOf(*this); }
    const std::string& GetImageName() const { return mImageName; }

private:
    std::string mImageName;
};
