#pragma once

#include "model/collab/document/SVCollabBoardSide.h"

#include <memory>

class SVDisplayBoardCollabCmdDelegate;

// The boards' part of the agent's session: the board collaboration delegate, driven by the
// document's collaboration delegate at the session's events.
class AgentBoardSide : public SVCollabBoardSide {
public:
    explicit AgentBoardSide(std::unique_ptr<SVDisplayBoardCollabCmdDelegate> boards);
    ~AgentBoardSide() override;

    SVDisplayBoardCollabCmdDelegate& GetBoards() const { return *mBoards; }

    void HandleRemoteCommand(std::unique_ptr<SVRemoteCommandState>& state) override;
    void DidStartSession(const SVCollabLock& lock) override;
    void DidEndSession() override;
    void SendSelectionsToUser(std::uint64_t recipient) override;
    void ReleaseUserLocks(std::uint64_t userId) override;
    void ResetBoardUndo(SVDisplayBoard& board) override;

private:
    std::unique_ptr<SVDisplayBoardCollabCmdDelegate> mBoards;
};
