#pragma once

#include <deque>

class SVUndoMgr;
class SVUndoable;

// Lets the owner of the current editing context observe and veto recording, undo and redo. The
// base allows everything and observes nothing; it also keeps a stack of undoables for its
// subclasses.
class SVUndoMgrDelegate {
public:
    SVUndoMgrDelegate() = default;
    SVUndoMgrDelegate(const SVUndoMgrDelegate&) = default;
    SVUndoMgrDelegate& operator=(const SVUndoMgrDelegate&) = default;
    virtual ~SVUndoMgrDelegate();

    // Asked when a recording opens; false skips the recording.
    virtual bool CanRecord(SVUndoMgr& manager, SVUndoable* undoable);
    // After a recording opened, at every nesting level.
    virtual void DidBeginRecording(SVUndoMgr& manager, int actionID, bool merge, SVUndoable* undoable);
    // Asked at every close; at the outermost close false discards the step.
    virtual bool CanEndRecording(SVUndoMgr& manager, SVUndoable* undoable);
    // After a step was pushed on the undo stack.
    virtual void DidAddUndoObject(SVUndoMgr& manager);
    virtual void DidUndo(SVUndoMgr& manager);
    virtual void DidRedo(SVUndoMgr& manager);
    // False cancels a redo.
    virtual bool CanRedo(SVUndoMgr& manager);
    // False cancels an undo.
    virtual bool CanUndo(SVUndoMgr& manager);

    virtual void PushUndoable(SVUndoable* undoable);
    // Removes the top undoable; nothing when there is none.
    virtual void PopUndoable();
    // Null when the stack is empty.
    virtual SVUndoable* GetTopUndoable() const;

private:
    std::deque<SVUndoable*> mUndoables;
};
