#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/text/colors/SVColor.h"

#include <vector>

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
    // A dash pattern of its own for lines and polylines: lengths on and off in logical units
    // (scaled with the drawing) from the phase on, in place of the style's dashes. No lengths, or
    // none above zero, leaves the style's own.
    void SetDashes(std::vector<double> lengths, double phase);
    const std::vector<double>& GetDashes() const { return mDashes; }
    double GetDashPhase() const { return mDashPhase; }
    bool HasDashes() const { return !mDashes.empty(); }

private:
    int mWidth;
    int mHeight;
    SVColor mColor;
    int mStyle;
    std::vector<double> mDashes;
    double mDashPhase = 0;
};
