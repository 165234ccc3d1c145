/*
 * Extends the base page layout with the sentence-break rule and the automatic cast list of a
 * script. Both directions run the base first, then handle the attribute on the layout element
 * itself, and only then enter "AutoCastList", because entering it moves the cursor.
 */
#include "model/scriptxml/settings/SVXMLSPPageLayoutNode.h"

#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// Exact comparison, letter case included: "Action" is standard, "action" is not.
bool IsSPPageLayoutStandardName(std::string_view name) {
    static constexpr std::array<std::string_view, 7> names = {"General",  "Scene Heading", "Action",    "Character",
                                                              "Parenthetical", "Dialogue", "Transition"};
    for (std::string_view standard : names)
        if (name == standard)
            return true;
    return false;
}

} // namespace

SVMultiPageText& SVXMLSPPageLayoutNode::GetText() {
    return mText;
}

void SVXMLSPPageLayoutNode::ReadContent() {
    SVXMLPageLayoutNode::ReadContent();
    // Read before castList is made, while the cursor is still on the layout element.
    mText.SetBreakDialogueAndActionAtSentences(
        SVXMLStringToBool(mXML.GetAttribute("BreakDialogueAndActionAtSentences"), true));
    const SVXMLReadNode castList(mXML, "AutoCastList");
    if (!castList.Exists())
        return;
    const std::string name = mXML.GetAttribute("CastListElement");
    const SVElementList& elements = mText.GetElementList();
    const SVElement* named = name.empty() ? nullptr : elements.FindElement(name);
    if (!named)
        return;
    // For example "Action" selects "Cast List" if the script has that element and otherwise
    // changes nothing, while the name of an element outside the seven is taken as it stands.
    if (IsSPPageLayoutStandardName(name)) {
        if (const SVElement* castListElement = elements.FindElementByDisplayName("Cast List"))
            mText.SetAutoCastListElement(castListElement->GetDisplayName());
        return;
    }
    mText.SetAutoCastListElement(name);
}

void SVXMLSPPageLayoutNode::WriteContent() {
    SVXMLPageLayoutNode::WriteContent();
    mXML.SetAttribute("BreakDialogueAndActionAtSentences", SVXMLBoolToString(mText.GetBreakDialogueAndActionAtSentences()));
    SVXMLNewNode castList(mXML, "AutoCastList");
    castList.SetAttribute("AddParentheses", "Yes");
    castList.SetAttribute("AutomaticallyGenerate", "Yes");
    // Not one of the standard names, so ReadContent takes it directly when the script has such an
    // element.
    castList.SetAttribute("CastListElement", "Cast List");
}
