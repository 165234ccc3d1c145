/*
 * Drives SVDocFindReplace over small scripts and checks where the selection lands after each
 * search. A test builds the script, puts a FindTestDisplay over its text so the walker has a front
 * pane to select in, sets the caret with Restart and then calls Find repeatedly, each call going
 * on from the last match. The cases cover excluded elements, dual dialogues that open in place
 * while a match inside them is selected, the question at the end of the script, omitted scenes and
 * ReplaceAll.
 */
#include "model/find/SVDocFindReplace.h"

#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/find/FindTestDisplay.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include "core/streams/objects/SVSet.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace {

class SVDocFindReplaceTest : public GalleyEngineFixture {
protected:
    // The selected text of the script (the in-place text of an open dual dialogue included).
    static std::string Selected(const ScriptBuilder& script, const FindTestDisplay& display)
    {
        const SVGenericRange<int> range = display.Selection();
        return script.Text().GetText(SVRangeSpec(range.start, range.end), 0, 0, 0, 0);
    }

    // Records the alerts raised during a test and supplies the answer they get.
    SVScopedDialogFactory<> alerts;
};

TEST_F(SVDocFindReplaceTest, AnExcludedElementsMatchesAreSkipped)
{
    ScriptBuilder script({{"C", "JOHN"}, {"D", "The key."}, {"A", "A key falls."}});
    FindTestDisplay display(script.Text());
    // The walker is given the address of this set, which must therefore outlive it. After a tick
    // changes, UpdateExcludedElements is called before the next search so that the walker's list
    // of excluded names follows.
    SVSet elements;
    for (const char* name : {"Character", "Action", "Scene Heading"})
        elements.Check(name);
    elements.Uncheck("Dialogue");
    SVDocFindReplace walker(&elements);
    walker.UpdateExcludedElements();
    EXPECT_NE(std::find(walker.GetExcludedElements().begin(), walker.GetExcludedElements().end(), "Dialogue"),
              walker.GetExcludedElements().end());
    display.Restart(walker, 0);
    ASSERT_TRUE(walker.Find("key", false, true, false, SV::kForward, true));
    // "The key." in the dialogue is passed over; in "A key falls." the match starts two units into
    // the paragraph.
    EXPECT_EQ(display.Selection().start, script.ParagraphStart(2) + 2);
    // With every element searched the dialogue's match comes first.
    elements.Check("Dialogue");
    walker.UpdateExcludedElements();
    // Without going back to the top, the search would start from the Action match and miss the
    // dialogue before it.
    display.Restart(walker, 0);
    ASSERT_TRUE(walker.Find("key", false, true, false, SV::kForward, true));
    EXPECT_EQ(display.Selection().start, script.ParagraphStart(1) + 4);
}

// The word occurs twice: inside the dual dialogue's left column and in the last paragraph. The
// first search has to open the object to select its match, the second has to close it and go on
// behind it, and the third has nothing left to find.
TEST_F(SVDocFindReplaceTest, AMatchOnlyInsideADualDialogueIsFoundThenTheSearchGoesOnAfterIt)
{
    ScriptBuilder script({{"A", "They talk."}, {"G", ""}, {"A", "Silence. Then a word."}});
    dualtest::Embed(script, 1, {{"C", "JOHN"}, {"D", "A word."}}, {{"C", "MARY"}, {"D", "Yo."}});
    SVSPText& text = script.Text();
    FindTestDisplay display(text);
    SVDocFindReplace walker;
    display.Restart(walker, 0);
    ASSERT_TRUE(walker.Find("word", false, true, false, SV::kForward, true));
    EXPECT_TRUE(text.HasDDInEdit());
    EXPECT_EQ(Selected(script, display), "word");
    // While the dual dialogue is open its text lies in the script's own text, so the selection can
    // be compared with the range it takes up there.
    const SVGenericRange<int> open = text.GetDualDialogueInEdit().range;
    EXPECT_GE(display.Selection().start, open.start);
    EXPECT_LE(display.Selection().end, open.end);
    // The next search leaves it, closed again, and finds the word after it.
    ASSERT_TRUE(walker.Find("word", false, true, false, SV::kForward, true));
    EXPECT_FALSE(text.HasDDInEdit());
    EXPECT_EQ(Selected(script, display), "word");
    EXPECT_EQ(script.Dump().find("JOHN"), std::string::npos); // the object is an object again
    EXPECT_FALSE(walker.Find("word", false, true, false, SV::kForward, true));
}

// Going backward from the end, the matches come as "Hi two" in the right column, "Hi one" in the
// left column and "Hi there" at offset 0, by which time the object is closed again.
TEST_F(SVDocFindReplaceTest, SearchingBackwardEntersADualDialogueFromItsEnd)
{
    ScriptBuilder script({{"A", "Hi there."}, {"G", ""}, {"A", "The end."}});
    dualtest::Embed(script, 1, {{"C", "JOHN"}, {"D", "Hi one."}}, {{"C", "MARY"}, {"D", "Hi two."}});
    SVSPText& text = script.Text();
    FindTestDisplay display(text);
    SVDocFindReplace walker;
    const int end = text.GetTextSize();
    display.Restart(walker, end);
    ASSERT_TRUE(walker.Find("hi", false, true, false, SV::kBackward, true));
    EXPECT_TRUE(text.HasDDInEdit());
    // The last match of the dual dialogue: the right column's.
    const int at = display.Selection().start;
    // Both columns' matches read "Hi", so six units are taken from the match's start to tell which
    // column it is in.
    EXPECT_EQ(text.GetText(SVRangeSpec(at, at + 6), 0, 0, 0, 0), "Hi two");
    ASSERT_TRUE(walker.Find("hi", false, true, false, SV::kBackward, true));
    EXPECT_EQ(text.GetText(SVRangeSpec(display.Selection().start, display.Selection().start + 6), 0, 0, 0, 0), "Hi one");
    ASSERT_TRUE(walker.Find("hi", false, true, false, SV::kBackward, true));
    EXPECT_FALSE(text.HasDDInEdit());
    EXPECT_EQ(display.Selection().start, 0);
}

TEST_F(SVDocFindReplaceTest, ADualDialogueDeletedAsATrackedChangeIsNotOpened)
{
    ScriptBuilder script({{"A", "They talk."}, {"G", ""}, {"A", "Silence."}});
    // Embed returns the object's offset in the script text, which the tracked deletion and the
    // check below both use.
    const int at = dualtest::Embed(script, 1, {{"C", "JOHN"}, {"D", "A word."}}, {{"C", "MARY"}, {"D", "Yo."}});
    SVSPText& text = script.Text();
    TrackedChangeBuilder changes;
    changes.Attach(text);
    text.TrackDeleteText(SVGenericRange<int>(at, at + 2, false), TrackedChangeBuilder::kAnn, 0);
    // The precondition of the test: the deletion has made the object one that can't be edited, so
    // the search may not open it to reach "A word."
    ASSERT_FALSE(text.CanEditDualDialogueAt(at));
    FindTestDisplay display(text);
    SVDocFindReplace walker;
    display.Restart(walker, 0);
    EXPECT_FALSE(walker.Find("word", false, true, false, SV::kForward, true));
    EXPECT_FALSE(text.HasDDInEdit());
    EXPECT_EQ(display.Selection().start, 0);
    // The builder is declared after the script and so is destroyed first; the text gives up its
    // tracker before that.
    text.SetChangeTracker(nullptr);
}

// The search starts in "Nothing.", behind the one match, so it reaches the end without a result.
// With answer 2 it goes on from the top and selects "key" at offset 2; with answer 3 it fails.
// Either way one alert is raised.
TEST_F(SVDocFindReplaceTest, TheEndOfTheScriptAsksOnceAndAConfirmationSearchesFromTheStart)
{
    for (const int answer : {2, 3}) {
        ScriptBuilder script({{"A", "A key here."}, {"A", "Nothing."}});
        FindTestDisplay display(script.Text());
        // The recorder belongs to the fixture and lasts over both passes, so the first pass's
        // alert has to go before the count is checked again.
        alerts->alerts.clear();
        alerts->answer = answer;
        SVDocFindReplace walker;
        const int from = script.ParagraphStart(1);
        display.Restart(walker, from);
        // The last argument is false here, unlike in the other tests' searches, and this is the
        // call that is expected to ask.
        EXPECT_EQ(walker.Find("key", false, true, false, SV::kForward, false), answer == 2);
        ASSERT_EQ(alerts->alerts.size(), 1u);
        EXPECT_EQ(alerts->alerts[0].buttonSet, 2);
        if (answer == 2) {
            EXPECT_EQ(display.Selection().start, 2);
        }
    }
}

TEST_F(SVDocFindReplaceTest, TextInAnOmittedSceneIsNotFound)
{
    ScriptBuilder script({{"SH", "INT. HOUSE - DAY"}, {"A", "Plain."}, {"SH", "INT. CELLAR - DAY"}, {"A", "A key."}});
    // The scene list has to be built before a scene can be fetched from it by index. Scene 1 is
    // the cellar, which holds the script's one "key".
    script.Script().ForceBuildSceneList();
    ASSERT_EQ(script.Script().GetSceneCount(), 2);
    script.Script().GetScene(1).Omit();
    FindTestDisplay display(script.Text());
    SVDocFindReplace walker;
    display.Restart(walker, 0);
    EXPECT_FALSE(walker.Find("key", false, true, false, SV::kForward, true));
    EXPECT_EQ(walker.ReplaceAll("key", "lock", false, true), 0);
}

TEST_F(SVDocFindReplaceTest, ReplaceAllRunsOverTheScriptTextOnly)
{
    ScriptBuilder script({{"A", "A word."}, {"G", ""}, {"A", "Word again."}});
    dualtest::Embed(script, 1, {{"C", "JOHN"}, {"D", "A word."}}, {{"C", "MARY"}, {"D", "Yo."}});
    FindTestDisplay display(script.Text());
    SVDocFindReplace walker;
    display.Restart(walker, 0);
    // Counts "word" in the first paragraph and "Word" in the last, and leaves the one in the dual
    // dialogue's column. The dialog's own ReplaceAll does reach the columns, as its tests show.
    EXPECT_EQ(walker.ReplaceAll("word", "thing", false, true), 2);
    EXPECT_FALSE(script.Text().HasDDInEdit());
    EXPECT_EQ(script.Dump().substr(0, 10), "A|A thing.");
}

} // namespace
