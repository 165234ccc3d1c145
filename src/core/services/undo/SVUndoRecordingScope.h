#pragma once

#include <memory>
#include <string>

class SVUndoable;
class SVUndoObject;

// Records the edits made during its lifetime as one undo step of the undoable's manager: opens a
// recording when the undoable has a manager and closes it at the end of the scope. It closes only
// a recording it opened, so a refused recording inside an open one leaves the outer step alone.
class SVUndoRecordingScope {
public:
    // A step for the action, made by the undoable.
    SVUndoRecordingScope(SVUndoable* undoable, int actionID, bool merge = false);
    // A plain step with the name.
    SVUndoRecordingScope(SVUndoable* undoable, const std::string& name, bool merge = false);
    // The caller's step; a step that the manager did not take stays in the caller's slot.
    SVUndoRecordingScope(SVUndoable* undoable, std::unique_ptr<SVUndoObject>& step, bool merge = false);
    // Closes the recording it opened; a failure is written to standard error.
    ~SVUndoRecordingScope() noexcept;

    SVUndoRecordingScope(const SVUndoRecordingScope&) = delete;
    SVUndoRecordingScope& operator=(const SVUndoRecordingScope&) = delete;

    // Whether the scope opened a recording (and will close it).
    bool IsOpen() const { return mOpen; }

private:
    SVUndoable* mUndoable;
    bool mOpen = false;
};
