#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/geometry/SVGenericRect.h"

class SVGraphics;

// A picture decoded by the platform (see SVBitmapFactory). It does not change once made, so one
// bitmap may be drawn on the main thread while other threads hold it.
class SVBitmap {
public:
    SVBitmap() = default;
    virtual ~SVBitmap();
    SVBitmap(const SVBitmap&) = delete;
    SVBitmap& operator=(const SVBitmap&) = delete;

    // The size in pixels; never zero.
    virtual SVGenericDimension<int> GetSize() const = 0;

    // Draws the bitmap scaled into the rectangle (logical units, under the graphics' scale).
    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) const;
};
