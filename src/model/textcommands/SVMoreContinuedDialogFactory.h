#pragma once

#include "core/kernel/SVAbstractSingleton.h"

class SVScript;

// Makes and shows the mores-and-continueds dialogs of scripts: the script's (MORE) and (CONT'D)
// settings. The dialogs' layer installs it; none installed: there is no dialog, and asking for
// one does nothing.
class SVMoreContinuedDialogFactory : public SVAbstractSingleton<SVMoreContinuedDialogFactory> {
public:
    // Makes the dialog of the script and shows it; a sheet returns at once and keeps its dialog.
    virtual void RunDialog(SVScript& script) = 0;
};
