#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/strings/SVSpellCheckEngine.h"
#include "model/spelling/SVIgnoreUncapPolicy.h"
#include "model/spelling/SVSpellWord.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class SVNotificationCenter;
class SVObserver;
class SVRangeSpec;
class SVSpellCheckDocData;

// The spell manager of one text: checks a range sentence by sentence through the engine, places
// the findings on the text (through the accent-stripped sentence's map of units, and around
// tracked deletions), drops what the options, the ignored occurrences and the exemptions excuse,
// and records what the writer ignores or learns. What it knows of the text comes through the
// pure operations, which the text managers (SVGalleyTextSpellMgr) supply.
//
// Offsets are UTF-16 units of the text throughout.
class SVSpellCheck {
public:
    static constexpr char kUpdateSpellingCache[] = "Update Spelling Cache";

    // Takes the policy (null: a plain one that excuses nothing).
    SVSpellCheck(SVSpellCheckDocData* data, SVIgnoreUncapPolicy* policy);
    virtual ~SVSpellCheck();
    SVSpellCheck(const SVSpellCheck&) = delete;
    SVSpellCheck& operator=(const SVSpellCheck&) = delete;

    // Tells the as-you-type checkers that the range needs a new check.
    virtual void InvalidateRange(const SVRangeSpec& range, bool priority) = 0;
    // The data set by SetSpellCheckDocData (text managers fall back to their text's).
    virtual SVSpellCheckDocData* GetSpellCheckDocData();
    virtual void SetSpellCheckDocData(SVSpellCheckDocData* data);
    virtual std::vector<SVSpellResult> CheckRange(const SVRangeSpec& range, SVSpellCheckContext context);
    // Checks the sentence at the offset into results; answers where to go on (-1: stop), always
    // past the offset otherwise, so that a walk over a range ends.
    virtual int CheckGrammarAtWordOffset(int offset, int limit, SVSpellCheckContext context,
                                         std::vector<SVSpellResult>& results);
    virtual SVSpellWord GetWordAt(int offset) = 0;
    virtual SVGenericRange<int> ResolveRange(const SVRangeSpec& range) = 0;
    // The text's ranges that hold the word of the sentence text; empty when its own range serves.
    virtual std::vector<SVGenericRange<int>> GetRangesForWord(const std::string& sentence,
                                                              const SVGenericRange<int>& sentenceRange,
                                                              const SVGenericRange<int>& word) = 0;
    // The sentence around the offset as UTF-8 (tracked deletions left out while tracking is on,
    // accents kept: the manager strips them with a map of units) and its range in the text.
    virtual std::string GetSentenceAt(int offset, SVGenericRange<int>& sentence) = 0;
    virtual bool IsExemptMisspelling(const int& start) = 0;
    // Posts "Update Spelling Cache" on the manager's centre, gives the engine the document's
    // ignored words again (GiveIgnoredWords) and has the whole text checked again.
    virtual void UpdateSpellingCache();
    // Gives the engine the document's ignored words in the four spellings Ignore All gave them;
    // nothing without spell data or engine.
    void GiveIgnoredWords();

    // The occurrence is not reported again (callers invalidate).
    void IgnoreRange(const SVGenericRange<int>& range);
    // The word is ignored throughout the document: into its data and, in four spellings, into the
    // engine under the document's tag; the whole text is invalidated.
    void IgnoreAll(const std::string& word);
    // Adds every part of the names (cut at space, backslash and hyphen) to the engine's ignored
    // words of the document; nothing is cleared.
    void IgnoreWordsOf(const std::set<std::string>& names);
    void LearnWord(const std::string& word);
    // The word is no longer ignored, and the occurrence at exactly the range leaves the data.
    bool UnignoreOccurrence(const std::string& word, const SVGenericRange<int>& range);
    SVSpellResult FindNextMisspelling(const SVRangeSpec& range, SVSpellCheckContext context);
    // Joins the pieces of each split finding back into one.
    static void MergeResultPieces(std::vector<SVSpellResult>& results);
    void ResetContext(int context);
    void AddSpellingCacheObserver(SVObserver* observer);
    void RemoveSpellingCacheObserver(SVObserver* observer);

    // The engine's words of another document serve this one (a dual dialogue's column is
    // checked with the words of its script).
    void SetTagOverride(SVSpellCheckEngine::Tag tag) { mTagOverride = tag; }

    int GetBindingMarker() const { return mBindingMarker; }
    void SetBindingMarker(int marker) { mBindingMarker = marker; }

protected:
    // The unit at the offset (a space outside the text), for the exemptions.
    virtual char16_t GetCharAt(int offset) = 0;
    // The tag under which the engine keeps the document's words: the data's.
    SVSpellCheckEngine::Tag GetTag();
    bool ShouldIgnore(const SVSpellResult& result);

private:
    bool IsRepeatedWordExempt(int start);
    bool IsCapitalizationExempt(int start);

    std::unique_ptr<SVNotificationCenter> mCenter;
    SVSpellCheckDocData* mDocData;
    std::shared_ptr<SVIgnoreUncapPolicy> mPolicy;
    int mBindingMarker = -1;
    std::optional<SVSpellCheckEngine::Tag> mTagOverride;
};
