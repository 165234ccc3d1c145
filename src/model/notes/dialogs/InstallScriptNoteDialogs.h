#pragma once

#include <memory>

class SVSPText;
class SVScriptNoteDialogsMgr;

// Gives the script text's note manager its note dialogs and has the text's "open" of an omitted
// scene (its prompt's Open answer, a double-click on the scene's marker) show that scene in the
// dialogs' omitted-scene window. Answers the dialogs, which the note manager keeps (null when the
// text has no note manager); the open action holds the note manager only weakly.
std::shared_ptr<SVScriptNoteDialogsMgr> InstallScriptNoteDialogs(SVSPText& text);
