#pragma once

#include "core/services/commands/SVCommand.h"

#include <memory>

class SVDisplayBoard;

// Sends the beats selected on the Plotwall into the script as script text at the script's
// selection (one undo step of the script, its edits reaching a session together). The beats
// travel through a clipboard of the command's own: the writer's clipboard is left as it was.
// Enabled on a Plotwall that still exists with a selected beat.
class SVListItemToScriptCommand : public SVCommandImp {
public:
    static constexpr int kUndoAction = 17;

    explicit SVListItemToScriptCommand(const std::shared_ptr<SVDisplayBoard>& board) : mBoard(board) {}

    // std::runtime_error "Cannot send to script::Board does not exist!" once the board is gone.
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;

private:
    std::weak_ptr<SVDisplayBoard> mBoard;
};
