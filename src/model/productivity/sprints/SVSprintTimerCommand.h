#pragma once

#include "core/services/commands/SVCommand.h"

// The command of the sprint-timer button and menu item: opens the sprint dialog; enabled while
// a document window is in front, on while a sprint is active.
class SVSprintTimerCommand : public SVCommandImp {
public:
    // Reports "SprintTimer" and shows the sprint dialog.
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;
    // A document window is in front.
    static bool IsEnabled();
    // The controller's sprint is active (false without a controller).
    static bool IsTimerActive();
};
