#pragma once

class SVDocument;
class SVScript;
class SVXML;

// "WriterMarkup" under the root: the document's tracking state ("State" "On", "Off" or "Paused")
// and one "Markup" per entry of the script's tracked-change markup table ("Id", "Type",
// "WriterId", in table order). The markups are written and read whenever the table has entries,
// whatever the state, so that marks left in the text while tracking is off survive a save.
// Read in two steps of a load: the markups before the text, the state near the end.
class SVXMLWriterMarkupNode {
public:
    // The script is null for a document that has none.
    SVXMLWriterMarkupNode(SVXML& xml, SVDocument& document, SVScript* script)
        : mXML(xml), mDocument(document), mScript(script)
    {
    }

    void Write();
    // Each "Markup" into the script's table (an "Id" that is no UUID gets a new random one, which
    // no mark names).
    void ReadMarkups();
    // The state onto the document; the writer list then puts the local writer in place of its
    // current writer and takes the document as its state source.
    void ReadState();

private:
    SVXML& mXML;
    SVDocument& mDocument;
    SVScript* mScript;
};
