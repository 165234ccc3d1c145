#pragma once

#include "model/xml/paragraphs/SVXMLNodeReader.h"

#include <string>
#include <vector>

class SVXMLUserDataCollection;

// Reads one "UserParagraphData" or "UserDocumentData" element: when the current node has the
// reader's name, a deep copy of it joins the collection. It replaces the whole read: nothing
// below the element is dispatched.
class SVXMLUserDataNodeReader : public SVXMLNodeReader {
public:
    SVXMLUserDataNodeReader(SVXMLText& owner, SVXML& xml, SVXMLUserDataCollection& collection, std::string elementName)
        : SVXMLNodeReader(owner, xml), mCollection(collection), mElementName(std::move(elementName)) {}

    void ReadNode() override;
    void ReadValue() override {}
    void ReadAttributes() override {}
    void Apply() override {}
    void ReportProgress() override {}

private:
    SVXMLUserDataCollection& mCollection;
    std::string mElementName;
};

// Writes every fragment's elements under the current element, as they were read.
class SVXMLUserDataNodeWriter {
public:
    static void Write(SVXML& xml, SVXMLUserDataCollection& collection);
    // The same for the user data of a paragraph that holds embedded objects at these offsets
    // (counted in the paragraph, in order): the written "Offset" attributes count no embedded
    // object (an offset e is written as e less the objects before e). Only the written copies
    // change; the collection stays as it is.
    static void Write(SVXML& xml, SVXMLUserDataCollection& collection, const std::vector<int>& embeddedOffsets);
};
