#pragma once

#include "model/revisions/dialog/SVRevisionsState.h"
#include "model/scripttext/undo/SVScrivoraGalleyUndo.h"

#include <memory>

// The undo step of applying the revisions dialog (27, the active-revision kind): the script
// step records the text's changes (revision marks cleared) and keeps the tracked-deletion points
// of then; this step keeps the revision manager's sets and settings of then as well. Undo and
// redo put the text, the deletion points and the revision manager back together.
class SVRevisionsApplyUndo : public SVScrivoraGalleyUndo {
public:
    static constexpr int kKind = 27;
    // The step's name in the Undo and Redo titles, both ways.
    static constexpr char kName[] = "Revisions";

    // Keeps the script text's revision state as it is now.
    explicit SVRevisionsApplyUndo(SVSPText& text);
    ~SVRevisionsApplyUndo() override;

    // The script step's undo, then the kept revision state; the inverse keeps the state of now.
    std::unique_ptr<SVUndoObject> Perform() override;
    std::string GetName() const override { return kName; }
    bool IsEmpty() const override { return false; }

    const SVRevisionsState& GetKeptState() const { return mKept; }

private:
    SVRevisionsState mKept;
};
