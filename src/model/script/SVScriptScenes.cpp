#include "model/script/SVScript.h"

#include "core/kernel/SVVisitorStatus.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/textutils/SVTimedLockGuard.h"
#include "model/script/scenes/SVSPRangeSpec.h"
#include "model/script/scenes/SVSceneWalk.h"
#include "model/scripttext/SVElementVisitors.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

constexpr char kScenesDidRebuild[] = "did rebuild scene list";
constexpr char kScenesScriptChanged[] = "Script Changed";
// The rebuild waits for the text's lock in tries of this many milliseconds, without limit.
constexpr int kSceneListLockTryMs = 100;

bool SceneRangeHolds(const SVGenericRange<int>& range, int position)
{
    return range.start != kUnresolvedRangeStart && range.start <= position && position < range.end;
}

} // namespace

SVScene SVScript::GetScene(int index) const
{
    if (index < 0 || index >= GetSceneCount())
        return {};
    return mScenes[static_cast<std::size_t>(index)];
}

SVGenericRange<int> SVScript::GetSceneRange(int index) const
{
    if (index < 0 || index >= GetSceneCount())
        return {kUnresolvedRangeStart, 0, false};
    return mScenes[static_cast<std::size_t>(index)].GetRange();
}

int SVScript::GetSceneStart(int index) const
{
    if (index >= GetSceneCount())
        return -1;
    if (index < 0)
        return kUnresolvedRangeStart;
    return mScenes[static_cast<std::size_t>(index)].GetRange().start;
}

int SVScript::GetSceneIndexAt(int position) const
{
    const int count = GetSceneCount();
    const int size = mText ? mText->GetTextSize() : 0;
    if (position == size && count > 0)
        return count - 1;
    if (position == 0 && size == 0)
        return count - 1;
    // Binary search over the ranges; a miss falls back to a linear scan.
    int low = 0;
    int high = count;
    while (high > low) {
        const int middle = low + (high - low) / 2;
        const SVGenericRange<int> range = mScenes[static_cast<std::size_t>(middle)].GetRange();
        if (SceneRangeHolds(range, position))
            return middle;
        if (high - low < 2)
            break;
        if (position < range.end)
            high = middle;
        else
            low = middle;
    }
    for (int index = 0; index < count; ++index) {
        if (SceneRangeHolds(mScenes[static_cast<std::size_t>(index)].GetRange(), position))
            return index;
    }
    return count;
}

int SVScript::GetCurrentSceneIndex() const
{
    return mText ? GetSceneIndexAt(mText->GetRange(sv::textinterface::range::SELECTION).start) : GetSceneCount();
}

int SVScript::FindSceneIndex(const SVScene& scene) const
{
    const auto found = std::find(mScenes.begin(), mScenes.end(), scene);
    return static_cast<int>(found - mScenes.begin());
}

SVScript::SceneVector::const_iterator SVScript::FindSceneAt(int position) const
{
    return std::find_if(mScenes.begin(), mScenes.end(),
                        [position](const SVScene& scene) { return SceneRangeHolds(scene.GetRange(), position); });
}

SVGenericRange<int> SVScript::GetRangeBeforeFirstScene() const
{
    if (mScenes.empty())
        return mText ? mText->GetRange(sv::textinterface::range::DOCUMENT) : SVGenericRange<int>{0, 0, false};
    // A first scene at 0 leaves nothing before it: {0, 0}, never the inverted {0, -1}.
    return {0, std::max(mScenes.front().GetOffset() - 1, 0), false};
}

void SVScript::ResolveSceneRanges() const
{
    if (!mText || mSceneListStale || mScenes.empty())
        return;
    const std::scoped_lock lock(mText->GetMutex());
    const int size = mText->GetTextSize();
    std::vector<int> offsets;
    offsets.reserve(mScenes.size());
    for (const SVScene& scene : mScenes) {
        if (scene.GetOffset() <= size)
            offsets.push_back(scene.GetOffset());
    }
    const std::vector<SVGenericRange<int>> ranges = SVSceneRangeSpec::ResolveInTextOrder(*mText, offsets);
    std::size_t next = 0;
    for (const SVScene& scene : mScenes) {
        if (scene.GetOffset() <= size)
            scene.KeepRange(ranges[next++]);
    }
}

SVScript::SceneVector SVScript::GetScenesFromRange(const SVRangeSpec& spec) const
{
    SceneVector scenes;
    if (!mText)
        return scenes;
    SVSPText& text = *mText;
    // No room reserved by the page count: counting pages lays out the whole text, and scene
    // look-ups run inside edits (the cast-list processor asks on every element change).
    // From the start of the scene that holds the range's start.
    const SVRangeSpecStartOrEnd start(0, spec);
    const int sceneStart = text.GetRange(SVSceneRangeSpec(SVPositionSpec(start), false)).start;
    SVGenericRange<int> range = text.GetRange(spec);
    if (sceneStart != kUnresolvedRangeStart)
        range.start = sceneStart;
    // Forward over the engine's paragraph-format entries (one per paragraph, or per run of
    // neighbours of one format, which share an element): only the entries of scene headings need
    // their paragraphs' bounds.
    SVSPText* owner = mText.get();
    const int first = std::min(range.start, range.end);
    const int last = std::max(range.start, range.end);
    // The empty last paragraph of the text starts where a range to the end ends: a range that
    // reaches the end meets it too, so that a new scene heading there is a scene.
    const auto meets = [first, last](const SVGenericRange<int>& paragraph) {
        return first == last ? paragraph.start <= first && (first < paragraph.end || paragraph.flag)
                             : (paragraph.start < last || (paragraph.flag && paragraph.start == last)) &&
                                   (paragraph.end > first || paragraph.flag);
    };
    const std::scoped_lock lock(text.GetMutex());
    const int size = text.GetTextSize();
    sv::scenes::VisitFormatEntries(text, SV::kForward, {first, last, false},
                                   [&](const SVGenericRange<int>& entry, const SVElement* element) {
        if (!element || !SVScene::IsSceneStart(*element))
            return kVisitorContinue;
        for (int at = entry.start; at < std::max(entry.end, entry.start + 1);) {
            SVGenericRange<int> paragraph = text.GetParagraphRange(at);
            paragraph.flag = paragraph.end >= size;
            if (meets(paragraph))
                scenes.emplace_back(owner, paragraph.start);
            if (paragraph.end <= at || paragraph.end >= entry.end)
                break;
            at = paragraph.end;
        }
        return kVisitorContinue;
    });
    return scenes;
}

void SVScript::ForceBuildSceneList()
{
    mSceneListStale = true;
    BuildSceneListImp();
}

void SVScript::BuildSceneListImp()
{
    // A nested or concurrent rebuild does nothing; the flag is cleared on every way out.
    if (mRebuilding.exchange(true))
        return;
    struct RebuildingReset {
        std::atomic<bool>& flag;
        ~RebuildingReset() { flag.store(false); }
    } reset{mRebuilding};
    if (!mSceneListStale || !mText)
        return;
    const SVTimedLockGuard lock(mText->GetMutex(), kSceneListLockTryMs, -1);
    // A deletion since the last rebuild is read against the scenes as they were.
    FinishDeletionMerge();
    SceneVector scenes = GetScenesFromRange(sv::textinterface::range::DOCUMENT);
    mScenes.swap(scenes);
    mSceneListStale = false;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification(kScenesDidRebuild, this);
    centre.PostNotification(kScenesScriptChanged, this);
}
