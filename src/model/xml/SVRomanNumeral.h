#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Roman numerals: the page labels of a script's title page, and the page numbers the PDF import
// recognises in the lines it reads.
class SVRomanNumeral {
public:
    // The largest value the parser reads ("MMMCMXCIX").
    static constexpr std::int32_t kMaxParsed = 3999;
    // Numbers above this are written as this: the text stays a handful of characters long.
    static constexpr std::int32_t kMaxWritten = 9999;
};

// Upper-case Roman numerals: one "M" per thousand, then the hundreds, tens and units ("MCMXCIV"
// for 1994, four "M" for 4000). 0 and negative numbers give the empty text.
std::string RomanNumeralText(std::int32_t n);
// The same in lower case: the title page's page labels.
std::string RomanPageLabel(std::int32_t n);
// The value of a Roman numeral in either case, read up to the first NUL; -1 for an empty text,
// for anything that is no numeral, and for values above SVRomanNumeral::kMaxParsed.
std::int32_t ParseRomanNumeral(std::string_view text);
