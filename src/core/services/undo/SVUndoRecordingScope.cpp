#include "core/services/undo/SVUndoRecordingScope.h"

#include "core/kernel/SVException.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"

#include <exception>

SVUndoRecordingScope::SVUndoRecordingScope(SVUndoable* undoable, int actionID, bool merge) : mUndoable(undoable) {
    if (SVUndoMgr* manager = mUndoable ? mUndoable->GetUndoMgr() : nullptr)
        mOpen = manager->BeginRecording(mUndoable, actionID, merge);
}

SVUndoRecordingScope::SVUndoRecordingScope(SVUndoable* undoable, const std::string& name, bool merge)
    : mUndoable(undoable) {
    if (SVUndoMgr* manager = mUndoable ? mUndoable->GetUndoMgr() : nullptr)
        mOpen = manager->BeginRecording(mUndoable, name, merge);
}

SVUndoRecordingScope::SVUndoRecordingScope(SVUndoable* undoable, std::unique_ptr<SVUndoObject>& step, bool merge)
    : mUndoable(undoable) {
    if (SVUndoMgr* manager = mUndoable ? mUndoable->GetUndoMgr() : nullptr)
        mOpen = manager->BeginRecording(mUndoable, step, merge);
}

SVUndoRecordingScope::~SVUndoRecordingScope() noexcept {
    if (!mOpen)
        return;
    try {
        if (SVUndoMgr* manager = mUndoable->GetUndoMgr())
            manager->EndRecording(mUndoable);
    } catch (...) {
        ReportCurrentException("Unable to end the undo recording");
    }
}
