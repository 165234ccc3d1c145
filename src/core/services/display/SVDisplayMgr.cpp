/*
 * Detects a script pane by a run-time cast of the active pane; no pane gives false.
 */
#include "core/services/display/SVDisplayMgr.h"

#include "core/services/display/SVDisplayPane.h"
#include "core/services/display/SVScriptPaneInterface.h"

bool SVDisplayMgr::IsScriptPaneActive() {
    return dynamic_cast<SVScriptPaneInterface*>(GetActivePane()) != nullptr;
}
