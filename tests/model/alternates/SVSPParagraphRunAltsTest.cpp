#include "model/ScriptBuilder.h"
#include "support/recording/SVRecordingUserLiason.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/alternates/SVAltUndoObject.h"
#include "model/alternates/SVSPParagraphRunAlts.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVAltManager.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Alts = SVSPParagraphRunAlts;
using Ids = std::vector<std::int32_t>;

constexpr char kShown[] = "It is raining.";
constexpr char kOthers[] = "C|JOHN / D|";
constexpr char kAfter[] = " / A|He leaves.";

std::string Words(const SVGalleyText& text)
{
    return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
}

std::shared_ptr<SVGalleyText> NewText(const std::string& words)
{
    auto text = std::make_shared<SVGalleyText>();
    text->InsertString(words, SVRangeSpec(0, 0));
    return text;
}

// What the alternate operations change: the script's rows, the line's ids and shown place, and
// every text the alternates manager holds.
struct AltState {
    std::string rows;
    Ids ids;
    int shown = 0;
    std::map<std::int32_t, std::string> stored;
    bool operator==(const AltState&) const = default;
};

void PrintTo(const AltState& state, std::ostream* out)
{
    *out << '"' << state.rows << "\" ids";
    for (const std::int32_t id : state.ids)
        *out << ' ' << id;
    *out << " shown " << state.shown << " stored " << state.stored.size() << ':';
    if (state.stored.size() <= 8) {
        for (const auto& [id, words] : state.stored)
            *out << ' ' << id << "=\"" << words << '"';
    }
}

enum class Op { kAdd, kDelete, kNext, kPrevious, kChoose };

const char* StepName(Op op)
{
    switch (op) {
    case Op::kAdd:
        return "Add Alt";
    case Op::kDelete:
        return "Remove Alt";
    case Op::kNext:
        return "Next Alt";
    case Op::kPrevious:
        return "Previous Alt";
    case Op::kChoose:
        return "Jump To Alt";
    }
    return "";
}

// A script with one dialogue line ("It is raining.") whose edits record into its own undo
// manager, and a recording user liaison for the beeps.
class AltScript {
public:
    AltScript()
    {
        Text().SetOwnerUndoMgr(&undo);
        Text().SetSelection(SVRangeSpec(LineStart() + 3, LineStart() + 3), false);
    }

    SVSPText& Text() const { return script.Text(); }
    int LineStart() const { return script.ParagraphStart(1); }
    SVSPParagraphRun& Run()
    {
        SVSPParagraphDataMgr& runs = *Text().GetScriptParagraphDataMgr();
        if (SVSPParagraphRun* run = runs.FindRun(SVPositionSpec(LineStart())))
            return *run;
        return runs.SetRunData(SVSPParagraphRun(), LineStart());
    }

    // Gives the line stored alternates of these words, the shown line at the place.
    void Seed(const std::vector<std::string>& words, int shown)
    {
        Ids ids;
        for (const std::string& each : words)
            ids.push_back(Text().GetAltManager().AddAlt(NewText(each)));
        Run().SwapAltIds(ids);
        Run().SetCurrentAltIndex(shown);
    }

    void Do(Op op, int argument = 1)
    {
        switch (op) {
        case Op::kAdd:
            Alts::AddAlt(Text(), Run(), argument);
            break;
        case Op::kDelete:
            Alts::DeleteCurrentAlt(Text(), Run(), argument);
            break;
        case Op::kNext:
            Alts::ShowNextAlt(Text(), Run(), argument);
            break;
        case Op::kPrevious:
            Alts::ShowPreviousAlt(Text(), Run(), argument);
            break;
        case Op::kChoose:
            Alts::ChooseAlt(Text(), Run(), argument);
            break;
        }
    }

    AltState State()
    {
        AltState state;
        state.rows = script.Dump();
        state.ids = Run().GetAltIds();
        state.shown = Run().GetCurrentAltIndex();
        const SVAltManager& alternates = Text().GetAltManager();
        for (const std::int32_t id : alternates.GetAltIds())
            state.stored[id] = Words(*alternates.GetAltText(id));
        return state;
    }

    // The stored words in cycle order.
    std::vector<std::string> Cycle()
    {
        std::vector<std::string> words;
        for (const std::int32_t id : Run().GetAltIds()) {
            const SVGalleyText* text = Text().GetAltManager().GetAltText(id);
            words.push_back(text ? Words(*text) : "<missing>");
        }
        return words;
    }

    SVScopedRecordingUserLiason liaison;
    ScriptBuilder script{{{"C", "JOHN"}, {"D", kShown}, {"A", "He leaves."}}};
    SVUndoMgr undo;
};

std::string Rows(const std::string& line)
{
    return kOthers + line + kAfter;
}

} // namespace

// Each operation from a known cycle: the line shown afterwards, the stored words in cycle order
// and the shown place; then one undo step that puts every part back, and a redo that makes the
// same state again (same ids and texts).
TEST(SVSPParagraphRunAltsTest, EachOperationIsOneStepThatUndoAndRedoPutBack)
{
    struct Case {
        const char* label;
        std::vector<std::string> alts;
        int shown;
        Op op;
        int argument;
        std::string line;
        std::vector<std::string> cycle;
        int place;
    };
    const std::string s = kShown;
    const Case cases[] = {
        {"add to a line without alternates", {}, 0, Op::kAdd, 1, "", {s}, 1},
        {"add between two", {"X.", "Y."}, 1, Op::kAdd, 1, "", {"X.", s, "Y."}, 2},
        {"next from the middle", {"X.", "Y."}, 1, Op::kNext, 1, "Y.", {"X.", s}, 2},
        {"next from the last wraps to the first", {"X.", "Y."}, 2, Op::kNext, 1, "X.", {"Y.", s}, 0},
        {"previous from the middle", {"X.", "Y."}, 1, Op::kPrevious, 1, "X.", {s, "Y."}, 0},
        {"previous from the first wraps to the last", {"X.", "Y."}, 0, Op::kPrevious, 1, "Y.", {s, "X."}, 2},
        {"delete in the middle shows the next", {"X.", "Y."}, 1, Op::kDelete, 1, "Y.", {"X."}, 1},
        {"delete the last shows the one before", {"X.", "Y."}, 2, Op::kDelete, 1, "Y.", {"X."}, 1},
        {"delete the first shows the next", {"X.", "Y."}, 0, Op::kDelete, 1, "X.", {"Y."}, 0},
        {"choose the first", {"X.", "Y."}, 1, Op::kChoose, 0, "X.", {s, "Y."}, 0},
        {"choose the last", {"X.", "Y."}, 1, Op::kChoose, 2, "Y.", {"X.", s}, 2},
        {"choose the shown place", {"X.", "Y."}, 1, Op::kChoose, 1, s, {"X.", "Y."}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AltScript alt;
        alt.Seed(c.alts, c.shown);
        const AltState before = alt.State();

        alt.Do(c.op, c.argument);
        EXPECT_EQ(alt.script.Dump(), Rows(c.line));
        EXPECT_EQ(alt.Cycle(), c.cycle);
        EXPECT_EQ(alt.Run().GetCurrentAltIndex(), c.place);
        const AltState after = alt.State();
        // The manager holds the texts of the line's ids and nothing else.
        Ids sorted = after.ids;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(alt.Text().GetAltManager().GetAltIds(), sorted);
        EXPECT_EQ(alt.liaison->beeps, 0);
        ASSERT_EQ(alt.undo.GetUndoCount(), 1u);
        EXPECT_EQ(alt.undo.GetTopUndoObject()->GetName(), StepName(c.op));

        alt.undo.Undo();
        EXPECT_EQ(alt.State(), before) << "undo";
        alt.undo.Redo();
        EXPECT_EQ(alt.State(), after) << "redo";
        alt.undo.Undo();
        EXPECT_EQ(alt.State(), before) << "undo again";
    }
}

// A writer's session on one line: add a version, type it, cycle through the versions, choose one,
// delete one. Undoing every step goes back through each state to the start; redoing every step
// comes forward through the same states.
TEST(SVSPParagraphRunAltsTest, UndoingAndRedoingASessionPassesThroughEveryState)
{
    AltScript alt;
    const int start = alt.LineStart();
    alt.Text().SetFontDesc(SVFontDesc::OnlyStyles(SVFontSpec::kBold), SVRangeSpec(start, start + 14), false, false);
    std::vector<AltState> states{alt.State()};

    alt.Do(Op::kAdd);
    alt.Text().TypeText("It pours.", false);
    // The emptied line kept its character format for the new version.
    EXPECT_TRUE(alt.Text().GetFontSpec(SVRangeSpec(start, start + 9)).GetStyle() & SVFontSpec::kBold);
    states.push_back(alt.State());
    alt.Do(Op::kNext);
    EXPECT_EQ(alt.script.Dump(), Rows(kShown));
    states.push_back(alt.State());
    alt.Do(Op::kPrevious);
    EXPECT_EQ(alt.script.Dump(), Rows("It pours."));
    states.push_back(alt.State());
    alt.Do(Op::kAdd);
    alt.Text().TypeText("Thunder.", false);
    alt.Do(Op::kChoose, 0);
    EXPECT_EQ(alt.script.Dump(), Rows(kShown));
    states.push_back(alt.State());
    alt.Do(Op::kDelete);
    EXPECT_EQ(alt.script.Dump(), Rows("It pours."));
    EXPECT_EQ(alt.Cycle(), std::vector<std::string>{"Thunder."});
    states.push_back(alt.State());

    const std::size_t steps = alt.undo.GetUndoCount();
    ASSERT_GE(steps, states.size() - 1);
    while (alt.undo.CanUndo())
        alt.undo.Undo();
    EXPECT_EQ(alt.State(), states.front()) << "everything undone";
    while (alt.undo.CanRedo())
        alt.undo.Redo();
    EXPECT_EQ(alt.State(), states.back()) << "everything redone";
    // Step by step back: each operation's undo lands on the state before it.
    alt.undo.Undo();
    EXPECT_EQ(alt.State(), states[states.size() - 2]);
}

// A dialogue paragraph holding alternates is deleted with its end mark and the deletion undone:
// the line's run is back with the same ids and shown place, and the alternates manager still
// holds their texts, so the line cycles as before.
TEST(SVSPParagraphRunAltsTest, AlternatesComeBackWhenTheDeletionOfTheirLineIsUndone)
{
    AltScript alt;
    alt.Seed({"X.", "Y."}, 1);
    const AltState before = alt.State();
    const int start = alt.LineStart();

    alt.Text().DeleteText(SVRangeSpec(start, start + 15), 0);
    EXPECT_EQ(alt.script.Dump(), "C|JOHN / A|He leaves.");
    alt.undo.Undo();
    EXPECT_EQ(alt.State(), before);

    alt.Text().SetSelection(SVRangeSpec(start, start), false);
    alt.Do(Op::kNext);
    EXPECT_EQ(alt.script.Dump(), Rows("Y."));
    EXPECT_EQ(alt.Cycle(), (std::vector<std::string>{"X.", kShown}));
    alt.undo.Undo();
    EXPECT_EQ(alt.State(), before);
    alt.undo.Redo();
    EXPECT_EQ(alt.script.Dump(), Rows("Y."));
    EXPECT_EQ(alt.Cycle(), (std::vector<std::string>{"X.", kShown}));
}

// Every operation on a line without alternates, on a line whose manager has no free id, and on a
// read-only text: what it leaves behind, and whether it beeped.
TEST(SVSPParagraphRunAltsTest, EmptyListsFullManagersAndRefusedTokensLeaveTheLineAlone)
{
    enum class Setup { kNoAlternates, kNoFreeId, kReadOnly };
    enum class Outcome { kUnchanged, kStored, kShowsStored };
    struct Case {
        Setup setup;
        Op op;
        int argument;
        Outcome outcome;
        int beeps;
    };
    const Case cases[] = {
        {Setup::kNoAlternates, Op::kAdd, 1, Outcome::kStored, 0},
        {Setup::kNoAlternates, Op::kNext, 1, Outcome::kUnchanged, 0},
        {Setup::kNoAlternates, Op::kPrevious, 1, Outcome::kUnchanged, 0},
        {Setup::kNoAlternates, Op::kChoose, 0, Outcome::kUnchanged, 0},
        {Setup::kNoAlternates, Op::kChoose, 1, Outcome::kUnchanged, 0},
        {Setup::kNoAlternates, Op::kDelete, 1, Outcome::kUnchanged, 0},
        {Setup::kNoAlternates, Op::kAdd, 0, Outcome::kUnchanged, 0},
        {Setup::kNoFreeId, Op::kAdd, 1, Outcome::kUnchanged, 1},
        {Setup::kNoFreeId, Op::kNext, 1, Outcome::kUnchanged, 1},
        {Setup::kNoFreeId, Op::kPrevious, 1, Outcome::kUnchanged, 1},
        {Setup::kNoFreeId, Op::kChoose, 0, Outcome::kUnchanged, 1},
        {Setup::kNoFreeId, Op::kDelete, 1, Outcome::kShowsStored, 0},
        {Setup::kReadOnly, Op::kAdd, 1, Outcome::kUnchanged, 0},
        {Setup::kReadOnly, Op::kNext, 1, Outcome::kUnchanged, 0},
        {Setup::kReadOnly, Op::kPrevious, 1, Outcome::kUnchanged, 0},
        {Setup::kReadOnly, Op::kChoose, 0, Outcome::kUnchanged, 0},
        {Setup::kReadOnly, Op::kDelete, 1, Outcome::kUnchanged, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setup " << static_cast<int>(c.setup) << ", " << StepName(c.op) << " "
                                        << c.argument);
        AltScript alt;
        SVAltManager& alternates = alt.Text().GetAltManager();
        if (c.setup == Setup::kNoFreeId) {
            // The line holds one of them; the others share one text.
            alt.Seed({"X."}, 1);
            const std::shared_ptr<SVGalleyText> filler = NewText("Filler.");
            for (std::int32_t id = 0; alternates.GetCount() < SVAltManager::kMaxAlternates; ++id) {
                if (!alternates.GetAltText(id))
                    alternates.SetAltText(id, filler);
            }
        }
        if (c.setup == Setup::kReadOnly) {
            alt.Seed({"X.", "Y."}, 1);
            alt.Text().SetReadOnly(true);
        }
        const AltState before = alt.State();

        alt.Do(c.op, c.argument);
        EXPECT_EQ(alt.liaison->beeps, c.beeps);
        switch (c.outcome) {
        case Outcome::kUnchanged:
            EXPECT_EQ(alt.State(), before);
            break;
        case Outcome::kStored:
            EXPECT_EQ(alt.script.Dump(), Rows(""));
            EXPECT_EQ(alt.Cycle(), std::vector<std::string>{kShown});
            break;
        case Outcome::kShowsStored:
            EXPECT_EQ(alt.script.Dump(), Rows("X."));
            EXPECT_TRUE(alt.Run().GetAltIds().empty());
            EXPECT_EQ(alternates.GetCount(), SVAltManager::kMaxAlternates - 1);
            break;
        }
        if (c.beeps > 0 || c.setup == Setup::kReadOnly) {
            EXPECT_EQ(alt.undo.GetUndoCount(), 0u) << "a refused operation leaves no undo step";
        }
    }
}

// The undo step of a deletion that brought nothing in (its alternate id never reported) must not
// store a text under -1 when it is undone: such an entry ends every later read of the manager.
TEST(SVSPParagraphRunAltsTest, AnUndoStepWithoutAnAlternateIdStoresNothing)
{
    AltScript alt;
    alt.Seed({"X."}, 1);
    {
        SVUndoRecordingScope step(&alt.Text(), SVAltUndoObject::kRemoveAlt);
        alt.Text().NotifyUndoDelegate(SVAltUndoObject::kParagraphStart, alt.LineStart());
        alt.Text().NotifyUndoDelegate(SVAltUndoObject::kParagraphEnd, alt.LineStart() + 14);
        alt.Text().NotifyUndoDelegate(SVAltUndoObject::kCaptureIndex, 0);
        alt.Text().DeleteText(SVRangeSpec(alt.LineStart(), alt.LineStart() + 3), 0);
    }
    ASSERT_EQ(alt.undo.GetUndoCount(), 1u);
    alt.undo.Undo();
    EXPECT_EQ(alt.script.Dump(), Rows(kShown));
    EXPECT_EQ(alt.Text().GetAltManager().GetAltIds(), alt.Run().GetAltIds());
    EXPECT_EQ(alt.Text().GetAltManager().GetAltText(SVAltManager::kNoId), nullptr);
}

// The line's range and the caret tests the key handler and the adornments ask first: a caret
// anywhere in the line, both ends included; never a selection, another paragraph, or a run that
// is not on a Dialogue paragraph.
TEST(SVSPParagraphRunAltsTest, OnlyACaretInsideADialogueLineIsInTheLine)
{
    AltScript alt;
    const int start = alt.LineStart();
    EXPECT_EQ(Alts::GetDialogueRange(alt.Text(), alt.Run()), SVGenericRange<int>(start, start + 14, false));
    struct Case {
        int from;
        int to;
        bool inLine;
    };
    const Case cases[] = {
        {start, start, true}, {start + 7, start + 7, true}, {start + 14, start + 14, true},
        {start - 1, start - 1, false}, {start + 15, start + 15, false}, {start + 2, start + 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
        alt.Text().SetSelection(SVRangeSpec(c.from, c.to), false);
        EXPECT_EQ(Alts::IsCaretInDialogue(alt.Text(), alt.Run()), c.inLine);
        EXPECT_FALSE(Alts::HasAlts(alt.Text(), alt.Run()));
    }
    alt.Seed({"X."}, 1);
    alt.Text().SetSelection(SVRangeSpec(start + 7, start + 7), false);
    EXPECT_TRUE(Alts::HasAlts(alt.Text(), alt.Run()));

    SVSPParagraphRun& cue = alt.Text().GetScriptParagraphDataMgr()->SetRunData(SVSPParagraphRun(), 0);
    alt.Text().SetSelection(SVRangeSpec(2, 2), false);
    EXPECT_EQ(Alts::GetDialogueRange(alt.Text(), cue).start, Alts::kNoLine);
    EXPECT_FALSE(Alts::IsCaretInDialogue(alt.Text(), cue));
}
