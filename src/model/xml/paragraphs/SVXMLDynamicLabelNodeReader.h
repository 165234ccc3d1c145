#pragma once

#include "core/text/formats/SVFontDesc.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"

#include <string>

class SVGalleyText;

// Reads a "DynamicLabel" of a header, footer or watermark paragraph: a field of the type named
// by "Type" ("Last Revised" stands for "Collated Revisions"), in the label's font, appended to
// the text being read. A type no field has is dropped.
class SVXMLDynamicLabelNodeReader : public SVNullXMLNodeReader {
public:
    SVXMLDynamicLabelNodeReader(SVXMLText& owner, SVXML& xml, SVGalleyText& text)
        : SVNullXMLNodeReader(owner, xml), mText(text) {}

    void ReadNode() override;
    void ReadAttributes() override;

    // The field kind of a type name (1 to 8); 0 for a name no field has.
    static int KindOfTypeName(const std::string& typeName);

private:
    SVGalleyText& mText;
    std::string mTypeName;
    SVFontDesc mFont;
};
