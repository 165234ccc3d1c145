#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingObserver.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/alternates/SVAltUndoObject.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/pagination/locks/SVPageRun.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextSnapshotPart.h"
#include "model/scripttext/omitted/SVOmitSceneUndoObject.h"
#include "model/scripttext/tracking/SVActiveRevisionUndoObject.h"
#include "model/scripttext/tracking/SVTrackChangesUndoObject.h"
#include "model/scripttext/undo/SVSPTextUndoMgrDelegate.h"
#include "model/scripttext/undo/SVScrivoraGalleyUndo.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using Range = SVGenericRange<int>;
namespace codes = SVGalleyUndoCodes;

// Notes by ID with their anchors, held as one immutable state that steps share (copy on write),
// as a note manager keeps them.
class NotesPart : public SVSPTextSnapshotPart {
public:
    using Notes = std::map<int, Range>;
    struct State : Snapshot {
        explicit State(Notes notes) : notes(std::move(notes)) {}
        const Notes notes;
    };

    SnapshotPtr TakeUndoSnapshot() const override
    {
        ++taken;
        return mState;
    }
    void RestoreUndoSnapshot(const SnapshotPtr& snapshot) override
    {
        auto state = std::dynamic_pointer_cast<const State>(snapshot);
        if (!state)
            throw std::invalid_argument("not a notes snapshot");
        mState = std::move(state);
    }
    const Notes& Get() const { return mState->notes; }
    void Set(Notes notes) { mState = std::make_shared<const State>(std::move(notes)); }

    mutable int taken = 0;

private:
    std::shared_ptr<const State> mState = std::make_shared<const State>(Notes{});
};

// Everything an undo step of the script text puts back, read from the script.
struct ScriptState {
    std::string text;
    std::vector<std::pair<Range, std::string>> runs;
    std::vector<SVPageRun> lockedPages;
    std::vector<SVDeletionRun> deletions;
    NotesPart::Notes notes;
    bool operator==(const ScriptState&) const = default;
};

void PrintTo(const ScriptState& state, std::ostream* out)
{
    *out << '"' << state.text << "\" runs";
    for (const auto& [range, number] : state.runs)
        *out << " [" << range.start << ", " << range.end << "]" << number;
    *out << " locked";
    for (const SVPageRun& run : state.lockedPages)
        *out << ' ' << run.GetStart() << ':' << run.GetLabel();
    *out << " deletions";
    for (const SVDeletionRun& run : state.deletions)
        *out << ' ' << run.GetPosition() << ':' << run.GetRevisionID();
    *out << " notes";
    for (const auto& [id, range] : state.notes)
        *out << ' ' << id << "@[" << range.start << ", " << range.end << "]";
}

class SVScrivoraGalleyUndoTest : public GalleyEngineFixture {
protected:
    SVScrivoraGalleyUndoTest()
    {
        Text().SetOwnerUndoMgr(&undo);
        Text().SetSnapshotPart(SVSPTextSnapshotPart::kScriptNotes, notes);
        // A bookmark on the first two paragraphs, two locked pages, a tracked deletion and two
        // notes, one anchored across the second paragraph's start.
        SVSPParagraphDataMgr& runs = *Text().GetScriptParagraphDataMgr();
        for (int paragraph : {0, 1}) {
            SVSPParagraphRun run;
            run.SetBookmark("mark " + std::to_string(paragraph + 1));
            runs.SetRunData(run, script.ParagraphStart(paragraph));
        }
        Text().GetLockedPageMgr().SetLockedPages({SVPageRun(0, 0, 0, "1"), SVPageRun(30, 1, 0, "2")});
        script.Script().GetDeletionMgr()->AddDeletion(7, 40);
        notes->Set({{1, {10, 20}}, {2, {2, 4}}});
    }

    SVSPText& Text() const { return script.Text(); }
    ScriptState State() const
    {
        ScriptState state;
        state.text = Text().GetText(SVRangeSpec(0, Text().GetTextSize()), 0, 0, 0, 0);
        for (const SVSPParagraphRun& run : Text().GetScriptParagraphDataMgr()->GetRuns())
            state.runs.emplace_back(run.GetRange(), run.GetBookmark());
        state.lockedPages = Text().GetLockedPageMgr().GetRuns();
        state.deletions = script.Script().GetDeletionMgr()->GetRuns();
        state.notes = notes->Get();
        return state;
    }
    // Undo, then redo: the script is as before the edit after the undo and as after it after the
    // redo, in every part.
    void ExpectUndoAndRedoRestore(const ScriptState& before, const char* what)
    {
        const ScriptState after = State();
        ASSERT_NE(after, before) << what;
        undo.Undo();
        EXPECT_EQ(State(), before) << what << ": undo";
        undo.Redo();
        EXPECT_EQ(State(), after) << what << ": redo";
        undo.Undo();
        EXPECT_EQ(State(), before) << what << ": undo again";
    }

    ScriptBuilder script{{{"SH", "INT. HOUSE - DAY"}, {"A", "John walks in, wet through."}, {"C", "JOHN"},
                          {"D", "It is raining again."}}};
    SVUndoMgr undo;
    std::shared_ptr<NotesPart> notes = std::make_shared<NotesPart>();
};

TEST_F(SVScrivoraGalleyUndoTest, UndoAndRedoPutBackRunsLockedPagesDeletionsAndNotes)
{
    {
        const ScriptState before = State();
        Text().SetSelection(SVRangeSpec(3, 3), false);
        Text().TypeText("XYZ");
        ExpectUndoAndRedoRestore(before, "typing");
    }
    {
        // A deletion across note 1's anchor: the note manager drops the note inside the step and
        // tells the step the note's ID on the undo-data channel (kind 1028, the number of the
        // text's key-event change code).
        const ScriptState before = State();
        {
            SVUndoRecordingScope step(&Text(), codes::kActionRemoveText);
            Text().NotifyUndoDelegate(1028, 1);
            notes->Set({{2, {2, 4}}});
            Text().DeleteText(SVRangeSpec(8, 25), 0);
        }
        ExpectUndoAndRedoRestore(before, "deletion across a note anchor");
    }
    {
        // A paste that brings two notes.
        const ScriptState before = State();
        {
            SVUndoRecordingScope step(&Text(), codes::kActionPaste);
            for (int kind : {1031, 1032, 1030, 1029})
                Text().NotifyUndoDelegate(kind, 3);
            Text().InsertString("Thunder. ", SVRangeSpec(17, 17));
            NotesPart::Notes brought = notes->Get();
            brought[3] = {17, 25};
            brought[4] = {17, 17};
            notes->Set(brought);
        }
        ExpectUndoAndRedoRestore(before, "paste bringing notes");
    }
}

TEST_F(SVScrivoraGalleyUndoTest, StepsShareThePartsStateInsteadOfCopyingIt)
{
    const NotesPart::Notes held = notes->Get();
    Text().SetSelection(SVRangeSpec(3, 3), false);
    Text().TypeText("a");
    Text().SetSelection(SVRangeSpec(40, 40), false);
    Text().TypeText("b");
    ASSERT_EQ(undo.GetUndoCount(), 2u);
    auto* first = dynamic_cast<SVScrivoraGalleyUndo*>(undo.GetTopUndoObject());
    ASSERT_NE(first, nullptr);
    // The undo of the first typing was made, then the second, each with one snapshot.
    EXPECT_EQ(notes->taken, 2);
    const auto saved = std::dynamic_pointer_cast<const NotesPart::State>(first->GetSavedPart(SVSPTextSnapshotPart::kScriptNotes));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->notes, held);
    // A part that left the text is not restored by the steps that hold its state.
    Text().SetSnapshotPart(SVSPTextSnapshotPart::kScriptNotes, nullptr);
    notes->Set({});
    undo.Undo();
    EXPECT_TRUE(notes->Get().empty());
}

TEST_F(SVScrivoraGalleyUndoTest, UndoAndRedoEachPostDocModifiedOnceFromTheText)
{
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("observer", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Doc Modified", nullptr);
    std::unique_ptr<SVUndoMgrDelegate> delegate = std::make_unique<SVSPTextUndoMgrDelegate>(Text());
    undo.PushDelegate(delegate.get());
    const auto docModified = [&log] {
        int count = 0;
        for (const SVDelivery& delivery : log)
            count += delivery.name == "Doc Modified" ? 1 : 0;
        return count;
    };

    Text().SetSelection(SVRangeSpec(3, 3), false);
    Text().TypeText("a");
    EXPECT_EQ(docModified(), 1);
    undo.Undo();
    EXPECT_EQ(docModified(), 2);
    undo.Redo();
    EXPECT_EQ(docModified(), 3);
    for (const SVDelivery& delivery : log)
        EXPECT_EQ(delivery.sender, static_cast<const SVSubject*>(&Text()));
    undo.RemoveDelegate(delegate.get());
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
}

// A step that keeps every change code it is told.
class CodeStep : public SVGalleyUndo {
public:
    CodeStep(int type, SVGalleyText& text) : SVGalleyUndo(type, text) {}
    void Notify(int code, void*) override { codes.push_back(code); }
    bool IsEmpty() const override { return false; }
    std::vector<int> codes;
};

// The text's table by action code: registered makers first, the scene summary from the script's
// own table, every other code (accepting and rejecting one change included) the general step.
TEST_F(SVScrivoraGalleyUndoTest, TheTextsUndoTableMakesTheStepOfEachCode)
{
    Text().SetUndoMaker(1100, [](SVSPText& text, int code) { return std::make_unique<CodeStep>(code, text); });
    script.Script().SetUndoMaker(1018, [](SVScript& owner, int code) -> std::unique_ptr<SVUndoObject> {
        return std::make_unique<CodeStep>(code, *owner.GetText());
    });
    script.Script().SetUndoMaker(1024, [](SVScript&, int) { return std::make_unique<SVUndoObject>("note body"); });
    struct Case {
        int code;
        bool registered;
    };
    for (const Case c : {Case{1100, true}, Case{1018, true}, Case{1104, false}, Case{1105, false}, Case{1101, false},
                         Case{1, false}, Case{31337, false}}) {
        std::unique_ptr<SVGalleyUndo> step = Text().CreateUndo(c.code);
        ASSERT_NE(step, nullptr) << c.code;
        EXPECT_EQ(step->GetType(), c.code);
        EXPECT_EQ(dynamic_cast<CodeStep*>(step.get()) != nullptr, c.registered) << c.code;
        EXPECT_EQ(dynamic_cast<SVScrivoraGalleyUndo*>(step.get()) != nullptr, !c.registered) << c.code;
    }
    // The script asks its own table first, then the text's.
    EXPECT_EQ(script.Script().CreateUndoObject(1024)->GetName(), "note body");
    EXPECT_NE(dynamic_cast<SVScrivoraGalleyUndo*>(script.Script().CreateUndoObject(1025).get()), nullptr);
    EXPECT_EQ(script.Script().CreateScriptUndoObject(1025, true), nullptr);
    Text().SetUndoMaker(1100, nullptr);
    EXPECT_FALSE(Text().HasUndoMaker(1100));
}

// The class of the step the text makes for each code.
std::map<int, std::string> StepClasses(SVSPText& text, const std::vector<int>& codes)
{
    std::map<int, std::string> classes;
    for (const int code : codes) {
        const std::unique_ptr<SVGalleyUndo> step = text.CreateUndo(code);
        classes[code] = step ? typeid(*step).name() : "none";
    }
    return classes;
}

// Two roads to one answer: the texts of scripts with and without document, which share one table
// of makers, and an adopted text that had a maker of its own and is given the missing ones, make
// for each code the step of the class the code names. A text that registers or removes a maker
// afterwards changes its own table only.
TEST_F(SVScrivoraGalleyUndoTest, EveryScriptTextMakesTheStepOfEachCodeAndAChangeStaysWithItsText)
{
    const std::vector<int> codes = {0,    1,    26,   27,   28,   1022, 1023, 1024, 1039, 1040, 1041, 1042,
                                              1043, 1044, 1045, 1099, 1100, 1101, 1102, 1105, 1106, 1107, 1108, 31337};
    const std::string general = typeid(SVScrivoraGalleyUndo).name();
    const std::string code = typeid(CodeStep).name();
    std::map<int, std::string> expected;
    for (const int c : codes)
        expected[c] = general;
    expected[27] = typeid(SVActiveRevisionUndoObject).name();
    expected[1023] = typeid(SVOmitSceneUndoObject).name();
    for (int c = 1040; c <= 1044; ++c)
        expected[c] = typeid(SVAltUndoObject).name();
    for (const int c : {1100, 1101, 1106, 1107})
        expected[c] = typeid(SVTrackChangesUndoObject).name();
    const auto codeStep = [](SVSPText& text, int type) { return std::make_unique<CodeStep>(type, text); };

    SVScript bare(SVScript::WithoutDocument{});
    SVScript other(SVScript::WithoutDocument{});
    EXPECT_EQ(StepClasses(Text(), codes), expected);
    EXPECT_EQ(StepClasses(*bare.GetText(), codes), expected);
    {
        SVScript maker;
        const auto text = std::make_shared<SVSPText>(&maker, 0);
        text->SetUndoMaker(1040, codeStep);
        SVScript adopted(text, nullptr);
        std::map<int, std::string> own = expected;
        own[1040] = code;
        EXPECT_EQ(StepClasses(*text, codes), own);
    }

    bare.GetText()->SetUndoMaker(1100, codeStep);
    bare.GetText()->SetUndoMaker(1041, nullptr);
    std::map<int, std::string> changed = expected;
    changed[1100] = code;
    changed[1041] = general;
    EXPECT_EQ(StepClasses(*bare.GetText(), codes), changed);
    EXPECT_FALSE(bare.GetText()->HasUndoMaker(1041));
    EXPECT_EQ(StepClasses(*other.GetText(), codes), expected);
    EXPECT_EQ(StepClasses(Text(), codes), expected);
    SVScript later(SVScript::WithoutDocument{});
    EXPECT_EQ(StepClasses(*later.GetText(), codes), expected);
}

// Nested script steps: a dual-dialogue make collects the codes that follow until it ends; tag
// codes go to the open tag step, and open one when none is open (dropped without a tag step).
TEST_F(SVScrivoraGalleyUndoTest, NestedScriptStepsCollectTheirCodes)
{
    SVScrivoraGalleyUndo step(codes::kActionReplaceText, Text());
    std::int64_t offset = 12;
    step.Notify(1088, nullptr); // no tag step class: nothing opens
    EXPECT_NO_THROW(step.Notify(1095, &offset));
    EXPECT_EQ(step.GetTagUndoIndex(), -1);
    EXPECT_TRUE(step.GetAtoms().empty());

    std::vector<std::shared_ptr<CodeStep>> tagSteps;
    script.Script().SetUndoMaker(1088, [&tagSteps](SVScript& owner, int code) -> std::unique_ptr<SVUndoObject> {
        auto made = std::make_unique<CodeStep>(code, *owner.GetText());
        tagSteps.emplace_back(made.get(), [](CodeStep*) {});
        return made;
    });
    step.Notify(1095, &offset); // opens a tag step for it
    step.Notify(1090, nullptr);
    ASSERT_EQ(tagSteps.size(), 1u);
    EXPECT_EQ(tagSteps[0]->codes, (std::vector<int>{1095, 1090}));
    EXPECT_EQ(step.GetTagUndoIndex(), 0);

    step.Notify(1006, &offset);
    ASSERT_EQ(step.GetAtoms().size(), 2u);
    auto* dualDialogue = dynamic_cast<SVScrivoraGalleyUndo*>(step.GetAtoms().back().get());
    ASSERT_NE(dualDialogue, nullptr);
    EXPECT_EQ(dualDialogue->GetType(), 1006);
    std::int64_t start = 3;
    step.Notify(codes::kRangeStart, &start); // goes to the open dual-dialogue step
    EXPECT_EQ(step.GetAtoms().size(), 2u);
    step.Notify(1008, nullptr);
    ASSERT_EQ(step.GetAtoms().size(), 3u);
    EXPECT_EQ(dynamic_cast<SVGalleyUndo&>(*step.GetAtoms().back()).GetType(), codes::kActionReplaceText);
}

} // namespace
