#pragma once

#include "ui/speech/dictation/SCSpeechToTextCommand.h"

#include <memory>

// An element's name: the words go and a paragraph of that element starts (the caret's own when
// it is empty). Spoken inside a paragraph, with more than one character after it, only the words
// go.
class SCSpeechToTextNewElementCommand : public SCSpeechToTextCommand {
public:
    // The element name of a phrase spoken inside a paragraph.
    static constexpr char kInvalid[] = "Invalid";

    SCSpeechToTextNewElementCommand(std::string phrase, SVScript* script, SVDictationTarget* target,
                                    std::string elementName);

    // The command of the phrase, or null: an element of the script named exactly so, else one of
    // the spoken forms of an element's name ("seen heading", "Dialog", "in the fact" ...),
    // ignoring ASCII case.
    static std::unique_ptr<SCSpeechToTextCommand> Create(const std::string& phrase, SVScript* script,
                                                         SVDictationTarget* target);

    const std::string& GetElementName() const { return mElementName; }
    bool Execute() override;

private:
    std::string mElementName;
};
