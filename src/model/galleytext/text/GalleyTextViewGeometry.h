#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "galley/records/gal_engine.h"

#include <cstdint>

class SVGalleyText;

// The two coordinate spaces of a text on screen and the draw mode of its engine calls.
//
// Page (document) coordinates are those the engine lays text out in; view coordinates are those
// of the port the text is drawn into: view = scale x (page - scroll position), the document's
// scale record applied as the engine applies it when it draws. Callers hold the text's lock.
namespace GalleyTextView {

rectangle PageToView(memory_ref doc, const rectangle& page);
rectangle ViewToPage(memory_ref doc, const rectangle& view);
co_ordinate ViewPointToPage(memory_ref doc, const SVGenericPoint<int>& view);
// A length of the view in page units (the inverse of the document's scale).
int64_t ViewLengthToPage(memory_ref doc, int64_t length);

// The page-coordinate rectangle of the text shown in the visible area.
rectangle VisiblePageRect(memory_ref doc);

// Draw mode 1 (the engine chooses) while the text may draw, else 0.
int16_t DrawMode(const SVGalleyText& text);

int ClampToInt(int64_t value);

// The part two rectangles share (the inner one when one holds the other); a width or height of
// zero or less when they do not meet.
SVGenericRect<int> IntersectRects(const SVGenericRect<int>& a, const SVGenericRect<int>& b);

} // namespace GalleyTextView
