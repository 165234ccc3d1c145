#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/commands/SVCommand.h"

// Opens the voices dialog; the windows' layer installs it. None installed: no dialog opens.
class SVAssignVoicesDialogFactory : public SVAbstractSingleton<SVAssignVoicesDialogFactory> {
public:
    // Opens the dialog on the front document window when that is a script window with a script
    // text, and answers whether it did.
    virtual bool OpenOnFrontWindow() = 0;
};

// Assign Voices: opens the voices dialog of the front script window. Its item is enabled while
// speech is available and there is a front document that may be changed and takes no part in a
// collaboration session.
class SVAssignVoicesCommand : public SVCommandImp {
public:
    bool IsAvailable() override { return true; }
    // False (nothing opened) when the front window is no script window with a script text.
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;
};
