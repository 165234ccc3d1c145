#pragma once

#include "ui/navigator/panels/SCNavDynamicPanel.h"

// The script-notes table panel: kind "SN" over the script-notes delegate.
class SCNavScriptNoteNavigatorController : public SCNavDynamicPanel {
public:
    explicit SCNavScriptNoteNavigatorController(const SVUUID& tableId);
};
