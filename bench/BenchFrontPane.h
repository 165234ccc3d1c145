#pragma once

#include "core/services/display/SVDisplayMgr.h"
#include "model/textpanes/SVTextDisplay.h"

// The front window of a benchmark: one pane over the text it measures.
class BenchFrontPane : public SVDisplayMgr {
public:
    explicit BenchFrontPane(SVTextDisplay& pane) : mPane(pane) {}
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    bool HasFrontTextDisplay() const override { return true; }
    SVTextDisplay* GetFrontTextDisplay() override { return &mPane; }

private:
    SVTextDisplay& mPane;
};
