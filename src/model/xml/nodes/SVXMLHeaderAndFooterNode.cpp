#include "model/xml/nodes/SVXMLHeaderAndFooterNode.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLNumbers.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace {

void EmptyHeaderText(SVGalleyText& text) {
    if (const int size = text.GetTextSize(); size > 0)
        text.DeleteText(SVRangeSpec(0, size), 0);
}

void ReadHeaderFlag(SVXMLReadNode& node, const char* name, bool current, const std::function<void(bool)>& set) {
    const std::string value = node.GetAttribute(name);
    if (SVXMLIsBoolString(value))
        set(SVXMLStringToBool(value, current));
}

} // namespace

void SVXMLHeaderAndFooterNode::Read() {
    SVGalleyText& header = mHeaders.GetHeaderTextCopy();
    EmptyHeaderText(header);
    mHeaders.SetHeaderText(header);
    SVGalleyText& footer = mHeaders.GetFooterTextCopy();
    EmptyHeaderText(footer);
    mHeaders.SetFooterText(footer);

    SVXMLReadNode node(mXML, "HeaderAndFooter");
    if (!node.Exists())
        return;
    ReadHeaderFlag(node, "HeaderVisible", mHeaders.IsHeaderVisible(), [&](bool v) { mHeaders.SetHeaderVisible(v); });
    ReadHeaderFlag(node, "HeaderFirstPage", mHeaders.GetHeaderFirstPage(),
                   [&](bool v) { mHeaders.SetHeaderFirstPage(v); });
    ReadHeaderFlag(node, "FooterVisible", mHeaders.IsFooterVisible(), [&](bool v) { mHeaders.SetFooterVisible(v); });
    ReadHeaderFlag(node, "FooterFirstPage", mHeaders.GetFooterFirstPage(),
                   [&](bool v) { mHeaders.SetFooterFirstPage(v); });
    // Any whole number is a first page number, a negative one too; what is no number reads as 1.
    const std::optional<std::int32_t> page = SVXMLReadInt32(node.GetAttribute("StartingPage"));
    mHeaders.SetStartingPage(page && *page > std::numeric_limits<std::int32_t>::min() ? *page - 1 : 0);

    SVGalleyText& readHeader = mHeaders.GetHeaderTextCopy();
    SVXMLText(mXML, readHeader, nullptr).ReadChild("Header");
    mHeaders.SetHeaderText(readHeader);
    SVGalleyText& readFooter = mHeaders.GetFooterTextCopy();
    SVXMLText(mXML, readFooter, nullptr).ReadChild("Footer");
    mHeaders.SetFooterText(readFooter);
    mHeaders.RefreshFieldRecords();
}

void SVXMLHeaderAndFooterNode::Write() {
    SVXMLNewNode node(mXML, "HeaderAndFooter");
    node.SetAttribute("HeaderVisible", SVXMLBoolToString(mHeaders.IsHeaderVisible()));
    node.SetAttribute("HeaderFirstPage", SVXMLBoolToString(mHeaders.GetHeaderFirstPage()));
    node.SetAttribute("FooterVisible", SVXMLBoolToString(mHeaders.IsFooterVisible()));
    node.SetAttribute("FooterFirstPage", SVXMLBoolToString(mHeaders.GetFooterFirstPage()));
    node.SetAttribute("StartingPage", mHeaders.GetStartingPage() + 1);
    SVXMLText(mXML, mHeaders.GetHeaderTextCopy(), nullptr).Write("Header", {});
    SVXMLText(mXML, mHeaders.GetFooterTextCopy(), nullptr).Write("Footer", {});
}
