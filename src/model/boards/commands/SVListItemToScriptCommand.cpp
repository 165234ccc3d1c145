/*
 * Copies the board's selection and pastes it into the script's text, with a private clipboard in
 * between. A vanished board is an error, but a board whose script has no text makes Execute
 * succeed without doing anything.
 */
#include "model/boards/commands/SVListItemToScriptCommand.h"

#include "core/services/app/SVCollabSendHold.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/commands/SVPrivateClipboard.h"
#include "model/commands/SVPasteCommand.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <stdexcept>

bool SVListItemToScriptCommand::Execute()
{
    const std::shared_ptr<SVDisplayBoard> board = mBoard.lock();
    if (!board)
        throw std::runtime_error("Cannot send to script::Board does not exist!");
    auto* script = dynamic_cast<SVScript*>(board->GetScript());
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return true;
    // Must come before Copy and last until the paste is done. As the locals are destroyed in
    // reverse order, the undo step closes first, then the hold ends, and the clipboard guard goes
    // last.
    const SVPrivateClipboardGuard clipboard;
    board->Copy();
    const SVCollabSendHold hold;
    const SVUndoRecordingScope step(text, kUndoAction);
    SVPasteCommand(text).Execute();
    return true;
}

// Unlike Execute it takes a vanished board quietly and just disables the entry.
bool SVListItemToScriptCommand::Update(SVCommandUIObject& uiObject)
{
    const std::shared_ptr<SVDisplayBoard> board = mBoard.lock();
    const bool enabled = board && board->GetListType() == SVListKind::Plotwall && !board->GetSelectedItemIDs(true).empty();
    uiObject.SetEnabled(enabled);
    return enabled;
}
