/*
 * Checks that colouring a selection on the Arcway board makes a single undo step, whatever mix of
 * cards is selected. Beats keep their colour in an attribute, scene cards show the colour of the
 * script's scene, and outline cards that of their paragraph, so one call has to reach several
 * stores. The tests fill the script's selection list directly, call SetSelectionColor and compare
 * the colours before the change, after it, after undo and, in two of the tests, after redo.
 */
#include "ArcwayFixture.h"

#include "model/boards/commands/SVBeatUndoObject.h"
#include "model/boards/SVItem.h"
#include "model/script/scenes/SVScene.h"
#include "model/scriptundo/SVScenePropertyUndoObject.h"

#include <vector>

namespace arcwaycolors {

namespace a = sv::attributes;
// Puts the item into the script's selection list (scene and outline cards are never selected
// for editing, so the board's SelectItem leaves them out).
class ArcwayColors : public ArcwayFixture {
protected:
    void Select(const SVUUID& id) { Script().AddListItem(Script().GetListUUID(SVListKind::Selection), board->FindListItem(id)); }
};

TEST_F(ArcwayColors, AMixedSelectionIsColouredInOneStepThatUndoesAndRedoesEveryKind)
{
    SVScenePropertyUndoObject::Install(Script());
    sv::boards::AttachBoardUndo(Script());
    const SVUUID beat = PlaceBeat(0, 2.0, 1.0);
    board->CalculatePages(-1);
    std::vector<SVUUID> scenes;
    // Card ids are collected first and selected later. A card without a scene index, or with a
    // negative one, stands for no scene and is left out, which leaves the two scenes of the
    // fixture's script.
    for (const auto& [type, entry] : board->GetItemMap()) {
        const std::shared_ptr<SVListItem> item = board->FindListItem(entry.id);
        const SVAttributeValue<int>* held = item ? item->FindAttribute(a::SceneIndex) : nullptr;
        const int index = held ? held->GetValue() : -1;
        if (type == SVItemType::Scene && index >= 0)
            scenes.push_back(entry.id);
    }
    ASSERT_EQ(scenes.size(), 2u);
    // The lambdas look the item or scene up again on each call, so they read the current state
    // after an undo or redo instead of holding a pointer that may have gone stale.
    const auto beatColour = [this, &beat] { return board->FindListItem(beat)->FindAttribute(a::Color)->GetValue(); };
    const auto sceneColour = [this](int index) { return Script().GetScene(index).GetColor().GetColor(); };
    const SVColor beatBefore = beatColour();
    const SVColor scene0 = sceneColour(0);
    const SVColor scene1 = sceneColour(1);

    for (const SVUUID& id : {beat, scenes[0], scenes[1]})
        Select(id);
    ASSERT_EQ(board->GetSelectedCount(), 3);

    SVUndoMgr& undo = owner.manager;
    // Attaching undo and placing the beat come earlier, so the count is compared with this value
    // and not with zero.
    const std::size_t before = undo.GetUndoCount();
    const SVColor red(60000, 0, 0);
    board->SetSelectionColor(red);
    // Three cards of two kinds must add one step. Separate steps for the beat and the scenes would
    // make undo restore only part of the selection.
    ASSERT_EQ(undo.GetUndoCount(), before + 1);
    EXPECT_EQ(beatColour(), red);
    EXPECT_EQ(sceneColour(0), red);
    EXPECT_EQ(sceneColour(1), red);

    undo.Undo();
    EXPECT_EQ(undo.GetUndoCount(), before);
    // The whole change moves to the redo stack as one entry, which the redo below takes back.
    EXPECT_EQ(undo.GetRedoCount(), 1u);
    EXPECT_EQ(beatColour(), beatBefore);
    EXPECT_EQ(sceneColour(0), scene0);
    EXPECT_EQ(sceneColour(1), scene1);

    undo.Redo();
    EXPECT_EQ(undo.GetUndoCount(), before + 1);
    EXPECT_EQ(beatColour(), red);
    EXPECT_EQ(sceneColour(0), red);
    EXPECT_EQ(sceneColour(1), red);
}

TEST_F(ArcwayColors, TwoSceneCardsAloneAreOneSceneColourStep)
{
    SVScenePropertyUndoObject::Install(Script());
    sv::boards::AttachBoardUndo(Script());
    // The same filter as in the mixed test, but selecting right away. Its item and attribute
    // lookups have no null check, so it relies on scene cards having a SceneIndex.
    for (const auto& [type, entry] : board->GetItemMap())
        if (type == SVItemType::Scene && board->FindListItem(entry.id)->FindAttribute(a::SceneIndex)->GetValue() >= 0)
            Select(entry.id);
    ASSERT_EQ(board->GetSelectedCount(), 2);
    const SVColor scene0 = Script().GetScene(0).GetColor().GetColor();
    const SVColor scene1 = Script().GetScene(1).GetColor().GetColor();
    SVUndoMgr& undo = owner.manager;
    const std::size_t before = undo.GetUndoCount();
    board->SetSelectionColor(SVColor(0, 0, 60000));
    // Two scenes changed together still count as one step, without a beat to cause any grouping.
    ASSERT_EQ(undo.GetUndoCount(), before + 1);
    undo.Undo();
    EXPECT_EQ(Script().GetScene(0).GetColor().GetColor(), scene0);
    EXPECT_EQ(Script().GetScene(1).GetColor().GetColor(), scene1);
    EXPECT_EQ(undo.GetRedoCount(), 1u);
}

// Outline paragraphs take the paragraph colour step, alone or beside a beat in one grouped step;
// undo and redo bring back every paragraph's colour and the beat's.
TEST_F(ArcwayColors, OutlineParagraphsAreColouredThroughTheParagraphStepAloneOrWithABeat)
{
    sv::boards::AttachBoardUndo(Script());
    // Outline paragraphs get cards only while hidden text is shown, so this must come before
    // CalculatePages fills the item map.
    builder->Text().SetShouldDisplayHiddenText(SVGalleyHiddenText::kShow);
    const SVUUID beat = PlaceBeat(0, 2.0, 1.0);
    board->CalculatePages(-1);
    std::vector<SVUUID> outlines;
    for (const auto& [type, entry] : board->GetItemMap())
        if (type == SVItemType::Outline)
            outlines.push_back(entry.id);
    ASSERT_EQ(outlines.size(), 2u);
    // The vector holds the two outline colours at 0 and 1 and the beat's colour at 2. The checks
    // below use these positions.
    const auto colours = [this, &outlines, &beat] {
        std::vector<SVColor> now;
        for (const SVUUID& id : outlines)
            now.push_back(board->FindItem(id)->GetBackgroundColor());
        now.push_back(board->FindListItem(beat)->FindAttribute(a::Color)->GetValue());
        return now;
    };
    struct Case {
        const char* name;
        bool withBeat;
    };
    const SVColor green(0, 50000, 0);
    for (const Case& c : {Case{"outline paragraphs alone", false}, Case{"with a beat", true}}) {
        SCOPED_TRACE(c.name);
        // The beat is removed too, although the first case never selects it, so both cases start
        // from an empty selection of these cards.
        for (const SVUUID& id : {outlines[0], outlines[1], beat})
            Script().RemoveListItemFromList(Script().GetListUUID(SVListKind::Selection), id);
        for (const SVUUID& id : outlines)
            Select(id);
        if (c.withBeat)
            Select(beat);
        SVUndoMgr& undo = owner.manager;
        // With empty stacks the step count after colouring is exactly 1, whatever the previous
        // case left behind.
        undo.ClearUndoStacks();
        const std::vector<SVColor> before = colours();
        board->SetSelectionColor(green);
        ASSERT_EQ(undo.GetUndoCount(), 1u);
        const std::vector<SVColor> after = colours();
        EXPECT_EQ(after[0], green);
        EXPECT_EQ(after[1], green);
        // This checks both ways: the beat turns green when it was selected and must keep its own
        // colour when it wasn't.
        EXPECT_EQ(after[2] == green, c.withBeat);
        undo.Undo();
        EXPECT_EQ(colours(), before);
        undo.Redo();
        EXPECT_EQ(colours(), after);
        // Takes the colours back to the original ones. Otherwise the second case would start with
        // outlines that are already green, and its undo check would prove nothing about them.
        undo.Undo();
    }
}

} // namespace arcwaycolors
