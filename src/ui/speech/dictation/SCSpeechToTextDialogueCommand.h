#pragma once

#include "ui/speech/dictation/SCSpeechToTextCommand.h"

// The speech of a cue: a new paragraph (forced after a cue), the Dialogue element, then the
// speech, taken without blanks at its ends and with its first letter upper-cased.
class SCSpeechToTextDialogueCommand : public SCSpeechToTextCommand {
public:
    SCSpeechToTextDialogueCommand(SVScript* script, SVDictationTarget* target, const std::string& dialogueText);

    const std::string& GetDialogueText() const { return mDialogueText; }
    void SetForceNewParagraph(int force) { mForceNewParagraph = force; }
    bool Execute() override;

private:
    std::string mDialogueText;
    int mForceNewParagraph = 0;
};
