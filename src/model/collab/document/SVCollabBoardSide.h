#pragma once

#include <cstdint>
#include <memory>

class SVDisplayBoard;
struct SVRemoteCommandState;
struct SVCollabLock;

// The boards' part of a collaboration session, as the document's collaboration delegate drives
// it: the board side registers one (SVScrivoraCollabDelegate::SetBoardSide) and the delegate
// calls it at the session's events, after the script text's part. Main thread only.
class SVCollabBoardSide {
public:
    SVCollabBoardSide() = default;
    SVCollabBoardSide(const SVCollabBoardSide&) = delete;
    SVCollabBoardSide& operator=(const SVCollabBoardSide&) = delete;
    virtual ~SVCollabBoardSide() = default;

    // Takes (moves out of the pointer) and replays an arriving command that is a board's; leaves
    // any other command in the pointer. The delegate's notification scope is open around it.
    virtual void HandleRemoteCommand(std::unique_ptr<SVRemoteCommandState>& state) = 0;
    // Lock 0's document became the session's (also again, after a refresh or a rejoin): install
    // on its boards.
    virtual void DidStartSession(const SVCollabLock& lock) = 0;
    // The session ends for the document, or the document is about to be replaced by a received
    // copy: leave its boards.
    virtual void DidEndSession() = 0;
    // The host has just sent the script to a joining writer: send that writer the item locks.
    virtual void SendSelectionsToUser(std::uint64_t recipient) = 0;
    // A writer left or was lost: its item locks go.
    virtual void ReleaseUserLocks(std::uint64_t userId) = 0;
    // The session document's window shows no script view: the board becomes the owner of the
    // undo history (which empties it, as boards record no undo in a session).
    virtual void ResetBoardUndo(SVDisplayBoard& board) = 0;
};
