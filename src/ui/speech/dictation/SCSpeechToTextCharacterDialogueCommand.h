#pragma once

#include "ui/speech/dictation/SCSpeechToTextCommand.h"

#include <memory>

class SCSpeechToTextDialogueCommand;
class SCSpeechToTextNewCharacterCommand;

// "<name> says <speech>": the words go, then a Character cue with the name and a Dialogue
// paragraph with the speech after it, whatever element the caret was in.
class SCSpeechToTextCharacterDialogueCommand : public SCSpeechToTextCommand {
public:
    SCSpeechToTextCharacterDialogueCommand(std::string phrase, SVScript* script, SVDictationTarget* target);
    ~SCSpeechToTextCharacterDialogueCommand() override;

    // The command of the phrase, or null. "says" must stand as a whole word (lower case); the
    // words before it name the character. When no word comes before it, the character is the
    // first word of the phrase (by the language's word breaks) that names a character of the
    // script's cast or of its Cuewise list; without one there is no command. What follows "says"
    // is the speech, which may be empty.
    static std::unique_ptr<SCSpeechToTextCommand> Create(const std::string& phrase, SVScript* script,
                                                         SVDictationTarget* target, const std::string& language);

    // Each replaces the sub-command it had.
    void SetCharacter(const std::string& name);
    void SetDialogue(const std::string& speech);
    const SCSpeechToTextNewCharacterCommand* GetCharacter() const { return mCharacter.get(); }
    const SCSpeechToTextDialogueCommand* GetDialogue() const { return mDialogue.get(); }

    bool Execute() override;

private:
    std::unique_ptr<SCSpeechToTextNewCharacterCommand> mCharacter;
    std::unique_ptr<SCSpeechToTextDialogueCommand> mDialogue;
};
