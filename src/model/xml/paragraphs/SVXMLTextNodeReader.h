#pragma once

#include "core/text/formats/SVFontDesc.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

class SVGalleyText;
class SVXMLAttributeList;

// The reader of a "Text" run: its characters are appended at the end of the text with the run's
// character format (its font attributes; tabs and line breaks stay in the paragraph).
class SVXMLTextNodeReader : public SVXMLNodeReader {
public:
    SVXMLTextNodeReader(SVXMLText& owner, SVXML& xml, SVGalleyText& text)
        : SVXMLNodeReader(owner, xml), mText(text), mFont(std::in_place) {}

    void ReadAttributes() override;
    void ReadValue() override;
    void Apply() override;
    // The run's characters, valid until the tree changes.
    std::string_view GetText() const { return mChars; }

protected:
    // A reader that gives its run a font itself (MakeFont or ShareFont) before the run goes in.
    struct FontLater {};
    SVXMLTextNodeReader(SVXMLText& owner, SVXML& xml, SVGalleyText& text, FontLater)
        : SVXMLNodeReader(owner, xml), mText(text) {}

    // The run's own font, made from the spec given, or the default description without one.
    SVFontDesc& MakeFont(const SVFontSpec* from);
    // The run takes a font kept elsewhere, which outlives the reader, instead of one of its own.
    void ShareFont(const SVFontDesc& font) { mSharedFont = &font; }
    const SVFontDesc& GetFont() const { return mSharedFont ? *mSharedFont : *mFont; }
    // The run's font attributes, from the element's attributes taken already, into its own font.
    void ReadFont(SVXMLAttributeList& attributes);

    SVGalleyText& mText;
    // A view of the run's characters in the tree, or of their copy when the tree hands out none.
    std::string_view mChars;
    std::string mCopiedChars;

private:
    std::optional<SVFontDesc> mFont;
    const SVFontDesc* mSharedFont = nullptr;
};
