/*
 * Checks how a key is found from a character with a platform key code, from a name, or from a code
 * alone. A known pair gives a named key and an unknown one a plain character key, while a name or
 * code takes the first pair that the map holds for it. Digits and function keys are counted up
 * from kNum0 and kF1, so their codes have to stay consecutive.
 */
#include "core/services/events/SVKey.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One input pair with the code and name expected for it; the name also labels a failure.
struct CharacterCase {
    char32_t character;
    std::uint16_t platformKeyCode;
    std::uint32_t code;
    std::string name;
};

} // namespace

TEST(SVKeyTest, CharacterAndPlatformCodeChooseTheKey) {
    // Both halves of a pair count: 0x10 is F1 with platform code 122 but F15 with 113, and 0x0D is
    // Enter with 36 but a plain character with 0.
    const CharacterCase cases[] = {
        {U'a', 0, SVKey::kCharacterKey, "a"},
        {U'5', 87, SVKey::kNum0 + 5, "Num5"},  // the keypad's 5
        {U'5', 23, SVKey::kCharacterKey, "5"}, // the 5 of the main keyboard
        {U'0', 82, SVKey::kNum0, "Num0"},
        {U'9', 92, SVKey::kNum0 + 9, "Num9"},
        {0x0D, 36, SVKey::kEnter, "Enter"},    // Return
        {0x03, 76, SVKey::kEnter, "Enter"},    // the keypad's Enter
        {0x0D, 0, SVKey::kCharacterKey, "\r"}, // unknown pair
        {U'\t', 48, SVKey::kTab, "Tab"},
        {0x1E, 126, SVKey::kUpArrow, "UpArrow"},
        {0x1D, 124, SVKey::kRightArrow, "RightArrow"},
        {0x08, 51, SVKey::kDelete, "Delete"},
        {0x7F, 117, SVKey::kFwdDelete, "FwdDelete"},
        {0x1B, 53, SVKey::kEsc, "Esc"},
        {0x10, 122, SVKey::kF1, "F1"},
        {0x10, 113, SVKey::kF1 + 14, "F15"},
        {0x0C, 121, SVKey::kPageDown, "PageDown"},
        {U'é', 0, SVKey::kCharacterKey, "é"},
        {U'😀', 0, SVKey::kCharacterKey, "😀"},
        {U'x', 126, SVKey::kCharacterKey, "x"}, // printable characters are never looked up
    };
    for (const CharacterCase& c : cases) {
        const SVKey key(c.character, c.platformKeyCode);
        EXPECT_EQ(key.GetCode(), c.code) << c.name;
        EXPECT_EQ(key.GetName(), c.name);
        EXPECT_EQ(key.GetPlatformKeyCode(), c.platformKeyCode) << c.name;
    }
}

TEST(SVKeyTest, NamedKeysTakeTheirFirstCharacterAndPlatformCode) {
    const SVKey pageDown("PageDown");
    EXPECT_EQ(pageDown.GetCode(), SVKey::kPageDown);
    EXPECT_EQ(pageDown.GetText(), std::string(1, '\x0C'));
    EXPECT_EQ(pageDown.GetPlatformKeyCode(), 121);
    EXPECT_TRUE(pageDown.IsNavigationKey());

    // Return comes before the keypad's Enter in the map's order.
    const SVKey enter(SVKey::kEnter);
    EXPECT_EQ(enter.GetName(), "Enter");
    EXPECT_EQ(enter.GetText(), "\r");
    EXPECT_EQ(enter.GetPlatformKeyCode(), 36);

    const SVKey num7("Num7");
    EXPECT_EQ(num7.GetCode(), SVKey::kNum0 + 7);
    EXPECT_EQ(num7.GetText(), "7");
    EXPECT_EQ(num7.GetPlatformKeyCode(), 89);

    // A name that is not in the map becomes a character key with the whole name as its text, so
    // the text can be longer than one character.
    const SVKey foo("Foo");
    EXPECT_TRUE(foo.IsCharacter());
    EXPECT_EQ(foo.GetText(), "Foo");
    EXPECT_EQ(foo.GetName(), "Foo");
    EXPECT_EQ(foo.GetPlatformKeyCode(), 0);

    // A code without a key has neither name nor text, and with no first character to return
    // GetCharacter answers 0xFFFF.
    const SVKey unknown(std::uint32_t{0x20100});
    EXPECT_EQ(unknown.GetName(), "");
    EXPECT_EQ(unknown.GetText(), "");
    EXPECT_EQ(unknown.GetCharacter(), 0xFFFF);
}

TEST(SVKeyTest, KindTests) {
    // Walks every code from the first arrow to the last keypad digit. A gap in the range, or a new
    // key without a name, fails the name check, and the last check turns each name back into its
    // code.
    for (std::uint32_t code = SVKey::kUpArrow; code <= SVKey::kNum0 + 9; ++code) {
        const SVKey key(code);
        EXPECT_EQ(key.IsArrowKey(), code <= SVKey::kRightArrow) << code;
        EXPECT_EQ(key.IsNavigationKey(), code >= SVKey::kHome && code <= SVKey::kPageDown) << code;
        EXPECT_EQ(key.IsFunctionKey(), code >= SVKey::kF1 && code <= SVKey::kF1 + 14) << code;
        EXPECT_FALSE(key.IsCharacter());
        EXPECT_FALSE(key.GetName().empty()) << code;
        EXPECT_EQ(SVKey(key.GetName()).GetCode(), code) << key.GetName();
    }
}

TEST(SVKeyTest, CharacterIsTheFirstUtf16Unit) {
    EXPECT_EQ(SVKey(U'a', 0).GetCharacter(), u'a');
    EXPECT_EQ(SVKey(U'é', 0).GetCharacter(), u'é');
    // U+1F600 lies beyond 16 bits: less 0x10000 it is 0xF600, whose upper ten bits are 0x3D,
    // giving the high surrogate 0xD800 + 0x3D = 0xD83D.
    EXPECT_EQ(SVKey(U'😀', 0).GetCharacter(), 0xD83D);
    EXPECT_EQ(SVKey("F3").GetCharacter(), 0x10);
}

TEST(SVKeyTest, EqualityComparesCodesAndCharacterTexts) {
    // The platform code takes no part in the comparison: 0 and 12 give equal keys.
    EXPECT_TRUE(SVKey(U'a', 0).Equals(SVKey(U'a', 12)));
    EXPECT_FALSE(SVKey(U'a', 0).Equals(SVKey(U'b', 0)));
    EXPECT_TRUE(SVKey("Tab").Equals(SVKey(U'\t', 48)));
    EXPECT_TRUE(SVKey("Enter").Equals(SVKey(0x03, 76))); // named keys compare by code alone
    EXPECT_FALSE(SVKey("Enter").Equals(SVKey("Esc")));

    // A carriage return typed as a character equals "Enter", in that direction only.
    const SVKey carriageReturn(0x0D, 0);
    ASSERT_TRUE(carriageReturn.IsCharacter());
    // With a character key on the left the texts are compared, and the text of Enter is a carriage
    // return too. With Enter on the left the codes are compared, and these differ.
    EXPECT_TRUE(carriageReturn.Equals(SVKey("Enter")));
    EXPECT_FALSE(SVKey("Enter").Equals(carriageReturn));
    EXPECT_TRUE(SVKey("Enter").NotEquals(carriageReturn));
    EXPECT_FALSE(carriageReturn.NotEquals(SVKey("Enter")));
}
