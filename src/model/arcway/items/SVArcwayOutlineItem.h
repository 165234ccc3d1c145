#pragma once

#include "model/arcway/items/SVArcwaySceneItem.h"

// An outline paragraph of the script shown in the script lane (its script index is the
// paragraph's text offset), in the paragraph's colour; each layout copies the paragraph into the
// list item's "Content" without announcing it.
class SVArcwayOutlineItem : public SVArcwaySceneItem {
public:
    static const SVColor kDefaultColor;

    SVArcwayOutlineItem() : SVArcwaySceneItem(SVItemType::Outline) {}

    SVColor GetDefaultColor() const override { return kDefaultColor; }
    // The colour of the paragraph's run when it has a real one, else the default.
    SVColor GetBackgroundColor() const override;
    void UpdateLayout() override;

private:
    // The paragraph at the script index, when the text still reaches that far.
    bool FindParagraph(SVGenericRange<int>& range) const;
};
