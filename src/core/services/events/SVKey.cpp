#include "core/services/events/SVKey.h"

#include "core/strings/SVEncodings.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <utility>

namespace {

struct KeyEntry {
    const char* name;
    std::uint32_t code;
    char16_t character;
    std::uint16_t platformKeyCode;
};

constexpr std::array<std::uint16_t, 15> kFunctionKeyCodes = {122, 120, 99,  118, 96,  97,  98, 100,
                                                             101, 109, 103, 111, 105, 107, 113};
constexpr std::array<std::uint16_t, 10> kKeypadDigitCodes = {82, 83, 84, 85, 86, 87, 88, 89, 91, 92};

std::string EncodeCharacter(char32_t character) {
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return sv::ToUTF8(icu::UnicodeString(static_cast<UChar32>(0xFFFD)));
    return sv::ToUTF8(icu::UnicodeString(static_cast<UChar32>(character)));
}

bool IsLookedUp(char32_t character) {
    if (character == U'\t')
        return true;
    if (character >= U'0' && character <= U'9')
        return true;
    return !u_isprint(static_cast<UChar32>(character));
}

} // namespace

// --- SVKeyMap ------------------------------------------------------------------------------

SVKeyMap::SVKeyMap() {
    const KeyEntry fixed[] = {
        {"UpArrow", SVKey::kUpArrow, 0x1E, 126},     {"DownArrow", SVKey::kDownArrow, 0x1F, 125},
        {"LeftArrow", SVKey::kLeftArrow, 0x1C, 123}, {"RightArrow", SVKey::kRightArrow, 0x1D, 124},
        {"Enter", SVKey::kEnter, 0x0D, 36},          {"Enter", SVKey::kEnter, 0x03, 76},
        {"Delete", SVKey::kDelete, 0x08, 51},        {"FwdDelete", SVKey::kFwdDelete, 0x7F, 117},
        {"Tab", SVKey::kTab, 0x09, 48},              {"Esc", SVKey::kEsc, 0x1B, 53},
        {"Home", SVKey::kHome, 0x01, 115},           {"End", SVKey::kEnd, 0x04, 119},
        {"PageUp", SVKey::kPageUp, 0x0B, 116},       {"PageDown", SVKey::kPageDown, 0x0C, 121},
    };
    for (const KeyEntry& entry : fixed) {
        mCodes[MakeLookupValue(entry.character, entry.platformKeyCode)] = entry.code;
        mNames[entry.code] = entry.name;
    }
    for (std::size_t i = 0; i < kFunctionKeyCodes.size(); ++i) {
        const std::uint32_t code = SVKey::kF1 + static_cast<std::uint32_t>(i);
        mCodes[MakeLookupValue(0x10, kFunctionKeyCodes[i])] = code;
        std::string name = "F";
        name += std::to_string(i + 1);
        mNames[code] = name;
    }
    for (std::size_t i = 0; i < kKeypadDigitCodes.size(); ++i) {
        const std::uint32_t code = SVKey::kNum0 + static_cast<std::uint32_t>(i);
        mCodes[MakeLookupValue(static_cast<char16_t>(u'0' + i), kKeypadDigitCodes[i])] = code;
        std::string name = "Num";
        name += std::to_string(i);
        mNames[code] = name;
    }
}

std::uint32_t SVKeyMap::FindCode(char16_t character, std::uint16_t platformKeyCode) const {
    auto found = mCodes.find(MakeLookupValue(character, platformKeyCode));
    return found == mCodes.end() ? SVKey::kCharacterKey : found->second;
}

bool SVKeyMap::FindLookupValue(std::uint32_t code, std::uint32_t& lookupValue) const {
    for (const auto& [value, mapped] : mCodes) {
        if (mapped == code) {
            lookupValue = value;
            return true;
        }
    }
    return false;
}

std::string SVKeyMap::FindName(std::uint32_t code) const {
    auto found = mNames.find(code);
    return found == mNames.end() ? std::string() : found->second;
}

bool SVKeyMap::FindCodeByName(const std::string& name, std::uint32_t& code) const {
    for (const auto& [mapped, text] : mNames) {
        if (text == name) {
            code = mapped;
            return true;
        }
    }
    return false;
}

const SVKeyMap& SVKeyMap::Get() {
    if (const Holder& map = GetInstance())
        return *map;
    static const SVKeyMap fallback; // after a reset at shut-down
    return fallback;
}

// --- SVKey ---------------------------------------------------------------------------------

SVKey::SVKey(char32_t character, std::uint16_t platformKeyCode)
    : mText(EncodeCharacter(character)), mPlatformKeyCode(platformKeyCode) {
    if (character <= 0xFFFF && IsLookedUp(character))
        mCode = SVKeyMap::Get().FindCode(static_cast<char16_t>(character), platformKeyCode);
}

SVKey::SVKey(std::uint32_t code) { SetFromCode(code); }

SVKey::SVKey(const std::string& name) {
    std::uint32_t code = kCharacterKey;
    if (SVKeyMap::Get().FindCodeByName(name, code))
        SetFromCode(code);
    else
        mText = name;
}

SVKey SVKey::FromText(std::string text) {
    SVKey key;
    key.mText = std::move(text);
    return key;
}

void SVKey::SetFromCode(std::uint32_t code) {
    mCode = code;
    mText.clear();
    mPlatformKeyCode = 0;
    std::uint32_t value = 0;
    if (SVKeyMap::Get().FindLookupValue(code, value)) {
        mText.assign(1, static_cast<char>(value & 0xFFFF));
        mPlatformKeyCode = static_cast<std::uint16_t>(value >> 16);
    }
}

std::string SVKey::GetName() const { return IsCharacter() ? mText : SVKeyMap::Get().FindName(mCode); }

char16_t SVKey::GetCharacter() const { return sv::UTF16UnitAt(mText, 0); }

bool SVKey::Equals(const SVKey& other) const {
    if (mCode == other.mCode && (!IsCharacter() || mText == other.mText))
        return true;
    return IsCharacter() && mText == "\r" && other.mCode == kEnter;
}
