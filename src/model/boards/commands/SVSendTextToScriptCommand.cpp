/*
 * Both commands look up the front script through the display manager and return false before
 * changing anything when their target is absent. Otherwise they hand SendThrough a step to run: a
 * paste or insertion into the script's text, or the Plotwall's own paste command. SendThrough
 * prepares the clipboard for mode 0 and wraps the step in the hold and the undo scope, so neither
 * command deals with those itself.
 */
#include "model/boards/commands/SVSendTextToScriptCommand.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/app/SVCollabSendHold.h"
#include "core/services/display/SVClipboard.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/commands/SVPrivateClipboard.h"
#include "model/commands/SVPasteCommand.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <functional>
#include <optional>

namespace {

constexpr int kSendUndo = 17;
constexpr int kPasteOnBoard = 14;

SVScript* FrontScript()
{
    const std::unique_ptr<SVDisplayMgr>& manager = SVDisplayMgr::GetInstance();
    return manager ? manager->GetFrontScript() : nullptr;
}

// The command's text, up to a first NUL, as the program's own text type.
void PutText(const std::string& text)
{
    // Without a NUL, find gives npos and substr takes the whole text; "ab", NUL, "cd" gives "ab".
    const std::string cut = text.substr(0, text.find('\0'));
    SVMemObject block(256);
    block.Write(cut.data(), static_cast<int>(cut.size()));
    block.SetPosition(0);
    SVClipboard::Clear();
    SVClipboard::PutData(SVFourCharCode(SVSPText::kTextType), block);
}

std::string ClipboardText()
{
    const std::unique_ptr<SVMemObject> data = SVClipboard::GetData(SVFourCharCode("public.utf8-plain-text"));
    if (!data || data->GetSize() <= 0)
        return {};
    return std::string(reinterpret_cast<const char*>(data->GetData()), static_cast<std::size_t>(data->GetSize()));
}

// Runs the step as one undo step of the script's text whose edits reach a session together;
// for mode 0 the text is on a clipboard of the command's own meanwhile.
void SendThrough(SVSPText& text, int mode, const std::string& sent, const std::function<void()>& step)
{
    // Declared first, so destroyed last: the undo scope closes, then the hold, and the private
    // clipboard goes after both.
    std::optional<SVPrivateClipboardGuard> clipboard;
    if (mode == 0) {
        clipboard.emplace();
        PutText(sent);
    }
    const SVCollabSendHold hold;
    const SVUndoRecordingScope recording(&text, kSendUndo);
    step();
}

} // namespace

bool SVSendTextToScriptCommand::Execute()
{
    SVScript* script = FrontScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return false;
    // In mode 0 the paste takes what PutText stored. In other modes an empty clipboard inserts
    // nothing, yet the command still returns true.
    SendThrough(*text, mMode, mText, [this, text] {
        if (mMode == 0)
            SVPasteCommand(text).Execute();
        else if (const std::string plain = ClipboardText(); !plain.empty())
            text->InsertString(plain, SVSelectionRangeSpec());
    });
    return true;
}

bool SVSendTextToPlotwallCommand::Execute()
{
    SVScript* script = FrontScript();
    if (!script || !script->GetText())
        return false;
    const std::shared_ptr<SVDisplayBoard> board = script->GetBoard(1, 0);
    if (!board)
        return false;
    SendThrough(*script->GetText(), mMode, mText, [&board] { board->ExecuteCommand(kPasteOnBoard); });
    return true;
}
