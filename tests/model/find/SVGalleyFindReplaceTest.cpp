/*
 * Checks find and replace on real script text: through a walker on the front display, through one
 * tied to a given pane, and through the shared functions that search the columns of dual
 * dialogues. A test typically builds a script, puts a display over it, restarts the walker at a
 * caret and compares the script's dump or the selection. The walker covers the script text but not
 * the speeches inside embedded dual dialogues, so a full replacement takes both roads. Find leaves
 * its match selected and Replace acts on that selection, so the order of calls matters.
 */
#include "model/find/SVGalleyFindReplace.h"

#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/find/FindTestDisplay.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/undo/SVUndoMgr.h"
#include "model/documents/SVSPDocument.h"
#include "model/find/SVFindReplaceCommon.h"
#include "model/find/SVSpecificGalleyFindReplace.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SVGalleyFindReplaceTest : public GalleyEngineFixture {};

TEST(SVFindReplaceCommonTest, TheReplacementTakesTheCaseOfWhatItReplaces)
{
    struct Case {
        const char* found;
        const char* replacement;
        const char* expected;
    };
    // An all-capital match gives an all-capital replacement, and a lone T counts as one. A match
    // that merely begins with a capital raises the first letter, so road becomes Road. Lower case
    // and odd mixtures such as tEh leave the replacement as it was typed, which is why TEH stays
    // TEH.
    for (const Case& c : {Case{"Teh", "the", "The"}, Case{"TEH", "the", "THE"}, Case{"teh", "the", "the"},
                          Case{"teh", "TEH", "TEH"}, Case{"T", "the", "THE"}, Case{"tEh", "the", "the"},
                          Case{"Straße", "road", "Road"}})
        EXPECT_EQ(SVFindReplaceCommon::AdaptReplacementCase(c.found, c.replacement), c.expected) << c.found;
}

TEST_F(SVGalleyFindReplaceTest, ReplacingThroughTheFrontPaneKeepsTheCaseOfEachMatch)
{
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "Teh cat and TEH dog and teh end."}});
    FindTestDisplay display(script.Text());
    SVGalleyFindReplace walker;
    display.Restart(walker, 0);
    EXPECT_EQ(walker.ReplaceAll("teh", "the", false, true), 3);
    EXPECT_EQ(script.Dump(), "A|The cat and THE dog and the end.");

    display.Restart(walker, 0);
    // Find selects The at 0 without regard to case, and Replace accepts it as a match for the
    // lower-case search text; its capital then carries over and gives Teh.
    ASSERT_TRUE(walker.Find("the", false, true, false, SV::kForward, true));
    EXPECT_TRUE(walker.Replace("the", "teh"));
    EXPECT_EQ(script.Dump(), "A|Teh cat and THE dog and the end.");
    // A selection that no longer holds the search text is not replaced, nor counted.
    display.Select(4, 7);
    EXPECT_FALSE(walker.Replace("the", "teh"));
    EXPECT_EQ(walker.GetReplaceCount(), 0);
}

TEST_F(SVGalleyFindReplaceTest, WholeWordsAreSeparatedByWhiteSpacePunctuationAndCurlyDoubleQuotes)
{
    struct Case {
        const char* text;
        bool found;
    };
    // Digits and apostrophes, straight or curly, belong to the word, so cat is not whole in 3cat,
    // cat's or l'cat. Brackets, full stops, curly double quotes and the ends of the text do set it
    // apart.
    for (const Case& c : {Case{"a (cat) b", true}, Case{"a \u201Ccat\u201D b", true}, Case{"the cat.", true},
                          Case{"cat", true}, Case{"the cat's", false}, Case{"the cats", false},
                          Case{"the 3cat", false}, Case{"the \u2018cat", false}, Case{"l'cat", false}}) {
        ScriptBuilder script(std::vector<ScriptRow>{{"A", c.text}});
        FindTestDisplay display(script.Text());
        SVGalleyFindReplace walker;
        display.Restart(walker, 0);
        EXPECT_EQ(walker.Find("cat", false, true, false, SV::kForward, true), c.found) << c.text;
    }
}

TEST_F(SVGalleyFindReplaceTest, AnEmbeddedObjectReadsAsASpace)
{
    ScriptBuilder script({{"A", "They talk."}, {"G", ""}, {"A", "Silence."}});
    const int at = dualtest::Embed(script, 1, {{"C", "JOHN"}, {"D", "Hi."}}, {{"C", "MARY"}, {"D", "Yo."}});
    FindTestDisplay display(script.Text());
    SVGalleyFindReplace walker;
    EXPECT_EQ(walker.GetChar(at), u' ');
    // Starts at the object itself, because the space at offset 4 of the first paragraph would
    // otherwise be the first hit.
    display.Restart(walker, at);
    ASSERT_TRUE(walker.Find(" ", true, false, false, SV::kForward, true));
    EXPECT_EQ(display.Selection().start, at);
}

TEST_F(SVGalleyFindReplaceTest, ReplaceAllInTheDualDialoguesReachesBothColumnsOfEachAndResizesThem)
{
    ScriptBuilder script({{"A", "Start."}, {"G", ""}, {"A", "Middle."}, {"G", ""}, {"A", "End."}});
    dualtest::Embed(script, 3, {{"C", "JOHN"}, {"D", "Hi Bob."}}, {{"C", "MARY"}, {"D", "Bob, yo."}});
    // Embedded after the object of row 3 yet expected first in the offsets below, so those follow
    // the text and not the order of creation.
    const int first = dualtest::Embed(script, 1, {{"C", "JOHN"}, {"D", "Bob?"}}, {{"C", "MARY"}, {"D", "Bob!"}});
    SVSPText& text = script.Text();
    const std::vector<int> objects = SVFindReplaceCommon::DualDialogueOffsets(text, {0, text.GetTextSize(), false});
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_EQ(objects[0], first);
    const int heightBefore = SVEmbeddedDualDialogue::At(text, objects[1])->GetHeight();

    // Each of the four columns holds one Bob. With true they are all counted; with false the
    // answer is 1, enough to know that there is something to find.
    EXPECT_EQ(SVFindReplaceCommon::CountInDualDialogues(true, "bob", text, false, true), 4);
    EXPECT_EQ(SVFindReplaceCommon::CountInDualDialogues(false, "bob", text, false, true), 1);
    const std::string longer = "Robert the very long named fellow from across the wide wide sea";
    EXPECT_EQ(SVFindReplaceCommon::ReplaceAllInDualDialogues("bob", longer, text, false, true), 4);
    EXPECT_EQ(SVFindReplaceCommon::CountInDualDialogues(true, "bob", text, false, true), 0);
    // The offsets read earlier still hold, because the replacements were made inside the columns
    // and leave the objects where they were in the script text. The object is fetched anew to read
    // its new state.
    const std::unique_ptr<SVEmbeddedDualDialogue> after = SVEmbeddedDualDialogue::At(text, objects[1]);
    EXPECT_EQ(dualtest::DumpColumn(script, *after->GetRightText()), "C|MARY / D|" + longer + ", yo.");
    // The long name needs more lines in its column, so the object has to grow along with its text.
    EXPECT_GT(after->GetHeight(), heightBefore);
    // Dialogue excluded: the columns' dialogue is left alone.
    const SVFindReplaceCommon::ExcludedElements dialogue{"Dialogue"};
    EXPECT_EQ(SVFindReplaceCommon::CountInDualDialogues(true, "robert", text, false, true, &dialogue), 0);
    EXPECT_EQ(SVFindReplaceCommon::CountInDualDialogues(true, "robert", text, false, true), 4);
}

// Two roads over one text: the matches Find steps through in the script text, and the
// replacements Replace All makes there and in both columns of a dual dialogue holding the same
// speech. Every match Find finds is replaced, and nowhere a name test narrows an ordinary replace.
TEST_F(SVGalleyFindReplaceTest, ReplaceAllReplacesEveryMatchFindFindsInTheTextAndInTheDualDialogues)
{
    struct Case {
        const char* text;
        const char* find;
        bool wholeWords;
        int matches;
        const char* replaced;
    };
    // In the second row the matches are the first word, the middle of other and the start of Then;
    // the last keeps its capital and gives Zzn. The quoted row gives a small zz, because its
    // matches begin with a quote mark and not with a capital. An em dash parts words, so don't
    // between two of them counts as whole.
    for (const Case& c :
         {Case{"I don\u2019t know. I don't care.", "don't", true, 2, "I zz know. I zz care."},
          Case{"the / other / Then", "the", false, 3, "zz / ozzr / Zzn"},
          Case{"the / other / Then", "the", true, 1, "zz / other / Then"},
          Case{"\u201CHi,\u201D she said. \"Hi,\" he said.", "\"hi,\"", false, 2, "zz she said. zz he said."},
          Case{"Bob's hat, Bobby's coat.", "bob", false, 2, "Zz's hat, Zzby's coat."},
          Case{"runs\u2014don\u2019t\u2014stop", "don't", true, 1, "runs\u2014zz\u2014stop"}}) {
        ScriptBuilder script({{"A", c.text}, {"G", ""}});
        dualtest::Embed(script, 1, {{"C", "JOHN"}, {"D", c.text}}, {{"C", "MARY"}, {"D", c.text}});
        SVSPText& text = script.Text();
        FindTestDisplay display(text);
        SVGalleyFindReplace walker;
        display.Restart(walker, 0);
        int found = 0;
        // The last argument turns wrapping off, which is what ends this loop; with wrapping, the
        // first match could come round again.
        while (walker.Find(c.find, false, c.wholeWords, true, SV::kForward, true))
            ++found;
        EXPECT_EQ(found, c.matches) << c.text;
        EXPECT_EQ(SVFindReplaceCommon::CountInDualDialogues(true, c.find, text, false, c.wholeWords), 2 * c.matches)
            << c.text;

        display.Restart(walker, 0);
        EXPECT_EQ(walker.ReplaceAll(c.find, "zz", false, c.wholeWords), c.matches) << c.text;
        EXPECT_EQ(SVFindReplaceCommon::ReplaceAllInDualDialogues(c.find, "zz", text, false, c.wholeWords),
                  2 * c.matches)
            << c.text;
        // The object has moved with the replacements before it.
        const std::vector<int> objects = SVFindReplaceCommon::DualDialogueOffsets(text, {0, text.GetTextSize(), false});
        ASSERT_EQ(objects.size(), 1u);
        const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(text, objects.front());
        ASSERT_TRUE(object);
        EXPECT_EQ(script.Dump(), std::string("A|") + c.replaced + " / G|[]") << c.text;
        EXPECT_EQ(dualtest::DumpColumn(script, *object->GetLeftText()), std::string("C|JOHN / D|") + c.replaced);
        EXPECT_EQ(dualtest::DumpColumn(script, *object->GetRightText()), std::string("C|MARY / D|") + c.replaced);
    }
}

TEST_F(SVGalleyFindReplaceTest, ReplaceAllOverThePaneIsOneUndoStep)
{
    SVUndoMgr undo;
    // Hands the undo manager to the script builder. It keeps a reference, so the manager is
    // declared first and outlives both this owner and the script.
    struct Owner : SVUndoable {
        explicit Owner(SVUndoMgr& manager) : mManager(manager) {}
        SVUndoMgr* GetUndoMgr() const override { return &mManager; }
        SVUndoMgr& mManager;
    } owner(undo);
    ScriptBuilder script({{"A", "the cat and the dog"}, {"D", "the end"}}, &owner);
    script.Text().SetOwnerUndoMgr(&undo);
    const std::string before = script.Dump();
    FindTestDisplay display(script.Text());
    SVGalleyFindReplace walker;
    display.Restart(walker, 0);
    EXPECT_EQ(walker.ReplaceAll("the", "THE", true, true), 3);
    EXPECT_EQ(script.Dump(), "A|THE cat and THE dog / D|THE end");
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(script.Dump(), before);
    // Three replacements in two paragraphs make one step: after a single undo the text is back and
    // nothing is left to undo.
    EXPECT_FALSE(undo.CanUndo());
    script.Text().SetOwnerUndoMgr(nullptr);
}

TEST_F(SVGalleyFindReplaceTest, ASearchAfterAnEditOfTheSameLengthSeesTheEdit)
{
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "a cat sat"}});
    FindTestDisplay display(script.Text());
    SVGalleyFindReplace walker;
    display.Restart(walker, 0);
    ASSERT_TRUE(walker.Find("cat", false, true, false, SV::kForward, true));
    // Both words are three units long, so the text stays at 9 units and its length cannot reveal
    // the change; a walker holding on to the old text would still find cat.
    script.Text().SetText("dog", SVRangeSpec(2, 5), false, false);
    display.Restart(walker, 0);
    EXPECT_FALSE(walker.Find("cat", false, true, false, SV::kForward, true));
    display.Restart(walker, 0);
    ASSERT_TRUE(walker.Find("dog", false, true, false, SV::kForward, true));
    EXPECT_EQ(display.Selection().start, 2);
}

// A read-only text, and a text whose document is secured against edits, are searched but never
// changed; once the lock is gone the same match is replaced.
TEST_F(SVGalleyFindReplaceTest, ALockedTextIsSearchedButNeverChanged)
{
    for (const bool secured : {false, true}) {
        ScriptBuilder script(std::vector<ScriptRow>{{"A", "the cat"}});
        SVSPDocument document;
        const auto lock = [&](bool on) {
            if (secured)
                document.SetSecurity(on);
            else
                script.Text().SetReadOnly(on);
        };
        lock(true);
        FindTestDisplay display(script.Text(), &document);
        SVGalleyFindReplace walker;
        display.Restart(walker, 0);
        EXPECT_EQ(walker.ReplaceAll("cat", "dog", false, true), 0);
        ASSERT_TRUE(walker.Find("cat", false, true, false, SV::kForward, true));
        EXPECT_FALSE(walker.Replace("cat", "dog"));
        EXPECT_EQ(script.Dump(), "A|the cat");
        lock(false);
        // The refused Replace left the match selected, so this call works without a new Find.
        EXPECT_TRUE(walker.Replace("cat", "dog"));
        EXPECT_EQ(script.Dump(), "A|the dog");
    }
}

TEST_F(SVGalleyFindReplaceTest, TheSpecificWalkerSearchesItsOwnDisplayNotTheFrontOne)
{
    ScriptBuilder front(std::vector<ScriptRow>{{"A", "nothing here"}});
    ScriptBuilder other(std::vector<ScriptRow>{{"A", "the needle"}});
    FindTestDisplay display(front.Text());
    TestTextPane pane(other.Text());
    SVSpecificGalleyFindReplace walker(&pane);
    // The caret is set on the walker's own pane before Reset, so the search starts at 0 there and
    // meets the word at 4.
    pane.SetSelection(SVRangeSpec(0, 0), false);
    walker.Reset();
    ASSERT_TRUE(walker.Find("needle", false, false, false, SV::kForward, true));
    EXPECT_EQ(pane.GetStoredRange().start, 4);
    EXPECT_EQ(display.Selection().start, 0);
    // Without a display nothing is found.
    SVSpecificGalleyFindReplace none(nullptr);
    none.Reset();
    EXPECT_FALSE(none.Find("needle", false, false, false, SV::kForward, true));
}

TEST_F(SVGalleyFindReplaceTest, SelectingAMatchInHiddenTextShowsHiddenText)
{
    ScriptBuilder script({{"A", "Visible."}, {"O1", "Secret outline."}, {"A", "After."}});
    SVSPText& text = script.Text();
    text.SetShouldDisplayHiddenText(SVGalleyHiddenText::kHide);
    ASSERT_FALSE(text.ShouldDisplayHiddenText());
    FindTestDisplay display(text);
    SVGalleyFindReplace walker;
    display.Restart(walker, 0);
    // This match comes first because it lies past the hidden outline and must leave it hidden. The
    // second search shows that hidden text is searched too, and that selecting a match in it turns
    // its display on, after which the first check could no longer be made.
    ASSERT_TRUE(walker.Find("after", false, true, false, SV::kForward, true));
    EXPECT_FALSE(text.ShouldDisplayHiddenText());
    display.Restart(walker, 0);
    ASSERT_TRUE(walker.Find("secret", false, true, false, SV::kForward, true));
    EXPECT_TRUE(text.ShouldDisplayHiddenText());
}

} // namespace
