/*
 * Maps command ids to makers that build the matching command for a script pane. The constructor
 * fills the table, and a maker reads the pane's text only when it is called, so one factory holds
 * no pane or text of its own. A separate install step gives script displays a function that picks
 * between this factory and the secure one.
 */
#include "model/textcommands/SVScriptPaneCommandFactory.h"

#include "model/commands/SVElementCommands.h"
#include "model/commands/SVInsertNonSpeakingCharacterCommand.h"
#include "model/commands/SVPasteCommand.h"
#include "model/find/SVFindCommand.h"
#include "model/find/SVFindReplaceCommand.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/keys/SVTextPane.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/SVSpellCheckedTextPane.h"
#include "model/spelling/commands/SVSpellingCommand.h"
#include "model/textcommands/SVChangeDisplayModeCommand.h"
#include "model/textcommands/SVSecureScriptPaneCommandFactory.h"
#include "model/textpanes/SCScriptDisplay.h"

#include <memory>

namespace {

// The view mode is captured by value, so the returned maker stays valid after this call ends.
SVTextPaneCommandFactory::Maker DisplayModeMaker(int viewMode)
{
    return [viewMode](int, SVTextPane& pane) {
        return SVCommand(std::make_shared<SVChangeDisplayModeCommand>(&pane, viewMode));
    };
}

} // namespace

SVScriptPaneCommandFactory::SVScriptPaneCommandFactory()
{
    // The two numbers are the first and last id of a range; giving the same id twice registers a
    // single command.
    SetMaker(7102, 7102, DisplayModeMaker(0));
    SetMaker(50308, 50308, DisplayModeMaker(1));
    SetMaker(50309, 50309, DisplayModeMaker(2));
    SetMaker(14, 14, [](int, SVTextPane& pane) {
        // The cast gives null when the pane's text is not a Galley text, and the command is still
        // made, with that null.
        return SVCommand(std::make_shared<SVScriptPasteCommand>(dynamic_cast<SVGalleyText*>(pane.GetText())));
    });
    SetMaker(5009, 5009, [](int, SVTextPane& pane) {
        return SVCommand(std::make_shared<SVToggleDualDialogueCommand>(pane.GetText(), 0));
    });
    SetMaker(5008, 5008, [](int, SVTextPane& pane) {
        return SVCommand(std::make_shared<SVEditDualDialogueCommand>(pane.GetText(), 0));
    });
    SetMaker(SVInsertNonSpeakingCharacterCommand::kCommandID, SVInsertNonSpeakingCharacterCommand::kCommandID,
             [](int, SVTextPane& pane) {
        // The script is reached in two casts, from the pane's text to a script text and from its
        // owner to the script. If either fails, the command is made with a null script.
        const auto* text = dynamic_cast<const SVSPText*>(pane.GetText());
        return SVCommand(std::make_shared<SVInsertNonSpeakingCharacterCommand>(
            text ? dynamic_cast<SVScript*>(text->GetScript()) : nullptr));
    });
    // These ids are registered one at a time, and the shared maker uses the id it receives to
    // choose the command.
    for (const int id : {SVFindReplaceCommand::kFindCommand, SVFindReplaceCommand::kGotoCommand})
        SetMaker(id, id, [](int commandID, SVTextPane&) { return SVFindReplaceCommand::Make(commandID); });
    SetMaker(SVFindCommand::kNextRevisionCommand, SVFindCommand::kPreviousRevisionCommand,
             SVFindCommand::MakeRevisionCommand);
    SetMaker(SVSpellCheckedTextPane::kFirstSuggestionCommand, SVSpellCheckedTextPane::kLastSuggestionCommand,
             SVSpellingCommand::Make);
    SetMaker(SVSpellCheckedTextPane::kIgnoreCommand, SVSpellCheckedTextPane::kCapitalizeCommand,
             SVSpellingCommand::Make);
}

void SVScriptPaneCommandFactory::InstallInScriptPanes()
{
    // Only the secure flag decides which factory is made; the text is ignored. Each call returns a
    // new factory that the caller owns.
    SCScriptDisplay::SetCommandFactoryMaker([](SVSPText&, bool secure) -> std::unique_ptr<SVTextPaneCommandFactory> {
        if (secure)
            return std::make_unique<SVSecureScriptPaneCommandFactory>();
        return std::make_unique<SVScriptPaneCommandFactory>();
    });
}
