// A scene's cached cast list built again by the cast-list rules, and every scene's at once.

#include "model/script/castlist/SVCastListUtils.h"

#include "model/runs/SVSPParagraphRun.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <iterator>

void SVScene::RebuildCastList() const
{
    SVScript* script = GetScript();
    if (!script)
        return;
    const SVCastListUtils rules(script);
    SVCastList castList = rules.BuildSceneCastList(*this);
    rules.SortBySortOption(castList);
    SVSPParagraphRun* run = castList.IsEmpty() ? GetProperties() : GetPropertiesForEdit();
    if (!run)
        return;
    run->SetCastList(castList);
    run->SetCastListBuilt(true);
}

void SVScript::RefreshAllCastLists()
{
    // The records are copied first: a rebuild posts nothing that changes the list, but the loop
    // must not depend on that.
    const SceneVector scenes = mScenes;
    for (const SVScene& scene : scenes)
        scene.RebuildCastList();
}

void SVScript::MergeCastListsOnDelete(int position, int length, int change)
{
    if (!mText || mLoading)
        return;
    // An edit that does not go on deleting at the same place ends the deletion being followed.
    if (length >= 0 || position != mDeletionMerge.start)
        FinishDeletionMerge();
    if (length >= 0 || change <= 0)
        return;
    if (mDeletionMerge.start < 0) {
        // A list made before other edits would name the wrong scenes.
        if (mSceneListStale)
            return;
        mDeletionMerge.start = position;
        mDeletionMerge.length = 0;
    }
    // The last heading this piece takes, in the offsets of the text before the deletion; its run
    // still stands where the pieces before this one left it.
    const int from = mDeletionMerge.start + mDeletionMerge.length;
    const int to = from + change;
    const auto after = std::lower_bound(mScenes.begin(), mScenes.end(), to,
                                        [](const SVScene& scene, int offset) { return scene.GetOffset() < offset; });
    if (after != mScenes.begin() && std::prev(after)->GetOffset() >= from) {
        const auto taken = std::prev(after);
        const SVScene now(mText.get(), taken->GetOffset() - mDeletionMerge.length);
        const SVSPParagraphRun* run = now.GetProperties();
        mDeletionMerge.scene = static_cast<int>(taken - mScenes.begin());
        mDeletionMerge.castList = run ? run->GetCastList() : SVCastList();
    }
    mDeletionMerge.length += change;
}

void SVScript::FinishDeletionMerge()
{
    const DeletionMerge deletion = std::move(mDeletionMerge);
    mDeletionMerge = DeletionMerge();
    if (deletion.start < 0 || deletion.scene <= 0 || deletion.castList.IsEmpty() || !mText ||
        deletion.scene >= GetSceneCount())
        return;
    // The scene where the deletion starts; the scene whose heading went keeps a part only when
    // the deletion ends before the next scene (or the end of the text).
    const int end = deletion.start + deletion.length;
    const int next = deletion.scene + 1 < GetSceneCount()
                         ? mScenes[static_cast<std::size_t>(deletion.scene) + 1].GetOffset()
                         : mText->GetTextSize() + deletion.length;
    int into = deletion.scene - 1;
    while (into >= 0 && mScenes[static_cast<std::size_t>(into)].GetOffset() >= deletion.start)
        --into;
    if (into < 0 || end >= next)
        return;
    const SVScene target(mText.get(), mScenes[static_cast<std::size_t>(into)].GetOffset());
    SVSPParagraphRun* targetRun = target.GetPropertiesForEdit();
    if (!targetRun)
        return;
    SVSPParagraphRun source;
    source.SetCastList(deletion.castList);
    MergeSceneCastLists(*targetRun, source);
}
