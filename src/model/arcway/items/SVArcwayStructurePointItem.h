#pragma once

#include "model/arcway/items/SVOutlineEditorItem.h"

// A structure point on the Arcway: a pin standing above the lanes at its page goal, a square
// head in the point's colour on a thin stem.
class SVArcwayStructurePointItem : public SVOutlineEditorItem {
public:
    SVArcwayStructurePointItem();

    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
    void DrawBorder(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
    // The head {1, 1, w - 2, w - 2} and the stem {w / 2 - 1, w, 2, h - w + 2} in the item's own
    // coordinates; empty while the item has no size. Kept until the rectangle changes.
    SVRegion& GetRegion() override;
    SVGenericRect<int> GetBoundaryRect() const { return {0, 0, GetRect().width, GetRect().width}; }
    SVGenericRect<int> GetHitRect() const { return {GetRect().x, GetRect().y, GetRect().width, GetRect().width}; }
    bool ContainsPoint(const SVGenericPoint<int>& point) const override;
    int GetBorderWidth() const override { return IsSelected() ? 2 : 1; }
    SVColor GetBorderColor() const override;
    bool CanResize() const override { return false; }
    // The size of the card that shows the same point on the script's Plotwall, when there is
    // one; else 240 wide, the three margins, one line and a block of three lines high.
    SVGenericRect<int> GetPreferredRect() const override;
    const SVGenericRect<int>& SetRect(const SVGenericRect<int>& rect) override;
    bool IsEditable() const override { return true; }

private:
    SVRegion mRegion;
    bool mRegionMade = false;
};
