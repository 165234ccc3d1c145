#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVScript;

// The mores-and-continueds dialog of a script: the script's (MORE) and (CONT'D) settings. Run
// shows it and returns when it closes.
class SVMoreContinuedDialog {
public:
    virtual ~SVMoreContinuedDialog() = default;
    virtual void Run() = 0;
};

// Makes the mores-and-continueds dialogs; the dialogs' layer installs it. None installed: there
// is no dialog, and asking for one does nothing.
class SVMoreContinuedDialogFactory : public SVAbstractSingleton<SVMoreContinuedDialogFactory> {
public:
    // The dialog of the script; null when none can be shown for it.
    virtual std::unique_ptr<SVMoreContinuedDialog> CreateDialog(SVScript& script) = 0;
};
