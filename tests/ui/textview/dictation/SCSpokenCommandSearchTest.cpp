// The phrases tried at the end of dictated words, over a real text, with the stretch of the text
// each try selects.
#include "ui/textview/dictation/SCSpokenCommandSearch.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class SCSpokenCommandSearchTest : public GalleyEngineFixture {
protected:
    struct Tried {
        std::string phrase;
        std::string sentence;
        std::string selected;
    };
    // Runs the search on the spoken words with the caret at the text's end; the phrase `taken`
    // is the one command.
    std::vector<Tried> Search(const std::string& before, const std::string& spoken, bool includeLastWord,
                              const std::string& taken = {}, int* found = nullptr)
    {
        script = std::make_unique<ScriptBuilder>(std::vector<ScriptRow>{{"A", before}});
        SVSPText& text = script->Text();
        const int end = sv::UTF16Length(before);
        text.SetSelection(SVRangeSpec(end, end), false);
        std::vector<Tried> tried;
        const int result = SCSpokenCommandSearch::Run(
            text, sv::ToUTF16(spoken), includeLastWord, [&](const std::string& phrase, const std::string& sentence) {
                const SVGenericRange<int> selected = text.GetRange(sv::textinterface::range::SELECTION);
                tried.push_back({phrase, sentence, text.GetText(SVRangeSpec(selected.start, selected.end), 0, 0, 0, 0)});
                return phrase == taken;
            });
        if (found)
            *found = result;
        return tried;
    }
    static std::vector<std::string> Phrases(const std::vector<Tried>& tried)
    {
        std::vector<std::string> phrases;
        for (const Tried& one : tried)
            phrases.push_back(one.phrase);
        return phrases;
    }

    std::unique_ptr<ScriptBuilder> script;
};

// A blank after the full stop leaves an empty first word: the interim words try the first word
// and it with the blank; the final words add the last word.
TEST_F(SCSpokenCommandSearchTest, TrailingPhrasesGrowFromTheLastWordToTheSentencesStart)
{
    struct Case {
        std::string spoken;
        bool includeLastWord;
        std::vector<std::string> phrases;
    };
    for (const Case& c : std::vector<Case>{
             {"Hello. one two", false, {"one", " one"}},
             {"Hello. one two", true, {"two", "one two", " one two"}},
             {"delete that. more words", true, {"words", "more words", " more words"}},
             {"single", false, {}},
         }) {
        const std::vector<Tried> tried = Search("Some text here", c.spoken, c.includeLastWord);
        EXPECT_EQ(Phrases(tried), c.phrases) << c.spoken;
        for (const Tried& one : tried)
            EXPECT_EQ(one.sentence.find('.'), std::string::npos) << c.spoken;
    }
}

// The search ends at the first phrase taken, and tells where in the spoken words it ended: at
// their end, or before the word left out.
TEST_F(SCSpokenCommandSearchTest, TheFirstPhraseTakenEndsTheSearchAndTellsWhereItEnded)
{
    int found = -1;
    const std::vector<Tried> tried = Search("Keep this delete that", "keep this delete that", true, "delete that", &found);
    EXPECT_EQ(found, 21);
    EXPECT_EQ(Phrases(tried), (std::vector<std::string>{"that", "delete that"}));
    EXPECT_EQ(tried.back().selected, "delete that");
    Search("Keep this delete that", "keep this delete that now", false, "delete that", &found);
    EXPECT_EQ(found, 21);
    Search("Keep this", "keep this", true, "nothing", &found);
    EXPECT_EQ(found, -1);
}

// The stretch a phrase selects is as long as the phrase in the text's own units: accented words
// select just themselves, and a phrase longer than the text before the caret stops at its start.
TEST_F(SCSpokenCommandSearchTest, EachPhraseSelectsItsOwnLengthInTheTextNeverBeforeItsStart)
{
    const std::vector<Tried> accented = Search("Voilà café crème", "café crème", true);
    ASSERT_EQ(accented.size(), 2u);
    EXPECT_EQ(accented[0].selected, "crème");
    EXPECT_EQ(accented[1].selected, "café crème");
    const std::vector<Tried> longer = Search("é", "ééé ééé", true);
    ASSERT_EQ(longer.size(), 2u);
    EXPECT_EQ(longer[0].selected, "é");
    EXPECT_EQ(longer[1].selected, "é");
}

} // namespace
