#pragma once

#include "core/text/colors/SVColor.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

class SVXML;

// The shared text forms of attribute values, so that one value is written the same way
// throughout a file: booleans "Yes"/"No", colours "#" and twelve upper-case hex digits, style
// words joined by "+", integer pairs "%d,%d", fixed-point numbers, semicolon lists, and the
// format version of the document being read.

std::string SVXMLBoolToString(bool value);
// Exactly "Yes" or "No".
bool SVXMLIsBoolString(std::string_view text);
// "Yes" true, "No" false, anything else the default.
bool SVXMLStringToBool(std::string_view text, bool defaultValue);

std::string SVXMLColorToString(const SVColor& color);
// "#RRRRGGGGBBBB", or 13 characters each of which is one of "#0123456789ABCDEF" in either case.
bool SVXMLIsColorString(std::string_view text);
// The colour of accepted text (which may still be the invalid colour, as for "0000FFFF0000#");
// black for any other text.
SVColor SVXMLStringToColor(std::string_view text);

// The words of the set style bits in their fixed order, joined by "+"; "" for none.
std::string SVXMLStyleToString(std::uint64_t style);
// The bits of the words between the "+" signs (case-sensitive); unknown words are ignored.
std::uint64_t SVXMLStringToStyle(std::string_view text);

using SVXMLIntPair = std::pair<std::int32_t, std::int32_t>;
std::string SVXMLPairToString(const SVXMLIntPair& pair);
// Blanks are removed; exactly two numbers separated by a comma, each with an optional leading
// "-"; a piece that holds no number reads as -1. Letters, other punctuation or another count of
// pieces give (0, 0).
SVXMLIntPair SVXMLStringToPair(std::string_view text);

// The value in fixed notation with exactly that many decimals (2 and 1.5 give "1.50").
std::string SVXMLFormatFixed(int decimals, double value);

// Calls the function with each piece of the text up to each ";", in order: "A;;B" gives "A", ""
// and "B"; a final ";" adds no empty piece; an empty text gives none.
void SVXMLSplitList(std::string_view text, const std::function<void(const std::string&)>& piece);

// The "Version" of the tree's document element, wherever the cursor is: 6 for a tree without a
// document element, -1 when the attribute is missing or no number.
std::int32_t SVXMLGetDocumentVersion(SVXML& xml);
