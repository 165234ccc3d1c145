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
    void DidStartSession(SVCollabController& controller, const SVCollabLock& lock) override;
    void DidEndSession(SVCollabController& controller, const SVCollabLock& lock) override;
    void SendSelectionsToUser(SVCollabController& controller, std::uint64_t recipient) override;
    void ReleaseUserLocks(std::uint64_t userId) override;
    void ResetBoardUndo(SVDisplayBoard& board) override;

private:
    std::unique_ptr<SVDisplayBoardCollabCmdDelegate> mBoards;
};
