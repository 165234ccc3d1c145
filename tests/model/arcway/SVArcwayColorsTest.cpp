#include "ArcwayFixture.h"

#include "model/boards/commands/SVBeatUndoObject.h"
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
    for (const auto& [type, entry] : board->GetItemMap()) {
        const std::shared_ptr<SVListItem> item = board->FindListItem(entry.id);
        const SVAttributeValue<int>* held = item ? item->FindAttribute(a::SceneIndex) : nullptr;
        const int index = held ? held->GetValue() : -1;
        if (type == SVItemType::Scene && index >= 0)
            scenes.push_back(entry.id);
    }
    ASSERT_EQ(scenes.size(), 2u);
    const auto beatColour = [this, &beat] { return board->FindListItem(beat)->FindAttribute(a::Color)->GetValue(); };
    const auto sceneColour = [this](int index) { return Script().GetScene(index).GetColor().GetColor(); };
    const SVColor beatBefore = beatColour();
    const SVColor scene0 = sceneColour(0);
    const SVColor scene1 = sceneColour(1);

    for (const SVUUID& id : {beat, scenes[0], scenes[1]})
        Select(id);
    ASSERT_EQ(board->GetSelectedCount(), 3);

    SVUndoMgr& undo = owner.manager;
    const std::size_t before = undo.GetUndoCount();
    const SVColor red(60000, 0, 0);
    board->SetSelectionColor(red);
    ASSERT_EQ(undo.GetUndoCount(), before + 1);
    EXPECT_EQ(beatColour(), red);
    EXPECT_EQ(sceneColour(0), red);
    EXPECT_EQ(sceneColour(1), red);

    undo.Undo();
    EXPECT_EQ(undo.GetUndoCount(), before);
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
    for (const auto& [type, entry] : board->GetItemMap())
        if (type == SVItemType::Scene && board->FindListItem(entry.id)->FindAttribute(a::SceneIndex)->GetValue() >= 0)
            Select(entry.id);
    ASSERT_EQ(board->GetSelectedCount(), 2);
    const SVColor scene0 = Script().GetScene(0).GetColor().GetColor();
    const SVColor scene1 = Script().GetScene(1).GetColor().GetColor();
    SVUndoMgr& undo = owner.manager;
    const std::size_t before = undo.GetUndoCount();
    board->SetSelectionColor(SVColor(0, 0, 60000));
    ASSERT_EQ(undo.GetUndoCount(), before + 1);
    undo.Undo();
    EXPECT_EQ(Script().GetScene(0).GetColor().GetColor(), scene0);
    EXPECT_EQ(Script().GetScene(1).GetColor().GetColor(), scene1);
    EXPECT_EQ(undo.GetRedoCount(), 1u);
}

} // namespace arcwaycolors
