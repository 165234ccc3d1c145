/*
 * Gives the shared table panel a tags delegate under the same kind the scenes panel uses.
 */
#include "ui/navigator/panels/SCNavTagsDynamicController.h"

#include "core/kernel/SVUUID.h"
#include "model/tables/delegates/SVTagsDynamicTableDelegate.h"

SCNavTagsDynamicController::SCNavTagsDynamicController(const SVUUID& tableId) : SCNavDynamicPanel(tableId, "Sc", new SVTagsDynamicTableDelegate()) {}
