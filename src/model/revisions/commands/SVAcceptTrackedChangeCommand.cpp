/*
 * Resolves a single tracked change, the one shown in the popover or else the one after the caret,
 * and decides when the command is available. Resolve gets the range from GetCommandRange, gives up
 * if there is none, and then accepts or rejects inside one undo step. A range starting at
 * kUnresolvedRangeStart stands for no range throughout.
 */
#include "model/revisions/commands/SVAcceptTrackedChangeCommand.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/revisions/commands/SVTrackChangesFocus.h"
#include "model/revisions/commands/SVTrackChangesIDs.h"
#include "model/revisions/commands/SVTrackChangesPopoverLink.h"
#include "model/scripttext/SVSPText.h"

namespace {

constexpr SVGenericRange<int> kNoRange(kUnresolvedRangeStart, 0);

} // namespace

// A shown popover takes precedence over the caret. Otherwise the one-character range after the
// start of the selection, such as {12, 13} for a caret at 12, is handed to ExpandTrackedRange to
// find the change.
SVGenericRange<int> SVAcceptTrackedChangeCommand::GetCommandRange(SVTrackChangesPopoverLink* popover, SVSPText* text) {
    if (popover && popover->IsShown())
        return popover->GetChangeRange();
    if (text && sv::trackchanges::IsTrackedAfterCaret(*text)) {
        const int caret = text->GetRange(SVSelectionRangeSpec()).start;
        return text->ExpandTrackedRange({caret, caret + 1}, nullptr);
    }
    return kNoRange;
}

// Both ways to true need tracking to be on and an active pane. With enableWhileTracking that is
// enough; without it a tracked change after the caret and a focused script text are needed as
// well.
bool SVAcceptTrackedChangeCommand::ShouldEnableCommand(SVDocument* document, bool enableWhileTracking) {
    bool trackedAtCaret = false;
    if (auto* script = dynamic_cast<SVSPDocument*>(document)) {
        if (const std::shared_ptr<SVSPText> text = script->GetScriptText())
            trackedAtCaret = sv::trackchanges::IsTrackedAfterCaret(*text);
    }
    const auto& displays = SVDisplayMgr::GetInstance();
    if (!displays || !displays->GetActivePane())
        return false;
    const bool tracking = document && sv::trackchanges::TrackingState(*document) == SVChangeTracker::kTrackingOn;
    if (enableWhileTracking && tracking)
        return true;
    // There is no navigator palette yet, so its window is never the key window.
    return trackedAtCaret && tracking && sv::trackchanges::FocusedScriptText();
}

bool SVAcceptTrackedChangeCommand::Update(SVCommandUIObject& uiObject) {
    // A blocked command stays disabled even when the state of the document would allow it.
    uiObject.SetEnabled(ShouldEnableCommand(mDocument, mEnableWhileTracking) &&
                        !sv::trackchanges::IsCommandBlocked(uiObject.GetCommandID()));
    return true;
}

bool SVAcceptTrackedChangeCommand::Execute() { return Resolve(true); }

bool SVAcceptTrackedChangeCommand::Resolve(bool accept) {
    const SVGenericRange<int> range = GetCommandRange(mPopover, mText);
    // Leaves before the undo scope is opened, so a command with nothing to resolve records no
    // step.
    if (range == kNoRange || !mText || !dynamic_cast<SVSPDocument*>(mDocument))
        return false;
    // A change the popover shows inside a dual dialogue is named in the dual dialogue's own
    // positions too.
    const SVGenericRange<int> inner =
        mPopover && mPopover->IsShown() ? mPopover->GetInnerRange() : SVGenericRange<int>(kNoRange);
    const SVUndoRecordingScope step(
        mText, ToInt(accept ? SVTrackChangesUndoKind::kAcceptOne : SVTrackChangesUndoKind::kRejectOne));
    // Only the start is tested: an inner range with an unresolved start selects the overload that
    // takes the script range alone.
    if (inner.start != kUnresolvedRangeStart)
        accept ? mText->AcceptTrackedChange(range, inner) : mText->RejectTrackedChange(range, inner);
    else
        accept ? mText->AcceptTrackedChange(range) : mText->RejectTrackedChange(range);
    return true;
}
