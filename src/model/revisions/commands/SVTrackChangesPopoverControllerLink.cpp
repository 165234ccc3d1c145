/*
 * Hands each request of the track-changes commands straight to the popover controller, with no
 * checks, caching or state beyond the pointer. That pointer is set from a reference, so the calls
 * need no null test.
 */
#include "model/revisions/commands/SVTrackChangesPopoverControllerLink.h"

#include "model/revisions/popover/SVTrackChangesPopoverController.h"

bool SVTrackChangesPopoverControllerLink::IsShown() { return mController->IsShown(); }

SVGenericRange<int> SVTrackChangesPopoverControllerLink::GetChangeRange() { return mController->GetChangeRange(); }

SVGenericRange<int> SVTrackChangesPopoverControllerLink::GetInnerRange() { return mController->GetInnerRange(); }

void SVTrackChangesPopoverControllerLink::SetChangeRange(const SVGenericRange<int>& range) {
    mController->SetChangeRange(range);
}

void SVTrackChangesPopoverControllerLink::Navigate(SVSPText* text, bool backward) {
    mController->Navigate(text, backward);
}

void SVTrackChangesPopoverControllerLink::Hide() { mController->Hide(); }
