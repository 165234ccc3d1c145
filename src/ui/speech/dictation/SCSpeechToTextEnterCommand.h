#pragma once

#include "ui/speech/dictation/SCSpeechToTextCommand.h"

// "return" or "enter", alone or with "key": the words go and the target presses Enter.
class SCSpeechToTextEnterCommand : public SCSpeechToTextCommand {
public:
    using SCSpeechToTextCommand::SCSpeechToTextCommand;

    bool Execute() override;
};
