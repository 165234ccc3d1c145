#pragma once

#include "core/kernel/SVAbstractSingleton.h"

class SVScriptInterface;

// The process-wide answer to which document window is in front and what it shows. The
// platform layer installs its implementation in the singleton; without one there is no current
// document.
class SVDisplayMgr : public SVAbstractSingleton<SVDisplayMgr> {
public:
    // The script of the current document when that document is a script document; else null.
    virtual SVScriptInterface* GetCurrentScript() = 0;
};
