#pragma once

#include "core/services/display/SVDisplayMgr.h"
#include "model/textpanes/SVTextDisplay.h"

// A display manager whose front window shows one text pane, the active one; no script.
class SVActivePaneDisplay : public SVDisplayMgr {
public:
    explicit SVActivePaneDisplay(SVTextDisplay* pane) : mPane(pane) {}
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    SVDisplayPane* GetActivePane() override { return mPane; }
    SVTextDisplay* GetFrontTextDisplay() override { return mPane; }

private:
    SVTextDisplay* mPane;
};
