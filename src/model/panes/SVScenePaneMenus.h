#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/services/display/SVContextMenuItem.h"

#include <string>

namespace sv::scenepane {
// Left and top edges inside, right and bottom outside.
bool RectContains(const SVGenericRect<int>& rect, const SVGenericPoint<int>& point);
// An entry of a pane's context menu, of the command string "command".
SVContextMenuItem::Ptr MenuEntry(const std::string& title, int commandID, bool enabled, bool checked = false);
// A separator line, enabled, of the command string given.
SVContextMenuItem::Ptr MenuSeparator(const std::string& name);
// The text of the numbered string resource.
std::string ScrivoraText(int index);
} // namespace sv::scenepane
