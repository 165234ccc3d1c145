#include "core/kernel/SVFourCharCode.h"

#include <gtest/gtest.h>

#include <map>

TEST(SVFourCharCode, PacksTheFirstFourBytesBigEndian) {
    const SVFourCharCode elem("eLEM");
    const std::int32_t expected = ('e' << 24) | ('L' << 16) | ('E' << 8) | 'M';
    EXPECT_EQ(elem.GetStoredCode(), expected);
    EXPECT_EQ(elem.GetCode(), expected);
    EXPECT_EQ(elem.ToString(), "eLEM");

    // Bytes past the fourth play no part in the code; the text keeps them.
    const SVFourCharCode longer("public.rtf");
    EXPECT_EQ(longer.GetStoredCode(), SVFourCharCode("publ").GetStoredCode());
    EXPECT_EQ(longer.GetCode(), longer.GetStoredCode());
    EXPECT_EQ(longer.ToString(), "public.rtf");
}

TEST(SVFourCharCode, HighBytesAreUnsigned) {
    // A byte of 0x80 or above lands in its own eight bits, with no sign spreading upwards.
    EXPECT_EQ(SVFourCharCode(std::string("abc\x80")).GetStoredCode(), 0x61626380);
    EXPECT_EQ(SVFourCharCode(std::string("\xff\x01\x02\x03")).GetStoredCode(), static_cast<std::int32_t>(0xff010203u));
    EXPECT_EQ(SVFourCharCode(std::string("\xff\xff\xff\xff")).GetStoredCode(), -1);
}

TEST(SVFourCharCode, ShortTextsPadWithZerosWhenStoredAndBlanksWhenAsked) {
    const SVFourCharCode ab("ab");
    EXPECT_EQ(ab.GetStoredCode(), 0x61620000);
    EXPECT_EQ(ab.GetCode(), 0x61622020);

    const SVFourCharCode empty("");
    EXPECT_EQ(empty.GetStoredCode(), 0);
    EXPECT_EQ(empty.GetCode(), 0);
    EXPECT_EQ(empty.ToString(), "0");
}

TEST(SVFourCharCode, NumbersAndTextsCompareByBoth) {
    const SVFourCharCode number(1);
    const SVFourCharCode text("1");
    EXPECT_EQ(number.ToString(), "1");
    EXPECT_EQ(text.ToString(), "1");
    EXPECT_NE(number, text);
    EXPECT_EQ(number, SVFourCharCode(1));
    EXPECT_EQ(SVFourCharCode(-7).ToString(), "-7");
    EXPECT_EQ(SVFourCharCode(-7).GetCode(), -7);

    // Same stored code, different texts: not equal.
    EXPECT_NE(SVFourCharCode("abcdX"), SVFourCharCode("abcdY"));
    // A number equal to a text's packed code is still not that tag.
    EXPECT_NE(SVFourCharCode(SVFourCharCode("TEXT").GetStoredCode()), SVFourCharCode("TEXT"));
}

TEST(SVFourCharCode, OrdersByStoredCodeAsSignedIntegers) {
    std::map<SVFourCharCode, int> byCode;
    byCode[SVFourCharCode(std::string("\x80\0\0\0", 4))] = 1; // negative code
    byCode[SVFourCharCode("abcd")] = 2;
    byCode[SVFourCharCode(5)] = 3;
    std::vector<int> order;
    for (const auto& [code, value] : byCode)
        order.push_back(value);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
}

TEST(SVFourCharCode, PasteboardTypes) {
    EXPECT_EQ(sv::pasteboard::kPlainText.ToString(), "public.utf8-plain-text");
    EXPECT_EQ(sv::pasteboard::kRichText.ToString(), "public.rtf");
    EXPECT_EQ(sv::pasteboard::kItemBox.ToString(), "example.scrivora.item.box");
    EXPECT_EQ(sv::pasteboard::kScrivoraText.ToString(), "example.scrivora.text");
}
