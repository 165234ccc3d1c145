#pragma once

#include "core/geometry/SVGenericRect.h"

#include <optional>
#include <vector>

// Where a document window's requested frame may go, over the usable areas of the screens (all
// rectangles in one co-ordinate system: the core's, as the window objects keep frames). Pure
// functions, so that made-up screens can stand in for the real ones.
namespace sv::ui {

// The screen for a frame: the one it overlaps most; when it overlaps none, the nearest by the
// gaps between their edges (the smaller sum of the squared horizontal and vertical gaps, then the
// smaller larger gap, then the first in the list); the main screen when the list is empty.
SVGenericRect<int> ChooseScreenForFrame(const SVGenericRect<int>& frame,
                                        const std::vector<SVGenericRect<int>>& screens,
                                        const SVGenericRect<int>& mainScreen);

// The frame cut to its screen: the inner one when one holds the other, else their overlap. A
// frame that straddles screens keeps only its part on the one it overlaps most. None when the
// result has no width or no height (a frame off every screen): the window then stays where it is.
std::optional<SVGenericRect<int>> ClampFrameToScreens(const SVGenericRect<int>& frame,
                                                      const std::vector<SVGenericRect<int>>& screens,
                                                      const SVGenericRect<int>& mainScreen);

} // namespace sv::ui
