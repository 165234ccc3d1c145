#pragma once

#include "ui/speech/dictation/SCSpeechToTextCommand.h"

// The command of a phrase that names none: it does nothing and answers false, so the words stay
// in the text as dictated.
class SCSpeechToTextNullCommand : public SCSpeechToTextCommand {
public:
    SCSpeechToTextNullCommand() : SCSpeechToTextCommand(std::string(), nullptr, nullptr) {}

    bool Execute() override { return false; }
};
