/*
 * Applies elements to the selected paragraphs of a script text, and makes, opens, closes or
 * dissolves its dual dialogues. The element command checks its target first, then changes the
 * text, marks the revision and wakes the processors inside one undo scope. Both dual-dialogue
 * commands work towards one integer, an object's offset, -1 or -3, and hand it to a shared last
 * step that turns it into the return value, the revision mark and the notification. They keep
 * closing in edit allowed until that step is done. State changed for the length of a command sits
 * in scope objects, so that it is put back on early returns and exceptions too.
 */
#include "model/commands/SVElementCommands.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/elements/SVTextProcessor.h"
#include "model/elements/SVTextProcessorRegistry.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

namespace {

// The undo action of an element change.
constexpr int kChangeElementStep = 1012;
constexpr char kScriptChanged[] = "Script Changed";

// The first element of that name wins when two share it, and null entries are passed over. A null
// script or an unknown name gives -1, which the command's Execute turns down in its range check.
int IndexOfName(const SVScript* script, const std::string& name)
{
    if (!script)
        return -1;
    const SVElementList& elements = script->GetElementList();
    for (int index = 0; index < elements.GetCount(); ++index) {
        if (const SVElement* element = elements.GetElement(index); element && element->GetName() == name)
            return index;
    }
    return -1;
}

// Marks the range of the text with the active revision set while revisions are marked.
void MarkActiveRevision(SVSPText& text, const SVGenericRange<int>& range)
{
    SVRevisionMgr& revisions = text.GetRevisionMgr();
    if (!revisions.GetRevisionMode())
        return;
    text.SetRevision(revisions.GetActiveRevision().GetID(), SVRangeSpec(range.start, range.end));
}

// Closing dual dialogues in edit is allowed while it lasts.
class CloseAllowedScope {
public:
    // Push and pop come in pairs, so an outer permission is back in force once an inner scope
    // ends.
    explicit CloseAllowedScope(SVSPText& text) : mText(text) { mText.PushCloseDDsInEditAllowed(true); }
    ~CloseAllowedScope() { mText.PopCloseDDsInEditAllowed(); }
    // A copy would pop a second time for a single push.
    CloseAllowedScope(const CloseAllowedScope&) = delete;
    CloseAllowedScope& operator=(const CloseAllowedScope&) = delete;

private:
    SVSPText& mText;
};

// Revision marking off and change tracking suspended while it lasts; marking comes back on with
// the selection clamped into the text.
class QuietCollapseScope {
public:
    // The mode is remembered before it is switched off, so that the destructor turns marking on
    // again only where this scope turned it off.
    explicit QuietCollapseScope(SVSPText& text) : mText(text)
    {
        SVRevisionMgr& revisions = mText.GetRevisionMgr();
        mMarking = revisions.GetRevisionMode();
        if (mMarking)
            revisions.SetRevisionMode(false);
        mTracker = mText.GetChangeTracker();
        if (mTracker)
            mTracker->SetSuspended(true);
    }
    ~QuietCollapseScope()
    {
        if (mMarking) {
            mText.GetRevisionMgr().SetRevisionMode(true);
            // The collapse can leave the text shorter than the selection expects. With a size of
            // 100, a selection of {120, 130} becomes {100, 100}, and one of {90, 130} becomes {90,
            // 100}.
            const SVGenericRange<int> selection = mText.GetSelectionRange();
            const int size = mText.GetTextSize();
            mText.SetSelection(SVRangeSpec(std::clamp(selection.start, 0, size), std::clamp(selection.end, 0, size)),
                               false);
        }
        // Tracking resumes last, so restoring the mode and the selection still happens while the
        // tracker is suspended.
        if (mTracker)
            mTracker->SetSuspended(false);
    }
    QuietCollapseScope(const QuietCollapseScope&) = delete;
    QuietCollapseScope& operator=(const QuietCollapseScope&) = delete;

private:
    SVSPText& mText;
    SVChangeTracker* mTracker = nullptr;
    bool mMarking = false;
};

} // namespace

// ---- SVChangeCurrentElementCommand ----

SVChangeCurrentElementCommand::SVChangeCurrentElementCommand(SVScript* script, int elementIndex)
    : mScript(script), mElementIndex(elementIndex)
{
}

// The name is looked up here and not in Execute. If the element list is reordered in between, the
// stored index stands for whatever element is then at that place.
SVChangeCurrentElementCommand::SVChangeCurrentElementCommand(SVScript* script, const std::string& elementName)
    : mScript(script), mElementIndex(IndexOfName(script, elementName))
{
}

// The checks for script, text, index and element come before the usage event and the undo scope,
// so a refused call leaves no empty undo step behind.
bool SVChangeCurrentElementCommand::Execute()
{
    if (!mScript || !mScript->GetText())
        return false;
    const SVElementList& elements = mScript->GetElementList();
    if (mElementIndex < 0 || mElementIndex >= elements.GetCount())
        return false;
    const SVElement* element = elements.GetElement(mElementIndex);
    if (!element)
        return false;
    // The class type picks the name of the usage event and nothing else; the same element is
    // applied in each of the three cases.
    const SVElement::ClassType type = element->GetEffectiveClassType();
    TrackUsageEvent(type == SVElement::kSceneHeading ? "SceneHeading"
                    : type == SVElement::kOutline    ? "OutlineElement"
                                                     : "Change Element To");
    SVSPText& text = *mScript->GetText();
    {
        // Applying, marking and notifying share this scope, so undoing the step takes back the
        // revision mark together with the element.
        const SVUndoRecordingScope step(&text, kChangeElementStep);
        text.ApplyElement(element, SVSelectionRangeSpec(), false, true, false);
        // Read after the element is applied, so that the marked range and the position given to
        // the processors fit the text as it now stands.
        const SVGenericRange<int> selection = text.GetSelectionRange();
        const SVGenericRange<int> paragraphs =
            text.GetRange(SVParagraphRangeSpec(1, SVRangeSpec(selection.start, selection.end)));
        MarkActiveRevision(text, paragraphs);
        // The background processors look at the caret's paragraph again.
        SVTextProcessor::GetRegistry().ForEachProcessor(
            &text, [&selection](SVTextProcessor& processor) { processor.TextChanged(selection.start, 0); });
        text.CuewiseElementChanged();
    }
    return true;
}

// ---- the dual-dialogue commands ----

SVDualDialogueCommand::SVDualDialogueCommand(SVTextInterface* text) : mText(dynamic_cast<SVSPText*>(text)) {}

// Enabled even where nothing can be done at the caret; each Execute asks CanInsertDualDialogue for
// itself.
bool SVDualDialogueCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(true);
    return true;
}

// The refusal is tested before the null text, so -3 counts as handled in either case. A result of
// 40 marks {40, 42} and posts the notification, while -1 posts nothing.
bool SVDualDialogueCommand::Finish(int result)
{
    if (result == -3)
        return true;
    if (result == -1 || !mText)
        return false;
    MarkActiveRevision(*mText, SVGenericRange<int>(result, result + 2, false));
    SVNotificationCenter::GetInstance().PostNotification(kScriptChanged, mText);
    return true;
}

SVEditDualDialogueCommand::SVEditDualDialogueCommand(SVTextInterface* text, int mode)
    : SVDualDialogueCommand(text), mMode(mode)
{
}

bool SVEditDualDialogueCommand::Execute()
{
    TrackUsageEvent("Dual Dialogue");
    if (!mText)
        return false;
    SVSPText& text = *mText;
    int p = text.GetSelectionRange().start;
    // A caret where no dual dialogue can go counts as handled: true, with no mark and no
    // notification.
    if (!text.CanInsertDualDialogue(SVPositionSpec(p), false))
        return true;
    const CloseAllowedScope allowed(text);
    int result = -1;
    const SVSPText::DualDialogueInEdit before = text.GetDualDialogueInEdit();
    // The size and the range in edit must be taken before the close, which changes both. If a
    // close shrinks the text from 500 to 440 and the closed range ended at 200, a caret at 300
    // moves back by 60 to 240. A caret before the end of that range stays as it is.
    const int sizeBefore = text.GetTextSize();
    // The caret goes in through the pointer, and when a dual dialogue is open there the same
    // variable is used as the object's offset. It must be asked before the close, after which
    // nothing is in edit.
    const bool open = text.IsDualDialogueInEdit(&p);
    // A forced close keeps the selection where the object is made again.
    text.CloseDDsInEdit(true, false);
    if (open) {
        result = p;
    } else {
        // A dual dialogue closed before the caret took its paragraphs' length with it.
        if (before.range.start != 0x7fffffff && before.range.end <= p)
            p -= sizeBefore - text.GetTextSize();
        result = text.BeginEditDualDialogue(SVPositionSpec(p), 0, SVGenericRange<int>(0x7fffffff, 0, false));
        if (SVSPTextOwner* script = text.GetScript())
            script->ForceBuildSceneList();
    }
    return Finish(result);
}

SVToggleDualDialogueCommand::SVToggleDualDialogueCommand(SVTextInterface* text, int quiet)
    : SVDualDialogueCommand(text), mQuiet(quiet)
{
}

bool SVToggleDualDialogueCommand::Execute()
{
    TrackUsageEvent("Dual Dialogue");
    if (!mText)
        return false;
    if (!mText->CanInsertDualDialogue(SVPositionSpec(mText->GetSelectionRange().start), IsQuiet()))
        return true;
    // Step relies on this permission when a close returns offset 0, so the scope has to span the
    // whole call.
    const CloseAllowedScope allowed(*mText);
    return Finish(Step(true));
}

// An open dual dialogue is closed first, then expanding is tried, and collapsing follows only on
// -1. A refusal of -3 from expanding is passed on and does not turn into a collapse.
int SVToggleDualDialogueCommand::Step(bool flag)
{
    if (!mText)
        return -1;
    SVSPText& text = *mText;
    int p = text.GetSelectionRange().start;
    if (text.IsDualDialogueInEdit()) {
        // An offset above 0 is taken as it is. A 0 counts as an offset, that of an object at the
        // very start of the text, only while closing in edit is allowed; otherwise the selection's
        // start is kept.
        const int closed = text.CloseDDsInEdit(true, false);
        if (closed > 0 || (closed == 0 && text.IsCloseDDsInEditAllowed()))
            p = closed;
    }
    int r = ExpandDualDialogue(flag, SVPositionSpec(p));
    if (r == -1)
        r = CollapseDualDialogue(flag);
    if (SVSPTextOwner* script = text.GetScript())
        script->ForceBuildSceneList();
    // Announced after the scene list is rebuilt, so that listeners don't meet the list from before
    // the toggle.
    text.AnnounceSelection();
    return r;
}

// With the flag set, a normal command passes true and false, and a quiet one passes false and
// true: no undo, but opened for editing.
int SVToggleDualDialogueCommand::ExpandDualDialogue(bool flag, const SVPositionSpec& position)
{
    if (!mText)
        return -1;
    return mText->ExpandDualDialogueAt(position, flag && !IsQuiet(), IsQuiet());
}

int SVToggleDualDialogueCommand::CollapseDualDialogue(bool flag)
{
    if (!mText)
        return -1;
    SVSPText& text = *mText;
    if (IsQuiet()) {
        // The return value is worked out before this scope ends, so the insertion runs wholly with
        // marking off, and the destructor then clamps the selection to the new size.
        const QuietCollapseScope quiet(text);
        return text.InsertDualDialogue(SVPositionSpec(text.GetSelectionRange().start), true, 0, flag);
    }
    return text.InsertDualDialogue(SVPositionSpec(text.GetSelectionRange().start), false, 0, flag);
}
