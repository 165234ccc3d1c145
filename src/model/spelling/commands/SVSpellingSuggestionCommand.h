#pragma once

#include "model/spelling/commands/SVSpellingCommand.h"

#include <string>

// Replaces the word of the menu's range by the suggestion of the menu's place, as one undo step.
// The guesses are asked again and listed as the menu lists them, so the place names the guess the
// menu showed there; without one nothing changes and the answer is false. Refused in a text that
// may not be edited.
class SVSpellingSuggestionCommand : public SVSpellingCommand {
public:
    SVSpellingSuggestionCommand(SVTextPane* pane, int index) : SVSpellingCommand(pane), mIndex(index) {}
    bool Execute() override;

    int GetIndex() const { return mIndex; }
    // The suggestion the last run put in; empty before.
    const std::string& GetSuggestion() const { return mSuggestion; }

protected:
    bool ChangesText() const override { return true; }

private:
    int mIndex;
    std::string mSuggestion;
};
