/*
 * Stores how a text was last viewed and puts it back on opening. The zoom passes through two step
 * tables, one for each direction, so an in-between scale snaps to a step when saved. The text must
 * be loaded before Read runs, since the selection is fitted to its size.
 */
#include "model/xml/nodes/SVXMLTextStateNode.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// (highest scale, percentage) and (highest percentage, scale) of the zoom control's steps.
constexpr std::array<std::pair<int, int>, 8> kXMLTextStateScaleSteps{
    {{784, 75}, {927, 90}, {1141, 100}, {1427, 125}, {1660, 150}, {1874, 175}, {2249, 200}, {2624, 250}}};
// The entries ascend, as the first match wins in both tables. Each scale here maps back to its own
// percentage: 1285 is at most 1427 and gives 125, which is at most 142 and gives 1285 again. A
// scale between steps snaps: 1100 is written as 100 and returns as 1000.
constexpr std::array<std::pair<int, int>, 8> kXMLTextStatePercentSteps{
    {{79, 714}, {93, 857}, {114, 1000}, {142, 1285}, {166, 1571}, {188, 1857}, {225, 2000}, {263, 2429}}};

} // namespace

int SVXMLTextStateNode::PercentageOfScale(int thousandths)
{
    for (const auto& [highest, percentage] : kXMLTextStateScaleSteps) {
        if (thousandths <= highest)
            return percentage;
    }
    // Scales above the last limit, 2624, share the highest step.
    return 300;
}

// Percentages between steps are accepted too: 110 gives 1000. Zero and negative numbers fall into
// the first step, 714, and anything above 263 gives 2857.
int SVXMLTextStateNode::ScaleOfPercentage(int percentage)
{
    for (const auto& [highest, scale] : kXMLTextStatePercentSteps) {
        if (percentage <= highest)
            return scale;
    }
    return 2857;
}

void SVXMLTextStateNode::Write()
{
    SVXMLNewNode node(mXML, "TextState");
    node.SetAttribute("Scaling", static_cast<std::int32_t>(PercentageOfScale(mText.GetScale())));
    const SVGenericRange<int> selection = mText.GetSelectionRange();
    node.SetAttribute("Selection", SVXMLPairToString({selection.start, selection.end}));
    node.SetAttribute("ShowInvisibles", SVXMLBoolToString(mText.GetShowInvisibles()));
}

void SVXMLTextStateNode::Read()
{
    const SVXMLReadNode node(mXML, "TextState");
    if (!node.Exists()) {
        mText.SetScale(1000);
        mText.SetSelection(SVRangeSpec(0), false);
        mText.SetShowInvisibles(false);
        return;
    }
    const std::int32_t scaling = mXML.GetAttributeInt("Scaling");
    // -1 has to be caught here, as ScaleOfPercentage would turn it into the smallest zoom instead
    // of 100 %.
    mText.SetScale(scaling == -1 ? 1000 : ScaleOfPercentage(scaling));
    // A stored selection may be stale or crafted: it is kept inside the text, start before end.
    const SVXMLIntPair pair = SVXMLStringToPair(mXML.GetAttribute("Selection"));
    const int size = mText.GetTextSize();
    // The start is clamped first because it is the lower bound for the end. With 10 characters,
    // (4, 2) becomes 4 to 4 and (12, 20) becomes 10 to 10, a caret at the end.
    const int start = std::clamp(pair.first, 0, size);
    const int end = std::clamp(pair.second, start, size);
    mText.SetSelection(SVRangeSpec(start, end), false);
    // Posted after the selection is set, so that observers find the new one.
    SVNotificationCenter::GetInstance().PostNotification("Selection Changed", static_cast<SVTextInterface*>(&mText));
    mText.SetShowInvisibles(SVXMLStringToBool(mXML.GetAttribute("ShowInvisibles"), false));
}
