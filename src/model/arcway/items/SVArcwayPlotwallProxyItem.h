#pragma once

#include "model/arcway/items/SVArcwaySceneItem.h"

#include <memory>

class SVListItem;

// A Plotwall beat shown on the Arcway: a block in its principal's colour, framed in the selection
// colour while the proxy itself is selected.
class SVArcwayPlotwallProxyItem : public SVArcwaySceneItem {
public:
    SVArcwayPlotwallProxyItem() : SVArcwaySceneItem(SVItemType::Proxy) {}

    std::shared_ptr<SVListItem> GetPrincipalItem() const;
    SVColor GetBackgroundColor() const override;
    SVColor GetBorderColor() const override;
    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
    void DrawBorder(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
};
