/*
 * Checks what the arcway board paints, and what its commands and drops do to the board, the text
 * and the undo stack. Drawing goes through an SVGraphics into a recording backend, whose log lines
 * are then counted or compared, so exact strings and rectangles matter. The command tests place
 * beats through the shared fixture, act, and compare page goals, lane ids and undo counts. The
 * drop tests bring in a beat that is in the script but not on the board. Undo counts start after
 * the setup, so that they measure the tested action alone.
 */
#include "ArcwayFixture.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/display/SVContextMenuItem.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "model/arcway/SVArcwayCommandHandler.h"
#include "model/arcway/items/SVArcwayBeatItem.h"
#include "model/arcway/items/SVArcwaySceneItem.h"
#include "model/arcway/items/SVArcwayStructurePointItem.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/boards/commands/SVBeatUndoObject.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include <algorithm>
#include <regex>
#include <string>

namespace arcwaydrawing {

using ArcwayDrawing = ArcwayFixture;
using ArcwayCommands = ArcwayFixture;

// Matches the part anywhere in a line, not just at its start. A part that includes the closing
// quote is exact about the text: "1" with both quotes does not match the labels 10 or 15.
int LinesWith(const SVRecordingGraphicsImp& imp, const std::string& part)
{
    return static_cast<int>(std::count_if(imp.GetLog().begin(), imp.GetLog().end(),
                                          [&part](const std::string& line) { return line.find(part) != std::string::npos; }));
}

// The first four widths put labels 72 to 100 units apart: 16.7 × 5 is about 83, 72 × 1 and 36 × 2
// are 72, 2 × 50 is 100. The last width is close to zero, and the step must still come back as a
// usable number, 5.
TEST(ArcwayRuler, TheLabelStepFollowsThePageWidth)
{
    struct Case {
        double pageWidth;
        int step;
    };
    // 2000 wide over 120 pages: a page is about 16.7 wide, a = 4, every 5th page.
    for (const Case& c : {Case{2000.0 / 120.0, 5}, Case{72.0, 1}, Case{36.0, 2}, Case{2000.0 / 1000.0, 50},
                          Case{0.001, 5}})
        EXPECT_EQ(SVArcwayDisplayBoard::LabelStepForPageWidth(c.pageWidth), c.step) << c.pageWidth;
}

TEST_F(ArcwayDrawing, TheRulerLabelsEveryFifthPageAndPageOneAndTheLanesAreFramed)
{
    auto imp = std::make_shared<SVRecordingGraphicsImp>();
    imp->SetUnitWidth(5);
    SVGraphics graphics(imp);
    graphics.SetBounds({0, 0, 2000, 300});
    graphics.SetAntialias(true);
    // Drops the lines the setup above may have logged, so that the first SetAntialias line found
    // below comes from DrawBackground and not from the test's own call.
    imp->ClearLog();
    board->DrawBackground(graphics, {0, 0, 2000, 300});
    // Pages 1, 5, 10, ... 120 at 120 pages.
    int labels = 0;
    for (const std::string& line : imp->GetLog())
        labels += line.rfind("DrawTextInRect", 0) == 0 ? 1 : 0;
    // Page 1 is labelled besides the multiples of 5: 120 / 5 = 24 of them, 25 labels in all.
    EXPECT_EQ(labels, 1 + 120 / 5);
    EXPECT_EQ(LinesWith(*imp, "DrawTextInRect \"1\""), 1);
    EXPECT_EQ(LinesWith(*imp, "DrawTextInRect \"5\""), 1);
    EXPECT_EQ(LinesWith(*imp, "DrawTextInRect \"2\""), 0);
    // One frame per lane, the script lane included, since GetLanes holds it too.
    EXPECT_EQ(LinesWith(*imp, "DrawRect"), static_cast<int>(board->GetLanes().size()));
    const auto first = std::find_if(imp->GetLog().begin(), imp->GetLog().end(),
                                    [](const std::string& line) { return line.rfind("SetAntialias", 0) == 0; });
    ASSERT_NE(first, imp->GetLog().end());
    EXPECT_EQ(*first, "SetAntialias false");
    // The restoring call has to be the very last one. Anything painted after it would be
    // antialiased, unlike the rest of the background.
    EXPECT_EQ(imp->GetLog().back(), "SetAntialias true");
    // Drawn with antialiasing off, it stays off.
    graphics.SetAntialias(false);
    imp->ClearLog();
    board->DrawBackground(graphics, {0, 0, 2000, 300});
    EXPECT_FALSE(graphics.GetAntialias());
    // Shows that the background puts back the state it found instead of switching antialiasing on
    // regardless.
    EXPECT_EQ(LinesWith(*imp, "SetAntialias true"), 0);
}

TEST_F(ArcwayDrawing, ABeatBarCarriesItsTitleAndAStructurePointIsAPin)
{
    const SVUUID id = PlaceBeat(0, 2.0, 6.0);
    board->FindListItem(id)->FindAttribute(sv::attributes::Title)->SetValue("Midpoint");
    auto imp = std::make_shared<SVRecordingGraphicsImp>();
    imp->SetUnitWidth(5);
    SVGraphics graphics(imp);
    const std::shared_ptr<SVItem> bar = board->FindItem(id);
    ASSERT_TRUE(bar);
    bar->Draw(graphics, {0, 0, 100, 30});
    // The bar is inset by one unit at the left, top and right and flush at the bottom: 1 + 98 = 99
    // of 100 across, 1 + 29 = 30 of 30 down.
    EXPECT_EQ(LinesWith(*imp, "DrawRoundRect {1,1,98,29}"), 1);
    EXPECT_EQ(LinesWith(*imp, "DrawTextInRect \"Midpoint\""), 1);
    imp->ClearLog();
    // Too narrow for a "W" and its margins: no title.
    bar->Draw(graphics, {0, 0, 12, 30});
    EXPECT_EQ(LinesWith(*imp, "DrawTextInRect"), 0);

    SVArcwayStructurePointItem point;
    point.SetRect({0, 0, 16, 58});
    const SVRegion& pin = point.GetRegion();
    ASSERT_EQ(pin.GetRectCount(), 2);
    // The pin stays one unit inside the sides (1 + 14 = 15 of 16) but reaches two below the item's
    // rectangle: 1 + 59 = 60 against a height of 58.
    EXPECT_EQ(pin.GetBounds(), (SVGenericRect<int>{1, 1, 14, 59}));
    // Without any width there is no room for a pin, and the region must come back empty rather
    // than with negative widths.
    point.SetRect({0, 0, 0, 58});
    EXPECT_EQ(point.GetRegion().GetRectCount(), 0);
}

TEST_F(ArcwayDrawing, ASceneCardShowsItsHeadingAndIsTintedUnderAPageMark)
{
    std::shared_ptr<SVItem> scene;
    // Takes the first scene in the map's order. If the board had none, the cast below would give
    // null and the assertion would stop the test before the card is used.
    for (const auto& [type, entry] : board->GetItemMap())
        if (type == SVItemType::Scene && !scene)
            scene = board->FindItem(entry.id);
    auto* card = dynamic_cast<SVArcwaySceneItem*>(scene.get());
    ASSERT_TRUE(card);
    card->SetRect({0, 198, 200, 40});
    auto imp = std::make_shared<SVRecordingGraphicsImp>();
    imp->SetUnitWidth(5);
    SVGraphics graphics(imp);
    card->SetMarkPositions({});
    card->Draw(graphics, card->GetRect());
    // Without marks there is a single fill, the card's own. The tint under a mark shows up as a
    // second one, so the count tells the two states apart.
    EXPECT_EQ(LinesWith(*imp, "FillRect"), 1);
    EXPECT_EQ(LinesWith(*imp, "DrawTextInRect \"INT. HOUSE - DAY\""), 1);
    imp->ClearLog();
    // A mark on the card's right edge counts.
    card->SetMarkPositions({200.0});
    card->SetMarkWidth(2.0);
    card->Draw(graphics, card->GetRect());
    EXPECT_EQ(LinesWith(*imp, "FillRect"), 2);
}

TEST_F(ArcwayCommands, TheMenuOffersWhatTheTargetTakesAndHideOnlyWithItsRoad)
{
    SVArcwayCommandHandler handler;
    // Joins the titles into one string, so that order and separators are compared at once. Entries
    // with command 0 that are no separators are left out.
    const auto titles = [](const SVArcwayCommandHandler::MenuItems& items) {
        std::string joined;
        for (const auto& item : items)
            if (item->GetCommandID() != 0 || item->IsSeparator())
                joined += (item->IsSeparator() ? std::string("-") : item->GetTitle().GetText()) + "|";
        return joined;
    };
    const auto empty = handler.GetContextMenuItems(*board, nullptr);
    EXPECT_EQ(titles(empty), "New Beat|-|Change Target Script Length...|Hide Outline Editor|");
    EXPECT_FALSE(empty.back()->IsEnabled());
    SVArcwayCommandHandler::SetHideRoad([](SVScript&) { return true; });
    EXPECT_TRUE(handler.GetContextMenuItems(*board, nullptr).back()->IsEnabled());
    // The hide road is static and shared by all handlers in the process. Left set, it would enable
    // the hide entry in later tests.
    SVArcwayCommandHandler::SetHideRoad(nullptr);

    const SVUUID id = PlaceBeat(0, 2.0, 1.0);
    const auto onBeat = handler.GetContextMenuItems(*board, board->FindListItem(id));
    const std::string beat = titles(onBeat);
    // Only the beginning is fixed: rfind with position 0 is a prefix test, so entries after the
    // last separator may vary with the beat.
    EXPECT_EQ(beat.rfind("New Beat|-|Show|Remove|-|", 0), 0u) << beat;
}

TEST_F(ArcwayCommands, NewBeatGoesIntoTheLaneAndWithoutALaneRecordsNothing)
{
    SVUndoMgr& undo = owner.manager;
    const std::size_t before = undo.GetUndoCount();
    // Below every lane: nothing, and no step.
    EXPECT_TRUE(SVArcwayCommandHandler::NewBeat(*board, {100, 2000}));
    EXPECT_EQ(undo.GetUndoCount(), before);
    // On the script band: the lane just above it.
    const SVGenericRect<int> band = board->GetScriptBandRect();
    // Two units into the band is a point on the script lane's side, yet the beat goes to lane 1.
    // The x of 24 eighths gives the page goal: 24 / 8 = 3.0.
    EXPECT_TRUE(SVArcwayCommandHandler::NewBeat(*board, {board->EighthsToX(24), band.y + 2}));
    SVUUID made = SVUUID::Nil();
    // Keeps the last beat met, which is the new one because this test has placed no other.
    for (const auto& [type, entry] : board->GetItemMap())
        if (type == SVItemType::Beat)
            made = entry.id;
    ASSERT_FALSE(made.is_nil());
    EXPECT_DOUBLE_EQ(GoalOf(made), 3.0);
    auto* card = dynamic_cast<SVOutlineEditorItem*>(board->FindItem(made).get());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->GetLaneID(), board->GetLanes()[1].id);
}

TEST_F(ArcwayCommands, AStructurePointWithoutAPlotwallCardPrefersTheStandardSize)
{
    const auto made = board->CreateNewItem(SVItemType::StructurePoint, -1);
    ASSERT_TRUE(made.first);
    auto* card = dynamic_cast<SVArcwayStructurePointItem*>(board->FindItem(made.first->GetID()).get());
    ASSERT_TRUE(card);
    // 3 + 3 + 3, one line (18 + 4) and three lines (3 × 18 + 4).
    EXPECT_EQ(card->GetPreferredRect(), (SVGenericRect<int>{0, 0, 240, 89}));
    // A card that was never put on a board gives the same size: 9 for the gaps, 22 for one line
    // and 58 for three make 89.
    EXPECT_EQ(SVArcwayStructurePointItem().GetPreferredRect(), (SVGenericRect<int>{0, 0, 240, 89}));
}

TEST_F(ArcwayCommands, BeatStatusAddsOnlyBeatsAndStructurePoints)
{
    SVListStatus status = SVListStatus::NotCreated;
    const std::shared_ptr<SVListItem> scene = Script().CreateListItem(SVListItemType::Scene, status);
    ASSERT_TRUE(scene);
    // The scene gets a page goal so that its refusal comes from its kind and not from lacking a
    // place on the pages.
    scene->SetPageGoal(16.0);
    const std::vector<SVUUID> added = board->AddBeats(SVBeatAddedMessage(scene->GetID()));
    EXPECT_TRUE(added.empty());
    EXPECT_FALSE(board->HasItem(scene->GetID()));
}

TEST_F(ArcwayCommands, AShiftIsUndoneInOneStep)
{
    const SVUUID first = PlaceBeat(0, 2.5, 1.0);
    const SVUUID second = PlaceBeat(0, 3.5, 0.5);
    const std::vector<SVUUID> lanes = LaneIds();
    sv::boards::AttachBoardUndo(Script());
    SVUndoMgr& undo = owner.manager;
    // Counted after both beats are placed and the board undo is attached, so the difference below
    // belongs to the shift alone.
    const std::size_t before = undo.GetUndoCount();
    {
        // The step closes when the scope object is destroyed at the end of the block. The count is
        // therefore read outside the block.
        const SVUndoRecordingScope step(board.get(), SVArcwayDisplayBoard::kUndoPlaceOnPages);
        PlaceBeat(0, 2.0, 1.0, true);
    }
    ASSERT_EQ(undo.GetUndoCount(), before + 1);
    // The new beat covers 2.0 to 3.0, so the one at 2.5 is pushed to 3.0, where the new one ends.
    EXPECT_DOUBLE_EQ(GoalOf(first), 3.0);
    undo.Undo();
    EXPECT_DOUBLE_EQ(GoalOf(first), 2.5);
    EXPECT_DOUBLE_EQ(GoalOf(second), 3.5);
    EXPECT_EQ(LaneIds(), lanes);
}

} // namespace arcwaydrawing

namespace arcwaydrops {

using ArcwayDrops = ArcwayFixture;

TEST_F(ArcwayDrops, ABeatDroppedOnASceneLevelLaneAlsoEntersTheTextAndTheScriptLaneTakesNone)
{
    SVListStatus status = SVListStatus::NotCreated;
    const std::shared_ptr<SVListItem> beat = Script().CreateListItem(SVListItemType::Beat, status);
    ASSERT_TRUE(beat);
    beat->FindAttribute(sv::attributes::Title)->SetValue("THE CHASE");
    // A beat of another board's list, as a drop from the Plotwall brings one.
    Script().AddListItem(Script().CreateList(SVListKind::Plotwall), beat);
    // On the script lane: nothing.
    const SVGenericRect<int> scriptLane = board->GetLanes().back().rect;
    EXPECT_FALSE(board->AddItems({10, scriptLane.y + 2}, {beat->GetID()}));
    EXPECT_FALSE(board->HasItem(beat->GetID()));

    const SVElement* heading = Script().GetElementList().GetSceneHeadingElement();
    ASSERT_TRUE(heading && heading->GetParagraphSpec());
    SVArcwayDisplayBoard::Lanes lanes;
    // A lane at level 2 with the scene heading's style ties the lane to the text: a beat dropped
    // here also becomes a paragraph.
    lanes.emplace_back(heading->GetParagraphSpec()->GetStyleSheetID().GetParagraphStyleID(), 2, heading->GetName());
    board->SetOutlineLanes(lanes);
    ASSERT_EQ(board->GetLanes().front().level, 2);
    const SVGenericRect<int> lane = board->GetLanes().front().rect;
    EXPECT_TRUE(board->AddItems({board->EighthsToX(40), lane.y + 2}, {beat->GetID()}));
    EXPECT_TRUE(board->HasItem(beat->GetID()));
    EXPECT_NE(builder->Dump().find("THE CHASE"), std::string::npos) << builder->Dump();
}

// The board's items with the values a drop changes, in the board's order: beats and structure
// points by id, the cards the script lane makes from the text by kind.
std::string BoardItems(const SVArcwayDisplayBoard& board)
{
    std::string out;
    for (const auto& [type, entry] : board.GetItemMap()) {
        const std::shared_ptr<SVListItem> item = board.FindListItem(entry.id);
        out += std::to_string(static_cast<int>(type));
        if (type == SVItemType::Beat || type == SVItemType::StructurePoint)
            out += ":" + entry.id.ToString();
        // The item may be missing from the list or have no page goal. Such cards add just their
        // kind, so the string still records how many there are and in which order.
        if (item && item->FindAttribute(sv::attributes::PageGoal))
            out += "@" + std::to_string(item->FindAttribute(sv::attributes::PageGoal)->GetValue());
        out += " ";
    }
    return out;
}

TEST_F(ArcwayDrops, ADropThatEntersTheTextIsOneStepThatUndoesTheTextAndTheBoard)
{
    sv::boards::AttachBoardUndo(Script());
    // The text records into the manager, as a document's does.
    builder->Text().SetOwnerUndoMgr(&owner.manager);
    SVListStatus status = SVListStatus::NotCreated;
    const std::shared_ptr<SVListItem> beat = Script().CreateListItem(SVListItemType::Beat, status);
    ASSERT_TRUE(beat);
    beat->FindAttribute(sv::attributes::Title)->SetValue("THE CHASE");
    Script().AddListItem(Script().CreateList(SVListKind::Plotwall), beat);
    const SVElement* heading = Script().GetElementList().GetSceneHeadingElement();
    ASSERT_TRUE(heading && heading->GetParagraphSpec());
    SVArcwayDisplayBoard::Lanes lanes;
    lanes.emplace_back(heading->GetParagraphSpec()->GetStyleSheetID().GetParagraphStyleID(), 2, heading->GetName());
    board->SetOutlineLanes(lanes);
    // The scene list and the script lane as the next idle time leaves them.
    const auto settle = [this] {
        Script().ForceBuildSceneList();
        board->CalculatePages(-1);
    };
    settle();

    SVUndoMgr& undo = owner.manager;
    // The lane change and the list edits above may have left steps. With empty stacks, the single
    // step expected below can only be the drop.
    undo.ClearUndoStacks();
    const std::string text = builder->Dump();
    const int size = builder->Text().GetTextSize();
    const std::string items = BoardItems(*board);
    const SVGenericRect<int> lane = board->GetLanes().front().rect;
    ASSERT_TRUE(board->AddItems({board->EighthsToX(40), lane.y + 2}, {beat->GetID()}));
    settle();
    // Text and board share one step. Two steps would let a single undo take back one and leave the
    // other behind.
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    const std::string droppedText = builder->Dump();
    const std::string droppedItems = BoardItems(*board);
    EXPECT_NE(droppedText, text);
    EXPECT_NE(droppedItems, items);
    EXPECT_TRUE(board->HasItem(beat->GetID()));

    undo.Undo();
    settle();
    EXPECT_EQ(builder->Dump(), text);
    // The size is compared besides the dump, to catch leftover characters the dump might not show.
    EXPECT_EQ(builder->Text().GetTextSize(), size);
    EXPECT_EQ(BoardItems(*board), items);
    EXPECT_FALSE(board->HasItem(beat->GetID()));
    ASSERT_EQ(undo.GetRedoCount(), 1u);

    undo.Redo();
    settle();
    EXPECT_EQ(builder->Dump(), droppedText);
    EXPECT_EQ(BoardItems(*board), droppedItems);
    // Redo moves the step back to the undo stack. A count of 2 would mean that replaying it
    // recorded a new one.
    EXPECT_EQ(undo.GetUndoCount(), 1u);
}

} // namespace arcwaydrops
