/*
 * Checks that UTF-8 and UTF-16 strings convert to QString and back, with malformed UTF-8 refused
 * through an empty optional.
 */
#include "platform/convert/SCStringConversion.h"

#include "core/strings/SVString.h"

#include <gtest/gtest.h>

using namespace sv::platform;

TEST(SCStringConversion, Utf8DecodesOrIsRefused) {
    ASSERT_TRUE(ToQString(std::string()).has_value());
    EXPECT_TRUE(ToQString(std::string())->isEmpty());
    // An empty input is a valid answer, so the result is empty but not null.
    EXPECT_FALSE(ToQString(std::string())->isNull());
    // The byte C3 opens a two-byte sequence that the string ends without completing.
    EXPECT_FALSE(ToQString(std::string("ab\xC3", 3)).has_value());
    EXPECT_FALSE(ToQString(std::string("\xED\xA0\x80", 3)).has_value()); // an encoded surrogate
    EXPECT_EQ(*ToQString(SVString("Caf\xC3\xA9")), QString::fromUtf8("Caf\xC3\xA9"));
    EXPECT_FALSE(IsEqualToStdString("ab", std::string("ab\xFF", 3)));
    EXPECT_TRUE(IsEqualToStdString("ab", "ab"));
}

TEST(SCStringConversion, CharactersBeyondTheBasicPlaneKeepTheirForms) {
    const std::string clef = "\xF0\x9D\x84\x9E"; // U+1D11E
    const QString string = *ToQString(clef);
    // A character above U+FFFF takes two UTF-16 units, here D834 and DD1E.
    EXPECT_EQ(string.size(), 2);
    EXPECT_EQ(ToStdString(string), clef);
    const std::u16string units{0xD834, 0xDD1E};
    EXPECT_EQ(ToQString(units), string);
    EXPECT_EQ(ToQString(units).size(), 2);
}
