/*
 * Makes the desktop's note dialogs and moves the factory that makes them into the base class's
 * GetInstance.
 */
#include "ui/notes/SCScriptNoteDialogFactory.h"

#include "ui/notes/SCScriptNoteDialogController.h"

#include <utility>

SCScriptNoteDialogFactory::SCScriptNoteDialogFactory(SCScriptNoteBodyDecorator bodyDecorator)
    : mBodyDecorator(std::move(bodyDecorator))
{
}

std::shared_ptr<SVScriptNoteDialogController> SCScriptNoteDialogFactory::CreateController()
{
    // The stored decorator is copied, not moved, so the next dialog gets it too.
    return std::make_shared<SCScriptNoteDialogController>(mBodyDecorator);
}

void sv::ui::InstallScriptNoteDialogFactory(SCScriptNoteBodyDecorator bodyDecorator)
{
    SVScriptNoteDialogFactory::GetInstance(std::make_unique<SCScriptNoteDialogFactory>(std::move(bodyDecorator)));
}
