#pragma once

#include "core/text/colors/SVColor.h"

// Asks the writer for a colour. It holds one colour (black when made) for callers that keep a
// choice with the picker; picking itself starts from the colour it is given.
class SVColorPicker {
public:
    SVColorPicker() = default;
    SVColorPicker(const SVColorPicker&) = delete;
    SVColorPicker& operator=(const SVColorPicker&) = delete;
    virtual ~SVColorPicker() = default;

    virtual SVColor GetColor() const { return mColor; }
    virtual void SetColor(const SVColor& color) { mColor = color; }
    // Runs the colour dialog from the start colour (the no-colour value when none is given) and
    // answers the confirmed colour, or the invalid colour when the writer cancelled.
    virtual SVColor PickColor(const SVColor* start) = 0;

private:
    SVColor mColor = SVColor::Black();
};
