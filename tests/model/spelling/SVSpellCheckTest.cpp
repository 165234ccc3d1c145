/*
 * Drives SVSpellCheck over a plain string, with a scripted engine deciding which words are
 * findings. StringSpellMgr supplies the text, words, sentences and pieces that the base class asks
 * for, and the document data supplies the tag, the ignored words and the ignored occurrences. The
 * tests follow findings through exemptions, options, splitting and merging, and then look at the
 * search for the next misspelling and at ignored words. The fixture installs a fresh engine for
 * each test and resets it afterwards.
 */
#include "model/spelling/SVSpellCheck.h"

#include "model/spelling/ScriptedSpellEngine.h"
#include "model/spelling/data/SVSpellCheckDocData.h"

#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using spelltest::Finding;

using Range = SVGenericRange<int>;

// A spell manager over a plain string: its sentences are its lines (split after each "\r"), its
// words the runs between spaces; the pieces of a word are given by the test.
class StringSpellMgr : public SVSpellCheck {
public:
    StringSpellMgr(std::u16string text, SVSpellCheckDocData* data, SVIgnoreUncapPolicy* policy = nullptr)
        : SVSpellCheck(data, policy), text(std::move(text)) {}

    void InvalidateRange(const SVRangeSpec&, bool) override { ++invalidations; }
    // Skips spaces forwards but never steps back, so an offset inside a word gives only the rest
    // of it. In "fine teh." offset 4 gives "teh." with the range 5 to 9, full stop included. With
    // nothing but spaces left it returns an empty word at the offset and true in the last field.
    SVSpellWord GetWordAt(int offset) override {
        int at = offset;
        const int size = static_cast<int>(text.size());
        while (at < size && text[static_cast<std::size_t>(at)] == u' ')
            ++at;
        if (at >= size)
            return {std::string(), offset, offset, true};
        const int start = at;
        while (at < size && text[static_cast<std::size_t>(at)] != u' ')
            ++at;
        return {sv::ToUTF8(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start))), start, at, false};
    }
    Range ResolveRange(const SVRangeSpec& spec) override {
        // DOCUMENT is recognised by its address, so a copy of it would take the other path and be
        // asked for its fixed range.
        if (&spec == &sv::textinterface::range::DOCUMENT)
            return {0, static_cast<int>(text.size()), false};
        return spec.GetFixedRange();
    }
    std::vector<Range> GetRangesForWord(const std::string&, const Range&, const Range& word) override {
        // A word without an entry gives an empty list, and its finding then keeps the place the
        // engine reported.
        const auto found = pieces.find(word.start);
        return found == pieces.end() ? std::vector<Range>() : found->second;
    }
    // The "\r" belongs to the sentence it ends: in "x\rrep" offset 0 gives [0, 2) and offset 2
    // gives [2, 5). At or past the end of the text the result is empty and the sentence argument
    // is left as it was. The range counts UTF-16 units although the returned string is UTF-8.
    std::string GetSentenceAt(int offset, Range& sentence) override {
        const int size = static_cast<int>(text.size());
        if (offset >= size)
            return {};
        int start = offset;
        while (start > 0 && text[static_cast<std::size_t>(start - 1)] != u'\r')
            --start;
        int end = offset;
        while (end < size && text[static_cast<std::size_t>(end)] != u'\r')
            ++end;
        // Takes in the "\r"; the last line may have none, and min then keeps the end within the
        // text.
        end = std::min(end + 1, size);
        sentence = {start, end, false};
        return sv::ToUTF8(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    }
    bool IsExemptMisspelling(const int&) override { return false; }

    std::u16string text;
    std::map<int, std::vector<Range>> pieces; // by the word's start
    int invalidations = 0;

protected:
    char16_t GetCharAt(int offset) override {
        // Offsets outside the text read as a space, so looking back from a finding at 0 meets a
        // harmless character instead of indexing out of bounds.
        return offset >= 0 && offset < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(offset)] : u' ';
    }
};

// Exempts a finding by its start alone, which lets a test see that the policy was asked.
class ExemptAt : public SVIgnoreUncapPolicy {
public:
    explicit ExemptAt(int start) : mStart(start) {}
    bool IsExempt(const int& start) override { return start == mStart; }

private:
    int mStart;
};

class SVSpellCheckTest : public ::testing::Test {
protected:
    SVSpellCheckTest() {
        auto scripted = std::make_unique<ScriptedSpellEngine>();
        // The raw pointer is taken before ownership moves to the singleton and is valid until the
        // destructor resets it.
        engine = scripted.get();
        // Words missing here count as right. The lone "." is listed so that a full stop standing
        // by itself can be a finding.
        engine->kinds = {{"teh", kSpellMisspelled}, {"rep", kSpellRepeatedWord}, {"cap", kSpellCapitalization},
                         {".", kSpellMisspelled}, {"wrod", kSpellMisspelled}};
        SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::move(scripted));
    }
    ~SVSpellCheckTest() override { SVAbstractSingleton<SVSpellCheckEngineImp>::Reset(); }

    std::vector<SVSpellResult> Check(StringSpellMgr& mgr) {
        return mgr.CheckRange(sv::textinterface::range::DOCUMENT, kSpellContextBackground);
    }

    ScriptedSpellEngine* engine = nullptr;
    SVSpellCheckDocData data;
};


} // namespace

TEST_F(SVSpellCheckTest, TheExemptionsLookAtTheCharactersBeforeAFinding) {
    // Otherwise the free-standing full stop in "Wait. . cap" would be a misspelling of its own and
    // blur the result.
    engine->kinds.erase(".");
    // The first number of a Finding is its kind: 0 for "teh", 1 for "rep", 2 for "cap". The last
    // row shows that an opening parenthesis exempts "cap" but not a misspelling.
    struct Case {
        const char16_t* text;
        std::vector<SVSpellResult> expected;
    };
    const Case cases[] = {
        {u"cap", {Finding(2, 0, 3)}},
        {u"(cap", {}},                     // after an opening parenthesis
        {u"Wait... cap", {}},              // after two or more full stops
        {u"Wait. . cap", {}},
        {u"Wait. cap", {Finding(2, 6, 9)}}, // one full stop: the policy decides
        {u"rep", {Finding(1, 0, 3)}},
        {u"x\rrep", {}},                   // a repeated word right after a paragraph break
        {u"said rep", {Finding(1, 5, 8)}}, // after a letter and a space
        {u"said;  rep", {}},               // after punctuation
        {u"x    rep", {Finding(1, 5, 8)}}, // three spaces and more: not exempt
        {u"teh (teh", {Finding(0, 0, 3), Finding(0, 5, 8)}},
    };
    for (const Case& c : cases) {
        StringSpellMgr mgr(c.text, &data);
        EXPECT_EQ(Check(mgr), c.expected) << sv::ToUTF8(c.text);
    }
    // The same text gave Finding(2, 6, 9) above; now the policy exempts the start 6.
    StringSpellMgr policed(u"Wait. cap", &data, new ExemptAt(6));
    EXPECT_TRUE(Check(policed).empty());
}

TEST_F(SVSpellCheckTest, OptionsAndIgnoredOccurrencesDropTheirOwnKindsOnly) {
    StringSpellMgr mgr(u"teh rep cap", &data);
    const std::vector<SVSpellResult> all{Finding(0, 0, 3), Finding(1, 4, 7), Finding(2, 8, 11)};
    ASSERT_EQ(Check(mgr), all);

    // The scripted CheckString does not look at these options, so it is the manager that drops the
    // kinds from the engine's answer. Each option is switched back on before the next step, so
    // that one is tested at a time.
    engine->SetCheckRepeatedWords(false);
    EXPECT_EQ(Check(mgr), (std::vector<SVSpellResult>{all[0], all[2]}));
    engine->SetCheckRepeatedWords(true);
    engine->SetCheckCapitalization(false);
    EXPECT_EQ(Check(mgr), (std::vector<SVSpellResult>{all[0], all[1]}));
    engine->SetCheckCapitalization(true);

    // Only an occurrence with exactly the finding's start and end is ignored.
    mgr.IgnoreRange({0, 2});
    EXPECT_EQ(Check(mgr), all);
    mgr.IgnoreRange({0, 3});
    mgr.IgnoreRange({8, 11});
    EXPECT_EQ(Check(mgr), (std::vector<SVSpellResult>{all[1]}));
    EXPECT_TRUE(mgr.UnignoreOccurrence("teh", {0, 3}));
    // The first call removed the range, so a second one finds nothing to remove. {8, 11} is still
    // ignored, which is why "cap" stays away below.
    EXPECT_FALSE(mgr.UnignoreOccurrence("teh", {0, 3}));
    EXPECT_EQ(Check(mgr), (std::vector<SVSpellResult>{all[0], all[1]}));

    // Beyond the limit of the checked range nothing is reported.
    EXPECT_EQ(mgr.CheckRange(SVRangeSpec(0, 5), kSpellContextBackground), (std::vector<SVSpellResult>{all[0]}));
}

TEST_F(SVSpellCheckTest, AFindingSplitOverPiecesComesBackWholeWhenMerged) {
    StringSpellMgr mgr(u"ok teh wrod", &data);
    mgr.pieces[3] = {{3, 4, false}, {6, 8, false}};  // "teh" across a deletion
    mgr.pieces[7] = {{8, 11, true}};                 // one piece: the finding moves onto it
    std::vector<SVSpellResult> results = Check(mgr);
    // The piece's third field, true, arrives as the result's fourth. A single piece gets neither
    // the first nor the last mark.
    const SVSpellResult moved{0, 8, 11, true, false, false};
    EXPECT_EQ(results, (std::vector<SVSpellResult>{Finding(0, 3, 4, true, false), Finding(0, 6, 8, false, true), moved}));
    // Merging works in place: a result marked first is joined with those up to the one marked
    // last, and the gap between them is covered too. [3, 4) and [6, 8) become [3, 8), while
    // unmarked results stay as they are.
    SVSpellCheck::MergeResultPieces(results);
    EXPECT_EQ(results, (std::vector<SVSpellResult>{Finding(0, 3, 8, true, true), moved}));

    // Three pieces merge into one; a first piece without its last stays as it is.
    std::vector<SVSpellResult> three{Finding(0, 0, 1, true), Finding(0, 2, 3), Finding(0, 4, 5, false, true), Finding(0, 9, 10, true)};
    SVSpellCheck::MergeResultPieces(three);
    EXPECT_EQ(three, (std::vector<SVSpellResult>{Finding(0, 0, 5, true, true), Finding(0, 9, 10, true)}));

    // The whole of a split finding is what an ignored occurrence matches.
    mgr.IgnoreRange({3, 8});
    EXPECT_EQ(Check(mgr), (std::vector<SVSpellResult>{moved}));
}

TEST_F(SVSpellCheckTest, FindNextMisspellingReportsTheWordWithoutItsFullStop) {
    StringSpellMgr mgr(u"fine teh. then . wrod", &data);
    const SVSpellResult first = mgr.FindNextMisspelling(sv::textinterface::range::DOCUMENT, kSpellContextInteractive);
    // GetWordAt hands over "teh." as 5 to 9; the reported end is 8, before the full stop.
    EXPECT_EQ(first, Finding(0, 5, 8));
    const SVSpellResult lone = mgr.FindNextMisspelling(SVRangeSpec(9, 21), kSpellContextInteractive);
    // A word that is only a full stop keeps it, since nothing would be left without it.
    EXPECT_EQ(lone, Finding(0, 15, 16));
    mgr.IgnoreRange({15, 16});
    EXPECT_EQ(mgr.FindNextMisspelling(SVRangeSpec(9, 21), kSpellContextInteractive), Finding(0, 17, 21));
    EXPECT_EQ(mgr.FindNextMisspelling(SVRangeSpec(21, 40), kSpellContextInteractive), SVSpellResult::NothingFound());

    StringSpellMgr without(u"teh", nullptr);
    // "teh" is wrong by the table, yet without document data nothing is reported.
    EXPECT_EQ(without.FindNextMisspelling(sv::textinterface::range::DOCUMENT, kSpellContextInteractive),
              SVSpellResult::NothingFound());
}

TEST_F(SVSpellCheckTest, IgnoringWordsAddsToTheDocumentAndClearsNothing) {
    StringSpellMgr mgr(u"teh", &data);
    const long tag = data.GetDocumentTag();
    mgr.IgnoreAll("teh");
    EXPECT_EQ(data.GetIgnoredWords(), (std::set<std::string>{"teh"}));
    // The document stores just the spelling it was given; the engine also gets the upper-case and
    // the capitalised form.
    EXPECT_EQ(engine->ignored[tag], (std::set<std::string>{"teh", "TEH", "Teh"}));
    EXPECT_EQ(mgr.invalidations, 1);
    EXPECT_TRUE(Check(mgr).empty());

    mgr.IgnoreWordsOf({"MARY-JANE O\\BRIEN", "BO"});
    EXPECT_EQ(engine->clears, 0);
    // Names are split at spaces, hyphens and backslashes, and each part goes in as upper case,
    // capitalised and lower case. "O" yields two entries because its first two forms are equal.
    // "teh" is still there, as nothing was cleared.
    EXPECT_EQ(engine->ignored[tag], (std::set<std::string>{"teh", "TEH", "Teh", "MARY", "Mary", "mary", "JANE", "Jane",
                                                           "jane", "O", "o", "BRIEN", "Brien", "brien", "BO", "Bo", "bo"}));

    // Another document's data has its own tag and words.
    SVSpellCheckDocData other;
    StringSpellMgr second(u"teh", &other);
    EXPECT_NE(other.GetDocumentTag(), tag);
    EXPECT_EQ(Check(second), (std::vector<SVSpellResult>{Finding(0, 0, 3)}));

    // Updating the cache gives the engine the document's words again, in the spellings Ignore All gave.
    engine->ignored.clear();
    mgr.UpdateSpellingCache();
    // The parts of the names do not return: they went to the engine and not into the document's
    // words.
    EXPECT_EQ(engine->ignored[tag], (std::set<std::string>{"teh", "TEH", "Teh"}));
    EXPECT_EQ(mgr.invalidations, 2);
}
