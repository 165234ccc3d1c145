#pragma once

#include <unicode/uversion.h>

#include <string>

U_NAMESPACE_BEGIN
class UnicodeString;
U_NAMESPACE_END

namespace sv {

// A std::string with a virtual destructor, for code that derives its own string types.
class string : public std::string {
public:
    string() = default;
    string(const char* text) : std::string(text ? text : "") {} // NOLINT: converts like std::string
    virtual ~string();
};

// UTF-8 and UTF-16. Ill-formed UTF-8 is read as if every ill-formed sequence were one U+FFFD;
// an unpaired surrogate written to UTF-8 becomes U+FFFD.
int UTF16Length(const std::string& text);
char16_t UTF16UnitAt(const std::string& text, int index); // 0xFFFF outside the text
std::u16string ToUTF16(const std::string& text);
std::string ToUTF8(const char16_t* units, int count);
std::string ToUTF8(const char16_t* zeroTerminated);
std::string ToUTF8(const std::u16string& text);
std::string ToUTF8(const icu::UnicodeString& text);

constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr int CodePointFromSurrogates(char16_t high, char16_t low) {
    return static_cast<int>(high) * 1024 + static_cast<int>(low) - 56613888;
}

// Wide strings hold one UTF-16 code unit per element. Input that does not convert (ill-formed
// UTF-8, unpaired surrogates, elements past 0x10FFFF) raises std::range_error.
std::wstring ToWide(const std::string& text);
std::string FromWide(const std::wstring& wide);

// Reads the bytes in one ICU character set and writes them in another. Invalid input and
// characters the target cannot hold become substitution characters. An unknown charset name
// gives the empty text.
std::string ConvertCharset(const std::string& text, const char* fromCharset, const char* toCharset);
std::string ConvertCharset(char byte, const char* fromCharset, const char* toCharset);
char ConvertCharsetByte(const std::string& text, const char* fromCharset, const char* toCharset); // 0 when empty

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past 0x10FFFF).
bool IsValidUTF8(const char* bytes, std::size_t length);
inline bool IsValidUTF8(const std::string& text) { return IsValidUTF8(text.data(), text.size()); }

// Cut points that never split a well-formed UTF-8 character: the start of the character that
// holds the byte at position, or position itself when it starts a character or the bytes there
// are not well-formed UTF-8 (text in an older single-byte charset is cut where asked).
std::size_t UTF8CharacterStart(const std::string& text, std::size_t position);
// The longest prefix of at most maxBytes bytes that ends between characters.
inline std::size_t UTF8PrefixLength(const std::string& text, std::size_t maxBytes) {
    return maxBytes >= text.size() ? text.size() : UTF8CharacterStart(text, maxBytes);
}

// Turns text of undeclared character set into UTF-8 in place. Text that is already valid UTF-8
// is left as it is; other text is converted with the first charset ICU's detector proposes that
// converts it, and stays unchanged when detection fails.
void ConvertDetectedCharset(std::string& text);

} // namespace sv
