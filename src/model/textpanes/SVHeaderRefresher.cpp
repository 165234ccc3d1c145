/*
 * Passes the timer's tick on to the owning script pane.
 */
#include "model/textpanes/SVHeaderRefresher.h"

#include "model/textpanes/SCScriptDisplay.h"

void SVHeaderRefresher::TakeAction()
{
    mOwner.HeaderRefreshTicked();
}
