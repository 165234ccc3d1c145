#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/services/undo/SVUndoObject.h"
#include "model/arcway/SVArcwayLaneInfo.h"
#include "model/elements/SVElementList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVArcwayDisplayBoard;
class SVUndoRecordingScope;
class SVUndoable;

// One undo step of a lane edit made on the Arcway's lane strip (add, remove, indent, outdent,
// move, change element, format, rename, a lane drag). It keeps, from the moment it is made, the
// board's outline lanes, the script's element list (a lane edit may rename an element, change
// its level or add a copy of it), the board's display area and, through a board step, every
// board's items (the beats a removed lane takes with it, their page goals and lanes).
// Performing it makes the inverse (all of that as it is now) and gives back what was kept: the
// lanes and the elements first, so that returning beats find their lane, then the items; then the
// board lays its pages and items out again and the strip rebuilds its labels.
//
// Empty while the lanes, the elements and the items are as kept, so a lane edit that changed
// nothing is dropped.
class SVArcwayLaneUndo : public SVUndoObject {
public:
    using Lanes = std::vector<SVArcwayLaneInfo>;

    // A step named after the edit (the lane menu's title of its command) over the board.
    SVArcwayLaneUndo(std::string name, const std::weak_ptr<SVArcwayDisplayBoard>& board);
    ~SVArcwayLaneUndo() override;

    std::unique_ptr<SVUndoObject> Perform() override;
    std::string GetName() const override { return mName; }
    bool IsEmpty() const override;
    // Reports reach the items' part.
    void Notify(int typeCode, void* data) override;
    void SetUndoData(int kind, std::int64_t value) override;
    bool CanMerge(int, SVUndoable*) const override { return false; }

private:
    SVArcwayLaneUndo(std::string name, std::weak_ptr<SVArcwayDisplayBoard> board, Lanes lanes, SVElementList elements,
                     int areaHeight, std::unique_ptr<SVUndoObject> items);
    static Lanes OutlineLanesOf(const SVArcwayDisplayBoard& board);

    std::string mName;
    std::weak_ptr<SVArcwayDisplayBoard> mBoard;
    Lanes mLanes;
    SVElementList mElements;
    int mAreaHeight = 0;
    std::unique_ptr<SVUndoObject> mItems;
};

// Records the lane edits made during its lifetime as one SVArcwayLaneUndo step on the board's
// undo manager. It records nothing when asked not to (a replay of another writer's edit), when
// the board has no manager, while a step is undone or redone, or inside a recording already open
// (the edit is part of that one). In a collaboration session the manager's delegate refuses
// every board step.
class SVArcwayLaneUndoScope {
public:
    SVArcwayLaneUndoScope(const std::weak_ptr<SVArcwayDisplayBoard>& board, const std::string& name, bool record);
    ~SVArcwayLaneUndoScope();
    SVArcwayLaneUndoScope(const SVArcwayLaneUndoScope&) = delete;
    SVArcwayLaneUndoScope& operator=(const SVArcwayLaneUndoScope&) = delete;

    // Whether a new step may be opened on the board's manager now.
    static bool CanRecord(const SVArcwayDisplayBoard& board);
    // Pushes a step made earlier (a lane drag's, made when the drag began) when the manager can
    // record now and the step is not empty; a null step does nothing.
    static void Record(SVArcwayDisplayBoard& board, std::unique_ptr<SVUndoObject> step);

private:
    std::unique_ptr<SVUndoObject> mStep;
    std::unique_ptr<SVUndoRecordingScope> mScope;
};
