#pragma once

#include "model/xml/paragraphs/SVXMLTextNodeWriter.h"

class SVGalleyText;

// A "Text" run of a text object: its format and characters (embedded objects' placeholders
// removed, no case change, hidden text kept). Colours equal to the Day Mode theme's text and page
// colours are left out, whichever theme is current.
class SVXMLGalleyTextNodeWriter : public SVXMLTextNodeWriter {
public:
    SVXMLGalleyTextNodeWriter(const SVGalleyText& text, const SVGenericRange<int>& range, SVXML& xml)
        : SVXMLTextNodeWriter(range, xml), mText(text) {}

    SVFontDesc GetFont() const override;
    bool ShouldWriteTextColor(const SVFontDesc& format) const override;
    bool ShouldWriteBackgroundColor(const SVFontDesc& format) const override;
    std::string GetText() const override;

    // The role's colour in the Day Mode theme.
    static SVColor DefaultThemeColor(const std::string& role);

protected:
    const SVGalleyText& mText;
};
