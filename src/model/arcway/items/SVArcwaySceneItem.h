#pragma once

#include "model/arcway/items/SVOutlineEditorItem.h"

#include <string>
#include <vector>

// A card of the script lane: a scene (or the text before the first scene), in the scene's colour,
// tinted where a labelled page mark of the ruler falls on it. Read-only: never edited in place,
// dragged or resized. The proxy and outline cards are drawn the same way.
class SVArcwaySceneItem : public SVOutlineEditorItem {
public:
    static const SVColor kTint;

    explicit SVArcwaySceneItem(SVItemType type = SVItemType::Scene);

    void SetMarkPositions(std::vector<double> positions) { mMarkPositions = std::move(positions); }
    const std::vector<double>& GetMarkPositions() const { return mMarkPositions; }
    void SetMarkWidth(double width) { mMarkWidth = width; }
    double GetMarkWidth() const { return mMarkWidth; }
    // Whether a mark of positive width falls on the content (its edges included).
    bool IsMarked(const SVGenericRect<int>& content) const;

    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
    int GetBorderWidth() const override { return 1; }
    SVGenericRect<int> GetContentRect(const SVGenericRect<int>& rect) const override;
    // Stored as given, the layout made again.
    const SVGenericRect<int>& SetRect(const SVGenericRect<int>& rect) override;
    // The scene's heading, or the outline paragraph's text; empty without a script or for an
    // index the script no longer has.
    std::string GetCardText() const;
    bool IsEditable() const override { return false; }
    bool CanResize() const override { return false; }
    bool CanMove() const override { return false; }

private:
    std::vector<double> mMarkPositions;
    double mMarkWidth = 0.0;
};
