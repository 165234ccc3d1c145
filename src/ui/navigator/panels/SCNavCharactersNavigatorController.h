#pragma once

#include "ui/navigator/panels/SCNavDynamicPanel.h"

// The characters table panel: kind "Char" over the characters delegate.
class SCNavCharactersNavigatorController : public SCNavDynamicPanel {
public:
    explicit SCNavCharactersNavigatorController(const SVUUID& tableId);
};
