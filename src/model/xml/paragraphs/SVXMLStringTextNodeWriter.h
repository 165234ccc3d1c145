#pragma once

#include "model/xml/paragraphs/SVXMLTextNodeWriter.h"

#include <string>

// A "Text" run of a given string: the bytes of the range, without font attributes.
class SVXMLStringTextNodeWriter : public SVXMLTextNodeWriter {
public:
    SVXMLStringTextNodeWriter(std::string text, const SVGenericRange<int>& range, SVXML& xml)
        : SVXMLTextNodeWriter(range, xml), mString(std::move(text)) {}

    SVFontDesc GetFont() const override { return SVFontDesc(); }
    // The bytes from the range's start, at most to the string's end; "" from its end on.
    std::string GetText() const override;

private:
    std::string mString;
};
