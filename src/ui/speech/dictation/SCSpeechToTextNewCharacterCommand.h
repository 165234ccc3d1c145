#pragma once

#include "ui/speech/dictation/SCSpeechToTextCommand.h"

// A Character cue: a new paragraph unless the caret is in a Character paragraph already, the
// Character element, then the name.
class SCSpeechToTextNewCharacterCommand : public SCSpeechToTextCommand {
public:
    SCSpeechToTextNewCharacterCommand(SVScript* script, SVDictationTarget* target, std::string characterName);

    const std::string& GetCharacterName() const { return mCharacterName; }
    bool Execute() override;

private:
    std::string mCharacterName;
};
