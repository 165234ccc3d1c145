// The structure runs of the script text against the element range of each paragraph resolved on
// its own, and the bars drawn beside the blocks: colours, page clipping, speed view.

#include "model/scripttext/display/DisplayTestSupport.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/scenes/SVSPRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Picks the region calls out of everything the recording logged and keeps them in drawing order.
// The tests rely on that order when they take bars[0] as the upper block and bars[1] as the next.
std::vector<std::string> RegionLines(const SVRecordingGraphicsImp& recording)
{
    std::vector<std::string> lines;
    for (const std::string& line : recording.GetLog()) {
        // Starting rfind at position 0 lets it match only at the beginning, so a line that merely
        // contains the word later on is not taken.
        if (line.rfind("DrawRegion", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

// The channels are written as stored, from 0 to 65535 and not scaled to 255, because the result is
// searched for inside a log line: SVColor(65535, 0, 0) becomes "rgb(65535,0,0)".
std::string Rgb(const SVColor& color)
{
    return "rgb(" + std::to_string(color.GetRed()) + "," + std::to_string(color.GetGreen()) + "," +
           std::to_string(color.GetBlue()) + ")";
}

// The number of rectangles a region line lists.
int RectCount(const std::string& line)
{
    const std::size_t open = line.find('[');
    const std::size_t close = line.find(']');
    int count = 0;
    // Counts opening braces between the first square brackets, so "[{1,2,3,4},{5,6,7,8}]" gives 2.
    // Without an opening bracket the search starts at npos and the count stays 0.
    for (std::size_t at = line.find('{', open); at != std::string::npos && at < close; at = line.find('{', at + 1))
        ++count;
    return count;
}

// Hands the builder an undo manager that the test owns, so the recorded steps can be counted and
// undone from outside the text.
class UndoOwner : public SVUndoable {
public:
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    // Mutable because GetUndoMgr is const but has to return a pointer through which steps can be
    // recorded.
    mutable SVUndoMgr manager;
};

} // namespace

TEST(SVSPTextStructureLines, OnePassRunsMatchTheElementRangeOfEveryParagraph)
{
    // The order of rows matters, as the checks below use paragraph indexes: 2 and 3 are
    // neighbouring scene headings, and 11 is the last heading, with only its cue and dialogue
    // after it.
    ScriptBuilder built({{"O1", "ACT ONE"},
                         {"SU", "It begins."},
                         {"SH", "INT. HOUSE - DAY"},
                         {"SH", "INT. HALL - DAY"},
                         {"A", "John waits."},
                         {"C", "JOHN"},
                         {"D", "Hello."},
                         {"SQ", "THE CHASE"},
                         {"SH", "EXT. STREET - NIGHT"},
                         {"A", "Rain."},
                         {"O2", "Part two"},
                         {"SH", "INT. CAR - NIGHT"},
                         {"C", "MARY"},
                         {"D", "Go."}});
    SVSPText& text = built.Text();
    // Must come before CalculateStructureRuns, which builds nothing for a script that is still
    // loading.
    built.Script().SetScriptLoaded();
    text.SetShowStructureLines(true);
    text.CalculateStructureRuns();
    const SVSPText::StructureRuns& runs = text.GetStructureRuns();
    // One run for every paragraph, body text included, and not just for the headings that get a
    // bar.
    ASSERT_EQ(runs.size(), 14u);
    for (int index = 0; index < 14; ++index) {
        const int start = built.ParagraphStart(index);
        SCOPED_TRACE(index);
        // The map is keyed by the paragraph's start offset. Stopping here on a missing key keeps
        // at() below from throwing.
        ASSERT_EQ(runs.count(start), 1u);
        // GetRange resolves the element range for this one position, which makes it the reference
        // for the run built in the single pass.
        EXPECT_EQ(runs.at(start), text.GetRange(SVElementRangeSpec(start)));
    }
    // A scene heading followed at once by another covers its own paragraph only.
    EXPECT_EQ(runs.at(built.ParagraphStart(2)), (SVGenericRange<int>{built.ParagraphStart(2), built.ParagraphStart(3), false}));
    // The last scene reaches the end of the text.
    EXPECT_TRUE(runs.at(built.ParagraphStart(11)).flag);

    // With the lines hidden the runs are left as they were; a script still loading builds none.
    built.SetRows({{"SH", "INT. HOUSE - DAY"}});
    // The new text has one paragraph, so a count that is still 14 shows the call returned without
    // rebuilding the map.
    text.SetShowStructureLines(false);
    text.CalculateStructureRuns();
    EXPECT_EQ(text.GetStructureRuns().size(), 14u);
    ScriptBuilder loading({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}});
    loading.Text().SetShowStructureLines(true);
    // SetScriptLoaded is not called on this second script, and the check applies only while the
    // script reports that it is not loaded.
    if (!loading.Script().IsScriptLoaded()) {
        loading.Text().CalculateStructureRuns();
        EXPECT_TRUE(loading.Text().GetStructureRuns().empty());
    }
}

TEST(SVSPTextStructureLines, ColouredBlocksAreFilledAndOthersFramedInTheLineColour)
{
    const std::unique_ptr<ScriptBuilder> script = displaytest::PagedScript(
        {{"SH", "INT. HOUSE - DAY"}, {"A", "John waits."}, {"SH", "EXT. STREET - NIGHT"}, {"A", "Rain."}});
    ScriptBuilder& built = *script;
    SVSPText& text = built.Text();
    built.Script().SetScriptLoaded();
    text.SetShowStructureLines(true);
    text.CalculateStructureRuns();
    const SVColor red(65535, 0, 0);
    // Start and end are the same offset, the beginning of the second heading; an empty range is
    // enough to colour the paragraph it stands in.
    text.SetColorForParagraphsInRange(red, SVRangeSpec(built.ParagraphStart(2), built.ParagraphStart(2)));
    text.SetVisibleRect({0, 0, 2000, 2000});

    auto recording = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(recording);
    const SVGenericRect<int> page = text.GetPageRect();
    text.DrawStructureLines(graphics, 0, page);
    const std::vector<std::string> bars = RegionLines(*recording);
    // Four paragraphs give two bars, one for each scene heading; the action rows have runs but no
    // bars of their own.
    ASSERT_EQ(bars.size(), 2u);
    // A light page: the line colour is the page colour a tenth darker.
    const SVColor line = text.GetStructureLineColor();
    EXPECT_LT(line.GetRed(), 65535);
    EXPECT_NE(bars[0].find("pen 0x0 " + Rgb(line)), std::string::npos) << bars[0];
    // The word "transparent" tells the two styles apart: a framed bar has it as its fill, while a
    // coloured bar must not contain it.
    EXPECT_NE(bars[0].find("transparent"), std::string::npos) << bars[0];
    EXPECT_NE(bars[1].find("pen 0x0 " + Rgb(red)), std::string::npos) << bars[1];
    EXPECT_EQ(bars[1].find("transparent"), std::string::npos) << bars[1];
    // The bar stands 6 left of the Scene Heading's indent, 3 wide.
    const int indent = built.Element("SH")->GetParagraphSpec()->GetLeftIndent();
    // The x coordinate comes first in a rectangle, hence the brace before it. With page.x 20 and
    // an indent of 100 the text looked for is "{114,".
    EXPECT_NE(bars[0].find("{" + std::to_string(page.x + indent - 6) + ","), std::string::npos) << bars[0];

    // With the lines switched off nothing is drawn.
    recording->ClearLog();
    text.SetShowStructureLines(false);
    text.DrawStructureLines(graphics, 0, page);
    EXPECT_TRUE(RegionLines(*recording).empty());
}

TEST(SVSPTextStructureLines, ABarAcrossAPageBreakIsClippedToThePagesOutsideSpeedViewOnly)
{
    // A single heading followed by 80 action rows makes one block that is longer than a page, so
    // its bar has to cross a break.
    std::vector<ScriptRow> rows{{"SH", "INT. HOUSE - DAY"}};
    for (int i = 0; i < 80; ++i)
        rows.push_back({"A", "John waits by the door and looks at the rain for a long time."});
    const std::unique_ptr<ScriptBuilder> script = displaytest::PagedScript(rows);
    ScriptBuilder& built = *script;
    SVSPText& text = built.Text();
    built.Script().SetScriptLoaded();
    text.SetShowStructureLines(true);
    text.CalculateStructureRuns();
    ASSERT_GT(text.CountPages(0), 1);
    text.SetVisibleRect({0, 0, 2000, 100000});

    auto recording = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(recording);
    const SVGenericRect<int> area = text.GetPageRect();
    // The distance from the top of one page to the top of the next: with a height of 1000 and a
    // gap of 20, page index 1 starts 1020 below page index 0.
    const int step = area.height + text.GetPageGap();
    text.DrawStructureLines(graphics, 1, {area.x, area.y + step, area.width, area.height});
    std::vector<std::string> bars = RegionLines(*recording);
    ASSERT_EQ(bars.size(), 1u);
    // The block is still a single region, but made of two rectangles instead of one running on
    // through the gap between pages.
    EXPECT_EQ(RectCount(bars[0]), 2) << bars[0];

    text.SetSpeedView();
    ASSERT_TRUE(text.IsSpeedView());
    text.CalculateStructureRuns();
    recording->ClearLog();
    text.DrawStructureLines(graphics, 1, text.GetPageRect());
    bars = RegionLines(*recording);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(RectCount(bars[0]), 1) << bars[0];
}

// Unclipped (speed view), each bar runs from the top of its block's first line to the bottom of
// its last, as the block's rectangle in the text stands: blocks of one line, of many, and one that
// ends with the text.
TEST(SVSPTextStructureLines, EachBarSpansTheLinesOfItsBlockAsTheBlockRectangleDoes)
{
    std::vector<ScriptRow> rows{{"O1", "ACT ONE"}};
    // Scene n has 3n body rows, so the blocks grow from a lone heading to a heading with 15 rows.
    // With the act that makes 52 rows and 7 bars.
    for (int scene = 0; scene < 6; ++scene) {
        rows.push_back({"SH", "INT. HOUSE " + std::to_string(scene) + " - DAY"});
        for (int i = 0; i < scene * 3; ++i)
            rows.push_back({i % 3 == 1 ? "C" : "A", i % 3 == 1 ? "JOHN" : "John waits by the door and looks at the rain for a long time, again."});
    }
    const std::unique_ptr<ScriptBuilder> script = displaytest::PagedScript(rows);
    ScriptBuilder& built = *script;
    SVSPText& text = built.Text();
    built.Script().SetScriptLoaded();
    text.SetShowStructureLines(true);
    text.SetSpeedView();
    ASSERT_TRUE(text.IsSpeedView());
    text.CalculateStructureRuns();
    text.SetVisibleRect({0, 0, 2000, 100000});

    std::vector<std::string> expected;
    for (int index = 0; index < static_cast<int>(rows.size()); ++index) {
        if (rows[static_cast<std::size_t>(index)].element != "SH" && rows[static_cast<std::size_t>(index)].element != "O1")
            continue;
        const SVGenericRect<int> block = text.GetRangeRect(text.GetStructureRuns().at(built.ParagraphStart(index)));
        // Matches the end of the log line: y, width 3 and height. A block at y 40 that is 120 high
        // gives ",40,3,120}]". The x is left out because it follows the element's indent, and the
        // closing bracket ties the match to the last rectangle.
        expected.push_back("," + std::to_string(block.y) + ",3," + std::to_string(block.height) + "}]");
    }
    auto recording = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(recording);
    text.DrawStructureLines(graphics, 0, text.GetPageRect());
    const std::vector<std::string> bars = RegionLines(*recording);
    // The loop indexes both lists together, so they must be equally long before it starts.
    ASSERT_EQ(bars.size(), expected.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(RectCount(bars[i]), 1) << bars[i];
        EXPECT_NE(bars[i].find(expected[i]), std::string::npos) << bars[i] << " wants " << expected[i];
    }
}

TEST(SVSPTextStructureLines, ColouringTouchesOnlyParagraphsOfOutlineLevelTwoOrMoreAsOneUndoStep)
{
    // Declared before the builder that receives its address, so it is destroyed after it.
    UndoOwner owner;
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"A", "John waits."}, {"SH", "EXT. STREET - NIGHT"}, {"A", "Rain."}},
                        &owner);
    SVSPText& text = built.Text();
    text.SetOwnerUndoMgr(&owner.manager);
    SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
    const SVColor blue(0, 0, 65535);
    // Looks the run up afresh on each call, so it sees the state after every edit and undo. A
    // paragraph without a run counts as uncoloured.
    const auto colourAt = [&](int index) {
        const SVSPParagraphRun* run = runs.FindRun(SVPositionSpec(built.ParagraphStart(index)));
        return run ? run->GetColor() : SVColor::NoColor();
    };

    // Action paragraphs alone: nothing changes and no step is recorded.
    text.SetColorForParagraphsInRange(blue, SVRangeSpec(built.ParagraphStart(1) + 2, built.ParagraphStart(1) + 4));
    EXPECT_EQ(owner.manager.GetUndoCount(), 0u);
    EXPECT_EQ(colourAt(1), SVColor::NoColor());

    // A range from inside the first Action to inside the second heading colours that heading only.
    text.SetColorForParagraphsInRange(blue, SVRangeSpec(built.ParagraphStart(1) + 2, built.ParagraphStart(2) + 3));
    EXPECT_EQ(owner.manager.GetUndoCount(), 1u);
    EXPECT_EQ(colourAt(0), SVColor::NoColor());
    EXPECT_EQ(colourAt(1), SVColor::NoColor());
    EXPECT_EQ(colourAt(2), blue);
    EXPECT_EQ(colourAt(3), SVColor::NoColor());

    owner.manager.Undo();
    EXPECT_EQ(colourAt(2), SVColor::NoColor());
    // Detaches the text from the manager while both still exist.
    text.SetOwnerUndoMgr(nullptr);
}
