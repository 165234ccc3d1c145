/*
 * Keeps the undo and redo stacks and the one step being recorded. Open makes or picks the current
 * step, changes are handed to it while it is current, and EndRecording passes a new step to
 * AddUndoObject, which also empties the redo stack. Perform takes the newest step off one stack
 * and puts its inverse on the other; a step that throws goes to FailStep, which ends by clearing
 * both.
 */
#include "core/services/undo/SVUndoMgr.h"

#include "core/kernel/SVException.h"
#include "core/resources/SVStringResourceMgr.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVSubject.h"
#include "core/services/undo/SVUndoable.h"
#include "core/strings/SVStringID.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace {

// "Core" strings put before a step's name in the command titles.
constexpr int kUndoTitlePrefix = 15;
constexpr int kRedoTitlePrefix = 16;

std::string Title(const SVUndoMgr::Stack& stack, int prefixIndex) {
    if (stack.empty())
        return std::string();
    const std::string name = stack.back()->GetName();
    std::string title = sv::GetString(sv::strings::kCore[prefixIndex]);
    if (!name.empty()) {
        title += ' ';
        title += name;
    }
    return title;
}

} // namespace

SVUndoMgr::SVUndoMgr() { mDelegates.push_back(&mDefaultDelegate); }

SVUndoMgr::~SVUndoMgr() { ClearUndoStacks(); }

void SVUndoMgr::ClearUndoStacks() {
    mState = kIdle;
    ClearUndoStack();
    ClearRedoStack();
}

void SVUndoMgr::ClearUndoStack() { mUndoStack.clear(); }

void SVUndoMgr::ClearRedoStack() { mRedoStack.clear(); }

SVUndoObject* SVUndoMgr::GetTopUndoObject() const { return mUndoStack.empty() ? nullptr : mUndoStack.back().get(); }

SVUndoObject* SVUndoMgr::GetTopRedoObject() const { return mRedoStack.empty() ? nullptr : mRedoStack.back().get(); }

void SVUndoMgr::PopUndoObject() {
    if (!mUndoStack.empty())
        mUndoStack.pop_back();
}

void SVUndoMgr::PopRedoObject() {
    if (!mRedoStack.empty())
        mRedoStack.pop_back();
}

void SVUndoMgr::Undo() { Perform(true); }

void SVUndoMgr::Redo() { Perform(false); }

void SVUndoMgr::Perform(bool undoing) {
    Stack& source = undoing ? mUndoStack : mRedoStack;
    Stack& target = undoing ? mRedoStack : mUndoStack;
    TrackUsageEvent(undoing ? "Undo" : "Redo");
    if (source.empty())
        return;
    // Asked while the step is still on its stack, so a refusal leaves both histories as they were.
    if (SVUndoMgrDelegate* delegate = GetTopDelegate()) {
        if (!(undoing ? delegate->CanUndo(*this) : delegate->CanRedo(*this)))
            return;
    }

    // The step leaves its stack before it performs, and this local keeps it alive even if the
    // stacks change meanwhile.
    const std::shared_ptr<SVUndoObject> step = std::move(source.back());
    source.pop_back();

    // Resets the state on every way out, but only after the delegate call at the end, so DidUndo
    // and DidRedo still see kUndoing or kRedoing.
    struct StateScope {
        int& state;
        ~StateScope() { state = kIdle; }
    } scope{mState};
    mState = undoing ? kUndoing : kRedoing;
    try {
        std::shared_ptr<SVUndoObject> inverse = step->Perform();
        // Pushed directly because AddUndoObject would empty the redo stack: with two steps to
        // redo, the first Redo would lose the second. A null inverse adds nothing to the other
        // stack.
        if (inverse) {
            target.push_back(std::move(inverse));
            TrimToLimit(target);
        }
    } catch (...) {
        std::string reason = "Unknown error";
        std::string detail;
        DescribeCurrentException(reason, detail);
        FailStep(undoing, reason + detail);
        return;
    }

    if (SVUndoMgrDelegate* delegate = GetTopDelegate()) {
        if (undoing)
            delegate->DidUndo(*this);
        else
            delegate->DidRedo(*this);
    }
}

// The state goes idle first, so the two hooks no longer see an undo or redo in progress. Each hook
// has its own try block, so a failure in one stops neither the other nor the clearing.
void SVUndoMgr::FailStep(bool undoing, const std::string& reason) noexcept {
    mState = kIdle;
    try {
        ReportFailedStep(undoing, reason);
    } catch (...) {
        ReportCurrentException("Unable to report the failed step");
    }
    try {
        MarkModifiedAfterFailedStep();
    } catch (...) {
        ReportCurrentException("Unable to mark the document modified");
    }
    ClearUndoStacks();
}

void SVUndoMgr::ReportFailedStep(bool undoing, const std::string& reason) {
    SVErrorHandler().LogError(undoing ? "Undo failed" : "Redo failed", reason);
    ShowAlert(undoing ? "The change could not be undone." : "The change could not be redone.",
              reason + "\nThe undo history has been cleared.", 0);
}

void SVUndoMgr::MarkModifiedAfterFailedStep() {}

std::string SVUndoMgr::GetUndoTitle() const { return Title(mUndoStack, kUndoTitlePrefix); }

std::string SVUndoMgr::GetRedoTitle() const { return Title(mRedoStack, kRedoTitlePrefix); }

void SVUndoMgr::SetCurrentUndoObject(std::shared_ptr<SVUndoObject> step) { mCurrent = std::move(step); }

void SVUndoMgr::NotifyCurrentUndoObject(int typeCode, void* data) {
    if (mCurrent)
        mCurrent->Notify(typeCode, data);
}

void SVUndoMgr::SetCurrentUndoData(int kind, std::int64_t value) {
    if (mCurrent)
        mCurrent->SetUndoData(kind, value);
}

void SVUndoMgr::SetCurrentUndoAction(const SVUndoObject::Action& action) {
    if (mCurrent)
        mCurrent->SetAction(action);
}

bool SVUndoMgr::BeginRecording(SVUndoable* undoable, int actionID, bool merge) {
    return Open(undoable, actionID, std::string(), nullptr, merge);
}

bool SVUndoMgr::BeginRecording(SVUndoable* undoable, const std::string& name, bool merge) {
    return Open(undoable, -1, name, nullptr, merge);
}

bool SVUndoMgr::BeginRecording(SVUndoable* undoable, std::unique_ptr<SVUndoObject>& step, bool merge) {
    return Open(undoable, -1, std::string(), &step, merge);
}

bool SVUndoMgr::Open(SVUndoable* undoable, int actionID, const std::string& name,
                     std::unique_ptr<SVUndoObject>* step, bool merge) {
    if (SVUndoMgrDelegate* delegate = GetTopDelegate()) {
        if (!delegate->CanRecord(*this, undoable))
            return false;
        delegate->DidBeginRecording(*this, actionID, merge, undoable);
    }

    // An edit inside an edit joins the outer step.
    if (mCurrent) {
        // Counts the inner recordings only: three nested calls leave 2 here, two closes bring it
        // to 0, and the third close ends the step.
        ++mNesting;
        return true;
    }

    if (!mUndoStack.empty()) {
        const std::shared_ptr<SVUndoObject>& newest = mUndoStack.back();
        if (merge || newest->CanMerge(actionID, undoable)) {
            // The step is already on the stack, so EndRecording will not pass it to AddUndoObject,
            // and the redo steps have to be dropped here.
            mRedoStack.clear();
            mCurrent = newest;
            return true;
        }
    } else if (merge) {
        // No step becomes current, so EndRecording finds nothing to close.
        return true;
    }

    // The caller's step wins, then a name, then a step made by the undoable; an empty slot or an
    // empty name falls through to the next choice. With none of them, only action -1 gets a plain
    // step.
    if (step && *step)
        mCurrent = std::move(*step);
    else if (!name.empty())
        mCurrent = std::make_shared<SVUndoObject>(name);
    else if (undoable)
        mCurrent = undoable->CreateUndoObject(actionID);
    else if (actionID == -1)
        mCurrent = std::make_shared<SVUndoObject>();
    else
        throw std::runtime_error("Undo object could not be created.");
    return true;
}

void SVUndoMgr::EndRecording(SVUndoable* undoable) {
    // The top delegate is asked at every close, nested ones included, but its answer counts only
    // for a new step at the outermost close.
    bool keep = true;
    if (SVUndoMgrDelegate* delegate = GetTopDelegate())
        keep = delegate->CanEndRecording(*this, undoable);
    if (!mCurrent)
        return;
    if (mNesting > 0) {
        --mNesting;
        return;
    }

    // Recording ends before the step is pushed, so delegates and observers called below find no
    // current step.
    const std::shared_ptr<SVUndoObject> step = std::move(mCurrent);
    mCurrent = nullptr;
    // A merged step is already on the stack.
    if (!mUndoStack.empty() && mUndoStack.back() == step)
        return;
    if (!keep || step->IsEmpty())
        return;

    AddUndoObject(step);
    SVNotificationCenter::GetInstance().PostNotification(kUndoRedoChanged, dynamic_cast<SVSubject*>(undoable));
}

void SVUndoMgr::AddUndoObject(std::shared_ptr<SVUndoObject> step) {
    if (!step)
        return;
    // With 105 steps present, the limit becomes 100 and the oldest five go; the push makes 101 and
    // the trim below drops one more. With 104 present and no limit set, the push simply makes 105.
    if (mUndoStack.size() >= kLimitTrigger)
        SetUndoLimit(kDefaultLimit);
    mUndoStack.push_back(std::move(step));
    TrimToLimit(mUndoStack);
    if (SVUndoMgrDelegate* delegate = GetTopDelegate())
        delegate->DidAddUndoObject(*this);
    // Emptied last, so the delegate can still see the old redo steps in DidAddUndoObject.
    mRedoStack.clear();
}

void SVUndoMgr::SetUndoLimit(int count) {
    mLimit = count > 0 ? static_cast<std::size_t>(count) : 0;
    TrimToLimit(mUndoStack);
    TrimToLimit(mRedoStack);
}

void SVUndoMgr::TrimToLimit(Stack& stack) {
    // Zero means no limit; without this return the loop would empty the stack.
    if (mLimit == 0)
        return;
    while (stack.size() > mLimit)
        stack.pop_front();
}

void SVUndoMgr::PushDelegate(SVUndoMgrDelegate* delegate) {
    if (delegate)
        mDelegates.push_back(delegate);
}

void SVUndoMgr::RemoveDelegate(SVUndoMgrDelegate* delegate) {
    if (!delegate || delegate == &mDefaultDelegate)
        return;
    std::erase(mDelegates, delegate);
}

void SVUndoMgr::PopDelegate() {
    // The constructor put the manager's own delegate at the bottom, so the last entry has to stay.
    if (mDelegates.size() >= 2)
        mDelegates.pop_back();
}
