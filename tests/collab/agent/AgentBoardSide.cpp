/*
 * Passes each session event on, unchanged, to the board delegate it owns. The delegate must not be
 * null, since the calls don't check.
 */
#include "AgentBoardSide.h"

#include "model/collab/boards/SVDisplayBoardCollabCmdDelegate.h"
#include "model/collab/scripttext/SVRemoteCommandState.h"

AgentBoardSide::AgentBoardSide(std::unique_ptr<SVDisplayBoardCollabCmdDelegate> boards) : mBoards(std::move(boards)) {}

// Defined here because deleting the delegate needs its full type, which the header only declares.
AgentBoardSide::~AgentBoardSide() = default;

void AgentBoardSide::HandleRemoteCommand(std::unique_ptr<SVRemoteCommandState>& state)
{
    mBoards->HandleRemoteCommand(state);
}

void AgentBoardSide::DidStartSession(const SVCollabLock& lock) { mBoards->DidStartSession(lock); }

void AgentBoardSide::DidEndSession() { mBoards->DidEndSession(); }

void AgentBoardSide::SendSelectionsToUser(std::uint64_t recipient) { mBoards->SendSelectionsToUser(recipient); }

void AgentBoardSide::ReleaseUserLocks(std::uint64_t userId) { mBoards->ReleaseUserLocks(userId); }

void AgentBoardSide::ResetBoardUndo(SVDisplayBoard& board) { mBoards->ResetBoardUndo(board); }
