#pragma once

#include "core/geometry/SVGenericRect.h"

class SVGraphics;
class SVItem;

// Draws the texts of an item's labels (a beat's title, goal and body) at the frames its layout
// gives them, scaled from the item's rectangle to the rectangle drawn: what the item's editor
// shows, for items the view does not show through an editor of their own. Labels that are hidden,
// have no frame or have no text draw nothing; a multi-line label shows its text's characters. At
// deviceScale device pixels per unit, text that would be less than SCItemLabelsMinimumPixels high
// is not drawn (nobody reads it, and it costs as much as readable text).
constexpr double SCItemLabelsMinimumPixels = 4.0;
void SCDrawItemLabels(SVItem& item, SVGraphics& graphics, const SVGenericRect<int>& rect, double deviceScale = 1.0);
