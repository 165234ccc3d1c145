/*
 * Keeps the script's target length as the plain text of one element, and takes a stored number
 * only within the allowed bounds.
 */
#include "model/scriptxml/settings/SVXMLTargetScriptLengthNode.h"

#include "model/script/SVScript.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLNumbers.h"
#include "model/xml/SVXMLReadNode.h"

#include <string>

void SVXMLTargetScriptLengthNode::Read() {
    SVXMLReadNode node(mXML, "TargetScriptLength");
    if (!node.Exists())
        return;
    const std::string text = node.GetText();
    if (text.empty())
        return;
    const std::int32_t length = SVXMLReadIntOr(text);
    // Both bounds are included: 1 and 10000 are taken, while 0 and 10001 leave the script's length
    // alone.
    if (length >= kMinLength && length <= kMaxLength)
        mScript.SetTargetScriptLength(length);
}

void SVXMLTargetScriptLengthNode::Write() {
    SVXMLNewNode node(mXML, "TargetScriptLength");
    node.AddText(std::to_string(mScript.GetTargetScriptLength()));
}
