#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/display/SVContextMenuItem.h"
#include "core/strings/SVSpellResult.h"

#include <memory>
#include <string>
#include <vector>

class SVAutoSpellChecker;
class SVIgnoreUncapPolicy;
class SVTextInterface;

// Mixed into every text pane that checks spelling as the writer types. It holds the pane's
// as-you-type checker, forwards the ignore and learn operations to it and builds the spelling
// section of the text's context menu: for the finding at the caret the fixing commands and up
// to nine suggestions. The spelling commands read the menu word range the menu was built for.
class SVSpellCheckedTextPane {
public:
    // Command ids of the spelling menu: suggestions 1250 to 1258 (1259 the tenth place), then
    // the fixing commands.
    static constexpr int kFirstSuggestionCommand = 1250;
    static constexpr int kLastSuggestionCommand = 1259;
    static constexpr int kSuggestionPlaces = 9;
    static constexpr int kIgnoreCommand = 10000;
    static constexpr int kLearnCommand = 10001;
    static constexpr int kDeleteRepeatedWordCommand = 10002;
    static constexpr int kIgnoreAllCommand = 10003;
    static constexpr int kCapitalizeCommand = 10004;
    // String resources of the items' titles.
    static constexpr int kLearnString = 61557;
    static constexpr int kIgnoreString = 61558;
    static constexpr int kIgnoreAllString = 61559;
    static constexpr int kDeleteRepeatedWordString = 61560;
    static constexpr int kCapitalizeString = 3;
    static constexpr int kNoFindingString = 6;
    static constexpr char kCommandType[] = "command";
    static constexpr char kSuggestionType[] = "spelling";

    SVSpellCheckedTextPane();
    // Detaches a checker still held from its text.
    virtual ~SVSpellCheckedTextPane();
    SVSpellCheckedTextPane(const SVSpellCheckedTextPane&) = delete;
    SVSpellCheckedTextPane& operator=(const SVSpellCheckedTextPane&) = delete;

    // A new plain policy (the caller owns it), which exempts no uncapitalised word.
    virtual SVIgnoreUncapPolicy* CreateIgnoreUncapPolicy();
    // The string as it is.
    virtual std::string FilterSpellingString(const std::string& text);

    void SetAutoSpellChecker(std::shared_ptr<SVAutoSpellChecker> checker);
    const std::shared_ptr<SVAutoSpellChecker>& GetAutoSpellChecker() const { return mChecker; }
    // Detaches the checker from its text, then drops it.
    void ReleaseAutoSpellChecker();
    // Queues the range for a check in the background.
    void QueueRange(const SVGenericRange<int>& range);
    SVGenericRange<int> GetMenuWordRange() const { return mMenuWordRange; }

    void LearnAt(const SVGenericRange<int>& range);
    void IgnoreAllAt(const SVGenericRange<int>& range);
    void IgnoreOccurrence(const SVGenericRange<int>& range);
    void IgnoreAll(const std::string& word);

    // The guesses as the spelling section lists them, each in its place: none twice, none titled
    // like a fixing item, at most nine. The suggestion commands pick from the same list.
    static std::vector<std::string> ListedSuggestions(const std::vector<std::string>& guesses);

    // The spelling section for the finding at the caret of the text; empty without a checker.
    SVContextMenuItem::List BuildSpellingMenu(SVTextInterface* text);
    // The spelling section for a word the caller found.
    SVContextMenuItem::List AppendSpellingMenuForWord(const std::string& word);

private:
    SVSpellResult FindFindingAtSelection(SVTextInterface* text);

    SVGenericRange<int> mMenuWordRange;
    std::shared_ptr<SVAutoSpellChecker> mChecker;
};
