#pragma once

#include "core/geometry/SVGenericRect.h"

class SVFontSpec;
class SVGalleyText;
class SVGraphics;

// How many UTF-16 units of the text's plain string SVGraphics::TruncateText keeps at the frame's
// width in the format, measured on an offscreen context of the frame's size (on the graphics
// given when no such context can be made, as for an empty frame). The whole length when the text
// fits.
int GetFitCount(SVGalleyText& text, SVGraphics& graphics, const SVGenericRect<int>& frame, const SVFontSpec& spec);
