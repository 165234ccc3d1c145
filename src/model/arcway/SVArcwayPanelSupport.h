#pragma once

#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/arcway/SVArcwayLaneInfo.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"

#include <algorithm>
#include <string>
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

// The lane menu's title of a lane command (the undo step of the command is named after it, its
// ellipsis left out); empty for any other id.
inline std::string LaneCommandTitle(int command)
{
    switch (command) {
    case 52000: return "Outdent";
    case 52010: return "Indent";
    case 52020: return "Move Lane Up";
    case 52030: return "Move Lane Down";
    case 52040: return "Remove Lane";
    case 52100: return "Add Lane";
    case 52200: return "Change Element";
    case 52300: return "Format...";
    case 52400: return "Rename";
    default: return std::string();
    }
}

// The undo step's name of a lane edit that comes from no menu command: a lane dragged, or lanes
// reordered by the strip.
inline constexpr char kMoveLaneStep[] = "Move Lane";

} // namespace sv::arcwaypanel
