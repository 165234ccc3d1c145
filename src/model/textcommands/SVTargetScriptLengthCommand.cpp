/*
 * Asks for a page count and passes a changed one to the script. Execute filters out cancelled,
 * empty and unchanged answers, and ApplyTargetScriptLength then decides whether a board's token
 * must be acquired before the value is set.
 */
#include "model/textcommands/SVTargetScriptLengthCommand.h"

#include "core/services/dialogs/InputDialogResult.h"
#include "core/services/dialogs/NumberRangeFilter.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "model/boards/base/SVBoardTokens.h"
#include "model/script/SVScript.h"

#include <algorithm>
#include <string>

bool SVTargetScriptLengthCommand::Execute()
{
    if (!mScript)
        return true;
    const int current = mScript->GetTargetScriptLength();
    const InputDialogResult answer =
        ShowInputDialog(kPrompt, kTitle, std::to_string(current), "OK", NumberRangeFilter(1, kLongestTarget));
    if (answer.IsCancelled() || answer.GetText().empty())
        return true;
    // The dialog's filter keeps the entry in range; an answer from elsewhere is held to it.
    const int pages = std::min(answer.GetInt(), kLongestTarget);
    // An answer of 12000 has become 10000 by now; zero, negative and unchanged values end here.
    if (pages > 0 && pages != current)
        sv::textcommands::ApplyTargetScriptLength(*mScript, pages);
    return true;
}

namespace sv::textcommands {

bool ApplyTargetScriptLength(SVScript& script, int length)
{
    const SVUUID arcway = script.GetListUUID(SVListKind::Arcway);
    // A nil id is not looked up; like an id for which no board is found, it leads to setting the
    // length directly.
    const std::shared_ptr<SVDisplayBoard> board = arcway.is_nil() ? nullptr : script.FindBoard(arcway);
    if (!board) {
        script.SetTargetScriptLength(length);
        return true;
    }
    sv::boards::TargetLengthToken token(board.get(), "SetTargetScriptLength", sv::boards::kPublished, length);
    if (token.TryAcquire())
        script.SetTargetScriptLength(length);
    return true;
}

} // namespace sv::textcommands
