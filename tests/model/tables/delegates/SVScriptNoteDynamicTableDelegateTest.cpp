/*
 * Exercises the delegate that turns a script's notes into table rows: cell text, sorting,
 * filtering, edits, insertion, deletion, selection and export. A fixture builds the same five
 * notes for each test and puts their script in front, and the tests then drive a table made over
 * it, or the delegate directly. Edits travel from table to delegate to note, so the assertions
 * look at both ends: the cells shown and the state held by the note manager and the undo manager.
 * Rows are mostly looked up again by note id after a change, because an index holds only for the
 * present order and filter.
 */
#include "model/tables/delegates/SVScriptNoteDynamicTableDelegate.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVScriptNoteMessages.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/strings/SVNumberFormat.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/dialogs/NoteDialogFakes.h"
#include "model/notes/undo/CreateScriptNoteUndoObject.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tables/SVDynamic.h"
#include "model/tables/SVTableFilterText.h"
#include "model/tables/TableExportSupport.h"
#include "model/tables/TestDynamicTable.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/scoped/SVTempFolder.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedTimeZone.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace pt = boost::posix_time;
using NoteTableDelegate = SVScriptNoteDynamicTableDelegate;
using Strings = std::vector<std::string>;

// All fixture dates fall in 2023, so a test only has to vary month, day and time to get a distinct
// sort position.
pt::ptime NoteTime(int month, int day, int hour, int minute)
{
    return pt::ptime(boost::gregorian::date(2023, month, day), pt::hours(hour) + pt::minutes(minute));
}

// One line of the note list in the fixture's constructor. The id does double duty: it identifies
// the note and also shifts its anchor within the paragraph, so two notes in one paragraph get
// different places.
struct NoteRowSpec {
    int id;
    int paragraph; // -1: not anchored
    std::string title;
    std::string type;
    SVWriter writer;
    // Passing {} here gives boost's default ptime, which is not_a_date_time; notes 2 and 4 use it
    // to cover the undated cases.
    pt::ptime created; // default: not-a-date-time
    std::string body;
};

// A script of three scenes with five notes of three writers, some without dates, one not
// anchored; a table of the notes delegate over it in front. Times read in UTC.
class NotesTableTest : public GalleyEngineFixture {
protected:
    struct UndoOwner : SVUndoable {
        // The getter is const but hands out a pointer through which the manager is changed, hence
        // the mutable member behind it.
        SVUndoMgr* GetUndoMgr() const override { return &manager; }
        mutable SVUndoMgr manager;
    };

    NotesTableTest()
        : built({{"SH", "INT. KITCHEN - DAY"}, {"A", "Anna cooks soup."}, {"SH", "EXT. GARDEN - NIGHT"},
                 {"A", "Rain falls."}, {"SH", "INT. HALL - DAY"}, {"A", "Bob waits."}},
                &owner)
    {
        built.Script().SetScriptLoaded();
        // The text is given the same undo manager that the tests later query through owner, so
        // GetUndoCount and Undo there act on the steps made by edits to this text.
        built.Text().SetOwnerUndoMgr(&owner.manager);
        InstallScriptNoteUndo(built.Script());
        built.Script().ForceBuildSceneList();
        const SVWriter kim("Kim", SVColor(), "k1");
        const SVWriter lee("Lee", SVColor(), "l2");
        const SVWriter max("Max", SVColor(), "m3");
        // The specs are deliberately out of script order. Note 4 shares paragraph 1 with note 1
        // but is added after notes 2 and 3, and note 5 has no anchor. The tests expect the orders
        // 1, 2, 3, 4 for the notes 1, 4, 2, 3 and an empty order for note 5, which comes first.
        for (const NoteRowSpec& spec : std::vector<NoteRowSpec>{
                 {1, 1, "Soup", "Idea", kim, NoteTime(7, 4, 15, 5), "Too salty"},
                 {2, 3, "rain", "", lee, {}, "Storm, \"loud\""},
                 {3, 5, "Rain", "Question", max, NoteTime(7, 4, 9, 0), "Who is Bob?"},
                 {4, 1, "Alpha", "Idea", kim, {}, ""},
                 {5, -1, "Loose", "", lee, NoteTime(1, 1, 12, 0), "Anywhere"}})
            Add(spec);
        // Runs after the last Add, when all five anchors are known; numbering before that would
        // leave out the notes still to come.
        Notes().RenumberNotes();
        front = std::make_unique<ScopedFrontScript>(&built.Script());
    }
    ~NotesTableTest() override
    {
        // The front script refers to the script inside built, so it is released while that script
        // is still alive.
        front.reset();
        // Detaches the text from the undo manager before either is destroyed; members go only
        // after this body has run.
        built.Text().SetOwnerUndoMgr(nullptr);
    }

    SVScriptNoteMgr& Notes() const { return *built.Text().GetScriptNoteMgr(); }
    SVSPText& Text() const { return built.Text(); }
    // Registers a note the way the fixture needs it: anchor and attributes first, then the body
    // text, then the modified date. It expects positions in the script to be settled, as it turns
    // a paragraph number into a text offset.
    void Add(const NoteRowSpec& spec)
    {
        auto note = std::make_shared<SVScriptNote>(spec.id);
        // The anchor is two characters long and starts at the paragraph start plus 1 plus the id.
        // In paragraph 1, note 1 covers offsets 2 to 4 and note 4 covers 5 to 7, so they don't
        // overlap and note 1 comes first. For an unanchored note this value is computed but
        // kUnanchored is used instead.
        const int start = spec.paragraph < 0 ? -2 : built.ParagraphStart(spec.paragraph) + 1 + spec.id;
        const SVGenericRange<int> anchor = spec.paragraph < 0 ? SVScriptNoteMgr::kUnanchored
                                                              : SVGenericRange<int>(start, start + 2, false);
        Notes().RegisterScriptNote(note, anchor, note->GetRefID(), spec.title, SVColor(0, 0, 0xFFFF), spec.type,
                                   spec.writer, spec.created, spec.created, true, SVUUID::Nil());
        note->GetBody()->InsertText(spec.body, SVRangeSpec(0), false, false);
        // Comes last so that the modified date equals the created one, whatever the steps above
        // did to it. The tests rely on this: both date columns are expected to sort alike.
        note->SetModified(spec.created);
    }
    // Returns a table that already has its columns, sort and rows. The optional out parameter
    // gives the test the delegate for direct calls; the table works with that same object, so a
    // test sees one shared state through both.
    std::shared_ptr<TestDynamicTable> MakeTable(NoteTableDelegate** delegate = nullptr)
    {
        auto* made = new NoteTableDelegate();
        if (delegate)
            *delegate = made;
        auto table = std::make_shared<TestDynamicTable>("SN", made);
        table->ApplyColumns();
        table->ApplySort();
        table->Update();
        return table;
    }
    // Escapes each entry separately, so that one entry stays one search word even when it holds a
    // comma, a space or a quote, as in the search for storm, "loud.
    static std::vector<std::string> Words(const Strings& raw)
    {
        std::vector<std::string> words;
        for (const std::string& word : raw)
            words.push_back(sv::tables::EscapeFilterText(word));
        return words;
    }
    // Reads the note ids in the order shown, which lets one comparison check both which rows are
    // present and how they are sorted.
    static Strings Ids(const TestDynamicTable& table) { return table.Column(NoteTableDelegate::kUniqueIdColumn); }

    // Declared first, so the time zone is in force before any note is built and until all the
    // other members are gone. The expected clock texts such as 3:05 PM depend on it.
    const SVScopedTimeZone utc{"UTC"};
    SVScopedPreferences preferences;
    // Must stay above built, which receives its address in the constructor and is destroyed before
    // it.
    UndoOwner owner;
    ScriptBuilder built;
    std::unique_ptr<ScopedFrontScript> front;
};

TEST_F(NotesTableTest, EachNoteHasARowWithItsCells)
{
    const std::shared_ptr<TestDynamicTable> table = MakeTable();
    EXPECT_EQ(table->Column(NoteTableDelegate::kTitle), (Strings{"Loose", "Soup", "Alpha", "rain", "Rain"}));
    EXPECT_EQ(table->Column(NoteTableDelegate::kOrderColumn), (Strings{"", "1", "2", "3", "4"}));
    // Row 0 is the unanchored note, so the first anchored one, note 1, is at index 1.
    const SVTableTypes::Row& soup = table->GetRowRef(1);
    EXPECT_EQ(soup.GetIdentifier(), "1");
    const std::vector<std::pair<std::string, std::string>> cells = {
        {"UniqueId", "1"},           {"Type", "Idea"},
        {"Date Created", "07/04/23, 3:05 PM"},
        {"Date Data", "20230704T150500"},
        {"Modified Date Data", "20230704T150500"},
        {"Writer", "Kim"},           {"Note", "Too salty"},
        {"Color", "#00000000FFFF"},
        {"Scene #", Notes().GetScriptNote(1)->GetSceneNumber()},
        {"Page", Notes().GetScriptNote(1)->GetPageNumber()}};
    for (const auto& [id, text] : cells)
        EXPECT_EQ(soup.GetCellText(id).GetText(), text) << id;
    // No type reads "None"; no date is an empty date and sorts as the special value.
    const SVTableTypes::Row& rain = table->GetRowRef(3);
    EXPECT_EQ(rain.GetCellText("Type").GetText(), "None");
    EXPECT_EQ(rain.GetCellText("Date Created").GetText(), "");
    EXPECT_EQ(rain.GetCellText("Date Data").GetText(), "not-a-date-time");
    EXPECT_EQ(rain.GetCellText("Note").GetText(), "Storm, \"loud\"");
    // The cell's type list is compared by size with the manager's set of type names, so the two
    // have to grow together.
    EXPECT_EQ(table->GetCellChoices("Type").size(), Notes().GetTypeNameSet().size());
}

// Each column's order, ascending and descending; the row comparison the table inserts with and
// the sort over read-once keys give the same strict order.
TEST_F(NotesTableTest, ColumnsSortByTheirKindWithTiesOnOrderThenId)
{
    NoteTableDelegate* delegate = nullptr;
    const std::shared_ptr<TestDynamicTable> table = MakeTable(&delegate);
    struct Case {
        std::string column;
        Strings ids;
    };
    const std::vector<Case> cases = {
        {"Order", {"5", "1", "4", "2", "3"}},
        {"Page", {"5", "1", "4", "2", "3"}},
        // Notes without a date first (by order), then by date.
        {"Date Created", {"4", "2", "5", "3", "1"}},
        {"Date Modified", {"4", "2", "5", "3", "1"}},
        // Titles twinned but for case keep their order.
        {"Title", {"4", "5", "2", "3", "1"}},
        {"Type", {"1", "4", "5", "2", "3"}},
        {"Writer", {"1", "4", "5", "2", "3"}},
    };
    for (const Case& c : cases) {
        table->SetSort(c.column, true);
        EXPECT_EQ(Ids(*table), c.ids) << c.column;
        table->SetSort(c.column, false);
        // Descending is the exact mirror of ascending, ties included: for "Type", 1 4 5 2 3
        // becomes 3 2 5 4 1. A sort that kept ties in ascending order would fail here.
        Strings reversed = c.ids;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(Ids(*table), reversed) << c.column;
        table->SetSort(c.column, true);
        // Goes through all pairs, both ways round and each row with itself. With the rows in
        // ascending order, "greater" must hold exactly when a is past b, so an equal pair has to
        // give false.
        for (int a = 0; a < table->GetRowCountShown(); ++a)
            for (int b = 0; b < table->GetRowCountShown(); ++b)
                EXPECT_EQ(delegate->IsRowGreater(table->GetRowRef(a), table->GetRowRef(b), c.column), a > b)
                    << c.column << " " << a << " " << b;
    }
}

TEST_F(NotesTableTest, FilterWordsSearchTheShownColumnsFromTheCache)
{
    NoteTableDelegate* delegate = nullptr;
    const std::shared_ptr<TestDynamicTable> table = MakeTable(&delegate);
    // Filtering from the cache is possible only while the delegate's cached rows are current; the
    // test depends on that from here on.
    ASSERT_TRUE(delegate->FiltersRows(&built.Script()));
    // Keeps the addresses of the rows, not copies, so the check below can tell a reused row from
    // an equal one built anew.
    std::vector<const SVTableTypes::Row*> built1;
    for (const SVDynamicTableRowEntry& entry : table->GetRows().GetEntries())
        built1.push_back(entry.row.get());

    EXPECT_TRUE(table->SetFilter(Words({"RAIN"})));
    EXPECT_EQ(Ids(*table), (Strings{"2", "3"}));
    // The rows come from the cache: the very rows the table was built with.
    for (const SVDynamicTableRowEntry& entry : table->GetRows().GetEntries())
        EXPECT_NE(std::find(built1.begin(), built1.end(), entry.row.get()), built1.end());
    // The phrase occurs in the body of note 2 only, which shows that the "Note" column is searched
    // and that punctuation is matched as written.
    EXPECT_TRUE(table->SetFilter(Words({"storm, \"loud"})));
    EXPECT_EQ(Ids(*table), Strings{"2"});
    // "Writer" is not shown, so its text is not searched until it is.
    EXPECT_TRUE(table->SetFilter(Words({"kim"})));
    EXPECT_EQ(table->GetRowCountShown(), 0);
    // Showing a column changes what there is to search, so the table is updated before the same
    // word is tried again; now it finds both notes by Kim.
    table->Show({"Order", "Title", "Writer"});
    table->Update();
    EXPECT_TRUE(table->SetFilter(Words({"kim"})));
    EXPECT_EQ(Ids(*table), (Strings{"1", "4"}));
    // With only "Order" and "Color" shown nothing is searched: a word finds nothing, no word all.
    table->Show({"Order", "Color"});
    table->Update();
    EXPECT_TRUE(table->SetFilter(Words({"o"})));
    EXPECT_EQ(table->GetRowCountShown(), 0);
    EXPECT_TRUE(table->SetFilter({}));
    EXPECT_EQ(table->GetRowCountShown(), 5);
    EXPECT_TRUE(delegate->MatchesFilter({}, 0, *Notes().GetScriptNote(1), *table));
    // The title of note 1 is "Soup", yet the word does not match, because "Title" is not among the
    // columns shown at this point.
    EXPECT_FALSE(delegate->MatchesFilter(Words({"soup"}), 0, *Notes().GetScriptNote(1), *table));
}

// A rebuilt row takes its cached row's place, so the next keystroke filters what the note says.
TEST_F(NotesTableTest, RefilteringAfterAnEditSeesTheNoteAsItIsNow)
{
    NoteTableDelegate* delegate = nullptr;
    const std::shared_ptr<TestDynamicTable> table = MakeTable(&delegate);
    ASSERT_TRUE(table->SetCellText(table->FindRowIndex(3), "Title", SVAttributedString("Thunder")));
    EXPECT_TRUE(table->SetFilter(Words({"thunder"})));
    EXPECT_EQ(Ids(*table), Strings{"3"});
    // Note 3 was titled "Rain" until the edit above. If the old cached row were still searched, it
    // would turn up here beside note 2.
    EXPECT_TRUE(table->SetFilter(Words({"rain"})));
    EXPECT_EQ(Ids(*table), Strings{"2"});

    // A note edited elsewhere announces itself and its shown row is built again.
    table->SetFilter({});
    std::string title = "Drizzle";
    ASSERT_TRUE(Notes().GetScriptNote(2)->SetTitle(Text(), title, SVWriter::GetCurrentWriter()));
    // Emptied after the title change, so that the list holds just the reloads caused by the next
    // call.
    table->reloaded.clear();
    table->UpdateForNotification("Script Note Data Updated", "2");
    EXPECT_EQ(table->reloaded, std::vector<int>{table->FindRowIndex(2)});
    EXPECT_EQ(table->GetRowRef(table->FindRowIndex(2)).GetCellText("Title").GetText(), "Drizzle");
    EXPECT_TRUE(table->SetFilter(Words({"drizzle"})));
    EXPECT_EQ(Ids(*table), Strings{"2"});
    // A note the filter hides has no row to refresh.
    NoteTableDelegate& notes = *delegate;
    // The filter still reads "drizzle", so note 1 exists but has no row; id 77 below belongs to no
    // note. Both give -3 and not a row index.
    EXPECT_EQ(notes.UpdateRowsForNotification("Script Note Data Updated", table->GetRows(), "1", &built.Script(),
                                              *table),
              -3);
    EXPECT_EQ(notes.UpdateRowsForNotification("Script Note Data Updated", table->GetRows(), "77", &built.Script(),
                                              *table),
              -3);

    // A note changed without a word is no longer current in the cache: the table builds again.
    table->SetFilter({});
    Notes().GetScriptNote(1)->SetName("Soup in the rain");
    EXPECT_FALSE(delegate->FiltersRows(&built.Script()));
    // The false return tells the caller that the filter was not applied to the rows and that an
    // Update has to follow. After it, only note 1 has "rain" in its title; notes 2 and 3 were
    // renamed above.
    EXPECT_FALSE(table->SetFilter(Words({"rain"})));
    table->Update();
    EXPECT_EQ(Ids(*table), Strings{"1"});
}

TEST_F(NotesTableTest, CellEditsChangeTheNoteAsTheCurrentWriter)
{
    // The writer source is global to SVWriter, so it is set back at the end of the test, or later
    // tests would edit as Zoe as well.
    SVWriter::SetCurrentWriterSource([] { return SVWriter("Zoe", SVColor(), "z9"); });
    const std::shared_ptr<TestDynamicTable> table = MakeTable();
    const std::shared_ptr<SVScriptNote> note = Notes().GetScriptNote(1);
    const int row = table->FindRowIndex(1);
    // Blanks and tabs around the typed title are dropped before it reaches the note. The edit also
    // makes the current writer the note's writer, replacing Kim.
    ASSERT_TRUE(table->SetCellText(row, "Title", SVAttributedString("  Broth \t")));
    EXPECT_EQ(note->GetName(), "Broth");
    EXPECT_EQ(note->GetWriter().GetName(), "Zoe");
    EXPECT_EQ(table->GetRowRef(table->FindRowIndex(1)).GetCellText("Writer").GetText(), "Zoe");
    EXPECT_TRUE(table->SetCellText(table->FindRowIndex(1), "Type", SVAttributedString("Question")));
    EXPECT_EQ(note->GetType(), "Question");
    // "None" is how an empty type is displayed, so choosing it stores an empty type and not the
    // word.
    EXPECT_TRUE(table->SetCellText(table->FindRowIndex(1), "Type", SVAttributedString("None")));
    EXPECT_EQ(note->GetType(), "");
    // The body unchanged is no change and no undo step; changed, it is.
    const std::size_t steps = owner.manager.GetUndoCount();
    const SVTableTypes::Cell shownBody = table->GetCell(table->FindRowIndex(1), "Note");
    EXPECT_FALSE(table->SetCellText(table->FindRowIndex(1), "Note", shownBody.mText));
    EXPECT_EQ(owner.manager.GetUndoCount(), steps);
    EXPECT_TRUE(table->SetCellText(table->FindRowIndex(1), "Note", SVAttributedString("Needs pepper")));
    EXPECT_EQ(Notes().GetNoteText(1), "Needs pepper");
    EXPECT_EQ(owner.manager.GetUndoCount(), steps + 1);
    owner.manager.Undo();
    EXPECT_EQ(Notes().GetNoteText(1), "Too salty");
    // Colour cells take colours only.
    EXPECT_TRUE(table->SetCellText(table->FindRowIndex(1), "Color", SVAttributedString("#FFFF00000000")));
    EXPECT_EQ(note->GetColor(), SVColor(0xFFFF, 0, 0));
    EXPECT_FALSE(table->SetCellText(table->FindRowIndex(1), "Color", SVAttributedString("#zz")));
    EXPECT_EQ(note->GetColor(), SVColor(0xFFFF, 0, 0));
    // A choice of the cell's colour list, given by its name.
    const std::vector<SVAttributedString> colors = table->GetCellChoices("Color");
    // Picks a colour different from the present one, so that the choice is a real change and the
    // check after it cannot pass by accident.
    const auto other = std::find_if(colors.begin(), colors.end(), [&](const SVAttributedString& name) {
        return SVColor::FromName(name.GetText()) != note->GetColor();
    });
    ASSERT_NE(other, colors.end());
    EXPECT_TRUE(table->ChooseCellOption(table->FindRowIndex(1), "Color", *other));
    EXPECT_EQ(note->GetColor(), SVColor::FromName(other->GetText()));
    // Writer and creation date are shown but not editable; the edit is refused with false.
    EXPECT_FALSE(table->SetCellText(table->FindRowIndex(1), "Writer", SVAttributedString("Eve")));
    EXPECT_FALSE(table->SetCellText(table->FindRowIndex(1), "Date Created", SVAttributedString("today")));

    // A read-only script takes nothing from the table.
    Text().SetReadOnly(true);
    NoteTableDelegate& notes = *dynamic_cast<NoteTableDelegate*>(table->GetDelegate());
    SVTableTypes::Cell cell = table->GetCell(table->FindRowIndex(1), "Title");
    cell.mText = SVAttributedString("Locked");
    // The delegate is asked directly as well as through the table, so the refusal is shown to hold
    // without any check the table may make first.
    EXPECT_FALSE(notes.ApplyCellEdit(*table, &built.Script(), cell));
    EXPECT_FALSE(table->SetCellText(table->FindRowIndex(1), "Title", SVAttributedString("Locked")));
    EXPECT_EQ(table->InsertNewRow(-1), -1);
    EXPECT_EQ(table->DeleteRows(0, 0), -1);
    EXPECT_EQ(Notes().GetNoteCount(), 5);
    EXPECT_EQ(note->GetName(), "Broth");
    Text().SetReadOnly(false);
    SVWriter::SetCurrentWriterSource(nullptr);
}

TEST_F(NotesTableTest, RowsAreInsertedAndDeletedThroughTheNoteManager)
{
    NoteTableDelegate* delegate = nullptr;
    const std::shared_ptr<TestDynamicTable> table = MakeTable(&delegate);
    // Asking for a place at index 0 gives the pair -1, -1 and adds no note. The calls with -1
    // below do insert.
    EXPECT_EQ(delegate->InsertNewRow(*table, 0), (std::pair<int, int>{-1, -1}));
    EXPECT_EQ(Notes().GetNoteCount(), 5);

    // The new note is made at the text selection, here the first four characters of paragraph 3.
    Text().SetSelection(SVRangeSpec(built.ParagraphStart(3), built.ParagraphStart(3) + 4), false);
    const std::pair<int, int> inserted = delegate->InsertNewRow(*table, -1);
    ASSERT_EQ(Notes().GetNoteCount(), 6);
    ASSERT_GE(inserted.first, 0);
    // The default layout shows "Note" fourth: the new row is edited there.
    EXPECT_EQ(inserted.second, 3);
    EXPECT_EQ(table->selected, inserted.first);
    const int id = sv::ParseInt(table->GetRowRef(inserted.first).GetCellText("UniqueId").GetText());
    EXPECT_NE(Notes().GetScriptNote(id), nullptr);
    table->Show({"Order", "Page"});
    // The pair holds the new row and the column to edit in it. With "Note" hidden there is no such
    // column, so the second value is -1, though the note is still created.
    EXPECT_EQ(delegate->InsertNewRow(*table, -1).second, -1);
    ASSERT_EQ(Notes().GetNoteCount(), 7);

    // Deleting backwards from the first rows selects the first; forwards from the last, the new
    // last row.
    EXPECT_EQ(table->DeleteRows(0, 1), 0);
    EXPECT_EQ(table->DeleteRows(1, 1), 0);
    EXPECT_EQ(table->DeleteRows(3, 1), 2);
    const int last = table->GetRowCountShown() - 1;
    EXPECT_EQ(table->DeleteRows(last, 0), last - 1);
    EXPECT_EQ(table->selected, last - 1);
    EXPECT_EQ(Notes().GetNoteCount(), 3);
    // Three rows remain, with indexes 0 to 2, so 3 is just past the end; like -1 it is refused and
    // nothing is deleted.
    EXPECT_EQ(table->DeleteRows(3, 0), -1);
    EXPECT_EQ(table->DeleteRows(-1, 0), -1);
    // One undo brings back one note, so each deletion is a step of its own.
    owner.manager.Undo();
    EXPECT_EQ(Notes().GetNoteCount(), 4);
}

// Live in a navigator panel: the table follows the note dialogs and the select message, and hands
// its selected note to the undo step of an insertion.
TEST_F(NotesTableTest, ThePanelSelectsTheShownNoteAndHandsTheSelectionToAnInsertion)
{
    DialogLog log;
    const ScopedDialogFactory dialogs(log);
    const std::shared_ptr<TestDynamicTable> table = MakeTable();
    // The panel connects the table to the notifications; the tables in the other tests have none
    // and are told of changes by direct calls.
    SVDynamic panel(SVUUID::Generate(), table);
    SVScriptNoteDialogsMgr::For(Notes()).ShowNote(Notes().GetScriptNote(3));
    EXPECT_EQ(table->selected, table->FindRowIndex(3));
    const SVSelectScriptNoteMessage select(2);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&select, nullptr));
    EXPECT_EQ(table->selected, table->FindRowIndex(2));
    // A note the table does not show keeps the selection.
    const SVSelectScriptNoteMessage unknown(99);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&unknown, nullptr));
    EXPECT_EQ(table->selected, table->FindRowIndex(2));

    std::vector<int> selected;
    SVRecordingObserver observer;
    observer.SetReaction([&selected](const SVNotification& notification) {
        if (const auto* message = dynamic_cast<const SVSelectScriptNoteMessage*>(notification.GetMessage()))
            selected.push_back(message->GetNoteID());
    });
    // Added only after the selections above, so the list starts empty and records just what the
    // insertion and its undo send.
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Select ScriptNote", nullptr);
    Text().SetSelection(SVRangeSpec(built.ParagraphStart(5), built.ParagraphStart(5) + 3), false);
    const int id = Notes().InsertScriptNote(false, -1);
    ASSERT_GE(id, 0);
    owner.manager.Undo();
    EXPECT_EQ(Notes().GetScriptNote(id), nullptr);
    // Undoing removes the new note and selects note 2 again, the row that was selected when the
    // insertion began. Exactly one message is expected.
    EXPECT_EQ(selected, std::vector<int>{2});
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());
}

// The notes tab's file reads back to the cells the table shows, in its stored order.
TEST_F(NotesTableTest, TheExportedFileReadsBackToTheShownCells)
{
    SVFakePlatformDocument platform(std::make_unique<SVTestDocument>());
    platform.name = "Pilot.svx";
    front->display->document = platform.GetDocument();
    const SVTempFolder folder;
    tableexport::ScopedSavePanel panel;
    // The path has no extension, while the file is read back as notes.csv, so the export adds it.
    // The proposed name joins the document name without its extension and the table id: "Pilot
    // SN".
    panel.script.path = folder.File("notes");
    const std::shared_ptr<TestDynamicTable> table = MakeTable();
    table->Show({"Order", "Title", "Note", "Date Created", "Writer", "Type", "Color"});
    table->Update();
    // Sorted descending on purpose: the file has to follow the stored ascending order whichever
    // way the table is displayed.
    table->SetSort("Date Created", false);

    const SVDynamicTableExportResult result = table->Export(std::string());
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(panel.script.proposed, Strings{"Pilot SN"});
    const std::string bytes = tableexport::ReadBytes(folder.File("notes.csv"));
    // The file starts with the three bytes of the UTF-8 byte order mark. They are skipped before
    // parsing, or they would become part of the first heading.
    ASSERT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u);
    const std::optional<tableexport::Records> records = tableexport::ReadRFC4180(bytes.substr(3));
    ASSERT_TRUE(records.has_value());
    tableexport::Records shown = {{"Order", "Title", "Note", "Date Created", "Writer", "Type", "Color"}};
    for (const SVDynamicTableRowEntry& entry : table->GetRows().GetEntries()) {
        std::vector<std::string> cells;
        for (const std::string& id : shown.front())
            cells.push_back(entry.row->GetCellText(id).GetText());
        shown.push_back(cells);
    }
    // Also covers quoting, as the body of note 2 holds both a comma and quotes and has to come
    // back unchanged.
    EXPECT_EQ(*records, shown);
    // Stored order is ascending by date: the undated notes first.
    EXPECT_EQ((*records)[1][3], "");
    // Record 0 is the heading, so the five notes are records 1 to 5, and the latest date, that of
    // note 1, is in the last.
    EXPECT_EQ((*records)[5][3], "07/04/23, 3:05 PM");
}

} // namespace
