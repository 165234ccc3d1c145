#pragma once

#include "core/geometry/SVGenericRect.h"

#include <functional>

class SVGalleyText;
class SVMouseEvent;

namespace _internal {

// value -> round(value / f), f being the text's engine scale in thousandths / 1000 (halves away
// from zero); a text without a positive scale descales by 1.
std::function<int(int)> GetDescaler(const SVGalleyText& text);

// The rectangle a picture resize answers for a mouse event: the picture at the rectangle (in
// unscaled units, origin kept) follows the descaled mouse location, keeping its ratio, between
// its minimum and maximum size at the offset. In a paragraph with line spacing set, a drag past
// the maximum answers the start rectangle. A rectangle without a positive width and height
// always answers itself.
std::function<SVGenericRect<int>(const SVMouseEvent&)> GetBoundsCalculator(SVGalleyText& text,
                                                                           const SVGenericRect<int>& rect,
                                                                           int offset);

} // namespace _internal
