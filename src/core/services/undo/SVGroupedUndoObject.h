#pragma once

#include "core/services/undo/SVUndoObject.h"

#include <memory>
#include <string>
#include <vector>

// One undo step made of several steps of different kinds (say, the board's step for beats and
// the script's step for scenes of one colour change). While it records, every report reaches
// every part, and each part takes its own kinds; undoing it undoes the parts from the last to
// the first, passing over the parts that recorded nothing, and its inverse holds their inverses.
// The inverse performs every part it holds: the inverse of a step that puts back a snapshot may
// record nothing of its own and still be what redoes the edit.
class SVGroupedUndoObject : public SVUndoObject {
public:
    explicit SVGroupedUndoObject(std::string name);

    // Null steps are dropped.
    void AddStep(std::unique_ptr<SVUndoObject> step);
    std::size_t GetStepCount() const { return mSteps.size(); }
    SVUndoObject* GetStep(std::size_t index) const { return index < mSteps.size() ? mSteps[index].get() : nullptr; }

    std::unique_ptr<SVUndoObject> Perform() override;
    void Notify(int typeCode, void* data) override;
    void SetUndoData(int kind, std::int64_t value) override;
    // Empty while every part is.
    bool IsEmpty() const override;
    bool CanMerge(int, SVUndoable*) const override { return false; }

private:
    std::vector<std::unique_ptr<SVUndoObject>> mSteps;
    bool mPerformsEveryPart = false;
};
