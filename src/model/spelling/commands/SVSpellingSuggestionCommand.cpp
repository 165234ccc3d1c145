/*
 * Looks up the guesses for the menu's word afresh, picks the one at the stored index and writes it
 * over the word. The range is checked against the present text before anything is read from it.
 */
#include "model/spelling/commands/SVSpellingSuggestionCommand.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/undo/SVUndoable.h"
#include "core/strings/SVSpellCheckEngine.h"
#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/spelling/SVSpellCheckedTextPane.h"

#include <vector>

namespace {
constexpr int kUndoSuggestion = 17;
} // namespace

bool SVSpellingSuggestionCommand::Execute() {
    const SVGenericRange<int> range = GetMenuWordRange();
    if (!MayRun() || !IsWithinText(range) || mIndex < 0)
        return false;
    const std::vector<std::string> listed =
        SVSpellCheckedTextPane::ListedSuggestions(SVSpellCheckEngine().GetGuesses(TextOf(range), GetDocumentTag()));
    // The new list can be shorter than the index expects; leaving here keeps the text, the undo
    // history and mSuggestion untouched.
    if (static_cast<std::size_t>(mIndex) >= listed.size())
        return false;
    mSuggestion = listed[static_cast<std::size_t>(mIndex)];
    SVTextInterface* text = GetText();
    const SVUndoRecordingScope step(dynamic_cast<SVUndoable*>(text), kUndoSuggestion);
    text->SetText(mSuggestion, SVRangeSpec(range.start, range.end), true, false);
    return true;
}
