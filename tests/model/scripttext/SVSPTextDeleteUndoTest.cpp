#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Range = SVGenericRange<int>;

// The rows (element and text of every paragraph) and the paragraph-data runs with their
// bookmarks.
struct DeletedRowsState {
    std::string rows;
    std::vector<std::pair<Range, std::string>> runs;
    bool operator==(const DeletedRowsState&) const = default;
};

void PrintTo(const DeletedRowsState& state, std::ostream* out)
{
    *out << '"' << state.rows << "\" runs";
    for (const auto& [range, bookmark] : state.runs)
        *out << " [" << range.start << ", " << range.end << "]" << bookmark;
}

class SVSPTextDeleteUndoTest : public GalleyEngineFixture {
protected:
    SVSPTextDeleteUndoTest() { Build(kRows); }

    void Build(const std::vector<ScriptRow>& rows)
    {
        script.SetRows(rows);
        Text().SetOwnerUndoMgr(&undo);
        SVSPParagraphDataMgr& data = *Text().GetScriptParagraphDataMgr();
        for (int paragraph : {1, 3}) {
            if (paragraph >= int(rows.size()))
                continue;
            SVSPParagraphRun run;
            run.SetBookmark("mark " + std::to_string(paragraph));
            data.SetRunData(run, script.ParagraphStart(paragraph));
        }
        undo.ClearUndoStacks();
    }

    SVSPText& Text() const { return script.Text(); }
    int Size() const { return Text().GetTextSize(); }
    int Start(int paragraph) const { return script.ParagraphStart(paragraph); }

    DeletedRowsState State() const
    {
        DeletedRowsState state{script.Dump(), {}};
        for (const SVSPParagraphRun& run : Text().GetScriptParagraphDataMgr()->GetRuns())
            state.runs.emplace_back(run.GetRange(), run.GetBookmark());
        return state;
    }

    // Deletes [start, end), then checks that undo gives back the start and redo the deletion.
    void ExpectDeleteUndoes(int start, int end)
    {
        const DeletedRowsState before = State();
        ASSERT_GT(Text().DeleteText(SVRangeSpec(start, end), 0), 0);
        const DeletedRowsState after = State();
        ASSERT_NE(after, before);
        undo.Undo();
        EXPECT_EQ(State(), before) << "undo";
        undo.Redo();
        EXPECT_EQ(State(), after) << "redo";
        undo.Undo();
        ASSERT_EQ(State(), before) << "undo again";
        undo.ClearUndoStacks();
    }

    // Five paragraphs of five elements.
    inline static const std::vector<ScriptRow> kRows{
        {"SH", "INT. HOUSE - DAY"}, {"A", "John walks in."}, {"C", "JOHN"}, {"D", "It rains."}, {"T", "CUT TO:"}};
    SVUndoMgr undo;
    ScriptBuilder script;
};

TEST_F(SVSPTextDeleteUndoTest, UndoOfAWholeFirstParagraphGivesBackItsElement)
{
    Build({{"SH", "INT. B"}, {"A", "b"}});
    ASSERT_EQ(State().rows, "SH|INT. B / A|b");
    // The caret in the paragraph that the deletion joins: its element is not the one to put back.
    Text().SetSelection(SVRangeSpec(Size(), Size()), false);
    ExpectDeleteUndoes(0, Start(1));
}

// Deletions starting and ending at paragraph starts, inside paragraphs and at their ends, over
// one to three paragraphs and at both ends of the script, in normal and in page view, with the
// caret left in another paragraph (the last) as an edit from a command leaves it.
TEST_F(SVSPTextDeleteUndoTest, UndoAndRedoOfEveryKindOfRangeGiveBackBothStates)
{
    struct Case {
        const char* name;
        int start;
        int end;
    };
    const int end = Size();
    const std::vector<Case> cases = {
        {"one paragraph from its start", Start(2), Start(3)},
        {"two paragraphs from a start", Start(2), Start(4)},
        {"three paragraphs from a start", Start(1), Start(4)},
        {"first paragraph", 0, Start(1)},
        {"first two paragraphs", 0, Start(2)},
        {"last paragraph with the break before it", Start(4) - 1, end},
        {"last two paragraphs from a start", Start(3), end},
        {"last paragraph's text", Start(4), end},
        {"mid to mid", Start(1) + 2, Start(3) + 2},
        {"mid to a paragraph start", Start(2) + 2, Start(3)},
        {"mid to a paragraph end", Start(2) + 2, Start(3) - 1},
        {"a start to a paragraph end", Start(2), Start(3) - 1},
        {"a start to a later paragraph end", Start(1), Start(4) - 1},
        {"a paragraph end to a start", Start(2) - 1, Start(3)},
        {"one break", Start(3) - 1, Start(3)},
    };
    for (bool pageView : {false, true}) {
        if (pageView)
            Text().SetPageView();
        else
            Text().SetNormalView();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (pageView ? ", page view" : ", normal view"));
            for (int caret : {0, end}) {
                SCOPED_TRACE("caret at " + std::to_string(caret));
                Text().SetSelection(SVRangeSpec(caret, caret), false);
                ExpectDeleteUndoes(c.start, c.end);
            }
            // The range selected, as the Delete key deletes it.
            Text().SetSelection(SVRangeSpec(c.start, c.end), false);
            ExpectDeleteUndoes(c.start, c.end);
        }
    }
}

// Random deletions, each checked on its own, then all of them undone in one walk to the start.
TEST_F(SVSPTextDeleteUndoTest, RandomDeletionsUndoToTheStart)
{
    const DeletedRowsState start = State();
    std::mt19937 random(20261217);
    std::vector<DeletedRowsState> states{start};
    for (int round = 0; round < 12; ++round) {
        const int size = Size();
        if (size < 2)
            break;
        const int from = std::uniform_int_distribution<int>(0, size - 1)(random);
        const int to = std::uniform_int_distribution<int>(from + 1, std::min(size, from + 20))(random);
        Text().SetSelection(SVRangeSpec(size, size), false);
        SCOPED_TRACE("round " + std::to_string(round) + " [" + std::to_string(from) + ", " + std::to_string(to) + ")");
        ASSERT_GT(Text().DeleteText(SVRangeSpec(from, to), 0), 0);
        states.push_back(State());
        undo.Undo();
        ASSERT_EQ(State(), states[states.size() - 2]);
        undo.Redo();
        ASSERT_EQ(State(), states.back());
    }
    for (size_t step = states.size() - 1; step > 0; --step) {
        undo.Undo();
        ASSERT_EQ(State(), states[step - 1]) << "undo to state " << step - 1;
    }
    EXPECT_EQ(State(), start);
}

} // namespace
