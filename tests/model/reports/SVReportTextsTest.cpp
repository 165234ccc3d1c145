/*
 * Checks the printf-like formatting behind the report texts. A format is first compared with the
 * list of typed arguments and is filled only when its conversions match them in number, order and
 * type; otherwise FillFormat gives an empty string and FormatText turns to the built-in English
 * format. The shipped string sets are held to the same check, and long results to a limit in
 * bytes.
 */
#include "model/reports/SVReportTexts.h"

#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "model/reports/ReportTestSupport.h"
#include "model/reports/SVStatisticsReport.h"

#include <gtest/gtest.h>

namespace {

using sv::reports::FormatArgument;

// The word count is passed as text because it already carries its thousands separator, so it needs
// %s where the two percentages need %d.
const std::vector<FormatArgument> kFigures{std::string("12"), 40, std::string("1,200"), 35};

TEST(SVReportTexts, OnlyAFormatWhoseConversionsAreTheArgumentsIsUsed) {
    struct Case {
        const char* format;
        bool fits;
    };
    // Flags, widths and %i are accepted, and %% uses up no argument. Length modifiers, %n and a *
    // width are refused, and so is a lone % at the end, even after four conversions that match.
    for (const Case& c : {Case{"%s speeches (%d%%), %s words (%d%%)", true}, Case{"%s|%i|%-5s|%03d", true},
                          Case{"%s %s", false}, Case{"%s %d %s", false}, Case{"%d %d %s %d", false},
                          Case{"%s %d %s %d %s", false}, Case{"%s %ld %s %d", false}, Case{"%s %d %s %n", false},
                          Case{"%s %*d %s %d", false}, Case{"%s %d %s %d%", false}, Case{"no conversions", false}})
        EXPECT_EQ(sv::reports::FormatFits(c.format, kFigures), c.fits) << c.format;
    // The width 3 with a zero flag turns 35 into 035, while "1,200" already fills its five places
    // and gets no padding.
    EXPECT_EQ(sv::reports::FillFormat("%s|%i|%-5s|%03d", kFigures), "12|40|1,200|035");
    EXPECT_EQ(sv::reports::FillFormat("%s %s", kFigures), "");
}

TEST(SVReportTexts, ATableTextThatDoesNotFitFallsBackToTheBuiltInEnglish) {
    report_tests::ScopedTestFactory installed;
    const SVStringID figures(sv::strings::kScrivoraSet, SVStatisticsReport::kCharacterFigures);
    installed.factory->table["301"] = "%s %s";
    // Two conversions face four arguments, so the table's text is passed over; below,
    // "%s/%d/%s/%d" fits and is used.
    EXPECT_EQ(sv::reports::FormatText(figures, SVStatisticsReport::kCharacterFiguresFormat, kFigures),
              "12 speeches (40%), 1,200 words of dialogue (35%)");
    installed.factory->table["301"] = "%s/%d/%s/%d";
    EXPECT_EQ(sv::reports::FormatText(figures, SVStatisticsReport::kCharacterFiguresFormat, kFigures), "12/40/1,200/35");
}

// The shipped string sets hold formats that fit what the statistics report fills them with.
TEST(SVReportTexts, TheShippedFormatsFitTheirArguments) {
    using sv::strings::kAdditionalSet;
    using sv::strings::kScrivoraSet;
    EXPECT_TRUE(sv::reports::FormatFits(sv::GetString(SVStringID(kScrivoraSet, SVStatisticsReport::kCharacterFigures)),
                                        kFigures));
    // The page is an argument of text type, as a label like "2A" is not a number; the speech count
    // stays an integer.
    const std::vector<FormatArgument> entry{std::string(), std::string("2A"), 3};
    EXPECT_TRUE(sv::reports::FormatFits(sv::GetString(SVStringID(kAdditionalSet, SVStatisticsReport::kSceneEntry)), entry));
    EXPECT_TRUE(
        sv::reports::FormatFits(sv::GetString(SVStringID(kAdditionalSet, SVStatisticsReport::kSceneEntryOne)), entry));
    EXPECT_TRUE(sv::reports::FormatFits(sv::GetString(SVStringID(kAdditionalSet, SVStatisticsReport::kOccurrences)), {4}));
    EXPECT_EQ(sv::GetString(SVStringID(kAdditionalSet, 150)), "%s - page %s: %d speeches\r");
    EXPECT_FALSE(sv::GetString(SVStringID(kScrivoraSet, SVStatisticsReport::kTitle)).empty());
}

TEST(SVReportTexts, AFilledFormatIsCutAt999BytesOnACharacterStart) {
    std::string long_text;
    for (int i = 0; i < 600; ++i)
        long_text += "\xC3\xA9"; // é
    // The leading x puts the two-byte characters at odd offsets. Of the 1201 bytes the limit keeps
    // 1 + 499 * 2 = 999, so the last byte kept is the second half of a whole character.
    const std::string filled = sv::reports::FillFormat("x%s", {long_text});
    EXPECT_EQ(filled.size(), 999u);
    EXPECT_EQ(filled.substr(0, 3), "x\xC3\xA9");
    EXPECT_EQ(filled.back(), '\xA9');
}

} // namespace
