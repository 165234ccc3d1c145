#pragma once

#include "model/xml/collections/SVXMLCollectionReader.h"

#include <memory>

class SVElementList;
class SVXML;

// "ElementSettings": one child of the current node per element of a script's element list, with
// its "FontSpec", "ParagraphSpec" (space before in points), "Behavior" (paginate-as name,
// shortcuts, Enter and Tab follow-ons) and "Outline" (level, can hide).
//
// Reading is an overlay over the template list it is given: every element read starts as a copy
// of the template's element of the same display name and class type (or of the template's Action
// element, for a name only the file has), and only what the file states replaces its values;
// template elements the file does not mention are carried over. Files of version 5 or older have
// their outline and note elements converted to the current names. The result replaces the
// template list's contents.
class SVXMLElementNodeReader : public SVXMLCollectionReader {
public:
    SVXMLElementNodeReader(SVElementList& templateList, SVXML& xml);
    ~SVXMLElementNodeReader() override;

    // Reads every "ElementSettings" child of the current node; the result is left in the template
    // list. It is empty only when both the file and the template list hold no element.
    void Read();
    // Reads the current "ElementSettings" into a new element of the result.
    void ReadItem() override;

private:
    void ConvertOlderVersion();
    void CarryOver();

    SVElementList& mTemplate;
    std::unique_ptr<SVElementList> mNew;
};

// Writes one "ElementSettings" per element of the list, in list order. A font colour equal to
// the page colour of its kind (recorded by the page layout writer) is left out.
class SVXMLElementNodeWriter {
public:
    SVXMLElementNodeWriter(const SVElementList& elements, SVXML& xml) : mElements(elements), mXML(xml) {}

    void Write();

private:
    const SVElementList& mElements;
    SVXML& mXML;
};
