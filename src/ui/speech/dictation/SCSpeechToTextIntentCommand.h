#pragma once

#include "ui/speech/dictation/SCSpeechToTextCommand.h"

#include <memory>
#include <vector>

// Several spoken commands run as one: in order, stopping at the first that fails. It succeeds
// when every command did, an empty list included.
class SCSpeechToTextIntentCommand : public SCSpeechToTextCommand {
public:
    using Commands = std::vector<std::shared_ptr<SCSpeechToTextCommand>>;

    SCSpeechToTextIntentCommand(std::string phrase, SVScript* script, SVDictationTarget* target, Commands commands);

    const Commands& GetCommands() const { return mCommands; }
    bool Execute() override;

private:
    Commands mCommands;
};
