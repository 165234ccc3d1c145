#pragma once

#include "ui/navigator/panels/SCNavDynamicPanel.h"

// The scenes table panel (kind "Sc", the scenes delegate) of the older navigator window.
class SCNavSceneDynamicController : public SCNavDynamicPanel {
public:
    explicit SCNavSceneDynamicController(const SVUUID& tableId);
};
