/*
 * Checks the two places a scene summary can live, in Summary paragraphs below the heading or in
 * the heading's paragraph run, and the functions that move it between them. Summaries are found,
 * inserted and replaced in the text, embedded as objects and extracted again, and finally
 * converted from runs into paragraphs. The tests share a fixture whose undo manager they query
 * directly, because some of these operations must leave no undo step behind. Positions are asked
 * for again after an edit, since each insertion moves the text that follows it.
 */
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/documents/SVWriter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptSummaries.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/summaries/SVSceneSummaryEmbedRef.h"
#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using SVScriptUtils::IncludeReturn;

namespace {

// Gives a ScriptBuilder an undo manager that the test can also reach, to count steps or to see
// that none were recorded.
class SummaryUndoOwner : public SVUndoable {
public:
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    // Mutable because GetUndoMgr is const and still has to hand out a pointer through which the
    // manager can be changed.
    mutable SVUndoMgr manager;
};

class SVScriptSummariesTest : public GalleyEngineFixture {
protected:
    // Lets a test judge a range by the words it covers, which stays meaningful after insertions
    // have moved its numbers.
    std::string TextOf(SVSPText& text, const SVGenericRange<int>& range)
    {
        return text.GetText(SVRangeSpec(range), 0, 0, 0, 0);
    }

    const SVScopedPreferences preferences;
    // As a fixture member it outlives the builders that the test bodies make with its address.
    SummaryUndoOwner owner;
};

// The heading takes 16 characters and a mark, so the summary starts at 17. "One." and "Two." with
// their marks bring its end to 27, or 26 without the closing mark.
TEST_F(SVScriptSummariesTest, ConsecutiveSummaryParagraphsAfterTheHeadingFormTheSummary)
{
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"SU", "One."}, {"SU", "Two."}, {"A", "Act."}});
    const SVScript& script = built.Script();
    const SVGenericRange<int> kept = SVScriptUtils::GetSummaryRangeAtPosition(script, built.ParagraphStart(1), IncludeReturn::kKeep);
    EXPECT_EQ(kept.start, built.ParagraphStart(1));
    EXPECT_EQ(kept.end, built.ParagraphStart(3));
    const SVGenericRange<int> trimmed =
        SVScriptUtils::GetSummaryRangeAtPosition(script, built.ParagraphStart(1), IncludeReturn::kRemove);
    EXPECT_EQ(trimmed.end, built.ParagraphStart(3) - 1);
    // The position of the action paragraph belongs to no summary, so the start is unresolved even
    // though a summary lies directly above.
    EXPECT_EQ(SVScriptUtils::GetSummaryRangeAtPosition(script, built.ParagraphStart(3), IncludeReturn::kKeep).start,
              kUnresolvedRangeStart);

    // GetScene reads the scene list, which has to be built first; the lookups above work from a
    // text position. The summary keeps the mark between its paragraphs and drops the last one.
    built.Script().ForceBuildSceneList();
    EXPECT_EQ(SVScriptUtils::GetSceneSummary(script, script.GetScene(0)).GetText(), "One.\rTwo.");
}

TEST_F(SVScriptSummariesTest, InsertingAndReplacingSummaries)
{
    // A heading that ends the text gets its summary after a new break, without a closing mark.
    ScriptBuilder last({{"A", "Before."}, {"SH", "INT. HOUSE - DAY"}}, &owner);
    // Taken before the insertion: it is the end of the heading, where the new paragraph has to
    // begin.
    const int end = last.Text().GetTextSize();
    const SVGenericRange<int> inserted =
        SVScriptUtils::InsertSummary(last.Script(), end, SVAttributedString(std::string("They meet.")), true);
    EXPECT_EQ(last.Dump(), "A|Before. / SH|INT. HOUSE - DAY / SU|They meet.");
    // The returned range ends with the text, so no mark follows the summary, and it leaves out the
    // break that was put in before it.
    EXPECT_EQ(inserted.end, last.Text().GetTextSize());
    EXPECT_EQ(TextOf(last.Text(), inserted), "They meet.");

    // Replacing with nothing leaves one empty Summary paragraph.
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"SU", "Old."}, {"A", "Act."}}, &owner);
    // The same position serves both replacements, because the text before the summary does not
    // change.
    SVScriptUtils::ReplaceSummary(built.Script(), built.ParagraphStart(1), SVAttributedString(std::string("New one.")),
                                  false);
    EXPECT_EQ(built.Dump(), "SH|INT. HOUSE - DAY / SU|New one. / A|Act.");
    SVScriptUtils::ReplaceSummary(built.Script(), built.ParagraphStart(1), SVAttributedString(std::string()), false);
    EXPECT_EQ(built.Dump(), "SH|INT. HOUSE - DAY / SU| / A|Act.");

    // The paragraph's own text changes nothing and opens no step.
    const std::size_t steps = owner.manager.GetUndoCount();
    // The four characters are "Act." without its mark. Giving a paragraph its own text back yields
    // an unresolved range, which tells the caller that nothing was replaced.
    const SVGenericRange<int> same = SVScriptUtils::ReplaceParagraphText(
        built.Script(), built.ParagraphStart(2), built.Text().GetAttributedString(SVRangeSpec(built.ParagraphStart(2), built.ParagraphStart(2) + 4), 0));
    EXPECT_EQ(same.start, kUnresolvedRangeStart);
    EXPECT_EQ(owner.manager.GetUndoCount(), steps);
}

// A round trip: summaries set in the runs are embedded in the text, wiped from the runs and then
// read back from the embedded objects.
TEST_F(SVScriptSummariesTest, EmbeddedSummariesGoIntoTheRunsAndBackOutOfTheText)
{
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"A", "One."}, {"SH", "EX"}, {"A", "Two."}, {"SH", "EXT. YARD"}},
                        &owner);
    SVSPText& text = built.Text();
    SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
    const std::vector<int> headings = {built.ParagraphStart(0), built.ParagraphStart(2), built.ParagraphStart(4)};
    const std::vector<std::string> summaries = {"First.", "Short heading.", "Last."};
    for (std::size_t i = 0; i < headings.size(); ++i) {
        SVSPParagraphRun run;
        run.SetSummaryText(summaries[i]);
        // The run is local to the loop, so the manager has to keep data of its own for the later
        // FindRun calls.
        runs.SetRunData(run, headings[i]);
    }
    const std::string rows = built.Dump();
    const int size = text.GetTextSize();
    SVScriptUtils::EmbedSceneSummaries(text);
    // Each object takes two characters, and only the headings of 16 and 9 characters receive one.
    EXPECT_EQ(text.GetTextSize(), size + 4) << "two objects; the heading of two characters gets none";
    int offset = 0;
    EXPECT_EQ(SVSceneSummaryEmbedRef(text.FindEmbeddedRef(offset, kEmbeddedSceneSummary).GetRecord()).GetSummary(),
              "First.");

    // Wiped so that the summaries found below can come only from the embedded objects. The
    // positions are asked for again because those in headings date from before the text grew by
    // four characters.
    for (std::size_t i = 0; i < headings.size(); ++i)
        runs.FindRun(SVPositionSpec(built.ParagraphStart(static_cast<int>(i) * 2)))->SetSummaryText("");
    SVScriptUtils::ExtractSummariesAndBuildSceneMarkers(text);
    // The rows are as they were before embedding, so the objects are gone from the text again.
    EXPECT_EQ(built.Dump(), rows);
    EXPECT_EQ(runs.FindRun(SVPositionSpec(built.ParagraphStart(0)))->GetSummaryText(), "First.");
    EXPECT_EQ(runs.FindRun(SVPositionSpec(built.ParagraphStart(4)))->GetSummaryText(), "Last.");
    EXPECT_FALSE(owner.manager.CanUndo()) << "no undo steps";
    // The name is refused because extraction has already queued an action under it.
    EXPECT_FALSE(built.Script().AddPostLoadAction("99legacySummaryProcessor", [](SVScript&) {}))
        << "the conversion waits for the end of loading";
}

// Each inserted summary moves the text behind it, and notes and selection must move along. "They
// argue." and its mark add 12 characters and "Alone." adds 7, so "door" shifts by 12 and "Rain" by
// 19.
TEST_F(SVScriptSummariesTest, ALegacyConversionKeepsEveryNoteOnItsWords)
{
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"A", "John opens the door."}, {"SH", "EXT. YARD - NIGHT"},
                         {"A", "Rain falls."}},
                        &owner);
    built.Script().SetScriptLoaded();
    SVSPText& text = built.Text();
    SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
    for (const auto& [paragraph, summary] : std::vector<std::pair<int, std::string>>{{0, "They argue."}, {2, "Alone."}}) {
        SVSPParagraphRun run;
        run.SetSummaryText(summary);
        runs.SetRunData(run, built.ParagraphStart(paragraph));
    }
    // Notes on "door", on "Rain" and on the second heading's first word.
    SVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    // In "John opens the door." the words before "door" take 15 characters, which gives 15 to 19.
    // The third note lies on a heading, between the two insertions.
    const std::vector<SVGenericRange<int>> anchors = {{built.ParagraphStart(1) + 15, built.ParagraphStart(1) + 19, false},
                                                      {built.ParagraphStart(3), built.ParagraphStart(3) + 4, false},
                                                      {built.ParagraphStart(2), built.ParagraphStart(2) + 3, false}};
    std::vector<std::string> words;
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        // The ids run from 1 in the order of the anchors, so reading the runs 1 to 3 later gives
        // the words in the same order.
        auto note = std::make_shared<SVScriptNote>(static_cast<int>(i) + 1);
        const SVScriptNote::Time now = SVScriptNote::Now();
        notes.RegisterScriptNote(note, anchors[i], note->GetRefID(), "", SVColor(), "", SVWriter(), now, now, true,
                                 SVUUID::Nil());
        words.push_back(TextOf(text, anchors[i]));
    }
    // Makes sure that the anchors cover the intended words before the conversion; otherwise the
    // comparison afterwards would prove little.
    ASSERT_EQ(words, (std::vector<std::string>{"door", "Rain", "EXT"}));
    text.SetSelection(SVRangeSpec(built.ParagraphStart(3), built.ParagraphStart(3) + 4), false);

    EXPECT_TRUE(SVScriptUtils::ConvertLegacySceneSummary(built.Script()));
    EXPECT_EQ(built.Dump(), "SH|INT. HOUSE - DAY / SU|They argue. / A|John opens the door. / SH|EXT. YARD - NIGHT / "
                            "SU|Alone. / A|Rain falls.");
    std::vector<std::string> marked;
    for (int id = 1; id <= 3; ++id)
        marked.push_back(TextOf(text, text.GetScriptNoteRunsMgr()->GetRun(id)->GetRange()));
    EXPECT_EQ(marked, words);
    EXPECT_EQ(TextOf(text, text.GetRange(SVSelectionRangeSpec())), "Rain") << "the selection stays on its text";
    EXPECT_FALSE(owner.manager.CanUndo()) << "no undo steps";
    // The summary has been moved, not copied: it now stands in the text and the heading's run no
    // longer holds it.
    EXPECT_TRUE(runs.FindRun(SVPositionSpec(0))->GetSummaryText().empty());

    // Without an undo manager nothing happens.
    ScriptBuilder loose({{"SH", "INT. A"}, {"A", "x"}});
    EXPECT_FALSE(SVScriptUtils::ConvertLegacySceneSummary(loose.Script()));
}

} // namespace
