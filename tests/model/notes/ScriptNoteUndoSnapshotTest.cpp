/*
 * Compares whole snapshots of a script's text and notes to show that undo and redo restore both
 * together. The fixture anchors two notes in a four-paragraph script whose text records to a local
 * undo manager. Each case makes one edit, and the test then undoes, redoes and undoes it,
 * comparing the state at each point with the one taken before or after the edit. All cases run on
 * the same script, so each must end where it began.
 */
#include "model/notes/NotesTestSupport.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>

namespace {

using Range = SVGenericRange<int>;

// The script text and its notes as the note managers hold them: each run's note ID and range, and
// each note's title and anchor start as the manager answers them.
struct NotedState {
    std::string text;
    // Kept apart from the runs, so a note left without a run, or a run without a note, makes two
    // states differ.
    int noteCount = 0;
    std::map<int, std::pair<int, int>> runs;
    std::map<int, std::pair<std::string, int>> notes;
    bool operator==(const NotedState&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print both states when a
// comparison fails.
void PrintTo(const NotedState& state, std::ostream* out)
{
    *out << '"' << state.text << "\" " << state.noteCount << " notes";
    for (const auto& [id, range] : state.runs)
        *out << " run " << id << "@[" << range.first << ", " << range.second << "]";
    for (const auto& [id, note] : state.notes)
        *out << " note " << id << ' ' << note.first << '@' << note.second;
}

class NoteUndoSnapshot : public NotesFixture {
public:
    NoteUndoSnapshot()
        : NotesFixture({{"SH", "INT. HOUSE - DAY"}, {"A", "Bob enters."}, {"A", "Ann waits."}, {"A", "They leave."}})
    {
        Text().SetOwnerUndoMgr(&undo);
        // Characters 4 to 10 of "Bob enters." are "enters". The second note covers "hey " in "They
        // leave.", two paragraphs further on, so an edit can remove the first anchor without
        // touching the second.
        first = Register(-1, {At(1) + 4, At(1) + 10, false}, "first");
        second = Register(-1, {At(3) + 1, At(3) + 5, false}, "second");
    }
    ~NoteUndoSnapshot() override { Text().SetOwnerUndoMgr(nullptr); }

    int At(int paragraph) const { return script.ParagraphStart(paragraph); }

    NotedState State() const
    {
        NotedState state;
        state.text = Text().GetText(SVRangeSpec(0, Text().GetTextSize()), 0, 0, 0, 0);
        state.noteCount = Notes().GetNoteCount();
        for (const auto& [id, range] : Runs().GetRunRanges({0, Text().GetTextSize(), false})) {
            state.runs[id] = {range.start, range.end};
            // A run whose ID the manager doesn't know is still recorded above, but gets no entry
            // among the notes.
            if (const SVScriptNoteMgr::NotePtr note = Notes().GetScriptNote(id))
                state.notes[id] = {note->GetName(), Notes().GetAnchorStart(id)};
        }
        return state;
    }

    SVUndoMgr undo;
    int first = -1;
    int second = -1;
};

} // namespace

TEST_F(NoteUndoSnapshot, UndoAndRedoOfEditsAroundNoteAnchorsPutTheNotesBackWithTheText)
{
    namespace codes = SVGalleyUndoCodes;
    struct Case {
        const char* what;
        std::function<void(NoteUndoSnapshot&)> edit;
        int notesAfter;
    };
    const Case cases[] = {
        {"typing before an anchor",
         [](NoteUndoSnapshot& t) {
             // The caret sits after the "B" of "Bob", ahead of both anchors, so the three typed
             // characters move both.
             t.Text().SetSelection(SVRangeSpec(t.At(1) + 1, t.At(1) + 1), false);
             t.Text().TypeText("XYZ");
         },
         2},
        {"deletion across the first note's anchor",
         [](NoteUndoSnapshot& t) {
             // Runs from the last "b" of "Bob" to just after "Ann" in the next paragraph. It takes
             // in all of "enters", so the first note goes and one is left.
             const SVRangeSpec range(t.At(1) + 2, t.At(2) + 3);
             // The scope joins the removal of notes and text into one step. Without it, a single
             // undo might bring back only one of them.
             SVUndoRecordingScope step(&t.Text(), codes::kActionRemoveText);
             t.Text().DeleteOrphanScriptNotes(range);
             t.Text().DeleteText(range, 0);
         },
         1},
        {"paste bringing a note",
         [](NoteUndoSnapshot& t) {
             const int at = t.At(2) + 1;
             SVUndoRecordingScope step(&t.Text(), codes::kActionPaste);
             t.Text().InsertString("Thunder. ", SVRangeSpec(at, at));
             SVScriptNote brought(-1);
             brought.SetName("brought");
             // The range is 7 characters from the insertion point, which is "Thunder" without its
             // full stop and space. It needs the text inserted just before.
             t.Notes().PasteScriptNote(brought, {at, at + 7, false}, true);
         },
         3},
    };
    for (const Case& c : cases) {
        const NotedState before = State();
        ASSERT_EQ(before.runs.size(), 2u) << c.what;
        c.edit(*this);
        const NotedState after = State();
        // Guards the checks below: if the edit did nothing, undo and redo would pass without
        // showing anything.
        ASSERT_NE(after, before) << c.what;
        EXPECT_EQ(after.runs.size(), static_cast<std::size_t>(c.notesAfter)) << c.what;
        EXPECT_EQ(after.noteCount, c.notesAfter) << c.what;
        undo.Undo();
        EXPECT_EQ(State(), before) << c.what << ": undo";
        undo.Redo();
        EXPECT_EQ(State(), after) << c.what << ": redo";
        // The second undo shows that redo left a step that can be undone, and it returns the
        // script to two notes for the next case.
        undo.Undo();
        EXPECT_EQ(State(), before) << c.what << ": undo again";
    }
}
