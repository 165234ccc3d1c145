#pragma once

#include "model/xml/paragraphs/SVXMLNodeReader.h"
#include "model/xml/paragraphs/SVXMLNodeWriter.h"

class SVSPText;

// "Outlines": two view settings of a script text's outline elements, whether the paragraphs that
// outline mode hides are shown ("Paragraphs", "Show" or "Hide"; older files carry "Hidden", a
// boolean word) and whether structure lines are drawn ("StructureLines"). The script text is
// null for a document that is no script document, which has no such settings.
class SVXMLOutlinesReader : public SVXMLNodeReader {
public:
    SVXMLOutlinesReader(SVXMLText& owner, SVXML& xml, SVSPText* scriptText)
        : SVXMLNodeReader(owner, xml), mScriptText(scriptText) {}

    // Reads the "Outlines" child of the current node, when there is one; the cursor ends where
    // it started. Without one the script text keeps both settings.
    void ReadNode() override;
    void ReadValue() override {}
    void ReadAttributes() override;
    // Applies both settings with every notification blocked.
    void Apply() override;

private:
    SVSPText* mScriptText;
    bool mParagraphsHidden = false;
    bool mStructureLinesHidden = true;
};

class SVXMLOutlinesWriter : public SVXMLNodeWriter {
public:
    // Adds "Outlines" under the current node.
    SVXMLOutlinesWriter(SVXML& xml, const SVSPText* scriptText)
        : SVXMLNodeWriter(xml, "Outlines"), mScriptText(scriptText) {}

    // Writes both settings; without a script text the element stays without attributes.
    void Write() override;

private:
    const SVSPText* mScriptText;
};
