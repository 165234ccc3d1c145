/*
 * Runs a list of shared commands in order as one.
 */
#include "ui/speech/dictation/SCSpeechToTextIntentCommand.h"

#include <utility>

SCSpeechToTextIntentCommand::SCSpeechToTextIntentCommand(std::string phrase, SVScript* script,
                                                         SVDictationTarget* target, Commands commands)
    : SCSpeechToTextCommand(std::move(phrase), script, target), mCommands(std::move(commands))
{
}

bool SCSpeechToTextIntentCommand::Execute()
{
    // A null entry counts as a failure. Edits made by the commands before it stay, as nothing is
    // rolled back here.
    for (const std::shared_ptr<SCSpeechToTextCommand>& command : mCommands)
        if (!command || !command->Execute())
            return false;
    return true;
}
