#pragma once

#include "model/speech/SVSpeechToTextCommandFactory.h"

#include <memory>
#include <string>

class SCSpeechToTextCommand;

// The vocabulary of spoken commands, tried in this order: the Enter key ("return" or "enter",
// alone or with "key"), the Tab key ("tab", alone or with "key"), a scene heading, a character
// with a speech, an element's name, a transition of the script's list; any other phrase, and any
// phrase without a script, gives the null command, which leaves the words as they were dictated.
// No field: one instance serves every window. Main thread only.
class SCSpeechToTextCommandFactory : public SVSpeechToTextCommandFactory {
public:
    // Makes this vocabulary the program's.
    static void Install();

    // Never null; the caller owns the command, executes it once and deletes it.
    std::unique_ptr<SCSpeechToTextCommand> CreateCommand(const std::string& phrase, SVScript* script,
                                                         SVDictationTarget* target) const;

    // The command of CreateCommand as the text view runs it; null for the null command.
    std::unique_ptr<SVCommandImp> MakeCommand(const std::string& phrase, SVScript& script,
                                              SVDictationTarget& target) override;
};
