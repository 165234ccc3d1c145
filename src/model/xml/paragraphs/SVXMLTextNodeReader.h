#pragma once

#include "core/text/formats/SVFontDesc.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"

#include <string>
#include <string_view>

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
    // The run's characters, valid until the tree changes.
    std::string_view GetText() const { return mChars; }

protected:
    // A reader whose run starts from the font given, when one is, instead of the default
    // description.
    SVXMLTextNodeReader(SVXMLText& owner, SVXML& xml, SVGalleyText& text, const SVFontSpec* font)
        : SVXMLNodeReader(owner, xml), mText(text), mFont(font ? SVFontDesc(*font) : SVFontDesc()) {}

    // The run's font attributes from the element's attributes taken already.
    void ReadFont(SVXMLAttributeList& attributes);

    SVGalleyText& mText;
    SVFontDesc mFont;
    // A view of the run's characters in the tree, or of their copy when the tree hands out none.
    std::string_view mChars;
    std::string mCopiedChars;
};
