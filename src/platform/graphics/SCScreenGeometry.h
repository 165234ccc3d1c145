#pragma once

#include "core/geometry/SVGenericRect.h"

#include <QRect>
#include <QRectF>

#include <vector>

class QScreen;

// Screen rectangles as the core keeps them: global co-ordinates with the origin at the bottom
// left of the primary screen and y growing upward (window frames in files and preferences use
// them). Qt's are top-left with y growing downward. FlipScreenRect is the one conversion between
// the two; it is its own inverse.
namespace sv::platform {

// The rectangle mirrored about the horizontal middle of the primary screen, whose full height
// is given: y' = height − (y + h).
QRectF FlipScreenRect(const QRectF& rect, double primaryScreenHeight);
// The full height of the primary screen (0 when there is none).
double PrimaryScreenHeight();
// The screen's available geometry (without panels), flipped and truncated.
SVGenericRect<int> UsableScreenRect(const QScreen& screen);
// Every value truncated.
SVGenericRect<int> TruncatedRect(const QRectF& rect);
// The smallest rectangle that encloses {0, 0, 10, 10} and every frame; 22 less high below the
// menu bar.
SVGenericRect<int> DesktopBounds(const std::vector<SVGenericRect<int>>& frames, bool belowMenuBar);

} // namespace sv::platform
