/*
 * Turns a range of a text object into a complete RTF document in one string. Write goes through
 * the range paragraph by paragraph and builds the body first, because the font and colour numbers
 * are handed out as formats are met; the header, with the finished tables and the style sheet, is
 * then put in front. The helpers append to the string they are given, and the shared Tables object
 * keeps the numbers in the body in agreement with the table entries. Positions in points become
 * twips measured from the fixed margins that the header also declares.
 */
#include "model/exchange/rtf/SVRTFWriter.h"

#include "model/exchange/rtf/SVRTFCodePages.h"

#include "core/kernel/SVException.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace {

// RTF measures lengths in twips, twentieths of a point, so the 72 point margin becomes 1440.
constexpr int kTwipsPerPoint = 20;
// The page margins written; indents and tab stops are measured from them, as RTF has it.
constexpr int kMarginPoints = 72;
constexpr int kMarginTwips = kMarginPoints * kTwipsPerPoint;
// The script font as readers know it: the family it is made from, and a Courier they all have.
constexpr char kScriptFontFamily[] = "Courier Prime";
constexpr char kScriptFontAlternative[] = "Courier New";

// Nothing is written after the number, so the caller must follow it with something that ends it,
// such as a backslash, a space or a line end. A digit there would be read as part of the value.
void AppendNumber(std::string& out, const char* word, long value) {
    out += word;
    out += std::to_string(value);
}

void AppendHexByte(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\'";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

void AppendUnit(std::string& out, char16_t unit, unsigned char fallback) {
    // \uN takes a signed 16-bit number.
    AppendNumber(out, "\\u", static_cast<std::int16_t>(unit));
    AppendHexByte(out, fallback != 0 ? fallback : '?');
}

// The element of the paragraph at the offset, or null.
const SVElement* ElementAt(const SVGalleyText& text, const SVElementList* elements, int offset) {
    return elements ? elements->FindElement(text.GetStyleSheetID(SVRangeSpec(offset))) : nullptr;
}

// Numbers fonts and colours in order of first use. The maps find a number again, and the vectors
// keep the order in which the header must list the entries.
struct Tables {
    std::map<std::string, int> fonts;
    std::vector<std::string> fontOrder;
    std::map<std::uint64_t, int> colours;
    std::vector<SVColor> colourOrder;

    int Font(const std::string& name) {
        // The size is taken before the name is added, so the first font gets 0. For a known name
        // emplace changes nothing and returns the number given earlier.
        const auto [at, added] = fonts.emplace(name, static_cast<int>(fontOrder.size()));
        if (added)
            fontOrder.push_back(name);
        return at->second;
    }
    int Colour(const SVColor& colour) {
        // The key keeps the bits above the low eight of each channel, the same part the colour
        // table writes. Red values of 0xFF00 and 0xFFFF therefore share one entry.
        const std::uint64_t key = (static_cast<std::uint64_t>(colour.GetRed() >> 8) << 16) |
                                  (static_cast<std::uint64_t>(colour.GetGreen() >> 8) << 8) |
                                  static_cast<std::uint64_t>(colour.GetBlue() >> 8);
        // Numbers start at 1 because the colour table opens with an empty entry 0, the reader's
        // automatic colour.
        const auto [at, added] = colours.emplace(key, static_cast<int>(colourOrder.size()) + 1);
        if (added)
            colourOrder.push_back(colour);
        return at->second;
    }
};

// Leaves out the characters that would end the entry or start RTF syntax. Element names go through
// here as well, both in annotations and in the style sheet, so the two spellings stay equal.
void AppendFontName(std::string& out, const std::string& name) {
    for (const char c : name) {
        if (c == '\\' || c == '{' || c == '}' || c == ';')
            continue;
        out += c;
    }
}

// A font table entry: a Courier is of the fixed-pitch family, the script font goes by the name of
// the family it is made from with an alternative for readers without it.
void AppendFontEntry(std::string& out, std::size_t number, const std::string& name) {
    out += "{\\f" + std::to_string(number);
    const bool script = name == SVFontSpec::kScriptFontName;
    if (script || name.rfind("Courier", 0) == 0)
        out += "\\fmodern\\fprq1 ";
    else
        out += "\\fnil ";
    AppendFontName(out, script ? std::string(kScriptFontFamily) : name);
    if (script) {
        // The starred group lets a reader that does not know \falt skip it, and not take the
        // alternative as part of the font name.
        out += "{\\*\\falt ";
        out += kScriptFontAlternative;
        out += '}';
    }
    out += ";}";
}

// A position across the page (points from the paper's left edge) as RTF twips from the left
// margin.
long FromLeftMargin(int points) { return static_cast<long>(points - kMarginPoints) * kTwipsPerPoint; }

// The paragraph's tab stops: kind words and "\txN".
void AppendTabStops(std::string& out, const std::vector<SVTabStop>& stops) {
    // The kind word has to come before its \tx, as it applies to the next stop. Left stops need
    // none, and unknown kinds are skipped whole. A centred stop at 216 points gives \tqc\tx2880.
    for (const SVTabStop& stop : stops) {
        switch (stop.GetKind()) {
        case SVTabStop::kCenter: out += "\\tqc"; break;
        case SVTabStop::kRight: out += "\\tqr"; break;
        case SVTabStop::kDecimal: out += "\\tqdec"; break;
        case SVTabStop::kLeft: break;
        default: continue;
        }
        AppendNumber(out, "\\tx", FromLeftMargin(stop.GetPosition()));
    }
}

// The text's indents are positions from the paper's left edge, RTF's from the margins; the
// first indent is the first line's offset from the left indent.
void AppendParagraphFormat(std::string& out, const SVParagraphSpec& format, int pageWidth, bool withSpaceBefore) {
    // The first indent is already relative, so no margin is taken off. The left indent is a page
    // position: 108 points becomes \li720, and a position inside the margin gives a negative
    // number.
    AppendNumber(out, "\\fi", format.GetFirstIndent() * kTwipsPerPoint);
    AppendNumber(out, "\\li", FromLeftMargin(format.GetLeftIndent()));
    // Turns a position from the left edge into a distance from the right margin: 468 on a page 612
    // wide leaves 72 points, written as \ri1440. Without a usable page width or indent the word is
    // omitted.
    if (format.GetRightIndent() > 0 && pageWidth > format.GetRightIndent())
        AppendNumber(out, "\\ri", static_cast<long>(pageWidth - format.GetRightIndent() - kMarginPoints) * kTwipsPerPoint);
    if (withSpaceBefore && format.GetSpaceBefore() > 0)
        AppendNumber(out, "\\sb", format.GetSpaceBefore() * kTwipsPerPoint);
    switch (format.GetAlignment()) {
    case 1: out += "\\qc"; break;
    case 2: out += "\\qr"; break;
    case 3: out += "\\qj"; break;
    default: out += "\\ql"; break;
    }
}

// Registers the font and colour in the tables as a side effect, so it must run before the header
// is built.
void AppendCharacterFormat(std::string& out, const SVFontSpec& font, Tables& tables) {
    AppendNumber(out, "\\f", tables.Font(font.GetName()));
    // RTF counts font sizes in half points, so 12 becomes \fs24; sizes below 1 are written as 1
    // point.
    AppendNumber(out, "\\fs", std::max(1, font.GetSize()) * 2);
    AppendNumber(out, "\\cf", tables.Colour(font.GetTextColor()));
    const std::uint64_t style = font.GetStyle();
    const auto on = [style](std::int32_t bit) { return (style & static_cast<std::uint64_t>(bit)) != 0; };
    if (on(SVFontSpec::kBold))
        out += "\\b";
    if (on(SVFontSpec::kItalic))
        out += "\\i";
    // One underline word is written even when several bits are set; the first match in this order
    // wins. Superscript likewise wins over subscript below.
    if (on(SVFontSpec::kDoubleUnderline))
        out += "\\uldb";
    else if (on(SVFontSpec::kWordUnderline))
        out += "\\ulw";
    else if (on(SVFontSpec::kDottedUnderline))
        out += "\\uld";
    else if (on(SVFontSpec::kUnderline))
        out += "\\ul";
    if (on(SVFontSpec::kStrikeout))
        out += "\\strike";
    if (on(SVFontSpec::kAllCaps))
        out += "\\caps";
    if (on(SVFontSpec::kSmallCaps))
        out += "\\scaps";
    if (on(SVFontSpec::kSuperScript))
        out += "\\super";
    else if (on(SVFontSpec::kSubScript))
        out += "\\sub";
    if (on(SVFontSpec::kHiddenText))
        out += "\\v";
    // Ends the last control word, and readers swallow it. Without it, text such as "old" after \b
    // would be read as the control word \bold.
    out += ' ';
}

} // namespace

SVRTFWriter::SVRTFWriter(const SVGalleyText& text, const SVElementList* elements, int pageWidth, int pageHeight)
    : mText(text), mElements(elements), mPageWidth(pageWidth), mPageHeight(pageHeight) {}

unsigned char SVRTFWriter::ToCP1252(char32_t codePoint) { return sv::rtf::ToCP1252(codePoint); }

void SVRTFWriter::AppendEscaped(std::string& out, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c == u'\n' || c == 0x2028) {
            out += "\\line ";
        } else if (c == u'\f') {
            out += "\\page ";
        } else if (c < 0x20) {
            continue;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUnit(out, c, '?');
            AppendUnit(out, text[++i], '?');
        } else {
            AppendUnit(out, c, ToCP1252(c));
        }
    }
}

std::string SVRTFWriter::Write(const SVGenericRange<int>& range) const {
    const int size = mText.GetTextSize();
    // Accepts reversed and oversized ranges: 30 to 10 in a text of 20 units becomes 10 to 20.
    const int start = std::clamp(std::min(range.start, range.end), 0, size);
    const int end = std::clamp(std::max(range.start, range.end), 0, size);
    const std::u16string units = mText.GetText16(SVRangeSpec(start, end), 0, 0, 0, 0);
    // From here on an index into units plus start is taken as an offset in the text. Any
    // difference in length would shift elements and formats, so it throws before writing anything.
    if (static_cast<int>(units.size()) != end - start)
        throw SVException("The rich text of the range could not be made.", 0);
    const SVAttributedString formats = mText.GetAttributedString(SVRangeSpec(start, end), 0);

    Tables tables;
    // Registered first so that the script font gets number 0, the default font that \deff0 names,
    // even when the range does not use it.
    tables.Font(SVFontSpec::kScriptFontName);
    std::string body;
    body.reserve(units.size() * 2 + 1024);
    const std::vector<SVAttributeRun>& runs = formats.GetRuns();
    // Moves only forward through the whole range, which relies on the runs being in ascending
    // order.
    std::size_t run = 0;
    // Each paragraph, its element-name run first where one begins.
    std::string elementName;
    int paragraph = 0;
    // An empty range still goes through once, giving one paragraph with its format and no \par.
    // The check on next near the end of the loop then stops it.
    while (paragraph < static_cast<int>(units.size()) || (paragraph == 0 && units.empty())) {
        const std::size_t mark = units.find(u'\r', static_cast<std::size_t>(paragraph));
        const int paragraphEnd = mark == std::u16string::npos ? static_cast<int>(units.size()) : static_cast<int>(mark);
        const int next = mark == std::u16string::npos ? paragraphEnd : paragraphEnd + 1;
        const SVElement* element = ElementAt(mText, mElements, start + paragraph);
        const std::string name = element ? element->GetName() : std::string();
        if (!name.empty() && name != elementName) {
            // The run of paragraphs of this element.
            int runEnd = next;
            // Advances by whole paragraphs, breaks included, until the element's name changes. Two
            // paragraphs of two letters, each ended by a CR, give the numbers 0 and 6, counted
            // from the start of the written range.
            while (runEnd < static_cast<int>(units.size())) {
                const SVElement* following = ElementAt(mText, mElements, start + runEnd);
                if (!following || following->GetName() != name)
                    break;
                const std::size_t followingMark = units.find(u'\r', static_cast<std::size_t>(runEnd));
                runEnd = followingMark == std::u16string::npos ? static_cast<int>(units.size())
                                                               : static_cast<int>(followingMark) + 1;
            }
            body += "{\\*\\";
            body += kElementNameAttribute;
            body += ':';
            AppendFontName(body, name);
            body += ',' + std::to_string(paragraph) + ',' + std::to_string(runEnd - paragraph) + "}\n";
        }
        // Kept also when empty, so that an element returning after an unnamed paragraph gets an
        // annotation of its own.
        elementName = name;
        // Paragraph and character properties carry over in RTF until reset, so each paragraph
        // starts from the defaults.
        body += "\\pard\\plain";
        // The style number is the list index plus 1, as 0 is Normal. The style sheet below must
        // number its entries the same way.
        if (element && mElements)
            AppendNumber(body, "\\s", mElements->IndexOf(*element) + 1);
        AppendParagraphFormat(body, mText.GetParagraphDesc(SVRangeSpec(start + paragraph)), mPageWidth, true);
        AppendTabStops(body, mText.GetTabStops(SVRangeSpec(start + paragraph)));
        body += '\n';
        // The character runs of the paragraph.
        int at = paragraph;
        // Cuts the paragraph where runs begin and end. With runs 0 to 4 and 6 to 10 in a paragraph
        // of 10 units, the pieces are 0 to 4, 4 to 6 in the default font format, and 6 to 10.
        while (at < paragraphEnd) {
            // Passing the runs that end at or before this point also ensures that the next piece
            // is not empty, so the loop moves on.
            while (run < runs.size() && runs[run].range.end <= at)
                ++run;
            int pieceEnd = paragraphEnd;
            const SVFontDesc* desc = nullptr;
            if (run < runs.size() && runs[run].range.start <= at) {
                desc = &runs[run].desc;
                pieceEnd = std::min(pieceEnd, runs[run].range.end);
            } else if (run < runs.size()) {
                pieceEnd = std::min(pieceEnd, runs[run].range.start);
            }
            // The group confines the character format to this piece; the next one starts from the
            // \plain state again.
            body += '{';
            AppendCharacterFormat(body, desc ? static_cast<const SVFontSpec&>(*desc) : static_cast<const SVFontSpec&>(SVFontDesc()), tables);
            AppendEscaped(body, std::u16string_view(units).substr(static_cast<std::size_t>(at),
                                                                   static_cast<std::size_t>(pieceEnd - at)));
            body += "}";
            at = pieceEnd;
        }
        // Only a real break is written as \par, so a last paragraph without a CR does not gain
        // one. The line end that follows also ends the control word.
        if (mark != std::u16string::npos)
            body += "\\par";
        body += '\n';
        if (next == paragraph)
            break;
        paragraph = next;
    }

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n{\\fonttbl";
    for (std::size_t i = 0; i < tables.fontOrder.size(); ++i)
        AppendFontEntry(out, i, tables.fontOrder[i]);
    out += "}\n{\\colortbl;";
    for (const SVColor& colour : tables.colourOrder) {
        AppendNumber(out, "\\red", colour.GetRed() >> 8);
        AppendNumber(out, "\\green", colour.GetGreen() >> 8);
        AppendNumber(out, "\\blue", colour.GetBlue() >> 8);
        out += ';';
    }
    out += "}\n{\\stylesheet{\\s0 Normal;}";
    if (mElements) {
        for (int i = 0; i < mElements->GetCount(); ++i) {
            const SVElement& element = *mElements->GetElement(i);
            // Each entry holds the element's paragraph format without its space before, which the
            // body writes per paragraph. The space after it separates the control words from the
            // name.
            AppendNumber(out, "{\\s", i + 1);
            if (const SVParagraphSpec* spec = element.GetParagraphSpec())
                AppendParagraphFormat(out, *spec, mPageWidth, false);
            out += ' ';
            AppendFontName(out, element.GetName());
            out += ";}";
        }
    }
    out += "}\n";
    if (mPageWidth > 0)
        AppendNumber(out, "\\paperw", static_cast<long>(mPageWidth) * kTwipsPerPoint);
    if (mPageHeight > 0)
        AppendNumber(out, "\\paperh", static_cast<long>(mPageHeight) * kTwipsPerPoint);
    // These must equal the margin that indents and tab stops were measured from, or everything
    // would shift sideways in the reader.
    AppendNumber(out, "\\margl", kMarginTwips);
    AppendNumber(out, "\\margr", kMarginTwips);
    out += '\n';
    out += body;
    out += "}\n";
    return out;
}
