/*
 * Puts note edits on a small script through the undo manager and checks that undo gives back, and
 * redo gives again, everything the notes show: title, body, colour, type, writer, time and anchor.
 * The fixture builds the script around an owner that carries the undo manager, installs the note
 * steps with a recorder in place of the popover, and offers State() as the snapshot the tests
 * compare. A test registers notes without leaving steps, edits them, and then plays the recorded
 * steps back and forth. Further tests cover a note that is gone, a dual dialogue open around a
 * deletion, the selection messages and the steps a document installs by itself.
 */
#include "model/notes/NotesTestSupport.h"
#include "model/notes/dialogs/NoteDialogFakes.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVScriptNoteMessages.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoObject.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/undo/CreateScriptNoteUndoObject.h"
#include "model/notes/SVScriptNoteUndoDialogs.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingObserver.h"

#include <boost/date_time/posix_time/time_formatters.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Range = SVGenericRange<int>;

// The popover side of the steps: what they asked, in order.
class RecordingDialogs : public SVScriptNoteUndoDialogs {
public:
    void PrepareForUndo(int noteID) override { calls.push_back("show " + std::to_string(noteID)); }
    void FinishUndo(int noteID, int undoKind) override
    {
        // The step's kind goes in beside the id, so a step that reopens the right note for the
        // wrong property still fails the comparison.
        calls.push_back("applied " + std::to_string(noteID) + " " + std::to_string(undoKind));
    }
    std::vector<std::string> calls;
};

// Gives the script under test its undo manager; the fixture keeps it alive for longer than the
// script.
class NoteUndoOwner : public SVUndoable {
public:
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    // Mutable because GetUndoMgr() is const yet hands out a pointer through which steps are
    // recorded and played.
    mutable SVUndoMgr manager;
};

// Grants every token and keeps the names of the dual-dialogue ones.
class DualDialogueTokens : public SVSPTextCommandDelegate {
public:
    using SVSPTextCommandDelegate::SVSPTextCommandDelegate;
    bool AllowTokenRequest(SVSPTextTokenPublisher* text) override
    {
        // The token may be null, so it is tested before its name is read. Noting the name leaves
        // the request alone: the base class still gives the answer below.
        if (SVBaseToken* token = GetCurrentToken(); token && token->GetName().find("DualDialogue") != std::string::npos)
            names.push_back(token->GetName());
        return SVSPTextCommandDelegate::AllowTokenRequest(text);
    }
    std::vector<std::string> names;
};

// NoteOn() and WordAt() use offsets in this string as positions in the text, so one character has
// to stand for one position.
std::string Plain(const SVGalleyText& text)
{
    return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
}

// One note as a writer sees it, and where it is anchored.
struct NoteState {
    std::string title;
    std::string body;
    // Red, green and blue joined by commas, "65535,0,0" for the red of the colour case.
    std::string color;
    std::string type;
    // The writer's id, not the display name: "ann-id" rather than "Ann".
    std::string writer;
    // Part of the comparison, so an undo has to bring back the old modification time along with
    // the old value.
    SVScriptNote::Time modified;
    std::pair<int, int> anchor;
    // Compares all the fields, so one added later joins every before-and-after check by itself.
    bool operator==(const NoteState&) const = default;
};

struct NotesState {
    std::string text;
    // Keyed by note id: the order in which the manager lists its notes does not count, but a note
    // that comes back under another id does.
    std::map<int, NoteState> notes;
    bool operator==(const NotesState&) const = default;
};

// GoogleTest finds this through the type's namespace and uses it to print a readable state when a
// comparison fails.
void PrintTo(const NotesState& state, std::ostream* out)
{
    *out << '"' << state.text << '"';
    for (const auto& [id, note] : state.notes)
        *out << " | " << id << " '" << note.title << "' '" << note.body << "' " << note.color << ' ' << note.type
             << " by '" << note.writer << "' at " << boost::posix_time::to_simple_string(note.modified) << " @[" << note.anchor.first << ", "
             << note.anchor.second << ']';
}

// Paragraphs: "Intro", two speakers a dual dialogue is made of, and two actions after them.
const std::vector<ScriptRow> kNoteRows{{"A", "Intro"}, {"C", "JOHN"},       {"D", "Hi."},      {"C", "MARY"},
                                   {"D", "Yo."},   {"A", "Bob enters."}, {"A", "Ann waits."}};
// Where JOHN begins: the five letters of "Intro" take positions 0 to 4 and the paragraph break
// takes 5.
constexpr int kSpeakers = 6;

// Public: the case tables call in.
class NoteUndoObjects : public GalleyEngineFixture {
public:
    // The script is built with a pointer to the owner, which is declared before it and so already
    // exists here.
    NoteUndoObjects() : script(kNoteRows, &owner)
    {
        script.Script().SetScriptLoaded();
        Text().SetOwnerUndoMgr(&owner.manager);
        InstallScriptNoteUndo(script.Script(), dialogs);
    }
    // An assertion that ends a test early skips the line that puts the local delegate back. Doing
    // it here covers that path, and it happens before the members are destroyed.
    ~NoteUndoObjects() override
    {
        Text().SetCommandDelegate(&Text().GetLocalCommandDelegate());
        Text().SetOwnerUndoMgr(nullptr);
    }

    SVSPText& Text() const { return script.Text(); }
    SVScriptNoteMgr& Notes() const { return *Text().GetScriptNoteMgr(); }
    SVUndoMgr& Undo() const { return owner.manager; }

    // A note on the first occurrence of the word, as a document reader registers it.
    int NoteOn(const std::string& word, const std::string& title = "")
    {
        // A word that is not in the text would give -1 here, so callers pass words of the rows.
        // "Intro" gives the anchor 0 to 5.
        const int at = static_cast<int>(Plain(Text()).find(word));
        auto note = std::make_shared<SVScriptNote>();
        const SVScriptNote::Time now = SVScriptNote::Now();
        // Registering leaves no undo step, which the tests count on: the first one clears the
        // stacks, registers a note, edits it once and expects a single step.
        return Notes().RegisterScriptNote(note, {at, at + static_cast<int>(word.size()), false}, note->GetRefID(),
                                          title, SVColor(), "", SVWriter(), now, now, true, SVUUID::Nil());
    }
    int WordAt(const std::string& word) const { return static_cast<int>(Plain(Text()).find(word)); }

    // Needs a dual dialogue already made at this position. A failed assertion leaves this helper,
    // not the test that called it.
    void OpenDualDialogue() { ASSERT_EQ(Text().BeginEditDualDialogue(SVPositionSpec(kSpeakers), 0, Range(2, 2)), kSpeakers); }
    void CloseDualDialogue() { Text().CloseDDsInEdit(true, false); }

    // Copies every value out, so a snapshot stays as it was while later edits and undos change the
    // notes.
    NotesState State() const
    {
        NotesState state;
        state.text = Plain(Text());
        SVScriptNoteRunsMgr& runs = *Text().GetScriptNoteRunsMgr();
        for (const SVScriptNoteMgr::NotePtr& note : Notes().GetScriptNotes()) {
            // A note without a run is entered with the anchor {-1, -1}, so a lost anchor shows up
            // as a difference between two states.
            const SVScriptNoteRunsMgr::RunPtr run = runs.GetRun(note->GetID());
            const SVColor& color = note->GetColor();
            state.notes[note->GetID()] = {
                note->GetName(),
                Plain(*note->GetBody()),
                std::to_string(color.GetRed()) + "," + std::to_string(color.GetGreen()) + "," + std::to_string(color.GetBlue()),
                note->GetType(),
                note->GetWriter().GetID(),
                note->GetModified(),
                run ? std::pair{run->GetRange().start, run->GetRange().end} : std::pair{-1, -1}};
        }
        return state;
    }

    const SVScopedPreferences preferences;
    // Declared before the script and therefore destroyed after it, since the script holds a
    // pointer to it.
    NoteUndoOwner owner;
    ScriptBuilder script;
    // Shared with the installed steps; the fixture keeps its own reference to read the calls
    // afterwards.
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    const SVWriter ann{"Ann", SVColor(), "ann-id"};
    // Installed last, gone first.
    const ScopedScriptPaneDisplay display;
};

} // namespace

// Each case starts with one note on "Bob", makes a single edit and then goes undo, redo, undo,
// comparing with the snapshots taken around the edit.
TEST_F(NoteUndoObjects, EveryNoteEditUndoesToTheStateBeforeAndRedoesToTheStateAfterReopeningThePopover)
{
    struct Case {
        const char* what;
        // Gets the fixture and the note's id as arguments, so the lambdas in the table need no
        // captures. The insert case ignores the id because it makes a note of its own.
        std::function<void(NoteUndoObjects&, int)> edit;
        const char* name;
        int kind; // of a property step, which reopens the popover; 0 for the others
    };
    const std::vector<Case> cases{
        {"title",
         [](NoteUndoObjects& t, int id) {
             std::string title = "Costume change";
             ASSERT_TRUE(t.Notes().GetScriptNote(id)->SetTitle(t.Text(), title, t.ann));
         },
         "Change Note Title", SVScriptNote::kUndoTitle},
        {"body",
         [](NoteUndoObjects& t, int id) {
             SVGalleyText body;
             body.InsertText("Bob limps from here on.", SVRangeSpec(0, 0), false, false);
             ASSERT_TRUE(t.Notes().GetScriptNote(id)->SetBody(t.Text(), body, t.ann));
         },
         "Edit Note", SVScriptNote::kUndoBody},
        {"colour",
         [](NoteUndoObjects& t, int id) {
             ASSERT_TRUE(t.Notes().GetScriptNote(id)->SetColor(t.Text(), t.ann, SVColor(65535, 0, 0)));
         },
         "Change Note Color", SVScriptNote::kUndoColor},
        {"type",
         [](NoteUndoObjects& t, int id) { ASSERT_TRUE(t.Notes().GetScriptNote(id)->SetType(t.Text(), "Props", t.ann)); },
         "Change Note Type", SVScriptNote::kUndoType},
        {"insert",
         [](NoteUndoObjects& t, int) {
             // InsertScriptNote() is handed no range, so the three letters of "Ann" are selected
             // first.
             const int at = t.WordAt("Ann");
             t.Text().SetSelection(SVRangeSpec(at, at + 3), false);
             ASSERT_GT(t.Notes().InsertScriptNote(false, -1), 0);
         },
         "Insert Note", 0},
        {"delete", [](NoteUndoObjects& t, int id) { t.Notes().DeleteScriptNote(id); }, "Delete Note", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NoteUndoObjects& t = *this;
        // The case before ends with an undo and leaves its step on the redo side; without this it
        // would still be there.
        Undo().ClearUndoStacks();
        const int id = NoteOn("Bob", "Limp");
        SVGalleyText body;
        body.InsertText("Bob walks.", SVRangeSpec(0, 0), false, false);
        // Set without a step, as the count of 1 after the edit shows. The body gives the delete
        // case more to bring back than a title.
        Notes().GetScriptNote(id)->SetBodyText(body);
        const NotesState before = State();
        c.edit(t, id);
        const NotesState after = State();
        // An edit that did nothing would let the undo check below pass without proving anything.
        ASSERT_NE(after, before);
        ASSERT_EQ(Undo().GetUndoCount(), 1u);
        EXPECT_EQ(Undo().GetTopUndoObject()->GetName(), c.name);

        dialogs->calls.clear();
        Undo().Undo();
        EXPECT_EQ(State(), before);
        Undo().Redo();
        EXPECT_EQ(State(), after);
        // What one replay of a property step should ask for, in this order: for note 4 and kind k,
        // "show 4" and then "applied 4 k".
        const std::vector<std::string> reopened{"show " + std::to_string(id),
                                                "applied " + std::to_string(id) + " " + std::to_string(c.kind)};
        if (c.kind != 0) {
            // The undo and the redo each reopen the popover, so the pair is expected twice: show,
            // applied, show, applied.
            std::vector<std::string> both = reopened;
            both.insert(both.end(), reopened.begin(), reopened.end());
            EXPECT_EQ(dialogs->calls, both);
        } else {
            EXPECT_TRUE(dialogs->calls.empty());
        }
        // Undone once more, the note is as it was again: the redo captured afresh.
        Undo().Undo();
        EXPECT_EQ(State(), before);
        // The registered note has no step that could take it away, and left in place it would turn
        // up in the snapshots of the next case.
        for (const SVScriptNoteMgr::NotePtr& note : Notes().GetScriptNotes())
            Notes().RemoveScriptNote(note->GetID());
    }
}

TEST_F(NoteUndoObjects, UndoingEveryEditGivesBackTheStartAndRedoingThemAllTheEnd)
{
    const int bob = NoteOn("Bob", "Limp");
    NoteOn("Ann", "Waits");
    const NotesState start = State();
    std::string title = "Costume";
    ASSERT_TRUE(Notes().GetScriptNote(bob)->SetTitle(Text(), title, ann));
    SVGalleyText body;
    body.InsertText("Longer coat.", SVRangeSpec(0, 0), false, false);
    ASSERT_TRUE(Notes().GetScriptNote(bob)->SetBody(Text(), body, ann));
    Text().SetSelection(SVRangeSpec(0, 5), false);
    const int inserted = Notes().InsertScriptNote(false, -1);
    // These steps refer to the note by the id its insertion returned. Redoing them works out only
    // if the redone insertion brings the note back under that same id.
    ASSERT_TRUE(Notes().GetScriptNote(inserted)->SetColor(Text(), ann, SVColor(0, 0, 65535)));
    ASSERT_TRUE(Notes().GetScriptNote(inserted)->SetType(Text(), "Music", ann));
    // Bob's title and body steps are older than this deletion, so on the way back the note has to
    // be restored before those two can be undone.
    Notes().DeleteScriptNote(bob);
    std::string again = "Second";
    ASSERT_TRUE(Notes().GetScriptNote(inserted)->SetTitle(Text(), again, ann));
    const NotesState end = State();
    // Title, body, insertion, colour, type, deletion and the second title make seven; the two
    // registered notes add none.
    ASSERT_EQ(Undo().GetUndoCount(), 7u);

    while (Undo().GetUndoCount() > 0)
        Undo().Undo();
    EXPECT_EQ(State(), start);
    while (Undo().GetRedoCount() > 0)
        Undo().Redo();
    EXPECT_EQ(State(), end);
}

TEST_F(NoteUndoObjects, APropertyStepWhoseNoteIsGoneChangesNothingAndStillAnnouncesTheNote)
{
    const int id = NoteOn("Bob", "Limp");
    std::string title = "Costume";
    ASSERT_TRUE(Notes().GetScriptNote(id)->SetTitle(Text(), title, ann));
    // Takes the note away without a step, so the title step stays on top and is the one undone
    // below.
    Notes().RemoveScriptNote(id);
    const NotesState gone = State();
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("o", &log);
    // Added after the edit and the removal, so the log holds just what the undo announces.
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Script Note Data Updated", &Text());
    Undo().Undo();
    EXPECT_EQ(State(), gone);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].info, std::to_string(id));
    // The step still moves over to the redo side, although it found no note to change.
    EXPECT_EQ(Undo().GetRedoCount(), 1u);
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
}

// A deleted note comes back at its anchor whatever dual dialogue was open for editing when it was
// deleted and is open when the deletion is undone; the editing state and the selection are as
// the writer left them, and no dual dialogue is opened or closed when the anchor stands as it is.
TEST_F(NoteUndoObjects, ADeletedNoteComesBackAtItsAnchorAroundTheDualDialogueOpenThenAndNow)
{
    struct Case {
        const char* what;
        const char* word;
        bool openAtDelete;
        bool openAtUndo;
        // Whether the undo itself requests tokens to open or close a dual dialogue. One row of the
        // five expects it: the note lies after the dual dialogue, which was open at the deletion
        // and is closed at the undo.
        bool opensOrCloses;
    };
    const std::vector<Case> cases{
        {"in the dual dialogue open then and now", "Hi.", true, true, false},
        {"after the dual dialogue open then and now", "Bob", true, true, false},
        {"after the dual dialogue open then, closed now", "Bob", true, false, true},
        {"after the dual dialogue closed then, open now", "Bob", false, true, false},
        {"before the dual dialogue closed then, open now", "Intro", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows are set again with no undo manager on the text. It is attached afterwards and
        // its stacks are emptied, so each case starts from the same seven paragraphs and no older
        // steps.
        Text().SetOwnerUndoMgr(nullptr);
        script.SetRows(kNoteRows);
        Text().SetOwnerUndoMgr(&owner.manager);
        Undo().ClearUndoStacks();
        // Whatever this records lies below the deletion, which the first Undo() takes back.
        ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(kSpeakers), true, 0, false), kSpeakers);
        if (c.openAtDelete)
            OpenDualDialogue();
        // Registered after the dual dialogue was opened or left closed, because the word is looked
        // up in the text as it stands at that moment.
        const int id = NoteOn(c.word, "Here");
        const int length = static_cast<int>(std::string(c.word).size());
        Notes().DeleteScriptNote(id);
        ASSERT_EQ(Notes().GetScriptNote(id), nullptr);
        // Acts just where the two flags differ; a row with equal flags keeps the dual dialogue as
        // it was at the deletion.
        if (c.openAtDelete && !c.openAtUndo)
            CloseDualDialogue();
        if (!c.openAtDelete && c.openAtUndo)
            OpenDualDialogue();
        // Lies inside "Intro", ahead of the dual dialogue, so the positions 1 and 3 mean the same
        // whether it is open or closed.
        Text().SetSelection(SVRangeSpec(1, 3), false);
        const SVSPText::DualDialogueInEdit open = Text().GetDualDialogueInEdit();
        // Installed once the test has done its own opening and closing, so the names collected are
        // those the undo asks for.
        DualDialogueTokens tokens(Text());
        Text().SetCommandDelegate(&tokens);

        Undo().Undo();
        ASSERT_NE(Notes().GetScriptNote(id), nullptr);
        const SVScriptNoteRunsMgr::RunPtr run = Text().GetScriptNoteRunsMgr()->GetRun(id);
        ASSERT_TRUE(run);
        // The word is looked up afresh, since its position now may differ from the one at the
        // deletion. For "Intro" the anchor has to be 0 to 5 again.
        EXPECT_EQ(run->GetRange().start, WordAt(c.word));
        EXPECT_EQ(run->GetRange().end, WordAt(c.word) + length);
        EXPECT_EQ(Text().GetDualDialogueInEdit().range.start, open.range.start);
        EXPECT_EQ(Text().GetDualDialogueInEdit().range.end, open.range.end);
        EXPECT_EQ(Text().GetSelectionRange().start, 1);
        EXPECT_EQ(Text().GetSelectionRange().end, 3);
        EXPECT_EQ(!tokens.names.empty(), c.opensOrCloses);
        for (const std::string& name : tokens.names)
            EXPECT_TRUE(name == "BeginEditDualDialogue" || name == "EndEditDualDialogue") << name;

        // Compared with the second undo instead of a state from before the deletion, because the
        // dual dialogue may have been opened or closed since then.
        const NotesState restored = State();
        Undo().Redo();
        EXPECT_EQ(Notes().GetScriptNote(id), nullptr);
        Undo().Undo();
        EXPECT_EQ(State(), restored);
        // The recorder is local to this round of the loop, so the text must let go of it before
        // the round ends.
        Text().SetCommandDelegate(&Text().GetLocalCommandDelegate());
        if (Text().HasDDInEdit())
            CloseDualDialogue();
        Notes().RemoveScriptNote(id);
    }
}

// The notes pane and table follow the steps through the select message: the note the table had
// selected when a note was inserted (none: -1), the note put back when a deletion is undone.
TEST_F(NoteUndoObjects, UndoneInsertionsAndDeletionsAskToSelectTheNoteTheTableHadOrTheOneBack)
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    std::vector<int> selected;
    SVRecordingObserver observer;
    observer.SetReaction([&selected](const SVNotification& notification) {
        if (const auto* select = dynamic_cast<const SVSelectScriptNoteMessage*>(notification.GetMessage()))
            selected.push_back(select->GetNoteID());
    });
    // A throwaway message supplies the name to listen for.
    centre.AddObserver(&observer, SVSelectScriptNoteMessage(0).GetName(), nullptr);

    const int tableRow = NoteOn("Ann", "In the table");
    Text().SetSelection(SVRangeSpec(0, 5), false);
    const int plain = Notes().InsertScriptNote(false, -1);
    Undo().Undo();
    Undo().Redo();
    // The insertion itself adds nothing: -1 comes from the undo, as no table row was stored, and
    // the new note's id from the redo.
    EXPECT_EQ(selected, (std::vector<int>{-1, plain}));

    selected.clear();
    // The table hands in its selected row while the insertion records.
    Undo().ClearUndoStacks();
    const int fromTable = Notes().InsertScriptNote(false, -1);
    ASSERT_NE(Undo().GetTopUndoObject(), nullptr);
    // Plays the table's part. The undo now asks for this row, where the first insertion gave -1.
    Undo().GetTopUndoObject()->SetUndoData(1033, tableRow);
    Undo().Undo();
    EXPECT_EQ(selected, (std::vector<int>{tableRow}));

    selected.clear();
    Notes().DeleteScriptNote(tableRow);
    Undo().Undo();
    EXPECT_EQ(selected, (std::vector<int>{tableRow}));
    // Its insertion was undone above, and bringing back the other note must not revive it.
    EXPECT_EQ(Notes().GetScriptNote(fromTable), nullptr);
    centre.RemoveObserver(&observer, "");
}

// A script document's script gives the note steps: a title change in the document undoes.
TEST(ScriptNoteUndoInDocuments, AScriptDocumentsNoteChangesUndoThroughItsOwnSteps)
{
    // This test has no fixture behind it, so it sees to the engine's start-up before it builds any
    // document.
    GalleyEngineTestStartUp::Ensure();
    const SVScopedPreferences preferences;
    SVFakePlatformDocument platform(std::make_unique<SVSPDocument>());
    SVSPDocument& fresh = static_cast<SVSPDocument&>(*platform.GetDocument());
    ScriptBuilder built(kNoteRows);
    SVSPDocument loaded(nullptr, SVSPDocument::ForLoading());
    // The second way a document comes by its script: handed over after construction, where the
    // first document has one from the start. Both must end up with the note steps.
    loaded.SetScript(built.ReleaseScript());
    for (SVSPDocument* document : {&fresh, &loaded}) {
        SVScript& script = *document->GetScript();
        for (const int kind : {1024, 1025, 1026, 1027, 1028, 1030, 1036})
            EXPECT_TRUE(script.HasUndoMaker(kind)) << kind;
        // Lies within the run of kinds above but is expected to have no maker.
        EXPECT_FALSE(script.HasUndoMaker(1029));
    }
    SVScript& script = *fresh.GetScript();
    script.SetScriptLoaded();
    SVScriptNoteMgr& notes = *script.GetText()->GetScriptNoteMgr();
    auto note = std::make_shared<SVScriptNote>();
    const SVScriptNote::Time now = SVScriptNote::Now();
    const int id = notes.RegisterScriptNote(note, {0, 5, false}, note->GetRefID(), "Old", SVColor(), "", SVWriter(),
                                            now, now, true, SVUUID::Nil());
    std::string title = "New";
    ASSERT_TRUE(note->SetTitle(*script.GetText(), title, SVWriter::GetCurrentWriter()));
    SVUndoMgr* undo = script.GetUndoMgr();
    ASSERT_NE(undo, nullptr);
    // The registration left no step, so this one is the title change.
    ASSERT_EQ(undo->GetUndoCount(), 1u);
    undo->Undo();
    EXPECT_EQ(notes.GetScriptNote(id)->GetName(), "Old");
}
