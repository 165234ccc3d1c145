#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The character set of a plain-text input, decided once for the whole input: a byte-order mark
// (UTF-8, UTF-32 or UTF-16 little or big endian), else UTF-16 when the zero bytes of the first
// 64 KB show it, else UTF-8 when the bytes are valid UTF-8, else the best
// guess of ICU's detector over the first 64 KB whose converter reads that sample without error.
// One converter then decodes everything; what it cannot read becomes U+FFFD.
namespace sv::exchange {

// Inputs larger than this are refused, with the alert RefuseTooLarge shows.
inline constexpr std::size_t kMaxPlainTextInput = 64u * 1024u * 1024u;
inline constexpr char kTooLargeMessage[] = "The file is larger than 64 MB, the most a text file to import may hold.";
inline constexpr std::size_t kDetectionSample = 64u * 1024u;

// The name of the character set of the bytes, and the length of the byte-order mark it starts with.
struct DecidedCharset {
    std::string name;
    std::size_t markLength = 0;
};
DecidedCharset DecideCharset(const std::string& bytes);

// The bytes as UTF-8, the byte-order mark left out; nothing for an input past the limit.
std::optional<std::string> DecodePlainText(const std::string& bytes);

// Whether an input of that many bytes is past the limit; if so, says so in an alert.
bool RefuseTooLarge(long long length);

// The UTF-8 text without its invisible control characters (C0 but tab, line feed, carriage
// return and form feed; DEL; C1), which no script paragraph can hold.
std::string WithoutControlCharacters(const std::string& text);

} // namespace sv::exchange
