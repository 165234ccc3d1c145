#pragma once

#include "core/geometry/SVGenericRange.h"

class SVGalleyScrapText;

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
    // Copying the range into a scrap: one note item per note anchored in the range, with its
    // offsets from the paragraph start and from the range start.
    virtual void CopyNotesToScrap(SVGalleyScrapText& scrap, const SVGenericRange<int>& range, int paragraphStart) = 0;
    // After the scrap's text was pasted at the position: its notes again, one position later when
    // the paste put a blank before the text; with newIDs every note gets a new ID, otherwise it
    // keeps its own while that is free.
    virtual void PasteNotesFromScrap(const SVGalleyScrapText& scrap, int position, bool newIDs) = 0;
    // The text goes away: the notes forget it, drop their runs and stop observing.
    virtual void TextWillBeDestroyed() = 0;
    // A dual dialogue is made of the range: the notes anchored there are marked as lying in it
    // and collapse to a caret at the offset (they travel inside its columns).
    virtual void NotesEnterDualDialogue(const SVGenericRange<int>& range, int offset) = 0;
    // The dual dialogue at the offset is expanded: the notes collapsed there and marked as lying
    // in it go; the pasted columns bring them back.
    virtual void NotesLeaveDualDialogue(int offset) = 0;
    // While a dual dialogue is expanded, the notes that start in a restored range (one of its
    // pasted columns) do not move with the edits around them; cleared when the expansion ends.
    virtual void AddRestoredRange(const SVGenericRange<int>& range) = 0;
    virtual void ClearRestoredRanges() = 0;
};
