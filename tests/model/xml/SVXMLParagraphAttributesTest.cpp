/*
 * Checks how paragraph settings are read from attributes and written back to them. Reading turns
 * lengths in several units into whole points and leaves a field undefined when its text is
 * unusable; writing produces inches with two decimals, in a set order. Whether a type name is
 * given changes the treatment of outline level and can hide in both directions. The last part
 * writes a full description, parses it and expects an equal one.
 */
#include "XMLTestText.h"

#include "core/text/formats/SVParagraphDesc.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/SVXMLParagraphAttributes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace {

using AttributeMap = std::map<std::string, std::string>;

std::unique_ptr<SVXML> ParagraphElement(const AttributeMap& attributes) {
    auto xml = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    xml->NewDocument("Paragraph");
    for (const auto& [name, value] : attributes)
        xml->SetAttribute(name, std::string_view(value));
    return xml;
}

// The attributes of the element, in their order.
std::vector<std::pair<std::string, std::string>> AttributesOf(const SVParagraphDesc& desc, const std::string& type) {
    auto xml = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    xml->NewDocument("Paragraph");
    // The type goes to the constructor, and an empty one produces no "Type" attribute.
    SVXMLParagraphAttributes(*xml, type).Write(desc);
    std::vector<std::pair<std::string, std::string>> found;
    const std::string text = WriteXMLText(*xml);
    // Attribute names and values from the serialized element, which lists them in order.
    std::size_t at = text.find("<Paragraph");
    // Each attribute follows a blank, and the blank before "/>" ends the loop. Searching on from
    // the closing quote keeps blanks inside a value from being taken for separators.
    while ((at = text.find(' ', at)) != std::string::npos && text[at + 1] != '/') {
        const std::size_t equals = text.find('=', at);
        const std::size_t close = text.find('"', equals + 2);
        // In <Paragraph Type="A" />, counted from the <, the blank is at 10, the equals sign at 15
        // and the closing quote at 18. The name is then 4 characters from 11, and the value is 1
        // character from 17.
        found.emplace_back(text.substr(at + 1, equals - at - 1), text.substr(equals + 2, close - equals - 2));
        at = close;
    }
    return found;
}

struct ParagraphReadCase {
    const char* what;
    AttributeMap attributes;
    // Empty stands for an element without a type name, the one situation in which outline level
    // and can hide are read.
    std::string type;
    std::function<void(const SVParagraphDesc&)> check;
};

TEST(SVXMLParagraphAttributesTest, ReadTable) {
    // Makes a check for one expected indent. The number is captured by value because the inner
    // function is called after this one has returned.
    auto leftIs = [](int points) {
        return [points](const SVParagraphDesc& desc) {
            ASSERT_TRUE(desc.IsLeftIndentValid());
            EXPECT_EQ(desc.GetLeftIndent(), points);
        };
    };
    // Unusable text must leave the indent undefined, which is not the same as an indent of 0.
    auto leftUnset = [](const SVParagraphDesc& desc) { EXPECT_FALSE(desc.IsLeftIndentValid()); };
    // An inch has 72 points and is also the unit of a bare number: 1.5 gives 108, and 3.81 cm /
    // 2.54 is again 1.5 inches. Results are rounded to whole points, so 1.39 * 72 = 100.08 becomes
    // 100.
    const ParagraphReadCase cases[] = {
        {"inches", {{"LeftIndent", "1.5"}}, "Action", leftIs(108)},
        {"points", {{"LeftIndent", "108pt"}}, "Action", leftIs(108)},
        {"points with a blank and upper case", {{"LeftIndent", "108 PTS"}}, "Action", leftIs(108)},
        {"centimetres", {{"LeftIndent", "3.81cm"}}, "Action", leftIs(108)},
        {"millimetres", {{"LeftIndent", "38.1MM"}}, "Action", leftIs(108)},
        {"two decimals back to points", {{"LeftIndent", "1.39"}}, "Action", leftIs(100)},
        {"a negative indent", {{"LeftIndent", "-0.5"}}, "Action", leftIs(-36)},
        {"an unknown unit", {{"LeftIndent", "1.5xyz"}}, "Action", leftUnset},
        {"no number", {{"LeftIndent", "abc"}}, "Action", leftUnset},
        {"not a number", {{"LeftIndent", "nan"}}, "Action", leftUnset},
        {"infinite", {{"LeftIndent", "inf"}}, "Action", leftUnset},
        {"beyond any page", {{"LeftIndent", "1e30"}}, "Action", leftUnset},
        {"alignment in any case", {{"Alignment", "center"}}, "Action",
         [](const SVParagraphDesc& desc) {
             ASSERT_TRUE(desc.IsAlignmentValid());
             EXPECT_EQ(desc.GetAlignment(), 1);
         }},
        {"an unknown alignment", {{"Alignment", "Middle"}}, "Action",
         [](const SVParagraphDesc& desc) { EXPECT_FALSE(desc.IsAlignmentValid()); }},
        {"spacing words are exact", {{"Spacing", "1.50"}}, "Action",
         [](const SVParagraphDesc& desc) { EXPECT_FALSE(desc.IsSpacingValid()); }},
        {"triple spacing", {{"Spacing", "3"}}, "Action",
         [](const SVParagraphDesc& desc) {
             ASSERT_TRUE(desc.IsSpacingValid());
             // Spacing has 16 fraction bits, so triple spacing is 3 * 0x10000 and one and a half
             // is 0x18000. The text is compared as a word, which is why "1.50" above is not
             // recognised.
             EXPECT_EQ(desc.GetSpacing(), 0x30000);
         }},
        {"space before, negative and positive", {{"SpaceBefore", "-12"}}, "Action",
         [](const SVParagraphDesc& desc) { EXPECT_FALSE(desc.IsSpaceBeforeValid()); }},
        {"space before of 12", {{"SpaceBefore", "12"}, {"Leading", "Very Tight"}, {"StartsNewPage", "Yes"}}, "Action",
         [](const SVParagraphDesc& desc) {
             EXPECT_EQ(desc.GetSpaceBefore(), 12);
             EXPECT_EQ(desc.GetLeading(), -2);
             EXPECT_TRUE(desc.IsPageBreakValid());
             EXPECT_TRUE(desc.GetNewPage());
         }},
        {"a type name ignores outline level and can hide", {{"OutlineLevel", "3"}, {"CanHide", "Yes"}}, "Action",
         [](const SVParagraphDesc& desc) {
             // With a type name both attributes are passed over, even though they are present and
             // readable.
             EXPECT_FALSE(desc.IsOutlineLevelValid());
             EXPECT_FALSE(desc.IsCanHideValid());
         }},
        {"without a type, absent outline level is 1 and can hide false", {}, "",
         [](const SVParagraphDesc& desc) {
             ASSERT_TRUE(desc.IsOutlineLevelValid());
             // An absent level becomes a defined 1, while one that is present but no number
             // becomes -1 in the next case.
             EXPECT_EQ(desc.GetOutlineLevel(), 1);
             ASSERT_TRUE(desc.IsCanHideValid());
             EXPECT_FALSE(desc.GetCanHide());
         }},
        {"an outline level that is no number is -1", {{"OutlineLevel", "x"}, {"CanHide", "No"}}, "",
         [](const SVParagraphDesc& desc) {
             EXPECT_EQ(desc.GetOutlineLevel(), -1);
             EXPECT_FALSE(desc.GetCanHide());
         }},
    };
    for (const ParagraphReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto xml = ParagraphElement(c.attributes);
        // Fresh for each case, so a field can't appear valid because of an earlier one.
        SVParagraphDesc desc;
        SVXMLParagraphAttributes(*xml, c.type).Read(desc);
        c.check(desc);
    }
}

TEST(SVXMLParagraphAttributesTest, WriteTableAndRoundTrip) {
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    // Defines each field that the writer knows, so the lists below show what it leaves out by rule
    // and not for want of a value.
    SVParagraphDesc all;
    all.SetAlignment(2);
    all.SetSpacing(0x18000);
    all.SetSpaceBefore(12);
    all.SetLeading(1);
    all.SetLeftIndent(90);
    all.SetRightIndent(100);
    all.SetFirstIndent(-18);
    all.SetNewPage(false);
    all.SetOutlineLevel(2);
    all.SetCanHide(true);
    // Outline level and can hide are set but missing here because a type name is given. The
    // indents are points divided by 72: 90 gives 1.25, 100 gives 1.3889 and so 1.39, and -18 gives
    // -0.25.
    EXPECT_EQ(AttributesOf(all, "Dialogue"), (Attributes{{"Type", "Dialogue"},
                                                         {"Alignment", "Right"},
                                                         {"Spacing", "1.5"},
                                                         {"SpaceBefore", "12"},
                                                         {"Leading", "Loose"},
                                                         {"LeftIndent", "1.25"},
                                                         {"RightIndent", "1.39"},
                                                         {"FirstIndent", "-0.25"},
                                                         {"StartsNewPage", "No"}}));
    // Without the type name can hide is written, as the last attribute.
    EXPECT_EQ(AttributesOf(all, "").back(), (std::pair<std::string, std::string>{"CanHide", "Yes"}));

    SVParagraphDesc unworded;
    // This spacing, the leading and the alignment are values without a word of their own, so their
    // attributes are left out.
    unworded.SetSpacing(0x10000);
    unworded.SetLeading(2);
    unworded.SetAlignment(6);
    // False is not written either; reading without a type name gives false for an absent attribute
    // anyway.
    unworded.SetCanHide(false);
    EXPECT_EQ(AttributesOf(unworded, ""), Attributes{});
    // The type name is written even when the description defines nothing.
    EXPECT_EQ(AttributesOf(SVParagraphDesc(), "Action"), (Attributes{{"Type", "Action"}}));

    // Written and read back, the description is the one written.
    auto xml = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    xml->NewDocument("Paragraph");
    // No type name here, or outline level and can hide would be lost and the comparison below
    // would fail.
    SVXMLParagraphAttributes(*xml).Write(all);
    auto reread = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    ASSERT_TRUE(ParseXMLText(*reread, WriteXMLText(*xml)));
    SVParagraphDesc back;
    SVXMLParagraphAttributes(*reread).Read(back);
    EXPECT_TRUE(back == all);
    // Two decimals are off by at most 0.005 inch, or 0.36 points. That is less than half a point,
    // so rounding restores an indent given in whole points.
    EXPECT_EQ(back.GetRightIndent(), 100);
}

} // namespace
