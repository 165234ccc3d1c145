/*
 * Checks how cards for scenes and outline paragraphs turn script text into card text, colour and
 * geometry. Script text and scene data are copied into a list item when a card is laid out, and
 * drawing goes to a recording graphics object whose log the tests compare as strings. TextLines
 * and ContentOf read the two ends of that path, the drawn text and the stored copy, while
 * FirstOfType picks a board item to work on. Because the stored copy changes only at a layout, the
 * tests invalidate a card before they expect changed text to show.
 */
#include "model/arcway/ArcwayFixture.h"

#include "core/graphics/SVGraphics.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/arcway/items/SVArcwayOutlineItem.h"
#include "model/arcway/items/SVArcwaySceneItem.h"
#include "model/arcway/items/SVSceneOutlineItem.h"
#include "model/boards/SVSubordinateTo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/scenes/SVSPParagraph.h"
#include "model/script/scenes/SVScene.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include <algorithm>
#include <string>

namespace sceneoutline {

namespace a = sv::attributes;
using SceneOutlineItem = ArcwayFixture;

// Keeps the order of the log, so an index into the result is the position in drawing order. Other
// drawing calls are dropped and don't shift the indexes.
std::vector<std::string> TextLines(const SVRecordingGraphicsImp& imp)
{
    std::vector<std::string> lines;
    // The search is pinned to position 0, so a line that merely contains the call name further on
    // doesn't count.
    for (const std::string& line : imp.GetLog())
        if (line.rfind("DrawTextInRect", 0) == 0)
            lines.push_back(line);
    return lines;
}

// Missing content, content without text and blank text all give an empty string, so a caller can't
// tell them apart from the result.
std::string ContentOf(const SVListItem& item)
{
    const SVAttributeValue<std::shared_ptr<SVSPScrapText>>* content = item.FindAttribute(a::Content);
    if (!content || !content->GetValue() || !content->GetValue()->GetText())
        return {};
    const SVGalleyText& text = *content->GetValue()->GetText();
    std::string shown = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    // Strips trailing line ends, so expected strings can be written without a paragraph
    // terminator.
    while (!shown.empty() && (shown.back() == '\r' || shown.back() == '\n'))
        shown.pop_back();
    return shown;
}

// First means first in the iteration order of the item map. The result is null when no entry has
// the type, so callers assert on it before use.
std::shared_ptr<SVItem> FirstOfType(SVArcwayDisplayBoard& board, SVItemType type)
{
    for (const auto& [kind, entry] : board.GetItemMap())
        if (kind == type)
            return board.FindItem(entry.id);
    return nullptr;
}

TEST(SceneOutlineItemRect, TheHeightIsRaisedToTwoLinesAndTheirMargins)
{
    SVSceneOutlineItem card;
    // 74 is three margins of 10 and two lines of 22: 10 + 22 + 10 + 22 + 10. The next call asks
    // for 90, which is above that minimum and is kept.
    EXPECT_EQ(card.SetRect({0, 0, 200, 40}), (SVGenericRect<int>{0, 0, 200, 74}));
    EXPECT_EQ(card.SetRect({5, 6, 200, 90}), (SVGenericRect<int>{5, 6, 200, 90}));
    EXPECT_FALSE(card.IsLayoutValid());
}

// The card is built by hand but is given the list item of the board's own scene item, so what its
// layout writes can be read back through listItem.
TEST_F(SceneOutlineItem, TheCardLaysOutHeadingGoalPageAndActionLine)
{
    std::shared_ptr<SVItem> shown = FirstOfType(*board, SVItemType::Scene);
    ASSERT_TRUE(shown && shown->GetListItem());
    SVListItem& listItem = *shown->GetListItem();
    // Goal and colour are set before the card is drawn, because the layout that Draw triggers
    // picks them up. The goal value 11.0 is shown as 12 on the card.
    Script().GetScene(0).SetSubordinateTo(SVSubordinateTo(SVSubordinateTo::kPageGoal, 0, 11.0));
    Script().GetScene(0).SetColor(SVNamedColor(SVColor(60000, 20000, 10000), ""));

    SVSceneOutlineItem card;
    card.SetBoard(board.get());
    card.SetListItem(&listItem);
    card.SetScriptIndex(0);
    card.SetRect({0, 0, 300, 80});
    auto imp = std::make_shared<SVRecordingGraphicsImp>();
    // With a fixed width of 5 per character, expected text widths are simply 5 times the string
    // length.
    imp->SetUnitWidth(5);
    SVGraphics graphics(imp);
    card.Draw(graphics, {0, 0, 300, 80});
    const std::string page = "p." + Script().GetScene(0).GetPageNumberString();
    const int pw = 5 * static_cast<int>(page.size());
    const int gw = 5 * 6; // "[g.12]"
    const std::vector<std::string> lines = TextLines(*imp);
    ASSERT_EQ(lines.size(), 4u);
    const auto rect = [](int x, int y, int w, int h) {
        return "{" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h) + "}";
    };
    // The heading ends 10 before the goal text, the goal text 10 before the page text, which sits
    // 10 from the right edge.
    EXPECT_NE(lines[0].find("\"INT. HOUSE - DAY\" " + rect(10, 10, 300 - (gw + pw) - 40, 22) + " 0"), std::string::npos)
        << lines[0];
    // With a three-character page text such as "p.1", pw is 15 and gw is 30. The heading then
    // spans 10 to 225, the goal 235 to 265 and the page 275 to 290.
    EXPECT_NE(lines[1].find("\"[g.12]\" " + rect(300 - (gw + pw) - 20, 10, gw, 22) + " 2"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("\"" + page + "\" " + rect(300 - pw - 10, 10, pw, 22) + " 2"), std::string::npos) << lines[2];
    // The second line starts at 42, which is the top margin 10, the heading's 22 and a gap of 10.
    // Its width is 300 less a margin of 10 on both sides.
    EXPECT_NE(lines[3].find("\"A room.\" " + rect(10, 42, 280, 22) + " 0"), std::string::npos) << lines[3];

    // The layout copied the heading and the scene colour into the list item.
    EXPECT_EQ(ContentOf(listItem), "INT. HOUSE - DAY");
    EXPECT_EQ(listItem.FindAttribute(a::Color)->GetValue(), SVColor(60000, 20000, 10000));
    EXPECT_TRUE(card.IsLayoutValid());
}

// SetScriptIndex is deliberately not called here, so the card keeps its initial index. Both ways
// into the layout, Draw and UpdateLayout, are tried.
TEST_F(SceneOutlineItem, AScriptIndexOfMinusOneLeavesTheListItemAloneAndDrawsNothing)
{
    std::shared_ptr<SVItem> shown = FirstOfType(*board, SVItemType::Scene);
    ASSERT_TRUE(shown && shown->GetListItem());
    SVListItem& listItem = *shown->GetListItem();
    const std::string before = ContentOf(listItem);
    const SVColor colour = listItem.FindAttribute(a::Color)->GetValue();
    SVSceneOutlineItem card;
    card.SetBoard(board.get());
    card.SetListItem(&listItem);
    card.SetRect({0, 0, 300, 80});
    auto imp = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(imp);
    card.Draw(graphics, {0, 0, 300, 80});
    card.UpdateLayout();
    // Only text calls matter; a log with other drawing calls still passes.
    EXPECT_TRUE(imp->GetLog().empty() || TextLines(*imp).empty());
    EXPECT_EQ(ContentOf(listItem), before);
    EXPECT_EQ(listItem.FindAttribute(a::Color)->GetValue(), colour);
    EXPECT_FALSE(card.IsLayoutValid());
}

TEST_F(SceneOutlineItem, TheArcwaySceneCardDrawsItsContentWhichEachLayoutRefreshes)
{
    std::shared_ptr<SVItem> shown = FirstOfType(*board, SVItemType::Scene);
    auto* card = dynamic_cast<SVArcwaySceneItem*>(shown.get());
    ASSERT_TRUE(card && card->GetListItem());
    card->SetRect({0, 198, 200, 40});
    card->UpdateLayout();
    EXPECT_EQ(card->GetCardText(), "INT. HOUSE - DAY");
    // A stale copy stays on screen while the layout is valid and goes at the next layout.
    auto stale = std::make_shared<SVSPScrapText>();
    // The first seven characters of the fixture's script are "ACT ONE", which differs from the
    // scene heading and so shows which copy is being read.
    stale->SetText(Script().GetText()->CreateTextFromRange(SVRangeSpec(0, 7), false));
    card->GetListItem()->FindAttribute(a::Content)->value = stale;
    EXPECT_EQ(card->GetCardText(), "ACT ONE");
    card->InvalidateLayout();
    auto imp = std::make_shared<SVRecordingGraphicsImp>();
    imp->SetUnitWidth(5);
    SVGraphics graphics(imp);
    // No explicit UpdateLayout comes first: drawing an invalidated card has to refresh the content
    // by itself.
    card->Draw(graphics, card->GetRect());
    const std::vector<std::string> lines = TextLines(*imp);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"INT. HOUSE - DAY\""), std::string::npos);
}

TEST_F(SceneOutlineItem, AnOutlineCardTakesItsParagraphsColourAndText)
{
    // The hidden text setting and the page calculation come before the lookup, so the search sees
    // the item map as it stands after them.
    builder->Text().SetShouldDisplayHiddenText(SVGalleyHiddenText::kShow);
    board->CalculatePages(-1);
    std::shared_ptr<SVItem> shown = FirstOfType(*board, SVItemType::Outline);
    auto* card = dynamic_cast<SVArcwayOutlineItem*>(shown.get());
    ASSERT_TRUE(card && card->GetListItem());
    EXPECT_EQ(card->GetBackgroundColor(), SVArcwayOutlineItem::kDefaultColor);
    card->InvalidateLayout();
    card->UpdateLayout();
    SVSPText& text = *Script().GetText();
    const int offset = card->GetScriptIndex();
    // Taken before the insertion below, as the final check builds its expected text from it.
    const std::string before = SVSPParagraph(Script(), offset).GetText();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(ContentOf(*card->GetListItem()), before);

    SVSPParagraphRun run;
    run.SetColor(SVColor(1000, 50000, 2000));
    text.GetScriptParagraphDataMgr()->SetRunData(run, offset);
    // The colour is read right after the run data changes, with no layout between, unlike the
    // text, which needs one.
    EXPECT_EQ(card->GetBackgroundColor(), SVColor(1000, 50000, 2000));

    // The empty range at the paragraph start makes this a pure insertion, so the card's paragraph
    // still begins at the same offset.
    text.InsertText("Quite ", SVRangeSpec(offset, offset), false, false);
    card->InvalidateLayout();
    card->UpdateLayout();
    EXPECT_EQ(ContentOf(*card->GetListItem()), "Quite " + before);
}

TEST(SceneOutlineItemRect, TheArcwaySceneCardPrefersTwoHundredFortyByThreeMarginsAndFourLines)
{
    const SVArcwaySceneItem card;
    // 3 + 3 + 3, one line (18 + 4) and three lines (3 × 18 + 4).
    EXPECT_EQ(card.GetPreferredRect(), (SVGenericRect<int>{0, 0, 240, 89}));
    EXPECT_TRUE(card.HasFixedSize());
}

// In the first case the range covers "Dawn." alone: it starts at paragraph 1 and stops where
// "Later." begins, although that is an action before the scene too.
TEST_F(SceneOutlineItem, TheLeadingActionIsTheFirstActionBeforeTheFirstScene)
{
    struct Case {
        const char* name;
        std::vector<ScriptRow> rows;
        int paragraph; // of the expected range, -1 for an empty one
    };
    const std::vector<Case> cases{
        {"an action after an outline paragraph", {{"O1", "ACT ONE"}, {"A", "Dawn."}, {"A", "Later."}, {"SH", "INT. A - DAY"}}, 1},
        {"no scene: the whole text", {{"O1", "ACT ONE"}, {"A", "Only this."}}, 1},
        {"the script opens with a scene", {{"SH", "INT. A - DAY"}, {"A", "Inside."}}, -1},
        {"actions only inside scenes", {{"O1", "ACT ONE"}, {"SH", "INT. A - DAY"}, {"A", "Inside."}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's board is released before Build sets up new rows. Build has to fill
        // board again, since the card is attached to it below.
        board.reset();
        Build(c.rows);
        // A script without scenes has no scene card: a card of the board stands in.
        SVArcwaySceneItem card;
        card.Attach(SVUUID::Generate(), *board);
        const SVGenericRange<int> range = card.GetLeadingActionRange();
        if (c.paragraph < 0) {
            // Only the length is compared, so an empty range may lie at any offset.
            EXPECT_EQ(range.end - range.start, 0);
            continue;
        }
        EXPECT_EQ(range.start, builder->ParagraphStart(c.paragraph));
        // When the expected paragraph is the last one, no following start exists and the range
        // runs to the end of the text.
        EXPECT_EQ(range.end, c.paragraph + 1 < static_cast<int>(c.rows.size()) ? builder->ParagraphStart(c.paragraph + 1)
                                                                              : builder->Text().GetTextSize());
    }
    // A card never attached to a board must still answer, with a range ending at 0.
    const SVArcwaySceneItem alone;
    EXPECT_EQ(alone.GetLeadingActionRange().end, 0);
}

} // namespace sceneoutline
