#pragma once

#include "core/text/colors/SVColor.h"

// How areas are filled. A transparent brush fills nothing (shapes drawn with it are only framed).
// The pattern number is carried and stored; the platforms fill with the plain colour.
class SVBrush {
public:
    SVBrush(bool transparent, int pattern); // black
    SVBrush(const SVColor& color, int pattern); // opaque

    // The shared transparent brush (black, pattern 0) for drawing frames only.
    static const SVBrush& Transparent();

    const SVColor& GetColor() const { return mColor; }
    void SetColor(const SVColor& color) { mColor = color; }
    bool IsTransparent() const { return mTransparent; }
    void SetTransparent(bool transparent) { mTransparent = transparent; }
    int GetPattern() const { return mPattern; }
    void SetPattern(int pattern) { mPattern = pattern; }

private:
    SVColor mColor;
    bool mTransparent;
    int mPattern;
};
