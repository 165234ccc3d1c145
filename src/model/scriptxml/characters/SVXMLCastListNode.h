#pragma once

class SVScript;
class SVXML;

// "CastList" of a script document: how the script's cast lists are ordered ("SortOption":
// "Alphabetical", "Order of appearance in each scene" or "Custom order") and the custom order
// ("CustomOrder" > "Character", one name each).
class SVXMLCastListNode {
public:
    SVXMLCastListNode(SVXML& xml, SVScript& script) : mXML(xml), mScript(script) {}
    SVXMLCastListNode(const SVXMLCastListNode&) = delete;
    SVXMLCastListNode& operator=(const SVXMLCastListNode&) = delete;

    // Without the child the script is left as it is. Otherwise an unknown or missing option reads
    // as alphabetical, and the custom order becomes the non-empty names read (none without
    // "CustomOrder").
    void Read();
    // An option other than 1 and 2 is written as "Alphabetical".
    void Write();

private:
    SVXML& mXML;
    SVScript& mScript;
};
