/*
 * Moves the popover to a neighbouring tracked change. Update tests the focused script text, not
 * mText, because validation passes none; its document cast comes first, as TrackingState would
 * otherwise dereference a null document.
 */
#include "model/revisions/commands/SVGoToTrackedChangeCommand.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/revisions/commands/SVTrackChangesFocus.h"
#include "model/revisions/commands/SVTrackChangesPopoverLink.h"
#include "model/scripttext/SVSPText.h"

bool SVGoToTrackedChangeCommand::Update(SVCommandUIObject& uiObject) {
    const SVSPText* text = sv::trackchanges::FocusedScriptText();
    uiObject.SetEnabled(dynamic_cast<SVSPDocument*>(mDocument) &&
                        sv::trackchanges::TrackingState(*mDocument) != SVChangeTracker::kTrackingOff && text && text->HasTrackedChanges() &&
                        !sv::trackchanges::IsCommandBlocked(uiObject.GetCommandID()));
    return true;
}

bool SVGoToTrackedChangeCommand::Execute() {
    if (!mPopover || !mText)
        return false;
    // With no change shown, the selection is the starting point; a shown change keeps its own
    // range.
    if (!mPopover->IsShown())
        mPopover->SetChangeRange(mText->GetRange(SVSelectionRangeSpec()));
    mPopover->Navigate(mText, mBackward);
    return true;
}
