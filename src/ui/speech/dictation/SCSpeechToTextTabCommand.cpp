/*
 * Takes the spoken words out first, then has the target insert the tab.
 */
#include "ui/speech/dictation/SCSpeechToTextTabCommand.h"

#include "model/speech/SVDictationTarget.h"

bool SCSpeechToTextTabCommand::Execute()
{
    RemovePhrase();
    if (SVDictationTarget* target = GetTarget())
        target->InsertTab();
    return true;
}
