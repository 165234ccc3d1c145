#pragma once

#include "core/graphics/SVGraphics.h"

// Draws without antialiasing for the life of the object, and with it again afterwards (also when
// the drawing throws). Boards draw with antialiasing on.
class SVAntialiasOff {
public:
    explicit SVAntialiasOff(SVGraphics& graphics) : mGraphics(graphics) { mGraphics.SetAntialias(false); }
    ~SVAntialiasOff() { mGraphics.SetAntialias(true); }
    SVAntialiasOff(const SVAntialiasOff&) = delete;
    SVAntialiasOff& operator=(const SVAntialiasOff&) = delete;

private:
    SVGraphics& mGraphics;
};
