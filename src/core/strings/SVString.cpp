/*
 * Implements a byte string over a single std::string member, with signed int positions at the
 * interface and size_t offsets inside. Methods that edit or test a range pass it through
 * ClampRange first, so their loops work on offsets within the text. Letter case goes byte by byte
 * through the ASCII helpers below, while charset conversion, accents, smart quotes and caseless
 * comparison are handed to functions of namespace sv.
 */
#include "core/strings/SVString.h"

#include "core/kernel/SVException.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVStringLookup.h"
#include "core/strings/SVXMLStringMgr.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kMacRoman = "macos-0_2-10.2";
constexpr std::size_t kFormatLimit = 999;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHighByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }
bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsPunct(char c) { return c > ' ' && c < 0x7F && !IsLetter(c) && !IsDigit(c); }
char ToUpperByte(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char ToLowerByte(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

SVString::SVString(const char* text) : mText(text ? text : "") {}

SVString::SVString(const char* bytes, int count) {
    // Zero bytes among the count are kept. A negative count must not reach the cast, which would
    // turn it into a huge size.
    if (bytes && count > 0)
        mText.assign(bytes, static_cast<std::size_t>(count));
}

SVString::SVString(char c, int count) {
    if (count > 0)
        mText.assign(static_cast<std::size_t>(count), c);
}

SVString::SVString(int value, bool hex) : mText(sv::IntToString(value, hex)) {}

SVString::SVString(unsigned value, bool hex) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, hex ? "%X" : "%u", value);
    mText = buffer;
}

SVString::SVString(const char16_t* xmlText) {
    auto& manager = SVAbstractSingleton<SVXMLStringMgr>::GetInstance();
    // Tested before xmlText, so a missing manager throws even for a null text, which otherwise
    // gives an empty string.
    if (!manager)
        throw SVException("No XML string manager", 0);
    if (xmlText)
        mText = manager->Transcode(xmlText);
}

SVString::SVString(const SVStringID& id) : mText(sv::LoadString(id)) {}

SVString::SVString(const std::u16string& platformText)
    : mText(sv::ConvertCharset(sv::ToUTF8(platformText), "UTF-8", kMacRoman)) {}

SVString SVString::FromPascalBytes(const unsigned char* bytes, std::size_t available) {
    if (!bytes || available == 0)
        return SVString();
    // The length byte counts itself in and stays at index 0, where PascalText expects it. Bytes 5,
    // 'a', 'b' with 3 available give min(6, 3) = 3 bytes, from which PascalText takes min(5, 2) =
    // 2, that is "ab".
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(bytes[0]) + 1, available);
    return SVString(std::string(reinterpret_cast<const char*>(bytes), count));
}

const char* SVString::CharAt(int position) const {
    return mText.c_str() + std::clamp<std::size_t>(static_cast<std::size_t>(std::max(position, 0)), 0, mText.size());
}

int SVString::ToInt() const {
    const char* start = mText.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(start, &end, 10);
    // strtoll skips leading white space and stops at the first byte that is no digit: "12ab" gives
    // 12. The text "-1" gives the same result as a text without a number.
    if (end == start)
        return -1;
    // Saturates instead of wrapping: "99999999999" yields INT_MAX.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::u16string SVString::ToCFString() const {
    const icu::UnicodeString unicode(mText.data(), static_cast<int32_t>(mText.size()), kMacRoman);
    return std::u16string(unicode.getBuffer(), static_cast<std::size_t>(std::max(unicode.length(), 0)));
}

SVString SVString::ToPascalString() const {
    const std::size_t length = sv::UTF8PrefixLength(mText, 255);
    std::string result(1, static_cast<char>(length));
    result.append(mText, 0, length);
    return SVString(std::move(result));
}

SVString SVString::PascalText() const {
    if (mText.empty())
        return SVString();
    const std::size_t count = std::min<std::size_t>(static_cast<unsigned char>(mText[0]), mText.size() - 1);
    return SVString(mText.substr(1, count));
}

// Turns signed positions into a half-open byte range. With 5 bytes, (-2, -1) gives {0, 5} and (2,
// 9) gives {2, 5}; (4, 1) gives {4, 4}, since an inverted range becomes empty at its start. Erase
// and Replace subtract the first value from the second, which would wrap if the second could be
// smaller.
std::pair<std::size_t, std::size_t> SVString::ClampRange(int start, int end) const {
    const std::size_t length = mText.size();
    const std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(std::max(start, 0)), length);
    std::size_t to = end < 0 ? length : std::min<std::size_t>(static_cast<std::size_t>(end), length);
    if (to < from)
        to = from;
    return {from, to};
}

void SVString::Capitalize(int start, int end) {
    const auto [from, to] = ClampRange(start, end);
    // The range start counts as a word start whatever byte precedes it: "abcd" from 2 becomes
    // "abCd".
    bool wordStart = true;
    for (std::size_t i = from; i < to; ++i) {
        char& c = mText[i];
        if (IsLetter(c)) {
            c = wordStart ? ToUpperByte(c) : ToLowerByte(c);
            wordStart = false;
        } else {
            // Digits, apostrophes and high bytes carry a word on, so the next letter is lowered:
            // "o'NEIL 3RD" becomes "O'neil 3rd".
            wordStart = !(IsDigit(c) || c == '\'' || IsHighByte(c));
        }
    }
}

void SVString::ToUpperRange(int start, int end) {
    const auto [from, to] = ClampRange(start, end);
    for (std::size_t i = from; i < to; ++i)
        mText[i] = ToUpperByte(mText[i]);
}

void SVString::ToLowerRange(int start, int end) {
    const auto [from, to] = ClampRange(start, end);
    for (std::size_t i = from; i < to; ++i)
        mText[i] = ToLowerByte(mText[i]);
}

bool SVString::IsUpperRange(int start, int end) const {
    const auto [from, to] = ClampRange(start, end);
    // An empty range passes, as all_of holds for no elements; a space or digit in the range fails.
    return std::all_of(mText.begin() + static_cast<std::ptrdiff_t>(from), mText.begin() + static_cast<std::ptrdiff_t>(to), IsUpper);
}

bool SVString::IsLowerRange(int start, int end) const {
    const auto [from, to] = ClampRange(start, end);
    return std::all_of(mText.begin() + static_cast<std::ptrdiff_t>(from), mText.begin() + static_cast<std::ptrdiff_t>(to), IsLower);
}

bool SVString::IsCapitalized(int start, int end) const {
    const auto [from, to] = ClampRange(start, end);
    if (from == to)
        return true;
    if (!IsUpper(mText[from]))
        return false;
    return std::all_of(mText.begin() + static_cast<std::ptrdiff_t>(from) + 1, mText.begin() + static_cast<std::ptrdiff_t>(to), IsLower);
}

bool SVString::EqualsIgnoreCase(const char* other) const {
    return CompareIgnoreCase(other) == 0;
}

int SVString::CompareIgnoreCase(const char* other) const {
    return sv::CompareIgnoreCase(mText, other ? other : "");
}

void SVString::Erase(int start, int end) {
    const auto [from, to] = ClampRange(start, end);
    mText.erase(from, to - from);
}

void SVString::Insert(const SVString& text, int position) {
    // Only the first value is used: for a negative position the second is the length of the text,
    // not the place to insert.
    const auto [at, unused] = ClampRange(position, position);
    mText.insert(at, text.mText);
}

void SVString::Replace(const SVString& text, int start, int end) {
    const auto [from, to] = ClampRange(start, end);
    mText.replace(from, to - from, text.mText);
}

int SVString::Find(const SVString& text, int start) const {
    const std::size_t from = static_cast<std::size_t>(std::max(start, 0));
    if (from > mText.size())
        return -1;
    const std::size_t found = mText.find(text.mText, from);
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int SVString::FindLast(const SVString& text) const {
    const std::size_t found = mText.rfind(text.mText);
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

void SVString::TrimLeft() {
    const std::size_t first = mText.find_first_not_of("\t\r ");
    mText.erase(0, first == std::string::npos ? mText.size() : first);
}

void SVString::TrimRight() {
    const std::size_t last = mText.find_last_not_of("\t\r ");
    mText.erase(last == std::string::npos ? 0 : last + 1);
}

void SVString::Format(const char* format, ...) {
    if (!format)
        return;
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    // The measuring call consumes its argument list, so the writing call needs a copy of its own.
    va_copy(again, arguments);
    const int needed = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text;
    if (needed > 0) {
        text.resize(static_cast<std::size_t>(needed));
        // The extra byte is the string's own terminating zero, which vsnprintf overwrites with a
        // zero.
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    // mText is still unchanged here, so an argument may point into this very value, as in
    // s.Format("%s!", s.c_str()). A formatting error leaves text empty as well.
    if (text.empty())
        return;
    text.resize(sv::UTF8PrefixLength(text, kFormatLimit));
    mText = std::move(text);
}

void SVString::Reserve(int count) {
    if (count > 0)
        mText.reserve(static_cast<std::size_t>(count));
}

void SVString::StripAccents() {
    mText = sv::StripAccents(mText);
}

void SVString::MakeSmartQuotes() {
    sv::MakeSmartQuotes(mText);
}

// Walks back from the byte before position to a non-word byte or the start of the text, then
// forward to the next word start and on to that word's end. In "one two", position 5 walks from 4
// back to the space at 3 and gives {4, 7}; position 3, right after "one", gives {0, 3}. With no
// word ahead both values are the length.
std::pair<int, int> SVString::GetWordBounds(int position, bool dotsInWord) const {
    const std::size_t n = mText.size();
    const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(std::max(position, 0)), n);
    auto isWordByte = [&](char c) { return !IsAsciiSpace(c) && (!IsPunct(c) || (dotsInWord && c == '.')); };
    // Narrower than isWordByte: a control byte that is no white space can continue a word but not
    // begin one.
    auto isWordStart = [&](char c) { return IsLetter(c) || IsDigit(c) || IsHighByte(c) || (dotsInWord && c == '.'); };

    std::size_t i = at < 2 ? 0 : at - 1;
    while (i > 0 && isWordByte(mText[i]))
        --i;
    std::size_t start = i;
    while (start < n && !isWordStart(mText[start]))
        ++start;
    if (start >= n)
        return {static_cast<int>(n), static_cast<int>(n)};
    std::size_t end = start;
    while (end < n && isWordByte(mText[end]))
        ++end;
    return {static_cast<int>(start), static_cast<int>(end)};
}

namespace sv {

std::string IntToString(int value, bool hex) {
    char buffer[16];
    if (hex)
        std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(value));
    else
        std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

SVString SubString(const SVString& text, int start, int end) {
    const std::string& bytes = text.str();
    const std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(std::max(start, 0)), bytes.size());
    std::size_t to = end < 0 ? bytes.size() : std::min<std::size_t>(static_cast<std::size_t>(end), bytes.size());
    if (to < from)
        to = from;
    // Searched from the start of the range, so an earlier zero byte does not matter: for "ab", a
    // zero, "cd" the range [0, 5) gives "ab" and [3, 5) gives "cd".
    const std::size_t zero = bytes.find('\0', from);
    if (zero != std::string::npos && zero < to)
        to = zero;
    return SVString(bytes.substr(from, to - from));
}

} // namespace sv
