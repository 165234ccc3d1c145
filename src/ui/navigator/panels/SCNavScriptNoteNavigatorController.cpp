/*
 * Sets up the shared table panel for script notes with a delegate that the base class takes over.
 */
#include "ui/navigator/panels/SCNavScriptNoteNavigatorController.h"

#include "core/kernel/SVUUID.h"
#include "model/tables/delegates/SVScriptNoteDynamicTableDelegate.h"

SCNavScriptNoteNavigatorController::SCNavScriptNoteNavigatorController(const SVUUID& tableId) : SCNavDynamicPanel(tableId, "SN", new SVScriptNoteDynamicTableDelegate()) {}
