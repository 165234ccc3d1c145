#pragma once

class SVSPText;

namespace sv::notes {

// Gives the script text its note manager and note runs manager (each held by the text through
// a shared pointer), installs the manager as the text's note hooks and both as the text's undo
// snapshot parts. A text that has its managers already keeps them.
void AttachScriptNotes(SVSPText& text);

} // namespace sv::notes
