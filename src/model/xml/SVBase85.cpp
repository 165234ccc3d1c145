/*
 * Turns bytes into base-85 text and back, four bytes to a group. The encoder sizes the caller's
 * string for the longest result, fills it in place and cuts off the rest. The decoder reads five
 * plain digits at once where it can and otherwise goes character by character; both ways yield one
 * 32-bit word, which passes through a small buffer into the result.
 */
#include "model/xml/SVBase85.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// The character of each digit.
constexpr std::array<char, 85> MakeBase85Digits() {
    std::array<char, 85> digits{};
    for (int d = 0; d < 85; ++d)
        digits[static_cast<std::size_t>(d)] = static_cast<char>(d + 33);
    digits[5] = 'v';
    digits[27] = 'w';
    digits[29] = 'x';
    return digits;
}

constexpr std::array<char, 85> kBase85Digits = MakeBase85Digits();

// The characters that are a digit and nothing else: neither white space nor "~".
constexpr std::array<bool, 256> kBase85PlainDigit = [] {
    std::array<bool, 256> plain{};
    // Characters outside the 85 digits count as plain too, because the value table has a number
    // for them; the quick path and the character loop therefore agree on any text.
    for (int c = 0; c < 256; ++c)
        plain[static_cast<std::size_t>(c)] = !sv::xml::IsBase85Space(static_cast<unsigned char>(c)) && c != '~';
    return plain;
}();

} // namespace

namespace sv::xml {

std::size_t Base85PaddedLength(std::size_t count) {
    // A count of 5 gives 8 / 4 * 4 = 8, 8 gives 11 / 4 * 4 = 8, and 0 stays 0.
    return (count + 3) / 4 * 4;
}

void EncodeBase85(const std::uint8_t* bytes, std::size_t count, std::string& out) {
    const std::size_t groups = Base85PaddedLength(count) / 4;
    const std::size_t start = out.size();
    out.resize(start + groups * 5);
    // Taken after the resize, which may move the string's buffer.
    char* write = out.data() + start;
    for (std::size_t g = 0; g < groups; ++g) {
        const std::size_t at = g * 4;
        std::uint32_t value = 0;
        if (at + 4 <= count) {
            value = static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
                    static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
        } else {
            // The last group may be short; its missing high bytes stay zero, which is the padding.
            for (std::size_t i = 0; at + i < count; ++i)
                value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
        }
        if (value == 0) {
            *write++ = '~';
            continue;
        }
        // Division yields the lowest digit first, so the group is filled from the back: the value
        // 1 becomes four "!" and a double quote.
        write[4] = kBase85Digits[value % 85];
        value /= 85;
        write[3] = kBase85Digits[value % 85];
        value /= 85;
        write[2] = kBase85Digits[value % 85];
        value /= 85;
        write[1] = kBase85Digits[value % 85];
        value /= 85;
        // No remainder is needed: the largest 32-bit value divided by 85 four times leaves 82,
        // which is still a valid digit.
        write[0] = kBase85Digits[value];
        write += 5;
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
}

std::string EncodeBase85(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    EncodeBase85(bytes.data(), bytes.size(), out);
    return out;
}

std::vector<std::uint8_t> DecodeBase85(std::string_view text, std::size_t expected) {
    // The result is reserved, never zero-filled: the groups are decoded into a small buffer that
    // is appended whenever it fills. Five-character groups need text/5 groups; "~" groups more.
    const std::size_t room = expected != 0 ? std::min(expected, 4 * text.size()) : (text.size() / 5 + 1) * 4;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(room);
    constexpr std::size_t kChunk = 4096;
    std::array<std::uint8_t, kChunk> chunk;
    std::size_t filled = 0;
    std::size_t i = 0;
    const std::size_t size = text.size();
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    while (i < size) {
        std::uint32_t value = 0;
        if (i + 5 <= size && kBase85PlainDigit[in[i]] && kBase85PlainDigit[in[i + 1]] && kBase85PlainDigit[in[i + 2]] &&
            kBase85PlainDigit[in[i + 3]] && kBase85PlainDigit[in[i + 4]]) {
            // Five digits in a row, the common case: the group the loop below would read.
            value = kBase85Values[in[i]] * kBase85Weights[0] + kBase85Values[in[i + 1]] * kBase85Weights[1] +
                    kBase85Values[in[i + 2]] * kBase85Weights[2] + kBase85Values[in[i + 3]] * kBase85Weights[3] +
                    kBase85Values[in[i + 4]];
            i += 5;
        } else {
            int read = 0;
            // Digits missing at the end of the text count as 0, and a "~" after some digits closes
            // the group with the sum so far.
            while (i < size && read < 5) {
                const unsigned char c = in[i++];
                if (IsBase85Space(c))
                    continue;
                if (c == '~') {
                    ++read;
                    break;
                }
                value += kBase85Values[c] * kBase85Weights[static_cast<std::size_t>(read)];
                ++read;
            }
            // Only white space was left, so there is no group to store. A "~" raises the count and
            // is not mistaken for this.
            if (read == 0)
                break;
        }
        // The buffer size is a multiple of 4, so after this test a whole word fits.
        if (filled == kChunk) {
            bytes.insert(bytes.end(), chunk.begin(), chunk.end());
            filled = 0;
        }
        StoreBase85Word(value, chunk.data() + filled);
        filled += 4;
    }
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(filled));
    return bytes;
}

} // namespace sv::xml
