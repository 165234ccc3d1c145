#include "model/xml/SVXMLCharacterFilter.h"

#include "core/strings/SVAppendUTF8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsXMLCharacter(char32_t c) {
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c <= 0xD7FF)
        return true;
    if (c < 0xE000)
        return false;
    if (c <= 0xFFFD)
        return true;
    return c >= 0x10000 && c <= 0x10FFFF;
}

// The bytes of eight (read in memory order, lowest first) that are no plain ASCII: a marked high
// bit for each byte with the high bit set or below 0x20. A borrow of the subtraction only runs
// from a byte below 0x20 to the bytes after it, so the lowest mark is always the first such byte.
std::uint64_t OtherThanPlainAscii(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    return (word & kHigh) | ((word - kOnes * 0x20) & ~word & kHigh);
}

// One decoded step: a code point (surrogates included, as units) and the bytes it took. A
// malformed sequence gives U+FFFD over its maximal ill-formed prefix.
struct FilterStep {
    char32_t code;
    std::size_t length;
    bool malformed;
};

FilterStep DecodeAt(std::string_view text, std::size_t at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t left = text.size() - at;
    const unsigned char lead = bytes[at];
    if (lead < 0x80)
        return {lead, 1, false};
    std::size_t need = 0;
    char32_t code = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        code = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        // 0xED followed by 0xA0..0xBF encodes a surrogate unit: taken as such, then paired or
        // dropped by the filter.
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        code = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {kReplacement, 1, true};
    }
    std::size_t taken = 1;
    for (std::size_t i = 0; i < need; ++i) {
        if (taken >= left)
            return {kReplacement, taken, true};
        const unsigned char next = bytes[at + taken];
        const unsigned char min = i == 0 ? low : 0x80;
        const unsigned char max = i == 0 ? high : 0xBF;
        if (next < min || next > max)
            return {kReplacement, taken, true};
        code = (code << 6) | (next & 0x3F);
        ++taken;
    }
    return {code, taken, false};
}

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

bool SVXMLIsCleanText(std::string_view text) {
    const std::size_t size = text.size();
    std::size_t at = 0;
    while (at < size) {
        if (size - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + at, 8);
            const std::uint64_t other = OtherThanPlainAscii(word);
            if (other == 0) {
                at += 8;
                continue;
            }
            // The plain bytes before the first other one (a line feed of indented markup) pass at
            // once.
            if constexpr (std::endian::native == std::endian::little)
                at += static_cast<std::size_t>(std::countr_zero(other)) / 8;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte < 0x80) {
            ++at;
            continue;
        }
        const FilterStep step = DecodeAt(text, at);
        if (step.malformed || !IsXMLCharacter(step.code))
            return false;
        at += step.length;
    }
    return true;
}

std::string SVXMLFilterCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char32_t pendingHigh = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const FilterStep step = DecodeAt(text, at);
        at += step.length;
        char32_t code = step.code;
        if (pendingHigh != 0) {
            const char32_t high = pendingHigh;
            pendingHigh = 0;
            if (IsLowSurrogate(code)) {
                sv::AppendUTF8(out, 0x10000 + ((high - 0xD800) << 10) + (code - 0xDC00));
                continue;
            }
            // The unpaired high surrogate is dropped alone; this unit is judged by itself.
        }
        if (IsHighSurrogate(code)) {
            pendingHigh = code;
            continue;
        }
        if (IsXMLCharacter(code))
            sv::AppendUTF8(out, code);
    }
    return out;
}

std::string SVXMLSanitizeText(std::string_view text) {
    if (SVXMLIsCleanText(text))
        return std::string(text);
    return SVXMLFilterCharacters(text);
}

std::string SVXMLNarrowText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const FilterStep step = DecodeAt(text, at);
        at += step.length;
        if (step.code >= 0x10000) {
            const char32_t v = step.code - 0x10000;
            out.push_back(static_cast<char>((0xD800 + (v >> 10)) & 0xFF));
            out.push_back(static_cast<char>((0xDC00 + (v & 0x3FF)) & 0xFF));
        } else {
            out.push_back(static_cast<char>(step.code & 0xFF));
        }
    }
    return out;
}
