#include "core/services/undo/SVUndoMgrDelegate.h"

SVUndoMgrDelegate::~SVUndoMgrDelegate() = default;

bool SVUndoMgrDelegate::CanRecord(SVUndoMgr&, SVUndoable*) { return true; }

void SVUndoMgrDelegate::DidBeginRecording(SVUndoMgr&, int, bool, SVUndoable*) {}

bool SVUndoMgrDelegate::CanEndRecording(SVUndoMgr&, SVUndoable*) { return true; }

void SVUndoMgrDelegate::DidAddUndoObject(SVUndoMgr&) {}

void SVUndoMgrDelegate::DidUndo(SVUndoMgr&) {}

void SVUndoMgrDelegate::DidRedo(SVUndoMgr&) {}

bool SVUndoMgrDelegate::CanRedo(SVUndoMgr&) { return true; }

bool SVUndoMgrDelegate::CanUndo(SVUndoMgr&) { return true; }

void SVUndoMgrDelegate::PushUndoable(SVUndoable* undoable) { mUndoables.push_back(undoable); }

void SVUndoMgrDelegate::PopUndoable() {
    if (!mUndoables.empty())
        mUndoables.pop_back();
}

SVUndoable* SVUndoMgrDelegate::GetTopUndoable() const { return mUndoables.empty() ? nullptr : mUndoables.back(); }
