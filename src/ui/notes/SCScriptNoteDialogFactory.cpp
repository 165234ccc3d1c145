#include "ui/notes/SCScriptNoteDialogFactory.h"

#include "ui/notes/SCScriptNoteDialogController.h"

std::shared_ptr<SVScriptNoteDialogController> SCScriptNoteDialogFactory::CreateController()
{
    return std::make_shared<SCScriptNoteDialogController>();
}

void sv::ui::InstallScriptNoteDialogFactory()
{
    SVScriptNoteDialogFactory::GetInstance(std::make_unique<SCScriptNoteDialogFactory>());
}
