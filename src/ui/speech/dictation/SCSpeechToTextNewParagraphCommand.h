#pragma once

#include "ui/speech/dictation/SCSpeechToTextCommand.h"

// A paragraph break typed at the selection; unless forced, none when the caret's paragraph
// (without its end mark) is empty. The other commands start their paragraphs with it.
class SCSpeechToTextNewParagraphCommand : public SCSpeechToTextCommand {
public:
    using SCSpeechToTextCommand::SCSpeechToTextCommand;

    void SetForceNewParagraph(int force) { mForceNewParagraph = force; }
    bool Execute() override;

private:
    int mForceNewParagraph = 0;
};
