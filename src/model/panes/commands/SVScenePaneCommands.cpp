/*
 * Carries out the menu commands of a scene pane by passing its selected scenes to the script.
 * Commands that change the scene list follow one order: find the index of the last selected scene,
 * change the script, refresh the pane's items, then select by index. Cut and clear share
 * RemoveSelected and differ only in the script call.
 */
#include "model/panes/commands/SVScenePaneCommands.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/display/SVClipboard.h"
#include "model/panes/SVScenePane.h"
#include "model/scrap/SVSceneCopyScrap.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"

#include <algorithm>

bool SVScenePaneCommand::UpdateForSelection(SVCommandUIObject& uiObject) const
{
    // False leaves the menu item untouched; an empty selection instead disables it and answers
    // true.
    if (!mPane.GetSceneScript())
        return false;
    const std::vector<SVScene> selected = mPane.GetSelectedScenes();
    bool enabled = false;
    if (!selected.empty()) {
        const SVGenericRange<int> range = selected.front().GetRange();
        enabled = range.start < range.end;
    }
    uiObject.SetEnabled(enabled);
    return true;
}

void SVScenePaneCommand::RemoveSelected(bool toClipboard) const
{
    SVScript* script = mPane.GetSceneScript();
    const std::vector<SVScene> selected = mPane.GetSelectedScenes();
    if (!script || selected.empty())
        return;
    // Has to be read before the removal, while the scene can still be found in the script.
    const int last = script->FindSceneIndex(selected.back());
    if (toClipboard)
        script->CutScenes(selected);
    else
        script->ClearScenes(selected);
    script->ForceBuildSceneList();
    mPane.RefreshItems();
    const int count = script->GetSceneCount();
    // Clamped to the new last scene: cutting the scenes at 8 and 9 of ten gives last 9 and count
    // 8, so index 7 is selected.
    mPane.SelectScene(count == 0 ? -1 : std::min(last, count - 1));
}

bool SVScenePaneCutCommand::Execute()
{
    RemoveSelected(true);
    return true;
}

bool SVScenePaneClearCommand::Execute()
{
    RemoveSelected(false);
    return true;
}

bool SVScenePaneCopyCommand::Execute()
{
    if (SVScript* script = GetPane().GetSceneScript())
        script->CopyScenes(GetPane().GetSelectedScenes());
    return true;
}

bool SVScenePanePasteCommand::Update(SVCommandUIObject& uiObject)
{
    const SVScenePane& pane = GetPane();
    // Pasting needs a selected scene to follow, unless the pane has no scenes at all.
    const bool canPlace = !pane.GetSelectedSceneIndexes().empty() || pane.GetSceneCount() == 0;
    uiObject.SetEnabled(SVClipboard::HasData(sv::pasteboard::kSceneScrap, 0) && canPlace);
    return true;
}

bool SVScenePanePasteCommand::Execute()
{
    SVScenePane& pane = GetPane();
    SVScript* script = pane.GetSceneScript();
    if (!script)
        return true;
    SVSceneCopyScrap scrap;
    // Read here only to learn how many scenes to select; PasteScenesAfter is given just the index.
    scrap.GetFromClipboard(0);
    const std::vector<SVScene> selected = pane.GetSelectedScenes();
    // With nothing selected, -1 puts the first pasted scene at index 0.
    const int after = selected.empty() ? -1 : script->FindSceneIndex(selected.back());
    script->PasteScenesAfter(after);
    pane.RefreshItems();
    const int count = scrap.GetSceneCount();
    if (count == 0)
        return true;
    // The first pasted scene replaces the selection and the loop adds the rest: after 3 with a
    // count of 3 selects 4, then adds 5 and 6.
    pane.SelectScene(after + 1);
    for (int i = 2; i <= count; ++i)
        pane.AddSceneToSelection(after + i);
    return true;
}

bool SVScenePaneSelectAllCommand::Execute()
{
    GetPane().SelectAllScenes();
    return true;
}

bool SVScenePaneSelectAllCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(true);
    return true;
}

bool SVScenePaneInsertNewSceneCommand::Execute()
{
    GetPane().InsertNewScene();
    return true;
}

bool SVScenePaneInsertNewSceneCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(IsAvailable());
    return true;
}

// Only enables the item; Execute stays the base class's, which answers false.
bool SVScenePaneFontCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(true);
    return true;
}
