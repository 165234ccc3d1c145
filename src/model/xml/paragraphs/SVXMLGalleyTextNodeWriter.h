#pragma once

#include "core/text/formats/SVFontDesc.h"
#include "model/xml/paragraphs/SVXMLTextNodeWriter.h"

#include <optional>
#include <string>
#include <utility>

class SVGalleyText;

// A "Text" run of a text object: its format and characters (embedded objects' placeholders
// removed, no case change, hidden text kept). Colours equal to the Day Mode theme's text and page
// colours are left out, whichever theme is current.
class SVXMLGalleyTextNodeWriter : public SVXMLTextNodeWriter {
public:
    SVXMLGalleyTextNodeWriter(const SVGalleyText& text, const SVGenericRange<int>& range, SVXML& xml)
        : SVXMLTextNodeWriter(range, xml), mText(text) {}

    // The range's format, or the one set for it.
    SVFontDesc GetFont() const override;
    // Gives the writer its range's format, known already (from a walk over its style runs).
    void SetFont(const SVFontDesc& format) { mFont = format; }
    // Gives the writer its range's characters, known already: the units of one style run without
    // an embedded object, which GetText would read for the range.
    void SetUnits(std::u16string units) { mUnits = std::move(units); }
    bool ShouldWriteTextColor(const SVFontDesc& format) const override;
    bool ShouldWriteBackgroundColor(const SVFontDesc& format) const override;
    std::string GetText() const override;

    // The role's colour in the Day Mode theme.
    static SVColor DefaultThemeColor(const std::string& role);

protected:
    const SVGalleyText& mText;

private:
    std::optional<SVFontDesc> mFont;
    std::optional<std::u16string> mUnits;
};
