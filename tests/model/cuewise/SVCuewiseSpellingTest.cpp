/*
 * Checks which words of the Cuewise lists are handed to a document's ignore set for spell
 * checking. Each name is split into words, and each word is passed on in several cases to a
 * recorder that keeps them in order. The function needs both a text and an installed spelling
 * engine, so the fixture installs one and removes it again.
 */
#include "model/cuewise/CuewiseFixture.h"

#include "core/strings/SVSpellCheckEngineImp.h"
#include "model/cuewise/SVCuewiseSpelling.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Accepts every word, so the engine merely has to be present and never affects what is recorded.
class AcceptingEngine : public SVSpellCheckEngineImp {
public:
    SVSpellProblemKind CheckWord(const std::string&, SVSpellCheckContext, Tag) override { return kSpellNoProblem; }
};

// One document's ignore set, recording what it was given.
class RecordingIgnoreWords : public SVDocumentIgnoreWords {
public:
    void IgnoreWord(const std::string& word) override { words.push_back(word); }
    std::vector<std::string> words;
};

class SVCuewiseSpellingTest : public CuewiseFixture {
protected:
    SVCuewiseSpellingTest() {
        SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::make_unique<AcceptingEngine>());
        // The seeded names would add words of their own, so each test starts from empty lists.
        ClearLists();
    }
    ~SVCuewiseSpellingTest() override { SVAbstractSingleton<SVSpellCheckEngineImp>::Reset(); }
};

} // namespace

TEST_F(SVCuewiseSpellingTest, EveryWordOfTheListsIsIgnoredInFourCases) {
    // Parentheses and blanks separate words: the first name yields "old" and "mill", the second
    // none.
    Lists().Names(SVCuewiseListIndex::kLocations) = {SVNameObject("(old mill)"), SVNameObject(" ( ) ")};
    Lists().Characters() = {SVCharacter("JOSÉ")};
    // With automatic continueds on, the marker's words would join the exact list expected below.
    built.Script().GetMoreContinued()->SetAutomaticCharacterContinueds(false);

    RecordingIgnoreWords ignored;
    sv::IgnoreCuewiseWordsInSpelling(&Text(), ignored);
    // Each word comes as stored, in upper case, capitalised and in lower case. Repeats are not
    // removed, so JOSÉ and old appear twice.
    EXPECT_EQ(ignored.words, (std::vector<std::string>{"JOSÉ", "JOSÉ", "José", "josé", "old", "OLD", "Old", "old", "mill",
                                                       "MILL", "Mill", "mill"}));
}

TEST_F(SVCuewiseSpellingTest, TheWordsGoToTheirOwnDocumentOnly) {
    Lists().Names(SVCuewiseListIndex::kTransitions) = {SVNameObject("SMASH CUT")};
    ScriptBuilder other(std::vector<ScriptRow>{{"A", "Another script."}});
    other.Text().GetCuewiseLists().Names(SVCuewiseListIndex::kLocations) = {SVNameObject("Zyx")};
    *other.Script().GetMoreContinued() = SVMoreContinued::DocumentDefaults();
    // Turned off for this script alone; the fixture's own keeps the default, which makes the
    // marker the difference between the two sets.
    other.Script().GetMoreContinued()->SetAutomaticCharacterContinueds(false);

    RecordingIgnoreWords first;
    RecordingIgnoreWords second;
    sv::IgnoreCuewiseWordsInSpelling(&Text(), first);
    sv::IgnoreCuewiseWordsInSpelling(&other.Text(), second);
    const std::set<std::string> firstWords(first.words.begin(), first.words.end());
    const std::set<std::string> secondWords(second.words.begin(), second.words.end());
    EXPECT_TRUE(firstWords.count("Smash"));
    EXPECT_FALSE(firstWords.count("Zyx"));
    // Only "Zyx" is stored in the list; the upper-case form shows that the second set receives the
    // variants as well.
    EXPECT_TRUE(secondWords.count("ZYX"));
    EXPECT_FALSE(secondWords.count("SMASH"));
    // The CONT'D marker is accepted too, only while the script adds it automatically.
    EXPECT_TRUE(firstWords.count("CONT'D"));
    EXPECT_TRUE(firstWords.count("cont'd"));
    EXPECT_FALSE(secondWords.count("cont'd"));
}

TEST_F(SVCuewiseSpellingTest, NothingIsToldWithoutAnEngineOrAText) {
    Lists().Names(SVCuewiseListIndex::kSceneIntros) = {SVNameObject("INT")};
    RecordingIgnoreWords ignored;
    sv::IgnoreCuewiseWordsInSpelling(nullptr, ignored);
    EXPECT_TRUE(ignored.words.empty());
    // The call above had an engine but no text; the next has a text but no engine.
    SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
    sv::IgnoreCuewiseWordsInSpelling(&Text(), ignored);
    EXPECT_TRUE(ignored.words.empty());
}
