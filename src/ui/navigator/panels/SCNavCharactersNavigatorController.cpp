/*
 * Builds the characters table panel by giving the shared panel base a kind and a new delegate,
 * which the base takes over.
 */
#include "ui/navigator/panels/SCNavCharactersNavigatorController.h"

#include "core/kernel/SVUUID.h"
#include "model/tables/delegates/SVCharactersDynamicTableDelegate.h"

SCNavCharactersNavigatorController::SCNavCharactersNavigatorController(const SVUUID& tableId) : SCNavDynamicPanel(tableId, "Char", new SVCharactersDynamicTableDelegate()) {}
