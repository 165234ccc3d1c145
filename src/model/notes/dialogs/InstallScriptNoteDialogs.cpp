/*
 * Connects a text's omitted-scene open action to the dialogs of its note manager, which are looked
 * up again at each open.
 */
#include "model/notes/dialogs/InstallScriptNoteDialogs.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/scripttext/SVSPText.h"

std::shared_ptr<SVScriptNoteDialogsMgr> InstallScriptNoteDialogs(SVSPText& text)
{
    const std::shared_ptr<SVScriptNoteMgr> notes = text.GetScriptNoteMgr();
    if (!notes)
        return nullptr;
    // The whole set is read and written back with only the open action replaced, which keeps the
    // text's other actions.
    SVSPText::OmittedSceneActions actions = text.GetOmittedSceneActions();
    actions.open = [weak = std::weak_ptr<SVScriptNoteMgr>(notes)](int position) {
        if (const std::shared_ptr<SVScriptNoteMgr> manager = weak.lock())
            SVScriptNoteDialogsMgr::For(*manager).GetOmittedScenes().ShowOmittedScene(SVPositionSpec(position));
    };
    text.SetOmittedSceneActions(std::move(actions));
    return SVScriptNoteDialogsMgr::Shared(*notes);
}
