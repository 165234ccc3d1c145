/*
 * Reads and writes the page settings of a text as attributes of one element, with the page size in
 * a child element. Reading goes through small helpers that turn each attribute into a usable value
 * or nothing, so that a bad value falls back by itself without stopping the load. The size is
 * parsed first but set last, because the margins are fitted to the coming page height before
 * anything is stored. The text measures its page in inches and the file in points, so both
 * directions convert by 72. Derived nodes supply the text through GetText.
 */
#include "model/xml/nodes/SVXMLPageLayoutNode.h"

#include "core/text/colors/SVColor.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/pages/SVPageMargins.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLNumbers.h"
#include "model/xml/SVXMLPageColors.h"
#include "model/xml/SVXMLReadNode.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr int kXMLPageTopMargin = SVPageMargins::kDefaultTop;
constexpr int kXMLPageBottomMargin = SVPageMargins::kDefaultBottom;
constexpr int kXMLPageHeaderMargin = SVPageMargins::kDefaultHeader;
constexpr int kXMLPageFooterMargin = SVPageMargins::kDefaultFooter;

// A margin as the file gives it: none when missing, no number, -1 or outside the page's bounds.
std::optional<int> ReadXMLPageMargin(SVXML& xml, std::string_view name)
{
    const std::optional<std::int32_t> value = SVXMLReadInt32(xml.GetAttribute(name));
    if (!value || *value == -1 || *value < 0 || *value > SVXMLPageLayoutNode::kMaximumPagePoints)
        return std::nullopt;
    return *value;
}

// A page length in points, two decimals (value × 100 + 0.5, truncated, ÷ 100); none when it is
// no finite number or lies outside the bounds.
std::optional<double> ReadXMLPageLength(const std::string& text)
{
    // std::from_chars takes neither leading blanks nor a plus sign, so both are stripped here.
    // Characters after the number are ignored: "612pt" reads as 612.
    std::string_view view(text);
    while (!view.empty() && (view.front() == ' ' || view.front() == '\t'))
        view.remove_prefix(1);
    if (!view.empty() && view.front() == '+')
        view.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // std::from_chars also parses "inf" and "nan", which is why finiteness is tested apart from
    // the error code.
    if (error != std::errc() || end == view.data() || !std::isfinite(value))
        return std::nullopt;
    // The bounds are tested on the rounded value: 71.996 becomes 7200.1, is cut to 7200 and gives
    // 72.00, which is just accepted.
    value = std::trunc(value * 100.0 + 0.5) / 100.0;
    if (value < SVXMLPageLayoutNode::kMinimumPagePoints || value > SVXMLPageLayoutNode::kMaximumPagePoints)
        return std::nullopt;
    return value;
}

// The words stand for -1, 0, 1 and 2. A missing or unknown word gives 1, the same as "Normal".
int XMLPageLeadingOf(const std::string& word)
{
    if (word == "Tight")
        return 0;
    if (word == "Loose")
        return 2;
    if (word == "VeryTight")
        return -1;
    return 1;
}

// The inverse of XMLPageLeadingOf. A value outside -1 to 2 is written as "Normal" and so reads
// back as 1.
const char* XMLPageLeadingWord(int leading)
{
    switch (leading) {
    case -1: return "VeryTight";
    case 0: return "Tight";
    case 2: return "Loose";
    default: return "Normal";
    }
}

// The text is tested before it is converted and the colour again afterwards; failing either test
// gives the fallback, as a missing attribute does.
SVColor ReadXMLPageColor(SVXML& xml, std::string_view name, const SVColor& fallback)
{
    const std::string text = xml.GetAttribute(name);
    if (!SVXMLIsColorString(text))
        return fallback;
    const SVColor color = SVXMLStringToColor(text);
    return color.IsValid() ? color : fallback;
}

} // namespace

void SVXMLPageLayoutNode::Read()
{
    // Holds the element as the current one until ReadContent has returned, since that reads its
    // attributes through mXML.
    const SVXMLReadNode node(mXML, "PageLayout");
    ReadContent();
}

void SVXMLPageLayoutNode::Write()
{
    const SVXMLNewNode node(mXML, "PageLayout");
    WriteContent();
}

void SVXMLPageLayoutNode::ReadContent()
{
    SVMultiPageText& text = GetText();

    // The page size first: the margins are checked against the page they will have.
    std::optional<double> width;
    std::optional<double> height;
    {
        // The block ends the visit to "PageSize" before the margins are read, because mXML reads
        // attributes from the current element and the margins stand on the parent.
        const SVXMLReadNode size(mXML, "PageSize");
        if (size.Exists()) {
            const std::string widthText = mXML.GetAttribute("Width");
            const std::string heightText = mXML.GetAttribute("Height");
            // Width and height count only as a pair; with one of them missing neither is parsed
            // and the text keeps its page size.
            if (!widthText.empty() && !heightText.empty()) {
                width = ReadXMLPageLength(widthText);
                height = ReadXMLPageLength(heightText);
            }
        }
    }
    // When either length was refused the page stays as it is, so its present height is the one to
    // check against: 11 inches give 792 points.
    const double pageHeight = height && width ? *height : text.GetPageHeight() * 72.0;

    SVPageMargins margins{ReadXMLPageMargin(mXML, "TopMargin").value_or(kXMLPageTopMargin),
                    ReadXMLPageMargin(mXML, "BottomMargin").value_or(kXMLPageBottomMargin),
                    ReadXMLPageMargin(mXML, "HeaderMargin").value_or(kXMLPageHeaderMargin),
                    ReadXMLPageMargin(mXML, "FooterMargin").value_or(kXMLPageFooterMargin)};
    // Must run before the next line, which copies the four margins out; a later adjustment would
    // not reach the setters. The order of the names there is the order of the initializer above.
    margins.KeepRoomForALine(pageHeight);
    const auto [top, bottom, header, footer] = margins;
    text.SetTopMargin(top);
    text.SetBottomMargin(bottom);
    text.SetHeaderMargin(header);
    text.SetFooterMargin(footer);

    text.SetDocumentLeading(XMLPageLeadingOf(mXML.GetAttribute("DocumentLeading")));
    text.SetSmartQuotes(SVXMLStringToBool(mXML.GetAttribute("UsesSmartQuotes"), true));
    text.SetBackgroundColor(ReadXMLPageColor(mXML, "BackgroundColor", SVColor::White()));
    text.SetTextColor(ReadXMLPageColor(mXML, "ForegroundColor", SVColor::Black()));
    // Called once both the background and the text colour are in place, so that it works with the
    // new pair.
    text.ApplyColors();
    text.SetInvisiblesColor(ReadXMLPageColor(mXML, "InvisiblesColor", SVColor(49344, 49344, 49344)));

    // Applied only when both lengths passed their checks, so the page never mixes a read width
    // with an old height.
    if (width && height)
        text.SetPageSize(*width, *height);
}

void SVXMLPageLayoutNode::WriteContent()
{
    SVMultiPageText& text = GetText();
    const SVColor foreground = text.GetTextColor();
    const SVColor background = text.GetBackgroundColor();
    SVXMLPageColors::Set(foreground, background);

    mXML.SetAttribute("TopMargin", static_cast<std::int32_t>(text.GetStoredTopMargin()));
    mXML.SetAttribute("BottomMargin", static_cast<std::int32_t>(text.GetStoredBottomMargin()));
    mXML.SetAttribute("HeaderMargin", static_cast<std::int32_t>(text.GetStoredHeaderMargin()));
    mXML.SetAttribute("FooterMargin", static_cast<std::int32_t>(text.GetStoredFooterMargin()));
    mXML.SetAttribute("DocumentLeading", XMLPageLeadingWord(text.GetDocumentLeading()));
    mXML.SetAttribute("UsesSmartQuotes", SVXMLBoolToString(text.UsesSmartQuotes()));
    // Black is what the reader falls back to, so leaving it out loses nothing.
    if (!(foreground == SVColor::Black()))
        mXML.SetAttribute("ForegroundColor", SVXMLColorToString(foreground));
    // A black background is not written, so it reads back as white: black is also what the
    // process-wide page colours start as, and files of this format have always been written so.
    if (!(background == SVColor::White()) && !(background == SVColor::Black()))
        mXML.SetAttribute("BackgroundColor", SVXMLColorToString(background));
    mXML.SetAttribute("InvisiblesColor", SVXMLColorToString(text.GetInvisiblesColor()));

    // Opened after the attributes above are set: from here on the new child is the current node,
    // and mXML.SetAttribute would write to it.
    SVXMLNewNode size(mXML, "PageSize");
    // Inches to points: a width of 8.5 is written as 612.00.
    size.SetAttribute("Width", SVXMLFormatFixed(2, text.GetPageWidth() * 72.0));
    size.SetAttribute("Height", SVXMLFormatFixed(2, text.GetPageHeight() * 72.0));
}
