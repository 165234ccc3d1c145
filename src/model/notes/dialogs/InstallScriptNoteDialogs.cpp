#include "model/notes/dialogs/InstallScriptNoteDialogs.h"

#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/scripttext/SVSPText.h"

std::shared_ptr<SVScriptNoteDialogsMgr> InstallScriptNoteDialogs(SVSPText& text)
{
    const std::shared_ptr<SVScriptNoteMgr> notes = text.GetScriptNoteMgr();
    if (!notes)
        return nullptr;
    return SVScriptNoteDialogsMgr::Shared(*notes);
}
