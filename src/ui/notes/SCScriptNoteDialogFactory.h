#pragma once

#include "model/notes/dialogs/SVScriptNoteDialogFactory.h"

#include <memory>

// The note dialogs of the desktop: each is an SCScriptNoteDialogController with its popover.
class SCScriptNoteDialogFactory : public SVScriptNoteDialogFactory {
public:
    std::shared_ptr<SVScriptNoteDialogController> CreateController() override;
};

namespace sv::ui {
// Installs SCScriptNoteDialogFactory as the note dialog factory (the application's launch does).
void InstallScriptNoteDialogFactory();
} // namespace sv::ui
