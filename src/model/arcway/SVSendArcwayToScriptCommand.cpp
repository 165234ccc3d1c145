/*
 * Pastes a board's beats into its script from a menu, with one text check deciding both whether
 * the entry is enabled and whether Execute acts.
 */
#include "model/arcway/SVSendArcwayToScriptCommand.h"

#include "model/boards/SVDisplayBoard.h"
#include "model/script/SVScript.h"
#include "model/textcommands/SVDisplayBoardCmdHandler.h"

namespace {

bool HasScriptText(const SVDisplayBoard& board)
{
    const auto* script = dynamic_cast<const SVScript*>(board.GetScript());
    return script && script->GetText();
}

} // namespace

bool SVSendArcwayToScriptCommand::Execute()
{
    // The locked pointer keeps the board alive until the paste has finished, even if its last
    // other owner lets go meanwhile.
    const std::shared_ptr<SVDisplayBoard> board = mBoard.lock();
    if (!board || !HasScriptText(*board))
        return false;
    SVDisplayBoardCmdHandler(board).SendArcwayToScript();
    return true;
}

bool SVSendArcwayToScriptCommand::Update(SVCommandUIObject& uiObject)
{
    const std::shared_ptr<SVDisplayBoard> board = mBoard.lock();
    uiObject.SetEnabled(board && HasScriptText(*board));
    return true;
}
