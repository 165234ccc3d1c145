#pragma once

#include "core/text/formats/SVFontDesc.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"

#include <string>

class SVGalleyText;
class SVXMLAttributeList;

// The reader of a "Text" run: its characters are appended at the end of the text with the run's
// character format (its font attributes; tabs and line breaks stay in the paragraph).
class SVXMLTextNodeReader : public SVXMLNodeReader {
public:
    SVXMLTextNodeReader(SVXMLText& owner, SVXML& xml, SVGalleyText& text)
        : SVXMLNodeReader(owner, xml), mText(text) {}

    void ReadAttributes() override;
    void ReadValue() override;
    void Apply() override;
    virtual const std::string& GetText() const { return mChars; }

protected:
    // The run's font attributes from the element's attributes taken already.
    void ReadFont(SVXMLAttributeList& attributes);

    SVGalleyText& mText;
    SVFontDesc mFont;
    std::string mChars;
};
