#pragma once

#include "model/arcway/items/SVOutlineEditorItem.h"

// A beat on the Arcway: a flat rounded bar in its lane that carries the beat's title, moved only
// along the lane and resized only at its two ends (its extent stands for a page range). It keeps
// the drag step that last touched it ("DragTickCount").
class SVArcwayBeatItem : public SVOutlineEditorItem {
public:
    static constexpr int kCornerRadius = 5;

    SVArcwayBeatItem();

    int GetDragTickCount() const;
    void SetDragTickCount(int tick);

    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
    void DrawBorder(SVGraphics&, const SVGenericRect<int>&) override {}
    SVRegion& GetRegion() override;
    int GetMaxBorderWidth() const override { return 1; }
    int GetBorderWidth() const override { return 1; }
    SVColor GetBorderColor() const override;
    bool CanResize() const override { return true; }
    // The size of the same beat on the script's Plotwall when it shows it (zero when it does
    // not); 240 by 89 without a board or script.
    SVGenericRect<int> GetPreferredRect() const override;
    bool HasItemEditor() const override { return false; }
    const std::vector<int>& GetResizeHandles() const override;
    // The rectangle one unit narrower.
    SVGenericRect<int> GetDrawRect(const SVGenericRect<int>& rect) const { return {rect.x, rect.y, rect.width - 1, rect.height}; }

private:
    SVRegion mRegion;
};
