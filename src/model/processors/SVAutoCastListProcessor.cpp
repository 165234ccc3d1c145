/*
 * Keeps the cast-list paragraphs of a script in step with their scenes. Notices and changes become
 * dirty ranges, which are widened to whole scenes and queued only if a cast-list paragraph lies
 * inside. Step lets the base work on the queue when the text and scene list are ready, and
 * ProcessRange walks the cast-list paragraphs, builds each one's text from its scene and replaces
 * it where it differs. A rewrite moves the text after it, so the selection, the end of the work
 * and the scene list are brought up to date during the walk.
 */
#include "model/processors/SVAutoCastListProcessor.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCastList.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/scenes/SVSPParagraph.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <optional>

namespace {

using Range = SVGenericRange<int>;
namespace range = sv::textinterface::range;

constexpr char kScenePropertiesChanged[] = "scene properties changed";
constexpr char kElementChanged[] = "Element Changed";
constexpr char kSortOrderChanged[] = "castlist sort order changed";

// Only the start is tested, against both the text's marker and the scenes' marker; callers bring
// the end into order themselves.
bool CastListResolved(const Range& r) { return r.start != kUnresolvedRangeStart && r.start != SVScene::kUnresolved; }

// An empty result means that the element or its paragraph spec is missing, which callers can tell
// apart from any real style id.
std::optional<SVStyleSheetID> CastListStyle(const SVElement* element)
{
    if (!element || !element->GetParagraphSpec())
        return std::nullopt;
    return element->GetParagraphSpec()->GetStyleSheetID();
}

} // namespace

SVAutoCastListProcessor::SVAutoCastListProcessor(SVScript& script)
    : SVTextProcessor(script.GetText(), true), mScript(script), mScriptText(script.GetText())
{
    SetVisibleOnly(false);
    StartTimer(kRate);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // Naming the script as sender keeps out the same notices from other open scripts.
    SVSubject* sender = static_cast<SVSubject*>(&script);
    for (const char* name : {kScenePropertiesChanged, kElementChanged, kSortOrderChanged})
        centre.AddObserver(this, name, sender);
}

SVAutoCastListProcessor::~SVAutoCastListProcessor()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

bool SVAutoCastListProcessor::IsUndoingOrRedoing() const
{
    const SVUndoMgr* undo = mScriptText ? mScriptText->GetUndoMgr() : nullptr;
    return undo && undo->GetState() != SVUndoMgr::kIdle;
}

void SVAutoCastListProcessor::Notify(const SVNotification& notification)
{
    if (!mScriptText || mScript.GetSceneCount() == 0)
        return;
    const std::string name = notification.GetName();
    if (name == kScenePropertiesChanged || name == kElementChanged) {
        const SVScript::SceneVector scenes = mScript.GetScenesFromRange(range::SELECTION);
        if (!scenes.empty())
            AddDirtyRange(scenes.front().GetRange(), false);
    } else if (name == kSortOrderChanged) {
        // Every cast list is built with the sort option, so a new order can change all of them.
        AddDirtyRange(mScriptText->GetRange(range::DOCUMENT), false);
    }
}

void SVAutoCastListProcessor::AddDirtyRange(const SVGenericRange<int>& dirty, bool priority)
{
    // Ranges reported while processing runs are dropped. Otherwise the processor's own rewrites
    // would queue themselves again.
    if (IsProcessing() || !mScriptText || !mScript.IsScriptLoaded() || mScript.GetSceneCount() == 0)
        return;
    // What an undo or redo puts back is the text as it was: rewriting it would clear the redo
    // steps the writer just made.
    if (IsUndoingOrRedoing())
        return;
    if (!CastListResolved(dirty))
        return;
    const SVScript::SceneVector scenes = mScript.GetScenesFromRange(SVRangeSpec(dirty.start, std::max(dirty.start, dirty.end)));
    if (scenes.empty())
        return;
    const Range first = scenes.front().GetRange();
    const Range last = scenes.back().GetRange();
    if (!CastListResolved(first) || !CastListResolved(last))
        return;
    // A change anywhere in a scene can alter its cast list, which may stand before the change.
    // With scenes at 0 to 200 and 200 to 500, a change at 250 to 260 is queued as 200 to 500.
    const Range widened{first.start, std::max(first.start, last.end), false};
    if (FindCastListParagraph(widened) >= 0)
        SVTextProcessor::AddDirtyRange(widened, priority);
}

bool SVAutoCastListProcessor::HasPendingWork() const
{
    // The base's answer first: it only looks at the queued ranges.
    if (!SVTextProcessor::HasPendingWork() || !mScriptText || mScript.GetSceneCount() == 0)
        return false;
    // Queued ranges do not count as work while the text holds no cast-list paragraph.
    return FindCastListParagraph(mScriptText->GetRange(range::DOCUMENT)) >= 0;
}

void SVAutoCastListProcessor::Step(int budget)
{
    // Returning before the base is called leaves the queue untouched, so the work waits for a
    // later step.
    if (!mScriptText || !mScriptText->IsActive() || mScript.IsSceneListStale())
        return;
    SVTextProcessor::Step(budget);
}

// Returns the offset of the cast-list paragraph found in the range. The answer is -1 when the
// style is missing or the range is unresolved, so callers test for 0 or more.
int SVAutoCastListProcessor::FindCastListParagraph(const SVGenericRange<int>& within) const
{
    const std::optional<SVStyleSheetID> style = CastListStyle(mScript.GetElementList().FindElement(std::string(kCastListElement)));
    if (!style || !mScriptText || !CastListResolved(within))
        return -1;
    return mScriptText->FindParagraphWithStyleIn(*style, {within.start, std::max(within.start, within.end), false});
}

int SVAutoCastListProcessor::GetSceneHeadingBefore(int offset) const
{
    const SVElement* heading = mScript.GetElementList().FindElement(SVElement::kSceneHeading);
    const std::optional<SVStyleSheetID> style = CastListStyle(heading);
    // An offset inside a heading counts as belonging to that heading, and the result is the
    // paragraph's last offset: 59 for a heading at 40 to 60. From any other paragraph the search
    // goes backwards.
    if (style && SVSPParagraph(mScript, offset).GetElement() == heading)
        return SVParagraphRangeSpec::ParagraphAt(mScriptText, offset, 0).end - 1;
    return mScriptText->FindPreviousParagraphWithStyle(style ? *style : SVStyleSheetID(), offset);
}

std::string SVAutoCastListProcessor::BuildCastListText(int offset) const
{
    const SVScene scene = mScript.GetScene(mScript.GetSceneIndexAt(offset));
    SVCastList names = SVCastListUtils(&mScript).BuildSceneCastList(scene);
    // A scene without cast gives an empty text, not "()". Otherwise the sorted names are joined,
    // as in "(KING, QUEEN)".
    if (names.IsEmpty())
        return {};
    const int option = mScript.GetCastListSortOption();
    if (option == SVCastList::kCustomOrder)
        names.SortByOrder(mScript.GetCustomCastOrder());
    else
        names.Sort(option);
    std::string text = "(";
    bool first = true;
    for (const SVCastMember& member : names) {
        if (!first)
            text += ", ";
        first = false;
        text += member.GetName();
    }
    return text + ")";
}

// Returns by how many UTF-16 units the paragraph grew, negative if it shrank. Zero can mean that
// nothing was written or that the new text has the same length.
int SVAutoCastListProcessor::UpdateCastListParagraph(int offset, const std::string& text)
{
    Range bare = SVParagraphRangeSpec::ParagraphAt(mScriptText, offset, 1);
    bare.end = std::max(bare.start, bare.end);
    const std::string old = mScriptText->GetText(SVRangeSpec(bare.start, bare.end), 0, 0, 0, 0);
    // Letter case is ignored, so a list that differs only in capitals stays as it is and makes no
    // undo step.
    if (sv::EqualsIgnoreCase(old, text))
        return 0;
    // Each rewrite is a step of its own, never merged into the writer's last one.
    const SVUndoRecordingScope step(mScriptText, kRewriteActionID, false);
    // Read before the text is replaced, because the shift below is worked out from the old
    // offsets.
    Range selection = mScriptText->GetRange(range::SELECTION);
    mScriptText->SetText(text, SVRangeSpec(bare.start, bare.end), false, false);
    // Offsets count UTF-16 units, so the UTF-8 text is converted before its length is taken.
    // Replacing "(KING)" by "(KING, QUEEN)" goes from 6 to 13 and gives 7; a selection at 120 to
    // 125 behind it then moves to 127 to 132.
    const int grown = static_cast<int>(sv::ToUTF16(text).size()) - bare.GetLength();
    if (bare.end <= selection.start) {
        selection.start += grown;
        selection.end += grown;
    }
    mScriptText->SetSelection(SVRangeSpec(selection.start, selection.end), false);
    // Looked up again after the rewrite, so that the reported range has the paragraph's new end.
    // Its start has not moved.
    ExtendChangedRange(SVParagraphRangeSpec::ParagraphAt(mScriptText, bare.start, 0));
    return grown;
}

void SVAutoCastListProcessor::ProcessRange(const SVGenericRange<int>& work, std::vector<SVGenericRange<int>>*)
{
    // Nothing is rewritten before the script is loaded (the re-processing a read of the text
    // asks for comes before the read's own cast-list settings are applied).
    if (!mScriptText || !CastListResolved(work) || !mScript.IsScriptLoaded())
        return;
    mScript.BuildSceneList();
    const Range atStart = SVParagraphRangeSpec::ParagraphAt(mScriptText, work.start, 0);
    const int size = mScriptText->GetTextSize();
    // Kept on an existing character: in a text of 100, work from 40 to 100 gives 99. In an empty
    // text it falls back to the start of the work.
    const int last = std::clamp(work.end, work.start, std::max(work.start, size - 1));
    const Range atEnd = SVParagraphRangeSpec::ParagraphAt(mScriptText, last, 0);
    Range whole{std::min(atStart.start, atEnd.start), std::max(atStart.end, atEnd.end), false};
    if (!mScript.GetElementList().FindElement(std::string(kCastListElement)))
        return;
    // Begins at the scene's heading, so a cast list standing before the changed part of the scene
    // is found too. If no heading precedes the work, the negative answer becomes 0.
    int from = std::max(GetSceneHeadingBefore(work.start), 0);
    for (bool first = true;; first = false) {
        const int at = FindCastListParagraph({from, mScriptText->GetTextSize(), false});
        // The first paragraph found is handled wherever it lies; later ones only if they begin
        // before the end of the work.
        if (at < 0 || (!first && at >= whole.end))
            break;
        // The paragraphs after a rewritten one moved with it: the range still ends after the
        // same paragraph.
        const int grown = UpdateCastListParagraph(at, BuildCastListText(at));
        // With work at 200 to 500 and a list that grew by 7, the end becomes 507.
        whole.end = std::max(whole.start, whole.end + grown);
        // The scenes after it moved too: the next paragraph's scene is looked up afresh.
        if (grown != 0)
            mScript.BuildSceneList();
        // Taken after the rewrite, so the walk goes on behind the new text. The check below ends
        // it if the position would not advance.
        const int next = SVParagraphRangeSpec::ParagraphAt(mScriptText, at, 0).end;
        RemoveFromRegions(whole);
        if (next <= at)
            break;
        from = next;
    }
    // A rewrite of equal length does not rebuild the list inside the loop, so this last call
    // brings it in line with the final text.
    mScript.BuildSceneList();
}
