#pragma once

#include "core/geometry/SVGenericRange.h"

// What the script text asks of its script notes while it is edited: the note layer above the
// script text implements it and installs it with the text's note managers
// (SVSPText::SetScriptNotes), so the text needs no header of that layer.
class SVSPTextNoteHooks {
public:
    SVSPTextNoteHooks() = default;
    SVSPTextNoteHooks(const SVSPTextNoteHooks&) = delete;
    SVSPTextNoteHooks& operator=(const SVSPTextNoteHooks&) = delete;
    virtual ~SVSPTextNoteHooks() = default;

    // After every change of the text's length: amount characters inserted at the offset when
    // positive, -amount deleted otherwise. The note runs follow the edit.
    virtual void TextShifted(int offset, int amount) = 0;
    // Deletes (with undo) the notes anchored in the range whose paragraph run is missing or has
    // lost its state flag.
    virtual void DeleteOrphanScriptNotes(const SVGenericRange<int>& range) = 0;
    // The text goes away: the notes forget it, drop their runs and stop observing.
    virtual void TextWillBeDestroyed() = 0;
};
