#pragma once

#include "model/arcway/items/SVOutlineEditorItem.h"

#include <string>

class SVSPText;

// The card of one scene of the script (the scene at the card's script index): its heading with the
// page-goal and page-number texts at the right, and the scene's first action line below. Each
// layout copies the scene's heading paragraph into the list item's "Content" and its colour into
// "Color", without announcing either.
class SVSceneOutlineItem : public SVOutlineEditorItem {
public:
    // The height of one text line of the card: the 12-pt point size and 10 of spacing.
    static constexpr int kLineHeight = 12 + 10;
    static constexpr int kMinHeight = 2 * kLineHeight + 30;
    static const SVColor kSelectedBorder;
    static const SVColor kPageTextColor;

    explicit SVSceneOutlineItem(SVItemType type = SVItemType::SceneOutline);

    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
    int GetBorderWidth() const override { return 1; }
    SVColor GetBorderColor() const override;
    // At least kMinHeight high; the layout is made again.
    const SVGenericRect<int>& SetRect(const SVGenericRect<int>& rect) override;
    void UpdateLayout() override;

    // The text of the scene's first action paragraph (upper-cased when its element's font is all
    // capitals); empty without one.
    std::string GetActionText() const;

protected:
    // Replaces the list item's "Content" with a copy of that range of the text.
    void CopyIntoContent(const SVSPText& text, const SVGenericRange<int>& range);
};
