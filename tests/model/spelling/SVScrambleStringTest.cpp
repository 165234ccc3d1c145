/*
 * Checks that sv::ScrambleString undoes itself when applied twice, keeps the length and changes
 * the non-empty samples, among them one with a zero byte.
 */
#include "model/spelling/SVScrambleString.h"

#include <gtest/gtest.h>

#include <string>

TEST(SVScrambleString, ScramblingTwiceGivesBackEveryByte) {
    using namespace std::string_literals;
    for (const std::string& text : {""s, "MARY"s, "Zo\xC3\xAB"s, "a\0b"s, std::string(1, '\x5A')}) {
        const std::string scrambled = sv::ScrambleString(text);
        EXPECT_EQ(scrambled.size(), text.size());
        if (!text.empty()) {
            EXPECT_NE(scrambled, text);
        }
        EXPECT_EQ(sv::ScrambleString(scrambled), text);
    }
    // Past a zero byte too, and each byte by the same value.
    const std::string scrambled = sv::ScrambleString("a\0b"s);
    // The middle input byte is 0, so scrambled[1] is the mask itself, and XOR with scrambled[0]
    // cancels it, leaving 'a'.
    EXPECT_EQ(scrambled[1] ^ scrambled[0], 'a');
    EXPECT_EQ(static_cast<unsigned char>(scrambled[2] ^ 'b'), static_cast<unsigned char>(scrambled[0] ^ 'a'));
}
