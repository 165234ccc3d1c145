/*
 * Maps the number of a script undo kind to a new note step and registers that mapping with a
 * script. The installer hands the script one maker for each kind in a table, and a call of such a
 * maker comes back through the factory's switch, so table and switch must name the same kinds. A
 * step is made without data; it learns its note from SetUndoData.
 */
#include "model/notes/undo/CreateScriptNoteUndoObject.h"

#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/undo/SVScriptNoteAnchorUndoObject.h"
#include "model/notes/undo/SVScriptNoteDeleteUndoObject.h"
#include "model/notes/undo/SVScriptNoteInsertUndoObject.h"
#include "model/notes/undo/SVScriptNoteValueUndoObjects.h"
#include "model/script/SVScript.h"

#include <array>
#include <utility>

namespace {

constexpr int kAnchorKind = 1036;

// A kind left out here gets no maker from the installer even if the switch knows it; one listed
// here but not in the switch would get a maker that returns null.
constexpr std::array<int, 7> kKinds = {SVScriptNote::kUndoBody,   SVScriptNote::kUndoTitle,
                                       SVScriptNote::kUndoColor,  SVScriptNote::kUndoType,
                                       SVScriptNoteMgr::kUndoDelete, SVScriptNoteMgr::kUndoInsert, kAnchorKind};

} // namespace

std::unique_ptr<SVUndoObject> CreateScriptNoteUndoObject(int kind, SVScript& script,
                                                         std::weak_ptr<SVScriptNoteUndoDialogs> dialogs)
{
    switch (kind) {
    case SVScriptNote::kUndoBody:
        return std::make_unique<SVScriptNoteEditUndoObject>(kind, script, std::move(dialogs));
    case SVScriptNote::kUndoTitle:
        return std::make_unique<SVScriptNoteTitleUndoObject>(kind, script, std::move(dialogs));
    case SVScriptNote::kUndoColor:
        return std::make_unique<SVScriptNoteColorUndoObject>(kind, script, std::move(dialogs));
    case SVScriptNote::kUndoType:
        return std::make_unique<SVScriptNoteTypeUndoObject>(kind, script, std::move(dialogs));
    case SVScriptNoteMgr::kUndoDelete:
        return std::make_unique<SVScriptNoteDeleteUndoObject>(kind, script, std::move(dialogs));
    case SVScriptNoteMgr::kUndoInsert:
        return std::make_unique<SVScriptNoteInsertUndoObject>(kind, script, std::move(dialogs));
    case kAnchorKind:
        return std::make_unique<SVScriptNoteAnchorUndoObject>(kind, script, std::move(dialogs));
    default:
        return nullptr;
    }
}

void InstallScriptNoteUndo(SVScript& script, std::weak_ptr<SVScriptNoteUndoDialogs> dialogs)
{
    // The maker copies the weak hook, so a script that keeps it does not keep the dialogs alive.
    for (const int kind : kKinds)
        script.SetUndoMaker(kind, [dialogs](SVScript& owner, int made) { return CreateScriptNoteUndoObject(made, owner, dialogs); });
}
