#include "model/notes/dialogs/NoteDialogFakes.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/colors/SVColor.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/embeds/SVEmbeddedSVSPTextMsgHandler.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Hands a built script's steps to the document's undo manager, as the document's own owner does.
class DocumentUndoOwner : public SVUndoable {
public:
    explicit DocumentUndoOwner(SVUndoMgr& manager) : mManager(manager) {}
    SVUndoMgr* GetUndoMgr() const override { return &mManager; }

private:
    SVUndoMgr& mManager;
};

// Answers every sheet alert with the scripted button.
class SheetAnswers : public SVRecordingDialogFactory {
public:
    int RunSheetAlert(const std::string& caption, const std::string&, const std::string&, const std::string&,
                      const std::string&, const std::string&, bool, bool, bool, SVWindow*, SheetCompletion) override
    {
        sheets.push_back(caption);
        return sheetAnswer;
    }
    std::vector<std::string> sheets;
    int sheetAnswer = 0;
};

// A session in which only the one document takes part.
class DocumentSession : public NoteLockSession {
public:
    explicit DocumentSession(const SVDocument& document) : mDocument(document) {}
    bool IsSessionDocument(const SVDocument* document) const override { return document == &mDocument; }

private:
    const SVDocument& mDocument;
};

// How a script comes into a document: made with a new document (and so with a document read from
// a file, which is made the same way), or set into it (a built, imported or compared script).
enum class Road { kNewDocument, kScriptSet };

const std::vector<ScriptRow> kRows{{"SH", "INT. HOUSE - DAY"}, {"A", "Bob enters."}, {"A", "Ann waits."}};

// A script document on one road with the recording note dialog factory; the rows are typed into a
// new document's text as one action paragraph each.
class DocumentNoteDialogs : public GalleyEngineFixture {
public:
    explicit DocumentNoteDialogs(Road road, const std::vector<ScriptRow>& rows = kRows)
        : platform(std::make_unique<SVSPDocument>()), owner(Document()), factory(log)
    {
        if (road == Road::kScriptSet) {
            ScriptBuilder built(rows, &owner);
            Document().SetScript(built.ReleaseScript());
        } else {
            std::string typed;
            for (const ScriptRow& row : rows)
                typed += (typed.empty() ? "" : "\r") + row.text;
            Text().InsertText(typed, SVRangeSpec(0, Text().GetTextSize()), false, false);
            Document().ClearUndoStacks();
        }
        Script().SetScriptLoaded();
    }

    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    SVScript& Script() const { return *Document().GetScript(); }
    SVSPText& Text() const { return *Document().GetScriptText(); }
    SVScriptNoteMgr& Notes() const { return *Text().GetScriptNoteMgr(); }
    SVScriptNoteMgr::NotePtr Note(int id) const { return Notes().GetScriptNote(id); }
    SVScriptNoteDialogsMgr& Dialogs() const { return SVScriptNoteDialogsMgr::For(Notes()); }
    int WordAt(const std::string& word) const
    {
        return static_cast<int>(Text().GetText(SVRangeSpec(0, Text().GetTextSize()), 0, 0, 0, 0).find(word));
    }
    // A note on the first occurrence of the word, as a document reader registers it.
    int NoteOn(const std::string& word, const std::string& title)
    {
        const int at = WordAt(word);
        auto note = std::make_shared<SVScriptNote>();
        const SVScriptNote::Time now = SVScriptNote::Now();
        return Notes().RegisterScriptNote(note, {at, at + static_cast<int>(word.size()), false}, note->GetRefID(),
                                          title, SVColor(), "", SVWriter(), now, now, false, SVUUID::Nil());
    }
    std::string Line(const std::string& what, int id) const { return what + " " + std::to_string(id); }

    const SVScopedPreferences preferences;
    SVFakePlatformDocument platform;
    DocumentUndoOwner owner;
    DialogLog log;
    ScopedDialogFactory factory;
    const SVWriter ann{"Ann", SVColor(), "ann-id"};
};

class NoteDialogsOnEveryRoad : public DocumentNoteDialogs, public ::testing::WithParamInterface<Road> {
public:
    NoteDialogsOnEveryRoad() : DocumentNoteDialogs(GetParam()) {}
    const ScopedScriptPaneDisplay display;
};

std::string RoadName(const ::testing::TestParamInfo<Road>& info)
{
    return info.param == Road::kNewDocument ? "NewDocument" : "ScriptSet";
}

INSTANTIATE_TEST_SUITE_P(Roads, NoteDialogsOnEveryRoad, ::testing::Values(Road::kNewDocument, Road::kScriptSet),
                         RoadName);

} // namespace

// Undo and redo of a note's property reopen that note's popover through the script's own dialogs
// (closing another note's popover first) and focus the restored field; insertion and deletion
// steps reopen nothing.
TEST_P(NoteDialogsOnEveryRoad, UndoAndRedoOfANoteEditReopenThatNotesPopoverThroughTheScriptsDialogs)
{
    struct Case {
        const char* what;
        std::function<void(NoteDialogsOnEveryRoad&, int)> edit;
        const char* focus; // the field a property step focuses ("" for none); null: not a property step
    };
    const std::vector<Case> cases{
        {"title",
         [](NoteDialogsOnEveryRoad& t, int id) {
             std::string title = "Costume change";
             ASSERT_TRUE(t.Note(id)->SetTitle(t.Text(), title, t.ann));
         },
         "focus title"},
        {"body",
         [](NoteDialogsOnEveryRoad& t, int id) {
             SVGalleyText body;
             body.InsertText("Bob limps from here on.", SVRangeSpec(0, 0), false, false);
             ASSERT_TRUE(t.Note(id)->SetBody(t.Text(), body, t.ann));
         },
         "focus body"},
        {"colour",
         [](NoteDialogsOnEveryRoad& t, int id) {
             ASSERT_TRUE(t.Note(id)->SetColor(t.Text(), t.ann, SVColor(65535, 0, 0)));
         },
         ""},
        {"type",
         [](NoteDialogsOnEveryRoad& t, int id) { ASSERT_TRUE(t.Note(id)->SetType(t.Text(), "Props", t.ann)); },
         ""},
        {"insert",
         [](NoteDialogsOnEveryRoad& t, int) {
             const int at = t.WordAt("waits");
             t.Text().SetSelection(SVRangeSpec(at, at + 5), false);
             ASSERT_GT(t.Notes().InsertScriptNote(false, -1), 0);
         },
         nullptr},
        {"delete", [](NoteDialogsOnEveryRoad& t, int id) { t.Notes().DeleteScriptNote(id); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int bob = NoteOn("Bob", "Limp");
        const int other = NoteOn("Ann", "Waits");
        Document().ClearUndoStacks();
        Dialogs().ShowNote(Note(other));
        c.edit(*this, bob);
        ASSERT_EQ(Document().GetUndoCount(), 1u);

        log.clear();
        Document().Undo();
        const DialogLog undone = log;
        Dialogs().ShowNote(Note(other));
        log.clear();
        Document().Redo();
        const DialogLog redone = log;

        if (c.focus) {
            // Shown, refreshed by the step's notice and again once the step is done, then focused.
            DialogLog reopened{Line("close animated", other), Line("show animated editable", bob),
                               Line("refresh", bob), Line("refresh", bob)};
            if (*c.focus)
                reopened.push_back(Line(c.focus, bob));
            EXPECT_EQ(undone, reopened);
            EXPECT_EQ(redone, reopened);
        } else {
            // The other note's popover stays (and may refresh).
            const auto opensOrCloses = [](const std::string& line) {
                return line.rfind("show", 0) == 0 || line.rfind("close", 0) == 0;
            };
            EXPECT_TRUE(std::none_of(undone.begin(), undone.end(), opensOrCloses)) << undone.front();
            EXPECT_TRUE(std::none_of(redone.begin(), redone.end(), opensOrCloses)) << redone.front();
        }
        EXPECT_EQ(Dialogs().GetShownNoteID(), c.focus ? bob : other);
        for (const SVScriptNoteMgr::NotePtr& note : Notes().GetScriptNotes())
            Notes().RemoveScriptNote(note->GetID());
    }
}

TEST_P(NoteDialogsOnEveryRoad, AStepWhoseNoteOrDialogsHaveGoneChangesWhatItCanAndOpensNothing)
{
    const int bob = NoteOn("Bob", "Limp");
    const int other = NoteOn("Ann", "Waits");
    std::string title = "Costume";
    ASSERT_TRUE(Note(bob)->SetTitle(Text(), title, ann));
    Notes().RemoveScriptNote(bob);
    log.clear();
    Document().Undo();
    EXPECT_TRUE(log.empty());

    // The script's dialogs go (with a dialog open) before the step is undone and redone.
    Dialogs().ShowNote(Note(other));
    ASSERT_TRUE(Note(other)->SetTitle(Text(), title, ann));
    Notes().SetDialogsHooks(nullptr);
    log.clear();
    Document().Undo();
    EXPECT_EQ(Note(other)->GetName(), "Waits");
    Document().Redo();
    EXPECT_EQ(Note(other)->GetName(), "Costume");
    EXPECT_TRUE(log.empty());
}

// The flag of a note opens it through the note manager: in a session the dialog asks the
// note's lock for the current writer and gives it back when it closes; a new note from the
// command is shown as new, without a lock.
TEST_P(NoteDialogsOnEveryRoad, OpeningANoteLocksItForTheWriterAndClosingItReleasesTheLock)
{
    SVCollabFactory::GetInstance(std::make_unique<DocumentSession>(Document()));
    NoteLockDelegate locks(Text());
    const std::string me = SVWriter::GetCurrentWriter().GetID();
    const int bob = NoteOn("Bob", "Limp");
    const int other = NoteOn("Ann", "Waits");
    locks.holders[other] = "ann-id";

    Notes().OpenNote(bob);
    Notes().OpenNote(other);
    EXPECT_EQ(log, (DialogLog{Line("show animated editable", bob), Line("close animated", bob),
                              Line("show animated read-only", other)}));
    const std::vector<std::string> locked{Line("lock", bob) + " " + me, Line("unlock", bob) + " " + me,
                                          Line("lock", other) + " " + me};
    EXPECT_EQ(locks.log, locked);
    EXPECT_EQ(locks.holders.at(other), "ann-id");

    log.clear();
    locks.log.clear();
    const int at = WordAt("waits");
    Text().SetSelection(SVRangeSpec(at, at + 5), false);
    Document().ProcessNewScriptNote(true);
    const int inserted = Dialogs().GetShownNoteID();
    ASSERT_NE(inserted, -1);
    EXPECT_NE(inserted, other);
    EXPECT_EQ(log, (DialogLog{Line("position", other), Line("close animated", other),
                              Line("show animated new editable", inserted)}));
    EXPECT_EQ(locks.log, std::vector<std::string>{Line("unlock", other) + " " + me});
    SVCollabFactory::Reset();
}

// The popover's previous and next buttons follow the notes' anchors in the text, whatever order
// the notes were made in, and wrap at both ends.
TEST_P(NoteDialogsOnEveryRoad, PreviousAndNextFollowTheAnchorsInTheText)
{
    const int waits = NoteOn("waits", "Last");
    const int house = NoteOn("HOUSE", "First");
    const int enters = NoteOn("enters", "Middle");
    const auto stepped = [this](int from, bool previous) {
        Dialogs().ShowNote(Note(from));
        const std::shared_ptr<RecordingNoteDialog> dialog =
            std::dynamic_pointer_cast<RecordingNoteDialog>(Dialogs().GetCurrentDialog());
        if (previous)
            dialog->ShowPrevious();
        else
            dialog->ShowNext();
        return Dialogs().GetShownNoteID();
    };
    EXPECT_EQ(stepped(house, false), enters);
    EXPECT_EQ(stepped(enters, false), waits);
    EXPECT_EQ(stepped(waits, false), house);
    EXPECT_EQ(stepped(house, true), waits);
    EXPECT_EQ(stepped(waits, true), enters);
}

// Every document's script has its note dialogs and opens its omitted scenes through them.
TEST(ScriptNoteDialogsOfADocument, EveryRoadIntoADocumentGivesTheScriptItsNoteDialogs)
{
    GalleyEngineTestStartUp::Ensure();
    const SVScopedPreferences preferences;
    const std::vector<std::function<std::unique_ptr<SVSPDocument>()>> roads{
        [] { return std::make_unique<SVSPDocument>(); },
        [] { return std::make_unique<SVSPDocument>(nullptr, SVSPDocument::ForLoading{}); },
        [] {
            auto document = std::make_unique<SVSPDocument>();
            ScriptBuilder built(kRows);
            document->SetScript(built.ReleaseScript());
            return document;
        },
    };
    for (std::size_t road = 0; road < roads.size(); ++road) {
        SCOPED_TRACE(road);
        const std::unique_ptr<SVSPDocument> document = roads[road]();
        SVSPText& text = *document->GetScriptText();
        EXPECT_NE(text.GetScriptNoteMgr()->GetDialogsHooks(), nullptr);
        EXPECT_TRUE(text.GetOmittedSceneActions().open);
        EXPECT_TRUE(text.GetOmittedSceneActions().restore);
    }
}

namespace {

// A document whose second scene is omitted, and the sheet that answers the omitted scene's prompt.
class DocumentOmittedScene : public DocumentNoteDialogs {
public:
    DocumentOmittedScene()
        : DocumentNoteDialogs(Road::kScriptSet,
                              {{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}, {"SH", "EXT. ROAD - NIGHT"}, {"A", "A car."}})
    {
        Script().ForceBuildSceneList();
        Script().GetScene(1).Omit();
        Text().FindEmbeddedRef(objectAt, kEmbeddedOmittedScene);
        sheet->sheetAnswer = kSheetSecondButton;
    }
    std::string Plain() const { return Text().GetText(SVRangeSpec(0, Text().GetTextSize()), 0, 0, 0, 0); }
    // A double click on the scene's marker, and the button's release.
    void DoubleClickMarker()
    {
        t_select first{};
        first.offset = objectAt;
        gal_embed_click click{};
        click.object_offset = objectAt;
        click.first_point = &first;
        click.current_point = &first;
        auto* handler = dynamic_cast<SVEmbeddedSVSPTextMsgHandler*>(Text().GetEmbeddedMsgHandler());
        ASSERT_NE(handler, nullptr);
        auto* record = static_cast<gal_embed_rec*>(gal_get_memory_record(Text().GetEmbedRecordAt(objectAt), 0, false));
        EXPECT_TRUE(handler->HandleMouseEvent(kEmbeddedOmittedScene, Text(), record, click,
                                              static_cast<short>(gal_embed_double_click)));
        Text().RunMouseUpAction();
    }

    int objectAt = 0;
    SVScopedDialogFactory<SheetAnswers> sheet;
};

} // namespace

TEST_F(DocumentOmittedScene, OpeningAnOmittedSceneShowsItInTheScriptsOmittedSceneWindow)
{
    ASSERT_NE(SVEmbeddedOmittedScene::At(Text(), objectAt), nullptr);
    struct Road {
        const char* what;
        std::function<void(DocumentOmittedScene&)> open;
    };
    const std::vector<Road> roads{
        {"the prompt's Open", [](DocumentOmittedScene& t) { t.Text().PromptUnomitScene(t.objectAt); }},
        {"a double-click on the marker", [](DocumentOmittedScene& t) { t.DoubleClickMarker(); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        // No window factory installed: nothing opens and nothing changes.
        const std::string before = Plain();
        road.open(*this);
        EXPECT_EQ(Plain(), before);
        EXPECT_EQ(Dialogs().GetOmittedScenes().GetOmittedSceneWindow(), nullptr);

        WindowLog windows;
        std::vector<std::string> scenes;
        SVOmittedSceneWindowFactory::GetInstance(std::make_unique<RecordingWindowFactory>(windows, &scenes));
        road.open(*this);
        EXPECT_EQ(windows, WindowLog{"window 1 open 10x10"});
        ASSERT_EQ(scenes.size(), 1u);
        // (The first road's window wrote "Edited " into the scene as it closed.)
        EXPECT_NE(scenes[0].find("EXT. ROAD - NIGHT"), std::string::npos) << scenes[0];
        EXPECT_NE(Dialogs().GetOmittedScenes().GetOmittedSceneWindow(), nullptr);
        Dialogs().GetOmittedScenes().CloseOmittedSceneWindow();
        SVOmittedSceneWindowFactory::Reset();
    }
    EXPECT_EQ(sheet->sheets.size(), 2u) << "the prompt asked once on each showing";
}
