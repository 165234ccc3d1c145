#pragma once

class SVAltManager;
class SVChangeTracker;
class SVXML;

// "AltCollection", the alternate texts of the script text: one "Alt" per alternate in ascending
// id order, with "Id" and the text's paragraphs. Always written, empty without alternates. The
// current node is the element that holds it, before and after.
class SVXMLAltCollectionNode {
public:
    SVXMLAltCollectionNode(SVXML& xml, SVAltManager& alternates) : mXML(xml), mAlternates(alternates) {}

    void Write();
    // Each "Alt" becomes a new text (tracked by the tracker when one is given) under its id,
    // replacing a text already there; an "Id" no alternate can have is skipped.
    void Read(SVChangeTracker* tracker);

private:
    SVXML& mXML;
    SVAltManager& mAlternates;
};
