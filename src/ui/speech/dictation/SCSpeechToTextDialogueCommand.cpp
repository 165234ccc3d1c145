/*
 * Types a speech into a Dialogue paragraph of its own. The base gets an empty phrase, so removing
 * the spoken words is left to the command that owns this one.
 */
#include "ui/speech/dictation/SCSpeechToTextDialogueCommand.h"

#include "model/elements/SVElement.h"
#include "ui/speech/dictation/SCDictationText.h"

SCSpeechToTextDialogueCommand::SCSpeechToTextDialogueCommand(SVScript* script, SVDictationTarget* target,
                                                             const std::string& dialogueText)
    : SCSpeechToTextCommand(std::string(), script, target),
      mDialogueText(sv::dictation::FirstUpperCased(sv::dictation::TrimBlanks(dialogueText)))
{
}

bool SCSpeechToTextDialogueCommand::Execute()
{
    RemovePhrase();
    // The break comes before the element, so that the paragraph above keeps its own.
    StartNewParagraph(mForceNewParagraph);
    ApplyElementOfClass(SVElement::kDialogue);
    Type(mDialogueText);
    return true;
}
