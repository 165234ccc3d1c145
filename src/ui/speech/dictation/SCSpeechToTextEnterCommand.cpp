/*
 * Removes the spoken words first, so that the target, if there is one, breaks the line where they
 * stood.
 */
#include "ui/speech/dictation/SCSpeechToTextEnterCommand.h"

#include "model/speech/SVDictationTarget.h"

bool SCSpeechToTextEnterCommand::Execute()
{
    RemovePhrase();
    if (SVDictationTarget* target = GetTarget())
        target->InsertNewline();
    return true;
}
