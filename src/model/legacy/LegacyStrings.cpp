#include "model/legacy/LegacyStrings.h"

#include "core/strings/SVEncodings.h"

#include <unicode/ucnv.h>

#include <memory>
#include <string>

namespace {

struct ConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

std::string WithoutNul(std::string text)
{
    std::erase(text, '\0');
    return text;
}

// Mac OS Roman through ICU; every byte maps to one character, so the conversion cannot fail
// for want of a mapping. Without the converter each byte above 0x7F becomes U+FFFD.
std::string FromMacRoman(const std::string& bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, ConverterClose> converter(ucnv_open("macintosh", &status));
    if (U_SUCCESS(status)) {
        std::u16string units(bytes.size() * 2 + 1, u'\0');
        const int32_t count = ucnv_toUChars(converter.get(), units.data(), static_cast<int32_t>(units.size()),
                                            bytes.data(), static_cast<int32_t>(bytes.size()), &status);
        if (U_SUCCESS(status)) {
            units.resize(static_cast<std::size_t>(count));
            return sv::ToUTF8(units);
        }
    }
    std::string replaced;
    for (const char byte : bytes)
        replaced += static_cast<unsigned char>(byte) < 0x80 ? std::string(1, byte) : std::string("\xEF\xBF\xBD");
    return replaced;
}

} // namespace

std::string LegacyStringToUTF8(const std::string& bytes)
{
    const std::string text = WithoutNul(bytes);
    if (sv::IsValidUTF8(text))
        return text;
    return FromMacRoman(text);
}
