#pragma once

#include "ui/speech/dictation/SCSpeechToTextCommand.h"

// "tab", alone or with "key": the words go and the target presses Tab.
class SCSpeechToTextTabCommand : public SCSpeechToTextCommand {
public:
    using SCSpeechToTextCommand::SCSpeechToTextCommand;

    bool Execute() override;
};
