#include "model/xml/SVRomanNumeral.h"

#include "core/strings/SVCase.h"

#include <algorithm>
#include <array>

namespace {

using RomanDigits = std::array<std::string_view, 10>;

constexpr RomanDigits kRomanHundreds = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
constexpr RomanDigits kRomanTens = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
constexpr RomanDigits kRomanUnits = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};

// "MMMDCCCLXXXVIII" (3888) is the longest numeral the parser accepts.
constexpr std::size_t kLongestRomanNumeral = 15;

// Takes the longest entry of the table that the text starts with; answers its digit (0: none).
int TakeRomanDigit(const RomanDigits& table, std::string_view& text) {
    int best = 0;
    for (int digit = 1; digit < 10; ++digit)
        if (text.substr(0, table[digit].size()) == table[digit] && table[digit].size() > table[best].size())
            best = digit;
    text.remove_prefix(table[best].size());
    return best;
}

} // namespace

std::string RomanNumeralText(std::int32_t n) {
    if (n <= 0)
        return {};
    n = std::min(n, SVRomanNumeral::kMaxWritten);
    std::string text(static_cast<std::size_t>(n / 1000), 'M');
    text += kRomanHundreds[(n / 100) % 10];
    text += kRomanTens[(n / 10) % 10];
    text += kRomanUnits[n % 10];
    return text;
}

std::string RomanPageLabel(std::int32_t n) {
    std::string label = RomanNumeralText(n);
    sv::ToLower(label);
    return label;
}

std::int32_t ParseRomanNumeral(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    // A longer text is no numeral the parser reads; it is refused before any case mapping, so
    // that a long line costs nothing.
    if (text.empty() || text.size() > 2 * kLongestRomanNumeral)
        return -1;
    std::string upper(text);
    sv::ToUpper(upper);
    std::string_view rest = upper;
    std::int32_t total = 0;
    while (!rest.empty() && rest.front() == 'M' && total < 3000) {
        total += 1000;
        rest.remove_prefix(1);
    }
    total += 100 * TakeRomanDigit(kRomanHundreds, rest);
    total += 10 * TakeRomanDigit(kRomanTens, rest);
    total += TakeRomanDigit(kRomanUnits, rest);
    if (!rest.empty() || total == 0)
        return -1;
    return total;
}
