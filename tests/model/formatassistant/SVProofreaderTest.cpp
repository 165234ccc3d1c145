/*
 * Checks the rules, the search order and the fixes of SVProofreader on small scripts. A search
 * starts from the display's selection, goes round the text and returns the text of the problem
 * found, which then is the current one for GetCorrection, IgnoreCurrent and FixCurrent. Ignored
 * paragraphs are remembered by the proofreader, so tests that ignore something go on with the same
 * object. Problems are compared by string index, which keeps the wording out of the tests.
 */
#include "model/formatassistant/SVProofreader.h"

#include "model/ScriptBuilder.h"
#include "model/find/FindTestDisplay.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/kernel/SVException.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/TrackedChangeBuilder.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SVProofreaderTest : public GalleyEngineFixture {};

std::string T(int index) { return SVProofreader::Text(index); }

const std::string kNone = "none";

// The problem the next search finds, by string index ("none" for the finished text).
std::string FindFrom(SVProofreader& proofreader)
{
    // The answer is turned back into its index, so the problem texts have to differ from each
    // other. A text that is not on the list comes back with a question mark before it, which shows
    // the odd answer in the failure message.
    const std::string found = proofreader.FindNext(false, SVGenericRect<int>());
    for (const int index : {513, 515, 517, 519, 520})
        if (found == T(index))
            return std::to_string(index);
    return found == T(522) ? kNone : "?" + found;
}

TEST_F(SVProofreaderTest, TheTextsOfThePassAreDistinctAndPresent)
{
    std::vector<std::string> texts;
    for (int index = 513; index <= 523; ++index) {
        // These four are only required to be present and may repeat. At least 514 and 521 are
        // corrections, given for problems 513 and 520, and FindFrom does not look any of the four
        // up.
        if (index == 521 || index == 514 || index == 516 || index == 518) {
            EXPECT_FALSE(T(index).empty()) << index;
            continue;
        }
        EXPECT_FALSE(T(index).empty()) << index;
        for (const std::string& other : texts)
            EXPECT_NE(T(index), other) << index;
        texts.push_back(T(index));
    }
    EXPECT_FALSE(T(526).empty());
}

// Each script is searched once from the caret; the first problem found is compared.
TEST_F(SVProofreaderTest, TheRulesFindTheFirstProblemAfterTheCaret)
{
    struct Case {
        const char* name;
        std::vector<ScriptRow> rows;
        std::string expected;
    };
    // The bar marks the caret, which mostly sits in the first paragraph so that the problem lies
    // ahead of it. Speakers are compared without case and without an extension, so "John (V.O.)"
    // right after JOHN's dialogue gives 519. Neighbours are taken round the ends: in the last case
    // the first paragraph's dialogue has the closing action before it and gives 520.
    const std::vector<Case> cases = {
        {"clean", {{"SH", "|INT. HOUSE - DAY"}, {"C", "JOHN"}, {"D", "Hello."}, {"A", "He goes."}}, kNone},
        {"one clean paragraph", {{"A", "|He goes."}}, kNone},
        {"tab is no space", {{"SH", "|INT. HOUSE"}, {"A", "\tHe goes."}}, kNone},
        {"space", {{"SH", "|INT. HOUSE"}, {"A", " He goes."}}, "513"},
        {"blanks only", {{"SH", "|INT. HOUSE"}, {"A", " \t "}, {"A", "He goes."}}, "515"},
        {"empty", {{"SH", "|INT. HOUSE"}, {"A", ""}, {"A", "He goes."}}, "515"},
        {"two dialogues", {{"SH", "|INT. HOUSE"}, {"C", "JOHN"}, {"D", "Hi."}, {"D", "Again."}}, "520"},
        {"C P D", {{"SH", "|INT. HOUSE"}, {"C", "JOHN"}, {"P", "(softly)"}, {"D", "Hi."}}, kNone},
        {"C P P D", {{"SH", "|INT. HOUSE"}, {"C", "JOHN"}, {"P", "(a)"}, {"P", "(b)"}, {"D", "Hi."}}, "517"},
        {"same speaker",
         {{"SH", "|INT. HOUSE"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "John (V.O.)"}, {"D", "Again."}},
         "519"},
        // Only a single dialogue right before the cue is looked at.
        {"a parenthetical between",
         {{"SH", "|INT. HOUSE"}, {"C", "JOHN"}, {"D", "Hi."}, {"P", "(a)"}, {"D", "So."}, {"C", "JOHN"}, {"D", "Y."}},
         kNone},
        // Neighbours wrap round: the last cue's dialogue is the script's first paragraph.
        {"cue last, dialogue first", {{"D", "Hi."}, {"SH", "|INT. HOUSE"}, {"C", "JOHN"}}, kNone},
        {"cue last, action first", {{"A", "He goes."}, {"SH", "|INT. HOUSE"}, {"C", "JOHN"}}, "517"},
        {"dialogue first, action last", {{"D", "Hi."}, {"SH", "INT. HOUSE"}, {"A", "|He goes."}}, "520"},
    };
    for (const Case& c : cases) {
        // A new script, display and proofreader for each case, so no ignored range or current
        // problem is carried over.
        ScriptBuilder script(c.rows);
        FindTestDisplay display(script.Text());
        SVProofreader proofreader(false);
        EXPECT_EQ(FindFrom(proofreader), c.expected) << c.name;
    }
}

TEST_F(SVProofreaderTest, TheOnlyProblemIsReportedLastAndARoundSelectsTheParagraphAfterTheCaret)
{
    // The caret is inside the one faulty paragraph. The search starts after it and has to come all
    // the way round, so the paragraph it began in must be checked as well.
    ScriptBuilder script({{"SH", "INT. HOUSE"}, {"A", " |He goes."}, {"A", "She stays."}, {"A", "End."}});
    FindTestDisplay display(script.Text());
    SVProofreader proofreader(false);
    EXPECT_EQ(FindFrom(proofreader), "513");
    EXPECT_FALSE(proofreader.IsFinished());
    EXPECT_EQ(proofreader.GetCurrentRange().start, script.ParagraphStart(1));
    EXPECT_EQ(proofreader.GetCorrection(), T(514));
    EXPECT_TRUE(proofreader.CanFixCurrent());

    // The rows are replaced under the same proofreader, which has to look at the new text and drop
    // its earlier problem. The caret is then set again to give the round a known start.
    script.SetRows({{"SH", "INT. HOUSE"}, {"A", "|He goes."}, {"A", "She stays."}});
    display.Select(script.ParagraphStart(1), script.ParagraphStart(1));
    EXPECT_EQ(FindFrom(proofreader), kNone);
    EXPECT_TRUE(proofreader.IsFinished());
    // A round without a problem does not put the caret back: it began in paragraph 1 and ends with
    // paragraph 2 selected.
    EXPECT_EQ(display.Selection().start, script.ParagraphStart(2));
}

// An empty paragraph with another after it gives 515. The last one is the exception.
TEST_F(SVProofreaderTest, AnEmptyLastParagraphIsNotReported)
{
    ScriptBuilder script({{"SH", "|INT. HOUSE"}, {"A", "He goes."}, {"A", ""}});
    FindTestDisplay display(script.Text());
    SVProofreader proofreader(false);
    // The empty last paragraph of a script holds nothing to report.
    EXPECT_EQ(FindFrom(proofreader), kNone);
}

TEST_F(SVProofreaderTest, IgnoringAndSwitchingOffARule)
{
    ScriptBuilder script({{"SH", "|INT. HOUSE"}, {"A", ""}, {"A", "He goes."}, {"A", " She stays."}});
    FindTestDisplay display(script.Text());
    SVProofreader proofreader(false);
    EXPECT_EQ(FindFrom(proofreader), "515");
    proofreader.IgnoreCurrent();
    // The ignored paragraph is passed; the later problem is still found.
    EXPECT_EQ(FindFrom(proofreader), "513");
    // The second search starts on the problem just found, goes round past the ignored paragraph
    // and comes back to the same one, because finding a problem does not mark it as dealt with.
    EXPECT_EQ(FindFrom(proofreader), "513");

    // Switching the rule off takes effect on the current problem at once, without a new search: it
    // can no longer be reported or fixed. The next search finds nothing, as the empty paragraph is
    // still ignored.
    proofreader.SetNoInitialSpace(false);
    EXPECT_FALSE(proofreader.HasReportableProblem());
    EXPECT_FALSE(proofreader.CanFixCurrent());
    EXPECT_TRUE(proofreader.IsCurrentRuleDisabled());
    EXPECT_EQ(FindFrom(proofreader), kNone);
}

TEST_F(SVProofreaderTest, ARichTextHasNoProblem)
{
    SVGalleyText text;
    // The text has leading spaces and an empty paragraph, which a script would be reported for,
    // but the rules do not apply to a text that is no script.
    text.SetText(" a\n\n b", SVRangeSpec(0, 0), false, false);
    FindTestDisplay display(text);
    SVProofreader proofreader(false);
    EXPECT_EQ(FindFrom(proofreader), kNone);
}

TEST_F(SVProofreaderTest, WithoutADisplayNothingIsCheckedOrChanged)
{
    SVProofreader proofreader(false);
    // Having no display gives a text of its own, 523, and not the finished text, so a caller can
    // tell that nothing was checked.
    EXPECT_EQ(proofreader.FindNext(false, SVGenericRect<int>()), T(523));
    EXPECT_FALSE(proofreader.IsFinished());
    EXPECT_EQ(proofreader.GetCorrection(), "");
    EXPECT_FALSE(proofreader.CanFixCurrent());
    // With no current problem both calls must return quietly. This differs from a current problem
    // that has no fix, where FixCurrent throws.
    proofreader.FixCurrent();
    proofreader.IgnoreCurrent();
}

TEST_F(SVProofreaderTest, FixesDeleteTheEmptyParagraphAndTheLeadingSpacesEachInOneUndoStep)
{
    // Declared before the owner and the script, which hold on to it, so that it is destroyed after
    // them.
    SVUndoMgr undo;
    // The smallest owner that can lead the script to the undo manager.
    struct Owner : SVUndoable {
        explicit Owner(SVUndoMgr& manager) : mManager(manager) {}
        SVUndoMgr* GetUndoMgr() const override { return &mManager; }
        SVUndoMgr& mManager;
    } owner(undo);
    ScriptBuilder script({{"SH", "|INT. HOUSE"}, {"A", ""}, {"C", "JOHN"}, {"D", "   Hi."}}, &owner);
    script.Text().SetOwnerUndoMgr(&undo);
    const std::string before = script.Dump();
    FindTestDisplay display(script.Text());
    SVProofreader proofreader(false);
    EXPECT_EQ(FindFrom(proofreader), "515");
    proofreader.FixCurrent();
    // The whole paragraph is gone and not just its contents, so JOHN now follows the heading
    // directly.
    EXPECT_EQ(script.Dump(), "SH|INT. HOUSE / C|JOHN / D|   Hi.");
    EXPECT_EQ(FindFrom(proofreader), "513");
    proofreader.FixCurrent();
    EXPECT_EQ(script.Dump(), "SH|INT. HOUSE / C|JOHN / D|Hi.");
    EXPECT_EQ(FindFrom(proofreader), kNone);

    // Each undo takes back one fix, the latest first: the three spaces return, then the empty
    // paragraph. A fix made of several steps would leave the dump half restored here.
    undo.Undo();
    EXPECT_EQ(script.Dump(), "SH|INT. HOUSE / C|JOHN / D|   Hi.");
    undo.Undo();
    EXPECT_EQ(script.Dump(), before);
    // Detaches the text from the local undo manager before the two are destroyed.
    script.Text().SetOwnerUndoMgr(nullptr);
}

TEST_F(SVProofreaderTest, RemovingLeadingSpacesKeepsTrackedChangesInTheParagraph)
{
    ScriptBuilder script({{"SH", "|INT. HOUSE"}, {"A", "  He goes home."}});
    TrackedChangeBuilder changes;
    const int start = script.ParagraphStart(1);
    // The two spaces take offsets 0 and 1 and "He " takes 2 to 4, so 5 to 9 from the paragraph's
    // start is the word "goes".
    TrackedChangeBuilder::Insert(script.Text(), start + 5, start + 9, TrackedChangeBuilder::kAnn);
    // Attached after Ann's insertion is in place, so that what the fix does is recorded as a
    // separate change. Replacing the whole paragraph would mix her words into it.
    changes.Attach(script.Text());
    FindTestDisplay display(script.Text());
    SVProofreader proofreader(false);
    EXPECT_EQ(FindFrom(proofreader), "513");
    proofreader.FixCurrent();
    // Only the two spaces became a change; the words Ann inserted are still hers alone.
    EXPECT_EQ(TrackedChangeBuilder::Dump(script.Text()), "INT. HOUSE/{-2:  }He {+1:goes} home.");
}

TEST_F(SVProofreaderTest, RemovingLeadingSpacesKeepsANoteAnchoredInTheParagraph)
{
    ScriptBuilder script({{"SH", "|INT. HOUSE"}, {"A", "  He goes home."}});
    script.Script().SetScriptLoaded();
    const int start = script.ParagraphStart(1);
    SVScriptNoteRunsMgr& runs = *script.Text().GetScriptNoteRunsMgr();
    // The note is anchored on "goes". Removing two characters before it must move it from 5 to 9
    // to 3 to 7, with the same length. A fix that rewrote the paragraph could lose the anchor.
    runs.AddRun({start + 5, start + 9, false}, 1);
    FindTestDisplay display(script.Text());
    SVProofreader proofreader(false);
    EXPECT_EQ(FindFrom(proofreader), "513");
    proofreader.FixCurrent();
    EXPECT_EQ(script.Dump(), "SH|INT. HOUSE / A|He goes home.");
    ASSERT_EQ(runs.GetRuns().size(), 1u);
    EXPECT_EQ(runs.GetRuns().front()->GetRange().start, start + 3);
    EXPECT_EQ(runs.GetRuns().front()->GetRange().end, start + 7);
}

TEST_F(SVProofreaderTest, FixIsRefusedOnASecuredTextAndForProblemsWithoutAFix)
{
    ScriptBuilder script({{"SH", "|INT. HOUSE"}, {"A", ""}, {"D", "Hi."}});
    FindTestDisplay display(script.Text());
    SVProofreader proofreader(false);
    EXPECT_EQ(FindFrom(proofreader), "515");
    // Locks the text while a fixable problem is current. The fix then does nothing and does not
    // throw, as the unchanged dump shows.
    script.Text().SetReadOnly(true);
    const std::string before = script.Dump();
    proofreader.FixCurrent();
    EXPECT_EQ(script.Dump(), before);
    script.Text().SetReadOnly(false);

    proofreader.IgnoreCurrent();
    // The ignored empty action still counts as the paragraph before "Hi.", so the dialogue has no
    // cue and is reported.
    EXPECT_EQ(FindFrom(proofreader), "520");
    EXPECT_EQ(proofreader.GetCorrection(), T(521));
    EXPECT_FALSE(proofreader.CanFixCurrent());
    // Problem 520 has a correction text but no automatic fix, so callers have to ask CanFixCurrent
    // first: FixCurrent asserts here and changes nothing.
    EXPECT_THROW(proofreader.FixCurrent(), SVAssert);
    EXPECT_EQ(script.Dump(), before);
}

TEST_F(SVProofreaderTest, IgnoredParagraphsAfterAFixedOneMoveBackWithTheText)
{
    // Counting one unit for each paragraph end, the empty paragraphs start at 11, 21 and 22. The
    // one at 21 is ignored. Fixing the one at 11 moves the other two to 20 and 21, so an ignored
    // range left at 21 would hide the wrong paragraph and report the ignored one.
    ScriptBuilder script({{"SH", "|INT. HOUSE"}, {"A", ""}, {"A", "He goes."}, {"A", ""}, {"A", ""}, {"A", "End."}});
    FindTestDisplay display(script.Text());
    SVProofreader proofreader(false);
    EXPECT_EQ(FindFrom(proofreader), "515");
    EXPECT_EQ(FindFrom(proofreader), "515");
    EXPECT_EQ(proofreader.GetCurrentRange().start, script.ParagraphStart(3));
    proofreader.IgnoreCurrent();

    // Back to the start, so that the next search meets the first empty paragraph again and makes
    // it the current problem for the fix.
    display.Select(0, 0);
    EXPECT_EQ(FindFrom(proofreader), "515");
    EXPECT_EQ(proofreader.GetCurrentRange().start, script.ParagraphStart(1));
    proofreader.FixCurrent();
    ASSERT_EQ(script.Dump(), "SH|INT. HOUSE / A|He goes. / A| / A| / A|End.");
    // The ignored paragraph is still passed; the empty one after it, now where it was, is not.
    EXPECT_EQ(FindFrom(proofreader), "515");
    EXPECT_EQ(proofreader.GetCurrentRange().start, script.ParagraphStart(3));
}

} // namespace
