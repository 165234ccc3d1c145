/*
 * Tests the Arcway board's lanes, the placing and pushing of beats, the page axis and the cards
 * laid out from the script. Beats are placed through the fixture in pages, while the board's axis
 * and goal calls count in eighths of a page, so many expected values are a page number times 8.
 * Most tests change the script or a beat, recalculate the layout where it is needed and then read
 * goals, ranges or rectangles back from the board. The fixture aliases only group the tests by
 * subject.
 */
#include "ArcwayFixture.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/arcway/items/SVArcwayBeatItem.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/script/lengths/SVScriptLengths.h"

#include <algorithm>

#include <cmath>
#include <limits>

namespace {

using ArcwayLanes = ArcwayFixture;
using ArcwayPlacement = ArcwayFixture;
using ArcwayPages = ArcwayFixture;

TEST_F(ArcwayLanes, TwoDefaultLanesAndTheScriptLaneShareTheHeight)
{
    const auto& lanes = board->GetLanes();
    ASSERT_EQ(lanes.size(), 3u);
    EXPECT_EQ(lanes[0].name, "Outline 1");
    EXPECT_EQ(lanes[1].name, "Outline 2");
    EXPECT_TRUE(lanes[2].isScriptLane);
    EXPECT_EQ(lanes[2].title, "Actual script content");
    // (300 - 15 - 24 - 4) / 3 = 85.
    EXPECT_EQ(lanes[0].rect.y, 0);
    // The division gives 85.67 and is cut to 85. The outline lanes cover 0 to 170, the band starts
    // 4 lower at 174, and its 24 put the script lane at 198.
    EXPECT_EQ(lanes[0].rect.height, 85);
    EXPECT_EQ(lanes[1].rect.y, 85);
    EXPECT_EQ(board->GetScriptBandRect().y, 174);
    EXPECT_EQ(board->GetScriptBandRect().height, 24);
    EXPECT_EQ(lanes[2].rect.y, 198);
    // Index 3 is one past the last lane and gives an empty rectangle instead of failing.
    EXPECT_EQ(board->GetLaneRect(3), SVGenericRect<int>{});
    EXPECT_EQ(board->GetMinimumHeight(), 90);
}

TEST_F(ArcwayLanes, SettingNoOutlineLaneRestoresTheDefaultsAndAScriptLaneFirstKeepsNone)
{
    const std::vector<SVUUID> before = LaneIds();
    board->SetOutlineLanes({});
    ASSERT_EQ(board->GetLanes().size(), 3u);
    // The defaults are made anew with fresh ids, so an id kept from the earlier lanes no longer
    // matches.
    EXPECT_NE(LaneIds()[0], before[0]);
    EXPECT_EQ(board->GetLanes()[0].name, "Outline 1");

    // A list whose outline lanes follow its script lane sets none of them.
    SVArcwayLaneInfo script(SVUUID::Generate(), 1, 0, "Script", "Script", true);
    SVArcwayLaneInfo outline(5, 2, "Outline 2");
    board->SetOutlineLanes({script, outline});
    // Only outline lanes ahead of the script lane are taken. Here there are none, and unlike the
    // empty list this one doesn't bring the defaults back.
    ASSERT_EQ(board->GetLanes().size(), 1u);
    EXPECT_TRUE(board->GetLanes()[0].isScriptLane);
}

TEST_F(ArcwayLanes, TheLaneRecordReadsBackAndWithoutItsLastByteAsAnOutlineLane)
{
    // The script flag is set to true because false is also what a reader would fall back to, so a
    // lost flag would go unnoticed.
    SVArcwayLaneInfo lane(SVUUID::Generate(), 12, 3, "Outline 2", "Beats", true);
    SVMemObject full;
    {
        SVOStream out(full);
        lane.Write(out);
    }
    SVArcwayLaneInfo read;
    {
        SVIStream in(full);
        read.Read(in);
    }
    EXPECT_EQ(read, lane);
    EXPECT_TRUE(read.isScriptLane);

    SVMemObject shorter;
    {
        // Writes the same fields in the same order as the record, but stops before the script
        // flag.
        SVOStream out(shorter);
        out.WriteString(lane.id.ToString());
        out.WriteInt(12);
        out.WriteInt(3);
        out.WriteString("Outline 2");
        out.WriteString("Beats");
    }
    SVArcwayLaneInfo old;
    SVIStream in(shorter);
    old.Read(in);
    // The two compare equal although their script flags differ, so lane equality doesn't cover the
    // flag. That is why the flag is checked separately here and above.
    EXPECT_EQ(old, lane);
    EXPECT_FALSE(old.isScriptLane);
}

TEST_F(ArcwayLanes, RemovingALaneTakesItsBeatsAndUpdatingOneCarriesThemAlong)
{
    const SVUUID kept = PlaceBeat(0, 2.0, 1.0);
    const SVUUID moved = PlaceBeat(1, 4.0, 1.0);
    SVArcwayLaneInfo second = board->GetLanes()[1];
    SVArcwayLaneInfo renamed = second;
    // The new id is the point of this step: beats refer to their lane by id, so updating the lane
    // has to rewrite that id in its beats or they would belong to no lane.
    renamed.id = SVUUID::Generate();
    renamed.title = "Beats";
    board->UpdateLane(second, renamed);
    auto* card = dynamic_cast<SVOutlineEditorItem*>(board->FindItem(moved).get());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->GetLaneID(), renamed.id);

    // A lane not in the list removes nothing.
    board->RemoveLane(SVArcwayLaneInfo(77, 2, "Nowhere"));
    EXPECT_TRUE(board->HasItem(moved));
    board->RemoveLane(board->GetLanes()[1]);
    // The beat had followed the lane to its new id, so it goes with the lane, while the beat in
    // lane 0 stays.
    EXPECT_FALSE(board->HasItem(moved));
    EXPECT_TRUE(board->HasItem(kept));
    // The fixture returns a negative goal for an item that can't be found.
    EXPECT_LT(GoalOf(moved), 0.0);
}

TEST_F(ArcwayPlacement, APlacedBeatPushesTheBeatsItOverlapsInStartOrder)
{
    // Goal ranges in 1-based pages: 3.5-4.5 and 4.5-5, and 6-7 beyond them.
    const SVUUID first = PlaceBeat(0, 2.5, 1.0);
    const SVUUID second = PlaceBeat(0, 3.5, 0.5);
    const SVUUID far = PlaceBeat(0, 5.0, 1.0);
    // The new beat covers 3-4 and overlaps the first, which moves from goal 2.5 to 3.0 and now
    // covers 4-5. That reaches the second, which moves from 3.5 to 4.0 and covers 5-5.5. The beat
    // at 6 is clear of it, so the pushing stops there.
    PlaceBeat(0, 2.0, 1.0, true);
    EXPECT_DOUBLE_EQ(GoalOf(first), 3.0);
    EXPECT_DOUBLE_EQ(GoalOf(second), 4.0);
    EXPECT_DOUBLE_EQ(GoalOf(far), 5.0);
    const std::vector<std::pair<double, double>> expected{{3.0, 4.0}, {4.0, 5.0}, {5.0, 5.5}, {6.0, 7.0}};
    EXPECT_EQ(OccupiedRanges(0), expected);
}

TEST_F(ArcwayPlacement, TwoBeatsOnOnePageKeepTheirOwnRanges)
{
    // Both beats start at goal 1.0 and no push is asked for, so they stay on top of each other.
    // Ranges stored by start page alone would lose one of them.
    PlaceBeat(0, 1.0, 2.0);
    PlaceBeat(0, 1.0, 0.5);
    const std::vector<std::pair<double, double>> ranges = OccupiedRanges(0);
    ASSERT_EQ(ranges.size(), 2u);
    // The lengths are summed, 2.0 plus 0.5, so the check doesn't depend on which of the two comes
    // first.
    EXPECT_DOUBLE_EQ(ranges[0].second - ranges[0].first + ranges[1].second - ranges[1].first, 2.5);
}

TEST_F(ArcwayPlacement, AShortGoalIsOneEighthAndTheBarSitsInItsLane)
{
    // A length of zero is raised to one eighth. Goal 2.0 is eighth 16, so the bar runs from eighth
    // 16 to 17.
    const SVUUID id = PlaceBeat(1, 2.0, 0.0);
    const std::shared_ptr<SVItem> item = board->FindItem(id);
    ASSERT_TRUE(item);
    const SVGenericRect<int>& lane = board->GetLanes()[1].rect;
    EXPECT_EQ(item->GetRect().y, lane.y);
    // The bar is one unit lower than its lane.
    EXPECT_EQ(item->GetRect().height, lane.height - 1);
    EXPECT_EQ(item->GetRect().x, board->EighthsToX(16));
    EXPECT_EQ(item->GetRect().width, board->EighthsToX(17) - board->EighthsToX(16));
}

TEST_F(ArcwayPlacement, MovingAHierarchyPushesTheHierarchyItLandsOn)
{
    const SVUUID root = PlaceBeat(0, 1.0, 2.0);
    // This beat lies in another lane but within the root's span, 1.5 to 2.0 inside 1.0 to 3.0, and
    // so counts as part of the root's hierarchy.
    const SVUUID child = PlaceBeat(1, 1.5, 0.5);
    const SVUUID other = PlaceBeat(0, 6.0, 1.0);
    const SVUUID clear = PlaceBeat(0, 9.0, 1.0);
    const std::shared_ptr<SVItem> item = board->FindItem(root);
    ASSERT_TRUE(item);
    int members = 0;
    board->VisitHierarchy(*item, [&members](SVItem&, const SVArcwayLaneInfo&) { ++members; });
    EXPECT_EQ(members, 2);
    // 3.5 pages on the root covers 5.5-7.5 (1-based) and lands on the beat at 7-8, which then
    // starts where the root ends; the beat at 10-11 stays.
    const std::list<SVUUID> moved = board->ShiftHierarchies(*item, 3.5);
    // The root goes from 1.0 to 4.5, and the child gets the same 3.5, from 1.5 to 5.0, keeping its
    // distance of half a page.
    EXPECT_DOUBLE_EQ(GoalOf(root), 4.5);
    EXPECT_DOUBLE_EQ(GoalOf(child), 5.0);
    EXPECT_DOUBLE_EQ(GoalOf(other), 6.5);
    EXPECT_DOUBLE_EQ(GoalOf(clear), 9.0);
    // The list holds the pushed beat as well as the two hierarchy members, with the pushed one in
    // front. The beat that stayed isn't in it.
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved.front(), other);
}

TEST_F(ArcwayPlacement, PageGoalsThatAreNoNumbersOrTooLargeLeaveThePages)
{
    for (const double eighths : {8e12, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // The beat first gets a valid goal of 1.0, so the negative value below shows that the bad
        // goal took it off the pages and didn't just leave the old one.
        const SVUUID id = PlaceBeat(0, 1.0, 1.0);
        const double length = 8.0;
        const int style = board->GetLanes()[0].styleID;
        board->UpdateBeatPageGoal(id, &length, &style, eighths);
        EXPECT_LT(GoalOf(id), 0.0) << eighths;
    }
    // A huge target length keeps the axis at its cap.
    Script().SetTargetScriptLength(1000000);
    // The page count is in eighths: the cap is 10000 pages, or 80000 eighths, and the lower bound
    // is the default 120 pages, or 960.
    EXPECT_LE(board->GetPageCount(), 8 * 10000);
    EXPECT_GE(board->GetPageCount(), 8 * 120);
}

TEST_F(ArcwayPlacement, TheGoalTravelsThroughTheScriptsTokenInEighths)
{
    struct Case {
        double pages;
        double goal;
    };
    // 2.125 pages are 17 eighths, a fraction that must come back exactly. Goal 0.0 is the first
    // page and must not be taken for a beat without a goal.
    for (const Case& c : {Case{2.0, 2.0}, Case{2.125, 2.125}, Case{0.0, 0.0}, Case{1000.0, 1000.0}}) {
        const SVUUID id = PlaceBeat(0, 0.0, 1.0);
        const double length = 8.0;
        const int style = board->GetLanes()[0].styleID;
        board->UpdateBeatPageGoal(id, &length, &style, 8.0 * c.pages);
        EXPECT_DOUBLE_EQ(GoalOf(id), c.goal) << c.pages;
    }
}

TEST_F(ArcwayPages, AShortScriptGetsItsTargetLengthAndAFarBeatExtendsTheAxis)
{
    // The script itself is far shorter than its target, so the axis takes the 120 target pages.
    EXPECT_EQ(board->GetPageCount(), 8 * 120);
    PlaceBeat(0, 140.0, 2.0);
    board->CalculatePages(-1);
    // The beat ends at 140 + 2 = 142 pages, and the axis runs one page further, to 143.
    EXPECT_EQ(board->GetPageCount(), 8 * 143);
    EXPECT_EQ(board->GetEighths().front().label, "1");
}

TEST_F(ArcwayPages, EighthsAndXRoundTripAlsoUnderLockedPages)
{
    // The unlocked pass has to come first, because locking the pages isn't undone within the loop.
    for (const bool locked : {false, true}) {
        if (locked) {
            builder->Text().GetLockedPageMgr().LockPages();
            board->CalculatePages(-1);
        }
        const auto& numbered = board->GetNumberedEighths();
        ASSERT_FALSE(numbered.empty());
        // A step of 37 keeps the test short and, sharing no factor with 8, lands on different
        // eighths of the pages.
        for (std::size_t i = 0; i < numbered.size(); i += 37) {
            // Extra entries are skipped, so the round trip is checked only for the ordinary
            // eighths.
            if (numbered[i].extra)
                continue;
            EXPECT_EQ(board->EighthsAtX(board->EighthsToX(static_cast<double>(i))), static_cast<int>(i)) << i;
        }
    }
}

TEST_F(ArcwayPages, TheScenesFillTheScriptLaneAndTheCaretHasItsMarker)
{
    std::vector<ScriptRow> rows;
    for (int scene = 0; scene < 2; ++scene) {
        rows.push_back({"SH", scene == 0 ? "INT. HOUSE - DAY" : "EXT. STREET - NIGHT"});
        for (int line = 0; line < 40; ++line)
            rows.push_back({"A", "Something happens here."});
    }
    // Replaces the fixture's script and board, so references to lanes or items must be taken after
    // this call.
    Build(rows);
    int scenes = 0;
    int markers = 0;
    for (const auto& [type, entry] : board->GetItemMap()) {
        scenes += type == SVItemType::Scene ? 1 : 0;
        markers += type == SVItemType::ScriptLocation ? 1 : 0;
    }
    EXPECT_EQ(scenes, 2);
    EXPECT_EQ(markers, 1);
    const SVGenericRect<int>& lane = board->GetLanes().back().rect;
    for (const auto& [type, entry] : board->GetItemMap()) {
        if (type != SVItemType::Scene)
            continue;
        const std::shared_ptr<SVItem> item = board->FindItem(entry.id);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetRect().y, lane.y);
        // A scene's width depends on its length, so only a positive width is required here.
        EXPECT_GT(item->GetRect().width, 0);
    }
    for (const auto& [type, entry] : board->GetItemMap()) {
        if (type == SVItemType::ScriptLocation) {
            // The caret's marker is a line one unit wide, however long the script is.
            EXPECT_EQ(board->FindItem(entry.id)->GetRect().width, 1);
        }
    }
}

TEST_F(ArcwayPages, PagePositionsMeasuredTogetherEqualTheLandedLengthOfEachRange)
{
    std::vector<ScriptRow> rows;
    for (int scene = 0; scene < 3; ++scene) {
        // Outline headings are mixed in among the scenes, so their paragraphs take part in the
        // measuring too.
        rows.push_back({"O1", "PART " + std::to_string(scene)});
        rows.push_back({"SH", "INT. ROOM " + std::to_string(scene) + " - DAY"});
        for (int line = 0; line < 30; ++line)
            rows.push_back({"A", "Something happens here, and then something else happens after it."});
    }
    Build(rows);
    SVSPText& text = builder->Text();
    // With more than two pages the offsets lie on both sides of page breaks, which a script of one
    // page couldn't show.
    ASSERT_GT(text.CountPages(0), 2);
    std::vector<int> offsets;
    for (std::size_t row = 0; row < rows.size(); ++row)
        offsets.push_back(builder->ParagraphStart(static_cast<int>(row)));
    // In the middle of a paragraph, at the end, past the end and before the start.
    offsets.insert(offsets.end(), {builder->ParagraphStart(10) + 7, text.GetTextSize(), text.GetTextSize() + 50, -3});
    // The last four offsets don't continue the rising order of the paragraph starts, so measuring
    // them together must not rely on sorted input. The results stay in the order of the offsets.
    const std::vector<double> together = board->PagePositionsOf(offsets);
    ASSERT_EQ(together.size(), offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // Offsets outside the text count as its nearest end: -3 is measured as 0, and 50 past the
        // end as the text size.
        const int end = std::clamp(offsets[i], 0, text.GetTextSize());
        EXPECT_DOUBLE_EQ(together[i], SVScriptUtils::CalcPageLengthOfRange({0, end}, text)) << offsets[i];
        EXPECT_DOUBLE_EQ(board->PagePositionOf(offsets[i]), together[i]) << offsets[i];
    }
    // The start of the last paragraph must lie beyond page 2, so the equalities above can't all
    // hold by being zero.
    EXPECT_GT(together[rows.size() - 1], 2.0);
}

} // namespace

namespace arcwayoutlines {

using ArcwayScriptLane = ArcwayFixture;

int CountOf(const SVArcwayDisplayBoard& board, SVItemType kind)
{
    // Counts by walking the whole item map, so it reflects the last layout and not paragraphs
    // added since.
    int count = 0;
    for (const auto& [type, entry] : board.GetItemMap())
        count += type == kind ? 1 : 0;
    return count;
}

TEST_F(ArcwayScriptLane, OutlineParagraphsShowOnlyWhileHiddenTextIsShownAndAStaleOffsetIsReplaced)
{
    SVSPText& text = builder->Text();
    text.SetShouldDisplayHiddenText(SVGalleyHiddenText::kShow);
    board->CalculatePages(-1);
    // "ACT ONE" and "The setup.", both above level 1.
    ASSERT_EQ(CountOf(*board, SVItemType::Outline), 2);
    for (const auto& [type, entry] : board->GetItemMap()) {
        if (type != SVItemType::Outline)
            continue;
        const std::shared_ptr<SVListItem> item = board->FindListItem(entry.id);
        ASSERT_TRUE(item);
        // For an outline card the SceneIndex attribute holds the paragraph's start offset in the
        // text, not a scene number.
        const int offset = item->FindAttribute(sv::attributes::SceneIndex)->GetValue();
        EXPECT_TRUE(offset == builder->ParagraphStart(0) || offset == builder->ParagraphStart(1)) << offset;
        // An offset past the text, as an edit can leave one, is replaced at the next layout.
        item->FindAttribute(sv::attributes::SceneIndex)->value = text.GetTextSize() + 100;
    }
    // Unfreezes the locations before the update that has to replace the stale offsets.
    board->FreezeSceneLocations(false);
    board->UpdateSceneLocations();
    for (const auto& [type, entry] : board->GetItemMap()) {
        if (type == SVItemType::Outline) {
            // Only the upper bound is checked: the planted offset was 100 past the text, so
            // staying within the text size proves that it was replaced.
            EXPECT_LE(board->FindListItem(entry.id)->FindAttribute(sv::attributes::SceneIndex)->GetValue(),
                      text.GetTextSize());
        }
    }
    text.SetShouldDisplayHiddenText(SVGalleyHiddenText::kHide);
    // Hiding the text takes the cards away at this new layout, although the paragraphs are still
    // in the script.
    board->CalculatePages(-1);
    EXPECT_EQ(CountOf(*board, SVItemType::Outline), 0);
}

} // namespace arcwayoutlines

namespace arcwaydefaults {

using ArcwayDefaultLanes = ArcwayFixture;

TEST_F(ArcwayDefaultLanes, WithoutStyledOutlineElementsOnlyTheScriptLaneStays)
{
    SVElementList& elements = static_cast<SVSPTextOwner&>(Script()).GetElementList();
    for (const char* name : {"Outline 1", "Outline 2"})
        if (SVElement* element = elements.FindElement(name))
            element->RemoveParagraphSpec();
    // An empty list normally brings the two default lanes back, but here neither element qualifies
    // and only the script lane is left.
    board->SetOutlineLanes({});
    ASSERT_EQ(board->GetLanes().size(), 1u);
    EXPECT_TRUE(board->GetLanes()[0].isScriptLane);
    // Asked again, it stops again.
    board->AddDefaultLanes();
    EXPECT_EQ(board->GetLanes().size(), 1u);
}

} // namespace arcwaydefaults
