/*
 * Types a carriage return at the selection, after asking the script text whether the caret's
 * paragraph holds anything; without a text it still answers true.
 */
#include "ui/speech/dictation/SCSpeechToTextNewParagraphCommand.h"

#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "model/scripttext/SVSPText.h"

bool SCSpeechToTextNewParagraphCommand::Execute()
{
    SVSPText* text = GetText();
    if (!text)
        return true;
    const SVGenericRange<int> paragraph =
        SVParagraphRangeSpec::ParagraphAt(text, text->GetSelectionRange().start, 1);
    if (mForceNewParagraph != 0 || paragraph.start < paragraph.end)
        Type("\r");
    return true;
}
