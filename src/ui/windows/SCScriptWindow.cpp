/*
 * Lets a toolbar toggle made by hand win over the display modes, by releasing the toolbar from
 * them before toggling.
 */
#include "ui/windows/SCScriptWindow.h"

#include "ui/windows/SCToolbarCommand.h"

SCScriptWindow::SCScriptWindow(QWidget* parent) : SCScrivoraDocumentWindow(parent) {}

void SCScriptWindow::ToggleToolbarShown() {
    SCToolbarCommand().ReleaseFromModes(mDisplayModeOwner, -1);
    SCScrivoraDocumentWindow::ToggleToolbarShown();
}
