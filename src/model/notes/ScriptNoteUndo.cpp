/*
 * Both the opening of a recording and the hand-over of undo data go through one lookup of the
 * script that owns the text, so a text without an owner is simply edited without undo: no
 * recording opens and the data is dropped.
 */
#include "model/notes/ScriptNoteUndo.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/undo/SVUndoable.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"

namespace sv::notes {

SVUndoable* GetScriptUndoable(SVSPText& text)
{
    SVSPTextOwner* owner = text.GetScript();
    return owner ? owner->GetOwnerUndoable() : nullptr;
}

std::unique_ptr<SVUndoRecordingScope> OpenScriptUndo(SVSPText& text, int undoKind)
{
    SVUndoable* undoable = GetScriptUndoable(text);
    if (!undoable)
        return nullptr;
    return std::make_unique<SVUndoRecordingScope>(undoable, undoKind);
}

void NotifyScriptUndoData(SVSPText& text, int kind, std::int64_t value)
{
    if (SVUndoable* undoable = GetScriptUndoable(text))
        undoable->NotifyUndoDelegate(kind, value);
}

} // namespace sv::notes
