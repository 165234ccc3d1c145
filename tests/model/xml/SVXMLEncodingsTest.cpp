/*
 * Checks the conversions between values and their attribute texts, mostly in both directions.
 * Unreadable text raises no error but gives a fallback value, so the tables also pin down which
 * fallback each conversion uses. The last test looks up the document version from deep inside a
 * tree and requires the cursor to stay where it was.
 */
#include "XMLTestText.h"

#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLFactory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SVXMLEncodingsTest, BooleansAndColours) {
    EXPECT_EQ(SVXMLBoolToString(true), "Yes");
    EXPECT_EQ(SVXMLBoolToString(false), "No");
    struct BoolCase {
        const char* text;
        bool isBool;
        bool withTrue;
        bool withFalse;
    };
    // Matching is exact in case and blanks. A text that is neither "Yes" nor "No" gives back the
    // caller's default, which is why each row is read with both defaults.
    for (const BoolCase& c : std::vector<BoolCase>{{"Yes", true, true, true},
                                                   {"No", true, false, false},
                                                   {"yes", false, true, false},
                                                   {"YES", false, true, false},
                                                   {"1", false, true, false},
                                                   {"", false, true, false},
                                                   {" Yes", false, true, false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SVXMLIsBoolString(c.text), c.isBool);
        EXPECT_EQ(SVXMLStringToBool(c.text, true), c.withTrue);
        EXPECT_EQ(SVXMLStringToBool(c.text, false), c.withFalse);
    }

    struct ColorCase {
        const char* text;
        bool accepted;
        SVColor color;
    };
    // Being accepted and being a real colour are two things: the text with the # at its end is
    // accepted, yet converts to InvalidColor. Refused texts convert to black, which the result
    // alone can't tell from a stated black.
    for (const ColorCase& c : std::vector<ColorCase>{
             {"#0000FFFF0000", true, SVColor(0, 65535, 0)},
             {"#0000ffff0000", true, SVColor(0, 65535, 0)},
             {"#RRRRGGGGBBBB", true, SVColor::NoColor()},
             {"0000FFFF0000#", true, SVColor::InvalidColor()},
             {"#0000FFFF000", false, SVColor::Black()},
             {"#0000FFFF000G", false, SVColor::Black()},
             {"", false, SVColor::Black()},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SVXMLIsColorString(c.text), c.accepted);
        EXPECT_EQ(SVXMLStringToColor(c.text), c.color);
    }
    EXPECT_EQ(SVXMLColorToString(SVColor(0xEBEB, 0x6262, 0x7B7B)), "#EBEB62627B7B");
    EXPECT_EQ(SVXMLColorToString(SVColor::NoColor()), "#RRRRGGGGBBBB");
    // InvalidColor does not survive a round trip, because the empty text it writes reads as black.
    EXPECT_EQ(SVXMLColorToString(SVColor::InvalidColor()), "");
}

TEST(SVXMLEncodingsTest, StyleWords) {
    EXPECT_EQ(SVXMLStyleToString(0x1 | 0x4 | 0x400), "Bold+Underline+HiddenText");
    EXPECT_EQ(SVXMLStyleToString(0x8000 | 0x2 | 0x20000), "Italic+AllCaps+SmallCaps");
    EXPECT_EQ(SVXMLStyleToString(0), "");
    // Order and empty pieces between plus signs don't matter; unknown words, including known ones
    // in another case, add no bits.
    EXPECT_EQ(SVXMLStringToStyle("Italic++Bold"), 0x3u);
    EXPECT_EQ(SVXMLStringToStyle("bold"), 0u);
    EXPECT_EQ(SVXMLStringToStyle("Bold+Sparkle+"), 0x1u);
    // One bit for each style word. The round trip fails as soon as one of these bits has no word
    // or two words are mixed up.
    const std::uint64_t every = 0x1 | 0x2 | 0x4 | 0x8000 | 0x800 | 0x200 | 0x80 | 0x100 | 0x1000 | 0x2000 |
                                0x10000 | 0x20000 | 0x400;
    EXPECT_EQ(SVXMLStringToStyle(SVXMLStyleToString(every)), every);
}

TEST(SVXMLEncodingsTest, PairsNumbersAndLists) {
    struct PairCase {
        const char* text;
        SVXMLIntPair pair;
    };
    // Exactly two numbers are needed, with empty pieces skipped and a minus allowed just in front;
    // otherwise both halves are 0, the same as a stated "0,0". A number too large for an int
    // becomes -1 without spoiling its partner.
    for (const PairCase& c : std::vector<PairCase>{{"12, 34", {12, 34}},
                                                   {"1,2,3", {0, 0}},
                                                   {"5", {0, 0}},
                                                   {"", {0, 0}},
                                                   {"-3,4", {-3, 4}},
                                                   {"-3, -40", {-3, -40}},
                                                   {"3-4,5", {0, 0}},
                                                   {"--3,4", {0, 0}},
                                                   {"1x,2", {0, 0}},
                                                   {",7,,8,", {7, 8}},
                                                   {"99999999999,1", {-1, 1}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SVXMLStringToPair(c.text), c.pair);
    }
    EXPECT_EQ(SVXMLPairToString({-120, 45}), "-120,45");
    EXPECT_EQ(SVXMLStringToPair(SVXMLPairToString({-120, 45})), (SVXMLIntPair{-120, 45}));

    EXPECT_EQ(SVXMLFormatFixed(2, 1.5), "1.50");
    // 0.0625 and -2.5 lie exactly halfway in binary and go to the even digit, giving 0.062 and -2
    // instead of 0.063 and -3.
    EXPECT_EQ(SVXMLFormatFixed(3, 0.0625), "0.062");
    EXPECT_EQ(SVXMLFormatFixed(2, 100 / 72.0), "1.39");
    EXPECT_EQ(SVXMLFormatFixed(0, -2.5), "-2");

    auto split = [](const char* text) {
        std::vector<std::string> pieces;
        SVXMLSplitList(text, [&](const std::string& piece) { pieces.push_back(piece); });
        return pieces;
    };
    // A semicolon ends a piece and does not open another, so "A;" has one piece and ";" has one
    // empty piece. The extra parentheses keep the macro from splitting its arguments at the commas
    // inside the braces.
    EXPECT_EQ(split("A;;B"), (std::vector<std::string>{"A", "", "B"}));
    EXPECT_EQ(split("A;"), (std::vector<std::string>{"A"}));
    EXPECT_EQ(split(""), (std::vector<std::string>{}));
    EXPECT_EQ(split(";"), (std::vector<std::string>{""}));
}

TEST(SVXMLEncodingsTest, DocumentVersionFromAnywhere) {
    auto xml = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    // With no document loaded the answer is 6, whereas a loaded document without the attribute
    // gives -1 below.
    EXPECT_EQ(SVXMLGetDocumentVersion(*xml), 6);
    ASSERT_TRUE(ParseXMLText(*xml, "<Scrivora Version='5'><A><B/></A></Scrivora>"));
    ASSERT_TRUE(xml->MoveToChild("A"));
    ASSERT_TRUE(xml->MoveToChild("B"));
    const SVXMLNodeHandle cursor = xml->GetCurrentNode();
    EXPECT_EQ(SVXMLGetDocumentVersion(*xml), 5);
    EXPECT_EQ(xml->GetCurrentNode(), cursor);
    // Parsing into the same object replaces the earlier tree, so the 5 found before must not show
    // through.
    ASSERT_TRUE(ParseXMLText(*xml, "<Scrivora/>"));
    EXPECT_EQ(SVXMLGetDocumentVersion(*xml), -1);
}

} // namespace
