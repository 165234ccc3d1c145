#pragma once

#include "model/notes/undo/SVScriptNotePropertiesUndoObject.h"

// The step of a note's insertion. It alternates with every perform: the recorded step removes the
// note (keeping a copy of it and its anchor in the step that takes the removal back), the next
// puts that copy back with its ID at its anchor, the one after removes it again.
class SVScriptNoteInsertUndoObject : public SVScriptNotePropertiesUndoObject {
public:
    static constexpr int kDataSelectNote = 1033;

    using SVScriptNotePropertiesUndoObject::SVScriptNotePropertiesUndoObject;

    std::unique_ptr<SVUndoObject> Perform() override;
    std::string GetName() const override;
    // 1031 the note ID, 1033 the note to select once the insertion is undone, 1030 the direction
    // (undo removes the note); 1032 (the anchor start) is not needed.
    void SetUndoData(int kind, std::int64_t value) override;
    // Every field of the other step; the direction is the opposite of the other's.
    void CopyFrom(const SVScriptNoteInsertUndoObject& other);

    bool RemovesNote() const { return mRemoves; }
    int GetNoteToSelect() const { return mSelectNote; }
    const SVScriptNote& GetStoredNote() const { return mNote; }
    const Range& GetStoredAnchor() const { return mAnchor; }

private:
    std::int32_t mSelectNote = -1;
    bool mRemoves = true;
    Range mAnchor = kUnresolved;
    SVScriptNote mNote;
    // The note object the undo took out, put back by the redo.
    std::shared_ptr<SVScriptNote> mObject;
};
