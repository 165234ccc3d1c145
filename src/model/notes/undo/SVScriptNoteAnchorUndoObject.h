#pragma once

#include "model/notes/undo/SVScriptNotePropertiesUndoObject.h"

// The step kept for a change of a note's anchor: it holds the note ID (1037) and a second number
// (1038); performing it renumbers the notes and announces the note. Nothing records one today.
class SVScriptNoteAnchorUndoObject : public SVScriptNotePropertiesUndoObject {
public:
    static constexpr int kDataNote = 1037;
    static constexpr int kDataSecondNumber = 1038;

    using SVScriptNotePropertiesUndoObject::SVScriptNotePropertiesUndoObject;

    std::unique_ptr<SVUndoObject> Perform() override;
    std::string GetName() const override;
    void SetUndoData(int kind, std::int64_t value) override;
};
