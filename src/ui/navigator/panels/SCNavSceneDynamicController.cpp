/*
 * Joins the scenes delegate to the shared table panel, leaving all further work to the base class.
 */
#include "ui/navigator/panels/SCNavSceneDynamicController.h"

#include "core/kernel/SVUUID.h"
#include "model/tables/delegates/SVSceneDynamicTableDelegate.h"

SCNavSceneDynamicController::SCNavSceneDynamicController(const SVUUID& tableId) : SCNavDynamicPanel(tableId, "Sc", new SVSceneDynamicTableDelegate()) {}
