#include "core/text/languages/SVWindows1252.h"

#include <gtest/gtest.h>

TEST(SVWindows1252Test, HighBytesAndTheirTextsMapBothWays) {
    struct Case {
        unsigned char byte;
        const char* utf8;
    };
    const Case cases[] = {{0x80, "\xE2\x82\xAC"}, {0x93, "\xE2\x80\x9C"}, {0xE9, "\xC3\xA9"}, {0xFF, "\xC3\xBF"}};
    for (const Case& c : cases) {
        EXPECT_EQ(sv::UTF8FromWindows1252Byte(c.byte), c.utf8) << int(c.byte);
        EXPECT_EQ(sv::Windows1252ByteFromUTF8(c.utf8), c.byte) << int(c.byte);
    }
    EXPECT_EQ(sv::UTF8FromWindows1252Byte('A'), "");
    EXPECT_EQ(sv::Windows1252ByteFromUTF8("A"), 0);
    EXPECT_EQ(sv::Windows1252ByteFromUTF8("\xE4\xB8\xAD"), 0);
}
