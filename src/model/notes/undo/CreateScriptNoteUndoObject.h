#pragma once

#include <memory>

class SVScript;
class SVScriptNoteUndoDialogs;
class SVUndoObject;

// The note step of a script-level undo kind: body 1024, title 1025, colour 1026, type 1027,
// deletion 1028, insertion 1030 and anchor 1036; null for every other kind. The steps reach the
// note dialogs through the hook (none: they open nothing).
std::unique_ptr<SVUndoObject> CreateScriptNoteUndoObject(int kind, SVScript& script,
                                                         std::weak_ptr<SVScriptNoteUndoDialogs> dialogs = {});

// Makes the script give the note steps for their kinds, with the hook (replacing the makers it
// had: the note dialogs install themselves once they exist).
void InstallScriptNoteUndo(SVScript& script, std::weak_ptr<SVScriptNoteUndoDialogs> dialogs = {});
