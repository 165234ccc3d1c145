#include "ui/navigator/SCNavigatorPlacement.h"

#include "model/navigator/SVFloatingPalette.h"

#include <algorithm>

namespace sv::navigator {

SVGenericRect<int> FirstPlacement(const SVGenericRect<int>& frame, const SVGenericRect<int>& visible, int documentWidth)
{
    const int screenWidth = visible.width;
    const int width = std::max(frame.width, screenWidth - documentWidth);
    // The navigator starts where the screen's own visible area starts, never before it: a wide
    // navigator beside a narrow document stays on the screen.
    const SVGenericRect<int> placed(visible.x + std::max(0, screenWidth - width), visible.y, width, visible.height);
    return KeepOnScreen(placed, visible);
}

} // namespace sv::navigator
