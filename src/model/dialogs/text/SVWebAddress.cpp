/*
 * Decides whether a text is a web address and gives it a lower-case scheme. The prefix settles the
 * scheme and how much input to skip; the rest is then checked and copied character by character.
 * One refused character rejects the whole text.
 */
#include "model/dialogs/text/SVWebAddress.h"

#include <array>
#include <cctype>
#include <string_view>

namespace sv::text {

namespace {

bool IsHex(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The characters of an address: the unreserved and reserved ones, and "%" for an escape.
bool IsAddressCharacter(char16_t c) {
    // Letting only printable ASCII through also makes the narrowing to char in ParseWebAddress
    // lossless.
    if (c <= 0x20 || c >= 0x7F)
        return false;
    constexpr std::u16string_view kRefused = u"\"<>\\^`{|}";
    return kRefused.find(c) == std::u16string_view::npos;
}

// Only the text is folded, so the prefix has to be given in lower case.
bool StartsWithNoCase(std::u16string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char16_t c = text[i];
        const char16_t lower = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
        if (lower != static_cast<char16_t>(prefix[i]))
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> ParseWebAddress(std::u16string_view text) {
    std::string address;
    std::size_t rest = 0;
    if (StartsWithNoCase(text, "https://")) {
        address = "https://";
        rest = 8;
    } else if (StartsWithNoCase(text, "http://")) {
        address = "http://";
        rest = 7;
    } else if (StartsWithNoCase(text, "www.")) {
        address = "https://";
    } else {
        return std::nullopt;
    }
    if (rest >= text.size())
        return std::nullopt;
    for (std::size_t i = rest; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (!IsAddressCharacter(c))
            return std::nullopt;
        // Both digits must lie inside the text, so "%4" at the end is refused; valid digits are
        // copied by the next two rounds.
        if (c == u'%' && (i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2])))
            return std::nullopt;
        address.push_back(static_cast<char>(c));
    }
    return address;
}

} // namespace sv::text
