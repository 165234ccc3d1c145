/*
 * Checks the conversions between the core's styled text and Qt's character formats, in both
 * directions. Desc builds a core descriptor, which the tests turn into a QTextCharFormat, inspect
 * there and in places convert back. The fixture gives each test its own SVThemes singleton,
 * because whether a text colour counts as set depends on the current theme's "TextColor". Expected
 * families rest on the machine's fonts: DejaVu Sans has to be installed for the comparisons to
 * hold.
 */
#include "platform/convert/SCAttributedConversion.h"

#include "core/text/colors/SVThemes.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "platform/convert/SCColorConversion.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

using namespace sv::platform;

namespace {

// Style 0 gives plain text. No text colour is set here, so tests about colour add it themselves.
SVFontDesc Desc(std::uint64_t style, const std::string& name = "DejaVu Sans", int size = 12) {
    SVFontDesc desc;
    desc.SetName(name);
    desc.SetSize(size);
    desc.SetStyle(style);
    return desc;
}

// The built-in themes, "Day Mode" current, for the length of a test.
class SCAttributedConversionTest : public testing::Test {
protected:
    // Handing GetInstance a new object installs it, so a theme switched by one test does not reach
    // the next.
    void SetUp() override { SVThemes::GetInstance(std::make_unique<SVThemes>()); }
    void TearDown() override { SVThemes::Reset(); }
    // Asks the singleton on each call, so the answer changes after SetCurrentTheme.
    SVColor ThemeText() const { return SVThemes::GetInstance()->GetColor(nullptr, "TextColor"); }
};

} // namespace

TEST_F(SCAttributedConversionTest, UnderlineKindsLaterOnesWinAndStrikeOut) {
    EXPECT_EQ(ToQTextCharFormat(Desc(SVFontSpec::kUnderline), false).underlineStyle(),
              QTextCharFormat::SingleUnderline);
    // QTextCharFormat has no underline style for words only, so the line stays a single underline
    // and a custom property carries the difference.
    const QTextCharFormat word = ToQTextCharFormat(Desc(0x104), false);
    EXPECT_EQ(word.underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_TRUE(word.boolProperty(kWordUnderlineProperty));
    const QTextCharFormat dotted = ToQTextCharFormat(Desc(0x204), false);
    EXPECT_EQ(dotted.underlineStyle(), QTextCharFormat::DotLine);
    // The property has to be absent, not just false, for the other kinds of underline.
    EXPECT_FALSE(dotted.hasProperty(kWordUnderlineProperty));
    EXPECT_TRUE(ToQTextCharFormat(Desc(SVFontSpec::kStrikeout), false).fontStrikeOut());
    // Any underline reads back as plain underline.
    EXPECT_EQ(ToSVFontDesc(dotted).GetStyle(), SVFontSpec::kUnderline);
    // All 28 low bits are marked valid (seven hex digits of four bits), so the result states that
    // bold is off as firmly as that underline is on.
    EXPECT_EQ(ToSVFontDesc(dotted).GetValidStyles(), 0xFFFFFFFu);
}

TEST_F(SCAttributedConversionTest, FontsFollowTheSystemFontRules) {
    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    // The default GUI name stands for whatever general font the system reports, hence the
    // comparison with QFontDatabase and not with a literal.
    EXPECT_EQ(ToQTextCharFormat(Desc(0, SVFontSpec::kDefaultGuiFontName), false).font().family(), system);
    // With the flag set the named family is not used: the format answers with the system's, while
    // size and bold still come from the descriptor.
    const QTextCharFormat bold = ToQTextCharFormat(Desc(SVFontSpec::kBold, "DejaVu Sans", 14), true);
    EXPECT_EQ(bold.font().family(), system);
    EXPECT_TRUE(bold.font().bold());
    EXPECT_DOUBLE_EQ(bold.font().pointSizeF(), 14);
    // For a plain descriptor the flag leaves the family out of the format altogether instead of
    // storing the system's name.
    EXPECT_FALSE(ToQTextCharFormat(Desc(0), true).hasProperty(QTextFormat::FontFamilies));
    EXPECT_EQ(ToQTextCharFormat(Desc(0), false).font().family(), "DejaVu Sans");
    // Names the machine does not have map to the script font.
    EXPECT_EQ(ToQTextCharFormat(Desc(0, "Not Installed Anywhere"), false).font().family(), SVFontSpec::kScriptFontName);

    QTextCharFormat format;
    QFont font(system);
    // The size is cut, not rounded: 11.7 reads back as 11.
    font.setPointSizeF(11.7);
    font.setItalic(true);
    format.setFont(font);
    const SVFontDesc back = ToSVFontDesc(format);
    // The system family comes back under the name "Arial", whatever the machine calls it, so its
    // own name does not survive the trip.
    EXPECT_EQ(back.GetName(), "Arial");
    EXPECT_EQ(back.GetSize(), 11);
    EXPECT_EQ(back.GetStyle(), SVFontSpec::kItalic);
}

TEST_F(SCAttributedConversionTest, ColoursCrossOnlyWhenDefinedAndNotTheThemes) {
    SVFontDesc desc = Desc(0);
    desc.SetTextColor(SVColor(65535, 0, 0));
    // The colour value stays while its flag is off: the flag alone decides whether a foreground is
    // written.
    desc.SetTextColorValid(false);
    EXPECT_FALSE(ToQTextCharFormat(desc, false).hasProperty(QTextFormat::ForegroundBrush));
    desc.SetTextColorValid(true);
    const QTextCharFormat red = ToQTextCharFormat(desc, false);
    EXPECT_EQ(ToSVColor(red.foreground().color()), SVColor(65535, 0, 0));
    EXPECT_TRUE(ToSVFontDesc(red).IsTextColorValid());

    QTextCharFormat themed;
    // A foreground equal to the theme's text colour reads back as no colour, so such text goes on
    // following the theme.
    themed.setForeground(ToQColor(ThemeText()));
    EXPECT_FALSE(ToSVFontDesc(themed).IsTextColorValid());
    SVThemes::GetInstance()->SetCurrentTheme("Night Mode");
    // The same format is now measured against another theme and counts as coloured. The check is
    // skipped if both themes share one text colour, since the format would then still match.
    if (!(ThemeText() == ToSVColor(themed.foreground().color()))) {
        EXPECT_TRUE(ToSVFontDesc(themed).IsTextColorValid());
    }
}

TEST_F(SCAttributedConversionTest, RunsRoundTripAndAreCutAtTheEndOfTheText) {
    // The second run ends at 9, but the text has 6 characters, so its length becomes 6 - 3 = 3 and
    // it reads back as 3 to 6.
    std::vector<SVAttributeRun> runs{{{0, 3, false}, Desc(SVFontSpec::kBold)},
                                     {{3, 9, false}, Desc(SVFontSpec::kUnderline)}};
    const SVAttributedString source("Hello!", runs);
    const SCFormattedText qt = ToFormattedText(source);
    ASSERT_EQ(qt.formats.size(), 2);
    EXPECT_EQ(qt.formats[1].start, 3);
    EXPECT_EQ(qt.formats[1].length, 3);
    const SVAttributedString back = ToSVAttributedString(qt);
    EXPECT_EQ(back.GetText(), "Hello!");
    ASSERT_EQ(back.GetRuns().size(), 2u);
    EXPECT_EQ(back.GetRuns()[0].range, SVGenericRange<int>(0, 3));
    EXPECT_EQ(back.GetRuns()[0].desc.GetStyle(), SVFontSpec::kBold);
    EXPECT_EQ(back.GetRuns()[1].range, SVGenericRange<int>(3, 6));
    EXPECT_EQ(back.GetRuns()[1].desc.GetStyle(), SVFontSpec::kUnderline);

    // A later run over the same characters replaces the earlier one's format.
    const SVAttributedString overlapping("abcdef", {{{0, 6, false}, Desc(SVFontSpec::kBold)},
                                                    {{2, 4, false}, Desc(SVFontSpec::kItalic)}});
    const SVAttributedString merged = ToSVAttributedString(ToFormattedText(overlapping));
    // Italic over 2 to 4 splits the bold run into 0 to 2 and 4 to 6. The middle is italic alone,
    // as the styles are not added together.
    ASSERT_EQ(merged.GetRuns().size(), 3u);
    EXPECT_EQ(merged.GetRuns()[1].range, SVGenericRange<int>(2, 4));
    EXPECT_EQ(merged.GetRuns()[1].desc.GetStyle(), SVFontSpec::kItalic);
    EXPECT_EQ(merged.GetRuns()[2].desc.GetStyle(), SVFontSpec::kBold);
}

TEST_F(SCAttributedConversionTest, AllCapitalsUpperCasesOnlyItsRunsEvenWhenTheLengthChanges) {
    // Ranges count characters, not bytes: the sharp s takes two bytes but one place, so the word
    // ends at 6. The literal is split so that the following "e" is not read as another hex digit.
    const SVAttributedString source("stra\xC3\x9F" "e and more",
                                    {{{0, 6, false}, Desc(SVFontSpec::kAllCaps)}, {{6, 15, false}, Desc(0)}});
    EXPECT_EQ(ToFormattedTextWithCaps(source, false).text, QString::fromUtf8("stra\xC3\x9F" "e and more"));
    const SCFormattedText caps = ToFormattedTextWithCaps(source, true);
    EXPECT_EQ(caps.text, "STRASSE and more");
    ASSERT_EQ(caps.formats.size(), 2);
    // The sharp s becomes "SS", so the first run grows from 6 to 7 and the next one has to start
    // at 7 instead of 6.
    EXPECT_EQ(caps.formats[0].length, 7);
    EXPECT_EQ(caps.formats[1].start, 7);
}

TEST_F(SCAttributedConversionTest, HyperlinksAndThemeTextColour) {
    const SCFormattedText link = Hyperlink("site", QUrl("https://example.org/a b"));
    ASSERT_EQ(link.formats.size(), 1);
    // The address is stored in its encoded form, with the space as %20.
    EXPECT_EQ(link.formats[0].format.anchorHref(), "https://example.org/a%20b");
    EXPECT_EQ(link.formats[0].format.foreground().color(), QColor(Qt::blue));
    EXPECT_TRUE(Hyperlink("", QUrl("https://example.org")).text.isEmpty());

    SCFormattedText text{"aaabbbccc", {}};
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    // Only characters 3 to 6 have a colour of their own. They keep the red, and the stretches on
    // both sides take the theme's colour.
    text.SetFormat(3, 3, red);
    ApplyThemeTextColor(text);
    const QColor theme = ToQColor(ThemeText());
    for (const auto& segment : text.Segments())
        EXPECT_EQ(segment.format.foreground().color(), segment.start == 3 ? QColor(Qt::red) : theme) << segment.start;
}
