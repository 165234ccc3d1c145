/*
 * Converts a paragraph's tab stops to "Tabstop" elements and back, with one table of words serving
 * both directions. Reading first collects the accepted stops in a vector, then sets them on the
 * text's last paragraph.
 */
#include "model/xml/paragraphs/SVXMLTabStopsNode.h"

#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLNumbers.h"

#include <array>
#include <string_view>

namespace {

// The order is part of the mapping: a word's index is the stop's kind less one.
constexpr std::array<std::string_view, 4> kXMLTabStopKinds{"Left", "Center", "Right", "Decimal"};

} // namespace

void SVXMLTabStopsNodeWriter::Write()
{
    for (const SVTabStop& stop : mStops) {
        SVXMLNewNode item(GetXML(), "Tabstop");
        // Positions are held in points, 72 to the inch: 100 points is written as 1.39.
        item.SetAttribute("Position", SVXMLFormatFixed(2, stop.GetPosition() / 72.0));
        const int kind = stop.GetKind();
        item.SetAttribute("Type", kind >= 1 && kind <= 4 ? kXMLTabStopKinds[static_cast<std::size_t>(kind - 1)]
                                                         : std::string_view());
    }
}

void SVXMLTabStopCollectionNodeReader::ReadItem()
{
    const std::optional<std::int32_t> position = SVXMLReadLengthPoints(mXML.GetAttribute("Position"));
    if (!position || *position < 0)
        return;
    const std::string type = mXML.GetAttribute("Type");
    for (std::size_t i = 0; i < kXMLTabStopKinds.size(); ++i) {
        if (type == kXMLTabStopKinds[i]) {
            // Index back to kind: "Center" at index 1 gives kind 2.
            mStops.emplace_back(*position, static_cast<std::int32_t>(i + 1), true);
            return;
        }
    }
}

void SVXMLTabStopsNodeReader::ReadValue()
{
    std::vector<SVTabStop> stops;
    SVXMLTabStopCollectionNodeReader(GetXML(), stops).ReadCollection("Tabstop");
    // An empty range at the text's end addresses the paragraph being read.
    const SVRangeSpec here(mText.GetTextSize());
    for (const SVTabStop& stop : stops)
        mText.SetTabStop(stop, here);
}
