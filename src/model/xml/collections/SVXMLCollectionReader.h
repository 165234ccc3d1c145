#pragma once

#include <string_view>

class SVXML;

// Base of the readers of repeated child elements: walks the children of one name under the
// current node, in document order, and hands each to ReadItem with the cursor on it. Elements of
// other names and text between the items are skipped; the cursor ends where it started.
class SVXMLCollectionReader {
public:
    explicit SVXMLCollectionReader(SVXML& xml) : mXML(xml) {}
    SVXMLCollectionReader(const SVXMLCollectionReader&) = delete;
    SVXMLCollectionReader& operator=(const SVXMLCollectionReader&) = delete;
    virtual ~SVXMLCollectionReader() = default;

    // Reads one item; must leave the cursor on it.
    virtual void ReadItem() = 0;

    void ReadCollection(std::string_view itemName);

protected:
    SVXML& mXML;
};
