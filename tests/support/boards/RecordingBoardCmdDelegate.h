#pragma once

#include "core/services/tokens/SVBaseToken.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"

#include <set>
#include <string>
#include <vector>

// A command delegate for tests: it refuses the tokens named in refused, and every token after the
// first grantCount grants (when one is set), and writes "grant NAME", "refuse NAME" and
// "release NAME" in the order they happen. It puts the board's own delegate back when it goes.
class RecordingBoardCmdDelegate : public SVDisplayBoardCmdDelegate {
public:
    explicit RecordingBoardCmdDelegate(SVDisplayBoard& board) : mBoard(board) { board.SetCommandDelegate(this); }
    ~RecordingBoardCmdDelegate() override
    {
        if (mBoard.GetCommandDelegate() == this)
            mBoard.SetCommandDelegate(nullptr);
    }

    bool AllowTokenRequest(SVDisplayBoard*) override
    {
        const SVBaseToken* token = GetCurrentToken();
        const std::string name = token ? token->GetName() : std::string();
        const bool allowed = !refused.contains(name) && (grantCount < 0 || granted < grantCount);
        if (allowed)
            ++granted;
        log.push_back((allowed ? "grant " : "refuse ") + name);
        return allowed;
    }
    void ReleaseToken(SVDisplayBoard* board, SVBaseToken* token) override
    {
        log.push_back("release " + token->GetName());
        SVDisplayBoardCmdDelegate::ReleaseToken(board, token);
    }

    std::set<std::string> refused;
    int grantCount = -1;
    int granted = 0;
    std::vector<std::string> log;

private:
    SVDisplayBoard& mBoard;
};
