#include "core/services/SVFourCharCode.h"

#include <gtest/gtest.h>

#include <map>

TEST(SVFourCharCode, PacksTheFirstFourBytesBigEndian) {
    const SVFourCharCode element("eLEM");
    EXPECT_EQ(element.GetStoredCode(), 0x654C454D);
    EXPECT_EQ(element.GetCode(), 0x654C454D);
    // A high fourth byte lands in the low eight bits only.
    EXPECT_EQ(SVFourCharCode(std::string("abc\x80")).GetStoredCode(), 0x61626380);
    // A short text is padded with zero bytes when stored and with blanks when asked for its code.
    const SVFourCharCode shortText("ab");
    EXPECT_EQ(shortText.GetStoredCode(), 0x61620000);
    EXPECT_EQ(shortText.GetCode(), 0x61622020);
}

TEST(SVFourCharCode, NumbersAndTextsAreToldApart) {
    const SVFourCharCode number(1);
    const SVFourCharCode text("1");
    EXPECT_EQ(number.ToString(), "1");
    EXPECT_EQ(text.ToString(), "1");
    EXPECT_NE(number, text);
    EXPECT_EQ(SVFourCharCode(-5).ToString(), "-5");
    EXPECT_EQ(SVFourCharCode("TEXT"), SVFourCharCode("TEXT"));

    // Sorted containers order by the stored code as a signed number.
    std::map<SVFourCharCode, int> byCode{{SVFourCharCode(std::string("\x80\0\0\0", 4)), 1}, {SVFourCharCode("AAAA"), 2}};
    EXPECT_EQ(byCode.begin()->second, 1);
}
