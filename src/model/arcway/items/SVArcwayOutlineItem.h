#pragma once

#include "model/arcway/items/SVArcwaySceneItem.h"

// An outline paragraph of the script shown in the script lane, in the paragraph's colour.
class SVArcwayOutlineItem : public SVArcwaySceneItem {
public:
    static const SVColor kDefaultColor;

    SVArcwayOutlineItem() : SVArcwaySceneItem(SVItemType::Outline) {}

    SVColor GetDefaultColor() const override { return kDefaultColor; }
};
