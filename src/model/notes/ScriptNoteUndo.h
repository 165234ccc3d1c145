#pragma once

#include <cstdint>
#include <memory>

class SVSPText;
class SVUndoRecordingScope;
class SVUndoable;

// The script-level undo of note edits: the recording opens on the script that owns the text
// (none without one), and the note's undo data goes to the step being recorded through the
// undo-data channel.
namespace sv::notes {

// The script as the undoable of note edits; null without a script.
SVUndoable* GetScriptUndoable(SVSPText& text);
// An open recording of the kind on the text's script, or none.
std::unique_ptr<SVUndoRecordingScope> OpenScriptUndo(SVSPText& text, int undoKind);
// Hands (kind, value) to the step being recorded on the text's script; nothing without one.
void NotifyScriptUndoData(SVSPText& text, int kind, std::int64_t value);

} // namespace sv::notes
