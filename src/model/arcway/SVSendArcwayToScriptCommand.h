#pragma once

#include "core/services/commands/SVCommand.h"

#include <memory>

class SVDisplayBoard;

// Send Outline to Script (52001) as the Arcway's board performs it from a menu: the board's beats
// pasted into the script text at the selection in page order, as one undo step (see
// SVDisplayBoardCmdHandler::SendArcwayToScript). Enabled while the board belongs to a script with
// a text; once the board is gone the command does nothing.
class SVSendArcwayToScriptCommand : public SVCommandImp {
public:
    static constexpr int kCommandID = 52001;

    explicit SVSendArcwayToScriptCommand(const std::shared_ptr<SVDisplayBoard>& board) : mBoard(board) {}

    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;

private:
    std::weak_ptr<SVDisplayBoard> mBoard;
};
