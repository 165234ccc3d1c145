/*
 * Decides the character set of a plain-text input and converts the input to UTF-8. DecodePlainText
 * asks DecideCharset, which tries byte-order marks, the pattern of zero bytes, UTF-8 validity and
 * last ICU's detector, and then converts everything after the mark. RefuseTooLarge and
 * WithoutControlCharacters stand apart: importers call the first before they read and the second
 * on text already decoded.
 */
#include "model/exchange/import/SVTextDecoding.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/strings/SVEncodings.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace sv::exchange {

namespace {

struct DetectorClose {
    void operator()(UCharsetDetector* detector) const { ucsdet_close(detector); }
};
struct ConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterClose>;

constexpr char kUTF8[] = "UTF-8";
constexpr char kFallback[] = "windows-1252";

bool StartsWith(const std::string& bytes, const char* mark, std::size_t length) {
    // The length is passed in because marks such as FF FE 00 00 hold zero bytes, at which a C
    // string would end.
    return bytes.size() >= length && bytes.compare(0, length, mark, length) == 0;
}

ConverterPtr Open(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr converter(ucnv_open(name, &status));
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

// Whether the converter reads the bytes without a substitution.
bool ReadsCleanly(const char* name, const char* bytes, std::size_t length) {
    ConverterPtr converter = Open(name);
    if (!converter)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    // ICU's default callback puts a substitute character for unreadable bytes and goes on, so
    // without the stop callback a wrong character set could pass.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return false;
    const icu::UnicodeString text(bytes, static_cast<int32_t>(length), converter.get(), status);
    return U_SUCCESS(status);
}

// Single-byte Latin text with bytes in 0x80 to 0x9F holds the typographic characters of
// Windows-1252 there, not the C1 controls of ISO 8859-1.
std::string Refined(const std::string& name, const char* bytes, std::size_t length) {
    if (name != "ISO-8859-1")
        return name;
    const bool c1 = std::any_of(bytes, bytes + length, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 && byte <= 0x9F;
    });
    return c1 ? kFallback : name;
}

std::string Detected(const std::string& bytes) {
    const std::size_t length = std::min(bytes.size(), kDetectionSample);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, DetectorClose> detector(ucsdet_open(&status));
    if (U_FAILURE(status))
        return kFallback;
    // ICU's detector refers to these bytes without copying them and owns the matches it returns,
    // so both have to live until the loop below is done.
    ucsdet_setText(detector.get(), bytes.data(), static_cast<int32_t>(length), &status);
    int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &count, &status);
    if (U_FAILURE(status) || !matches)
        return kFallback;
    // ICU lists the matches from the highest confidence down, so the first one that reads the
    // sample is the best usable guess.
    for (int32_t i = 0; i < count; ++i) {
        UErrorCode nameStatus = U_ZERO_ERROR;
        const char* name = ucsdet_getName(matches[i], &nameStatus);
        if (U_FAILURE(nameStatus) || !name)
            continue;
        const std::string refined = Refined(name, bytes.data(), length);
        if (ReadsCleanly(refined.c_str(), bytes.data(), length))
            return refined;
    }
    return kFallback;
}

// Text in UTF-16 without a byte-order mark: most of the sample's characters are Latin, so one
// byte of each pair is zero, the high byte, at odd offsets in little-endian order and at even
// offsets in big-endian order; text of one byte a character has hardly any zero bytes.
const char* UnmarkedUTF16(const std::string& bytes) {
    // Rounded down to whole pairs, so that i + 1 stays in range: 5 bytes give 4.
    const std::size_t length = std::min(bytes.size(), kDetectionSample) & ~std::size_t(1);
    if (length < 2)
        return nullptr;
    std::size_t evenZeros = 0;
    std::size_t oddZeros = 0;
    for (std::size_t i = 0; i < length; i += 2) {
        evenZeros += bytes[i] == '\0' ? 1 : 0;
        oddZeros += bytes[i + 1] == '\0' ? 1 : 0;
    }
    const std::size_t pairs = length / 2;
    // At least 40 percent zeros on one side and under 10 percent on the other. The bytes 48 00 69
    // 00 make 2 pairs with 2 odd zeros and no even one: 20 >= 8 and 0 < 2, so little endian. Zeros
    // on both sides fit neither order.
    if (oddZeros * 10 >= pairs * 4 && evenZeros * 10 < pairs)
        return "UTF-16LE";
    if (evenZeros * 10 >= pairs * 4 && oddZeros * 10 < pairs)
        return "UTF-16BE";
    return nullptr;
}

} // namespace

DecidedCharset DecideCharset(const std::string& bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF", 3))
        return {kUTF8, 3};
    // The UTF-32 marks first: the little-endian one begins with the UTF-16 one.
    if (StartsWith(bytes, "\xFF\xFE\0\0", 4))
        return {"UTF-32LE", 4};
    if (StartsWith(bytes, "\0\0\xFE\xFF", 4))
        return {"UTF-32BE", 4};
    if (StartsWith(bytes, "\xFF\xFE", 2))
        return {"UTF-16LE", 2};
    if (StartsWith(bytes, "\xFE\xFF", 2))
        return {"UTF-16BE", 2};
    // This has to come before the UTF-8 test: Latin text in UTF-16 can be valid UTF-8 as well, its
    // zero bytes read as NUL.
    if (const char* unmarked = UnmarkedUTF16(bytes))
        return {unmarked, 0};
    if (sv::IsValidUTF8(bytes))
        return {kUTF8, 0};
    return {Detected(bytes), 0};
}

bool RefuseTooLarge(long long length) {
    // Zero and negative lengths return before the cast could turn them into huge ones; the
    // importers test for them on their own. Exactly 67108864 bytes still pass.
    if (length <= 0 || static_cast<unsigned long long>(length) <= kMaxPlainTextInput)
        return false;
    ShowAlert(kTooLargeMessage, std::string(), 0);
    return true;
}

std::string WithoutControlCharacters(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f')
            continue;
        if (byte == 0x7F)
            continue;
        // C1 controls: U+0080 to U+009F, two bytes in UTF-8.
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // Steps over the second byte too: C2 85 goes as a whole, while C2 A0, a no-break
            // space, is kept.
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

std::optional<std::string> DecodePlainText(const std::string& bytes) {
    // The limit also keeps the length within int32_t for the cast further down.
    if (bytes.size() > kMaxPlainTextInput)
        return std::nullopt;
    const DecidedCharset charset = DecideCharset(bytes);
    const char* data = bytes.data() + charset.markLength;
    const std::size_t length = bytes.size() - charset.markLength;
    // Valid UTF-8 is copied as it is. An input with a UTF-8 mark but ill-formed bytes fails the
    // second test and goes through the converter instead.
    if (charset.name == kUTF8 && sv::IsValidUTF8(data, length))
        return std::string(data, length);
    ConverterPtr converter = Open(charset.name.c_str());
    if (!converter)
        converter = Open(kFallback);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text(data, static_cast<int32_t>(length), converter.get(), status);
    std::string decoded;
    text.toUTF8String(decoded);
    return decoded;
}

} // namespace sv::exchange
