#pragma once

class SVScript;
class SVXML;

// "TagData": the script's tag categories, the definitions with their links, and the tag
// instances that say which definitions each tag number of the text stands for. Reads into and
// writes from the script's tag manager; made for one read or write. Every operation leaves the
// cursor where it found it.
class SVXMLTagDataNode {
public:
    SVXMLTagDataNode(SVXML& xml, SVScript& script) : mXML(xml), mScript(script) {}
    virtual ~SVXMLTagDataNode() = default;
    SVXMLTagDataNode(const SVXMLTagDataNode&) = delete;
    SVXMLTagDataNode& operator=(const SVXMLTagDataNode&) = delete;

    // Reads the "TagData" child of the current node (categories, then definitions, then tags,
    // each only while the one before succeeded), then lets the manager finish loading (older
    // tagger data, the built-in categories for a script left without any) whatever happened.
    // False when the child is missing or a part was refused.
    virtual bool Read();
    // The three parts below the "TagData" element, the cursor on it. False when the part is
    // missing or empty; a refused definition, link or tag stops its part with false, and what
    // was read before stays.
    virtual bool ReadCategories();
    virtual bool ReadDefinitions();
    virtual bool ReadTags();
    // Adds "TagData" below the current node with the three parts; instances whose numbers no
    // longer occur in the text are removed from the manager first.
    virtual void Write();
    virtual void WriteCategories();
    virtual void WriteDefinitions();
    virtual void WriteTags();

private:
    SVXML& mXML;
    SVScript& mScript;
};
