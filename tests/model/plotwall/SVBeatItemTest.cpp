/*
 * Checks how beat cards lay out their labels, word their page goals, draw their borders and
 * shorten headings. Tests that need a card on a board take it from the fixture, whose fixed
 * advance of 7 units per UTF-16 unit makes text widths predictable; the pure text functions are
 * called directly.
 */
#include "PlotwallFixture.h"

#include "model/plotwall/SVSceneBeatItem.h"
#include "model/plotwall/SVStructurePointItem.h"

#include <string>
#include <tuple>

namespace a = sv::attributes;

namespace {

// What one layout should give; an empty rectangle stands for a label not shown in that mode.
struct Frames {
    SVGenericRect<int> title, content, pageGoal, goalLength;
    float titleScale, contentScale;
};

TEST_F(PlotwallFixture, BeatLabelFramesFollowTheLayoutModeAndTheMeasuredGoalText)
{
    const SVUUID id = AddBeat({0, 0, 240, 100});
    auto& beat = dynamic_cast<SVBeatItem&>(*board->FindItem(id));
    const std::shared_ptr<SVListItem> item = board->FindListItem(id);
    // The goal texts fill the top row from the right edge, 230: 65 wide puts the range at 165, and
    // 44 more puts "Goal: " at 121. The title then ends at 119 instead of 228. A body shown alone
    // starts at 10, or at 34 when a goal needs the top row; either way it ends at 90.
    struct Case {
        const char* name;
        SVItem::ShownAttributes shown;
        double pageGoal, goalLength;
        Frames expected;
    };
    // "Goal: " is 6 units (44 wide with the 2 added), "12½ - 12⅝" 9 units (65).
    const Case cases[] = {
        {"both, no goal", {}, -1, 0.5, {{10, 10, 218, 18}, {13, 34, 217, 56}, {230, 9, 0, 16}, {230, 9, 0, 16}, 1, 1}},
        {"title only", {&a::Title}, -1, 0.5, {{10, 37, 217, 27}, {}, {230, 9, 0, 16}, {230, 9, 0, 16}, 1.5f, 1}},
        {"body only", {&a::Content}, -1, 0.5, {{}, {13, 10, 217, 80}, {230, 9, 0, 16}, {230, 9, 0, 16}, 1, 1.25f}},
        {"both, goal", {}, 11.5, 0.05, {{10, 10, 109, 18}, {13, 34, 217, 56}, {121, 9, 44, 16}, {165, 9, 65, 16}, 1, 1}},
        {"body only, goal", {&a::Content}, 11.5, 0.05, {{}, {13, 34, 217, 56}, {121, 9, 44, 16}, {165, 9, 65, 16}, 1, 1.25f}},
        {"unset goal 9999", {}, 9999, 1, {{10, 10, 218, 18}, {13, 34, 217, 56}, {230, 9, 0, 16}, {230, 9, 0, 16}, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The values are written directly, so the layout has to be invalidated by hand below.
        item->FindAttribute(a::PageGoal)->value = c.pageGoal;
        item->FindAttribute(a::GoalLength)->value = c.goalLength;
        beat.ReplaceAttributes(c.shown);
        beat.InvalidateLayout();
        beat.UpdateLayout();
        EXPECT_EQ(beat.FindLabel("Title")->frame, c.expected.title);
        EXPECT_EQ(beat.FindLabel("Content")->frame, c.expected.content);
        EXPECT_EQ(beat.FindLabel("PageGoal")->frame, c.expected.pageGoal);
        EXPECT_EQ(beat.FindLabel("GoalLength")->frame, c.expected.goalLength);
        EXPECT_EQ(beat.FindLabel("Title")->scale, c.expected.titleScale);
        EXPECT_EQ(beat.FindLabel("Content")->scale, c.expected.contentScale);
    }
}

TEST(SVBeatItem, GoalTextsReadPagesAndEighthsAndStayEmptyForUnsetGoals)
{
    // Goals count pages from 0, so 11.5 reads 12½. Eighths are cut, not rounded: 0.74 is 5.92
    // eighths and reads 1⅝. A length below one eighth, or one that is not a number, counts as one
    // eighth, hence 12⅝ and 4⅛.
    const std::tuple<double, double, std::string> cases[] = {
        {11.5, 0.05, "12½ - 12⅝"}, {0, 1, "1 - 2"},      {2.875, 0.25, "3⅞ - 4⅛"},
        {-1, 1, ""},               {9999, 1, ""},        {std::nan(""), 1, ""},
        {3, std::nan(""), "4 - 4⅛"}, {1e300, 1e308, ""},
    };
    for (const auto& [goal, length, text] : cases)
        EXPECT_EQ(SVBeatItem::GoalRangeText(goal, length), text) << goal << " " << length;
    EXPECT_EQ(SVBeatItem::PageGoalText(0), "Goal: ");
    EXPECT_EQ(SVBeatItem::PageGoalText(9999), "");
    EXPECT_EQ(SVBeatItem::FormatPageEighths(0.74), "1⅝");
}

TEST_F(PlotwallFixture, BordersAreThinInTheCardsColourAndHeavyAndBlueWhenSelected)
{
    const SVUUID id = AddBeat({0, 0, 240, 100}, "A", SVColor(65535, 0, 0));
    SVItem& beat = *board->FindItem(id);
    EXPECT_EQ(beat.GetBorderWidth(), 1);
    EXPECT_EQ(beat.GetBorderColor(), SVColor(65535, 0, 0).Multiply(SVColor(49344, 49344, 49344)));
    SelectOnly({id});
    beat.InvalidateLayout();
    beat.UpdateLayout();
    EXPECT_EQ(beat.GetBorderWidth(), 3);
    EXPECT_EQ(beat.GetBorderColor(), SVColor::ItemBlue());

    // Never selected, yet its border is as heavy as a selected beat's.
    SVStructurePointItem point;
    EXPECT_EQ(point.FindLabel("Title")->text, "Structure Point Title");
    EXPECT_EQ(point.GetBorderWidth(), 3);
    EXPECT_EQ(SVBeatItem().FindLabel("Title")->text, "Beat Title");
}

TEST(SVSceneBeatItem, AHeadingIsShortenedToWhatFitsNeverInsideASurrogatePair)
{
    // A text within the limit stays whole. Otherwise a limit of 6 keeps four units before the
    // ellipsis; 5 would keep three, which falls inside the pair below, so only two remain.
    EXPECT_EQ(SVSceneBeatItem::Shorten(u"INT. HOUSE", 20), u"INT. HOUSE");
    EXPECT_EQ(SVSceneBeatItem::Shorten(u"INT. HOUSE", 6), u"INT.…");
    EXPECT_EQ(SVSceneBeatItem::Shorten(u"INT. HOUSE", 1), u"…");
    EXPECT_EQ(SVSceneBeatItem::Shorten(u"INT. HOUSE", 0), u"…");
    // The pair "𝄞" is units 2 and 3: a cut after unit 3 would split it.
    EXPECT_EQ(SVSceneBeatItem::Shorten(u"AB\U0001D11ECD", 5), u"AB…");
}

} // namespace
