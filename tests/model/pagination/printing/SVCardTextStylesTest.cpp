/*
 * Builds card font specs from one base and compares each result field by field, so a getter that
 * loses or leaks a property is reported by its case name. The second test checks the default base
 * spec and then asks Fontconfig which font file its face name leads to. That lookup depends on the
 * test start-up and on the project's font configuration being loaded before the match.
 */
#include "model/pagination/printing/SVCardTextStyles.h"

#include "core/text/colors/SVColor.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "platform/fonts/SCFontConfiguration.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace {

TEST(SVCardTextStyles, EachStyleSetsItsWholeStyleWordAndColourOverTheBase) {
    const SVColor red(65535, 0, 0);
    const SVColor yellow(65535, 65535, 0);
    // Style, text colour, background and custom style all get distinct values here, so a property
    // carried over from the base can be told from one a getter sets.
    const SVFontSpec base("Courier Scrivora", 12, 0x4, red, yellow, 3, 0, 0, 0, 0, 0, 0, std::string());
    struct Case {
        const char* name;
        SVFontSpec spec;
        std::uint64_t style;
        SVColor color;
    };
    // The style column is the whole word, not bits added to the base: a heading gives 0x8001 with
    // the base's 0x4 gone, while the plain summary keeps 0x4 and red.
    const Case cases[] = {
        {"heading", sv::GetSceneHeadingFontSpec(base, false), 0x8001, SVColor::DarkBlue()},
        {"heading placeholder", sv::GetSceneHeadingFontSpec(base, true), 0x3, SVColor::Gray()},
        {"title", sv::GetSceneTitleFontSpec(base, false), 0x1, red},
        {"title placeholder", sv::GetSceneTitleFontSpec(base, true), 0x3, SVColor::Gray()},
        {"summary", sv::GetSceneSummaryFontSpec(base, false), 0x4, red},
        {"summary placeholder", sv::GetSceneSummaryFontSpec(base, true), 0x2, SVColor::Gray()},
        {"scene number", sv::GetSceneNumberFontSpec(base), 0x1, SVColor::DarkRed()},
        {"page label", sv::GetScenePageNumberFontSpec(base), 0x1, SVColor::DarkBlue()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.spec.GetStyle(), c.style) << c.name;
        EXPECT_EQ(c.spec.GetTextColor(), c.color) << c.name;
        EXPECT_EQ(c.spec.GetName(), "Courier Scrivora") << c.name;
        EXPECT_EQ(c.spec.GetSize(), 12) << c.name;
        EXPECT_EQ(c.spec.GetBackgroundColor(), yellow) << c.name;
        EXPECT_EQ(c.spec.GetCustomStyle(), 3) << c.name;
    }
    EXPECT_TRUE(sv::GetSceneSummaryFontSpec(base, false) == base);
    // Channels run to 65535, so 49344 is 192 * 257, the 8-bit level 192 widened to 16 bits.
    EXPECT_EQ(SVColor::Gray(), SVColor(49344, 49344, 49344));
    EXPECT_EQ(base.GetStyle(), 0x4u) << "the base is left as it was";
}

TEST(SVCardTextStyles, TheDefaultBaseIsArialElevenResolvedThroughTheFontConfiguration) {
    // Fontconfig set up as in every other model test, so that its state is released alike.
    GalleyEngineTestStartUp::Ensure();
    const SVFontSpec spec = sv::GetDefaultSceneItemFontSpec();
    EXPECT_EQ(spec.GetName(), "Arial");
    EXPECT_EQ(spec.GetSize(), 11);
    EXPECT_EQ(spec.GetStyle(), 0u);
    EXPECT_EQ(spec.GetTextColor(), SVColor::Black());
    EXPECT_EQ(spec.GetBackgroundColor(), SVColor::White());
    // The project's font configuration takes the name to the metric-compatible free face.
    ASSERT_TRUE(sv::platform::LoadFontConfiguration());
    // FcFontMatch expects a pattern that has been through both substitution steps; a null
    // configuration means the current one.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Arial"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    ASSERT_NE(match, nullptr);
    ASSERT_EQ(FcPatternGetString(match, FC_FILE, 0, &file), FcResultMatch);
    // The string belongs to the match pattern, so it is copied before that pattern is destroyed.
    const std::string path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    EXPECT_NE(path.find("LiberationSans-Regular"), std::string::npos) << path;
}

} // namespace
