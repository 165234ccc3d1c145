/*
 * Ties the popover controllers to the application: a creation hook gives each new script text view
 * its own, and ActiveLink wraps the active pane's controller for a command.
 */
#include "ui/revisions/SCTrackChangesPopovers.h"

#include "model/revisions/commands/SVTrackChangesPopoverControllerLink.h"
#include "ui/revisions/SCTrackChangesPopoverController.h"
#include "ui/textview/SCScriptGalleyTextView.h"

void SCTrackChangesPopovers::Install()
{
    // The controller is a child of the view and goes with it.
    SCScriptGalleyTextView::SetCreationHook([](SCScriptGalleyTextView& view) { new SCTrackChangesPopoverController(view); });
}

std::unique_ptr<SVTrackChangesPopoverLink> SCTrackChangesPopovers::ActiveLink()
{
    // Looked up at each call, so a change of pane is noticed.
    SCTrackChangesPopoverController* active = SCTrackChangesPopoverController::GetActive();
    return active ? std::make_unique<SVTrackChangesPopoverControllerLink>(*active) : nullptr;
}
