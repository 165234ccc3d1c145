/*
 * Turns attribute values into text and text back into values, keeping no state between calls. One
 * table of style words serves both directions, so a word added there is written and read alike.
 * Colour and pair text is checked as a whole before it is converted, and text that fails gives a
 * fixed fallback value instead of an error. The document version is read from a tree, whose cursor
 * is borrowed for that one read.
 */
#include "model/xml/SVXMLEncodings.h"

#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNumbers.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

struct StyleWord {
    const char* word;
    std::uint64_t bit;
};

// The order here is the order of the words in written text, not that of the bits: 0xA00 gives
// "Strikeout+DottedUnderline". A set bit without an entry is left out when writing.
constexpr std::array<StyleWord, 13> kStyleWords = {{
    {"Bold", 0x1},
    {"Italic", 0x2},
    {"Underline", 0x4},
    {"AllCaps", 0x8000},
    {"Strikeout", 0x800},
    {"DottedUnderline", 0x200},
    {"DoubleUnderline", 0x80},
    {"WordUnderline", 0x100},
    {"SuperScript", 0x1000},
    {"SubScript", 0x2000},
    {"AllLower", 0x10000},
    {"SmallCaps", 0x20000},
    {"HiddenText", 0x400},
}};

constexpr std::string_view kNoColorText = "#RRRRGGGGBBBB";

bool IsPairLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The minus is refused here too; SVXMLStringToPair makes the exception for a sign. A plus has no
// exception, so "+5,3" reads as (0, 0).
bool IsRefusedPairSign(char c) {
    constexpr std::string_view refused = "[]\\;'./`-=~!@#$%^&*()_+{}|:\"<>?";
    return refused.find(c) != std::string_view::npos;
}

} // namespace

std::string SVXMLBoolToString(bool value) { return value ? "Yes" : "No"; }

bool SVXMLIsBoolString(std::string_view text) { return text == "Yes" || text == "No"; }

bool SVXMLStringToBool(std::string_view text, bool defaultValue) {
    if (text == "Yes")
        return true;
    if (text == "No")
        return false;
    return defaultValue;
}

std::string SVXMLColorToString(const SVColor& color) { return color.ToHexString(); }

bool SVXMLIsColorString(std::string_view text) {
    // R and G are no hex digits, so this text would fail the check of the characters below.
    if (text == kNoColorText)
        return true;
    if (text.size() != 13)
        return false;
    for (char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (!hex && c != '#')
            return false;
    }
    return true;
}

SVColor SVXMLStringToColor(std::string_view text) {
    if (!SVXMLIsColorString(text))
        return SVColor::Black();
    return SVColor::FromHexString(std::string(text));
}

std::string SVXMLStyleToString(std::uint64_t style) {
    std::string text;
    for (const StyleWord& entry : kStyleWords) {
        if (style & entry.bit) {
            if (!text.empty())
                text += '+';
            text += entry.word;
        }
    }
    return text;
}

std::uint64_t SVXMLStringToStyle(std::string_view text) {
    std::uint64_t style = 0;
    while (!text.empty()) {
        const std::size_t plus = text.find('+');
        const std::string_view piece = text.substr(0, plus);
        // A piece that matches no entry adds no bit: "Bold+Foo+Italic" gives 0x3.
        for (const StyleWord& entry : kStyleWords)
            if (piece == entry.word)
                style |= entry.bit;
        if (plus == std::string_view::npos)
            break;
        text.remove_prefix(plus + 1);
    }
    return style;
}

std::string SVXMLPairToString(const SVXMLIntPair& pair) {
    return SVXMLFormatInt(pair.first) + "," + SVXMLFormatInt(pair.second);
}

SVXMLIntPair SVXMLStringToPair(std::string_view text) {
    // Blanks go before anything is checked, even those inside a number: "1 2,3" reads as (12, 3).
    std::string compact;
    for (char c : text)
        if (c != ' ')
            compact += c;
    // A minus sign is taken only as the sign of a piece, so negative pairs (a scroll origin left
    // of the page) read back as written.
    for (std::size_t i = 0; i < compact.size(); ++i) {
        const char c = compact[i];
        // "-5,-7" passes, while "5-3,1" and "--5,1" are refused.
        const bool leadingMinus = c == '-' && (i == 0 || compact[i - 1] == ',');
        if (IsPairLetter(c) || (IsRefusedPairSign(c) && !leadingMinus))
            return {0, 0};
    }
    std::string_view rest = compact;
    std::string_view pieces[2];
    int count = 0;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        // Empty pieces do not count, so ",3,,4," gives (3, 4). A third piece with content is
        // refused before it could be stored past the array's end.
        if (!piece.empty()) {
            if (count == 2)
                return {0, 0};
            pieces[count++] = piece;
        }
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    if (count != 2)
        return {0, 0};
    return {SVXMLReadIntOr(pieces[0], -1), SVXMLReadIntOr(pieces[1], -1)};
}

std::string SVXMLFormatFixed(int decimals, double value) {
    // The largest double has 309 digits before the point, so with a sign and the point 89 decimals
    // still fit.
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    if (error != std::errc())
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    return std::string(buffer, end);
}

void SVXMLSplitList(std::string_view text, const std::function<void(const std::string&)>& piece) {
    while (!text.empty()) {
        const std::size_t semicolon = text.find(';');
        piece(std::string(text.substr(0, semicolon)));
        if (semicolon == std::string_view::npos)
            return;
        text.remove_prefix(semicolon + 1);
    }
}

std::int32_t SVXMLGetDocumentVersion(SVXML& xml) {
    const SVXMLNodeHandle root = xml.GetRootNode();
    if (!root)
        return 6;
    const SVXMLNodeHandle cursor = xml.GetCurrentNode();
    // Attributes are read from the current node, so the cursor goes to the root for the read and
    // then back to where the caller had it.
    xml.SetCurrentNode(root);
    const std::int32_t version = xml.GetAttributeInt("Version");
    xml.SetCurrentNode(cursor);
    return version;
}
