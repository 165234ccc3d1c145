#pragma once

#include "core/services/undo/SVUndoMgrDelegate.h"
#include "core/services/undo/SVUndoObject.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class SVUndoable;

// Posted when a recording closes with a new step on the undo stack.
inline constexpr char kUndoRedoChanged[] = "Undo Redo Changed";

// The undo and redo history of one editing context (a document, or a dialog that edits on its
// own). An edit records one step between BeginRecording and the matching EndRecording (normally
// through an SVUndoRecordingScope); nested recordings join the outer step, and an edit that the
// newest step accepts (CanMerge, or the merge flag) joins that step on the stack. The step goes
// on the undo stack when the outermost recording closes. Undo performs the newest step and keeps
// its inverse on the redo stack; Redo does the mirror.
//
// A stack of delegates observes and may veto recording, undo and redo; the manager's own
// delegate, which allows everything, stays at the bottom.
//
// The undo stack holds no limit until it first reaches 105 steps; from then on it is held to
// 100, the oldest steps dropped first.
//
// Main thread only.
class SVUndoMgr {
public:
    using Stack = std::deque<std::shared_ptr<SVUndoObject>>;

    enum State : int { kIdle = 0, kUndoing = 1, kRedoing = 2 };

    static constexpr std::size_t kLimitTrigger = 105;
    static constexpr int kDefaultLimit = 100;

    SVUndoMgr();
    virtual ~SVUndoMgr();
    SVUndoMgr(const SVUndoMgr&) = delete;
    SVUndoMgr& operator=(const SVUndoMgr&) = delete;

    // Empties both stacks and returns to the idle state.
    void ClearUndoStacks();
    void ClearUndoStack();
    void ClearRedoStack();

    bool CanUndo() const { return !mUndoStack.empty(); }
    bool CanRedo() const { return !mRedoStack.empty(); }
    std::size_t GetUndoCount() const { return mUndoStack.size(); }
    std::size_t GetRedoCount() const { return mRedoStack.size(); }
    // The newest step of the stack, or null.
    SVUndoObject* GetTopUndoObject() const;
    SVUndoObject* GetTopRedoObject() const;
    // Remove the newest step of the stack, when there is one.
    void PopUndoObject();
    void PopRedoObject();

    // Undo performs the newest undo step and puts its inverse on the redo stack; Redo the mirror.
    // A step that fails is reported (see ReportFailedStep), the owner marks itself modified
    // (MarkModifiedAfterFailedStep), and then both histories are cleared: a half-applied step
    // leaves nothing the remaining steps could safely apply to. The failure does not reach the
    // caller.
    void Undo();
    void Redo();

    // The title of the Undo and Redo commands: empty when the stack is empty; otherwise the
    // localised "Undo" ("Redo"), followed by a space and the step's name when it has one.
    std::string GetUndoTitle() const;
    std::string GetRedoTitle() const;

    // kUndoing while a step performs inside Undo, kRedoing inside Redo, else kIdle: models tell
    // an undo or a redo from a new edit by it.
    int GetState() const { return mState; }

    // The step being recorded, or null.
    SVUndoObject* GetCurrentUndoObject() const { return mCurrent.get(); }
    bool IsRecording() const { return mCurrent != nullptr; }
    void SetCurrentUndoObject(std::shared_ptr<SVUndoObject> step);
    // Hand a model's change to the step being recorded; nothing outside a recording.
    void NotifyCurrentUndoObject(int typeCode, void* data);
    // Hand a (data kind, value) pair to the step being recorded (its SetUndoData); nothing outside
    // a recording.
    void SetCurrentUndoData(int kind, std::int64_t value);
    void SetCurrentUndoAction(const SVUndoObject::Action& action);

    // Opens a recording of an edit of the undoable: a step for the action (made by the
    // undoable), a plain step with the name (action -1), or the caller's step (action -1; the
    // manager takes it from the slot only when it becomes the current step, otherwise it stays
    // with the caller). With the merge flag the edit joins the newest step, and nothing is
    // recorded when the undo stack is empty. Answers whether the recording opened: after true,
    // the caller closes it with EndRecording; after false (the top delegate refused) it must not.
    // A failure of the undoable's CreateUndoObject leaves the recording unopened and passes on.
    bool BeginRecording(SVUndoable* undoable, int actionID, bool merge);
    bool BeginRecording(SVUndoable* undoable, const std::string& name, bool merge);
    bool BeginRecording(SVUndoable* undoable, std::unique_ptr<SVUndoObject>& step, bool merge);
    // Closes the innermost open recording. At the outermost close a new step is pushed and
    // "Undo Redo Changed" is posted (with the undoable as sender when it is a subject), unless
    // the step is empty or the top delegate refuses it: then it is dropped. A merged step stays
    // where it is and nothing is posted.
    void EndRecording(SVUndoable* undoable);

    // Pushes a step as the newest undo step (applying the limit), tells the top delegate and
    // empties the redo stack. Nothing for a null step.
    void AddUndoObject(std::shared_ptr<SVUndoObject> step);

    // Sets the limit (0: none; a negative count counts as 0) and drops the oldest undo steps,
    // then the oldest redo steps, beyond it.
    void SetUndoLimit(int count);
    std::size_t GetUndoLimit() const { return mLimit; }
    // Drops the oldest steps of the stack beyond the limit.
    void TrimToLimit(Stack& stack);

    // Pushes a delegate (not owned) when it is not null.
    void PushDelegate(SVUndoMgrDelegate* delegate);
    // Removes the top delegate; the manager's own one is never removed.
    void PopDelegate();
    // Removes the delegate wherever it stands in the stack (its owner goes away); the manager's
    // own one is never removed.
    void RemoveDelegate(SVUndoMgrDelegate* delegate);
    SVUndoMgrDelegate* GetTopDelegate() const { return mDelegates.empty() ? nullptr : mDelegates.back(); }

protected:
    // Reports a step that failed while being undone (or redone, when undoing is false) with
    // the reason: to the error handler ("Undo failed" or "Redo failed") and in an alert that
    // tells the writer the history is gone. Called before the owner is marked modified and
    // before the histories are cleared.
    virtual void ReportFailedStep(bool undoing, const std::string& reason);
    // The owner's part after a failed step: a document marks itself modified, since its content
    // may be half changed. The base does nothing.
    virtual void MarkModifiedAfterFailedStep();

private:
    bool Open(SVUndoable* undoable, int actionID, const std::string& name, std::unique_ptr<SVUndoObject>* step,
              bool merge);
    void Perform(bool undoing);
    void FailStep(bool undoing, const std::string& reason) noexcept;

    Stack mUndoStack;
    Stack mRedoStack;
    std::size_t mLimit = 0;
    int mState = kIdle;
    std::shared_ptr<SVUndoObject> mCurrent;
    int mNesting = 0;
    std::deque<SVUndoMgrDelegate*> mDelegates;
    SVUndoMgrDelegate mDefaultDelegate;
};
