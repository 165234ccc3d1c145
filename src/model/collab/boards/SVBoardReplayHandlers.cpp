/*
 * Holds the lock rules and shared state that the board replay handlers work with. Install
 * registers the three handler families. Current bundles the command being replayed, so it needs a
 * delegate whose mRemoteState and board are set. The Replay helpers then decide whether a change
 * may run and be relayed.
 */
#include "model/collab/boards/SVBoardReplayHandlers.h"

#include "model/collab/boards/SVDisplayBoardCollabCmdDelegate.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/scripttext/SVRemoteCommandState.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/notify/messages/SVBoardMessages.h"

#include <deque>

void SVBoardReplayHandlers::Install(SVDisplayBoardCollabCmdDelegate& delegate)
{
    InstallItemHandlers(delegate);
    InstallListItemHandlers(delegate);
    InstallLaneHandlers(delegate);
}

SVBoardReplayHandlers::Replay SVBoardReplayHandlers::Current(SVDisplayBoardCollabCmdDelegate& delegate)
{
    SVRemoteCommandState& state = *delegate.mRemoteState;
    return Replay{delegate, state, *state.board, delegate.GetController().get()};
}

std::uint64_t SVBoardReplayHandlers::Replay::Me() const { return controller ? controller->GetMyUserId() : 0; }

// The controller is tested apart from the ids because Me gives 0 without one, which could match an
// originator of 0.
bool SVBoardReplayHandlers::Replay::Mine() const { return controller && state.originatorId == Me(); }

bool SVBoardReplayHandlers::Replay::AtSequencer() const { return controller && controller->IsSequencer(); }

// Off the sequencer the answer is true, since the order was settled before the relay. At the
// sequencer, with holder 7 and originator 5, the request is dropped; holder 0 or 5 lets it
// through.
bool SVBoardReplayHandlers::Replay::MayChange(const SVUUID& item) const
{
    if (!AtSequencer())
        return true;
    const std::uint64_t holder = delegate.GetLockHolder(item);
    if (holder == 0 || holder == state.originatorId)
        return true;
    delegate.Drop("a writer asked to change an item another writer holds");
    Skip();
    return false;
}

void SVBoardReplayHandlers::Replay::LockForOriginator(const SVUUID& item) const
{
    if (delegate.GetLockHolder(item) == 0)
        delegate.mItemLocks.emplace(item, state.originatorId);
}

void SVBoardReplayHandlers::Replay::Skip() const { delegate.mRelayDropped = true; }

void SVBoardReplayHandlers::PostSelectionChanged(SVDisplayBoardCollabCmdDelegate& delegate, const SVUUID& item,
                                                 bool selected)
{
    // An unselected item goes in the message's first list, a selected one in the second.
    const std::deque<SVUUID> none;
    const std::deque<SVUUID> one{item};
    const SVBeatSelectionChangedMessage message(selected ? none : one, selected ? one : none);
    const SVNotificationScope open(SVNotificationCenter::GetInstance(), false);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, &delegate));
}
