/*
 * Hands a bitmap's drawing over to the graphics it is given.
 */
#include "core/graphics/SVBitmap.h"

#include "core/graphics/SVGraphics.h"

SVBitmap::~SVBitmap() = default;

void SVBitmap::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) const { graphics.DrawBitmap(*this, rect); }
