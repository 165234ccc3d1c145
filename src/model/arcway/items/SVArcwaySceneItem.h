#pragma once

#include "model/arcway/items/SVSceneOutlineItem.h"

#include <string>
#include <vector>

// A card of the script lane: a scene (or the text before the first scene), in the scene's colour,
// tinted where a labelled page mark of the ruler falls on it, with the list item's "Content" (the
// scene heading that the layout copies in) as its text. Read-only: never edited in place, dragged
// or resized. The proxy and outline cards are drawn the same way.
class SVArcwaySceneItem : public SVSceneOutlineItem {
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
    void DrawBorder(SVGraphics& graphics, const SVGenericRect<int>& rect) override
    {
        SVOutlineEditorItem::DrawBorder(graphics, rect);
    }
    int GetBorderWidth() const override { return 1; }
    SVGenericRect<int> GetContentRect(const SVGenericRect<int>& rect) const override;
    // Stored as given, the layout made again.
    const SVGenericRect<int>& SetRect(const SVGenericRect<int>& rect) override;
    // The plain text of the list item's "Content" without its paragraph marks; empty while the
    // list item has no "SceneIndex" of 0 or more.
    std::string GetCardText() const;
    // 240 wide; the three margins, one line and a block of three lines high.
    SVGenericRect<int> GetPreferredRect() const override;
    // The first Action paragraph of the text before the first scene (of the whole text when there
    // is no scene), with its paragraph mark; the walk ends at the first Scene Heading. Empty when
    // there is none or the card has no script.
    SVGenericRange<int> GetLeadingActionRange() const;
    bool IsEditable() const override { return false; }
    bool CanResize() const override { return false; }
    bool CanMove() const override { return false; }

private:
    std::vector<double> mMarkPositions;
    double mMarkWidth = 0.0;
};
