#pragma once

#include "core/geometry/SVGenericRect.h"

namespace sv::navigator {

// Where the navigator first stands when no frame of it is stored: at the right edge of the
// visible screen area, as high as that area, and at least as wide as the room the front
// document's window (documentWidth wide) leaves beside it; then kept on the area. The frame and
// the area are in one co-ordinate system.
SVGenericRect<int> FirstPlacement(const SVGenericRect<int>& frame, const SVGenericRect<int>& visible, int documentWidth);

} // namespace sv::navigator
