#pragma once

#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/arcway/SVArcwayLaneInfo.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"

#include <algorithm>
#include <vector>

// What the lane strip's sources share: lane counts and element look-ups by paragraph style.
namespace sv::arcwaypanel {

// The lanes in front of the script lane.
inline int OutlineCount(const std::vector<SVArcwayLaneInfo>& lanes)
{
    return static_cast<int>(
        std::count_if(lanes.begin(), lanes.end(), [](const SVArcwayLaneInfo& lane) { return !lane.isScriptLane; }));
}

// The element with the paragraph style; null for 0 or a style no element has.
inline SVElement* ElementForStyle(const SVElementList& elements, int styleID)
{
    return styleID != 0 ? elements.FindElement(SVStyleSheetID(styleID)) : nullptr;
}

// The element's paragraph style; 0 without a paragraph format.
inline int ParagraphStyleOf(const SVElement& element)
{
    const SVParagraphSpec* spec = element.GetParagraphSpec();
    return spec ? spec->GetStyleSheetID().GetParagraphStyleID() : 0;
}

} // namespace sv::arcwaypanel
