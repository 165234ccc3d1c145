/*
 * Maps single Windows-1252 bytes to UTF-8 text and back through two tables, both filled on first
 * use by letting ICU convert the bytes from 0x80 to 0xFF one at a time. For example, byte 0xE9 and
 * the two-byte text C3 A9 are entered as a pair. Lower bytes are not entered, so ASCII input gets
 * the same answer as an unmapped character: 0 or an empty string.
 */
#include "core/text/languages/SVWindows1252.h"

#include <unicode/ucnv.h>

#include <unordered_map>

namespace {

struct Windows1252Tables {
    std::unordered_map<std::string, unsigned char> bytes;
    std::unordered_map<unsigned char, std::string> texts;
};

const Windows1252Tables& GetTables() {
    static const Windows1252Tables tables = [] {
        Windows1252Tables made;
        // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop
        // would not end.
        for (int value = 0x80; value <= 0xFF; ++value) {
            const char source = static_cast<char>(value);
            char target[8] = {};
            UErrorCode status = U_ZERO_ERROR;
            const int32_t length =
                ucnv_convert("UTF-8", "ibm-5348_P100-1997", target, sizeof target, &source, 1, &status);
            if (U_FAILURE(status) || length <= 0)
                continue;
            const std::string text(target, static_cast<std::size_t>(length));
            if (text == "\xEF\xBF\xBD" || text == "\x1A")
                continue; // the converter's substitute: no character of its own
            const unsigned char byte = static_cast<unsigned char>(value);
            made.texts.emplace(byte, text);
            made.bytes.emplace(text, byte);
        }
        return made;
    }();
    return tables;
}

} // namespace

unsigned char sv::Windows1252ByteFromUTF8(const std::string& utf8) {
    const auto& bytes = GetTables().bytes;
    const auto found = bytes.find(utf8);
    return found == bytes.end() ? 0 : found->second;
}

std::string sv::UTF8FromWindows1252Byte(unsigned char byte) {
    const auto& texts = GetTables().texts;
    const auto found = texts.find(byte);
    return found == texts.end() ? std::string() : found->second;
}
