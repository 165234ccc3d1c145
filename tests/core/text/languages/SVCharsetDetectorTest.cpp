#include "core/text/languages/SVCharsetDetector.h"
#include "core/text/languages/SVCharsetFontDetector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A run as "start-end:font", "-" for a run whose descriptor defines nothing.
std::vector<std::string> Runs(const SVAttributedString& string) {
    std::vector<std::string> out;
    for (const SVAttributeRun& run : string.GetRuns()) {
        out.push_back(std::to_string(run.range.start) + "-" + std::to_string(run.range.end) + ":" +
                      (run.desc.IsFontValid() ? run.desc.GetName() : std::string("-")));
        EXPECT_FALSE(run.range.flag);
    }
    return out;
}

constexpr char kCJK[] = "Sans Mono CJK Scrivora";
constexpr char kDeva[] = "Sans Devanagari Scrivora";

TEST(SVCharsetDetectorTest, TextSplitsIntoRunsOfItsWritingSystems) {
    struct Row {
        const char* text;
        std::int32_t mask;
        std::vector<std::string> runs;
    };
    const Row rows[] = {
        {"", SVCharsetDetector::kOtherScripts, {}},
        {"INT. HOUSE - NIGHT", SVCharsetDetector::kOtherScripts, {"0-18:-"}},
        // A Chinese word inside a Latin sentence.
        {"He says \u4F60\u597D today", SVCharsetDetector::kOtherScripts, {"0-8:-", std::string("8-11:") + kCJK, "11-16:-"}},
        // Spaces and punctuation between Cyrillic words stay in the Cyrillic run; the space
        // between a Latin and a Cyrillic word stays in the run before it.
        {"\u041C\u0438\u0440, \u0434\u0430!", SVCharsetDetector::kOtherScripts, {std::string("0-8:") + kCJK}},
        {"Hi \u041C\u0438\u0440", SVCharsetDetector::kOtherScripts, {"0-3:-", std::string("3-6:") + kCJK}},
        // An emoji outside the BMP is one symbol; its run starts at its high surrogate. A space
        // after a run of another writing system stays in that run.
        {"Go \U0001F600 now", SVCharsetDetector::kOtherScripts, {"0-3:-", std::string("3-6:") + kDeva, "6-9:-"}},
        {"plain text \u2605 star", SVCharsetDetector::kSymbols, {"0-11:-", std::string("11-13:") + kDeva, "13-17:-"}},
        {"plain text", SVCharsetDetector::kSymbols, {"0-10:-"}},
        // Every group: Latin takes the first Latin group, always the same.
        {"Anna \u0905\u0928\u093E", SVCharsetDetector::kAllGroups,
         {"0-5:Courier Scrivora", std::string("5-8:") + kDeva}},
        {"Anna", SVCharsetDetector::kAllButScriptFont, {"0-4:Arial"}},
        // Tamil, Malayalam and Bengali are groups of their own with the same font.
        {"\u0B85\u0D05\u0985", SVCharsetDetector::kOtherScripts,
         {std::string("0-1:") + kDeva, std::string("1-2:") + kDeva, std::string("2-3:") + kDeva}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        SVCharsetDetector detector(row.text, row.mask);
        EXPECT_EQ(Runs(detector.GetAttributedString()), row.runs);
        EXPECT_EQ(detector.GetAttributedString().GetText(), row.text);
    }
}

TEST(SVCharsetDetectorTest, SetTextDetectsAgainAndTheSymbolsFlagFollowsTheText) {
    SVCharsetDetector detector(SVCharsetDetector::kOtherScripts);
    EXPECT_TRUE(detector.GetAttributedString().GetRuns().empty());
    EXPECT_EQ(Runs(detector.SetText("Go \U0001F600")), (std::vector<std::string>{"0-3:-", std::string("3-5:") + kDeva}));
    EXPECT_TRUE(detector.HasSymbols());
    EXPECT_EQ(Runs(detector.SetText("\u4F60 ok")), (std::vector<std::string>{std::string("0-2:") + kCJK, "2-4:-"}));
    EXPECT_FALSE(detector.HasSymbols());
    // The prepared groups leave out "Arial" only.
    SVCharsetDetector prepared("Anna", SVCharsetDetector::PreparedGroups());
    EXPECT_EQ(Runs(prepared.GetAttributedString()), (std::vector<std::string>{"0-4:Courier Scrivora"}));
    EXPECT_EQ(&SVCharsetDetector::PreparedGroups(), &SVCharsetDetector::PreparedGroups());
}

// A keystroke of each group gives the typing switch that group's font; a space none.
TEST(SVCharsetDetectorTest, AKeystrokeOfEachGroupTakesItsFont) {
    const SVCharsetFontDetector detector;
    struct Row {
        const char* typed;
        std::uint32_t mask;
        const char* font; // "" for none
    };
    const std::uint32_t script = ~2u;
    const std::uint32_t other = ~1u;
    const Row rows[] = {
        {"a", script, "Courier Scrivora"}, {"a", other, "Arial"},       {"\u4F60", script, kCJK},
        {"\uAC00", script, kCJK},          {"\u0915", script, kDeva},    {"\u0416", script, kCJK},
        {"\u0B95", script, kDeva},         {"\U0001F600", script, kDeva}, {"\u2605", other, kDeva},
        {"\u0D15", script, kDeva},         {"\u0995", script, kDeva},    {" ", script, ""},
        {"", script, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        const SVFontDesc font = detector.GetFirstRunFont(row.typed, row.mask);
        EXPECT_EQ(font.IsFontValid() ? font.GetName() : std::string(), row.font);
        // The runs agree with the first run's font.
        const SVAttributedString runs = detector.GetFontRuns(row.typed, row.mask);
        EXPECT_EQ(runs.GetRuns().empty() ? std::string() : runs.GetRuns()[0].desc.GetName(), row.font);
    }
    // Runs of no group are left out of the runs the reports apply.
    EXPECT_EQ(Runs(detector.GetFontRuns("ab \u4F60", static_cast<std::uint32_t>(SVCharsetDetector::kOtherScripts))),
              (std::vector<std::string>{std::string("3-4:") + kCJK}));
}

} // namespace
