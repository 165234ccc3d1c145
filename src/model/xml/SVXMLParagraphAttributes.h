#pragma once

#include <string>

class SVParagraphDesc;
class SVXML;
class SVXMLAttributeList;

// The paragraph-format attributes of the current element ("Paragraph", or "ParagraphSpec" of the
// element settings) to and from a paragraph description. Only the fields the description defines
// are written, and reading defines only the fields whose attribute yields a value. With a type
// name (the paragraph's element) the element-level fields, outline level and can hide, are
// neither written nor read.
class SVXMLParagraphAttributes {
public:
    explicit SVXMLParagraphAttributes(SVXML& xml, std::string typeName = {})
        : mXML(xml), mTypeName(std::move(typeName)) {}
    virtual ~SVXMLParagraphAttributes() = default;

    // "Type" is not read here: the readers read it themselves and pass it to the constructor.
    void Read(SVParagraphDesc& desc);
    // The same from the current element's attributes already listed.
    void Read(SVParagraphDesc& desc, SVXMLAttributeList& attributes);
    // Starts with "Type" when there is a type name.
    void Write(const SVParagraphDesc& desc);

private:
    SVXML& mXML;
    std::string mTypeName;
};
