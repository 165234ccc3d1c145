/*
 * Undoes scene property edits by scene index. Scenes come in through Notify or SetUndoData, which
 * lead to RecordScene; it stores the index and has the subclass keep its value at the same
 * position. Perform walks those positions again and Restore finds its value by position alone, so
 * indexes and kept values must stay in step. Install registers the makers that create the steps.
 */
#include "model/scriptundo/SVScenePropertyUndoObject.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVStringLookup.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scriptundo/SVScenePropertyUndoObjects.h"
#include "model/scriptundo/SVSceneSummaryUndoObject.h"

SVScenePropertyUndoObject::SVScenePropertyUndoObject(int actionID, SVScript& script, int nameIndex)
    : SVScriptUndo(actionID, script), mNameIndex(nameIndex)
{
}

std::string SVScenePropertyUndoObject::GetName() const
{
    return GetStringResourceText(mNameIndex);
}

void SVScenePropertyUndoObject::RecordScene(const SVScene& scene)
{
    // A scene the current list doesn't hold is left out before Keep runs, so positions have no
    // gaps.
    const int index = GetScript().FindSceneIndex(scene);
    if (index < 0 || index >= GetScript().GetSceneCount())
        return;
    mIndexes.push_back(index);
    Keep(scene, mIndexes.size() - 1);
}

void SVScenePropertyUndoObject::Notify(int code, void* data)
{
    if (code != GetActionID() || !data)
        return;
    // The cast is unchecked: whoever notifies under this action ID must pass a vector of SVScene.
    for (const SVScene& scene : *static_cast<const std::vector<SVScene>*>(data))
        RecordScene(scene);
}

void SVScenePropertyUndoObject::SetUndoData(int kind, std::int64_t value)
{
    if (kind != GetActionID())
        return;
    SVScript& script = GetScript();
    // The value must be the exact offset: for a scene starting at 120, 120 records it and 130 does
    // not.
    const int index = script.GetSceneIndexAt(static_cast<int>(value));
    if (index >= 0 && index < script.GetSceneCount() && script.GetScene(index).GetOffset() == value)
        RecordScene(script.GetScene(index));
}

std::unique_ptr<SVUndoObject> SVScenePropertyUndoObject::Perform()
{
    SVScript& script = GetScript();
    // The indexes point into the scene list, so it is built before any is looked up.
    script.ForceBuildSceneList();
    std::unique_ptr<SVScenePropertyUndoObject> inverse = MakeInverse();
    for (std::size_t position = 0; position < mIndexes.size(); ++position) {
        const int index = mIndexes[position];
        // A scene that is gone since the edit keeps nothing and gets nothing back.
        if (index < 0 || index >= script.GetSceneCount())
            continue;
        const SVScene scene = script.GetScene(index);
        // Must come before Restore, or the inverse would keep the value just put back.
        inverse->RecordScene(scene);
        Restore(scene, position);
    }
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const std::string& notice : GetNotices())
        centre.PostNotification(notice, &script);
    return inverse;
}

void SVScenePropertyUndoObject::Install(SVScript& script)
{
    const auto install = [&script](int action, SVScript::UndoMaker maker) {
        // A maker already set for the action stays in place.
        if (!script.HasUndoMaker(action))
            script.SetUndoMaker(action, std::move(maker));
    };
    install(SVSceneTitleUndoObject::kActionID, [](SVScript& owner, int) -> std::unique_ptr<SVUndoObject> {
        return std::make_unique<SVSceneTitleUndoObject>(owner);
    });
    install(SVSceneColorUndoObject::kActionID, [](SVScript& owner, int) -> std::unique_ptr<SVUndoObject> {
        return std::make_unique<SVSceneColorUndoObject>(owner);
    });
    for (int action : {SVSceneCastListUndoObject::kActionID, SVSceneCastListUndoObject::kRemoveNonSpeakingActionID})
        install(action, [](SVScript& owner, int kind) -> std::unique_ptr<SVUndoObject> {
            return std::make_unique<SVSceneCastListUndoObject>(kind, owner);
        });
    install(SVSceneSummaryUndoObject::kActionID, [](SVScript& owner, int kind) -> std::unique_ptr<SVUndoObject> {
        // Without a text there is nothing to snapshot, so no step is made.
        SVSPText* text = owner.GetText();
        return text ? std::make_unique<SVSceneSummaryUndoObject>(kind, *text) : nullptr;
    });
}
