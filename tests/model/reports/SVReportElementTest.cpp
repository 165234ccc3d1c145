/*
 * Checks how a report element, a numbered kind with a font and a paragraph format, treats the
 * formats it is given. Kind 0 discards them for defaults, other kinds keep them except for the
 * background colour, and later changes go through SetFontSpec and ApplyParagraphDesc, which follow
 * rules of their own.
 */
#include "model/reports/SVReportElement.h"

#include "core/text/colors/SVColor.h"

#include <gtest/gtest.h>

namespace {

SVFontSpec Font(std::int32_t size, std::int32_t style, const SVColor& background) {
    return SVFontSpec("Courier Scrivora", size, style, SVColor::Black(), background, 0, 0, 0, 0, 0, 0, 0, "");
}

SVColor Yellow() { return SVColor(0xFFFF, 0xFFFF, 0); }

TEST(SVReportElement, KindZeroIgnoresTheGivenFormats) {
    SVParagraphDesc paragraph;
    paragraph.SetLeftIndent(72);
    // Each format passed here differs from its default (size 18 against 12, bold against plain,
    // left indent 72 against unset, hanging indent 9 against 0), so one that slipped through would
    // show.
    const SVReportElement element(0, paragraph, Font(18, SVFontSpec::kBold, SVColor::White()), 9);
    EXPECT_FALSE(element.IsDefined());
    EXPECT_EQ(element.GetFontSpec(), SVReportElement::DefaultFont());
    EXPECT_EQ(element.GetFontSpec().GetSize(), 12);
    EXPECT_EQ(element.GetFontSpec().GetStyle(), 0u);
    EXPECT_EQ(element.GetFontSpec().GetBackgroundColor(), SVColor::White());
    EXPECT_EQ(element.GetParagraphDesc(), SVParagraphDesc());
    EXPECT_FALSE(element.GetParagraphDesc().IsLeftIndentValid());
    EXPECT_EQ(element.GetHangingIndent(), 0);
}

TEST(SVReportElement, TheConstructorWhitensTheBackgroundAndSetFontSpecKeepsIt) {
    SVReportElement element(3, SVParagraphDesc(), Font(14, SVFontSpec::kItalic, Yellow()));
    EXPECT_TRUE(element.IsDefined());
    EXPECT_EQ(element.GetKind(), 3);
    EXPECT_EQ(element.GetFontSpec().GetBackgroundColor(), SVColor::White());
    EXPECT_EQ(element.GetFontSpec().GetSize(), 14);
    EXPECT_EQ(element.GetFontSpec().GetStyle(), static_cast<std::uint64_t>(SVFontSpec::kItalic));

    // The same yellow goes in as in the constructor call, but this time it stays: the whitening
    // belongs to construction and not to the setter.
    element.SetFontSpec(Font(14, 0, Yellow()));
    EXPECT_EQ(element.GetFontSpec().GetBackgroundColor(), Yellow());
}

TEST(SVReportElement, ApplyingADescriptionTakesOnlyItsDefinedFields) {
    SVParagraphDesc start;
    start.SetLeftIndent(72);
    start.SetFirstIndent(0);
    SVReportElement element(7, start, Font(12, 0, SVColor::White()));
    const SVReportElement before = element;
    // A default description has no field defined, so applying it must leave the element equal to
    // its copy.
    element.ApplyParagraphDesc(SVParagraphDesc());
    EXPECT_EQ(element, before);

    // Only the first indent is defined here: it goes from 0 to -18 while the left indent stays at
    // 72.
    element.ApplyParagraphDesc(SVParagraphDesc::OnlyFirstIndent(-18));
    EXPECT_EQ(element.GetParagraphDesc().GetFirstIndent(), -18);
    EXPECT_EQ(element.GetParagraphDesc().GetLeftIndent(), 72);
    EXPECT_NE(element, before);
}

} // namespace
