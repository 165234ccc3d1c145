#pragma once

#include "core/geometry/SVGenericRect.h"

#include <QRect>
#include <QRectF>

#include <string>
#include <vector>

class QScreen;

// Screen rectangles as the core keeps them: global co-ordinates with the origin at the bottom
// left of the primary screen and y growing upward (window frames in files and preferences use
// them). Qt's are top-left with y growing downward. FlipScreenRect is the one conversion between
// the two; it is its own inverse. Everything else here works in the core's co-ordinates.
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
// The full frames of screens (Qt's), flipped about the primary screen and truncated.
std::vector<SVGenericRect<int>> CoreScreenFrames(const std::vector<QRect>& qtFrames, double primaryScreenHeight);
// The application's screens in Qt's order (the graphics factory's), as CoreScreenFrames.
std::vector<SVGenericRect<int>> CurrentCoreScreenFrames();

// The stored form of a window frame (the core's co-ordinates): its x, its y turned about the
// desktop bounds D of the screens (D.y + D.height − y − height), its width and height, then the
// frame of the first screen that holds its origin (screen 0 when none does), each followed by a
// blank. The screens are in the core's co-ordinates.
std::string WindowFrameText(const SVGenericRect<int>& frame, const std::vector<SVGenericRect<int>>& screens);
// The frame of a stored form: the first four integers a, b, c, d (missing ones read 0) give
// {a, D.y + D.height − d − b, c, d}.
SVGenericRect<int> WindowFrameFromText(const std::string& text, const std::vector<SVGenericRect<int>>& screens);

} // namespace sv::platform
