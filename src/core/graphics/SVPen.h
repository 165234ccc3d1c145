#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/text/colors/SVColor.h"

// How lines and frames are stroked. Only the width is drawn, unscaled by the graphics scale; the
// height is carried for platforms that draw elliptical pens (callers set it equal to the width).
class SVPen {
public:
    enum Style { kSolid = 0, kDashed = 1 }; // any other value draws solid

    SVPen(int width, int height, const SVColor& color, int style);
    SVPen(const SVGenericPoint<int>& size, const SVColor& color, int style);
    SVPen(const SVColor& color, int style); // 1 by 1

    // The width as x, the height as y.
    SVGenericPoint<int> GetSize() const { return SVGenericPoint<int>(mWidth, mHeight); }
    void SetSize(const SVGenericPoint<int>& size);
    const SVColor& GetColor() const { return mColor; }
    void SetColor(const SVColor& color) { mColor = color; }
    int GetStyle() const { return mStyle; }
    void SetStyle(int style) { mStyle = style; }

private:
    int mWidth;
    int mHeight;
    SVColor mColor;
    int mStyle;
};
