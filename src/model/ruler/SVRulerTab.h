#pragma once

#include "model/ruler/SVRulerObject.h"

#include <cstdint>

class SVColor;

// A tab stop on the ruler: its kind (1 left, 2 centre, 3 right, 4 decimal) and its position in
// inches from the page's left edge; at kOffRuler it is not on the ruler, not drawn and not hit. Its
// 8 x 6 glyph stands on the bottom of the page strip with the stem at the position.
class SVRulerTab : public SVRulerObject {
public:
    static constexpr double kOffRuler = -1.0;
    static constexpr int kGlyphWidth = 8;
    static constexpr int kGlyphHeight = 6;

    SVRulerTab(SVRuler& ruler, std::int32_t kind, double position);

    std::int32_t GetKind() const { return mKind; }
    double GetPosition() const { return mPosition; }
    // Moves the tab, redrawing where it was and where it goes.
    void SetPosition(double position);

    void Draw(SVGraphics& graphics) override;
    // The tab dragger, aimed at this tab.
    SVRulerDragger* GetDragger(const SVMouseEvent& event) override;

    // The glyph of a kind with its stem at x, from top down, in 2 x 2 pixel lines.
    static void DrawGlyph(SVGraphics& graphics, int x, int top, std::int32_t kind, const SVColor& color);

private:
    std::int32_t mKind;
    double mPosition;
};
