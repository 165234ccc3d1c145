#pragma once

#include <cstdint>

// The change batch of a text object. BeginChange raises the text's change-nesting count;
// EndChange lowers it, and the outermost EndChange recalculates and redraws the text in the
// given redraw mode.
class SVTextInterface {
public:
    virtual ~SVTextInterface() = default;

    virtual int BeginChange(std::uint8_t redrawMode) = 0;
    virtual void EndChange(std::uint8_t redrawMode) = 0;
};
