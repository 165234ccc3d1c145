#include "ui/revisions/SCTrackChangesPopovers.h"

#include "ui/revisions/SCTrackChangesPopoverController.h"
#include "ui/textview/SCScriptGalleyTextView.h"

void SCTrackChangesPopovers::Install()
{
    // The controller is a child of the view and goes with it.
    SCScriptGalleyTextView::SetCreationHook([](SCScriptGalleyTextView& view) { new SCTrackChangesPopoverController(view); });
}
