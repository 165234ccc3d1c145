#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/text/colors/SVColor.h"
#include "galley/records/gal_engine.h"

// Conversions between the program's colours and rectangles and the engine's records.

// The engine colour of a program colour: each channel clamped to 0..65535, the fourth value 0
// (the engine ignores it). The reserved no-colour and invalid values are no engine colours and
// must not be passed.
color_value ColorToGalleyColor(const SVColor& color);
// The program colour of an engine colour: its three channels, opacity 1.
SVColor GalleyColorToColor(const color_value& color);

// An engine rectangle (top, left, bottom, right) as {left, top, right - left, bottom - top}; values
// the int range cannot hold are clamped to it.
SVGenericRect<int> GalleyRectToRect(const rectangle& rect);
// The inverse: {x, y, width, height} as top y, left x, bottom y + height, right x + width.
rectangle RectToGalleyRect(const SVGenericRect<int>& rect);
