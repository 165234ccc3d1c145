/*
 * Keeps and restores the values behind the scene property steps. The base calls Keep once for each
 * recorded scene, with positions rising from 0, and passes the same positions to Restore when
 * undoing. Title and summary steps act on position 0 alone, while colours, and cast lists under
 * kRemoveNonSpeakingActionID, sit in a vector indexed by position.
 */
#include "model/scriptundo/SVScenePropertyUndoObjects.h"

#include "model/script/scenes/SVScene.h"

void SVSceneTitleUndoObject::Keep(const SVScene& scene, std::size_t position)
{
    if (position == 0)
        mTitle = scene.GetTitle();
}

void SVSceneTitleUndoObject::Restore(const SVScene& scene, std::size_t position)
{
    if (position == 0)
        scene.SetTitle(mTitle);
}

std::unique_ptr<SVScenePropertyUndoObject> SVSceneTitleUndoObject::MakeInverse() const
{
    return std::make_unique<SVSceneTitleUndoObject>(GetScript());
}

void SVSceneSummaryTextUndoObject::Keep(const SVScene& scene, std::size_t position)
{
    if (position == 0)
        mSummary = scene.GetSummary();
}

void SVSceneSummaryTextUndoObject::Restore(const SVScene& scene, std::size_t position)
{
    if (position == 0)
        scene.SetSummary(mSummary);
}

std::unique_ptr<SVScenePropertyUndoObject> SVSceneSummaryTextUndoObject::MakeInverse() const
{
    return std::make_unique<SVSceneSummaryTextUndoObject>(GetScript());
}

void SVSceneColorUndoObject::Keep(const SVScene& scene, std::size_t position)
{
    // Recording position 2 makes the size 3, so each slot matches the base's index at that
    // position. Positions must rise, since a lower one would cut off later colours.
    mColors.resize(position + 1);
    mColors[position] = scene.GetColor().GetColor();
}

void SVSceneColorUndoObject::Restore(const SVScene& scene, std::size_t position)
{
    // Keep stored the bare colour, so it goes back without a name.
    if (position < mColors.size())
        scene.SetColor(SVNamedColor(mColors[position], std::string()));
}

std::unique_ptr<SVScenePropertyUndoObject> SVSceneColorUndoObject::MakeInverse() const
{
    return std::make_unique<SVSceneColorUndoObject>(GetScript());
}

SVSceneCastListUndoObject::SVSceneCastListUndoObject(int actionID, SVScript& script)
    : SVScenePropertyUndoObject(actionID, script, actionID == kRemoveNonSpeakingActionID ? 567 : 545)
{
}

void SVSceneCastListUndoObject::Keep(const SVScene& scene, std::size_t position)
{
    // For action 1021 later scenes are ignored and the vector stays at one entry.
    if (position > 0 && !KeepsEveryScene())
        return;
    mCastLists.resize(position + 1);
    mCastLists[position] = scene.GetCastList();
}

void SVSceneCastListUndoObject::Restore(const SVScene& scene, std::size_t position)
{
    if (position < mCastLists.size() && (position == 0 || KeepsEveryScene()))
        scene.SetCastList(mCastLists[position]);
}

std::unique_ptr<SVScenePropertyUndoObject> SVSceneCastListUndoObject::MakeInverse() const
{
    // The action ID is passed on because it decides whether the inverse keeps one list or one per
    // scene.
    return std::make_unique<SVSceneCastListUndoObject>(GetActionID(), GetScript());
}

std::vector<std::string> SVSceneCastListUndoObject::GetNotices() const
{
    if (KeepsEveryScene())
        return {"Cast List Changed"};
    return {"Script Changed", "scene properties changed"};
}
