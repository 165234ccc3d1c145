/*
 * Maps spelling-menu ids to commands and gives those commands their shared checks. AddToTextPanes
 * registers Make for the two id ranges; Make builds a command around the pane. Update and the
 * commands' Execute both rely on MayRun, so an item is enabled by the same test that lets it run.
 */
#include "model/spelling/commands/SVSpellingCommand.h"

#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/keys/SVTextPane.h"
#include "model/spelling/SVSpellCheckedTextPane.h"
#include "model/spelling/commands/SVCapitalizeWordCommand.h"
#include "model/spelling/commands/SVDeleteRepeatedWordCommand.h"
#include "model/spelling/commands/SVIgnoreAllCommand.h"
#include "model/spelling/commands/SVIgnoreWordCommand.h"
#include "model/spelling/commands/SVLearnCommand.h"
#include "model/spelling/commands/SVSpellingSuggestionCommand.h"
#include "model/spelling/data/SVSpellCheckDocData.h"
#include "model/textpanes/SVTextPaneCommandFactory.h"

#include <memory>

// A pane of another kind leaves mSpellPane null although mText may be set; MayRun then answers
// false and the command stays disabled.
SVSpellingCommand::SVSpellingCommand(SVTextPane* pane)
    : mPane(pane), mSpellPane(dynamic_cast<SVSpellCheckedTextPane*>(pane)), mText(pane ? pane->GetText() : nullptr) {}

bool SVSpellingCommand::Update(SVCommandUIObject& uiObject) {
    uiObject.SetEnabled(MayRun());
    return true;
}

bool SVSpellingCommand::MayRun() const {
    return mSpellPane && mText && (!ChangesText() || !mText->IsReadOnly());
}

SVGenericRange<int> SVSpellingCommand::GetMenuWordRange() const {
    return mSpellPane ? mSpellPane->GetMenuWordRange() : SVGenericRange<int>();
}

bool SVSpellingCommand::IsWithinText(const SVGenericRange<int>& range) const {
    // The end is exclusive: in a text of 10 characters 7 to 10 passes, while 7 to 11 and the empty
    // 7 to 7 fail.
    return mText && range.start >= 0 && range.start < range.end && range.end <= mText->GetTextSize();
}

// Needs a text and does not test for one; the suggestion command calls IsWithinText first, which
// also covers that.
std::string SVSpellingCommand::TextOf(const SVGenericRange<int>& range) const {
    return mText->GetText(SVRangeSpec(range.start, range.end), 1, 1, 1, 0);
}

long SVSpellingCommand::GetDocumentTag() const {
    const auto* galley = dynamic_cast<const SVGalleyText*>(mText);
    return galley ? galley->GetSpellCheckDocData().GetDocumentTag() : 0;
}

SVCommand SVSpellingCommand::Make(int commandID, SVTextPane& pane) {
    // The suggestion's index is its distance from the first id, so 1252 gives index 2.
    if (commandID >= SVSpellCheckedTextPane::kFirstSuggestionCommand &&
        commandID <= SVSpellCheckedTextPane::kLastSuggestionCommand)
        return SVCommand(std::make_shared<SVSpellingSuggestionCommand>(
            &pane, commandID - SVSpellCheckedTextPane::kFirstSuggestionCommand));
    switch (commandID) {
    case SVSpellCheckedTextPane::kIgnoreCommand:
        return SVCommand(std::make_shared<SVIgnoreWordCommand>(&pane));
    case SVSpellCheckedTextPane::kLearnCommand:
        return SVCommand(std::make_shared<SVLearnCommand>(&pane));
    case SVSpellCheckedTextPane::kDeleteRepeatedWordCommand:
        return SVCommand(std::make_shared<SVDeleteRepeatedWordCommand>(&pane));
    case SVSpellCheckedTextPane::kIgnoreAllCommand:
        return SVCommand(std::make_shared<SVIgnoreAllCommand>(&pane));
    case SVSpellCheckedTextPane::kCapitalizeCommand:
        return SVCommand(std::make_shared<SVCapitalizeWordCommand>(&pane));
    default:
        return SVCommand();
    }
}

void SVSpellingCommand::AddToTextPanes() {
    SVTextPaneCommandFactory::AddSharedMaker(SVSpellCheckedTextPane::kFirstSuggestionCommand,
                                             SVSpellCheckedTextPane::kLastSuggestionCommand, Make);
    // One span covers the ids from Ignore to Capitalize; an id added between them also needs a
    // case in Make, or it yields an empty command.
    SVTextPaneCommandFactory::AddSharedMaker(SVSpellCheckedTextPane::kIgnoreCommand,
                                             SVSpellCheckedTextPane::kCapitalizeCommand, Make);
}
