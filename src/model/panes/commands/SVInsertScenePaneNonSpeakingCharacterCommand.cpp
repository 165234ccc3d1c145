/*
 * Points the general insert command at a scene pane's selection. The script is taken from the pane
 * once, at construction, while the selection is read again at each call.
 */
#include "model/panes/commands/SVInsertScenePaneNonSpeakingCharacterCommand.h"

#include "model/panes/SVScenePane.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/script/scenes/SVScene.h"

SVInsertScenePaneNonSpeakingCharacterCommand::SVInsertScenePaneNonSpeakingCharacterCommand(SVScenePane& pane)
    : SVInsertNonSpeakingCharacterCommand(pane.GetSceneScript()), mPane(pane)
{
}

bool SVInsertScenePaneNonSpeakingCharacterCommand::IsAvailable()
{
    // Exactly one, because GetTargetScene can name only a single scene for the new character.
    return mPane.GetSelectedScenes().size() == 1;
}

bool SVInsertScenePaneNonSpeakingCharacterCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(IsAvailable());
    return true;
}

std::string SVInsertScenePaneNonSpeakingCharacterCommand::GetDefaultName(const SVScene& scene) const
{
    return SVCastListUtils(GetScript()).GetNewCharacterName(scene);
}

SVScene SVInsertScenePaneNonSpeakingCharacterCommand::GetTargetScene() const
{
    return mPane.GetSelectedScene();
}
