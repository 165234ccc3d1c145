#pragma once

#include "core/geometry/SVGenericRange.h"

#include <string>
#include <string_view>

class SVElementList;
class SVGalleyText;

// Writes a range of a text as RTF ("\rtf1\ansi\ansicpg1252\uc1"): a font table (the script
// font as "Courier Prime" of the fixed-pitch family, "Courier New" its alternative), a colour
// table and a style sheet naming every element of the element list (so that a reader takes the
// elements back), the paper's size and margins of 72 points, then each paragraph as
// "\pard\plain\sN" with its indents (from the margins), alignment, space before and tab stops
// ("\tqr\txN", from the left margin), and its character runs with font, size, colour and the
// style words \b \i \ul (\uldb \ulw \uld) \strike \caps \scaps \super \sub \v. Before the
// "\pard" that begins each run of paragraphs of one element stands the line
// "{\*\SVElementName:name,start,length}" (start and length in UTF-16 units of the range's
// text). Characters above 127 are written as "\uN" with the cp1252 byte as the fallback, else
// "\'3f"; a character outside the basic plane as its two UTF-16 units. Throws SVException when
// the range cannot be read.
class SVRTFWriter {
public:
    // The attribute name of the element-name annotation.
    static constexpr char kElementNameAttribute[] = "SVElementName";

    // The element list names the paragraphs' elements; null: none are named. Indents and tab
    // stops are positions from the page area's left edge, of the given width in points (the
    // paper); a height above 0 is written as the paper's.
    SVRTFWriter(const SVGalleyText& text, const SVElementList* elements, int pageWidth, int pageHeight = 0);

    std::string Write(const SVGenericRange<int>& range) const;

    // The cp1252 byte of a code point, or 0 when the code page has none.
    static unsigned char ToCP1252(char32_t codePoint);
    // The RTF form of text in a run: control characters, braces, backslashes and characters
    // above 127 escaped.
    static void AppendEscaped(std::string& out, std::u16string_view text);

private:
    const SVGalleyText& mText;
    const SVElementList* mElements;
    int mPageWidth;
    int mPageHeight;
};
