/*
 * Turns the undo manager's callbacks into command tokens that the owning script text or board is
 * asked to grant. Each undoable is first sorted by its type, and the token's name says which step
 * is meant. DidBeginRecording ignores the answer, while CanEndRecording, CanUndo and CanRedo hand
 * it back to the manager, except where the end of a board's edit clears the history. PushUndoable
 * and PopUndoable keep mOwnerKind in step with the top undoable, and Announce relies on that to
 * find the text.
 */
#include "model/collab/document/SVScrivoraCollabUndoMgrDelegate.h"

#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "model/collab/scripttext/SVRemoteCommandNames.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include "core/services/tokens/SVSubscriberDelegateToken.h"
#include "core/services/undo/SVUndoMgr.h"

namespace {

// Whether the text's collaboration delegate is replaying another writer's command: what the
// replay records or undoes belongs to that command, which travelled already.
bool IsReplaying(SVSPText& text)
{
    // The cast gives null for a missing delegate as well as for one of another type; both count as
    // not replaying, so the step is then announced as this writer's own.
    const auto* delegate = dynamic_cast<const SVSPTextCollabCommandDelegate*>(text.GetCommandDelegate());
    return delegate && delegate->GetRemoteState() != nullptr;
}

} // namespace

SVScrivoraCollabUndoMgrDelegate::OwnerKind SVScrivoraCollabUndoMgrDelegate::GetOwnerKind(SVUndoable* owner)
{
    if (!owner)
        return kNoOwner;
    if (dynamic_cast<SVSPText*>(owner))
        return kTextOwner;
    if (dynamic_cast<SVDisplayBoard*>(owner))
        return kBoardOwner;
    return kNoOwner;
}

bool SVScrivoraCollabUndoMgrDelegate::CanRecord(SVUndoMgr&, SVUndoable* undoable)
{
    // While kBoardsRecordUndo is false this refuses boards only: a text, null or an undoable of
    // another type may still record. CanEndRecording asks the same question to decide whether the
    // history must go.
    return kBoardsRecordUndo || GetOwnerKind(undoable) != kBoardOwner;
}

void SVScrivoraCollabUndoMgrDelegate::DidBeginRecording(SVUndoMgr&, int actionID, bool merge, SVUndoable* undoable)
{
    switch (GetOwnerKind(undoable)) {
    case kBoardOwner: {
        auto* board = dynamic_cast<SVDisplayBoard*>(undoable);
        SVSubscriberDelegateToken<SVDisplayBoard, const int&, const bool&> token(
            board, kRemoteCommandDisplayBoardStartUndoRecording, true, actionID, merge);
        token.TryAcquire();
        break;
    }
    case kTextOwner: {
        auto* text = dynamic_cast<SVSPText*>(undoable);
        if (IsReplaying(*text))
            break;
        sv::sptext::StartUndoToken token(text, kRemoteCommandStartUndoRecording, true, actionID, merge);
        token.TryAcquire();
        break;
    }
    case kNoOwner:
        break;
    }
}

bool SVScrivoraCollabUndoMgrDelegate::CanEndRecording(SVUndoMgr& manager, SVUndoable* undoable)
{
    switch (GetOwnerKind(undoable)) {
    case kBoardOwner: {
        auto* board = dynamic_cast<SVDisplayBoard*>(undoable);
        SVSubscriberDelegateToken<SVDisplayBoard> token(board, kRemoteCommandDisplayBoardStopUndoRecording, true);
        // Acquired before the history is cleared, so the stop is requested even when its answer is
        // replaced by false below.
        bool keep = token.TryAcquire();
        // The board's edit is not undoable in a session, and the text steps recorded before it
        // could no longer be undone in the order they were made: the whole history goes, on
        // every copy that ends this edit.
        if (SVUndoMgrDelegate* top = manager.GetTopDelegate(); top && !top->CanRecord(manager, undoable)) {
            // With this delegate on top the branch is taken for every board, since CanRecord
            // refuses them; with another delegate on top, that one's answer decides.
            manager.ClearUndoStacks();
            keep = false;
        }
        return keep;
    }
    case kTextOwner: {
        auto* text = dynamic_cast<SVSPText*>(undoable);
        if (IsReplaying(*text))
            return true;
        sv::sptext::PlainToken token(text, kRemoteCommandStopUndoRecording, true);
        return token.TryAcquire();
    }
    case kNoOwner:
        break;
    }
    return true;
}

SVSPText* SVScrivoraCollabUndoMgrDelegate::GetOwnerText() const
{
    return mOwnerKind == kTextOwner ? dynamic_cast<SVSPText*>(GetTopUndoable()) : nullptr;
}

bool SVScrivoraCollabUndoMgrDelegate::Announce(const char* name)
{
    SVSPText* text = GetOwnerText();
    // With no text on top, or during a replay, there is nothing to announce, and true lets the
    // manager go ahead without a token.
    if (!text || IsReplaying(*text))
        return true;
    sv::sptext::PlainToken token(text, name, true);
    return token.TryAcquire();
}

bool SVScrivoraCollabUndoMgrDelegate::CanUndo(SVUndoMgr&) { return Announce(kRemoteCommandUndo.c_str()); }

bool SVScrivoraCollabUndoMgrDelegate::CanRedo(SVUndoMgr&) { return Announce(kRemoteCommandRedo.c_str()); }

void SVScrivoraCollabUndoMgrDelegate::PushUndoable(SVUndoable* undoable)
{
    mOwnerKind = GetOwnerKind(undoable);
    SVUndoMgrDelegate::PushUndoable(undoable);
}

void SVScrivoraCollabUndoMgrDelegate::PopUndoable()
{
    SVUndoMgrDelegate::PopUndoable();
    // Read after the base has popped, so that the kind describes the undoable now on top; read
    // earlier it would still name the one leaving. A null top gives kNoOwner.
    mOwnerKind = GetOwnerKind(GetTopUndoable());
}
