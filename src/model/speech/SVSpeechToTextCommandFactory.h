#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>
#include <string>

class SVCommandImp;
class SVDictationTarget;
class SVScript;

// The vocabulary of spoken commands: makes the command that a dictated phrase names, for a script
// shown in the view that took the dictation (the phrase's words selected in the script's text).
// The speech layer installs it; with none installed no phrase is a command. Main thread only.
class SVSpeechToTextCommandFactory : public SVAbstractSingleton<SVSpeechToTextCommandFactory> {
public:
    SVSpeechToTextCommandFactory() = default;
    SVSpeechToTextCommandFactory(const SVSpeechToTextCommandFactory&) = delete;
    SVSpeechToTextCommandFactory& operator=(const SVSpeechToTextCommandFactory&) = delete;
    ~SVSpeechToTextCommandFactory() override = default;

    // Null when the phrase names no command. The command's Execute answers whether it was a
    // spoken command and has been carried out.
    virtual std::unique_ptr<SVCommandImp> MakeCommand(const std::string& phrase, SVScript& script,
                                                      SVDictationTarget& target) = 0;
};
