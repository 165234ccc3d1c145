#pragma once

#include "model/plotwall/SVSceneBeatItem.h"

// A beat card that shows one outline paragraph of the script ("SceneIndex" is its paragraph
// index) and the paragraph after it, unless that one is a deeper outline paragraph.
class SVOutlineBeatItem : public SVSceneBeatItem {
public:
    SVOutlineBeatItem();
    ~SVOutlineBeatItem() override;

    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
    SVColor GetBackgroundColor() const override;
    SVColor GetDefaultColor() const override { return {54227, 56026, 60138}; }
};
