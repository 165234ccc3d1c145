#include "core/services/SVFourCharCode.h"

namespace {

std::int32_t Pack(const std::string& text, unsigned char padding) {
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const unsigned char byte = i < text.size() ? static_cast<unsigned char>(text[i]) : padding;
        code = (code << 8) | byte;
    }
    return static_cast<std::int32_t>(code);
}

} // namespace

SVFourCharCode::SVFourCharCode(const std::string& text) : mText(text), mCode(Pack(text, 0)) {}

SVFourCharCode::SVFourCharCode(std::int32_t code) : mCode(code) {}

std::int32_t SVFourCharCode::GetCode() const { return mText.empty() ? mCode : Pack(mText, ' '); }

std::string SVFourCharCode::ToString() const { return mText.empty() ? std::to_string(mCode) : mText; }
