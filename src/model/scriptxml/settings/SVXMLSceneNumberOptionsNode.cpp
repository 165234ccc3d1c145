/*
 * Transfers the scene number settings between the manager and XML. Read changes the manager
 * setting by setting, passing over words and lengths it cannot use, so it works on top of the
 * values already there. Offsets are whole points in the manager and inches with two decimals in
 * the file; ParseLocation turns them back.
 */
#include "model/scriptxml/settings/SVXMLSceneNumberOptionsNode.h"

#include "core/strings/SVMeasurement.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLFontAttributes.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"

#include <cmath>
#include <string>

std::optional<std::int32_t> SVXMLSceneNumberOptionsNode::ParseLocation(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    // A bare "1.5" counts as inches and gives 1.5 * 72 = 108 points.
    const SVMeasurement length(text, SVMeasurement::kInches);
    const double points = length.GetPoints();
    // At most 10^6 points once rounded: the inches written to two places for that length read
    // back a little above it.
    if (!length.IsValid() || !std::isfinite(points) || points < 0 || points >= 1e6 + 0.5)
        return std::nullopt;
    // The range test above comes first so that the rounded value fits 32 bits. At the upper end,
    // 1000000 points are written as "13888.89" inches, which read back as 1000000.08 and round to
    // 1000000 again.
    return static_cast<std::int32_t>(std::lround(points));
}

void SVXMLSceneNumberOptionsNode::Read() {
    SVXMLReadNode node(mXML, "SceneNumberOptions");
    if (!node.Exists())
        return;
    // Any word other than the two below leaves the scheme as it is.
    const std::string scheme = node.GetAttribute("NumberScheme");
    if (scheme == "1A")
        mNumbers.SetNumberScheme(SVSceneNumberMgr::kNumberThenLetter);
    else if (scheme == "A2")
        mNumbers.SetNumberScheme(SVSceneNumberMgr::kLetterThenNumber);
    // The word is tested before it is converted, so the fallback given to SVXMLStringToBool never
    // reaches the manager; the same holds for the two settings that follow.
    if (const std::string left = node.GetAttribute("ShowNumbersOnLeft"); SVXMLIsBoolString(left))
        mNumbers.SetShowNumbersOnLeft(SVXMLStringToBool(left, true));
    if (const std::string right = node.GetAttribute("ShowNumbersOnRight"); SVXMLIsBoolString(right))
        mNumbers.SetShowNumbersOnRight(SVXMLStringToBool(right, true));
    if (const std::string hide = node.GetAttribute("AutoHideNumbersOnRight"); SVXMLIsBoolString(hide))
        mNumbers.SetAutoHideNumbersOnRight(SVXMLStringToBool(hide, false));
    if (const auto left = ParseLocation(node.GetAttribute("LeftLocation")))
        mNumbers.SetLeftOffset(*left);
    if (const auto right = ParseLocation(node.GetAttribute("RightLocation")))
        mNumbers.SetRightOffset(*right);
    SVFontDesc font;
    SVXMLReadFontSpec(mXML, font);
    mNumbers.SetFontSpec(font);
}

void SVXMLSceneNumberOptionsNode::Write() {
    SVXMLNewNode node(mXML, "SceneNumberOptions");
    // A scheme that is neither of the two leaves the attribute out, and Read then keeps the
    // manager's scheme.
    const std::int32_t scheme = mNumbers.GetNumberScheme();
    if (scheme == SVSceneNumberMgr::kLetterThenNumber)
        node.SetAttribute("NumberScheme", "A2");
    else if (scheme == SVSceneNumberMgr::kNumberThenLetter)
        node.SetAttribute("NumberScheme", "1A");
    node.SetAttribute("ShowNumbersOnLeft", SVXMLBoolToString(mNumbers.GetShowNumbersOnLeft()));
    node.SetAttribute("ShowNumbersOnRight", SVXMLBoolToString(mNumbers.GetShowNumbersOnRight()));
    node.SetAttribute("AutoHideNumbersOnRight", SVXMLBoolToString(mNumbers.GetAutoHideNumbersOnRight()));
    // Two decimals are enough for whole points: the error is at most 0.005 inch, or 0.36 point,
    // which rounding removes. 50 points become "0.69", read back as 49.68 and round to 50.
    node.SetAttribute("LeftLocation", SVXMLFormatFixed(2, mNumbers.GetLeftOffset() / 72.0));
    node.SetAttribute("RightLocation", SVXMLFormatFixed(2, mNumbers.GetRightOffset() / 72.0));
    SVXMLWriteFontSpec(mXML, mNumbers.GetFontSpec());
}
