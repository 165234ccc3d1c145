#pragma once

#include "model/notes/undo/SVScriptNotePropertiesUndoObject.h"

// The step of a note's deletion: on 1029 it keeps the note ID, on 1028 a copy of the note, its
// anchor and the dual dialogue then open for editing in place. Performing it puts the note back
// with its ID where it was anchored, opening that dual dialogue for the insertion when another
// state is open now, and answers the step that deletes it again.
class SVScriptNoteDeleteUndoObject : public SVScriptNotePropertiesUndoObject {
public:
    using SVScriptNotePropertiesUndoObject::SVScriptNotePropertiesUndoObject;

    std::unique_ptr<SVUndoObject> Perform() override;
    std::string GetName() const override;
    void SetUndoData(int kind, std::int64_t value) override;

    const SVScriptNote& GetStoredNote() const { return mNote; }
    const Range& GetStoredAnchor() const { return mAnchor; }
    const Range& GetDualDialogueInEdit() const { return mDualDialogue; }

private:
    // Adds the stored note at the anchor while the recorded dual dialogue is open for editing,
    // then puts the text's editing state and selection back.
    void AddInRecordedDualDialogue(SVSPText& text, SVScriptNoteMgr& manager, const Range& current);

    SVScriptNote mNote;
    // The deleted note object, put back by the undo.
    std::shared_ptr<SVScriptNote> mObject;
    Range mAnchor = kUnresolved;
    Range mDualDialogue = kUnresolved;
};

// The step that deletes a note again after its deletion was undone. It holds only the note ID
// (1029); performing it captures the note afresh into a deletion step and removes it.
class SVScriptNoteDeleteRedoObject : public SVScriptNoteDeleteUndoObject {
public:
    using SVScriptNoteDeleteUndoObject::SVScriptNoteDeleteUndoObject;

    std::unique_ptr<SVUndoObject> Perform() override;
    void SetUndoData(int kind, std::int64_t value) override;
};
