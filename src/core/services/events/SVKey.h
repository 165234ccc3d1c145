#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <cstdint>
#include <map>
#include <string>

// A key: a plain character (code kCharacterKey) or one of the named keys of the key map.
class SVKey {
public:
    static constexpr std::uint32_t kCharacterKey = 0x1FFFF;
    static constexpr std::uint32_t kUpArrow = 0x20000;
    static constexpr std::uint32_t kDownArrow = 0x20001;
    static constexpr std::uint32_t kLeftArrow = 0x20002;
    static constexpr std::uint32_t kRightArrow = 0x20003;
    static constexpr std::uint32_t kEnter = 0x20004;
    static constexpr std::uint32_t kDelete = 0x20005;
    static constexpr std::uint32_t kFwdDelete = 0x20006;
    static constexpr std::uint32_t kTab = 0x20007;
    static constexpr std::uint32_t kEsc = 0x20008;
    static constexpr std::uint32_t kHome = 0x20009;
    static constexpr std::uint32_t kEnd = 0x2000A;
    static constexpr std::uint32_t kPageUp = 0x2000B;
    static constexpr std::uint32_t kPageDown = 0x2000C;
    static constexpr std::uint32_t kF1 = 0x2000D;  // to F15 at 0x2001B
    static constexpr std::uint32_t kNum0 = 0x2001C; // to Num9 at 0x20025

    SVKey() = default;
    // The character with the platform's hardware key code. Tab, characters that are not
    // printable and decimal digits are looked up in the key map with both; an unknown pair, and
    // every other character, makes a character key.
    SVKey(char32_t character, std::uint16_t platformKeyCode);
    // A named key by code: its character and platform key code are the first the key map gives
    // for the code (none: empty text, platform key code 0).
    explicit SVKey(std::uint32_t code);
    // A named key by name; an unknown name makes a character key whose text is the name.
    explicit SVKey(const std::string& name);
    explicit SVKey(const char* name) : SVKey(std::string(name)) {}
    // A character key holding the text, whatever it says: text that was typed or composed is
    // text even when it spells a key's name ("Tab", "Home").
    static SVKey FromText(std::string text);
    virtual ~SVKey() = default;
    SVKey(const SVKey&) = default;
    SVKey& operator=(const SVKey&) = default;

    std::uint32_t GetCode() const { return mCode; }
    // The text of a character key; else the key map's name of the code (empty when unknown).
    std::string GetName() const;
    const std::string& GetText() const { return mText; }
    // The first UTF-16 unit of the text; 0xFFFF for an empty text.
    char16_t GetCharacter() const;
    std::uint16_t GetPlatformKeyCode() const { return mPlatformKeyCode; }
    void SetPlatformKeyCode(std::uint16_t code) { mPlatformKeyCode = code; }

    bool IsCharacter() const { return mCode == kCharacterKey; }
    bool IsArrowKey() const { return mCode >= kUpArrow && mCode <= kRightArrow; }
    bool IsNavigationKey() const { return mCode >= kHome && mCode <= kPageDown; }
    bool IsFunctionKey() const { return mCode >= kF1 && mCode <= kF1 + 14; }

    // Equal codes, and for character keys equal texts. A character key whose text is a
    // carriage return also equals the key "Enter" given as the other key (in that direction
    // only).
    bool Equals(const SVKey& other) const;
    bool NotEquals(const SVKey& other) const { return !Equals(other); }

private:
    void SetFromCode(std::uint32_t code);

    std::uint32_t mCode = kCharacterKey;
    std::string mText;
    std::uint16_t mPlatformKeyCode = 0;
};

// The table of named keys: lookup values (character in the low 16 bits, platform key code in
// the high 16 bits) to key codes, and key codes to names. The platform key codes are those of
// the key table the program was designed with; the platform layer maps its own keys onto them.
class SVKeyMap : public SVAbstractSingleton<SVKeyMap> {
public:
    SVKeyMap();

    static std::uint32_t MakeLookupValue(char16_t character, std::uint16_t platformKeyCode) {
        return static_cast<std::uint32_t>(character) | (static_cast<std::uint32_t>(platformKeyCode) << 16);
    }

    // The code of the pair; SVKey::kCharacterKey when the pair is unknown.
    std::uint32_t FindCode(char16_t character, std::uint16_t platformKeyCode) const;
    // The first lookup value that maps to the code; false when none does.
    bool FindLookupValue(std::uint32_t code, std::uint32_t& lookupValue) const;
    // The name of a code; empty when unknown.
    std::string FindName(std::uint32_t code) const;
    // The code of a name; false when unknown.
    bool FindCodeByName(const std::string& name, std::uint32_t& code) const;

    // The map, made on first use (an empty holder after a reset gives a fresh table).
    static const SVKeyMap& Get();

private:
    std::map<std::uint32_t, std::uint32_t> mCodes;
    std::map<std::uint32_t, std::string> mNames;
};
