#pragma once

class SVDocument;
class SVScript;
class SVXML;

// "Writers" under the root: the writers of the document's list that the script's tracked-change
// markups name, or every writer while the document is the one of a running collaboration
// session; each a "Writer" with "Name", "Color" and "Id", in list order. Always written, empty
// when no writer qualifies. Reading adds each writer to the list unless one with its ID is
// there. The current node is the root before and after.
class SVXMLWritersNode {
public:
    // The script is null for a document that has none.
    SVXMLWritersNode(SVXML& xml, SVDocument& document, SVScript* script)
        : mXML(xml), mDocument(document), mScript(script)
    {
    }

    void Write();
    void Read();

private:
    SVXML& mXML;
    SVDocument& mDocument;
    SVScript* mScript;
};
