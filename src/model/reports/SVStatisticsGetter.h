#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/loop/SVIncrementalActionTaker.h"
#include "model/reports/SVStatisticsResults.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

class SVSPText;

// Measures a script in steps: the whole text is first read into paragraph records, then up to
// 100 records are counted per step, and the step that finds no record left turns the tallies
// into the results. Dual-dialogue speeches count like any other.
class SVStatisticsGetter : public SVIncrementalActionTaker {
public:
    static constexpr int kRecordsPerStep = 100;
    // A Dialogue paragraph whose speech has passed this many words marks a long speech.
    static constexpr int kLongSpeechWords = 100;
    // The label between a heading and its page in the same-location list ("Additional Strings").
    static constexpr int kSameLocationPageLabel = 146;
    static const std::array<const char*, 28> kProfanityWords;

    struct Paragraph {
        SVGenericRange<int> range;
        int elementType = 0;
        std::string elementName;
        std::vector<std::string> words;
        std::string previousSpeaker;
        std::string speaker;
        bool dialogue = false;
        int page = 0;
        int speechWords = 0;
        std::string text; // a scene heading's text
    };

    explicit SVStatisticsGetter(SVSPText* text);

    void Begin() override {}
    // Reads the records on the first call; counts a slice and stores the cursor in the position;
    // computes the results and answers false once the position has reached the record count.
    bool DoStep(int& position) override;
    // The record count; before the records are read, the text's length.
    int GetTotal() override;
    void End() override {}

    // Reads the whole text into records (again).
    void CollectParagraphs();
    // A copy of the results; meaningful once DoStep has answered false.
    SVScriptStatistics GetStatistics() const { return mResults; }
    const std::vector<Paragraph>& GetParagraphs() const { return mParagraphs; }

    // The words of a paragraph's text: cut at the word separators, leading and trailing "!",
    // ".", "?", returns, "," and ";" stripped, empty words dropped.
    static std::vector<std::string> WordsOf(const std::u16string& text);
    // The index in kProfanityWords of the listed word the word is (same byte length, equal
    // ignoring case); -1 when none.
    static int ProfanityIndex(const std::string& word);

private:
    struct SceneTally {
        std::string index;
        std::string heading;
        int words = 0;
        int page = 0;
    };
    struct CharacterTally {
        int speeches = 0;
        int nonSpeakingScenes = 0;
        int dialogueWords = 0;
        std::map<int, int> sceneCounts;
        std::map<std::string, int> partners;
        std::vector<int> longSpeechPages;
        int lastScene = -1;
    };
    struct ProfanityTally {
        int occurrences = 0;
        std::set<std::string> speakers;
        std::set<int> pages;
    };

    void Count(const Paragraph& paragraph);
    void ComputeResults();

    SVSPText* mText;
    std::vector<Paragraph> mParagraphs;
    bool mCollected = false;
    std::size_t mCursor = 0;
    int mScene = -1;
    int mTotalWords = 0;
    int mCountedParagraphs = 0;
    int mTotalSpeeches = 0;
    std::map<std::string, int> mElementParagraphs;
    std::map<std::string, int> mElementWords;
    std::vector<SceneTally> mScenes;
    std::map<std::string, CharacterTally> mCharacters;
    std::map<std::string, ProfanityTally> mProfanity;
    SVScriptStatistics mResults;
};
