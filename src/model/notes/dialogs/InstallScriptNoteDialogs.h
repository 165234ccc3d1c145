#pragma once

#include <memory>

class SVSPText;
class SVScriptNoteDialogsMgr;

// Gives the script text's note manager its note dialogs. Answers the dialogs, which the note
// manager keeps (null when the text has no note manager).
std::shared_ptr<SVScriptNoteDialogsMgr> InstallScriptNoteDialogs(SVSPText& text);
