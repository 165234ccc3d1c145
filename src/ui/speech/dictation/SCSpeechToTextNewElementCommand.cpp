/*
 * Changes the element of the caret's paragraph, or of a new one, when the phrase names an element.
 * Create resolves the phrase to a name, first through the script's own elements and then through a
 * table of spoken forms, and looks at the text around the selection to decide whether the element
 * may change. The outcome is kept as a name, with kInvalid for "leave it". Execute removes the
 * words in both cases and looks the element up again by that name.
 */
#include "ui/speech/dictation/SCSpeechToTextNewElementCommand.h"

#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "ui/speech/dictation/SCDictationText.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

struct SpokenName {
    // Compared with the whole phrase, ignoring the case of ASCII letters.
    std::u16string_view spoken;
    // The name kept for Execute; several spoken forms may lead to the same one, as "seen heading"
    // and "Scene Heading" do.
    const char* element;
};

// The spoken forms of element names, in the order they are tried.
constexpr std::array<SpokenName, 8> kSpokenNames{{
    {u"Scene Heading", "Scene Heading"},
    {u"seen heading", "Scene Heading"},
    {u"Dialog", "Dialogue"},
    {u"Cast List", "Cast List"},
    {u"New Act", "New Act"},
    {u"End of Act", "End of Act"},
    {u"in the fact", "End of Act"},
    {u"Segment Title", "Segment Title"},
}};

} // namespace

SCSpeechToTextNewElementCommand::SCSpeechToTextNewElementCommand(std::string phrase, SVScript* script,
                                                                 SVDictationTarget* target, std::string elementName)
    : SCSpeechToTextCommand(std::move(phrase), script, target), mElementName(std::move(elementName))
{
}

std::unique_ptr<SCSpeechToTextCommand> SCSpeechToTextNewElementCommand::Create(const std::string& phrase,
                                                                               SVScript* script,
                                                                               SVDictationTarget* target)
{
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!text || !target || phrase.empty())
        return nullptr;
    std::string name;
    // The script's own elements come before the table, so an element found under the spoken words
    // keeps them as its name.
    if (text->GetElementList().FindElement(phrase)) {
        name = phrase;
    } else {
        const std::u16string spoken = sv::ToUTF16(phrase);
        for (const SpokenName& row : kSpokenNames)
            if (sv::dictation::EqualsIgnoringCase(spoken, row.spoken)) {
                name = row.element;
                break;
            }
        // Null rather than kInvalid: the phrase names no element, so the factory goes on to
        // transitions.
        if (name.empty())
            return nullptr;
    }
    // Inside a paragraph, with text before the words and more than one visible character after
    // them, the element stays.
    const SVGenericRange<int> selection = text->GetSelectionRange();
    // The positions are read while the spoken words are still in the text, as they go only in
    // Execute.
    const SVGenericRange<int> paragraph = text->GetParagraphRange(selection.start);
    const std::u16string content = text->GetText16(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0);
    std::size_t kept = content.size();
    while (kept > 0 && (content[kept - 1] == u' ' || content[kept - 1] == u'\t' || content[kept - 1] == u'\r'))
        --kept;
    // Leaves out the blanks and the carriage return at the paragraph's end, so that they don't
    // count as text after the words.
    const int visibleEnd = paragraph.end - static_cast<int>(content.size() - kept);
    // Take "He ran new act home" and a return, from 0 to 20, with the caret at 14: visibleEnd is
    // 19 and 15 < 19, so the element stays. With nothing after "act" visibleEnd is 14, and the
    // element changes.
    if (paragraph.start < selection.start && selection.end + 1 < visibleEnd)
        name = kInvalid;
    return std::make_unique<SCSpeechToTextNewElementCommand>(phrase, script, target, std::move(name));
}

bool SCSpeechToTextNewElementCommand::Execute()
{
    RemovePhrase();
    // The phrase still counts as taken, so the words are gone though the element stays.
    if (mElementName == kInvalid)
        return true;
    SVSPText* text = GetText();
    if (!text)
        return true;
    // Asked after the words are gone: a paragraph that held nothing else is now empty and takes
    // the element itself, with no break.
    if (!text->IsEmptyParagraph())
        StartNewParagraph(0);
    // A name that finds no element gives null, which ApplyElement ignores; a paragraph started
    // above stays.
    ApplyElement(text->GetElementList().FindElementByDisplayName(mElementName));
    return true;
}
