/*
 * Types a character's name as a cue, reusing the caret's paragraph when it can. It carries no
 * phrase and removes no words.
 */
#include "ui/speech/dictation/SCSpeechToTextNewCharacterCommand.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/SVSPText.h"

#include <utility>

SCSpeechToTextNewCharacterCommand::SCSpeechToTextNewCharacterCommand(SVScript* script, SVDictationTarget* target,
                                                                     std::string characterName)
    : SCSpeechToTextCommand(std::string(), script, target), mCharacterName(std::move(characterName))
{
}

bool SCSpeechToTextNewCharacterCommand::Execute()
{
    SVSPText* text = GetText();
    // Answers true even without a text, so the lack of one is not reported as a failure.
    if (!text)
        return true;
    const SVElement here = text->GetElementAt(SVRangeSpec(text->GetSelectionRange().start));
    // Force 0 lets an empty paragraph of another element become the cue instead of leaving a blank
    // one above it.
    if (here.GetClassType() != SVElement::kCharacter)
        StartNewParagraph(0);
    ApplyElementOfClass(SVElement::kCharacter);
    Type(mCharacterName);
    return true;
}
