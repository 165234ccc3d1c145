#pragma once

#include "model/xml/nodes/SVXMLPageLayoutNode.h"

class SVSPText;

// "PageLayout" of a script document: the page settings of the base, then the rule for breaking
// dialogue and action at sentence ends and the element of the automatic cast list.
class SVXMLSPPageLayoutNode : public SVXMLPageLayoutNode {
public:
    SVXMLSPPageLayoutNode(SVXML& xml, SVSPText& text) : SVXMLPageLayoutNode(xml), mText(text) {}

    // The base's settings, then "BreakDialogueAndActionAtSentences" (true unless a boolean word
    // says otherwise) and the "CastListElement" of "AutoCastList": taken only when the script has
    // an element of exactly that name, and a standard element's name stands for the script's
    // "Cast List" element.
    void ReadContent() override;
    // The base's settings, then the sentence rule and "AutoCastList" with its fixed values.
    void WriteContent() override;
    SVMultiPageText& GetText() override;

private:
    SVSPText& mText;
};
