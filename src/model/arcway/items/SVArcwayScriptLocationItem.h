#pragma once

#include "model/arcway/items/SVOutlineEditorItem.h"

// The caret's marker on the Arcway: a thin vertical line at the page position of the selection
// start. It cannot be hit, framed, selected or dragged.
class SVArcwayScriptLocationItem : public SVOutlineEditorItem {
public:
    static const SVColor kLineColor;

    SVArcwayScriptLocationItem();

    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
    void DrawBorder(SVGraphics&, const SVGenericRect<int>&) override {}
    int GetBorderWidth() const override { return 0; }
    bool ContainsPoint(const SVGenericPoint<int>&) const override { return false; }
    bool IsSelectable() const override { return false; }
    bool IsEditable() const override { return false; }
    bool CanResize() const override { return false; }
    bool CanMove() const override { return false; }
};
