#include "model/script/SVScript.h"

#include "core/geometry/SVGenericRange.h"
#include "core/services/display/SVClipboard.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSceneCopyScrap.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <set>

void SVScript::InsertSceneHeadingAt(int offset)
{
    SVSPText& text = *mText;
    // The break goes at the end of the paragraph before the offset (when there is one), so that
    // the new empty paragraph at the offset is split from that one and the paragraph that was at
    // the offset keeps its own format, also when the insertion is undone.
    const bool afterPrevious = offset > 0 && text.GetText(SVRangeSpec(offset - 1, offset), 0, 0, 0, 0) == "\r";
    const int at = afterPrevious ? offset - 1 : offset;
    text.SetSelection(SVRangeSpec(at), false);
    text.SetSVText(u"\r", SVRangeSpec(at), false, false);
    const int heading = !afterPrevious && offset + 1 == text.GetTextSize() ? offset + 1 : offset;
    text.SetSelection(SVRangeSpec(heading), false);
    ApplyElement(mElementList.GetSceneHeadingElement(), SVRangeSpec(heading), false, true, false, false);
    mSceneListStale = true;
    BuildSceneListImp();
}

void SVScript::AppendScene()
{
    if (!mText)
        return;
    int at = mText->GetTextSize();
    if (!mScenes.empty()) {
        const SVGenericRange<int> last = mScenes.back().GetRange();
        if (last.start != kUnresolvedRangeStart)
            at = last.end;
    }
    InsertSceneHeadingAt(at);
}

void SVScript::InsertScene(int index)
{
    if (!mText || index < 0)
        return;
    // An index past the last scene (the scene pane's "after the last one") appends.
    if (index >= GetSceneCount()) {
        AppendScene();
        return;
    }
    const SVScene scene = GetScene(index);
    const SVGenericRange<int> range = scene.GetRange();
    if (range.start == kUnresolvedRangeStart)
        return;
    if (range.end <= range.start) {
        // The properties of an empty scene stay with it once the new heading goes in front.
        if (SVSPParagraphRun* properties = scene.GetPropertiesForEdit())
            properties->ShiftRange(1, false);
    }
    InsertSceneHeadingAt(range.start);
}

void SVScript::DeleteScene(int index)
{
    if (!mText)
        return;
    SVSPText& text = *mText;
    const SVTextUpdateGuard batch(&text, 0);
    const SVGenericRange<int> range = GetSceneRange(index);
    if (range.start == kUnresolvedRangeStart)
        return;
    if (mDeletionMgr)
        mDeletionMgr->RemoveDeletionsInRange(-1, range);
    text.DeleteOrphanScriptNotes(SVRangeSpec(range.start, range.end));
    if (index == GetSceneCount() - 1)
        DeleteLastScene(index, range);
    else
        text.RemoveText(SVRangeSpec(range.start, range.end));
    mSceneListStale = true;
    BuildSceneListImp();
}

void SVScript::DeleteLastScene(int index, const SVGenericRange<int>& range)
{
    SVSPText& text = *mText;
    SVSPParagraphRun previous;
    int start = range.start;
    if (index > 0) {
        if (const SVSPParagraphRun* properties = GetScene(index - 1).GetProperties())
            previous = *properties;
        // The paragraph mark that ends the previous scene goes too: no empty paragraph stays.
        start = std::max(0, range.start - 1);
    }
    text.RemoveText(SVRangeSpec(start, range.end));
    if (index > 0)
        GetScene(index - 1).SetProperties(previous);
}

void SVScript::DeleteScenes(const SceneVector& scenes)
{
    std::set<int> indexes;
    for (const SVScene& scene : scenes) {
        const int index = FindSceneIndex(scene);
        if (index < GetSceneCount())
            indexes.insert(index);
    }
    for (auto index = indexes.rbegin(); index != indexes.rend(); ++index)
        DeleteScene(*index);
}

void SVScript::ClearScenes(const SceneVector& scenes)
{
    const SVUndoRecordingScope step(this, kClearScenesActionID);
    DeleteScenes(scenes);
}

std::vector<int> SVScript::GetSceneOffsetsInRange(const SVGenericRange<int>& range) const
{
    std::vector<int> offsets;
    if (!mText || range.start == kUnresolvedRangeStart)
        return offsets;
    for (const SVScene& scene : GetScenesFromRange(SVRangeSpec(range.start, range.end)))
        offsets.push_back(scene.GetOffset());
    return offsets;
}

std::vector<int> SVScript::SceneIndexesOf(const SceneVector& scenes) const
{
    std::set<int> indexes;
    for (const SVScene& scene : scenes) {
        const int index = FindSceneIndex(scene);
        if (index < GetSceneCount())
            indexes.insert(index);
    }
    return std::vector<int>(indexes.begin(), indexes.end());
}

void SVScript::CopyScenes(const SceneVector& scenes)
{
    const std::vector<int> indexes = SceneIndexesOf(scenes);
    if (indexes.empty())
        return;
    const SVSceneCopyScrap scrap(*this, indexes);
    // A copy replaces what the clipboard held.
    SVClipboard::Clear();
    scrap.PutOnClipboard(0);
}

void SVScript::CutScenes(const SceneVector& scenes)
{
    const SVUndoRecordingScope step(this, kCutScenesActionID);
    CopyScenes(scenes);
    DeleteScenes(scenes);
}

void SVScript::PasteScenes(SVSceneCopyScrap& scrap, int index)
{
    scrap.PasteInto(*this, index);
}

void SVScript::PasteScenesAfter(int index)
{
    SVSceneCopyScrap scrap;
    // A damaged scene scrap throws before anything changes.
    scrap.GetFromClipboard(0);
    if (scrap.GetSceneCount() == 0)
        return;
    {
        const SVUndoRecordingScope step(this, kPasteScenesActionID);
        PasteScenes(scrap, index + 1);
    }
    ForceBuildSceneList();
}
