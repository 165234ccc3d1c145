#pragma once

#include "core/graphics/SVGraphics.h"

// Draws without antialiasing for the life of the object and then puts back the setting it found
// (also when the drawing throws).
class SVAntialiasOff {
public:
    explicit SVAntialiasOff(SVGraphics& graphics) : mGraphics(graphics), mWas(graphics.GetAntialias())
    {
        mGraphics.SetAntialias(false);
    }
    ~SVAntialiasOff() { mGraphics.SetAntialias(mWas); }
    SVAntialiasOff(const SVAntialiasOff&) = delete;
    SVAntialiasOff& operator=(const SVAntialiasOff&) = delete;

private:
    SVGraphics& mGraphics;
    bool mWas;
};
