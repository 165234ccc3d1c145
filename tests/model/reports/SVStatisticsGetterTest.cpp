/*
 * Runs the statistics getter over small scripts and checks the figures it gathers. The getter
 * works in steps: DoStep is called with the same position variable until it returns false, and
 * only then are the statistics read. The tests cover how words and names are counted, long
 * speeches, hidden outline text, characters without speeches, dialogue without a cue and a script
 * without text.
 */
#include "model/reports/SVStatisticsGetter.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/reports/ReportTestSupport.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The limit of 1000 steps turns a getter that never finishes into a failed check instead of a
// hanging test. The final call, which returns false, is not counted.
SVScriptStatistics Measure(SVSPText& text) {
    SVStatisticsGetter getter(&text);
    int position = 0;
    int steps = 0;
    while (getter.DoStep(position) && ++steps < 1000) {
    }
    EXPECT_LT(steps, 1000);
    return getter.GetStatistics();
}

// The result points into the given statistics, so these must outlive it. A name that is absent
// gives null, which the tests check before they read the fields.
const SVCharacterStatistics* Character(const SVScriptStatistics& statistics, const std::string& name) {
    for (const SVCharacterStatistics& character : statistics.characters)
        if (character.name == name)
            return &character;
    return nullptr;
}

// Words are joined by single spaces with none at the ends: a count of 2 gives "word word", and 0
// gives an empty string.
std::string Words(int count) {
    std::string words;
    for (int i = 0; i < count; ++i)
        words += (i ? " " : "") + std::string("word");
    return words;
}

class SVStatisticsGetterTest : public ::testing::Test {
protected:
    SVStatisticsGetterTest() { GalleyEngineTestStartUp::Ensure(); }
    report_tests::ScopedTestFactory strings;
};

TEST_F(SVStatisticsGetterTest, WordsLoseTheirPunctuationAndCuesTheirExtensions) {
    // The final "..." consists of punctuation alone and yields no word, not an empty one.
    EXPECT_EQ(SVStatisticsGetter::WordsOf(u"Hello, you... there!? ..."),
              (std::vector<std::string>{"Hello", "you", "there"}));
    ScriptBuilder script({{"SH", "INT. HOUSE - DAY"},
                          {"C", "JOHN (V.O.)"},
                          {"D", "Hello, damn it."},
                          {"C", "MARY"},
                          {"D", "DAMN. Damned!"},
                          {"C", "John"},
                          {"D", "..."}});
    const SVScriptStatistics statistics = Measure(script.Text());
    const SVCharacterStatistics* john = Character(statistics, "JOHN");
    ASSERT_NE(john, nullptr);
    // "JOHN (V.O.)" and "John" are the same character, so there are two speeches; the words are
    // Hello, damn and it, as "..." adds none.
    EXPECT_EQ(john->speeches, 2);
    EXPECT_EQ(john->dialogueWords, 3);
    EXPECT_EQ(Character(statistics, "MARY")->speeches, 1);
    EXPECT_EQ(Character(statistics, "JOHN (V.O.)"), nullptr);
    ASSERT_EQ(statistics.profanity.size(), 1u);
    EXPECT_EQ(statistics.profanity[0].word, "Damn");
    // "damn" and "DAMN" are counted together whatever their case, while "Damned" is a different
    // word and does not count. The entry is reported under the spelling "Damn".
    EXPECT_EQ(statistics.profanity[0].occurrences, 2);
    EXPECT_EQ(statistics.profanity[0].speakers, (std::set<std::string>{"JOHN", "MARY"}));
    // Turns in one scene: one exchange per change of speaker, in both tallies.
    EXPECT_EQ(john->partner, "MARY");
    EXPECT_EQ(Character(statistics, "MARY")->partner, "JOHN");
    // The heading counts four words, its free-standing dash included; the rest are the cues and
    // speeches in script order, and the closing "..." adds nothing.
    EXPECT_EQ(statistics.totalWords, 4 + 3 + 2 + 1 + 2 + 1);
}

TEST_F(SVStatisticsGetterTest, ASpeechPastAHundredWordsMarksEachLaterDialogueParagraph) {
    ScriptBuilder script({{"SH", "INT. HALL - NIGHT"},
                          {"C", "JOHN"},
                          {"D", Words(60)},
                          {"P", "(beat)"},
                          {"D", Words(60)},
                          {"D", Words(60)}});
    script.Text().SetPageView();
    const SVScriptStatistics statistics = Measure(script.Text());
    const SVCharacterStatistics* john = Character(statistics, "JOHN");
    ASSERT_NE(john, nullptr);
    // The running count is 60, 120 and 180 words, so the second and the third dialogue paragraph
    // are past a hundred and each adds its page. The parenthetical neither ends the speech nor
    // adds to its words.
    EXPECT_EQ(john->longSpeechPages, (std::vector<int>{0, 0}));
    EXPECT_EQ(john->dialogueWords, 180);
    EXPECT_EQ(john->dialogueWordPercentage, 100);
    EXPECT_EQ(john->speechPercentage, 100);
}

TEST_F(SVStatisticsGetterTest, OutlineTextCountsOnlyWhileShownButIsCheckedForProfanity) {
    for (const SVGalleyHiddenText mode : {SVGalleyHiddenText::kHide, SVGalleyHiddenText::kShow}) {
        // A new script is built for each mode, so nothing measured in one carries over to the
        // other.
        ScriptBuilder script({{"SH", "INT. HOUSE - DAY"}, {"O1", "Shit happens here"}, {"A", "He waits."}});
        script.Text().SetShouldDisplayHiddenText(mode);
        const bool shown = mode == SVGalleyHiddenText::kShow;
        ASSERT_EQ(script.Text().ShouldDisplayHiddenText(), shown);
        const SVScriptStatistics statistics = Measure(script.Text());
        // Showing the outline row adds one paragraph and three words: 4 + 2 = 6 words become 9.
        EXPECT_EQ(statistics.paragraphs, shown ? 3 : 2);
        EXPECT_EQ(statistics.totalWords, shown ? 9 : 6);
        ASSERT_EQ(statistics.profanity.size(), 1u);
        EXPECT_EQ(statistics.profanity[0].word, "Shit");
        // The word stands in outline text that no character speaks, so it is reported without a
        // speaker.
        EXPECT_TRUE(statistics.profanity[0].speakers.empty());
    }
}

TEST_F(SVStatisticsGetterTest, ANonSpeakingMemberCountsOnceAndANamelessSpeakerIsKept) {
    ScriptBuilder script({{"SH", "INT. HOUSE - DAY"}, {"D", "Who said that?"}, {"A", "Quiet."}});
    SVScript& owner = script.Script();
    const SVScene scene(&script.Text(), 0);
    // BUTLER is listed in the scene without having a cue, so the scene can reach the statistics
    // only through its cast list.
    SVCastListUtils(&owner).AddNonSpeakingCharacter("BUTLER", scene);
    const SVScriptStatistics statistics = Measure(script.Text());
    const SVCharacterStatistics* butler = Character(statistics, "BUTLER");
    ASSERT_NE(butler, nullptr);
    EXPECT_EQ(butler->nonSpeakingScenes, 1);
    ASSERT_EQ(butler->scenes.size(), 1u);
    EXPECT_EQ(butler->scenes[0].count, 1);
    // Dialogue with no cue before it is filed under the empty name, so its three words are not
    // lost.
    const SVCharacterStatistics* nameless = Character(statistics, "");
    ASSERT_NE(nameless, nullptr);
    EXPECT_EQ(nameless->dialogueWords, 3);
    ASSERT_EQ(statistics.scenes.size(), 1u);
    // Without a cue the nameless speaker has no speech in the scene.
    EXPECT_EQ(statistics.scenes[0].characters, (std::vector<std::string>{"BUTLER"}));
}

TEST_F(SVStatisticsGetterTest, AnEmptyScriptStepsOnceToEmptyResults) {
    ScriptBuilder script(std::vector<ScriptRow>{{"A", ""}});
    SVStatisticsGetter getter(&script.Text());
    int position = 0;
    int steps = 0;
    while (getter.DoStep(position))
        ++steps;
    // One step that still reports more work is allowed, so the getter may visit the empty
    // paragraph before it finishes.
    EXPECT_LE(steps, 1);
    const SVScriptStatistics statistics = getter.GetStatistics();
    EXPECT_EQ(statistics.totalWords, 0);
    EXPECT_TRUE(statistics.characters.empty());
    // With a total of zero words there is nothing to divide by, and the shares must come out as 0.
    for (const int percentage : statistics.elementWordPercentages)
        EXPECT_EQ(percentage, 0);
}

} // namespace
