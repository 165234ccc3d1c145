/*
 * Builds the spelling part of a context menu and passes ignore, learn and queue requests to the
 * pane's checker, doing nothing when there is none. For the menu at the caret, the caret's line is
 * checked, the finding that starts in the caret's word is picked, its range is kept in
 * mMenuWordRange, and Section assembles the items for that kind of finding. Suggestion commands
 * are numbered by position, so whatever runs them must take its list from ListedSuggestions as the
 * menu does.
 */
#include "model/spelling/SVSpellCheckedTextPane.h"

#include "core/resources/SVStringResource.h"
#include "core/strings/SVSpellCheckEngine.h"
#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVLineRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVWordRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/spelling/SVAutoSpellChecker.h"
#include "model/spelling/SVIgnoreUncapPolicy.h"
#include "model/spelling/SVSpellCheck.h"
#include "model/spelling/data/SVSpellCheckDocData.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

namespace range = sv::textinterface::range;
using Item = SVContextMenuItem;

std::string Title(int resource) {
    return GetStringResourceText(SVStringResourceFactory::CreateStringResource(resource));
}

// The items of a spelling section: an item whose title is already there is left out.
class Section {
public:
    // The first item is a separator, so a section is never empty, even when nothing is added to
    // it.
    Section() { mItems.push_back(std::make_shared<Item>()); }
    bool Add(const std::string& title, int command, const char* type, bool enabled = true) {
        const bool taken = std::any_of(mItems.begin(), mItems.end(), [&](const Item::Ptr& item) {
            return item->GetTitle().TextEquals(title);
        });
        if (taken)
            return false;
        mItems.push_back(std::make_shared<Item>(title, command, enabled, false, type, std::string()));
        return true;
    }
    void AddCommand(int resource, int command) { Add(Title(resource), command, SVSpellCheckedTextPane::kCommandType); }
    // Goes round Add and its title test, because the section already holds the separator it opened
    // with.
    void AddSeparator() { mItems.push_back(std::make_shared<Item>()); }
    void AddMisspelledFixes(const std::vector<std::string>& guesses) {
        AddCommand(SVSpellCheckedTextPane::kIgnoreString, SVSpellCheckedTextPane::kIgnoreCommand);
        AddCommand(SVSpellCheckedTextPane::kLearnString, SVSpellCheckedTextPane::kLearnCommand);
        AddCommand(SVSpellCheckedTextPane::kIgnoreAllString, SVSpellCheckedTextPane::kIgnoreAllCommand);
        AddSeparator();
        // Guesses "cat", "cat", "cart" are listed as "cat", "cart" and get 1250 and 1251. place
        // advances even if Add refuses a title, so a command's number minus 1250 is always the
        // guess's index in the list.
        int place = SVSpellCheckedTextPane::kFirstSuggestionCommand;
        for (const std::string& guess : SVSpellCheckedTextPane::ListedSuggestions(guesses))
            Add(guess, place++, SVSpellCheckedTextPane::kSuggestionType);
    }
    void AddCapitalizationFixes() {
        AddCommand(SVSpellCheckedTextPane::kIgnoreString, SVSpellCheckedTextPane::kIgnoreCommand);
        AddCommand(SVSpellCheckedTextPane::kCapitalizeString, SVSpellCheckedTextPane::kCapitalizeCommand);
    }
    // No finding: one disabled item, whose command no command uses.
    void AddNoFinding() {
        Add(Title(SVSpellCheckedTextPane::kNoFindingString), SVSpellCheckedTextPane::kIgnoreString,
            SVSpellCheckedTextPane::kCommandType, false);
    }
    // Moves the items out, so the section is spent afterwards.
    Item::List Take() { return std::move(mItems); }

private:
    Item::List mItems;
};

} // namespace

SVSpellCheckedTextPane::SVSpellCheckedTextPane() = default;

// Drops beforehand the guesses that Section::Add would refuse, so that no number belongs to an
// absent item. The titles below must therefore match what AddMisspelledFixes adds ahead of the
// suggestions.
std::vector<std::string> SVSpellCheckedTextPane::ListedSuggestions(const std::vector<std::string>& guesses) {
    // The titles the section holds before its suggestions.
    std::vector<std::string> taken = {SVContextMenuItem::kSeparatorTitle, Title(kIgnoreString), Title(kLearnString),
                                      Title(kIgnoreAllString)};
    std::vector<std::string> listed;
    for (const std::string& guess : guesses) {
        // The limit counts accepted guesses, so a skipped duplicate does not use up one of the
        // nine places.
        if (listed.size() == static_cast<std::size_t>(kSuggestionPlaces))
            break;
        if (std::find(taken.begin(), taken.end(), guess) != taken.end())
            continue;
        taken.push_back(guess);
        listed.push_back(guess);
    }
    return listed;
}

SVSpellCheckedTextPane::~SVSpellCheckedTextPane() { ReleaseAutoSpellChecker(); }

SVIgnoreUncapPolicy* SVSpellCheckedTextPane::CreateIgnoreUncapPolicy() { return new SVIgnoreUncapPolicy(); }

std::string SVSpellCheckedTextPane::FilterSpellingString(const std::string& text) { return text; }

// Replaces the pointer only; detaching a checker from its text is the work of
// ReleaseAutoSpellChecker.
void SVSpellCheckedTextPane::SetAutoSpellChecker(std::shared_ptr<SVAutoSpellChecker> checker) {
    mChecker = std::move(checker);
}

void SVSpellCheckedTextPane::ReleaseAutoSpellChecker() {
    if (!mChecker)
        return;
    // The checker is shared and may live on after this pointer is dropped, so it has to let go of
    // the text first.
    mChecker->SetText(nullptr);
    mChecker.reset();
}

void SVSpellCheckedTextPane::QueueRange(const SVGenericRange<int>& r) {
    if (mChecker)
        mChecker->AddDirtyRange(r, false);
}

void SVSpellCheckedTextPane::LearnAt(const SVGenericRange<int>& r) {
    if (mChecker)
        mChecker->LearnAt(r);
}

void SVSpellCheckedTextPane::IgnoreAllAt(const SVGenericRange<int>& r) {
    if (mChecker)
        mChecker->IgnoreAllAt(r);
}

void SVSpellCheckedTextPane::IgnoreOccurrence(const SVGenericRange<int>& r) {
    if (mChecker)
        mChecker->IgnoreOccurrence(r);
}

void SVSpellCheckedTextPane::IgnoreAll(const std::string& word) {
    if (mChecker)
        mChecker->IgnoreAll(word);
}

// Uses mChecker without a test, so the caller must have made sure there is one, as
// BuildSpellingMenu does.
SVSpellResult SVSpellCheckedTextPane::FindFindingAtSelection(SVTextInterface* text) {
    mChecker->ResetContext();
    // The start of the selection decides the line; a selection over several lines has only its
    // first line checked.
    const int caret = text->GetPosition(range::SELECTION_START_POSITION);
    const SVLineRangeSpec lineSpec{SVRangeSpec(caret, caret)};
    const int lineStart = text->GetPosition(SVPositionSpec(SVRangeSpecStartOrEnd(0, lineSpec)));
    const int lineEnd = text->GetPosition(SVPositionSpec(SVRangeSpecStartOrEnd(1, lineSpec)));
    const SVGenericRange<int> word = text->GetRange(SVWordRangeSpec(range::SELECTION));
    // The checker's own text is tested here, not the argument. If it is not a Galley text, no
    // check runs and the answer is no finding.
    if (dynamic_cast<SVGalleyText*>(mChecker->GetText())) {
        std::vector<SVSpellResult> results =
            mChecker->CheckRange(SVRangeSpec(lineStart, lineEnd), kSpellContextBackground);
        // Merging comes before the search because the first match is returned as it stands, and
        // its range becomes the menu word range.
        SVSpellCheck::MergeResultPieces(results);
        // Only the start of a finding counts, both edges of the word included: with the word at 10
        // to 15, a finding at 10 to 15 matches and one at 4 to 15 does not.
        for (const SVSpellResult& result : results)
            if (result.start >= word.start && result.start <= word.end)
                return result;
    }
    // This result carries the bounds of the line, so mMenuWordRange then spans the line and not a
    // word.
    return {kSpellNoProblem, lineStart, lineEnd, false, false, false};
}

SVContextMenuItem::List SVSpellCheckedTextPane::BuildSpellingMenu(SVTextInterface* text) {
    if (!mChecker || !text)
        return {};
    const SVSpellResult found = FindFindingAtSelection(text);
    // Set for each kind of result, no finding included, so it does not keep the range of an
    // earlier menu.
    mMenuWordRange = {found.start, found.end, found.rangeFlag};
    Section section;
    switch (found.kind) {
    case kSpellMisspelled: {
        const std::string word = text->GetText(SVRangeSpec(found.start, found.end), 1, 1, 1, 0);
        // Stays 0 for a text that is not a Galley text; otherwise the guesses are asked for under
        // the document's own tag.
        SVSpellCheckEngine::Tag tag = 0;
        if (auto* galley = dynamic_cast<SVGalleyText*>(text))
            tag = galley->GetSpellCheckDocData().GetDocumentTag();
        section.AddMisspelledFixes(SVSpellCheckEngine().GetGuesses(word, tag));
        break;
    }
    case kSpellRepeatedWord:
        section.AddCommand(kIgnoreString, kIgnoreCommand);
        section.AddCommand(kDeleteRepeatedWordString, kDeleteRepeatedWordCommand);
        break;
    case kSpellCapitalization:
        section.AddCapitalizationFixes();
        break;
    default:
        section.AddNoFinding();
        break;
    }
    return section.Take();
}

// Works from the word alone: it uses tag 0, needs no checker and leaves mMenuWordRange as the last
// BuildSpellingMenu set it.
SVContextMenuItem::List SVSpellCheckedTextPane::AppendSpellingMenuForWord(const std::string& word) {
    SVSpellCheckEngine engine;
    Section section;
    switch (engine.CheckWord(word, kSpellContextInteractive, 0)) {
    case kSpellMisspelled:
        section.AddMisspelledFixes(engine.GetGuesses(word, 0));
        break;
    case kSpellCapitalization:
        section.AddCapitalizationFixes();
        break;
    case kSpellNoProblem:
        section.AddNoFinding();
        break;
    // Other kinds add nothing, which leaves just the opening separator.
    default:
        break;
    }
    return section.Take();
}
