#pragma once

#include "core/services/commands/SVCommand.h"

#include <QPointer>

class SCDocumentWindowController;

// Leaves focus mode for one window (its text stands for it), as Escape does in the script text.
class SCExitFocusModeCommand : public SVCommandImp {
public:
    SCExitFocusModeCommand(const void* owner, SCDocumentWindowController* controller)
        : mOwner(owner), mController(controller) {}

    // False, changing nothing, when the owner is not in focus mode; otherwise the owner leaves
    // it, the controller's focus button (when given) follows, and true.
    bool Execute() override;
    bool Update(SVCommandUIObject&) override { return false; }

private:
    const void* mOwner;
    QPointer<SCDocumentWindowController> mController;
};
