/*
 * Converts text between UTF-8, UTF-16, wide strings and ICU character sets, and finds character
 * boundaries in UTF-8. Bad input is treated in two ways: the UTF-16 functions replace it with
 * U+FFFD, while the wide-string pair throws. Charset conversion goes through UTF-16 as the middle
 * form, and detection tries ICU's proposals one after another with the same converter helper. No
 * state is kept between calls: ICU handles live in owning pointers for the length of one call.
 */
#include "core/strings/SVEncodings.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace sv {

string::~string() = default;

namespace {

// ICU takes lengths as int32_t. A larger size cast directly could turn negative, and ICU reads -1
// as "zero-terminated".
int32_t EncodingClampedLength(std::size_t size) {
    return size > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(size);
}

// Closes the ICU handle on every return path, early failures included.
struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

struct DetectorCloser {
    void operator()(UCharsetDetector* detector) const { ucsdet_close(detector); }
};
using DetectorPtr = std::unique_ptr<UCharsetDetector, DetectorCloser>;

// A null name is refused here because ucnv_open would take it as a request for the default
// converter.
ConverterPtr OpenConverter(const char* name) {
    if (!name)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr converter(ucnv_open(name, &status));
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

// How many of the first count bytes are ASCII, taken eight at a time while they are.
int32_t LeadingASCII(const uint8_t* bytes, int32_t count) {
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    int32_t n = 0;
    while (count - n >= 8) {
        uint64_t word;
        // Copying avoids a misaligned read, as bytes + n can be any address.
        std::memcpy(&word, bytes + n, sizeof word);
        const uint64_t high = word & kHighBits;
        if (high != 0) {
            // The first byte with its high bit set lies at the low end of the word on
            // little-endian machines and at the high end on others. With the third byte non-ASCII
            // the count is 23 or 16 bits, and both divided by 8 give 2.
            const int bit = std::endian::native == std::endian::little ? std::countr_zero(high) : std::countl_zero(high);
            return n + bit / 8;
        }
        n += 8;
    }
    while (n < count && bytes[n] < 0x80)
        ++n;
    return n;
}

} // namespace

// The walk below decodes exactly as UnicodeString::fromUTF8 does (each maximal ill-formed
// subpart is one U+FFFD), without building the UTF-16 string.
int UTF16Length(const std::string& text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = EncodingClampedLength(text.size());
    int32_t i = 0;
    int units = 0;
    while (i < length) {
        UChar32 c;
        U8_NEXT_OR_FFFD(bytes, i, length, c);
        // Code points past 0xFFFF count as two units: "é" followed by U+1F600 takes 6 bytes and
        // gives 1 + 2 = 3.
        units += U16_LENGTH(c);
    }
    return units;
}

char16_t UTF16UnitAt(const std::string& text, int index) {
    if (index < 0)
        return 0xFFFF;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = EncodingClampedLength(text.size());
    int32_t i = 0;
    int unit = 0;
    while (i < length) {
        // Each ASCII byte is one unit: the bytes before the unit asked for are passed in bulk.
        const int32_t ascii = LeadingASCII(bytes + i, std::min(length - i, index - unit));
        i += ascii;
        unit += ascii;
        if (i == length)
            break;
        UChar32 c;
        U8_NEXT_OR_FFFD(bytes, i, length, c);
        const int count = U16_LENGTH(c);
        if (index < unit + count) {
            if (count == 1)
                return static_cast<char16_t>(c);
            // For "a" followed by U+1F600 and index 2, the character starts at unit 1 and covers
            // units 1 and 2, so the trail surrogate 0xDE00 is returned.
            return index == unit ? U16_LEAD(c) : U16_TRAIL(c);
        }
        unit += count;
    }
    return 0xFFFF;
}

std::u16string ToUTF16(const std::string& text) {
    const icu::UnicodeString converted = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), EncodingClampedLength(text.size())));
    // The length is passed because getBuffer does not promise a terminating zero.
    return std::u16string(converted.getBuffer(), static_cast<std::size_t>(converted.length()));
}

std::string ToUTF8(const char16_t* units, int count) {
    if (!units || count <= 0)
        return std::string();
    // Plain ASCII, most text, is its own UTF-8: copied without the conversion's set-up.
    if (std::all_of(units, units + count, [](char16_t unit) { return unit < 0x80; }))
        return std::string(units, units + count);
    std::string result;
    // This constructor reads the caller's units in place without copying; false tells it that no
    // zero need follow them.
    icu::UnicodeString(false, units, count).toUTF8String(result);
    return result;
}

std::string ToUTF8(const char16_t* zeroTerminated) {
    if (!zeroTerminated)
        return std::string();
    std::string result;
    // Here true and -1 make ICU look for the terminating zero itself.
    icu::UnicodeString(true, zeroTerminated, -1).toUTF8String(result);
    return result;
}

std::string ToUTF8(const std::u16string& text) {
    // Passing a count rather than a terminator keeps zero units inside the text.
    return ToUTF8(text.data(), EncodingClampedLength(text.size()));
}

std::string ToUTF8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::wstring ToWide(const std::string& text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = EncodingClampedLength(text.size());
    std::wstring wide;
    // Enough for any input: a character of one to three bytes gives one unit, one of four bytes
    // gives two.
    wide.reserve(text.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT reports an ill-formed sequence as a negative value, where the macro used by
        // UTF16Length would give U+FFFD.
        if (c < 0)
            throw std::range_error("wstring_convert::from_bytes");
        if (U_IS_BMP(c)) {
            wide.push_back(static_cast<wchar_t>(c));
        } else {
            // Pairs are written even where wchar_t has 32 bits, so element positions agree with
            // UTF-16 positions on every platform.
            wide.push_back(static_cast<wchar_t>(U16_LEAD(c)));
            wide.push_back(static_cast<wchar_t>(U16_TRAIL(c)));
        }
    }
    return wide;
}

std::string FromWide(const std::wstring& wide) {
    std::string result;
    result.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const auto value = static_cast<uint32_t>(wide[i]);
        UChar32 c;
        if (value >= 0xD800 && value <= 0xDBFF) {
            // The cast to char16_t drops the upper bits, so an element such as 0x1DC00 would pass
            // for a low surrogate; the second test rejects it.
            if (i + 1 >= wide.size() || !IsLowSurrogate(static_cast<char16_t>(wide[i + 1]))
                || static_cast<uint32_t>(wide[i + 1]) > 0xFFFF)
                throw std::range_error("wstring_convert::to_bytes");
            c = CodePointFromSurrogates(static_cast<char16_t>(value), static_cast<char16_t>(wide[i + 1]));
            ++i;
        } else if ((value >= 0xDC00 && value <= 0xDFFF) || value > 0x10FFFF) {
            throw std::range_error("wstring_convert::to_bytes");
        } else {
            // Where wchar_t has 32 bits, an element from 0x10000 to 0x10FFFF is accepted as a
            // whole code point.
            c = static_cast<UChar32>(value);
        }
        char buffer[4];
        int32_t length = 0;
        // This macro checks nothing. The tests above have ruled out lone surrogates and values
        // past 0x10FFFF, so four bytes are enough.
        U8_APPEND_UNSAFE(buffer, length, c);
        result.append(buffer, static_cast<std::size_t>(length));
    }
    return result;
}

std::string ConvertCharset(const std::string& text, const char* fromCharset, const char* toCharset) {
    ConverterPtr from = OpenConverter(fromCharset);
    ConverterPtr to = OpenConverter(toCharset);
    if (!from || !to)
        return std::string();
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString unicode(text.data(), EncodingClampedLength(text.size()), from.get(), status);
    if (U_FAILURE(status))
        return std::string();
    status = U_ZERO_ERROR;
    // Measures only. With no buffer ICU reports an overflow in the status even on success, so the
    // returned length is tested instead.
    const int32_t needed = unicode.extract(nullptr, 0, to.get(), status);
    if (needed <= 0)
        return std::string();
    std::vector<char> buffer(static_cast<std::size_t>(needed), '\0');
    status = U_ZERO_ERROR;
    // Starts the second pass from the converter's initial state, so that a charset with shift
    // states writes the bytes that were measured.
    ucnv_reset(to.get());
    const int32_t written = unicode.extract(buffer.data(), needed, to.get(), status);
    // An exactly filled buffer has no room for a zero; ICU reports that as a warning, which
    // U_FAILURE lets pass.
    if (U_FAILURE(status) || written <= 0)
        return std::string();
    return std::string(buffer.data(), static_cast<std::size_t>(written));
}

std::string ConvertCharset(char byte, const char* fromCharset, const char* toCharset) {
    return ConvertCharset(std::string(1, byte), fromCharset, toCharset);
}

// Only the first byte of the result is returned; further bytes of a multi-byte target are dropped.
char ConvertCharsetByte(const std::string& text, const char* fromCharset, const char* toCharset) {
    const std::string converted = ConvertCharset(text, fromCharset, toCharset);
    return converted.empty() ? '\0' : converted.front();
}

bool IsValidUTF8(const char* bytes, std::size_t length) {
    if (!bytes)
        return length == 0;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes);
    std::size_t i = 0;
    while (i < length) {
        // Runs of ASCII are the common case.
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        // Capping the length cannot split a character: i stands at the start of one, and only that
        // one is decoded before the next cap is taken.
        const std::size_t chunk = std::min<std::size_t>(length - i, INT32_MAX);
        int32_t j = 0;
        UChar32 c;
        U8_NEXT(data + i, j, static_cast<int32_t>(chunk), c);
        if (c < 0)
            return false;
        i += static_cast<std::size_t>(j);
    }
    return true;
}

std::size_t UTF8CharacterStart(const std::string& text, std::size_t position) {
    if (position == 0 || position >= text.size())
        return position;
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    if (!U8_IS_TRAIL(data[position]))
        return position;
    // A UTF-8 character has at most three trail bytes, so its lead is at most three bytes back.
    for (std::size_t back = 1; back <= 3 && back <= position; ++back) {
        const std::size_t lead = position - back;
        if (U8_IS_TRAIL(data[lead]))
            continue;
        const std::size_t chunk = std::min<std::size_t>(text.size() - lead, 4);
        int32_t j = 0;
        UChar32 c;
        U8_NEXT(data + lead, j, static_cast<int32_t>(chunk), c);
        // The decoded character must reach past position. In "aé" (61 C3 A9) position 2 gives 1,
        // as the character covers bytes 1 and 2. In C3 A9 A9 position 2 stays, because the
        // character ends before that stray byte.
        if (c >= 0 && lead + static_cast<std::size_t>(j) > position)
            return lead;
        return position;
    }
    return position;
}

// ICU's detector guesses from statistics and a single-byte guess always "converts", so text that
// is already well-formed UTF-8 (all ASCII text among it) never goes to the detector.
void ConvertDetectedCharset(std::string& text) {
    if (IsValidUTF8(text))
        return;

    UErrorCode status = U_ZERO_ERROR;
    DetectorPtr detector(ucsdet_open(&status));
    if (U_FAILURE(status) || !detector)
        return;
    // The detector refers to these bytes without copying them, so the text must not change until
    // the matches have been used.
    ucsdet_setText(detector.get(), text.data(), EncodingClampedLength(text.size()), &status);
    if (U_FAILURE(status))
        return;
    int32_t matchCount = 0;
    // The matches come in falling order of confidence and belong to the detector, which must
    // outlive the loop below.
    const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &matchCount, &status);
    if (U_FAILURE(status) || !matches)
        return;

    for (int32_t m = 0; m < matchCount; ++m) {
        UErrorCode nameStatus = U_ZERO_ERROR;
        const char* name = ucsdet_getName(matches[m], &nameStatus);
        if (U_FAILURE(nameStatus) || !name)
            continue;
        std::vector<const char*> aliases;
        UErrorCode aliasStatus = U_ZERO_ERROR;
        const uint16_t aliasCount = ucnv_countAliases(name, &aliasStatus);
        // Each alias gets its own status, so one that cannot be read does not stop the others.
        for (uint16_t a = 0; U_SUCCESS(aliasStatus) && a < aliasCount; ++a) {
            UErrorCode oneStatus = U_ZERO_ERROR;
            const char* alias = ucnv_getAlias(name, a, &oneStatus);
            if (U_SUCCESS(oneStatus) && alias)
                aliases.push_back(alias);
        }
        // Without a readable alias the detector's own name is tried.
        if (aliases.empty())
            aliases.push_back(name);
        for (const char* alias : aliases) {
            ConverterPtr converter = OpenConverter(alias);
            if (!converter)
                continue;
            UErrorCode convertStatus = U_ZERO_ERROR;
            const icu::UnicodeString unicode(text.data(), EncodingClampedLength(text.size()), converter.get(),
                                             convertStatus);
            // Stricter than U_SUCCESS: a mere warning also sends the search on to the next alias.
            if (convertStatus == U_ZERO_ERROR) {
                std::string converted;
                unicode.toUTF8String(converted);
                // The text is replaced only after a complete conversion, so every other way out
                // leaves it unchanged.
                text = std::move(converted);
                return;
            }
        }
    }
}

} // namespace sv
