#include "model/ScriptBuilder.h"

#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/keys/SVSceneDynamicSceneHeading.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Heading = SVSceneDynamicSceneHeading;

Heading::Sources HeadingSources(std::vector<std::string> times, std::vector<std::string> locations)
{
    return Heading::Sources{". ", " - ", std::move(times), std::move(locations)};
}

} // namespace

// A heading splits into intro, location and time of day by the two separators, the lists of
// times of day and locations deciding a separator that could belong to either.
TEST(SVSceneDynamicSceneHeadingTest, HeadingsSplitByTheSeparatorsAndTheLists)
{
    struct Case {
        const char* heading;
        Heading::Sources sources;
        const char* intro;
        const char* location;
        const char* time;
    };
    const Case cases[] = {
        {"INT. HOUSE - DAY", HeadingSources({"DAY"}, {}), "INT", "HOUSE", "DAY"},
        {"INT. HOUSE - DAY", HeadingSources({}, {}), "INT", "HOUSE", "DAY"},
        {"INT. HOUSE", HeadingSources({"DAY"}, {}), "INT", "HOUSE", ""},
        {"HOUSE", HeadingSources({}, {}), "", "HOUSE", ""},
        {"EXT. MAIN ST - NORTH", HeadingSources({"DAY"}, {"main st - north "}), "EXT", "MAIN ST - NORTH", ""},
        {"EXT. MAIN ST - NORTH", HeadingSources({" north"}, {"MAIN ST - NORTH"}), "EXT", "MAIN ST", "NORTH"},
        // The lists are upper-cased, the heading is not.
        {"ext. main st - north", HeadingSources({}, {"MAIN ST - NORTH"}), "ext", "main st", "north"},
        {"INT. HOUSE - DAY - LATER", HeadingSources({}, {}), "INT", "HOUSE", "DAY - LATER"},
        {"INT./EXT. CAR - NIGHT", HeadingSources({}, {}), "INT", "/EXT. CAR", "NIGHT"},
        {"I/E. ÆON HALL - DÜSK", HeadingSources({"DÜSK"}, {}), "I/E", "ÆON HALL", "DÜSK"},
        {"INT. STRAßE -", HeadingSources({}, {}), "INT", "STRAßE", ""},
        // The separator runs past the end of the heading: nothing follows the intro.
        {"INT.", HeadingSources({}, {}), "INT", "", ""},
        {"INT. ", HeadingSources({}, {}), "INT", "", ""},
        // Only part of the separator: the location keeps its first letter.
        {"INT.HOUSE - DAY", HeadingSources({}, {}), "INT", "HOUSE", "DAY"},
        // No separators at all.
        {"INT. HOUSE - DAY", Heading::Sources{"", "", {}, {}}, "", "INT. HOUSE - DAY", ""},
        {"", HeadingSources({}, {}), "", "", ""},
    };
    for (const Case& c : cases) {
        const Heading::Parts parts = Heading::Split(c.heading, c.sources);
        EXPECT_EQ(parts.intro, c.intro) << c.heading;
        EXPECT_EQ(parts.location, c.location) << c.heading;
        EXPECT_EQ(parts.timeOfDay, c.time) << c.heading;
    }
}

// A scene of a script is split by its script text's separators and lists, and its parts also come
// as the formatted text of the heading paragraph, in UTF-16 offsets.
TEST(SVSceneDynamicSceneHeadingTest, ScenesGiveTheirPartsAsTheHeadingsFormattedText)
{
    ScriptBuilder script({{"A", "Dawn."}, {"SH", "EXT. JOSÉ'S GARAGE - NIGHT"}, {"A", "Rain."}});
    SVCuewiseLists& lists = script.Text().GetCuewiseLists();
    lists.SetSceneIntroSeparator(". ");
    lists.SetTimeOfDaySeparator(" - ");
    lists.Names(SVCuewiseListIndex::kTimesOfDay).emplace_back("NIGHT");
    lists.Names(SVCuewiseListIndex::kLocations).emplace_back("José's garage - night");
    const SVScene scene(&script.Text(), script.ParagraphStart(1));
    // The time of day is a list entry, so the location entry that also holds it does not count.
    const Heading heading(scene, script.Script());
    EXPECT_EQ(heading.GetIntro(), "EXT");
    EXPECT_EQ(heading.GetLocation(), "JOSÉ'S GARAGE");
    EXPECT_EQ(heading.GetTimeOfDay(), "NIGHT");
    EXPECT_EQ(heading.GetAttributedIntro().GetText(), "EXT");
    EXPECT_EQ(heading.GetAttributedLocation().GetText(), "JOSÉ'S GARAGE");
    EXPECT_EQ(heading.GetAttributedTimeOfDay().GetText(), "NIGHT");

    // A scene without text gives the parts of an empty heading.
    const Heading none(SVScene(), HeadingSources({}, {}));
    EXPECT_EQ(none.GetLocation(), "");
    EXPECT_EQ(none.GetAttributedLocation().GetText(), "");
}
