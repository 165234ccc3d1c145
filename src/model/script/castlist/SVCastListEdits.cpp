// The checks and undoable edits of the cast-list rules: a name checked before it is added, and
// non-speaking names added, removed and renamed in scenes.

#include "model/script/castlist/SVCastListUtils.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoObject.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVCase.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char kScenePropertiesChanged[] = "scene properties changed";
constexpr char kCastListChanged[] = "Cast List Changed";
constexpr char kBlankNameMessage[] = "Non-speaking characters cannot have blank names";
constexpr char kAlreadyInSceneSuffix[] = " is already in the scene";

// The action of a cast-list step: the script text's step keeps the paragraph runs (where the
// scenes keep their cast lists) as they were when it was made and puts them back when it is
// undone, but a step that changed no text would be dropped as empty. The action keeps it, and
// its inverse, on the stacks.
void KeepCastListStep(SVUndoObject&, SVUndoObject& inverse)
{
    inverse.SetAction(&KeepCastListStep);
}

// Opens the step of the code on the script for the scenes (when asked to), each scene's heading
// offset handed to it before anything changes.
class CastListStep {
public:
    CastListStep(SVScript& script, int code, const std::vector<SVScene>& scenes, bool record)
    {
        if (!record)
            return;
        mScope.emplace(&script, code);
        if (!mScope->IsOpen())
            return;
        script.SetUndoAction(&KeepCastListStep);
        for (const SVScene& scene : scenes)
            script.NotifyUndoDelegate(code, scene.GetOffset());
    }

private:
    std::optional<SVUndoRecordingScope> mScope;
};

void ShowRefusal(const std::string& message, const std::function<void()>& onRefused)
{
    ShowAlertAsync(message, std::string(), 0, nullptr, nullptr, std::string(), std::string(),
                   [onRefused](int) {
                       if (onRefused)
                           onRefused();
                   });
}

} // namespace

void SVCastListUtils::PostSceneChanged(const SVScene& scene) const
{
    SVNotificationCenter::GetInstance().PostNotificationWithInfo(kScenePropertiesChanged,
                                                                 std::to_string(scene.GetOffset()), mScript);
}

bool SVCastListUtils::ValidateCharacterInScene(const std::string& name, const SVScene& scene,
                                               const std::function<void()>& onRefused) const
{
    if (name.empty()) {
        ShowRefusal(kBlankNameMessage, onRefused);
        return false;
    }
    if (IsCharacterInScene(name, scene)) {
        std::string upper = name;
        sv::ToUpper(upper);
        ShowRefusal(upper + kAlreadyInSceneSuffix, onRefused);
        return false;
    }
    return true;
}

void SVCastListUtils::AddNonSpeakingCharacter(const std::string& name, const SVScene& scene) const
{
    const CastListStep step(*mScript, kSceneCastListsActionID, {scene}, true);
    scene.AddCastMember(name, SVAttributedString(), false);
    PostSceneChanged(scene);
}

bool SVCastListUtils::RemoveNonSpeakingCharacterFromScene(const std::string& name, const SVScene& scene,
                                                          bool recordUndo) const
{
    if (!scene.GetNonSpeakingCastList().Contains(name))
        return false;
    const CastListStep step(*mScript, kSceneCastListsActionID, {scene}, recordUndo);
    scene.RemoveCastMember(name);
    PostSceneChanged(scene);
    return true;
}

bool SVCastListUtils::RemoveNonSpeakingCharacterFromScript(const std::string& name) const
{
    if (!mScript || !mScript->GetText())
        return false;
    std::vector<SVScene> scenes;
    for (const SVScene& scene : mScript->GetScenesFromRange(sv::textinterface::range::DOCUMENT)) {
        if (scene.GetNonSpeakingCastList().Contains(name))
            scenes.push_back(scene);
    }
    if (scenes.empty())
        return false;
    const CastListStep step(*mScript, kRemoveNonSpeakingActionID, scenes, true);
    for (const SVScene& scene : scenes)
        RemoveNonSpeakingCharacterFromScene(name, scene, false);
    SVNotificationCenter::GetInstance().PostNotification(kCastListChanged, mScript);
    return true;
}

bool SVCastListUtils::RenameCharacterInScene(const std::string& oldName, const std::string& newName,
                                             const SVScene& scene, bool recordUndo) const
{
    std::string oldUpper = oldName;
    std::string newUpper = newName;
    sv::ToUpper(oldUpper);
    sv::ToUpper(newUpper);
    if (IsCharacterInScene(newUpper, scene))
        return false;
    if (!scene.GetCastList().Contains(oldUpper))
        return false;
    const CastListStep step(*mScript, kSceneCastListsActionID, {scene}, recordUndo);
    scene.RenameCastMember(oldUpper, newUpper);
    PostSceneChanged(scene);
    return true;
}
