/*
 * Keeps scene summaries in the script as paragraphs of the Summary element that directly follow a
 * scene's heading, and finds, reads, inserts, replaces and hides them there. The same summaries
 * have two other homes: the paragraph run of the heading, and an embedded object inside the
 * heading paragraph. Extraction moves embedded objects into the runs and queues the conversion as
 * a post-load action; the conversion then turns the runs' summaries into paragraphs. Embedding
 * goes the other way, from runs to objects. Functions that return a range give a start of
 * kUnresolvedRangeStart when there is nothing to report. The bulk passes switch undo recording off
 * and put the selection back themselves.
 */
#include "model/script/SVScriptSummaries.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoMgrDelegate.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptUtils.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/summaries/SVSceneSummaryEmbedRef.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>

namespace {

// One value decides both which element is applied to a summary and which paragraphs are collected
// as one, so a paragraph given another type ends the summary.
constexpr SVElement::ClassType kSummaryType = static_cast<SVElement::ClassType>(9);
constexpr int kReplaceSummaryAction = 17;
constexpr int kDeleteSummaryAction = 11;
constexpr std::int32_t kHiddenTextStyle = 0x400;
constexpr char kLegacySummaryAction[] = "99legacySummaryProcessor";

SVGenericRange<int> Unresolved()
{
    return {kUnresolvedRangeStart, 0, false};
}

bool IsUnresolved(const SVGenericRange<int>& range)
{
    return range.start == kUnresolvedRangeStart;
}

// While it is the undo manager's current delegate, nothing is recorded.
class DisabledUndoMgrDelegate : public SVUndoMgrDelegate {
public:
    bool CanRecord(SVUndoMgr&, SVUndoable*) override { return false; }
};

// One static instance serves all scopes, so the pointer handed to an undo manager stays valid for
// as long as a scope is open.
DisabledUndoMgrDelegate& DisabledUndo()
{
    static DisabledUndoMgrDelegate delegate;
    return delegate;
}

// Pushes the disabled delegate on the manager for the scope (nothing without a manager).
class NoUndoScope {
public:
    explicit NoUndoScope(SVUndoMgr* manager) : mManager(manager)
    {
        if (mManager)
            mManager->PushDelegate(&DisabledUndo());
    }
    ~NoUndoScope()
    {
        if (mManager)
            mManager->RemoveDelegate(&DisabledUndo());
    }
    // Not copyable: a copy's destructor would remove the delegate a second time.
    NoUndoScope(const NoUndoScope&) = delete;
    NoUndoScope& operator=(const NoUndoScope&) = delete;

private:
    SVUndoMgr* mManager;
};

// Revision mode off for the scope, the selection kept, both put back however the scope ends.
class QuietEditScope {
public:
    // The selection and the revision mode are read in the initialiser list, before the body turns
    // the mode off; read later, the destructor would restore "off".
    explicit QuietEditScope(SVSPText& text)
        : mText(text), mSelection(text.GetRange(SVSelectionRangeSpec())), mRevisionMode(text.GetRevisionMgr().GetRevisionMode())
    {
        text.GetRevisionMgr().SetRevisionMode(false);
    }
    ~QuietEditScope()
    {
        // A destructor that lets an exception out ends the program, so a failure to restore is
        // swallowed.
        try {
            mText.GetRevisionMgr().SetRevisionMode(mRevisionMode);
            const int size = mText.GetTextSize();
            // The offsets are only clamped, not moved along with the edits: a selection of 90 to
            // 95 in a text that shrank to 92 comes back as 90 to 92.
            mText.SetSelection(SVRangeSpec(std::min(mSelection.start, size), std::min(mSelection.end, size)), false);
        } catch (...) {
        }
    }
    QuietEditScope(const QuietEditScope&) = delete;
    QuietEditScope& operator=(const QuietEditScope&) = delete;

private:
    SVSPText& mText;
    SVGenericRange<int> mSelection;
    bool mRevisionMode;
};

// Changes of the hidden-text display are not allowed while the scope is open.
class DisplayChangesScope {
public:
    explicit DisplayChangesScope(SVSPText& text) : mDelegate(text.GetCommandDelegate())
    {
        if (mDelegate)
            mAllowed = mDelegate->SetDisplayChangesAllowed(false);
    }
    ~DisplayChangesScope()
    {
        if (mDelegate)
            mDelegate->SetDisplayChangesAllowed(mAllowed);
    }
    DisplayChangesScope(const DisplayChangesScope&) = delete;
    DisplayChangesScope& operator=(const DisplayChangesScope&) = delete;

private:
    SVSPTextCommandDelegate* mDelegate;
    bool mAllowed = true;
};

const SVElement* SummaryElement(const SVScript& script)
{
    return script.GetElementList().FindElement(kSummaryType);
}

// The Summary element of the script, added from the built-in set when the list has none.
const SVElement* EnsureSummaryElement(SVScript& script)
{
    // The script must have a text: it is used below without a check, which InsertSummary makes
    // first.
    if (const SVElement* summary = SummaryElement(script))
        return summary;
    SVElementList builtIn;
    SVScriptUtils::InitializeElementsListToDefaults(&builtIn);
    const SVElement* standard = builtIn.FindElement(kSummaryType);
    if (!standard)
        return nullptr;
    SVElementList copy = script.GetElementList();
    copy.Append(*standard);
    script.GetText()->ReplaceElementList(copy, true);
    // Looked up again because "standard" points into the local built-in list, which is gone after
    // the return.
    return SummaryElement(script);
}

// With atTextEnd the range stops at the end of the text and takes in no closing paragraph mark, so
// the element is applied once more at the point range.end.
void ApplySummaryElement(SVSPText& text, const SVElement* summary, const SVGenericRange<int>& range, bool atTextEnd)
{
    text.ApplyElement(summary, SVRangeSpec(range), false, true, false);
    if (atTextEnd)
        text.ApplyElement(summary, SVRangeSpec(range.end), false, true, false);
}

} // namespace

namespace SVScriptUtils {

// Walks the paragraphs from the position on and stops at the first that is not a summary, so a
// summary may span several paragraphs but has no gaps. Paragraphs 10 to 15 and 15 to 22 give 10 to
// 22; with kRemove and a mark at 21 the result is 10 to 21. If the first paragraph is of another
// type, the range stays unresolved.
SVGenericRange<int> GetSummaryRangeAtPosition(const SVScript& script, int position, IncludeReturn includeReturn)
{
    const SVSPText* text = script.GetText();
    if (!text)
        return Unresolved();
    SVGenericRange<int> collected = Unresolved();
    text->VisitElementParagraphs(0, {position, text->GetTextSize()},
                                 [&](const SVGenericRange<int>& range, SVElement::ClassType type, const SVElement&) {
                                     if (type != kSummaryType)
                                         return kVisitorStop;
                                     if (IsUnresolved(collected))
                                         collected = range;
                                     else
                                         collected.end += range.end - range.start;
                                     return kVisitorContinue;
                                 });
    // Only the last mark is dropped, those between the paragraphs stay. The test for an empty
    // range comes before the character look-up, which would otherwise read in front of the
    // summary.
    if (includeReturn == IncludeReturn::kRemove && !IsUnresolved(collected) && !collected.IsEmpty() &&
        text->GetCharacterAt(collected.end - 1) == u'\r')
        collected.end -= 1;
    return collected;
}

// A summary has no link to its scene but its place: it starts where the heading paragraph ends.
// That makes heading.end the position that GetSummaryRangeAtPosition starts from.
SVGenericRange<int> GetSceneSummaryRange(const SVScript& script, const SVScene& scene, IncludeReturn includeReturn)
{
    const SVSPText* text = script.GetText();
    if (!text)
        return Unresolved();
    const SVGenericRange<int> sceneRange = scene.GetRange();
    if (IsUnresolved(sceneRange))
        return Unresolved();
    const SVGenericRange<int> heading = SVParagraphRangeSpec::ParagraphAt(text, sceneRange.start, 0);
    if (IsUnresolved(heading) || heading.end > text->GetTextSize())
        return Unresolved();
    return GetSummaryRangeAtPosition(script, heading.end, includeReturn);
}

// An empty result can mean no summary, an unresolved scene or a text that stayed locked, so it
// does not prove that the scene has none. It carries the Summary element's font when the script
// has that element, else a default one.
SVAttributedString GetSceneSummary(const SVScript& script, const SVScene& scene)
{
    const SVSPText* text = script.GetText();
    const SVElement* summary = text ? SummaryElement(script) : nullptr;
    if (!summary)
        return SVAttributedString(SVFontDesc());
    const SVAttributedString empty{SVFontDesc(summary->GetFontSpec())};
    const SVGenericRange<int> range = GetSceneSummaryRange(script, scene, IncludeReturn::kRemove);
    if (IsUnresolved(range))
        return empty;
    // Tables and panes ask while the editor may hold the text: a few short tries, never a wait.
    std::unique_lock<std::recursive_timed_mutex> lock(text->GetMutex(), std::defer_lock);
    // At most five tries of 10 ms, about 50 ms in all. The mutex is recursive, so a thread that
    // already holds it gets through at the first try.
    for (int attempt = 0; attempt < 5 && !lock.owns_lock(); ++attempt)
        lock.try_lock_for(std::chrono::milliseconds(10));
    if (!lock.owns_lock())
        return empty;
    return text->GetAttributedString(SVRangeSpec(range), 0);
}

// Unresolved comes back for a missing text or paragraph and also when the paragraph already reads
// as asked, so a caller can't take it as a failure; InsertSummary replaces it with an empty range.
SVGenericRange<int> ReplaceParagraphText(SVScript& script, int position, const SVAttributedString& newText)
{
    SVSPText* text = script.GetText();
    if (!text)
        return Unresolved();
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(text, position, 1);
    if (IsUnresolved(paragraph))
        return Unresolved();
    // Compared before the recording scope opens, so that unchanged text leaves no undo step.
    if (text->GetAttributedString(SVRangeSpec(paragraph), 0) == newText)
        return Unresolved();
    SVUndoRecordingScope step(&script, kReplaceSummaryAction);
    SVTextUpdateGuard update(text, 0);
    text->ApplyAttributedString(newText, SVRangeSpec(paragraph), true);
    return {paragraph.start, paragraph.start + newText.GetLength(), paragraph.flag};
}

// Makes a paragraph with a new mark, fills it, then applies the element. The mark goes in before
// ReplaceParagraphText opens its own recording scope, so a caller that wants a single undo step
// opens one around the call, as ReplaceSummary does.
SVGenericRange<int> InsertSummary(SVScript& script, int position, const SVAttributedString& summaryText, bool atTextEnd)
{
    SVSPText* text = script.GetText();
    if (!text)
        return Unresolved();
    const SVElement* summary = EnsureSummaryElement(script);
    if (!summary)
        return Unresolved();
    SVTextUpdateGuard update(text, 0);
    text->InsertString("\r", SVRangeSpec(position, position));
    // At the end of the text the new mark closes the former last paragraph and the summary goes
    // behind it; elsewhere the mark closes the summary itself. For position 40 and five
    // characters, the range is 41 to 46 at the end of the text, and 40 to 45 elsewhere, which
    // grows to 46 below to take in the mark.
    const int paragraph = atTextEnd ? position + 1 : position;
    SVGenericRange<int> range = ReplaceParagraphText(script, paragraph, summaryText);
    if (IsUnresolved(range))
        range = {paragraph, paragraph, false};
    if (!atTextEnd)
        range.end += 1;
    const DisplayChangesScope display(*text);
    ApplySummaryElement(*text, summary, range, atTextEnd);
    HideIfHiddenTextNotShown(*text, range);
    return range;
}

// The position is where the summary starts or would start, that is, the end of the heading
// paragraph. Empty text deletes the summary, text without an existing summary inserts one, and
// otherwise the whole collected range, however many paragraphs, is replaced.
SVGenericRange<int> ReplaceSummary(SVScript& script, int position, const SVAttributedString& summaryText, bool atTextEnd)
{
    SVSPText* text = script.GetText();
    const SVElement* summary = text ? SummaryElement(script) : nullptr;
    if (!summary)
        return Unresolved();
    SVTextUpdateGuard update(text, 0);
    const SVGenericRange<int> existing = GetSummaryRangeAtPosition(script, position, IncludeReturn::kRemove);
    if (summaryText.IsEmpty()) {
        if (IsUnresolved(existing))
            return Unresolved();
        SVUndoRecordingScope step(&script, kDeleteSummaryAction);
        text->DeleteText(SVRangeSpec(existing), 0);
        // This is the range as it was before the deletion; those characters are no longer in the
        // text.
        return existing;
    }
    SVUndoRecordingScope step(&script, kReplaceSummaryAction);
    if (IsUnresolved(existing))
        return InsertSummary(script, position, summaryText, atTextEnd);
    text->ApplyAttributedString(summaryText, SVRangeSpec(existing), true);
    // The end is worked out from the new length, as the old one no longer holds: 40 to 52 replaced
    // by five characters gives 40 to 45.
    const SVGenericRange<int> range{existing.start, existing.start + summaryText.GetLength(), existing.flag};
    const DisplayChangesScope display(*text);
    ApplySummaryElement(*text, summary, range, atTextEnd);
    HideIfHiddenTextNotShown(*text, range);
    return range;
}

// Tells whether a paragraph's range is the last one, without a closing mark. With a text of size
// 42, the paragraph at 42 is 30 to 42 itself, so the answer is true. Had 30 to 42 ended in a mark,
// position 42 would belong to the next paragraph, which starts at 42, and the answer is false.
bool RangeEndsInOwnParagraph(const SVSPText& text, const SVGenericRange<int>& range)
{
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, range.end, 0);
    return !IsUnresolved(paragraph) && paragraph.start == range.start && paragraph.end == range.end;
}

// Only ever adds the hidden style: when hidden text is displayed, the range is left as it is.
// Callers apply the element first and hide afterwards.
void HideIfHiddenTextNotShown(SVSPText& text, const SVGenericRange<int>& range)
{
    if (text.ShouldDisplayHiddenText())
        return;
    static const SVFontDesc hidden = SVFontDesc::StylesOn(kHiddenTextStyle);
    text.SetFontDesc(hidden, SVRangeSpec(range), false);
}

// Works without a script too: the summaries still reach the runs, but undo is not switched off and
// no conversion is queued.
void ExtractSummariesAndBuildSceneMarkers(SVTextInterface& textInterface)
{
    auto* text = dynamic_cast<SVSPText*>(&textInterface);
    if (!text)
        return;
    auto* script = dynamic_cast<SVScript*>(text->GetScript());
    SVSPParagraphDataMgr* runs = text->GetScriptParagraphDataMgr();
    if (!runs)
        return;
    {
        const NoUndoScope noUndo(script ? script->GetUndoMgr() : nullptr);
        SVTextUpdateGuard update(text, 0);
        // Declared last, so it closes first: revision mode and selection are put back while undo
        // is still off and the update guard is still open.
        const QuietEditScope quiet(*text);
        int offset = 0;
        for (SVEmbeddedRef found = text->FindEmbeddedRef(offset, kEmbeddedSceneSummary);
             found.GetKind() == kEmbeddedSceneSummary; found = text->FindEmbeddedRef(offset, kEmbeddedSceneSummary)) {
            // Read right after the search, as the place where the object stands; offset itself is
            // set anew at the end of the pass.
            const int at = offset;
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(text, at, 0);
            // The summary is stored in the run before the object is deleted, since the object's
            // record is where it comes from.
            if (SVSPParagraphRun* run = GetOrCreateParagraphRun(*runs, SVPositionSpec(at)).first) {
                run->SetRange(paragraph);
                run->SetSummaryText(SVSceneSummaryEmbedRef(found.GetRecord()).GetSummary());
            }
            const int size = text->GetTextSize();
            // An object counts as two characters. One at 20 in a text of 100 leaves 98, and the
            // search goes on at 20, where the following text has moved to; if the size is still
            // 100, it goes on at 22.
            text->DeleteText(SVRangeSpec(at, std::min(at + 2, size)), 0);
            // An object the deletion could not take is passed over, so that no loop finds it again.
            offset = text->GetTextSize() == size ? at + 2 : at;
            if (offset >= text->GetTextSize())
                break;
        }
    }
    if (script) {
        script->AddPostLoadAction(kLegacySummaryAction, [](SVScript& loaded) { ConvertLegacySceneSummary(loaded); });
    }
}

// Puts each object at the end of its heading paragraph, so that extraction finds it there and
// hands the summary back to that paragraph's run.
void EmbedSceneSummaries(SVTextInterface& textInterface)
{
    auto* text = dynamic_cast<SVSPText*>(&textInterface);
    auto* script = text ? dynamic_cast<SVScript*>(text->GetScript()) : nullptr;
    SVSPParagraphDataMgr* runs = text ? text->GetScriptParagraphDataMgr() : nullptr;
    if (!script || !runs)
        return;
    const NoUndoScope noUndo(script->GetUndoMgr());
    SVTextUpdateGuard update(text, 0);
    const QuietEditScope quiet(*text);
    script->ForceBuildSceneList();
    // Last scene first, so that the offsets of the scenes still to do stay as they are.
    for (int index = script->GetSceneCount() - 1; index >= 0; --index) {
        const SVGenericRange<int> heading =
            SVParagraphRangeSpec::ParagraphAt(text, script->GetSceneStart(index), 1);
        // A heading range shorter than three characters gets no object, and its summary stays in
        // the run.
        if (IsUnresolved(heading) || heading.end - heading.start < 3)
            continue;
        const SVSPParagraphRun* run = runs->FindRun(SVPositionSpec(heading.start));
        if (!run || run->GetSummaryText().empty())
            continue;
        text->InsertEmbeddedRef(SVSceneSummaryEmbedRef(run->GetSummaryText()), SVPositionSpec(heading.end), false);
    }
}

// Gives false only when the text, its run manager or the undo manager is missing; true also covers
// a script with nothing to convert. A first pass looks for one summary, so that the alert is not
// shown for scripts without any.
bool ConvertLegacySceneSummary(SVScript& script)
{
    SVSPText* text = script.GetText();
    if (!text || !text->GetScriptParagraphDataMgr() || !script.GetUndoMgr())
        return false;
    SVSPParagraphDataMgr& runs = *text->GetScriptParagraphDataMgr();
    script.ForceBuildSceneList();
    bool any = false;
    for (int index = 0; index < script.GetSceneCount() && !any; ++index) {
        const SVSPParagraphRun* run = runs.FindRun(SVPositionSpec(script.GetSceneStart(index)));
        any = run && !run->GetSummary().IsEmpty();
    }
    if (!any)
        return true;
    ShowAlert("View Summaries in Script",
              "Scene Summaries will now show in the script as Outline paragraphs. To hide Summaries, go to View > "
              "Document > Hide Outline in Script. You can always show them again by going to View > Document > Show "
              "Outline in Script.",
              0, nullptr, nullptr, std::string(), std::string(), "dontaskagain.legacy.summary.warning");

    SVGenericRange<int> selection = text->GetRange(SVSelectionRangeSpec());
    const NoUndoScope noUndo(script.GetUndoMgr());
    struct Rebuild {
        SVScript& script;
        SVSPText& text;
        // A reference, so that the destructor selects the offsets as the loop below has moved
        // them, not as they were at the start.
        SVGenericRange<int>& selection;
        ~Rebuild()
        {
            try {
                script.ForceBuildSceneList();
                const int size = text.GetTextSize();
                text.SetSelection(SVRangeSpec(std::min(selection.start, size), std::min(selection.end, size)), false);
            } catch (...) {
            }
        }
    } rebuild{script, *text, selection};
    const std::shared_ptr<SVScriptNoteRunsMgr> notes = text->GetScriptNoteRunsMgr();
    // Last scene first: an insertion moves only what lies behind it, so the offsets of the scenes
    // still to do hold.
    for (int index = script.GetSceneCount() - 1; index >= 0; --index) {
        const SVScene scene = script.GetScene(index);
        SVSPParagraphRun* run = runs.FindRun(SVPositionSpec(scene.GetOffset()));
        if (!run || scene.IsOmitted() || run->GetSummary().IsEmpty())
            continue;
        const SVGenericRange<int> runRange = run->GetRange();
        const int at = runRange.end;
        // Asked before the insertion, which adds a paragraph behind the heading and would change
        // the answer.
        const bool atTextEnd = RangeEndsInOwnParagraph(*text, runRange);
        // A copy, because the run is not relied on after the insertion; it is looked up again
        // below before its summary is emptied.
        const SVAttributedString summary = run->GetSummary();
        // The notes' anchors as they were: whatever the insertion's own hooks do to them, each
        // ends up moved once by what was really inserted.
        std::map<SVScriptNoteRun*, SVGenericRange<int>> anchors;
        if (notes) {
            for (const SVScriptNoteRunsMgr::RunPtr& note : notes->GetRuns())
                anchors.emplace(note.get(), note->GetRange());
        }
        const int sizeBefore = text->GetTextSize();
        const SVGenericRange<int> inserted = InsertSummary(script, at, summary, atTextEnd);
        // Measured from the text's size because the returned range leaves out the new mark at the
        // end of the text.
        const int added = text->GetTextSize() - sizeBefore;
        if (notes) {
            for (const SVScriptNoteRunsMgr::RunPtr& note : notes->GetRuns()) {
                const auto before = anchors.find(note.get());
                if (before == anchors.end() || note->IsUnanchored())
                    continue;
                SVGenericRange<int> range = before->second;
                // With an insertion of 13 at 50, a note at 60 to 65 moves to 73 to 78, one at 45
                // to 55 grows to 45 to 68, and one at 30 to 50 stays.
                if (range.start >= at) {
                    range.start += added;
                    range.end += added;
                } else if (range.end > at) {
                    range.end += added;
                }
                note->SetRange(range);
            }
        }
        if (!IsUnresolved(inserted)) {
            // The selection moves like an anchor: wholly when it starts at the insertion or after.
            if (selection.start >= at) {
                selection.start += added;
                selection.end += added;
            } else if (selection.end > at) {
                selection.end += added;
            }
        }
        // With its summary emptied, the scene is passed over by a later conversion, which would
        // otherwise insert the same text again.
        if (SVSPParagraphRun* heading = runs.FindRun(SVPositionSpec(scene.GetOffset())))
            heading->SetSummary(SVAttributedString(std::string()));
    }
    return true;
}

} // namespace SVScriptUtils
