#include "model/notes/AttachScriptNotes.h"

#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/SVSPTextSnapshotPart.h"

#include <memory>

namespace sv::notes {

void AttachScriptNotes(SVSPText& text)
{
    if (text.GetScriptNoteMgr())
        return;
    auto manager = std::make_shared<SVScriptNoteMgr>(&text);
    // The runs of a text without document follow no note deleted or shown: nothing deletes or
    // shows a note in that text while it lives.
    const bool observed = !text.GetScript() || !text.GetScript()->IsWithoutDocument();
    auto runs = std::make_shared<SVScriptNoteRunsMgr>(&text, manager, observed);
    text.SetScriptNotes(manager, runs, manager.get());
    text.SetSnapshotPart(SVSPTextSnapshotPart::kScriptNotes, manager);
    text.SetSnapshotPart(SVSPTextSnapshotPart::kScriptNoteRuns, runs);
}

} // namespace sv::notes
