/*
 * Small helpers for hit testing, context menu items and resource strings, none of which keeps any
 * state.
 */
#include "model/panes/SVScenePaneMenus.h"

#include "core/strings/SVStringLookup.h"

namespace sv::scenepane {

bool RectContains(const SVGenericRect<int>& rect, const SVGenericPoint<int>& point)
{
    // With x 10 and width 5, the points 10 to 14 are inside and 15 is not, so adjoining cells
    // never both claim a point. A zero width or height contains nothing.
    return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.width && point.y < rect.y + rect.height;
}

SVContextMenuItem::Ptr MenuEntry(const std::string& title, int commandID, bool enabled, bool checked)
{
    return std::make_shared<SVContextMenuItem>(title, commandID, enabled, checked, "command", std::string());
}

SVContextMenuItem::Ptr MenuSeparator(const std::string& name)
{
    return std::make_shared<SVContextMenuItem>(std::string(SVContextMenuItem::kSeparatorTitle), 0, true, false, name,
                                               std::string());
}

std::string ScrivoraText(int index)
{
    return GetStringResourceText(index);
}

} // namespace sv::scenepane
