/*
 * Offers stateless text helpers that mostly work on bytes and step in UTF-8 or UTF-16 units where
 * a cut could split a character. The replacing functions share two engines, a single pass and a
 * rewriting until no match is left, and ReplaceAll picks between them by length. Splitting and
 * set-based removal use one byte lookup table. The ellipsis tests answer with the strings "YES"
 * and "NO", which their callers compare as text.
 */
#include "core/strings/SVTextUtilities.h"

#include "core/strings/SVEncodings.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ostream>

namespace sv {

namespace {

// A 256-entry table that makes each membership test one array access, however long the set is. It
// knows bytes, not characters: a multi-byte character in the set matches each of its bytes
// wherever they occur.
class ByteSet {
public:
    explicit ByteSet(std::string_view set) {
        // The cast keeps the index in 0 to 255; a signed char above 0x7F would index before the
        // array. Has needs it for the same reason.
        for (char c : set)
            mBits[static_cast<unsigned char>(c)] = true;
    }
    bool Has(char c) const { return mBits[static_cast<unsigned char>(c)]; }

private:
    std::array<bool, 256> mBits{};
};

constexpr char kEllipsis[] = "\xE2\x80\xA6"; // U+2026
constexpr char kThreeDots[] = "...";

// Occurrences of search in text from left to right, each after the text inserted for the
// previous one. search must not be empty.
std::string ReplaceInOnePass(const std::string& text, const std::string& search, const std::string& replacement) {
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (;;) {
        // Searches the source text, not the result, so inserted text is never matched.
        const std::size_t found = text.find(search, from);
        if (found == std::string::npos)
            break;
        result.append(text, from, found - from);
        result += replacement;
        from = found + search.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

// Leftmost-first rewriting until no occurrence is left, for a replacement not longer than the
// search (and unlike it). After a replacement at p the next leftmost occurrence cannot start
// before p - |search| + 1 (everything before p held none), so the output is cut back to there and
// the cut bytes and the replacement are scanned again. A shorter replacement shortens the text
// each time, so the work stays proportional to the text; one of the same length keeps it as long
// and, like the rewriting it stands for, may take a replacement per pair of bytes it moves past
// each other ("ab" by "ba").
std::string RewriteUntilNoneLeft(const std::string& text, const std::string& search, const std::string& replacement) {
    const std::size_t m = search.size();
    const char last = search.back();
    std::string out;
    out.reserve(text.size());
    std::string pending; // bytes to scan again, in reverse order (the next one at the back)
    std::size_t next = 0;
    for (;;) {
        char c;
        // Bytes put back come before the unread text they preceded; the other way round would
        // change their order.
        if (!pending.empty()) {
            c = pending.back();
            pending.pop_back();
        } else if (next < text.size()) {
            c = text[next++];
        } else {
            break;
        }
        out.push_back(c);
        // Comparing the last byte first avoids most memcmp calls, and the size test keeps
        // out.size() - m from wrapping.
        if (c != last || out.size() < m || std::memcmp(out.data() + out.size() - m, search.data(), m) != 0)
            continue;
        const std::size_t p = out.size() - m;
        // Removing "ab" from "aabb": after "aab" the match is at p = 1 and keep = 0, so the first
        // 'a' goes back to pending. Read again together with the last 'b', it forms a new "ab",
        // and the result is empty.
        const std::size_t keep = p >= m - 1 ? p - (m - 1) : 0;
        // Scan again: out[keep, p), then the replacement.
        for (std::size_t i = replacement.size(); i > 0; --i)
            pending.push_back(replacement[i - 1]);
        // Pushed after the replacement because pending is read from the back: these bytes stand
        // before the replacement in the text and must come out first.
        for (std::size_t i = p; i > keep; --i)
            pending.push_back(out[i - 1]);
        out.resize(keep);
    }
    return out;
}

} // namespace

std::string TrimSetText() {
    return std::string(kTrimSet);
}

void TrimLeft(std::string& text, std::string_view set) {
    if (set.empty())
        return;
    // The set is a list of single bytes, so an ASCII set leaves multi-byte characters whole. A
    // text made up of set bytes alone has no match and is cleared.
    const std::size_t first = text.find_first_not_of(set);
    if (first == std::string::npos)
        text.clear();
    else
        text.erase(0, first);
}

void TrimRight(std::string& text, std::string_view set) {
    if (set.empty())
        return;
    const std::size_t last = text.find_last_not_of(set);
    if (last == std::string::npos)
        text.clear();
    else
        text.erase(last + 1);
}

void Trim(std::string& text, std::string_view set) {
    TrimLeft(text, set);
    TrimRight(text, set);
}

void TrimLeft(std::u16string& text, std::u16string_view set) {
    if (set.empty())
        return;
    const std::size_t first = text.find_first_not_of(set);
    if (first == std::u16string::npos)
        text.clear();
    else
        text.erase(0, first);
}

void TrimRight(std::u16string& text, std::u16string_view set) {
    if (set.empty())
        return;
    const std::size_t last = text.find_last_not_of(set);
    if (last == std::u16string::npos)
        text.clear();
    else
        text.erase(last + 1);
}

// Returns at most count bytes from the end, and fewer when the cut would fall inside a character.
// For "aéb", 4 bytes, and count 2, the cut at 2 lies inside "é", which starts at 1 and is 2 bytes
// long, so the result begins at 3 and is "b".
std::string RightPart(const std::string& text, int count) {
    if (count <= 0)
        return std::string();
    const auto n = static_cast<std::size_t>(count);
    if (text.size() <= n)
        return text;
    std::size_t start = text.size() - n;
    const std::size_t characterStart = UTF8CharacterStart(text, start);
    if (characterStart < start) {
        // start is inside a character: begin after it.
        const auto* data = reinterpret_cast<const uint8_t*>(text.data());
        int32_t j = 0;
        UChar32 c;
        // A UTF-8 character has at most 4 bytes; taking the smaller of that and the remainder
        // keeps the macro from reading past the text.
        U8_NEXT(data + characterStart, j, static_cast<int32_t>(std::min<std::size_t>(text.size() - characterStart, 4)), c);
        start = characterStart + static_cast<std::size_t>(j);
    }
    return text.substr(start);
}

std::string TextAfterLastDot(const std::string& text) {
    const std::size_t dot = text.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    // With the dot at the very end, dot + 1 equals the size, which substr accepts and answers with
    // an empty string.
    return text.substr(dot + 1);
}

std::vector<std::string> Split(const std::string& text, const std::vector<std::string>& delimiters) {
    std::string oneByte;
    // Delimiters of a length other than one byte play no part in the splitting.
    for (const std::string& delimiter : delimiters)
        if (delimiter.size() == 1)
            oneByte += delimiter;
    const ByteSet set(oneByte);

    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!set.Has(text[i]))
            continue;
        // Empty parts are dropped, at the ends as well as between delimiters: ",a,,b" gives "a"
        // and "b".
        if (i > start)
            parts.emplace_back(text, start, i - start);
        start = i + 1;
    }
    if (text.size() > start)
        parts.emplace_back(text, start, std::string::npos);
    return parts;
}

std::string ReplaceAll(const std::string& text, const std::string& search, const std::string& replacement) {
    // Equal strings must return here, since rewriting a match into itself would never end. For
    // unlike strings of equal length each replacement moves the text the same way in byte order,
    // so it does end.
    if (search.empty() || search == replacement)
        return text;
    // A longer replacement may hold the search, and searching it again would grow the text without
    // end: one pass. Equal lengths rewrite until none is left, as shorter ones do (":" by "-").
    if (replacement.size() > search.size())
        return ReplaceInOnePass(text, search, replacement);
    return RewriteUntilNoneLeft(text, search, replacement);
}

// Differs from ReplaceAll in not matching its own output: "::" by ":" turns ":::" into "::" here
// and into ":" there.
std::string ReplaceEach(const std::string& text, const std::string& search, const std::string& replacement) {
    if (search.empty())
        return text;
    return ReplaceInOnePass(text, search, replacement);
}

// Expects Mac OS Roman text, one byte per character. In UTF-8 these three values are lead bytes of
// longer sequences, and replacing them would leave stray continuation bytes.
std::string SpellOutMacRomanAccents(const std::string& text) {
    static const std::string kEUmlaut(1, '\xE8');
    static const std::string kIUmlaut(1, '\xEC');
    static const std::string kAAccent(1, '\xE7');
    std::string result = ReplaceEach(text, kEUmlaut, "E-UMLAUT");
    result = ReplaceEach(result, kIUmlaut, "I-UMLAUT");
    return ReplaceEach(result, kAAccent, "A-ACCENT");
}

std::string RemoveChar(const std::string& text, char byte) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != byte)
            result.push_back(c);
    return result;
}

std::string RemoveChars(const std::string& text, std::string_view set) {
    const ByteSet bytes(set);
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (!bytes.Has(c))
            result.push_back(c);
    return result;
}

std::string ReplaceChars(const std::string& text, std::string_view set, char byte) {
    const ByteSet bytes(set);
    std::string result(text);
    for (char& c : result)
        if (bytes.Has(c))
            c = byte;
    return result;
}

std::string RemoveAmpersands(const std::string& text) {
    return RemoveChar(text, '&');
}

std::string RemoveLineFeeds(std::string text) {
    // Carriage returns stay, so CR LF becomes a lone CR.
    return RemoveChar(text, '\n');
}

std::string ControlsToSpaces(const std::string& text) {
    std::string result(text);
    for (char& c : result) {
        const auto byte = static_cast<unsigned char>(c);
        // Bell, tab, line feed and carriage return are kept. One byte replaces one byte, so
        // offsets into the text remain valid.
        if (byte < 0x20 && byte != 0x07 && byte != 0x09 && byte != 0x0A && byte != 0x0D)
            c = ' ';
    }
    return result;
}

std::string ToCRLF(const std::string& text) {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            result += "\r\n";
            // The line feed of a CR LF pair is consumed with its CR. Without this the pair would
            // become two line breaks; with it, converting a text twice changes nothing more.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            result += "\r\n";
        } else {
            result.push_back(c);
        }
    }
    return result;
}

std::string HasTrailingDots(const std::string& text) {
    // Five bytes means at least two before the dots: "ab..." gives YES, "a..." gives NO.
    const bool dots = text.size() >= 5 && text.compare(text.size() - 3, 3, kThreeDots) == 0;
    return dots ? "YES" : "NO";
}

std::string ContainsEllipsis(const std::string& text) {
    return text.find(kEllipsis) != std::string::npos ? "YES" : "NO";
}

std::string HasEllipsis(const std::string& text) {
    return (HasTrailingDots(text) == "YES" || ContainsEllipsis(text) == "YES") ? "YES" : "NO";
}

std::string RemoveEllipsis(const std::string& text) {
    // The single ellipsis character is looked for first and cuts wherever it stands, along with
    // everything after it: "Save…now" becomes "Save". Three dots are removed only at the end,
    // under the length rule of HasTrailingDots.
    const std::size_t ellipsis = text.find(kEllipsis);
    if (ellipsis != std::string::npos)
        return text.substr(0, ellipsis);
    if (HasTrailingDots(text) == "YES")
        return text.substr(0, text.size() - 3);
    return text;
}

std::string TruncateWithEllipsis(const std::string& text, int maximum, bool middle) {
    if (UTF16Length(text) <= maximum)
        return text;
    const std::u16string units = ToUTF16(text);
    // Counted in UTF-16 units, dots included. For maximum 10 the end cut keeps 7 + 3, the middle
    // cut 3 + 3 + 4. An odd maximum of 11 also gives 3 and 4 in the middle case, one unit below
    // the limit.
    const int head = middle ? maximum / 2 - 2 : maximum - 3;
    const int tail = middle ? maximum / 2 - 1 : 0;
    // No room for text beside the dots: maximum 2 at the end makes head -1 and gives "..".
    if (head < 0 || tail < 0)
        return std::string(kThreeDots, static_cast<std::size_t>(std::clamp(maximum, 0, 3)));

    std::size_t headEnd = static_cast<std::size_t>(head);
    // Drops half a surrogate pair instead of splitting it, here and at the start of the tail, so
    // the result may be shorter than maximum.
    if (headEnd > 0 && IsHighSurrogate(units[headEnd - 1]))
        --headEnd;
    std::size_t tailStart = units.size() - static_cast<std::size_t>(tail);
    if (tail > 0 && tailStart < units.size() && IsLowSurrogate(units[tailStart]))
        ++tailStart;

    std::string result = ToUTF8(units.data(), static_cast<int>(headEnd));
    result += kThreeDots;
    if (tail > 0)
        result += ToUTF8(units.data() + tailStart, static_cast<int>(units.size() - tailStart));
    return result;
}

void ToPascalString(const std::string& text, unsigned char (&buffer)[256]) {
    // The limit of 255 fits both the length byte and the 255 bytes behind it. No terminating zero
    // is written, and the rest of the buffer keeps its old contents.
    const std::size_t length = UTF8PrefixLength(text, 255);
    buffer[0] = static_cast<unsigned char>(length);
    std::memcpy(buffer + 1, text.data(), length);
}

std::string FromPascalString(const unsigned char* buffer, std::size_t size) {
    if (!buffer || size == 0)
        return std::string();
    // The length byte is not trusted beyond the buffer: a length of 10 in 4 bytes yields the 3
    // that follow it.
    const std::size_t length = std::min<std::size_t>(buffer[0], size - 1);
    return std::string(reinterpret_cast<const char*>(buffer + 1), length);
}

std::string EscapeRegex(const std::string& text) {
    std::string result;
    result.reserve(text.size() * 2);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // High bytes count as word bytes, so no backslash lands inside a UTF-8 character; "a.b"
        // becomes "a\.b".
        const bool word = byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z')
                          || (byte >= 'a' && byte <= 'z') || byte == '_';
        if (!word)
            result.push_back('\\');
        result.push_back(c);
    }
    return result;
}

std::string PercentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Whatever is not listed is encoded, "/" and "%" included, so this suits single parts of
        // an address and would encode an already encoded text again. "é" in UTF-8 becomes
        // "%C3%A9".
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

std::ostream& operator<<(std::ostream& stream, Separator& separator) {
    // The first use prints nothing and flips the flag, so writing the separator before each item
    // puts it only between items. The flag is not reset here, so a second list needs a fresh
    // Separator.
    if (separator.mFirst)
        separator.mFirst = false;
    else
        stream << separator.mText;
    return stream;
}

} // namespace sv
