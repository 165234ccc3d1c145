#pragma once

#include "model/arcway/SVArcwayDisplayBoard.h"

#include <deque>
#include <functional>
#include <set>

// One move or resize drag on the Arcway, from its first step to its end (or an external drag
// while it passes over the board): the item it started on, the items it carries, the hierarchies
// a move may push and the count of its steps, which the drag stamps on every beat it touches.
// The board owns it; deferred steps run, front first, on every drag step and when it goes.
struct SVArcwayDisplayBoard::DragState {
    using Action = std::function<void()>;

    DragState() = default;
    DragState(const DragState&) = delete;
    DragState& operator=(const DragState&) = delete;
    ~DragState() { RunPendingActions(); }

    void RunPendingActions()
    {
        while (!pendingActions.empty()) {
            Action action = std::move(pendingActions.front());
            pendingActions.pop_front();
            if (action)
                action();
        }
    }

    // The item the drag started on; nil until known.
    SVUUID anchorId = SVUUID::Nil();
    // The anchor's whole hierarchy (move) or the anchor alone (resize).
    std::set<SVUUID> hierarchyIds;
    // What a move hands on as the items that move.
    IDs draggedIds;
    std::deque<Action> pendingActions;
    // The pointer is in the anchor's lane and Option is not held.
    bool sameLane = true;
    int tick = 0;
    // The other hierarchies of the lane, taken when the move starts.
    HierarchyRanges otherHierarchies;
    // The anchor hierarchy's goal range, and its entry (root, lane level, levels).
    SVGenericRange<double> anchorRange = EmptyGoalRange();
    HierarchyEntry anchorEntry;
    // The anchor's left edge when the move started: the pointer's travel is added to it.
    int originX = 0;
};
