#pragma once

#include "ui/speech/dictation/SCSpeechToTextCommand.h"

#include <memory>

// A transition of the script's list: the words go and a Transition paragraph takes the transition
// as listed. Spoken inside a paragraph, the paragraph is split and the text after the caret keeps
// its element; otherwise the paragraph that follows a transition starts.
class SCSpeechToTextTransitionCommand : public SCSpeechToTextCommand {
public:
    SCSpeechToTextTransitionCommand(std::string phrase, SVScript* script, SVDictationTarget* target,
                                    std::string transitionName);

    // The command of the phrase, or null: the first transition of the list whose name, without
    // its leading and trailing characters that are not word characters, is the whole phrase
    // (literal text, ignoring ASCII case). The list's names are read in the forms the list
    // prepares once per change; no name is ever taken as a pattern.
    static std::unique_ptr<SCSpeechToTextCommand> Create(const std::string& phrase, SVScript* script,
                                                         SVDictationTarget* target);

    const std::string& GetTransitionName() const { return mTransitionName; }
    bool Execute() override;

private:
    std::string mTransitionName;
};
