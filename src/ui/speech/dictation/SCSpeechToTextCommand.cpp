#include "ui/speech/dictation/SCSpeechToTextCommand.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"
#include "ui/speech/dictation/SCSpeechToTextNewParagraphCommand.h"

#include <algorithm>
#include <utility>

namespace {

// The writer a deletion is tracked for: the current one while changes are tracked, else none.
short DeletingWriter(const SVSPText& text)
{
    if (!text.IsTrackingChanges() || !text.GetChangeTracker())
        return -1;
    return text.GetChangeTracker()->GetWriterManager().GetCurrentWriterNumber();
}

} // namespace

SCSpeechToTextCommand::SCSpeechToTextCommand(std::string phrase, SVScript* script, SVDictationTarget* target)
    : mPhrase(std::move(phrase)), mScript(script), mTarget(target)
{
}

SCSpeechToTextCommand::~SCSpeechToTextCommand()
{
    mScript = nullptr;
    mTarget = nullptr;
}

SVSPText* SCSpeechToTextCommand::GetText() const
{
    return mScript ? mScript->GetText() : nullptr;
}

void SCSpeechToTextCommand::RemovePhrase()
{
    SVSPText* text = GetText();
    if (mPhrase.empty() || !text)
        return;
    const SVGenericRange<int> selection = text->GetSelectionRange();
    const int end = selection.end;
    const std::u16string phrase = sv::ToUTF16(mPhrase);
    int start = std::max(end - static_cast<int>(phrase.size()), 0);
    // Only the spoken words go, however their case was adjusted as they were placed: words taken
    // as a command before they reached the text leave the writer's text alone.
    if (!sv::EqualsIgnoreCase(text->GetText16(SVRangeSpec(start, end), 0, 0, 0, 0), phrase)) {
        text->SetSelection(SVRangeSpec(end, end), false);
        return;
    }
    // The blank that parted the words from the text before them goes with them; any other
    // character there is the writer's (words still being dictated follow the text directly).
    if (start > 0 && text->GetCharacterAt(start - 1) == u' ')
        --start;
    text->DeleteText(SVRangeSpec(SVGenericRange<int>(start, end, selection.flag)), DeletingWriter(*text));
    text->SetSelection(SVRangeSpec(start, start), false);
}

void SCSpeechToTextCommand::StartNewParagraph(int force)
{
    SCSpeechToTextNewParagraphCommand paragraph(std::string(), mScript, mTarget);
    paragraph.SetForceNewParagraph(force);
    paragraph.Execute();
}

void SCSpeechToTextCommand::ApplyElement(const SVElement* element)
{
    if (SVSPText* text = GetText(); text && element)
        text->ApplyElement(element, sv::textinterface::range::SELECTION, false, true, false);
}

void SCSpeechToTextCommand::ApplyElementOfClass(int classType)
{
    if (SVSPText* text = GetText())
        ApplyElement(text->GetElementList().FindElement(static_cast<SVElement::ClassType>(classType)));
}

void SCSpeechToTextCommand::Type(const std::string& words)
{
    if (SVSPText* text = GetText())
        text->TypeText(words, false);
}
