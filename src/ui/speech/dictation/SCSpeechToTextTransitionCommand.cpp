/*
 * Finds a spoken transition in the script's list and types it as a paragraph of its own. Create
 * compares the whole phrase with each listed name in turn and gives the command the listed
 * spelling, not the spoken one. Execute then either splits the paragraph around the caret or
 * leaves it to the script text to start what follows a transition.
 */
#include "ui/speech/dictation/SCSpeechToTextTransitionCommand.h"

#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "ui/speech/dictation/SCDictationText.h"

#include <string_view>
#include <utility>

SCSpeechToTextTransitionCommand::SCSpeechToTextTransitionCommand(std::string phrase, SVScript* script,
                                                                 SVDictationTarget* target, std::string transitionName)
    : SCSpeechToTextCommand(std::move(phrase), script, target), mTransitionName(std::move(transitionName))
{
}

std::unique_ptr<SCSpeechToTextCommand> SCSpeechToTextTransitionCommand::Create(const std::string& phrase,
                                                                               SVScript* script,
                                                                               SVDictationTarget* target)
{
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!text || !target || phrase.empty())
        return nullptr;
    const std::u16string spoken = sv::ToUTF16(phrase);
    const std::vector<std::u16string>& names = text->GetCuewiseLists().GetNames16(SVCuewiseListIndex::kTransitions);
    for (std::size_t entry = 0; entry < names.size(); ++entry) {
        const std::u16string_view name(names[entry]);
        // For a listed "CUT TO:" the stretch runs from 0 to 6, so a spoken "cut to" matches
        // without the colon. A name with no word characters gives an empty stretch and is passed
        // over.
        const auto [first, last] = sv::dictation::WordStretch(name);
        if (first < last && sv::dictation::EqualsIgnoringCase(spoken, name.substr(first, last - first)))
            return std::make_unique<SCSpeechToTextTransitionCommand>(
                phrase, script, target, text->GetCuewiseLists().GetName(SVCuewiseListIndex::kTransitions, static_cast<int>(entry)));
    }
    return nullptr;
}

bool SCSpeechToTextTransitionCommand::Execute()
{
    RemovePhrase();
    SVSPText* text = GetText();
    if (!text)
        return true;
    // Selection, element and paragraph are read after the phrase is gone and before the break is
    // typed, because both edits move positions and the new paragraph gets another element. The old
    // element is kept by value for use after those edits.
    const SVGenericRange<int> selection = text->GetSelectionRange();
    const SVElement before = text->GetElementAt(SVRangeSpec(selection.start));
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(text, selection.start, 1);
    const SVElement* transition = text->GetElementList().FindElement(SVElement::kTransition);
    StartNewParagraph(0);
    ApplyElement(transition);
    Type(mTransitionName);
    // With a paragraph from 10 to 30, a caret at 20 splits it; a caret at 30, or an empty
    // paragraph, takes the other branch.
    if (paragraph.start < paragraph.end && selection.end < paragraph.end) {
        // The text after the caret goes on in its own paragraph and its former element.
        StartNewParagraph(0);
        ApplyElement(&before);
    } else if (transition) {
        // The paragraph that follows a transition; without the element there is none to follow.
        text->ApplyTransitionElement(transition);
    }
    return true;
}
